// The main screen inside the real in-game screen: the control panel, the day's page, the
// date, cash and fame read-outs and the calendar strip, played day by day with real clicks
// and keys. Screens that the panel and the page open but that are not built yet answer as
// recorded calls.
#include "career/SIM_Asset.h"
#include "career/SIM_CharityGigManager.h"
#include "career/SIM_Gig.h"
#include "career/SIM_Song.h"
#include "career/SIM_Venue.h"
#include "engine/GTranslation.h"
#include "engine/LibTextEngine.h"
#include "engine/Utilities.h"
#include "engine/gfx/GDIText.h"
#include "harness/GameHarness.h"
#include "mainscreen/GUI_Auditions.h"
#include "mainscreen/GUI_Calendar.h"
#include "mainscreen/GUI_ControlPanel.h"
#include "mainscreen/GUI_DailyOptions.h"
#include "mainscreen/GUI_Date.h"
#include "mainscreen/GUI_Rehearsal.h"
#include "mainscreen/GUI_Relax.h"
#include "mainscreen/GUI_RehearsalPostMortem.h"
#include "mainscreen/GUI_Socialise.h"
#include "savegame/SIM_LoadGame.h"
#include "savegame/SIM_SaveGame.h"
#include "menus/GUI_FMVScreen.h"
#include "menus/GUI_GameMode.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_Message.h"
#include "shell/GUI_StandIn.h"
#include "shell/GUI_Tooltip.h"
#include "sim/SIM_NamedValue.h"
#include "shell/GUI_WindowManager.h"
#include "show/GUI_JigSaw.h"
#include "show/GUI_Practice.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Calendar.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Effect.h"
#include "sim/SIM_Events.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_FunctionTable.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Message.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_SIM.h"
#include "sim/SIM_Screens.h"
#include "windows/GUI_BookGig.h"
#include "windows/GUI_EffectListWatcher.h"
#include "windows/GUI_NewAlbum.h"
#include "windows/GUI_Resignation.h"
#include "windows/GUI_Shopping.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace {

class MainScreenTest : public GameHarness {
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        GUI_StandInCalls().clear();
        page = GUI_GetDailyOptions();
        panel = GUI_GetControlPanel();
    }

    // Drums, bass and guitar: a band that may rehearse and gig.
    static void HireBand()
    {
        for (INSTRUMENT instrument : {INSTRUMENT_DRUMS, INSTRUMENT_BASS, INSTRUMENT_GUITAR})
            Hire(instrument);
    }
    static void GiveSongs(int count)
    {
        while (int(SIM_Song::All.size()) < count)
            new SIM_Song;
        SIM_GetScreens()->UpdateBookGigButton();
    }
    static int SongsForGig() { return int(SIM_GetGlobalVariables()->Get("RS_SONGS_REQ_FOR_GIG")); }
    static SIM_Date Today() { return *SIM_Date::PPresentDay; }
    static int DaysBetween(SIM_Date from, const SIM_Date& to)
    {
        for (int n = 0; n < 400; ++n, from.IncrementDays(1))
            if (from.GetDay() == to.GetDay() && from.GetMonth() == to.GetMonth() && from.GetYear() == to.GetYear())
                return n;
        return -1;
    }
    // The day ends as an activity's screen ends it; the new day's page fades in. A new
    // stage of the career is told over the page first, and read.
    void EndDay()
    {
        SIM_GetSim()->EndDay();
        WaitFade();
        if (GUI_GetGameMode()->IsUp()) {
            EXPECT_EQ(GUI_GetGUI()->GetInputHandler(), GUI_GetGameMode());
            PressKey(kKeyReturn);
            WaitFade();
        }
    }
    // The hint that comes with the first page is read and put away.
    void DismissHints()
    {
        while (!GUI_HintHelp::AllWindows.empty())
            delete GUI_HintHelp::AllWindows.back();
    }
    std::vector<GUI_DailyOption*> OptionRows() const
    {
        std::vector<GUI_DailyOption*> rows;
        for (GUI_WindowBase* child : page->Children())
            if (auto* row = dynamic_cast<GUI_DailyOption*>(child))
                rows.push_back(row);
        return rows;
    }
    std::vector<GUI_MessageStrip*> MessageRows() const
    {
        std::vector<GUI_MessageStrip*> rows;
        for (GUI_WindowBase* child : page->Children())
            if (auto* row = dynamic_cast<GUI_MessageStrip*>(child))
                rows.push_back(row);
        return rows;
    }
    GUI_DailyOption* RowOfType(SIM_DailyOption::DailyOptionType type) const
    {
        for (GUI_DailyOption* row : OptionRows())
            if (row->GetType() == type)
                return row;
        return nullptr;
    }
    static void AddRelaxOptions(int count)
    {
        for (int i = 0; i < count; ++i)
            SIM_DailyOption::Create(SIM_DailyOption::RELAX, std::monostate {}, "Night off " + std::to_string(i),
                                    "Put your feet up.", "relax.jpg", SIM_Permit::Yes());
    }

    GUI_DailyOptions* page = nullptr;
    GUI_ControlPanel* panel = nullptr;
};

