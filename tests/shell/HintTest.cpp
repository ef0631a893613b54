// Hint pop-ups: shown once per player, one at a time and only over their own screen,
// chained, queued for the main screen, closed by a named button, kept on screen, held over
// a new game, and the timed hints.
#include "harness/GameHarness.h"
#include "support/InjectedFileFault.h"

#include "career/SIM_Song.h"
#include "game/ShellScreens.h"
#include "port/sdl/PortEvent.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/GTranslation.h"
#include "engine/gfx/GDIText.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_FitText.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_Tooltip.h"
#include "shell/GUI_WindowManager.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_FunctionTable.h"
#include "sim/SIM_SIM.h"
#include "sim/SIM_Screens.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace {

const char* const kTable =
    "Test hints.\n"
    "#,first,First text,100,100,0,second,,,\n"
    "#,second,Second text,2000,2000,0,,,,\n"
    "#,queued,Queued text,100,100,1,,,,\n"
    "#,by button,Press go,100,100,0,,,,go_button\n"
    "#,timed_audition,Audition,100,100,0,,,,\n"
    "#,no_money,Broke,100,100,0,,,,\n"
    "#,need_more_songs,Write more,100,100,0,,,,\n"
    "#,hooked,Hooked,100,100,0,,hint test open,hint test close,\n"
    "#,badly hooked,Badly hooked,100,100,0,,no such hook,no such hook either,\n"
    "#,twin,First text,300,300,0,,,,\n"
    "#,introduction,Introduction,100,100,0,,,,\n"
    "#,long,Listen to each hopeful and read their notes. Skill matters but so does personality: a "
    "brilliant player who hates everyone can sink the band. The auditions end when you hire one or send "
    "all three home.,690,300,0,,,,\n";

int goClicks = 0;
void Go(intptr_t) { ++goClicks; }
int hookOpens = 0;
int hookCloses = 0;
void HookOpen() { ++hookOpens; }
void HookClose() { ++hookCloses; }

class HintTest : public GameHarness {
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        std::ofstream(resources.Path() / "data" / "simulation" / "hints.csv") << kTable;
        GUI_HintHelp::OpenData();
        goClicks = 0;
        // The main screen in front, as the player has it after the morning's page.
        PutAwayDaysPage();
    }
    void TearDown() override
    {
        GUI_HintHelp::HoldChains(true);
        GUI_GetWindowManager()->CloseOnRestart();
        GUI_HintHelp::HoldChains(false);
        GameHarness::TearDown();
    }
    std::string HintsFile() { return ReadWholeFile(GUI_HintHelp::HintsFilePath()); }
    bool Says(const std::string& line) { return HintsFile().find(line + "\n") != std::string::npos; }
    GUI_HintHelp* Top() { return GUI_HintHelp::AllWindows.empty() ? nullptr : GUI_HintHelp::AllWindows.back(); }
    std::string TopKey() { return Top() ? Top()->GetRow()->key : std::string("(none)"); }
    static std::vector<std::string> WaitingKeys()
    {
        std::vector<std::string> keys;
        for (const GUI_HintHelp::Waiting& w : GUI_HintHelp::WaitingTips)
            keys.push_back(w.row->key);
        return keys;
    }
    void CloseTop()
    {
        GUI_HintHelp* h = Top();
        ASSERT_NE(h, nullptr);
        ASSERT_NE(h->GetCloseButton(), nullptr);
        Step(); // the close button is placed at the first draw
        Click(h->GetCloseButton()->GetCenterX(), h->GetCloseButton()->GetCenterY());
    }
};

// A screen that holds the keys and keeps them, as a day's screen does.
class KeyScreen : public GUI_WindowBase {
public:
    KeyScreen()
    {
        GUI_BaseElement::SetPosition(300, 300, 500, 500);
        AddToGUI();
        GUI_GetGUI()->SetInputHandler(this);
    }
    ~KeyScreen() override { GUI_GetGUI()->RemoveInputHandler(this); }
    void HandleKey(unsigned int key) override { keys.push_back(key); }
    std::vector<unsigned int> keys;
};

