// The first-time tips of the game's screens, each raised by its real screen inside the
// in-game screen: a tip never lies over its screen's buttons, nor over the cards and
// panels that hold the screen's text and portraits. On each screen nothing shown leaves
// the picture or its window: the hint, the titles, the close buttons, and the tool tip of
// every control wherever on it the pointer rests.
#include "harness/GameHarness.h"

#include "career/SIM_Album.h"
#include "career/SIM_AssetMusic.h"
#include "career/SIM_OtherBandManager.h"
#include "career/SIM_OtherGig.h"
#include "career/SIM_Gig.h"
#include "career/SIM_Rehearsal.h"
#include "career/SIM_RehearsalVenue.h"
#include "career/SIM_Song.h"
#include "career/SIM_Venue.h"
#include "engine/gfx/D3DEngine.h"
#include "port/sdl/PortEvent.h"
#include "mainscreen/GUI_Auditions.h"
#include "mainscreen/GUI_DailyOptions.h"
#include "mainscreen/GUI_Rehearsal.h"
#include "mainscreen/GUI_RehearsalPostMortem.h"
#include "menus/GUI_GameMode.h"
#include "menus/GUI_MenuNew.h"
#include "shell/GUI_Avatar.h"
#include "shell/GUI_BusinessDiscount.h"
#include "shell/GUI_ButtonBase.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_TabContainer.h"
#include "shell/GUI_WindowManager.h"
#include "show/GUI_JigSaw.h"
#include "show/GUI_MixingGame.h"
#include "sim/SIM_Auditionee.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_FunctionTable.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_SIM.h"
#include "windows/GUI_AlbumIcon.h"
#include "windows/GUI_AlbumListen.h"
#include "windows/GUI_BookGig.h"
#include "windows/GUI_CDMixer.h"
#include "windows/GUI_NewAlbum.h"
#include "windows/GUI_OtherGig.h"
#include "windows/GUI_Shopping.h"
#include "windows/GUI_SongList.h"

#include <algorithm>
#include <functional>
#include <sstream>

namespace {

class TipPlacesTest : public GameHarness {
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        PutAwayDaysPage();
        SIM_GetFinances()->SetCash(100000.0f);
        for (INSTRUMENT i : {INSTRUMENT_DRUMS, INSTRUMENT_BASS, INSTRUMENT_GUITAR})
            SIM_GetBand()->AddMusician(SIM_Auditionee::CreateFromAvailable(i));
        for (const char* name : {"Paper Lanterns", "The Quiet Type", "Tin Whistle Waltz"}) {
            SIM_Song* song = SIM_Song::CreateNew(0.5f);
            song->SetName(name);
            song->SetQuality(0.6f);
        }
    }

    struct Control {
        std::string what;
        tagRECT rect;
    };