TEST_F(MainScreenTest, SeveralDaysPlayedFromTheMainScreen)
{
    HireBand();
    GiveSongs(SongsForGig());
    ASSERT_TRUE(panel->bookGig->GetEnabled());
    SaveArtifact("main_screen_first_day.png");
    EXPECT_FALSE(page->IsUp()) << "a new game starts on the main screen";

    // A gig booked for a later day shows on the calendar strip (at the largest venue, so
    // the smallest room stays free for the booking window below).
    // The big room asks for a manager, a van and its hire: the band is given them, as
    // they are not this test's worry.
    auto* gig = new SIM_Gig(SIM_Venue::All.back(), SIM_Gig::NORMAL);
    SIM_NamedValueList::ForceGlobal("manager", 1.0f);
    SIM_NamedValueList::ForceGlobal("cheap van", 1.0f);
    SIM_GetFinances()->SetCash(SIM_Venue::All.back()->GetRental() + 1000.0f);
    SIM_Venue::All.back()->SetBoredom(0.0f);
    ASSERT_TRUE(gig->Book()) << "refused: " << gig->CanBook();
    const int gigIn = DaysBetween(Today(), gig->GetDate());
    ASSERT_GT(gigIn, 1);
    ASSERT_LT(gigIn, GUI_Calendar::kDays);
    GUI_CalendarDay* gigDay = GUI_GetCalendar()->GetDay(gigIn);
    EXPECT_TRUE(gigDay->HasEntry());
    EXPECT_EQ(gigDay->GetPicture().GetTextureName(), "calendar_gig.dds");
    EXPECT_FALSE(GUI_GetCalendar()->GetDay(0)->HasEntry());

    // Every morning the page greets the player, titled with the day.
    SIM_Date before = Today();
    EndDay();
    ASSERT_TRUE(page->IsUp());
    EXPECT_EQ(GUI_GetGUI()->GetInputHandler(), page);
    EXPECT_TRUE(GUI_HintHelp::Find("daily options")->shown);
    Step(2);
    // Its hint reads to its full stop and leaves the page's buttons in view.
    for (GUI_HintHelp* hint : GUI_HintHelp::AllWindows) {
        if (hint->GetRow()->key != "daily options")
            continue;
        const std::string text = GTranslation::GetString(hint->GetRow()->text);
        EXPECT_EQ(text.back(), '.') << text;
        std::vector<const GUI_ButtonBase*> buttons(page->Buttons().begin(), page->Buttons().end());
        for (GUI_WindowBase* row : page->Children())
            if (auto* option = dynamic_cast<GUI_DailyOption*>(row))
                buttons.push_back(option->GetOKButton());
        const tagRECT h = hint->GetRect();
        for (const GUI_ButtonBase* b : buttons) {
            const tagRECT& r = b->GetRect();
            EXPECT_FALSE(b->IsVisible() && h.left < r.right && r.left < h.right && h.top < r.bottom &&
                         r.top < h.bottom)
                << r.left << "," << r.top;
        }
    }
    SaveArtifact("days_page_hint.png");
    DismissHints();
    EXPECT_EQ(DaysBetween(before, Today()), 1);
    EXPECT_NE(page->GetTitle().find(SIM_Date::GetMonthName(Today().GetMonth())), std::string::npos);
    EXPECT_FALSE(page->GetQuote().empty());
    EXPECT_EQ(GUI_GetDate()->GetText(),
              SIM_Date::GetMonthName(Today().GetMonth()).substr(0, 3) + " " + std::to_string(Today().GetYear()));
    EXPECT_EQ(gigDay->HasEntry(), false) << "the strip moved on a day";
    EXPECT_TRUE(GUI_GetCalendar()->GetDay(gigIn - 1)->HasEntry());
    const size_t rows = page->Children().size();
    ASSERT_GT(rows, 0u) << "the relax outing is offered every day";

    // The tip about the band members waits while the page hides them.
    EXPECT_FALSE(GUI_HintHelp::IsActive());
    // Escape hides it; Today shows the same rows again; Continue hides it.
    PressKey(kKeyEscape);
    WaitFade();
    EXPECT_FALSE(page->IsUp());
    EXPECT_EQ(GUI_GetGUI()->GetInputHandler(), nullptr);
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr) << "Escape on the page never asks to quit";
    ASSERT_EQ(GUI_HintHelp::AllWindows.size(), 1u);
    EXPECT_EQ(GUI_HintHelp::AllWindows.front()->GetRow()->key, "band icon");
    DismissHints();
    EXPECT_FALSE(GUI_GetWindowManager()->DialogActive());
    SaveArtifact("main_screen_page_closed.png");
    ASSERT_TRUE(panel->today->GetEnabled());
    const std::string quote = page->GetQuote();
    ClickCentre(panel->today);
    WaitFade();
    ASSERT_TRUE(page->IsUp());
    EXPECT_EQ(page->Children().size(), rows);
    EXPECT_EQ(page->GetQuote(), quote) << "Today does not rebuild the page";
    ASSERT_TRUE(ClickButton("DAILYOPTIONS_CONTINUE"));
    WaitFade();
    EXPECT_FALSE(page->IsUp());

    // An activity: its screen opens after the fade and takes the keys; booking ends the
    // day once, and the keys go to the new day's page.
    SIM_GetFinances()->SetCash(1000.0f);
    ClickCentre(panel->bookGig);
    EXPECT_EQ(GUI_BookGig::PTheWindow.Get(), nullptr) << "the screen opens after the fade";
    WaitFade();
    ASSERT_NE(GUI_BookGig::PTheWindow.Get(), nullptr);
    EXPECT_EQ(GUI_GetGUI()->GetInputHandler(), GUI_BookGig::PTheWindow.Get());
    CloseHints();
    GUI_PotentialGig* card = nullptr;
    for (GUI_WindowBase* child : GUI_BookGig::PTheWindow->Children())
        if (auto* c = dynamic_cast<GUI_PotentialGig*>(child); c && c->IsBookable() && !card)
            card = c;
    ASSERT_NE(card, nullptr);
    const size_t gigsBefore = SIM_Gig::BookedGigs.size();
    before = Today();
    ClickCentre(card->GetButton());
    WaitFade();
    if (GUI_GetGameMode()->IsUp()) { // a new career stage is told first
        PressKey(kKeyReturn);
        WaitFade();
    }
    EXPECT_EQ(DaysBetween(before, Today()), 1);
    EXPECT_EQ(SIM_Gig::BookedGigs.size(), gigsBefore + 1);
    EXPECT_EQ(GUI_BookGig::PTheWindow.Get(), nullptr);
    EXPECT_EQ(GUI_GetGUI()->GetInputHandler(), page);
    PressKey(kKeyEscape);
    WaitFade();

    // The read-outs follow the simulation without being told.
    SIM_GetFinances()->SetCash(1234567.8f);
    SIM_GetFame()->Clear();
    SIM_GetFame()->AddEffect(41.9f, 1.0f, "test");
    SIM_GetFame()->CalculateValue();
    Step();
    EXPECT_EQ(GUI_GetCash()->GetValueText(), FormatMoneyReadOut(1234567.8f));
    EXPECT_EQ(GUI_GetFame()->GetText(), std::string(GTranslation::GetString("FAME")) + " : 41");

    // Days pass until the gig: its reminder heads that day's page. Return (the page's one
    // way on, Continue) puts the page away as Escape does.
    for (int day = 0; day < 20 && !SIM_Date::IsToday(&gig->GetDate()); ++day) {
        EndDay();
        ASSERT_TRUE(page->IsUp());
        PressKey(day % 2 ? kKeyEscape : kKeyReturn);
        WaitFade();
        EXPECT_FALSE(page->IsUp()) << day;
    }
    ASSERT_TRUE(SIM_Date::IsToday(&gig->GetDate()));
    ClickCentre(panel->today);
    WaitFade();
    ASSERT_TRUE(page->IsUp());
    ASSERT_FALSE(OptionRows().empty());
    EXPECT_EQ(OptionRows().front()->GetType(), SIM_DailyOption::GIG);
    EXPECT_EQ(OptionRows().front()->GetPicture().GetTextureName(), gig->GetVenue()->GetSprite());
    SaveArtifact("main_screen_page_open.png");
    PressKey(kKeyEscape);
    WaitFade();

    // A charity gig offer: picking it books the gig and ends the day; the page stays up
    // with the next day.
    SIM_GetGlobalVariables()->Set("RS_CHARITY_GIG_CHANCE", 2.0f);
    EndDay();
    SIM_GetGlobalVariables()->Set("RS_CHARITY_GIG_CHANCE", 0.0f);
    GUI_DailyOption* charity = RowOfType(SIM_DailyOption::CHARITYGIG);
    ASSERT_NE(charity, nullptr);
    // Tonight's gig goes unplayed and leaves the list with the day: count the later ones.
    const auto later = std::count_if(SIM_Gig::BookedGigs.begin(), SIM_Gig::BookedGigs.end(),
                                     [](SIM_Gig* g) { return !SIM_Date::IsToday(&g->GetDate()); });
    const size_t booked = size_t(later);
    before = Today();
    ClickCentre(charity->GetOKButton());
    Step();
    // Tonight's gig would be missed: asked first, and gone ahead with.
    ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    PressKey(kKeyReturn);
    PressKey(kKeyEscape); // during the fade: neither a second choice nor a Continue
    WaitFade();
    EXPECT_EQ(DaysBetween(before, Today()), 1) << "the day ends exactly once";
    EXPECT_EQ(SIM_Gig::BookedGigs.size(), booked + 1);
    EXPECT_TRUE(page->IsUp());
    EXPECT_EQ(RowOfType(SIM_DailyOption::CHARITYGIG), nullptr);
    EXPECT_NE(RowOfType(SIM_DailyOption::MISSEDGIG), nullptr);
    EXPECT_EQ(GUI_GetGUI()->GetInputHandler(), page);
}

TEST_F(MainScreenTest, ThePagesTipGoesWithThePageAndReturnIsItsContinue)
{
    EndDay();
    ASSERT_TRUE(page->IsUp());
    auto tipUp = [](const std::string& key) {
        for (GUI_HintHelp* hint : GUI_HintHelp::AllWindows)
            if (hint->GetRow()->key == key)
                return true;
        return false;
    };
    ASSERT_TRUE(tipUp("daily options"));
    PressKey(kKeyReturn);
    WaitFade();
    EXPECT_FALSE(page->IsUp());
    EXPECT_FALSE(tipUp("daily options")) << "the page's tip stayed on the main screen";
    // Its chain goes on where it belongs: the band members' tip on the main screen.
    EXPECT_TRUE(tipUp("band icon"));
}