// A screen over the whole of the main screen that draws its text where it says.
class DrawnScreen : public GUI_WindowBase {
public:
    explicit DrawnScreen(std::vector<tagRECT> drawn) : drawn_(std::move(drawn))
    {
        GUI_BaseElement::SetPosition(0, 0, D3DEngine::W, D3DEngine::H);
        AddToGUI();
    }
    void KeepClearAreas(std::vector<tagRECT>& out) const override
    {
        out.insert(out.end(), drawn_.begin(), drawn_.end());
    }

private:
    std::vector<tagRECT> drawn_;
};

bool Overlap(const tagRECT& a, const tagRECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Shows the hint again, as if never shown.
void Relaunch(const std::string& key, const GUI_WindowBase* owner = nullptr)
{
    GUI_HintHelp::Find(key)->shown = false;
    GUI_HintHelp::Launch(key, owner);
}

} // namespace

TEST_F(HintTest, ATipGoesWithTheScreenThatOpenedItAndIsNeverShownTwice)
{
    for (bool hide : {false, true}) {
        auto* screen = new KeyScreen;
        Relaunch("no_money", screen);
        Relaunch("timed_audition"); // the main screen's, behind the screen in front
        ASSERT_EQ(GUI_HintHelp::AllWindows.size(), 1u);
        EXPECT_EQ(TopKey(), "no_money");
        if (hide)
            screen->SetVisible(false);
        else
            delete screen;
        Step();
        ASSERT_EQ(GUI_HintHelp::AllWindows.size(), 1u) << (hide ? "hidden" : "closed");
        EXPECT_EQ(TopKey(), "timed_audition") << "the main screen is in front again";
        if (hide)
            delete screen;
        delete Top();
    }
    // The same tip, by its row or by its text, is up or waiting once.
    Relaunch("first");
    Relaunch("first");
    Relaunch("twin");
    EXPECT_EQ(GUI_HintHelp::AllWindows.size(), 1u);
    EXPECT_TRUE(GUI_HintHelp::WaitingTips.empty());
}

// The player's complaint: a tip of the main screen opened over the next screen and stayed
// through several, and tips piled up. A tip shows only over its own screen, one at a time;
// one covered before the player saw it waits and comes back with its screen, and so does
// one a question interrupts.
TEST_F(HintTest, OneTipAtATimeAndOnlyOverItsOwnScreen)
{
    Relaunch("timed_audition");
    ASSERT_EQ(TopKey(), "timed_audition");
    Relaunch("no_money"); // another for the main screen waits its turn
    EXPECT_EQ(GUI_HintHelp::AllWindows.size(), 1u);
    EXPECT_EQ(WaitingKeys(), std::vector<std::string> {"no_money"});

    auto* first = new KeyScreen;
    Relaunch("first", first);
    Step();
    ASSERT_EQ(GUI_HintHelp::AllWindows.size(), 1u) << "the covered screen's tip stepped back";
    EXPECT_EQ(TopKey(), "first");
    EXPECT_EQ(WaitingKeys(), (std::vector<std::string> {"timed_audition", "no_money"}));
    EXPECT_TRUE(Says("timed_audition = 0")) << "a tip that stepped back unseen is not yet read";

    // A question over the screen: its tip steps back and comes again once it is answered.
    GUI_ConfirmDialog::Create("Sure?", "Question", [](intptr_t) {});
    Step();
    EXPECT_FALSE(GUI_HintHelp::IsActive());
    EXPECT_EQ(WaitingKeys().front(), "first");
    GUI_ConfirmDialog::Close(0);
    Step();
    EXPECT_EQ(TopKey(), "first");

    // A screen over that one with a tip of its own, which comes and goes with it; the
    // first screen's chain waits for its screen, and goes with it unseen.
    auto* second = new KeyScreen;
    Relaunch("by button", second);
    Step();
    EXPECT_EQ(TopKey(), "by button");
    EXPECT_EQ(WaitingKeys(), (std::vector<std::string> {"timed_audition", "no_money", "second"}));
    delete second;
    delete first;
    Step();
    EXPECT_EQ(TopKey(), "timed_audition");
    CloseTop();
    Step();
    EXPECT_EQ(TopKey(), "no_money");
    CloseTop();
    Step();
    EXPECT_FALSE(GUI_HintHelp::IsActive());
    EXPECT_TRUE(GUI_HintHelp::WaitingTips.empty()) << "a chain of a closed screen is shown another time";
    EXPECT_FALSE(GUI_HintHelp::Find("second")->shown);
    EXPECT_TRUE(GUI_HintHelp::Find("first")->shown);
}