    // What the player sees of a screen: every shown button, and every card or panel (a
    // window within the screen) with the text and the pictures on it; on a page holder,
    // the shown page's.
    static void Controls(const GUI_WindowBase* window, std::vector<Control>& out, int depth = 0)
    {
        if (!window->IsVisible())
            return;
        for (const GUI_ButtonBase* b : window->Buttons())
            if (b->IsVisible())
                out.push_back({"a button of " + Name(window), b->GetRect()});
        if (depth > 0 && !dynamic_cast<const GUI_WindowTab*>(window) &&
            !dynamic_cast<const GUI_TabContainer*>(window) && !EmptyStrip(window))
            out.push_back({Name(window), window->GetRect()});
        for (const GUI_WindowBase* child : window->Children())
            Controls(child, out, depth + 1);
        if (auto* pages = dynamic_cast<const GUI_TabContainer*>(window))
            for (const GUI_WindowTab* page : pages->Tabs())
                if (page->IsVisible())
                    Controls(page, out, depth + 1);
    }
    // The discount strip of a band with no businessman shows nothing, nor does a channel of
    // the CD mixer with no player.
    static bool EmptyStrip(const GUI_WindowBase* window)
    {
        if (auto* channel = dynamic_cast<const GUI_MusicianMixer*>(window))
            return channel->GetMusician() == nullptr;
        auto* strip = dynamic_cast<const GUI_BusinessDiscount*>(window);
        return strip && !strip->HasBusinessman();
    }
    static std::string Name(const GUI_WindowBase* window)
    {
        std::ostringstream name;
        name << typeid(*window).name() << " at " << window->GetRect().left << "," << window->GetRect().top;
        return name.str();
    }
    // An album of the band's songs, as the new-album screen leaves one for mixing.
    static SIM_Album* Album()
    {
        SIM_Album* album = SIM_Album::Create();
        album->SetTitle("Night Bus Home");
        for (SIM_Song* song : SIM_Song::All)
            album->AddTrack(song);
        return album;
    }
    static bool Overlap(const tagRECT& a, const tagRECT& b)
    {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    }
    // The shown buttons of a window, its panels and its shown pages.
    static void Buttons(GUI_WindowBase* window, std::vector<GUI_ButtonBase*>& out)
    {
        if (!window->IsVisible())
            return;
        for (GUI_ButtonBase* b : window->Buttons())
            if (b->IsVisible())
                out.push_back(b);
        for (GUI_WindowBase* child : window->Children())
            Buttons(child, out);
        if (auto* pages = dynamic_cast<GUI_TabContainer*>(window))
            for (GUI_WindowTab* page : pages->Tabs())
                Buttons(page, out);
    }
};