// The player's complaint: the band members' tip, chained from the page's, opened over the
// "Take a day off" screen picked on the page and stayed over the screens after it. It waits
// for the main screen and never shares the screen with another tip.
TEST_F(MainScreenTest, TheChainedTipWaitsForTheMainScreenWhileADaysScreenIsUp)
{
    EndDay();
    ASSERT_TRUE(page->IsUp());
    ASSERT_EQ(GUI_HintHelp::AllWindows.size(), 1u);
    ASSERT_EQ(GUI_HintHelp::AllWindows.front()->GetRow()->key, "daily options");
    GUI_HintHelp::CloseTop(); // read; the band members' tip is next, for the main screen
    Step();
    EXPECT_FALSE(GUI_HintHelp::IsActive()) << "the page is still in front";
    GUI_DailyOption* relax = RowOfType(SIM_DailyOption::RELAX);
    ASSERT_NE(relax, nullptr);
    ClickCentre(relax->GetOKButton());
    WaitFade();
    ASSERT_NE(GUI_RelaxChooser::PTheWindow, nullptr);
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        ASSERT_FALSE(GUI_HintHelp::IsActive()) << "a tip over the day-off screen, frame " << frame;
    }
    SaveArtifact("day_off_without_tip.png");
    GUI_RelaxChooser::Cancel(0);
    WaitFade();
    Step();
    ASSERT_EQ(GUI_HintHelp::AllWindows.size(), 1u);
    EXPECT_EQ(GUI_HintHelp::AllWindows.front()->GetRow()->key, "band icon");
    SaveArtifact("band_tip_on_main_screen.png");
    // The player goes on to another screen without closing it: it was seen, and does not
    // come again after that screen.
    GUI_RelaxChooser::Create();
    Step();
    EXPECT_FALSE(GUI_HintHelp::IsActive());
    GUI_RelaxChooser::Cancel(0);
    Step();
    EXPECT_FALSE(GUI_HintHelp::IsActive());
    EXPECT_TRUE(GUI_HintHelp::WaitingTips.empty());
}

// A member who walks out in the night: the morning's page says who, what the line-up now
// lacks and what becomes of the gig already booked; the greyed panel buttons say what the
// line-up lacks in their tips.
TEST_F(MainScreenTest, ADepartureIsToldOnTheDaysPageAndTheGreyedButtonsSayWhy)
{
    HireBand();
    GiveSongs(SongsForGig());
    SIM_GetFinances()->SetCash(100000.0f);
    auto* gig = new SIM_Gig(SIM_Venue::All.front(), SIM_Gig::NORMAL);
    gig->Book();
    ASSERT_FALSE(SIM_Gig::BookedGigs.empty());
    PutAwayDaysPage();
    SIM_GetGlobalVariables()->Set("RS_MUSICIAN_RESIGN_MINDAYS", 0.0f);
    SIM_GetGlobalVariables()->Set("RS_RESIGN_CONSIDER_THRESHOLD", 1.0e6f);
    EndDay();
    SIM_GetGlobalVariables()->Set("RS_RESIGN_CONSIDER_THRESHOLD", 0.0f);
    ASSERT_EQ(SIM_GetBand()->GetDepartures().size(), 1u);
    const std::string leaver = SIM_GetBand()->GetDepartures().front().name;
    ASSERT_FALSE(SIM_GetBand()->Valid());
    // The notice of the resignation comes first, then the page.
    if (GUI_Resignation::PTheWindow) {
        ClickCentre(GUI_Resignation::PTheWindow->GetContinueButton());
        WaitFade();
        Step(3);
    }
    CloseHints();
    ASSERT_TRUE(page->IsUp());
    GUI_NoticeStrip* notice = nullptr;
    for (GUI_WindowBase* child : page->Children())
        if (auto* strip = dynamic_cast<GUI_NoticeStrip*>(child); strip && !notice)
            notice = strip;
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(dynamic_cast<GUI_NoticeStrip*>(page->Children().front()), notice) << "the news comes first";
    const std::string& text = notice->GetText();
    EXPECT_EQ(text.find(leaver), 0u) << text;
    EXPECT_NE(text.find(SIM_GetBand()->LineUpShortfall().empty() ? "?" : "needs a new member"), std::string::npos)
        << text;
    EXPECT_NE(text.find(SIM_Venue::All.front()->GetGUIName()), std::string::npos) << "the booked gig: " << text;
    // The whole text fits its strip.
    GDIText::SetFont(kBoldFontName, GUI_NoticeStrip::kTextSize, false);
    const float room = float(notice->GetWidth()) - 2.0f * GUI_NoticeStrip::kInset;
    EXPECT_LE(GDIText::GetTextHeight(text.c_str(), room) + 8, notice->GetHeight()) << text;
    SaveArtifact("days_page_departure.png");

    PutAwayDaysPage();
    Step(2);
    EXPECT_FALSE(panel->rehearsal->GetEnabled());
    EXPECT_FALSE(panel->bookGig->GetEnabled());
    for (GUI_CPButton* button : {panel->rehearsal, panel->bookGig}) {
        ASSERT_NE(button->GetTooltip(), nullptr);
        EXPECT_NE(button->GetTooltip()->GetText().find(SIM_GetBand()->LineUpShortfall()), std::string::npos)
            << button->GetTooltip()->GetText();
    }
    Hover(panel->rehearsal->GetCenterX(), panel->rehearsal->GetCenterY(), 60);
    SaveArtifact("rehearse_greyed_tip.png");
}