// The player's complaint: "You will only see this tip once" came back after every song
// written, for the player had gone on to the next song without closing it. A tip the player
// has seen is used up once they leave its screen for another, whether they closed it or
// not, and in the next sitting too.
TEST_F(HintTest, ATipSeenAndLeftUnclosedIsNotBackAfterTheNextScreenNorInTheNextSitting)
{
    struct Case {
        const char* what;
        bool mainScreens; // the main screen's tip (the song's), else a screen's own
        bool closeScreen; // the screen it belongs to closes while another is over it
    };
    for (const Case& c : {Case {"the main screen's tip, another screen over it", true, false},
                          Case {"a screen's tip, another screen over it", false, false},
                          Case {"a screen's tip, its screen closed under another", false, true}}) {
        SCOPED_TRACE(c.what);
        GUI_HintHelp::OpenData(); // a fresh sitting, the file as the last one left it
        KeyScreen* own = c.mainScreens ? nullptr : new KeyScreen;
        const std::string key = c.mainScreens ? "queued" : "long"; // neither with a chain
        Relaunch(key, own);
        if (c.mainScreens)
            GUI_HintHelp::ReleaseWaitingHints();
        Step(); // drawn: the player has it
        ASSERT_EQ(TopKey(), key);
        for (int song = 0; song < 3; ++song) {
            auto* next = new KeyScreen; // the player goes on, the tip left open
            Step();
            EXPECT_FALSE(GUI_HintHelp::IsActive()) << "song " << song;
            if (c.closeScreen && own) {
                delete own;
                own = nullptr;
            }
            delete next;
            Step();
            EXPECT_FALSE(GUI_HintHelp::IsActive()) << "song " << song;
            EXPECT_TRUE(GUI_HintHelp::WaitingTips.empty()) << "song " << song;
            EXPECT_FALSE(GUI_HintHelp::Launch(key, own)) << "song " << song;
        }
        EXPECT_TRUE(Says(key + " = 1"));
        delete own;
        GUI_HintHelp::OpenData();
        EXPECT_FALSE(GUI_HintHelp::Launch(key));
    }
}

// A hint that comes up where a button's tool tip shows is read whole: the tool tip goes
// while the pointer rests on the button.
TEST_F(HintTest, AHintThatComesUpOverAToolTipIsNotCoveredByIt)
{
    auto* panel = new GUI_WindowBase;
    panel->SetPosition(100, 120, 300, 200);
    panel->AddToGUI();
    auto* button = new GUI_ButtonText("OK", nullptr, 0);
    button->SetPosition(120, 150, 220, 180);
    panel->AddButton(button);
    button->SetRawTooltip("A tool tip long enough to reach into the hint", 0);
    Hover(130, 165, 10);
    ASSERT_GT(button->GetTooltip()->GetShownLevel(), 0.9f);
    Relaunch("queued"); // the main screen's, at (100, 100)
    ASSERT_EQ(TopKey(), "queued");
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        EXPECT_EQ(button->GetTooltip()->GetShownLevel(), 0.0f) << "frame " << frame;
    }
    SaveArtifact("hint_over_tool_tip.png");
    delete Top();
    delete panel;
}

