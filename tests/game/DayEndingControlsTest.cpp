// Every control that spends the day says so, on its label or in its tool tip, as the shop's
// "Done shopping" does; a control that leaves the day alone never says it. Each is brought
// up as play brings it and, where the test can play it out, clicked: the day ends exactly
// when the control says it does (a control that begins an activity spends the day once that
// activity's own page is left, the only way out it has).
#include "harness/GameHarness.h"

#include "career/SIM_Album.h"
#include "career/SIM_Asset.h"
#include "career/SIM_AssetMusic.h"
#include "career/SIM_Gig.h"
#include "career/SIM_OtherBandManager.h"
#include "career/SIM_OtherGig.h"
#include "career/SIM_Performance.h"
#include "career/SIM_Publicity.h"
#include "career/SIM_RecordingStudio.h"
#include "career/SIM_Rehearsal.h"
#include "career/SIM_RehearsalVenue.h"
#include "career/SIM_RelaxVenue.h"
#include "career/SIM_Song.h"
#include "career/SIM_Venue.h"
#include "mainscreen/GUI_Auditions.h"
#include "mainscreen/GUI_ControlPanel.h"
#include "mainscreen/GUI_DailyOptions.h"
#include "mainscreen/GUI_Rehearsal.h"
#include "mainscreen/GUI_RehearsalPostMortem.h"
#include "mainscreen/GUI_Relax.h"
#include "mainscreen/GUI_Socialise.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_Tooltip.h"
#include "show/GUI_Gig.h"
#include "show/GUI_JigSaw.h"
#include "show/GUI_MixingGame.h"
#include "show/GUI_Practice.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Events.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_SIM.h"
#include "windows/GUI_AlbumListen.h"
#include "windows/GUI_AssetMusic.h"
#include "windows/GUI_BookGig.h"
#include "windows/GUI_CDMixer.h"
#include "windows/GUI_CancelledGig.h"
#include "windows/GUI_NewAlbum.h"
#include "windows/GUI_OtherGig.h"
#include "windows/GUI_Publicity.h"
#include "windows/GUI_Shopping.h"
#include "windows/GUI_SongList.h"
#include "windows/GUI_Studio.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace {

// Fixture for one test that walks through day-ending controls, with helpers to read what a control
// says, bring up the day's page, fetch publicity types, build a performance and reach the audition
// cards.
class DayEndingControlsTest : public GameHarness {
protected:
    // The test takes this count before a control is clicked and expects it one higher afterwards
    // exactly when the control spends the day.
    static int Turn() { return SIM_GetSim()->GetTurnCount(); }
    // What the player reads of a control: its label and its tool tip.
    static std::string Says(const GUI_ButtonBase* control)
    {
        // Text from a labelled button comes first and the tool tip is added after a space; a
        // control with neither yields text that can never contain the phrase searched for.
        std::string text;
        if (const auto* labelled = dynamic_cast<const GUI_ButtonText*>(control))
            text = labelled->GetText();
        if (const GUI_Tooltip* tip = control->GetTooltip())
            text += " " + tip->GetText();
        // Lowercased so that "Ends the day" in a label or tip matches the search for "ends the
        // day"; each char goes through unsigned char because std::tolower is undefined for
        // negative values.
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    }
    // The day's page with one option of each of these, as the morning brings them.
    GUI_DailyOption* RowOnThePage(SIM_DailyOption::DailyOptionType type)
    {
        // Initialise rebuilds the page from the options now listed, and the fade is waited out
        // before its rows are searched.
        GUI_GetDailyOptions()->Initialise();
        WaitFade();
        // The first row of the wanted type is returned; the result is null when the page has none.
        for (GUI_WindowBase* child : GUI_GetDailyOptions()->Children())
            if (auto* row = dynamic_cast<GUI_DailyOption*>(child); row && row->GetType() == type)
                return row;
        return nullptr;
    }
    static SIM_PublicityEventType* Publicity(const char* name)
    {
        // The type list is opened only on first use, so later lookups reuse it; an unknown name
        // gives null.
        if (SIM_PublicityEventType::All.empty())
            SIM_PublicityEventType::Open();
        for (SIM_PublicityEventType* t : SIM_PublicityEventType::All)
            if (t->GetName() == name)
                return t;
        return nullptr;
    }
    static SIM_Performance* Performance()
    {
        // A normal gig at the first venue, wrapped with fixed figures, feeds both the gig's result
        // page and the called-off gig's page.
        return SIM_Performance::CreateWithFigures(new SIM_Gig(SIM_Venue::All.front(), SIM_Gig::NORMAL), 0.5f, 20);
    }
    static GUI_ButtonBase* Candidate(int k, bool hire)
    {
        // Cards are counted from 0 in the open picker; the cast gives both arms of the conditional
        // one type.
        GUI_Auditionee* card = GUI_AuditionPicker::PTheWindow->GetCard(k);
        return hire ? static_cast<GUI_ButtonBase*>(card->GetHireButton()) : card->GetRejectButton();
    }
};