TEST_F(MainScreenTest, PanelButtonsOpenTheirActivities)
{
    HireBand();
    GiveSongs(10);
    SIM_Song::UpdateSongsForStudio();
    struct Case {
        GUI_CPButton* GUI_ControlPanel::*button;
        const char* screen;
        GUI_WindowBase* (*open)();
    };
    const Case cases[] = {
        {&GUI_ControlPanel::bookGig, "booking", [] { return (GUI_WindowBase*)GUI_BookGig::PTheWindow.Get(); }},
        {&GUI_ControlPanel::rehearsal, "rehearsal", [] { return (GUI_WindowBase*)GUI_Rehearsal::PTheWindow.Get(); }},
        {&GUI_ControlPanel::writeSong, "jigsaw", [] { return (GUI_WindowBase*)GUI_JigSaw::PTheWindow.Get(); }},
        {&GUI_ControlPanel::studio, "new album", [] { return (GUI_WindowBase*)GUI_NewAlbum::PTheWindow.Get(); }},
        {&GUI_ControlPanel::shopping, "shop", [] { return (GUI_WindowBase*)GUI_Shopping::PTheWindow.Get(); }},
        {&GUI_ControlPanel::practice, "practice", [] { return (GUI_WindowBase*)GUI_Practice::PTheWindow.Get(); }},
    };
    Step();
    CloseHints(); // the band's icons brought theirs
    const int days = SIM_GetSim()->GetTurnCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        GUI_CPButton* button = panel->*c.button;
        ASSERT_TRUE(button->GetEnabled());
        ClickCentre(button);
        WaitFade();
        GUI_WindowBase* screen = c.open();
        ASSERT_NE(screen, nullptr);
        CloseHints(); // a screen's first visit brings its hint
        EXPECT_EQ(GUI_GetGUI()->GetInputHandler(), screen);
        delete screen; // put away unused: each screen's own tests play it
        CloseHints();
        Step();
    }
    EXPECT_EQ(SIM_GetSim()->GetTurnCount(), days) << "opening an activity uses no day";
    // Writing a song makes it first and names it from the song-names list.
    EXPECT_EQ(SIM_Song::All.size(), 11u);
    EXPECT_NE(SIM_Song::All.back()->GetName(), "Unknown Song");
    EXPECT_FALSE(SIM_Song::All.back()->GetName().empty());

    // Auditions open at once, without a fade.
    ClickCentre(panel->auditions);
    EXPECT_NE(GUI_Auditions::PTheWindow.Get(), nullptr);
    WaitFade();
    delete GUI_Auditions::PTheWindow.Get();
    CloseHints();

    // Quit asks first; Cancel leaves the game as it was. Escape asks the same.
    for (bool byKey : {false, true}) {
        if (byKey)
            PressKey(kKeyEscape);
        else
            ClickCentre(panel->quit);
        Step();
        ASSERT_TRUE(GUI_GetWindowManager()->DialogActive());
        ASSERT_TRUE(ClickButton("CONFIRM_CANCEL"));
        WaitFade();
        EXPECT_FALSE(GUI_GetWindowManager()->DialogActive());
        EXPECT_EQ(GetGame()->GetModeObject(Game::MODE_GUI), GetGame()->GetCurrentMode());
    }

    // The hover sound plays once each time the pointer moves onto another button.
    const char* const hover = "data/sounds/mouseover.ogg";
    const int sounds = audio.Count(hover);
    Hover(panel->shopping->GetCenterX(), panel->shopping->GetCenterY(), 2);
    EXPECT_EQ(audio.Count(hover), sounds + 1);
    Hover(panel->shopping->GetCenterX(), 300.0f, 2);
    Hover(panel->shopping->GetCenterX(), panel->shopping->GetCenterY(), 2);
    EXPECT_EQ(audio.Count(hover), sounds + 1) << "out and back onto the same button";
    Hover(panel->practice->GetCenterX(), panel->practice->GetCenterY(), 2);
    EXPECT_EQ(audio.Count(hover), sounds + 2);

    // Clicking fame opens the watch of its effects.
    auto watchers = [] {
        int n = 0;
        for (GUI_WindowBase* w : GUI_GetWindowManager()->Windows())
            n += dynamic_cast<GUI_EffectListWatcher*>(w) != nullptr;
        return n;
    };
    Click(GUI_GetFame()->GetCenterX(), GUI_GetFame()->GetCenterY());
    EXPECT_EQ(watchers(), 1);
}

TEST_F(MainScreenTest, PanelFollowsTheBandAndTheTutorial)
{
    auto tooltip = [](GUI_ButtonBase* b) { return b->GetTooltip()->GetText(); };
    auto text = [](const char* key) { return std::string(GTranslation::GetString(key)); };
    // No band: rehearsal and booking are off and say why.
    Step();
    EXPECT_FALSE(panel->rehearsal->GetEnabled());
    EXPECT_EQ(tooltip(panel->rehearsal), SIM_GetBand()->ShortfallText("TOOLTIP_REHEARSAL_INVALIDBAND"));
    EXPECT_FALSE(panel->bookGig->GetEnabled());
    EXPECT_EQ(tooltip(panel->bookGig), SIM_GetBand()->ShortfallText("BOOKGIG_TOOLTIP_BANDINVALID"));
    EXPECT_FALSE(panel->studio->GetEnabled());
    EXPECT_EQ(tooltip(panel->studio), text("TOOLTIP_STUDIO_NOTENOUGHSONGS"));
    // A valid band with too few songs.
    HireBand();
    GiveSongs(SongsForGig() - 1);
    Step();
    EXPECT_TRUE(panel->rehearsal->GetEnabled());
    EXPECT_EQ(tooltip(panel->rehearsal), text("TOOLTIP_REHEARSAL"));
    EXPECT_FALSE(panel->bookGig->GetEnabled());
    EXPECT_EQ(tooltip(panel->bookGig), text("BOOKGIG_TOOLTIP_NOTENOUGHSONGS"));
    GiveSongs(SongsForGig());
    EXPECT_TRUE(panel->bookGig->GetEnabled());
    EXPECT_EQ(tooltip(panel->bookGig), text("TOOLTIP_BOOKGIG"));

    // Today: off with nothing to show; with a message only it fades and opens nothing.
    SIM_DailyOption::ClearAll();
    SIM_Message::ClearMessages();
    Step();
    EXPECT_FALSE(panel->today->GetEnabled());
    SIM_Message::AddMessage("Where is everyone?", SIM_GetBand()->GetMembers().front());
    Step();
    ASSERT_TRUE(panel->today->GetEnabled());
    ClickCentre(panel->today);
    WaitFade();
    EXPECT_FALSE(page->IsUp());

    // The tutorial hides all but auditions and quit, and shows them again.
    ASSERT_TRUE(SIM_GetFunctionTable()->Trigger("HideNonAuditionButtons"));
    Step();
    for (GUI_CPButton* b : {panel->shopping, panel->practice, panel->studio, panel->rehearsal, panel->writeSong,
                            panel->bookGig, panel->today})
        EXPECT_FALSE(b->IsVisible() || b->GetEnabled());
    EXPECT_TRUE(panel->auditions->IsVisible());
    EXPECT_TRUE(panel->quit->IsVisible());
    ClickCentre(panel->rehearsal);
    WaitFade();
    EXPECT_EQ(GUI_Rehearsal::PTheWindow.Get(), nullptr) << "a hidden button takes no click";
    SaveArtifact("control_panel_tutorial.png");
    ASSERT_TRUE(SIM_GetFunctionTable()->Trigger("UnhideNonAuditionButtons"));
    Step();
    EXPECT_TRUE(panel->rehearsal->IsVisible());
    EXPECT_TRUE(panel->bookGig->GetEnabled());

    // A new game shows every button again.
    SIM_GetFunctionTable()->Trigger("HideNonAuditionButtons");
    GetGame()->StartNewGame();
    WaitFade();
    EXPECT_TRUE(panel->shopping->IsVisible());
}