TEST_F(HintTest, EscapePutsTheTopTipAwayBeforeTheScreenUnderItSeesTheKey)
{
    auto* screen = new KeyScreen;
    Relaunch("timed_audition", screen);
    Relaunch("no_money", screen);
    Step();
    EXPECT_EQ(TopKey(), "timed_audition");
    PressKey(kKeyEscape);
    Step();
    ASSERT_EQ(GUI_HintHelp::AllWindows.size(), 1u);
    EXPECT_EQ(TopKey(), "no_money"); // the one that waited its turn
    PressKey(kKeyEscape);
    EXPECT_FALSE(GUI_HintHelp::IsActive());
    EXPECT_TRUE(screen->keys.empty());
    PressKey(kKeyEscape);
    EXPECT_EQ(screen->keys, std::vector<unsigned int> {unsigned(kKeyEscape)});
    delete screen;
}

TEST_F(HintTest, ShownOnceThenChainedAndRememberedForThePlayer)
{
    EXPECT_TRUE(GUI_HintHelp::Launch("first"));
    EXPECT_FALSE(GUI_HintHelp::Launch("first"));
    ASSERT_EQ(GUI_HintHelp::AllWindows.size(), 1u);
    GUI_HintHelp* first = Top();
    // Never modal: what it tells about stays in use under it.
    EXPECT_FALSE(first->IsModal());
    EXPECT_EQ(first->rect.left, 100);
    EXPECT_TRUE(Says("[hints]"));
    EXPECT_TRUE(Says("first = 1"));
    EXPECT_TRUE(Says("second = 0"));

    // Closing it opens the next of its chain, kept on the screen.
    CloseTop();
    ASSERT_EQ(GUI_HintHelp::AllWindows.size(), 1u);
    GUI_HintHelp* second = Top();
    EXPECT_EQ(second->GetRow()->key, "second");
    Step();
    EXPECT_GE(second->rect.left, 0);
    EXPECT_LE(second->rect.right, 1024);
    EXPECT_LE(second->rect.bottom, 768);
    EXPECT_TRUE(Says("second = 1"));
    CloseTop();
    EXPECT_FALSE(GUI_HintHelp::IsActive());

    // A later run of the program reads what was shown.
    GUI_HintHelp::OpenData();
    EXPECT_FALSE(GUI_HintHelp::Launch("first"));
    EXPECT_FALSE(GUI_HintHelp::Launch("second"));
    EXPECT_TRUE(GUI_HintHelp::Launch("queued"));
}