TEST_F(DayEndingControlsTest, EveryControlThatSpendsTheDaySaysSo)
{
    // Every hint is marked shown so that no hint window comes up over a control before it is read
    // or clicked.
    for (GUI_HintHelp::HintData* hint : GUI_HintHelp::All)
        hint->shown = true;
    // The helping hands of a stuck career have come already, so no news breaks in on a day,
    for (int id = 0; id < SIM_Events::NumEvents; ++id)
        SIM_GetEvents()->SetFired(id, true);
    // and nobody walks out on the band in these days.
    SIM_GetGlobalVariables()->Set("RS_RESIGN_CONSIDER_THRESHOLD", -1.0f);
    // The day's page is put away first, so hiring and the first control happen on the in-game
    // screen.
    PutAwayDaysPage();
    // A drummer, bassist and guitarist give the band the members the later pages work with.
    for (INSTRUMENT i : {INSTRUMENT_DRUMS, INSTRUMENT_BASS, INSTRUMENT_GUITAR})
        Hire(i);
    // Songs are added until the band holds the number a gig requires, read from the same global
    // the game uses.
    while (static_cast<int>(SIM_Song::All.size()) < int(SIM_GetGlobalVariables()->Get("RS_SONGS_REQ_FOR_GIG")))
        SIM_Song::CreateNew(0.5f);
    // The record is bought so its page offers Listen; without it the lookup fails and the test
    // stops here.
    auto* record = dynamic_cast<SIM_AssetMusic*>(SIM_Asset::GetByName("hollow kings"));
    ASSERT_NE(record, nullptr);
    record->Purchase(false);

    // One entry per control: how play brings it up, whether it should spend the day, and what
    // follows the click.
    struct Control {
        const char* what;
        std::function<GUI_ButtonBase*()> open; // brings the control up as play does
        bool endsTheDay;
        // Set for a control that begins an activity: its page is left here, and only then is the
        // day counted as spent.
        std::function<void()> then = nullptr; // leaves what the click began, the one way it can
        // Set for a control the test reads but cannot play out here: puts its screen away
        // without a day's end.
        std::function<void()> putAway = nullptr;
    };
    // The entries run in this order on one career: several reuse the window an earlier entry left
    // open, such as the practice's Continue and Cancel after Start, the album's Cancel after
    // Finish and the studio's Release after Another day.
    const std::vector<Control> controls = {
        {"the shop's Done shopping", [] { GUI_Shopping::Create(); return GUI_Shopping::PTheWindow->GetFinishButton(); },
         true},
        {"a record's Listen",
         [&] {
             // The record's own page, whose Listen starts the listening page that the then step
             // finishes.
             GUI_AssetMusic::Create(record);
             return GUI_AssetMusic::PTheWindow->GetListenButton();
         },
         true, [this] { ClickCentre(GUI_AlbumListen::PTheWindow->GetFinishButton()); }},
        {"the listening page's Finish",
         [&] {
             record->Listen();
             return GUI_AlbumListen::PTheWindow->GetFinishButton();
         },
         true},
        {"an instrument to audition",
         [] {
             GUI_Auditions::Create();
             return GUI_Auditions::PTheWindow->GetButton(INSTRUMENT_SAXOPHONE);
         },
         true,
         [this] {
             // All three candidates are sent home, which is the one way out of the picker the
             // audition opened.
             for (int k = 0; k < 3; ++k)
                 ClickCentre(Candidate(k, false));
         }},
        {"a candidate's Hire",
         [] {
             GUI_AuditionPicker::Create(INSTRUMENT_KEYBOARD);
             return Candidate(0, true);
         },
         true},
        {"the last candidate sent home",
         [this] {
             // The first two candidates are sent home so that the button returned belongs to the
             // last one left.
             GUI_AuditionPicker::Create(INSTRUMENT_SAXOPHONE);
             WaitFade();
             ClickCentre(Candidate(0, false));
             ClickCentre(Candidate(1, false));
             return Candidate(2, false);
         },
         true},
        {"a gig's Book",
         [this] {
             GUI_BookGig::Create();
             WaitFade();
             return FindButton("BOOKGIG_BOOK");
         },
         true},
        {"the gig booking's Finish", [this] {
             // The booking page opened again, this time for its Finish, which must leave the day
             // alone.
             GUI_BookGig::Create();
             WaitFade();
             return FindButton("BOOKGIG_FINISH");
         },
         false},
        {"a rehearsal room's Rehearse here",
         [] {
             GUI_Rehearsal::Create();
             return GUI_Rehearsal::PTheWindow->GetCards().front()->GetUseButton();
         },
         true, [this] { ClickButton("REHEARSAL_FINISH"); }},
        {"the rehearsal's Finish",
         [this] {
             // A rehearsal at the first room, so the post-mortem page with its Finish comes up as
             // after play.
             GUI_RehearsalPostMortem::Create(SIM_Rehearsal::Create(SIM_RehearsalVenue::All.front()));
             WaitFade();
             return FindButton("REHEARSAL_FINISH");
         },
         true},
        {"a relax place's Go here",
         [] {
             GUI_RelaxChooser::Create();
             // The chooser's first child is taken as a relax option; its use button opens the
             // result page that the then step continues.
             return dynamic_cast<GUI_RelaxOption*>(GUI_RelaxChooser::PTheWindow->Children().front())->GetUseButton();
         },
         true, [this] { ClickButton("RELAX_CONTINUE"); }},
        {"the relax result's Continue",
         [this] {
             GUI_Relax::Create(SIM_RelaxVenue::All.front());
             WaitFade();
             return FindButton("RELAX_CONTINUE");
         },
         true},
        {"the night out's Continue", [] { return GUI_Socialise::Create()->GetContinueButton(); }, true},
        {"the control panel's Write song", [] { return GUI_GetControlPanel()->writeSong; }, true,
         [this] {
             // Leaving the song page asks first; the fade is waited out before that question's OK
             // is clicked.
             ClickCentre(GUI_JigSaw::PTheWindow->GetLeaveButton());
             WaitFade();
             ClickCentre(GUI_ConfirmDialog::PTheWindow->GetOKButton());
         }},
        {"a song's Improve",
         [] {
             // A song made here belongs to the band, so its details page offers Improve.
             GUI_SongDetails::Create(SIM_Song::CreateNew(0.5f)); // one of the band's own
             return GUI_SongDetails::PTheWindow->GetImproveButton();
         },
         true,
         [this] {
             ClickCentre(GUI_JigSaw::PTheWindow->GetLeaveButton());
             WaitFade();
             ClickCentre(GUI_ConfirmDialog::PTheWindow->GetOKButton());
         }},
        {"leaving the song unwritten",
         [] {
             GUI_JigSaw::Create(SIM_Song::CreateNew(0.5f), true);
             return GUI_JigSaw::PTheWindow->GetLeaveButton();
         },
         true, [this] { ClickCentre(GUI_ConfirmDialog::PTheWindow->GetOKButton()); }},
        {"finishing the song",
         [] {
             GUI_JigSaw::Create(SIM_Song::CreateNew(0.5f), true);
             return GUI_JigSaw::PTheWindow->GetFinishButton();
         },
         true, nullptr, [] { delete GUI_JigSaw::PTheWindow.Get(); }},
        {"the practice's Start",
         [] {
             GUI_Practice::Create();
             return GUI_Practice::PTheWindow->GetStartButton();
         },
         true, nullptr, [] {}},
        {"the practice's Continue", [] { return GUI_Practice::PTheWindow->GetContinueButton(); }, true, nullptr,
         [] {}},
        {"the practice's Cancel", [] { return GUI_Practice::PTheWindow->GetCancelButton(); }, false},
        {"the new album's Finish",
         [] {
             // Eight songs and a studio: the button is live.
             SIM_RecordingStudio::SetCurrentStudio(SIM_RecordingStudio::All.front());
             GUI_NewAlbum::Create();
             // Eight tracks and a current studio are needed before the album's Finish is live.
             for (int i = 0; i < 8; ++i)
                 GUI_NewAlbum::GetAlbum()->AddTrack(SIM_Song::CreateNew(0.5f));
             return GUI_NewAlbum::PTheWindow->GetFinishButton();
         },
         true, nullptr, [] {}},
        {"the new album's Cancel", [] { return GUI_NewAlbum::PTheWindow->GetCancelButton(); }, false},
        {"the studio's Another day",
         [] {
             // The studio window stays open after this entry for the Release entry, which then
             // closes it with Cancel.
             GUI_Studio::Create(SIM_Album::Create());
             return GUI_Studio::PTheWindow->GetContinueButton();
         },
         true, nullptr, [] {}},
        {"the studio's Release", [] { return GUI_Studio::PTheWindow->GetReleaseButton(); }, true, nullptr,
         [] { GUI_Studio::Cancel(0); }},
        {"the mixing desk's Release",
         [] {
             GUI_CDMixer::Create(SIM_Album::Create());
             return GUI_CDMixer::PTheWindow->GetFinishButton();
         },
         true, nullptr, [] { delete GUI_CDMixer::PTheWindow.Get(); }},
        {"the mixing game's Finish",
         [] {
             GUI_MixingGame::Create();
             return GUI_MixingGame::PTheWindow->GetFinishButton();
         },
         true, nullptr, [] { delete GUI_MixingGame::PTheWindow.Get(); }},
        {"the gig's Finish",
         [] {
             GUI_Gig::Create(Performance());
             return GUI_Gig::PTheWindow->GetFinishButton();
         },
         true, [this] { WaitFade(); }},
        {"the called-off gig's Continue",
         [] {
             GUI_CancelledGig::Create(Performance());
             return GUI_CancelledGig::PTheWindow->GetContinueButton();
         },
         true},
        {"the rival gig's Head home",
         [] {
             // A rival band plays tonight.
             const SIM_Date& today = *SIM_Date::PPresentDay;
             SIM_OtherBandManager* rivals = SIM_GetOtherBands();
             // A rival band's gig is restored for today's date, so the rival gig page comes up as
             // on a night one plays.
             GUI_OtherGig::Create(rivals->RestoreGig(rivals->GetBands().front()->GetName(), today.GetDay(),
                                                     today.GetMonth(), today.GetYear()));
             return GUI_OtherGig::PTheWindow->GetFinishButton();
         },
         true},
        {"a publicity result's Continue",
         [] {
             // The flyers event is processed before the result page is shown, as it would be after
             // the day it ran.
             SIM_PublicityEvent* event = SIM_Publicity::CreateEvent(Publicity("flyers"));
             event->Process();
             GUI_GetPublicity()->Initialise(event);
             return GUI_GetPublicity()->GetContinueButton();
         },
         true},
        {"the day's page: a publicity event's OK",
         [this] {
             // The day's options are cleared so that the new event's row is the only publicity row
             // on the page.
             SIM_DailyOption::ClearAll();
             SIM_Publicity::CreateEvent(Publicity("flyers"));
             return RowOnThePage(SIM_DailyOption::PUBLICITY)->GetOKButton();
         },
         true, [this] { ClickCentre(GUI_GetPublicity()->GetContinueButton()); }},
        {"the day's page: the relax outing's OK",
         [this] {
             SIM_DailyOption::ClearAll();
             // A relax outing added by hand; its OK opens the chooser, which is cancelled, so no
             // day is spent.
             SIM_DailyOption::Create(SIM_DailyOption::RELAX, std::monostate {}, "Night off", "Rest.", "relax.jpg",
                                     SIM_Permit::Yes());
             return RowOnThePage(SIM_DailyOption::RELAX)->GetOKButton();
         },
         false, [] { GUI_RelaxChooser::Cancel(0); }},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.what);
        // Cash is reset before each control, so what earlier entries spent cannot leave a later
        // one unaffordable.
        SIM_GetFinances()->SetCash(50000.0f);
        const int turn = Turn();
        GUI_ButtonBase* control = c.open();
        WaitFade();
        ASSERT_NE(control, nullptr);
        const std::string says = Says(control);
        // The check on the words comes before any click, so it holds for the read-only controls
        // too.
        EXPECT_EQ(says.find("ends the day") != std::string::npos, c.endsTheDay) << says;
        // Read-only controls are put away unclicked, and the turn must not have moved.
        if (c.putAway) {
            c.putAway();
            WaitFade();
            EXPECT_EQ(Turn(), turn);
            continue;
        }
        // A control that is disabled or hidden would make the click prove nothing, so the test
        // stops there.
        ASSERT_TRUE(control->GetEnabled() && control->IsVisible()) << says;
        ClickCentre(control);
        WaitFade();
        if (c.then) {
            c.then();
            WaitFade();
        }
        // A few more frames let a day's end that the click or the then step set off be carried
        // through before the turn is read.
        Step(3);
        EXPECT_EQ(Turn(), turn + (c.endsTheDay ? 1 : 0));
        // When a day did end, the new day's page is put away so the next control opens over the
        // game screen.
        if (Turn() != turn)
            PutAwayDaysPage();
    }
    // Any reports gathered during the whole run fail the test.
    EXPECT_TRUE(TakeReports().empty());
}

} // namespace