TEST_F(MainScreenTest, PageListsGigsFirstAndScrollsFiveRowsAtATime)
{
    HireBand();
    SIM_DailyOption::ClearAll();
    SIM_Message::ClearMessages();
    AddRelaxOptions(6);
    auto* gig = new SIM_Gig(SIM_Venue::All.front(), SIM_Gig::NORMAL);
    SIM_DailyOption::Create(SIM_DailyOption::GIG, gig, "Gig tonight", "Play!", SIM_Venue::All.front()->GetSprite(),
                            SIM_Permit::Yes());
    SIM_DailyOption::Create(SIM_DailyOption::RELAX, std::monostate {}, "Not doable", "No.", "relax.jpg",
                            SIM_Permit::No("Not tonight."));
    // Eight options and three messages: ten rows.
    for (const char* said : {"One", "Two", "Three"})
        SIM_Message::AddMessage(said, SIM_GetBand()->GetMembers().front());
    page->Initialise();
    WaitFade();
    DismissHints();
    ASSERT_TRUE(page->IsUp());
    EXPECT_EQ(page->GetText(), GTranslation::GetString("DAILY_OPTIONS_EVENTS"));
    std::vector<GUI_DailyOption*> rows = OptionRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0]->GetType(), SIM_DailyOption::GIG);
    EXPECT_EQ(rows[1]->GetTitle(), "Night off 0");
    EXPECT_EQ(page->GetLastFirstRow(), 5);
    EXPECT_FALSE(page->GetUpButton()->IsVisible());
    EXPECT_TRUE(page->GetDownButton()->IsVisible());
    Hover(rows[0]->GetCenterX() - 200.0f, rows[0]->GetCenterY(), 2);
    SaveArtifact("daily_options_page.png");

    for (int i = 0; i < 2; ++i)
        ClickCentre(page->GetDownButton());
    Step();
    EXPECT_EQ(page->GetFirstRow(), 2);
    EXPECT_TRUE(page->GetUpButton()->IsVisible());
    EXPECT_EQ(OptionRows().front()->GetTitle(), "Night off 1");
    for (int i = 0; i < 5; ++i)
        ClickCentre(page->GetDownButton());
    Step();
    EXPECT_EQ(page->GetFirstRow(), 5) << "never beyond the last row";
    EXPECT_FALSE(page->GetDownButton()->IsVisible());
    // Rows 5-9: three options, then the messages two to a row, the last alone.
    ASSERT_EQ(OptionRows().size(), 3u);
    EXPECT_FALSE(OptionRows()[2]->GetOKButton()->GetEnabled()) << "an option that cannot be done";
    ASSERT_EQ(MessageRows().size(), 3u);
    EXPECT_EQ(MessageRows()[0]->GetText(), "\"One\"");
    EXPECT_EQ(MessageRows()[0]->GetRect().top, MessageRows()[1]->GetRect().top);
    EXPECT_GT(MessageRows()[2]->GetRect().top, MessageRows()[1]->GetRect().top);
    SaveArtifact("daily_options_scrolled.png");
    // Each speaker's face shows, not a blank white card.
    const RgbaImage frame = CaptureFrame();
    for (GUI_MessageStrip* row : MessageRows()) {
        const tagRECT r = row->GetRect();
        const int cx = r.left + 40, cy = (r.top + r.bottom) / 2;
        int white = 0;
        for (int y = cy - 30; y < cy + 30; ++y)
            for (int x = cx - 30; x < cx + 30; ++x)
                white += (frame.At(x, y) & 0xFFFFFFu) == 0xFFFFFFu;
        EXPECT_LT(white, 60 * 60 / 2) << row->GetText();
    }
    ClickCentre(page->GetUpButton());
    Step();
    EXPECT_EQ(page->GetFirstRow(), 4);

    // Messages alone: nothing to do today.
    SIM_DailyOption::ClearAll();
    EXPECT_TRUE(page->Children().empty()) << "rows go with the options they showed";
    EXPECT_FALSE(page->IsUp());
    page->Initialise();
    WaitFade();
    EXPECT_EQ(page->GetText(), GTranslation::GetString("DAILY_OPTIONS_NONE"));
    EXPECT_EQ(MessageRows().size(), 3u);
    EXPECT_EQ(MessageRows()[0]->GetRect().top, 180);
}

// A charity gig booked on a day with an activity left does not end the day: the page comes
// back as it was left, its Continue, Escape and the other rows working.
TEST_F(MainScreenTest, AChoiceThatDoesNotEndTheDayLeavesThePageUsable)
{
    HireBand();
    GiveSongs(SongsForGig());
    SIM_GetGlobalVariables()->Set("RS_CHARITY_GIG_CHANCE", 2.0f);
    EndDay();
    SIM_GetGlobalVariables()->Set("RS_CHARITY_GIG_CHANCE", 0.0f);
    DismissHints();
    GUI_DailyOption* charity = RowOfType(SIM_DailyOption::CHARITYGIG);
    ASSERT_NE(charity, nullptr);
    SIM_GetSim()->SetMaxActivities(2);
    const int day = SIM_GetSim()->GetTurnCount();
    ClickCentre(charity->GetOKButton());
    WaitFade();
    EXPECT_EQ(SIM_GetSim()->GetTurnCount(), day);
    ASSERT_TRUE(page->IsUp());
    EXPECT_FALSE(page->IsLeaving());
    EXPECT_EQ(GUI_GetGUI()->GetInputHandler(), page);
    // The booked offer cannot be taken twice.
    ASSERT_NE(RowOfType(SIM_DailyOption::CHARITYGIG), nullptr);
    EXPECT_FALSE(RowOfType(SIM_DailyOption::CHARITYGIG)->GetOKButton()->GetEnabled());
    SaveArtifact("main_screen_page_after_unfinished_choice.png");
    // The booking's notice is read first.
    ASSERT_FALSE(GUI_GetWindowManager()->Modals().empty());
    PressKey(kKeyEscape);
    Step();
    EXPECT_TRUE(page->IsUp());
    PressKey(kKeyEscape);
    WaitFade();
    EXPECT_FALSE(page->IsUp());
    EXPECT_EQ(SIM_GetSim()->GetTurnCount(), day);
}

// On the day of a booked gig any other of the day's activities asks first, on the page
// and from the panel: Cancel keeps the gig; OK spends the day on the activity, and the next
// morning's page names the gig that was missed (the calendar has let it go).
TEST_F(MainScreenTest, AnotherActivityOnAGigDayAsksFirstAndTheMissedGigIsNamedNextMorning)
{
    HireBand();
    GiveSongs(SongsForGig());
    SIM_GetFinances()->SetCash(5000.0f);
    SIM_GetGlobalVariables()->Set("RS_LAZY_REHEARSAL_CHANCE", 0.0f);
    SIM_Venue* venue = SIM_Venue::All.front();
    (new SIM_Gig(venue, SIM_Gig::NORMAL))->Book();
    while (!SIM_Gig::UnplayedTonight())
        EndDay();
    DismissHints();
    ASSERT_TRUE(page->IsUp());
    ASSERT_NE(RowOfType(SIM_DailyOption::GIG), nullptr);
    const std::string question =
        "Tonight's gig at " + venue->GetGUIName() + " will be missed and the room hire is not refunded. Go ahead?";
    const int day = SIM_GetSim()->GetTurnCount();

    // A choice on the page other than the gig asks too; Cancel leaves the page as it was.
    if (GUI_DailyOption* relax = RowOfType(SIM_DailyOption::RELAX)) {
        ClickCentre(relax->GetOKButton());
        Step();
        ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
        EXPECT_EQ(GUI_ConfirmDialog::PTheWindow->GetText(), question);
        ASSERT_TRUE(ClickButton("CONFIRM_CANCEL"));
        WaitFade();
        EXPECT_TRUE(page->IsUp());
        EXPECT_FALSE(page->IsLeaving());
    }
    ASSERT_TRUE(ClickButton("DAILYOPTIONS_CONTINUE"));
    WaitFade();
    CloseHints();

    // Rehearse asks; Cancel keeps the gig and the day.
    ClickCentre(panel->rehearsal);
    Step();
    ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow->GetText(), question);
    SaveArtifact("gig_day_asks_before_rehearsing.png");
    ASSERT_TRUE(ClickButton("CONFIRM_CANCEL"));
    WaitFade();
    EXPECT_EQ(GUI_Rehearsal::PTheWindow, nullptr);
    EXPECT_NE(SIM_Gig::UnplayedTonight(), nullptr);
    EXPECT_EQ(SIM_GetSim()->GetTurnCount(), day);

    // OK: the rehearsal goes ahead and spends the day.
    ClickCentre(panel->rehearsal);
    Step();
    ASSERT_TRUE(ClickButton("CONFIRM_OK"));
    WaitFade();
    CloseHints();
    ASSERT_NE(GUI_Rehearsal::PTheWindow, nullptr);
    ClickCentre(GUI_Rehearsal::PTheWindow->GetCards()[0]->GetUseButton());
    WaitFade();
    CloseHints();
    ASSERT_NE(GUI_RehearsalPostMortem::PTheWindow, nullptr);
    PressKey(kKeyEscape);
    WaitFade();
    EXPECT_EQ(SIM_GetSim()->GetTurnCount(), day + 1);

    // The next morning names the gig that went by.
    DismissHints();
    ASSERT_TRUE(page->IsUp());
    GUI_DailyOption* notice = RowOfType(SIM_DailyOption::MISSEDGIG);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetTitle(), "Missed gig at " + venue->GetGUIName());
    EXPECT_FALSE(notice->GetOKButton()->GetEnabled());
    EXPECT_TRUE(SIM_Gig::BookedGigs.empty());
    for (const auto& entry : SIM_GetCalendar()->GetEntries())
        EXPECT_EQ(entry->text.find(venue->GetGUIName()), std::string::npos) << entry->text;
    Step(3);
    SaveArtifact("missed_gig_named_next_morning.png");
}