TEST_F(TipPlacesTest, EveryScreensFirstTipLeavesItsButtonsAndPanelsFree)
{
    struct Screen {
        const char* tip;
        std::function<void()> open;
        // Controls of the screen that are not its children (a page holder beside them).
        std::function<void(std::vector<Control>&)> more;
        // The pointer rests on every part of the screen, for tips of more than buttons.
        bool everyPoint = false;
    };
    // The main screen's tips have no window of their own: the main screen is every window
    // up on it, its read-outs, lists, panels and icons.
    const auto mainScreen = [](std::vector<Control>& out) {
        for (const GUI_WindowBase* window : GUI_GetWindowManager()->Windows()) {
            if (dynamic_cast<const GUI_HintHelp*>(window) || !window->IsVisible())
                continue;
            Controls(window, out, 1);
            // The labels an icon draws across its edges.
            std::vector<tagRECT> drawn;
            window->KeepClearAreas(drawn);
            for (const tagRECT& text : drawn)
                out.push_back({"a label the main screen draws", text});
        }
    };
    const std::vector<Screen> screens = {
        // The main screen's own, first (closing a screen's windows below takes the band's
        // icons too): a band member's icon, a song just written, the day's end and the
        // game's introduction (it hides the other buttons until it is read).
        {"band icon", [] {}, mainScreen, true},
        {"song entry", [] { GUI_HintHelp::Launch("song entry"); }, mainScreen},
        {"no_money",
         [] {
             SIM_GetFinances()->SetCash(1.0f);
             GUI_HintHelp::CheckTimedHints();
         },
         mainScreen},
        {"introduction",
         [this] {
             GUI_GetGameMode()->Initialise();
             WaitFade();
             PressKey(kKeyReturn);
             WaitFade();
         },
         mainScreen},
        {"shopping", [] { GUI_Shopping::Create(); },
         [](std::vector<Control>& out) { Controls(GUI_Shopping::PTheWindow->GetTabContainer(), out, 1); }},
        {"rehearsals", [] { GUI_Rehearsal::Create(); }, nullptr},
        {"rehearsal post mortem",
         [] { GUI_RehearsalPostMortem::Create(SIM_Rehearsal::Create(SIM_RehearsalVenue::All[0])); }, nullptr},
        {"audition", [] { GUI_Auditions::Create(); }, nullptr},
        {"audition picker", [] { GUI_AuditionPicker::Create(INSTRUMENT_KEYBOARD); }, nullptr},
        {"book gig", [] { GUI_BookGig::Create(); }, nullptr},
        {"songwriting", [] { GUI_JigSaw::Create(SIM_Song::CreateNew(SIM_GetRiza()->GetValue("inspiration")), true); },
         nullptr},
        {"mixing game", [] { GUI_MixingGame::Create(); }, nullptr},
        {"practice", [] { SIM_GetFunctionTable()->Trigger("practice"); }, nullptr},
        {"gig",
         [this] {
             ASSERT_NE(BookGigAtFirstVenue(), nullptr);
             for (int i = 0; i < 60 && SIM_Gig::DaysTillNextGig() > 0; ++i)
                 SIM_GetSim()->EndDay();
             WaitFade();
             for (SIM_DailyOption* o : SIM_DailyOption::All)
                 if (o->GetType() == SIM_DailyOption::GIG && !o->IsDone()) {
                     o->Activate();
                     break;
                 }
         },
         nullptr},
        {"new album", [] { GUI_NewAlbum::Create(); }, nullptr},
        {"cd mixing", [] { GUI_CDMixer::Create(Album()); }, nullptr},
        {"song details", [] { GUI_SongDetails::Create(SIM_Song::All.front()); }, nullptr},
        {"album details", [] { GUI_AlbumDetails::Create(Album()); }, nullptr},
        {"album listen",
         [] {
             auto* record = dynamic_cast<SIM_AssetMusic*>(SIM_Asset::GetByName("hollow kings"));
             ASSERT_NE(record, nullptr);
             record->Purchase(false);
             GUI_AlbumListen::Create(record);
         },
         nullptr},
        {"other gig",
         [this] {
             GUI_OtherGig::Create(SIM_OtherGig::Create(SIM_GetOtherBands()->GetByName("rustyhinges")));
             Step(150); // the logo grows, then the text comes
         },
         nullptr},
        {"daily options",
         [this] {
             SIM_GetSim()->EndDay();
             WaitFade();
             if (GUI_GetGameMode()->IsUp()) { // the news of a new career stage, read first
                 PressKey(kKeyReturn);
                 WaitFade();
             }
         },
         nullptr},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.tip);
        PutAwayDaysPage(); // a row before may have left the morning's page up
        SIM_GetFinances()->SetCash(100000.0f);
        for (GUI_HintHelp::HintData* hint : GUI_HintHelp::All)
            hint->shown = hint->key != screen.tip;
        screen.open();
        WaitFade();
        Step(3);
        ASSERT_FALSE(GUI_HintHelp::AllWindows.empty());
        const GUI_HintHelp* tip = GUI_HintHelp::AllWindows.back();
        ASSERT_EQ(tip->GetRow()->key, screen.tip);
        std::vector<Control> controls;
        if (const GUI_WindowBase* owner = tip->GetOwnerWindow()) {
            Controls(owner, controls);
            // A dialog over the main screen is all text and pictures.
            const tagRECT r = owner->GetRect();
            if (r.left > 0 || r.top > 0 || r.right < int(D3DEngine::W) || r.bottom < int(D3DEngine::H))
                controls.push_back({"the dialog", r});
            // The titles and read-outs the screen draws itself, as it names them.
            std::vector<tagRECT> drawn;
            owner->KeepClearAreas(drawn);
            for (const tagRECT& text : drawn)
                controls.push_back({"a text the screen draws", text});
        }
        if (screen.more)
            screen.more(controls);
        const tagRECT r = tip->GetRect();
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= int(D3DEngine::W) && r.bottom <= int(D3DEngine::H));
        for (const Control& c : controls)
            EXPECT_FALSE(Overlap(r, c.rect)) << "the tip at " << r.left << "," << r.top << "-" << r.right << ","
                                             << r.bottom << " covers " << c.what;
        std::string file = std::string("tip_place_") + screen.tip + ".png";
        std::replace(file.begin(), file.end(), ' ', '_');
        SaveArtifact(file);
        for (const std::string& problem : OutsideThePicture())
            ADD_FAILURE() << problem;
        // Every control's tip, pointed at: the screen's own (the main screen's are every
        // window's up on it), and then, on the main screen, every point of the picture
        // (its icons, read-outs, calendar and bars have tips of their own).
        std::vector<GUI_ButtonBase*> buttons;
        if (GUI_WindowBase* owner = const_cast<GUI_WindowBase*>(tip->GetOwnerWindow()))
            Buttons(owner, buttons);
        else
            for (GUI_WindowBase* window : GUI_GetWindowManager()->Windows())
                if (!dynamic_cast<GUI_HintHelp*>(window))
                    Buttons(window, buttons);
        if (GUI_Shopping::PTheWindow)
            Buttons(GUI_Shopping::PTheWindow->GetTabContainer(), buttons);
        for (const std::string& problem : WalkTips(buttons))
            ADD_FAILURE() << problem;
        if (screen.everyPoint)
            for (int y = 8; y < int(D3DEngine::H); y += 48)
                for (int x = 8; x < int(D3DEngine::W); x += 48) {
                    MoveMouse(float(x), float(y));
                    Step();
                    for (const std::string& problem : OutsideThePicture())
                        ADD_FAILURE() << problem << " (pointer at " << x << "," << y << ")";
                }
        if (tip->GetOwnerWindow()) {
            GUI_HintHelp::HoldChains(true);
            GUI_GetWindowManager()->CloseOnRestart();
            GUI_HintHelp::HoldChains(false);
        } else {
            delete tip; // read: the main screen stays as it is, its buttons shown again
        }
        Step(2);
    }
}