// Tips shown while "hints.txt" cannot be written would show again next time: each says so
// in its footer, with the cause, rather than promising to show once; the file is left as it
// was, and once it can be written again tips are noted as before.
TEST_F(HintTest, ATipThatCannotBeNotedSaysWhyInItsFooter)
{
    namespace fs = std::filesystem;
    ASSERT_TRUE(GUI_HintHelp::Launch("twin"));
    delete Top();
    const std::string before = HintsFile();
    const std::string folder = fs::path(GUI_HintHelp::HintsFilePath()).parent_path().string();
    struct Case {
        const char* key;
        int error;
        std::string says; // the cause, in the footer
    };
    const Case cases[] = {{"timed_audition", ENOSPC, "The disk is full"},
                          {"no_money", EROFS, "The folder " + folder + " cannot be written to"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        {
            const InjectedFileFault failing(c.error);
            ASSERT_TRUE(GUI_HintHelp::Launch(c.key));
        }
        ASSERT_NE(Top(), nullptr);
        const std::string footer = Top()->GetFooter();
        EXPECT_EQ(footer.rfind("This tip could not be noted as seen", 0), 0u) << footer;
        EXPECT_NE(footer.find(c.says), std::string::npos) << footer;
        Step(2);
        SaveArtifact(std::string("hint_not_noted_") + c.key + ".png");
        EXPECT_EQ(HintsFile(), before);
        EXPECT_NE(DebugLog().find("failed to write hint: "), std::string::npos);
        delete Top();
    }
    ASSERT_TRUE(GUI_HintHelp::Launch("need_more_songs"));
    EXPECT_EQ(Top()->GetFooter(), GTranslation::GetString("HINT_DISCLAIMER"));
    EXPECT_TRUE(Says("need_more_songs = 1"));
    EXPECT_TRUE(Says("no_money = 1")) << "noted with the next write";
}

TEST_F(HintTest, QueuedHintIsRecordedAsShownOnlyOnceItShows)
{
    auto* screen = new KeyScreen;
    EXPECT_TRUE(GUI_HintHelp::Launch("queued", screen)); // it waits for the main screen
    EXPECT_FALSE(GUI_HintHelp::IsActive());
    EXPECT_FALSE(GUI_HintHelp::Launch("queued"));
    GUI_HintHelp::Launch("first", screen); // another hint writes the file meanwhile
    EXPECT_EQ(TopKey(), "first");
    EXPECT_TRUE(Says("queued = 0"));
    delete screen;
    GUI_HintHelp::ReleaseWaitingHints();
    EXPECT_EQ(TopKey(), "queued");
    EXPECT_TRUE(Says("queued = 1"));
    EXPECT_TRUE(GUI_HintHelp::WaitingTips.empty());
}

TEST_F(HintTest, HintClosedByANamedButtonLetsTheButtonAct)
{
    auto* panel = new GUI_WindowBase;
    panel->GUI_BaseElement::SetPosition(500, 500, 700, 600);
    panel->AddToGUI();
    auto* go = new GUI_ButtonText("GO", Go, 0);
    go->SetName("go_button");
    go->SetPosition(520, 520, 620, 550);
    panel->AddButton(go);

    EXPECT_TRUE(GUI_HintHelp::Launch("by button"));
    GUI_HintHelp* hint = Top();
    EXPECT_FALSE(hint->IsModal());
    EXPECT_EQ(hint->GetCloseButton(), nullptr);
    Click(570, 535);
    EXPECT_FALSE(GUI_HintHelp::IsActive());
    EXPECT_EQ(goClicks, 1);
    delete panel;
}

// A tip that comes up while the player holds the button down is no new screen: the press
// acts when let go. A window that opens meanwhile still takes it, as it takes the place
// under the pointer.
TEST_F(HintTest, ATipThatComesUpDuringAClickLetsTheClickAct)
{
    struct Case {
        const char* what;
        bool tip;
        int clicks;
    };
    for (const Case& c : {Case {"a tip", true, 1}, Case {"a window", false, 0}}) {
        SCOPED_TRACE(c.what);
        goClicks = 0;
        auto* panel = new GUI_WindowBase;
        panel->GUI_BaseElement::SetPosition(500, 500, 700, 600);
        panel->AddToGUI();
        auto* go = new GUI_ButtonText("GO", Go, 0);
        go->SetPosition(520, 520, 620, 550);
        panel->AddButton(go);
        Step();
        MouseDown(570, 535);
        Step();
        GUI_WindowBase* other = nullptr;
        if (c.tip) {
            Relaunch("first", panel);
            ASSERT_EQ(TopKey(), "first");
        } else {
            other = new GUI_WindowBase;
            other->GUI_BaseElement::SetPosition(0, 0, 100, 100);
            other->AddToGUI();
        }
        Step();
        MouseUp(570, 535);
        Step();
        EXPECT_EQ(goClicks, c.clicks);
        delete other;
        delete panel; // its tip's chain is not opened over a closed screen
        Step();
        EXPECT_FALSE(GUI_HintHelp::IsActive());
    }
}

TEST_F(HintTest, HintsRunTheirHooksByNameAndAnUnknownHookIsReported)
{
    static bool registered = false;
    if (!registered) {
        SIM_GetFunctionTable()->AddHook("hint test open", HookOpen);
        SIM_GetFunctionTable()->AddHook("hint test close", HookClose);
        registered = true;
    }
    hookOpens = hookCloses = 0;
    EXPECT_TRUE(GUI_HintHelp::Launch("hooked"));
    EXPECT_EQ(hookOpens, 1);
    EXPECT_EQ(hookCloses, 0);
    CloseTop();
    EXPECT_FALSE(GUI_HintHelp::IsActive());
    EXPECT_EQ(hookCloses, 1);

    // A hook the game does not have is an error the player sees; the hint still closes.
    EXPECT_TRUE(GUI_HintHelp::Launch("badly hooked"));
    CloseTop();
    EXPECT_FALSE(GUI_HintHelp::IsActive());
    const auto taken = TakeReports();
    ASSERT_FALSE(taken.empty());
    EXPECT_NE(taken[0].message.find("Hook not found"), std::string::npos);
    EXPECT_EQ(hookOpens + hookCloses, 2);
}

TEST_F(HintTest, ANewGameClosesHintsWithoutUsingUpTheirChains)
{
    GUI_HintHelp::Launch("first");
    GetShellScreens()->StartNewGame();
    EXPECT_FALSE(GUI_HintHelp::IsActive());
    EXPECT_FALSE(GUI_HintHelp::Find("second")->shown);
    EXPECT_TRUE(GUI_HintHelp::Launch("second"));
}

TEST_F(HintTest, TipsOnScreenGoWithTheTableTheyWereReadFrom)
{
    GUI_HintHelp::Launch("first");
    ASSERT_TRUE(GUI_HintHelp::IsActive());
    GUI_HintHelp::OpenData();
    EXPECT_FALSE(GUI_HintHelp::IsActive());
    // The rest of the chain was never seen: the player meets it later.
    EXPECT_FALSE(GUI_HintHelp::Find("second")->shown);
    EXPECT_TRUE(GUI_HintHelp::Launch("second"));
}

TEST_F(HintTest, UnknownKeyIsReportedAndOpensNothing)
{
    EXPECT_FALSE(GUI_HintHelp::Launch("no such hint"));
    auto reports = TakeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].message.find("Hint Help key not found"), std::string::npos);
    EXPECT_FALSE(GUI_HintHelp::IsActive());
}