// A charity offer taken: a notice over the next day's page says where and when, and the
// offer does not come again for the venue already booked.
TEST_F(MainScreenTest, ATakenCharityOfferSaysWhereAndWhenAndIsNotOfferedAgain)
{
    HireBand();
    GiveSongs(SongsForGig());
    SIM_GetGlobalVariables()->Set("RS_CHARITY_GIG_CHANCE", 2.0f);
    EndDay();
    DismissHints();
    GUI_DailyOption* offer = RowOfType(SIM_DailyOption::CHARITYGIG);
    ASSERT_NE(offer, nullptr);
    const int day = SIM_GetSim()->GetTurnCount();
    ClickCentre(offer->GetOKButton());
    WaitFade();
    EXPECT_EQ(SIM_GetSim()->GetTurnCount(), day + 1);
    ASSERT_EQ(SIM_Gig::BookedGigs.size(), 1u);
    const SIM_Gig* gig = SIM_Gig::BookedGigs.front();
    ASSERT_EQ(gig->GetType(), SIM_Gig::CHARITY);

    std::vector<GUI_TextureMessage*> notices;
    for (GUI_WindowBase* w : GUI_GetWindowManager()->Windows())
        if (auto* m = dynamic_cast<GUI_TextureMessage*>(w))
            notices.push_back(m);
    ASSERT_EQ(notices.size(), 1u);
    const std::string& text = notices.front()->GetText();
    EXPECT_NE(text.find(gig->GetCharity()->guiname), std::string::npos) << text;
    EXPECT_NE(text.find(gig->GetVenue()->GetGUIName()), std::string::npos) << text;
    EXPECT_NE(text.find(SIM_Date::Describe(gig->GetDate())), std::string::npos) << text;
    Step(3);
    SaveArtifact("charity_gig_booked_notice.png");
    PressKey(kKeyReturn);
    UncoverDaysPage();
    EXPECT_TRUE(page->IsUp());
    EXPECT_TRUE(GUI_GetWindowManager()->Modals().empty());

    // Offered every day from now on, never again for the venue it is booked at.
    int offers = 0;
    for (int i = 0; i < 3; ++i) {
        for (const SIM_DailyOption* o : SIM_DailyOption::All)
            if (o->GetType() == SIM_DailyOption::CHARITYGIG) {
                ++offers;
                EXPECT_NE(o->GetGig()->GetVenue(), gig->GetVenue());
            }
        EndDay();
        DismissHints();
    }
    EXPECT_GT(offers, 0);
    SIM_GetGlobalVariables()->Set("RS_CHARITY_GIG_CHANCE", 0.0f);
}

// The night out from the day's page: its row says what the evening costs this band and
// cannot be chosen when the cash does not cover it; once chosen it is paid, eases the
// stress, raises the hype and ends the day once. A save and load in between changes none
// of it, and cash gone since the page was built is refused with the reason.
TEST_F(MainScreenTest, ANightOutFromThePageIsPaidOnceAndEndsTheDayOnce)
{
    HireBand();
    for (auto [key, value] : {std::pair {"RS_SOCIALISE_COST_PER_MUSICIAN", 20.0f}, {"RS_SOCIALISE_STRESS", -0.1f},
                              {"RS_SOCIALISE_HYPE", 0.05f}, {"GV_UNEMPLOYMENT_BENEFIT", 0.0f}})
        SIM_GetGlobalVariables()->Set(key, value);
    auto nightsOut = [] {
        size_t n = 0;
        for (SIM_Musician* m : SIM_GetBand()->GetMembers())
            for (const SIM_Effect* e : m->GetStress()->GetEffects())
                n += e->GetDebugName() == "relax";
        return n;
    };
    auto textMessages = [] {
        int n = 0;
        for (GUI_WindowBase* w : GUI_GetWindowManager()->Windows())
            n += dynamic_cast<GUI_TextureMessage*>(w) != nullptr;
        return n;
    };

    // Too dear: the row says so and its OK does nothing.
    SIM_GetFinances()->SetCash(59.0f);
    EndDay();
    DismissHints();
    GUI_DailyOption* row = RowOfType(SIM_DailyOption::SOCIALISE);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetTitle(), "Night out");
    EXPECT_NE(row->GetText().find("$60 for the band ($20 a head)"), std::string::npos) << row->GetText();
    EXPECT_NE(row->GetText().find("can't afford a night out: it costs $60 and there is only $59"), std::string::npos)
        << row->GetText();
    EXPECT_FALSE(row->GetOKButton()->GetEnabled());
    Step(3);
    SaveArtifact("night_out_too_dear.png");
    int day = SIM_GetSim()->GetTurnCount();
    ClickCentre(row->GetOKButton());
    WaitFade();
    EXPECT_TRUE(page->IsUp());
    EXPECT_EQ(GUI_Socialise::PTheWindow, nullptr);
    EXPECT_EQ(SIM_GetSim()->GetTurnCount(), day);

    // Affordable; saved and loaded, the page offers it just the same.
    SIM_GetFinances()->SetCash(1000.0f);
    EndDay();
    DismissHints();
    ASSERT_NE(RowOfType(SIM_DailyOption::SOCIALISE), nullptr);
    const std::string offered = RowOfType(SIM_DailyOption::SOCIALISE)->GetText();
    const std::string save = SIM_GetSaveGame()->Compose();
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(save));
    WaitFade();
    UncoverDaysPage();
    ClickCentre(panel->today);
    WaitFade();
    ASSERT_TRUE(page->IsUp());
    row = RowOfType(SIM_DailyOption::SOCIALISE);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetText(), offered);
    EXPECT_TRUE(row->GetOKButton()->GetEnabled());
    EXPECT_EQ(SIM_GetFinances()->GetCash(), 1000.0f);
    day = SIM_GetSim()->GetTurnCount();

    // The cash goes while the page is up: the row says so at once and its OK greys, with
    // the reason; a click on it does nothing and the day is kept.
    SIM_GetFinances()->SetCash(10.0f);
    Step();
    EXPECT_NE(row->GetText().find("there is only $10 in the kitty"), std::string::npos) << row->GetText();
    EXPECT_FALSE(row->GetOKButton()->GetEnabled());
    EXPECT_EQ(row->GetOKButton()->GetGreyedReason(), GTranslation::GetString("DAILY_OPTION_TOODEAR_TOOLTIP"));
    ClickCentre(row->GetOKButton());
    WaitFade();
    EXPECT_TRUE(page->IsUp());
    EXPECT_EQ(GUI_Socialise::PTheWindow, nullptr);
    EXPECT_EQ(textMessages(), 0);
    EXPECT_EQ(SIM_GetSim()->GetTurnCount(), day);
    EXPECT_EQ(SIM_GetFinances()->GetCash(), 10.0f);
    PressKey(kKeyEscape);
    WaitFade();

    // Chosen with the cash: the evening's screen takes the keys; its continue pays once
    // and ends the day once.
    SIM_GetFinances()->SetCash(1000.0f);
    ClickCentre(panel->today);
    WaitFade();
    ASSERT_NE(RowOfType(SIM_DailyOption::SOCIALISE), nullptr);
    const float hype = SIM_GetBand()->GetValue("band_hype");
    ClickCentre(RowOfType(SIM_DailyOption::SOCIALISE)->GetOKButton());
    WaitFade();
    CloseHints();
    GUI_Socialise* screen = GUI_Socialise::PTheWindow;
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GUI_GetGUI()->GetInputHandler(), screen);
    PressKey(kKeyEscape);
    Step();
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_EQ(GUI_Socialise::PTheWindow, screen);
    EXPECT_EQ(SIM_GetSim()->GetTurnCount(), day);
    EXPECT_EQ(nightsOut(), 0u);
    SaveArtifact("night_out.png");
    ASSERT_TRUE(ClickButton("RELAX_CONTINUE"));
    EXPECT_EQ(SIM_GetSim()->GetTurnCount(), day + 1);
    EXPECT_EQ(SIM_GetFinances()->GetCash(), 940.0f);
    EXPECT_EQ(nightsOut(), SIM_GetBand()->GetMembers().size());
    EXPECT_GT(SIM_GetBand()->GetValue("band_hype"), hype);
    PressKey(kKeyEscape); // during the fade
    WaitFade();
    Step(10);
    EXPECT_EQ(GUI_Socialise::PTheWindow, nullptr);
    EXPECT_EQ(SIM_GetSim()->GetTurnCount(), day + 1);
    EXPECT_EQ(SIM_GetFinances()->GetCash(), 940.0f);
}