// The new-game screen is a menu of its own, before any game: its tip keeps clear of the
// avatar chooser, the name boxes, the buttons and the preview with its caption.
class NewGameTipTest : public GameHarness {
protected:
    NewGameTipTest() : GameHarness(Start::MainMenu) {}
};

TEST_F(NewGameTipTest, TheNewGameScreensTipLeavesItsControlsFree)
{
    for (GUI_HintHelp::HintData* hint : GUI_HintHelp::All)
        hint->shown = hint->key != "new game screen";
    WaitFade();
    ASSERT_TRUE(ClickButton("MENU_STARTGAME"));
    WaitFade();
    Step(3);
    GUI_MenuNew* menu = GUI_GetMenuNewGame();
    ASSERT_FALSE(GUI_HintHelp::AllWindows.empty());
    const GUI_HintHelp* tip = GUI_HintHelp::AllWindows.back();
    ASSERT_EQ(tip->GetRow()->key, "new game screen");
    std::vector<std::pair<std::string, tagRECT>> controls = {
        {"the avatar chooser", menu->GetChooser()->GetRect()},
        {"the player's name box", menu->GetPlayerField()},
        {"the band's name box", menu->GetBandField()},
        {"the preview and its caption",
         {int(menu->GetPreview().Left()), int(menu->GetPreview().Top()), int(menu->GetPreview().Right()),
          int(menu->GetPreview().Bottom()) + 24}},
    };
    for (const GUI_ButtonBase* b : menu->Buttons())
        if (b->IsVisible())
            controls.push_back({"a button", b->GetRect()});
    const tagRECT r = tip->GetRect();
    const auto overlap = [](const tagRECT& a, const tagRECT& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= int(D3DEngine::W) && r.bottom <= int(D3DEngine::H));
    for (const auto& [what, rect] : controls)
        EXPECT_FALSE(overlap(r, rect)) << "the tip at " << r.left << "," << r.top << "-" << r.right << "," << r.bottom
                                       << " covers " << what << " at " << rect.left << "," << rect.top;
    SaveArtifact("tip_place_new_game_screen.png");
}

} // namespace