TEST_F(HintTest, TimedHintsFollowTheTurnTheBandAndTheCash)
{
    SIM_GetBand()->ClearMembers();
    SIM_GetFinances()->SetCash(1000.0f);
    SIM_GetSim()->SetTurnCount(3);
    GUI_HintHelp::CheckTimedHints();
    EXPECT_FALSE(GUI_HintHelp::IsActive());
    SIM_GetSim()->SetTurnCount(4);
    SIM_GetScreens()->CheckTimedHints(); // as the day's pass asks
    ASSERT_TRUE(GUI_HintHelp::IsActive());
    EXPECT_EQ(Top()->GetRow()->key, "timed_audition");

    SIM_GetSim()->SetTurnCount(9);
    SIM_GetFinances()->SetCash(4.0f);
    GUI_HintHelp::CheckTimedHints();
    EXPECT_EQ(WaitingKeys(), std::vector<std::string> {"no_money"}) << "after the one up";
    GUI_HintHelp::CheckTimedHints();
    SIM_GetSim()->SetTurnCount(4);
    GUI_HintHelp::CheckTimedHints();
    EXPECT_EQ(GUI_HintHelp::AllWindows.size() + GUI_HintHelp::WaitingTips.size(), 2u); // each once only
}

// The player's complaint: the "nearly broke" tip came up on a morning the cash read-out
// showed $476. A tip the game's state called for shows only if the state still calls for it
// when it would come up, reading the cash as it is then; one that does not is not used up,
// and comes the next time the cash runs low.
TEST_F(HintTest, TheBrokeTipComesOnlyWhileTheCashIsLowWhenItWouldShow)
{
    struct Case {
        const char* what;
        float cashWhenShown;
        bool shows;
    };
    for (const Case& c : {Case {"the cash came back while it waited", 476.0f, false},
                          Case {"still broke", 4.0f, true}}) {
        SCOPED_TRACE(c.what);
        auto* page = new KeyScreen; // the morning's page, over the main screen
        SIM_GetFinances()->SetCash(4.0f);
        GUI_HintHelp::CheckTimedHints(); // as the night's pass asks
        EXPECT_TRUE(GUI_HintHelp::Find("no_money")->shown);
        EXPECT_FALSE(GUI_HintHelp::IsActive());
        SIM_GetFinances()->SetCash(c.cashWhenShown);
        delete page; // the main screen in front
        Step();
        EXPECT_EQ(TopKey() == "no_money", c.shows);
        EXPECT_EQ(GUI_HintHelp::Find("no_money")->shown, c.shows) << "used up";
        EXPECT_EQ(Says("no_money = 1"), c.shows);
        EXPECT_TRUE(GUI_HintHelp::WaitingTips.empty());
    }
}