// The page is built after the night's benefit and wages: the night out's row quotes the
// cash the read-out shows once the page is put away, in credit and in debt, and is judged
// on it.
TEST_F(MainScreenTest, TheNightOutRowQuotesTheCashTheReadOutShows)
{
    HireBand();
    SIM_GetGlobalVariables()->Set("RS_SOCIALISE_COST_PER_MUSICIAN", 20.0f);
    SIM_GetGlobalVariables()->Set("GV_UNEMPLOYMENT_BENEFIT", 1.0f);
    SIM_Asset* roadie = SIM_Asset::GetByName("roadie");
    ASSERT_NE(roadie, nullptr);
    roadie->Purchase(false);
    const float night = 4.0f - roadie->GetDailyCost(); // the benefit of four, less the wages
    struct Case {
        float left; // the cash the night leaves
        const char* says;
    };
    for (const Case& c : {Case {24.0f, "there is only $24 in the kitty"}, Case {-88.0f, "the band is $88 in debt"},
                          Case {75.0f, nullptr}}) {
        SCOPED_TRACE(c.left);
        SIM_GetFinances()->SetCash(c.left - night);
        EndDay();
        DismissHints();
        ASSERT_TRUE(page->IsUp());
        const GUI_DailyOption* row = RowOfType(SIM_DailyOption::SOCIALISE);
        ASSERT_NE(row, nullptr);
        const std::string text = row->GetText();
        EXPECT_EQ(row->GetOKButton()->GetEnabled(), c.says == nullptr);
        if (c.left < 0.0f) {
            Step(2);
            SaveArtifact("night_out_in_debt.png");
        }
        PressKey(kKeyEscape);
        WaitFade();
        Step();
        const std::string shown = GUI_GetCash()->GetValueText();
        EXPECT_EQ(shown, FormatMoneyReadOut(c.left));
        if (c.says) {
            // The read-out's figure, in the one money style.
            EXPECT_NE(text.find("$" + (c.left < 0.0f ? shown.substr(1) : shown)), std::string::npos) << text;
            EXPECT_NE(text.find(c.says), std::string::npos) << text;
        } else {
            EXPECT_EQ(text.find("can't afford"), std::string::npos) << text;
        }
    }

    // Money that moves during the day shows on the page when it is opened again.
    SIM_GetFinances()->SetCash(30.0f);
    ClickCentre(panel->today);
    WaitFade();
    ASSERT_TRUE(page->IsUp());
    const GUI_DailyOption* row = RowOfType(SIM_DailyOption::SOCIALISE);
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->GetText().find("there is only $30 in the kitty"), std::string::npos) << row->GetText();
    EXPECT_FALSE(row->GetOKButton()->GetEnabled());
}

// A lucky break comes at the end of the day's pass, after the day's page is built; the
// page shows the game as it stands once the break is had. After each break (a great-aunt's
// cheque, a rock star's mention, a gift of gear) the night out's row quotes the cash the
// read-out shows, its OK and the reason it is greyed following: the cheque puts a night out
// that was too dear within reach.
TEST_F(MainScreenTest, TheDaysPageStandsAsTheLuckyBreakLeftTheGame)
{
    struct StuckBalance : SIM_EventsBalance {
        int GetStatus() override { return StatusStuck; }
        float GetNetWorth() override { return 460.0f; } // a cheque for $115
    } stuck;
    struct Restore {
        ~Restore() { SIM_Events::SetBalance(nullptr); }
    } restore;
    SIM_Events::SetBalance(&stuck);
    HireBand();
    SIM_GetGlobalVariables()->Set("GV_UNEMPLOYMENT_BENEFIT", 1.0f);
    SIM_Events* events = SIM_GetEvents();
    for (int id = 0; id < SIM_Events::NumEvents; ++id)
        events->SetFired(id, true);
    EndDay(); // the band's first stage, told and read
    PutAwayDaysPage();

    struct Case {
        SIM_Events::EVENTID event;
        float fame;     // the band's fame as the day ends: a mention needs a little
        float headCost; // a night out's price a head, for the three of the band
        bool inReach;   // the night out can be had once the break is had
    };
    const Case cases[] = {
        {SIM_Events::WEALTHY_RELATIVE, 0.0f, 20.0f, true}, // $56 before the cheque, $171 after
        {SIM_Events::WEALTHY_RELATIVE, 0.0f, 100.0f, false},
        {SIM_Events::GIVEN_INSTRUMENT, 0.0f, 100.0f, false},
        {SIM_Events::ROCKSTAR_MENTION, 5.0f, 100.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.event));
        SCOPED_TRACE(c.headCost);
        events->SetDaysSinceLastEvent(20);
        events->SetFired(c.event, false);
        SIM_GetFame()->AddEffect(c.fame - SIM_GetFame()->GetFame(), 1.0f, "test");
        SIM_GetFame()->CalculateValue();
        SIM_GetGlobalVariables()->Set("RS_SOCIALISE_COST_PER_MUSICIAN", c.headCost);
        SIM_GetFinances()->SetCash(52.0f);
        EndDay();
        ASSERT_TRUE(events->GetFired(c.event));
        // The break is told over the page, and read.
        GUI_FMVScreen* caption = GUI_GetFMV();
        ASSERT_TRUE(caption->IsUp());
        Step(100);
        ClickCentre(caption->GetContinueButton());
        WaitFade();
        DismissHints();
        ASSERT_TRUE(page->IsUp());
        Step();
        const GUI_DailyOption* row = RowOfType(SIM_DailyOption::SOCIALISE);
        ASSERT_NE(row, nullptr);
        const std::string text = row->GetText();
        const GUI_ButtonText* ok = row->GetOKButton();
        EXPECT_EQ(ok->GetEnabled(), c.inReach) << text;
        if (!c.inReach) {
            EXPECT_EQ(ok->GetGreyedReason(), GTranslation::GetString("DAILY_OPTION_TOODEAR_TOOLTIP"));
        }
        if (c.event == SIM_Events::WEALTHY_RELATIVE)
            SaveArtifact(c.inReach ? "cheque_night_out_in_reach.png" : "cheque_night_out_too_dear.png");
        PressKey(kKeyEscape);
        WaitFade();
        Step();
        const std::string shown = GUI_GetCash()->GetValueText();
        if (c.inReach) {
            EXPECT_EQ(text.find("can't afford"), std::string::npos) << text;
        } else {
            EXPECT_NE(text.find("there is only $" + shown + " in the kitty"), std::string::npos)
                << text << "\nthe read-out: " << shown;
        }
    }
}