// A tip called for on its own turn that waits for the main screen while the player plays
// on from the morning's page still comes once its turn has passed, as long as what it tells
// is still true; it is not used up when it is no longer true.
TEST_F(HintTest, ATurnsTipWaitingPastItsTurnComesWhileItsNewsStillHolds)
{
    struct Case {
        const char* what;
        bool hireMeanwhile;
        bool shows;
    };
    for (const Case& c : {Case {"still no band a day later", false, true},
                          Case {"a musician hired meanwhile", true, false}}) {
        SCOPED_TRACE(c.what);
        SIM_GetBand()->ClearMembers();
        SIM_GetFinances()->SetCash(1000.0f);
        auto* page = new KeyScreen; // the morning's page, over the main screen
        SIM_GetSim()->SetTurnCount(4);
        GUI_HintHelp::CheckTimedHints(); // as the night's pass asks
        ASSERT_FALSE(GUI_HintHelp::IsActive());
        SIM_GetSim()->SetTurnCount(5); // a day's activity chosen from the page
        if (c.hireMeanwhile) {
            auto* musician = new SIM_Musician;
            musician->SetInstrument(INSTRUMENT_GUITAR);
            SIM_GetBand()->AddLoadedMember(musician);
        }
        delete page;
        Step();
        EXPECT_EQ(TopKey() == "timed_audition", c.shows);
        EXPECT_EQ(GUI_HintHelp::Find("timed_audition")->shown, c.shows) << "used up";
        while (GUI_HintHelp::IsActive())
            delete GUI_HintHelp::AllWindows.back();
        GUI_HintHelp::Find("timed_audition")->shown = false; // for the next case
        GUI_HintHelp::Find("timed_audition")->seen = false;
    }
    SIM_GetBand()->ClearMembers();
}

TEST_F(HintTest, TimedSongsHintAsksForASetOfFiveOnDayTwenty)
{
    SIM_GetFinances()->SetCash(1000.0f);
    while (SIM_Song::All.size() > 4)
        SIM_Song::All.back()->Retire();
    ASSERT_LT(SIM_Song::All.size(), 5u);
    SIM_GetSim()->SetTurnCount(19);
    GUI_HintHelp::CheckTimedHints();
    EXPECT_FALSE(GUI_HintHelp::IsActive());
    SIM_GetSim()->SetTurnCount(20);
    GUI_HintHelp::CheckTimedHints();
    ASSERT_TRUE(GUI_HintHelp::IsActive());
    EXPECT_EQ(Top()->GetRow()->key, "need_more_songs");
}

TEST_F(HintTest, TimedSongsHintStaysAwayWithEnoughSongs)
{
    SIM_GetFinances()->SetCash(1000.0f);
    while (SIM_Song::All.size() < 5)
        SIM_Song::CreateNew(0.5f);
    SIM_GetSim()->SetTurnCount(20);
    GUI_HintHelp::CheckTimedHints();
    EXPECT_FALSE(GUI_HintHelp::IsActive());
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(HintTest, HelpWindowOpensBesideThePointAndStaysOnScreen)
{
    GUI_HelpWindow::Create("HINT_TITLE", V2(1000, 700));
    ASSERT_NE(GUI_HelpWindow::PTheWindow, nullptr);
    EXPECT_EQ(GUI_HelpWindow::PTheWindow->rect.left, 1000 - 320);
    EXPECT_EQ(GUI_HelpWindow::PTheWindow->rect.top, 768 - 300); // 580 clamped
    EXPECT_TRUE(GUI_HelpWindow::PTheWindow->IsModal());
    GUI_HelpWindow::Create("HINT_TITLE", V2(10, 10)); // replaces the first
    EXPECT_EQ(GUI_GetWindowManager()->Modals().size(), 1u);
    EXPECT_EQ(GUI_HelpWindow::PTheWindow->rect.left, 30);
    Step();
    GUI_HelpWindow::Close();
    EXPECT_EQ(GUI_HelpWindow::PTheWindow, nullptr);
    EXPECT_FALSE(GUI_GetWindowManager()->ModalWindowsActive());
}

// Screens whose text leaves no room of the usual tip's size: the tip takes a compact form
// that fits the room they leave, with its title rows clear of the close button and its
// whole text inside it.
TEST_F(HintTest, ATipFitsTheRoomAScreenLeavesWithItsTextWhole)
{
    const int W = int(D3DEngine::W), H = int(D3DEngine::H);
    struct Case {
        const char* room;
        std::vector<tagRECT> drawn;
        bool usual; // the usual form still fits
    };
    const std::vector<Case> cases = {
        {"its own place", {{0, 500, W, H}}, true},
        {"a column 200 wide beside the panels", {{0, 0, W - 204, H}}, false},
        {"two corners beside a title, above the cards", {{0, 150, W, H}, {370, 60, 654, 105}}, false},
        {"a strip 120 high along the top", {{0, 124, W, H}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        auto* screen = new DrawnScreen(c.drawn);
        Relaunch("long", screen);
        Step();
        GUI_HintHelp* tip = Top();
        ASSERT_NE(tip, nullptr);
        const tagRECT r = tip->GetRect();
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= W && r.bottom <= H);
        for (const tagRECT& drawn : c.drawn)
            EXPECT_FALSE(Overlap(r, drawn)) << "the tip at " << r.left << "," << r.top << "-" << r.right << ","
                                            << r.bottom << " covers " << drawn.left << "," << drawn.top;
        const GUI_HintHelp::Layout& layout = tip->GetLayout();
        EXPECT_EQ(layout.form == &GUI_HintHelp::UsualForm, c.usual);
        const GUI_HintHelp::Form& form = *layout.form;
        // The title, row by row, keeps clear of the close button in the top-right corner.
        const tagRECT close = tip->GetCloseButton()->GetRect();
        for (const std::string& row : layout.title) {
            const float half = GUI_TextWidth(row, {kBoldFontName, form.titleSize, 0.0f}) / 2.0f;
            EXPECT_LT(float(r.left + r.right) / 2.0f + half, float(close.left)) << row;
        }
        // The body, wrapped at the tip's text width, ends above the footer, and the footer
        // above the bottom.
        GDIText::SetFont(kBoldFontName, form.bodySize, false);
        const float textWidth = float(r.right - r.left) - 2.0f * form.margin;
        const float body = float(GDIText::GetTextHeight(GUI_HintHelp::Find("long")->text.c_str(), textWidth));
        EXPECT_LE(layout.bodyTop + body, layout.footerTop);
        GDIText::SetFont(kBoldFontName, form.footerSize, false);
        EXPECT_LE(layout.footerTop + float(layout.footer.size() * GDIText::GetLineHeight()), float(r.bottom - r.top));
        EXPECT_GE(layout.bodyTop, float(close.bottom - r.top)) << "the body starts below the close button";
        SaveArtifact(std::string("hint_room_") + std::to_string(&c - cases.data()) + ".png");
        delete tip;
        delete screen;
        Step();
    }
}