TEST_F(MainScreenTest, RowsOutlivedByTheirOptionsDoNothing)
{
    HireBand();
    SIM_DailyOption::ClearAll();
    AddRelaxOptions(1);
    page->Initialise();
    WaitFade();
    DismissHints();
    ASSERT_EQ(OptionRows().size(), 1u);
    // The option goes while the page fades out after OK: the page closes, nothing runs.
    ClickCentre(OptionRows().front()->GetOKButton());
    SIM_DailyOption::ClearAll();
    WaitFade();
    EXPECT_FALSE(page->IsUp());
    EXPECT_EQ(GUI_GetGUI()->GetInputHandler(), nullptr);
}

TEST_F(MainScreenTest, PostponedPageWaitsForItsWindows)
{
    auto* offer = new GUI_WindowBase;
    offer->AddToGUI();
    page->AddPostponeWindow(offer);
    EndDay();
    EXPECT_FALSE(page->IsUp());
    ASSERT_FALSE(SIM_DailyOption::All.empty());
    page->RemovePostponeWindow(offer);
    WaitFade();
    EXPECT_TRUE(page->IsUp()) << "built as soon as the last window goes";
    PressKey(kKeyEscape);
    WaitFade();

    // A postponing window closed without a word still lets the page through.
    page->AddPostponeWindow(offer);
    EndDay();
    EXPECT_FALSE(page->IsUp());
    delete offer;
    EXPECT_FALSE(page->IsPostponed());
    Step();
    WaitFade();
    EXPECT_TRUE(page->IsUp());

    // A new game forgets the last game's page and postponing windows.
    auto* other = new GUI_WindowBase;
    page->AddPostponeWindow(other);
    GetGame()->StartNewGame();
    WaitFade();
    EXPECT_FALSE(page->IsUp());
    EXPECT_FALSE(page->IsPostponed());
    EXPECT_EQ(GUI_GetGUI()->GetInputHandler(), nullptr);
    delete other;
}

TEST_F(MainScreenTest, ReadOutsWriteCashFameAndDate)
{
    // The read-out writes every amount in the read-out's one style, below $100 as above,
    // a debt by its colour and its sign; a debt past the finances' floor is held at it.
    for (float cash : {52.0f, 99.999f, 108.0f, 1234.56f, -1234.5f, -3.0e9f, 0.0f}) {
        SIM_GetFinances()->SetCash(cash);
        Step();
        EXPECT_EQ(GUI_GetCash()->GetValueText(), FormatMoneyReadOut(SIM_GetFinances()->GetCash())) << cash;
    }

    // Every amount the game keeps fits the plate, the biggest debt included, shrunk no
    // smaller than readable; the fame's top too.
    GUI_Cash* cash = GUI_GetCash();
    for (float amount : {SIM_Finances::MinCash, SIM_Finances::MaxCash, 119290.0f, -99.99f, 734.0f}) {
        SIM_GetFinances()->SetCash(amount);
        Step();
        const float size = cash->ValueSize();
        EXPECT_GE(size, 12.0f) << amount;
        GetTextEngine()->SetCurrentFont("LCD18.dds", size);
        const int width = GetTextEngine()->GetStringLength(cash->GetValueText());
        EXPECT_LE(cash->GetRect().left + GUI_Cash::kValueLeft + width, cash->GetRect().right - GUI_Cash::kPlateMargin)
            << cash->GetValueText() << " at " << size;
        if (amount == SIM_Finances::MinCash) {
            EXPECT_EQ(cash->GetValueText(), "-9,999,999") << "a debt keeps its sign beside its colour";
            SaveArtifact("read_outs_biggest_debt.png");
        }
        if (amount == 734.0f) {
            EXPECT_EQ(size, 24.0f) << "an everyday amount at the read-out's own size";
        }
    }
    SIM_GetFame()->AddEffect(600.0f, 1.0f, "legend");
    Step();
    GUI_Fame* fame = GUI_GetFame();
    const float fameSize = GUI_ReadOut::FittingSize(fame->GetText(), float(fame->GetRect().right - fame->GetRect().left -
                                                                           14 - GUI_ReadOut::kPlateMargin));
    EXPECT_EQ(fameSize, 24.0f) << fame->GetText();

    // A new game shows its own values even where they equal the last game's.
    SIM_GetFinances()->SetCash(-250.0f);
    Step();
    EXPECT_EQ(GUI_GetCash()->GetValueText(), FormatMoneyReadOut(-250.0));
    EXPECT_EQ(GUI_GetCash()->GetLabelText(), std::string(GTranslation::GetString("MONEY")) + " :");
    Hover(GUI_GetCash()->GetCenterX(), GUI_GetCash()->GetCenterY(), 60);
    SaveArtifact("read_outs_debt.png");
    EXPECT_GT(GUI_GetCash()->GetTooltip()->GetShownLevel(), 0.0f);

    // A date set without a refresh (a loaded game's) still shows.
    const SIM_Date later(2, (Today().GetMonth() + 1) % SIM_Date::MonthsPerYear, Today().GetYear() + 3);
    SIM_Date::PPresentDay->Set(&later);
    Step();
    EXPECT_EQ(GUI_GetDate()->GetText(),
              SIM_Date::GetMonthName(later.GetMonth()).substr(0, 3) + " " + std::to_string(later.GetYear()));
}

TEST_F(MainScreenTest, CalendarShowsWeekdaysAndTheFirstEntryOfADay)
{
    const int weekday = Today().GetDayOfWeek();
    GUI_Calendar* strip = GUI_GetCalendar();
    for (int i = 0; i < GUI_Calendar::kDays; ++i)
        EXPECT_EQ(strip->GetDay(i)->GetAbbreviation(),
                  GTranslation::GetString("DAY_ABBV_" + std::to_string((weekday + i) % 7)))
            << i;
    SIM_Date day = Today();
    day.IncrementDays(3);
    SIM_GetCalendar()->AddEntry(day.GetDay(), day.GetMonth(), day.GetYear(), "First", "calendar_gig.dds");
    SIM_GetCalendar()->AddEntry(day.GetDay(), day.GetMonth(), day.GetYear(), "Second", "calender_note.dds");
    GUI_CalendarDay* box = strip->GetDay(3);
    ASSERT_TRUE(box->HasEntry());
    EXPECT_EQ(box->GetEntryText(), "First");
    EXPECT_EQ(box->GetPicture().GetTextureName(), "calendar_gig.dds");
    EXPECT_FALSE(strip->GetDay(2)->HasEntry());
    // Pointed at anywhere on the day, its tip opens clear of the whole strip, so it hides
    // no neighbouring day.
    for (float dy : {-16.0f, 0.0f, 16.0f}) {
        Hover(box->GetCenterX() + 10.0f, box->GetCenterY() + dy, 60);
        EXPECT_GT(box->GetTooltip()->GetShownLevel(), 0.0f);
        EXPECT_GT(box->GetTooltip()->rect.top, strip->GetDay(4)->rect.bottom) << dy;
    }
    SaveArtifact("calendar_strip.png");
    // The strip only shows: clicks on a day, or over the cash read-out that its rectangle
    // reaches under, leave it where it is among the windows.
    const GUI_WindowManager::List& windows = GUI_GetWindowManager()->Windows();
    const auto place = [&] { return std::find(windows.begin(), windows.end(), strip) - windows.begin(); };
    const auto before = place();
    ASSERT_NE(windows.back(), strip);
    ASSERT_TRUE(GUI_GetCash()->PtInside(760.0f, 45.0f) && strip->PtInside(760.0f, 45.0f));
    Click(box->GetCenterX(), box->GetCenterY());
    Click(760.0f, 45.0f);
    EXPECT_EQ(place(), before);
    EXPECT_NE(windows.back(), strip);
    // The day moves on: the entry moves a box to the left.
    SIM_GetSim()->EndDay();
    WaitFade();
    EXPECT_TRUE(strip->GetDay(2)->HasEntry());
    EXPECT_FALSE(strip->GetDay(3)->HasEntry());
}

} // namespace
