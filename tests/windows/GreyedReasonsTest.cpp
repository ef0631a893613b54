// Every control of the game that can be greyed, inside the real game: greyed, its tip says
// why (shown when the pointer rests on it, as any tip is), and where a rule of the game
// greys it, the tip is that rule's own reason for the case; where the player can put it
// right on the spot, the control comes back with its usual tip.
#include "harness/GameHarness.h"

#include "career/SIM_Album.h"
#include "career/SIM_AssetMusic.h"
#include "career/SIM_Gig.h"
#include "career/SIM_RecordingStudio.h"
#include "career/SIM_Rehearsal.h"
#include "career/SIM_RehearsalVenue.h"
#include "career/SIM_Relax.h"
#include "career/SIM_RelaxVenue.h"
#include "career/SIM_Song.h"
#include "career/SIM_Venue.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "mainscreen/GUI_ControlPanel.h"
#include "mainscreen/GUI_DailyOptions.h"
#include "mainscreen/GUI_Rehearsal.h"
#include "mainscreen/GUI_Relax.h"
#include "menus/GUI_MenuLoad.h"
#include "menus/GUI_MenuNew.h"
#include "menus/GUI_MenuSave.h"
#include "shell/GUI_Backdrop.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_Tooltip.h"
#include "shell/GUI_WindowManager.h"
#include "show/GUI_JigSaw.h"
#include "show/GUI_Practice.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_FunctionTable.h"
#include "sim/SIM_Message.h"
#include "sim/SIM_Riza.h"
#include "windows/GUI_AssetMusic.h"
#include "windows/GUI_BookGig.h"
#include "windows/GUI_CDMixer.h"
#include "windows/GUI_NewAlbum.h"
#include "windows/GUI_Shopping.h"
#include "windows/GUI_SongList.h"
#include "windows/GUI_Studio.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Each test starts from the harness's game with every hint marked shown; the helpers below open
// screens, find their buttons, and put the main screen back between rows.
class GreyedReasonsTest : public GameHarness {
protected:
    // The harness's set-up runs first, and only then is each hint in GUI_HintHelp::All marked
    // shown, so every row meets its screen with no hint counted as unseen.
    void SetUp() override
    {
        GameHarness::SetUp();
        for (GUI_HintHelp::HintData* hint : GUI_HintHelp::All)
            hint->shown = true;
    }
    // Every screen of the in-game screen closed, the main screen as the player finds it.
    void CloseScreens()
    {
        // The screens are closed with hint chains held, and the hold is lifted straight after, so
        // it spans the closing and nothing else.
        GUI_HintHelp::HoldChains(true);
        GUI_GetWindowManager()->CloseOnRestart();
        GUI_HintHelp::HoldChains(false);
        // The fade-out runs to its end and two more frames pass before the day's page is put away,
        // so the next row starts from a settled main screen.
        WaitFade();
        Step(2);
        PutAwayDaysPage();
    }
    // Expected wording is looked up by key, so it follows whatever language is loaded rather than
    // fixed English.
    static std::string Text(const char* key) { return GTranslation::GetString(key); }
    // Amounts are written as the game writes them, so "you have " + Money(0.0f) matches the tip's
    // own form of zero.
    static std::string Money(float amount) { return FormatMoney(amount); }
    // A new song with quality 0.5 under the given name; rows use it as an album track or as the
    // subject of a details window.
    static SIM_Song* Song(const std::string& name)
    {
        SIM_Song* song = SIM_Song::CreateNew(0.5f);
        song->SetName(name);
        song->SetQuality(0.5f);
        return song;
    }
    // The window a button belongs to, as the kind it is.
    template <typename T> static T* OwnerOf(GUI_ButtonBase* button) { return dynamic_cast<T*>(button->GetOwner()); }
    // The book button of the gig at a venue, on the booking window's first page.
    GUI_ButtonBase* GigCardAt(const std::string& venue)
    {
        // The booking window is opened and its fade waited out, then its GUI_PotentialGig children
        // are walked in order; the first card whose venue carries the name gives its button.
        GUI_BookGig::Create();
        WaitFade();
        // The loop ends when ChildOf finds no card at index i, that is, one past the last card.
        for (size_t i = 0; GUI_PotentialGig* card = ChildOf<GUI_PotentialGig>(GUI_BookGig::PTheWindow.Get(), i); ++i)
            if (card->GetGig()->GetVenue()->GetName() == venue)
                return card->GetButton();
        // No card for that venue: the row's ASSERT_NE on the button then fails.
        return nullptr;
    }
    // Counts only the children that are of kind T: index is lowered only when the cast succeeds,
    // so for children A, T1, B, T2 and index 1, T1 lowers it to 0 and T2 is returned.
    template <typename T> static T* ChildOf(const GUI_WindowBase* window, size_t index = 0)
    {
        for (GUI_WindowBase* child : window->Children())
            if (auto* t = dynamic_cast<T*>(child); t && index-- == 0)
                return t;
        return nullptr;
    }
};

// The reason a rule of the game gives for a greyed control, asked of the simulation
// function that greys it (the control is given to find what it is about).
using Rule = std::function<std::string(GUI_ButtonBase*)>;

// One greyed control: how it comes to be greyed (the screen opened, the state set), the
// rule that greys it (none for a control greyed by the screen's own state: a list's end, a
// screen on its way out, an empty field), what its tip says then (every part), and, where
// the player can mend it there and then, how, with the tip it has once enabled.
struct Greyed {
    // Names the row in failure traces and, with spaces and apostrophes turned to underscores, in
    // the saved picture's file name.
    const char* what;
    // Sets the state and returns the control; for in-game rows it runs after the loop has reset
    // cash and fame.
    std::function<GUI_ButtonBase*()> grey;
    // Called with the control after its tip is read; the tip must equal its result exactly.
    Rule rule;
    // Each part must appear somewhere in the tip; their order is not checked.
    std::vector<std::string> says;
    // Runs after the hover; the control must then be enabled.
    std::function<void()> mend = nullptr;
    // Empty means the enabled control must have no tooltip at all.
    std::string usual = {};
    // Greyed only while its screen fades out: looked at at once, before the screen goes.
    bool passing = false;
};

// The in-game rows run first, each ending with the screens closed; the menu rows then run in order
// without closing, and several lean on the screen the row before left open, so they cannot be
// moved about freely.
TEST_F(GreyedReasonsTest, EveryGreyedControlSaysWhyInItsTip)
{
    // The in-game screen's controls; before each, the loop sets ample cash and clears fame, so
    // only what grey sets holds the control back.
    const std::vector<Greyed> table = {
        // The control panel.
        {"today's page with nothing on it",
         [] {
             // With no daily options and no messages the page has nothing on it.
             SIM_DailyOption::ClearAll();
             SIM_Message::ClearMessages();
             return GUI_GetControlPanel()->today;
         },
         nullptr, {Text("TOOLTIP_TODAY_EMPTY")}},
        {"rehearsing without a band", [] { return GUI_GetControlPanel()->rehearsal; },
         [](GUI_ButtonBase*) { return SIM_Rehearsal::MayRehearse().why; }, {"cannot rehearse yet"}},
        {"an album without songs", [] { return GUI_GetControlPanel()->studio; },
         [](GUI_ButtonBase*) { return SIM_Album::MayStartAlbum().why; }, {Text("TOOLTIP_STUDIO_NOTENOUGHSONGS")}},
        {"booking without a band", [] { return GUI_GetControlPanel()->bookGig; },
         [](GUI_ButtonBase*) { return SIM_Gig::MayLookForGigs().why; }, {"No venue books the band yet"}},
        // Choosers of the day's activity.
        {"a rehearsal room out of reach",
         [] {
             // With no cash, any room that costs anything is out of reach.
             SIM_GetFinances()->SetCash(0.0f);
             GUI_Rehearsal::Create();
             // The dearest room (the cheapest may cost nothing).
             const auto& cards = GUI_Rehearsal::PTheWindow->GetCards();
             // The card whose venue costs most: for costs 0, 20 and 50 the 50 room is taken, the
             // one zero cash cannot cover.
             return (*std::max_element(cards.begin(), cards.end(), [](const auto* a, const auto* b) {
                        return a->GetVenue()->GetCost() < b->GetVenue()->GetCost();
                    }))->GetUseButton();
         },
         [](GUI_ButtonBase* b) { return OwnerOf<GUI_RehearsalVenue>(b)->GetVenue()->MayUse().why; },
         {"This costs $", "and you have " + Money(0.0f)}},
        {"a place to relax out of reach",
         [this] {
             Hire(INSTRUMENT_DRUMS); // the places charge by the head
             SIM_GetFinances()->SetCash(0.0f);
             GUI_RelaxChooser::Create();
             Step();
             // The strict comparison keeps the first option met among equally dear ones.
             GUI_RelaxOption* dearest = nullptr;
             for (size_t i = 0; GUI_RelaxOption* option = ChildOf<GUI_RelaxOption>(GUI_RelaxChooser::PTheWindow.Get(), i);
                  ++i)
                 if (!dearest || option->GetCost() > dearest->GetCost())
                     dearest = option;
             return dearest->GetUseButton();
         },
         [](GUI_ButtonBase* b) { return OwnerOf<GUI_RelaxOption>(b)->GetPlace()->MayUse().why; },
         {"This costs $", "and you have " + Money(0.0f)}},
        {"a night out the band cannot pay for",
         [this] {
             // Hires only when the band has nobody, so a member left by an earlier row is reused.
             if (SIM_GetBand()->GetMembers().empty())
                 Hire(INSTRUMENT_DRUMS); // somebody to go out with
             SIM_GetFinances()->SetCash(0.0f);
             // Clearing first leaves the night out as the only daily option, which is why the
             // first GUI_DailyOption child is taken.
             SIM_DailyOption::ClearAll();
             SIM_Socialise::CreateOption();
             GUI_GetDailyOptions()->Initialise();
             Step();
             return ChildOf<GUI_DailyOption>(GUI_GetDailyOptions())->GetOKButton();
         },
         [](GUI_ButtonBase*) { return SIM_Socialise::MayGoOut().why; }, {Text("DAILY_OPTION_TOODEAR_TOOLTIP")}},
        {"tonight's gig called off",
         [this] {
             // As above, the reminder becomes the only daily option, so the first child is its.
             SIM_DailyOption::ClearAll();
             // Tonight's reminder for a band that cannot play: the cancelled list owns the gig.
             (new SIM_Gig(SIM_Venue::All.front(), SIM_Gig::NORMAL))->CreateReminder();
             GUI_GetDailyOptions()->Initialise();
             Step();
             return ChildOf<GUI_DailyOption>(GUI_GetDailyOptions())->GetOKButton();
         },
         [](GUI_ButtonBase*) { return SIM_Gig::Off().why; }, {Text("DAILY_OPTION_GIGOFF_TOOLTIP")}},
        // The shop.
        {"an offer dearer than the cash",
         [this] {
             // Ten in hand against the first lighting offer, which the expected tip prices at 400;
             // the mend raises cash to 1000, above that price.
             SIM_GetFinances()->SetCash(10.0f);
             GUI_Shopping::Create();
             WaitFade();
             // The tab click needs a frame to show the lighting store before its cells are read.
             ClickCentre(GUI_Shopping::PTheWindow->GetTabButton(GUI_Shopping::LIGHTING));
             Step();
             return GUI_Shopping::PTheWindow->CurrentStore()->Cells().front()->GetBuyButton();
         },
         [](GUI_ButtonBase* b) { return OwnerOf<GUI_AssetWindow>(b)->GetAsset()->MayBuy().why; },
         {"This costs " + Money(400.0f), "you have " + Money(10.0f)},
         [] { SIM_GetFinances()->SetCash(1000.0f); }, Text("HOOK_SHOPPING_TOOLTIP")},
        {"a hire while in debt",
         [this] {
             // One short: the expected tip shows the debt itself, as Money(-1.0f).
             SIM_GetFinances()->SetCash(-1.0f);
             GUI_Shopping::Create();
             WaitFade();
             ClickCentre(GUI_Shopping::PTheWindow->GetTabButton(GUI_Shopping::STAFF));
             Step();
             return GUI_Shopping::PTheWindow->CurrentStore()->Cells().front()->GetBuyButton();
         },
         [](GUI_ButtonBase* b) { return OwnerOf<GUI_AssetWindow>(b)->GetAsset()->MayBuy().why; },
         {"Nobody takes a job with a band in debt", Money(-1.0f)}},
        {"an offer just bought",
         [this] {
             // No cash is set here: the loop's 100000 pays for the first lighting offer, and the
             // same button is returned once bought.
             GUI_Shopping::Create();
             WaitFade();
             ClickCentre(GUI_Shopping::PTheWindow->GetTabButton(GUI_Shopping::LIGHTING));
             Step();
             GUI_ButtonText* buy = GUI_Shopping::PTheWindow->CurrentStore()->Cells().front()->GetBuyButton();
             ClickCentre(buy);
             return buy;
         },
         [](GUI_ButtonBase* b) { return OwnerOf<GUI_AssetWindow>(b)->GetAsset()->MayBuy().why; },
         {Text("SHOP_BOUGHT_TOOLTIP")}},
        {"the shop's first page",
         [this] {
             GUI_Shopping::Create();
             WaitFade();
             // A freshly opened shop shows its first page, so there is no page before.
             return GUI_Shopping::PTheWindow->CurrentStore()->GetPrevButton();
         },
         nullptr, {Text("LIST_FIRSTPAGE_TOOLTIP")}},
        {"the shop's last page",
         [this] {
             GUI_Shopping::Create();
             WaitFade();
             // The row holds only while the store shown on opening fits on one page.
             return GUI_Shopping::PTheWindow->CurrentStore()->GetNextButton();
         },
         nullptr, {Text("LIST_LASTPAGE_TOOLTIP")}},
        // Making an album.
        {"an album with no studio within the cash",
         [this] {
             // No cash and an empty album: the tip gives every reason at once, the studio price,
             // the cash and the eight tracks still to choose.
             SIM_GetFinances()->SetCash(0.0f);
             Song("Low Tide");
             GUI_NewAlbum::Create();
             WaitFade();
             return GUI_NewAlbum::PTheWindow->GetFinishButton();
         },
         [](GUI_ButtonBase*) { return GUI_NewAlbum::GetAlbum()->MayRecord().why; },
         {"No studio is within your cash", "the cheapest costs " + Money(200.0f), "you have " + Money(0.0f),
          "8 still to choose"},
         [] {
             // Eight tracks fill the places the tip counted, and a studio is chosen.
             for (int i = 0; i < 8; ++i)
                 GUI_NewAlbum::GetAlbum()->AddTrack(Song("Track " + std::to_string(i)));
             SIM_RecordingStudio::SetCurrentStudio(SIM_RecordingStudio::All.front());
         },
         Text("NEWALBUM_FINISH_TOOLTIP")},
        {"an album without a title",
         [this] {
             // Tracks and studio are ready, so the title is the one thing lacking.
             GUI_NewAlbum::Create();
             WaitFade();
             for (int i = 0; i < 8; ++i)
                 GUI_NewAlbum::GetAlbum()->AddTrack(Song("Track " + std::to_string(i)));
             SIM_RecordingStudio::SetCurrentStudio(SIM_RecordingStudio::All.front());
             ClearField();
             // Spaces alone count as no title.
             TypeText("   ");
             return GUI_NewAlbum::PTheWindow->GetFinishButton();
         },
         [](GUI_ButtonBase*) { return GUI_NewAlbum::GetAlbum()->MayRecord().why; },
         {Text("NEWALBUM_FINISH_NOTITLE_TOOLTIP")}, [this] { TypeText("Low Tide"); }, Text("NEWALBUM_FINISH_TOOLTIP")},
        {"a studio out of reach",
         [this] {
             // 150 in hand, under the 200 the tip names for a day in the first studio.
             SIM_GetFinances()->SetCash(150.0f);
             GUI_NewAlbum::Create();
             WaitFade();
             // The rule casts this button back to GUI_StudioButton to ask its studio.
             return GUI_NewAlbum::PTheWindow->GetSelector()->GetStudioButtons().front();
         },
         [](GUI_ButtonBase* b) { return dynamic_cast<GUI_StudioButton*>(b)->GetStudio()->MayHire().why; },
         {"A day here costs " + Money(200.0f), "you have " + Money(150.0f)}},
        {"an empty place on the album",
         [this] {
             GUI_NewAlbum::Create();
             WaitFade();
             // On a new album with no tracks the last place is still empty.
             return GUI_NewAlbum::PTheWindow->GetPlaceholders().back();
         },
         nullptr, {Text("NEWALBUM_FREETRACK_TOOLTIP")}},
        {"another studio day without the cash",
         [this] {
             // No cash while in the studio, so a further day cannot be paid.
             SIM_GetFinances()->SetCash(0.0f);
             SIM_Album* album = SIM_Album::Create();
             album->SetTitle("Low Tide");
             GUI_Studio::Create(album);
             WaitFade();
             return GUI_Studio::PTheWindow->GetContinueButton();
         },
         [](GUI_ButtonBase*) { return SIM_RecordingStudio::MayStayAnotherDay().why; },
         {"You cannot pay for another day in the studio", Money(0.0f)}},
        {"the CD mixer's finish once pressed",
         [this] {
             SIM_Album* album = SIM_Album::Create();
             album->SetTitle("Low Tide");
             SIM_RecordingStudio::SetCurrentStudio(SIM_RecordingStudio::All.front());
             GUI_CDMixer::Create(album);
             WaitFade();
             // The press starts the window's exit; the row is marked passing, so the button is
             // read before any frame lets the window go.
             ClickCentre(GUI_CDMixer::PTheWindow->GetFinishButton());
             return GUI_CDMixer::PTheWindow->GetFinishButton();
         },
         nullptr, {Text("LEAVING_TOOLTIP")},
         nullptr,
         {},
         true},
        // Songs and records.
        {"a cover song's rework",
         [this] {
             // A cover cannot be reworked; the tip is the cover's own reason.
             SIM_Song* cover = Song("Borrowed Tune");
             cover->SetCover(true);
             GUI_SongDetails::Create(cover);
             Step();
             return GUI_SongDetails::PTheWindow->GetImproveButton();
         },
         [](GUI_ButtonBase*) { return GUI_SongDetails::PTheWindow->GetSong()->MayImprove().why; },
         {Text("SONGDETAILS_IMPROVE_TOOLTIP_COVER")}},
        {"a classic's rework",
         [this] {
             // A classic's improve button is greyed with the classic's reason.
             SIM_Song* classic = Song("Evergreen");
             classic->SetClassic(true);
             GUI_SongDetails::Create(classic);
             Step();
             return GUI_SongDetails::PTheWindow->GetImproveButton();
         },
         [](GUI_ButtonBase*) { return GUI_SongDetails::PTheWindow->GetSong()->MayImprove().why; }, {Text("SONGDETAILS_IMPROVE_TOOLTIP_CLASSIC")}},
        {"a classic's retirement",
         [this] {
             // The same classic's retire button gives its own reason.
             SIM_Song* classic = Song("Evergreen");
             classic->SetClassic(true);
             GUI_SongDetails::Create(classic);
             Step();
             return GUI_SongDetails::PTheWindow->GetRetireButton();
         },
         [](GUI_ButtonBase*) { return GUI_SongDetails::PTheWindow->GetSong()->MayRetire().why; },
         {Text("SONGDETAILS_RETIRE_TOOLTIP_CLASSIC")}},
        {"a record heard to the end",
         [this] {
             // The record is bought and given 1000 heard tracks, which the row relies on being
             // past its end.
             auto* record = dynamic_cast<SIM_AssetMusic*>(SIM_Asset::GetByName("hollow kings"));
             record->Purchase(false);
             record->SetTracksListenedTo(1000);
             GUI_AssetMusic::Create(record);
             Step();
             return GUI_AssetMusic::PTheWindow->GetListenButton();
         },
         [](GUI_ButtonBase*) { return SIM_AssetMusic::MayListen(GUI_AssetMusic::PTheWindow->GetAsset()).why; },
         {Text("ASSETMUSIC_LISTEN_DONE_TOOLTIP")}},
        {"a record sold while its window is open",
         [this] {
             auto* record = dynamic_cast<SIM_AssetMusic*>(SIM_Asset::GetByName("hollow kings"));
             // The previous row left the record bought, so it is bought only if not yet owned.
             if (!record->IsOwned())
                 record->Purchase(false);
             // Nothing heard, so ownership is the only thing in question.
             record->SetTracksListenedTo(0);
             GUI_AssetMusic::Create(record);
             Step();
             // Sold after the window opened: the window still shows a record no longer owned.
             record->Sell();
             return GUI_AssetMusic::PTheWindow->GetListenButton();
         },
         [](GUI_ButtonBase*) { return SIM_AssetMusic::MayListen(GUI_AssetMusic::PTheWindow->GetAsset()).why; },
         {Text("ASSETMUSIC_LISTEN_NOTOWNED_TOOLTIP")}},
        {"a song with empty sections",
         [this] {
             // A new song made from the player's inspiration value, in a fresh jigsaw window.
             GUI_JigSaw::Create(SIM_Song::CreateNew(SIM_GetRiza()->GetValue("inspiration")), true);
             WaitFade();
             // A new song starts with a piece in every section: two are taken out.
             GUI_JigsawSection::All[0]->Empty();
             GUI_JigsawSection::All[1]->Empty();
             // The expected "2 still empty" counts the two sections emptied above.
             return GUI_JigSaw::PTheWindow->GetFinishButton();
         },
         nullptr, {"Every section needs a piece", "2 still empty"}},
        // Gigs.
        {"a room whose hire is out of reach",
         [this] {
             // No cash, so the first card's room hire cannot be met.
             SIM_GetFinances()->SetCash(0.0f);
             GUI_BookGig::Create();
             WaitFade();
             return ChildOf<GUI_PotentialGig>(GUI_BookGig::PTheWindow.Get())->GetButton();
         },
         [](GUI_ButtonBase* b) { return OwnerOf<GUI_PotentialGig>(b)->GetGig()->MayBook().why; },
         {"The room hire is $", "you have " + Money(0.0f)}},
        {"a distant room without a van",
         [this] {
             // Fame was cleared by the loop; this effect must bring the riverside card onto the
             // first page, or GigCardAt returns nullptr.
             SIM_GetFame()->AddEffect(60.0f, 1.0f, "test");
             return GigCardAt("riverside");
         },
         [](GUI_ButtonBase* b) { return OwnerOf<GUI_PotentialGig>(b)->GetGig()->MayBook().why; },
         {Text("BOOKGIG_TOOFAR_TOOLTIP")}},
        {"a room that deals with managers only",
         [this] {
             // A larger effect, which must bring the cornexchange card onto the first page.
             SIM_GetFame()->AddEffect(100.0f, 1.0f, "test");
             return GigCardAt("cornexchange");
         },
         [](GUI_ButtonBase* b) { return OwnerOf<GUI_PotentialGig>(b)->GetGig()->MayBook().why; },
         {Text("BOOKGIG_NOMANAGER_TOOLTIP")}},
        {"the first page of gigs",
         [this] {
             GUI_BookGig::Create();
             WaitFade();
             // A freshly opened booking window is on its first page.
             return GUI_BookGig::PTheWindow->GetPrevButton();
         },
         nullptr, {Text("LIST_FIRSTPAGE_TOOLTIP")}},
        {"the last page of gigs",
         [this] {
             GUI_BookGig::Create();
             WaitFade();
             // The row holds only while the gigs on offer fit on one page.
             return GUI_BookGig::PTheWindow->GetNextButton();
         },
         nullptr, {Text("LIST_LASTPAGE_TOOLTIP")}},
        // The practice game.
        {"leaving the practice before its end",
         [this] {
             // Once started, the practice cannot be left until it ends.
             SIM_GetFunctionTable()->Trigger("practice");
             WaitFade();
             ClickCentre(GUI_Practice::PTheWindow->GetStartButton());
             return GUI_Practice::PTheWindow->GetContinueButton();
         },
         nullptr, {Text("PRACTICE_CONTINUE_PLAYING_TOOLTIP")}},
    };
    // The menus, after the in-game screen's.
    const std::vector<Greyed> menus = {
        {"starting with a blank name of one's own",
         [this] {
             // The name field is focused by a click at its centre, e.g. left 100 and right 300
             // give x 200, before it is cleared and given spaces only.
             GetGame()->SetGameMode(Game::MODE_NEWGAME);
             WaitFade();
             const tagRECT& r = GUI_GetMenuNewGame()->GetPlayerField();
             Click((r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f);
             ClearField();
             TypeText("   ");
             return GUI_GetMenuNewGame()->GetStartButton();
         },
         nullptr, {Text("MENU_START_NOPLAYERNAME_TOOLTIP")}, [this] { TypeText("Ada"); }, Text("TOOLTIP_MENU_START")},
        {"the first look",
         [] {
             // Steps back one look at a time until the backdrop is on the first.
             while (!GUI_GetBackdrop()->IsFirstSkin())
                 GUI_MenuNew::PrevSkin(0);
             return GUI_GetMenuNewGame()->GetPrevSkinButton();
         },
         nullptr, {Text("MENU_SKIN_FIRST_TOOLTIP")},
         // An arrow has no tip of its own: enabled, it has none.
         [] { GUI_MenuNew::NextSkin(0); }},
        {"the last look",
         [] {
             // Steps forward until the backdrop is on the last.
             while (!GUI_GetBackdrop()->IsLastSkin())
                 GUI_MenuNew::NextSkin(0);
             return GUI_GetMenuNewGame()->GetNextSkinButton();
         },
         nullptr, {Text("MENU_SKIN_LAST_TOOLTIP")}},
        {"a save name that begins with a full stop",
         [this] {
             // A name starting with a full stop is refused; the mend replaces it with one that
             // does not.
             GetGame()->SetGameMode(Game::MODE_SAVE);
             WaitFade();
             ClearField();
             TypeText(".hidden");
             return GUI_GetMenuSave()->GetSaveButton();
         },
         nullptr, {Text("SAVEGAME_DOTNAME_TOOLTIP")},
         [this] {
             ClearField();
             TypeText("visible");
         },
         Text("TOOLTIP_MENU_SAVE")},
        {"a blank save name",
         [this] {
             // The save menu is the one the row before left open; clearing its field leaves the
             // name blank.
             ClearField();
             return GUI_GetMenuSave()->GetSaveButton();
         },
         nullptr, {Text("SAVEGAME_NONAME_TOOLTIP")}},
        {"the top of the saves", [] { return GUI_GetMenuSave()->GetScrollUpButton(); }, nullptr, {Text("LIST_TOP_TOOLTIP")}},
        {"the end of the saves", [] { return GUI_GetMenuSave()->GetScrollDownButton(); }, nullptr, {Text("LIST_END_TOOLTIP")}},
        {"the top of the saves to load",
         [this] {
             // The load menu opens on the top of its list.
             GetGame()->SetGameMode(Game::MODE_LOAD);
             WaitFade();
             return GUI_GetMenuLoad()->GetScrollUpButton();
         },
         nullptr, {Text("LIST_TOP_TOOLTIP")}},
        {"the end of the saves to load", [] { return GUI_GetMenuLoad()->GetScrollDownButton(); },
         nullptr, {Text("LIST_END_TOOLTIP")}},
    };
    // The in-game rows come first, then the menus.
    for (const std::vector<Greyed>* rows : {&table, &menus}) {
        for (const Greyed& g : *rows) {
            SCOPED_TRACE(g.what);
            if (rows == &table) {
                // Each in-game row starts with plenty of cash and no fame, whatever the row before
                // left.
                SIM_GetFinances()->SetCash(100000.0f);
                SIM_GetFame()->Clear();
            }
            GUI_ButtonBase* button = g.grey();
            ASSERT_NE(button, nullptr);
            // A passing control is read at once: two frames could let its screen finish going.
            if (!g.passing)
                Step(2);
            EXPECT_FALSE(button->GetEnabled());
            ASSERT_NE(button->GetTooltip(), nullptr);
            const std::string tip = button->GetTooltip()->GetText();
            EXPECT_FALSE(tip.empty()) << "a greyed control says why";
            // The tip is the rule's own reason, word for word: the screen never words it.
            if (g.rule) {
                // Word for word: a screen that rewords the reason fails here, even if the parts
                // below still match.
                EXPECT_EQ(tip, g.rule(button));
            }
            // A missing part is reported together with the whole tip.
            for (const std::string& part : g.says)
                EXPECT_NE(tip.find(part), std::string::npos) << '"' << part << "\" is not in \"" << tip << '"';
            // A passing row gets no hover, picture or mend; its screens are closed and the next
            // row begins.
            if (g.passing) {
                CloseScreens();
                continue;
            }
            // The pointer resting on it brings the tip up (a little off the centre: a tip
            // put away by a click there stays away until the pointer moves).
            Hover(button->GetCenterX() + 3.0f, button->GetCenterY() + 2.0f, button->GetTooltip()->GetDelay() + 12);
            // A level above zero means the tip has come up.
            EXPECT_GT(button->GetTooltip()->GetLevel(), 0.0f);
            // For "a classic's rework" the picture is saved as greyed_a_classic_s_rework.png.
            std::string file = std::string("greyed_") + g.what + ".png";
            std::replace(file.begin(), file.end(), ' ', '_');
            std::replace(file.begin(), file.end(), '\'', '_');
            SaveArtifact(file);
            // The mend is applied with the control still on screen; two frames let it re-enable
            // before it is checked.
            if (g.mend) {
                g.mend();
                Step(2);
                EXPECT_TRUE(button->GetEnabled());
                // No usual tip given: the enabled control must have no tooltip, as with the look
                // arrows.
                if (g.usual.empty()) {
                    EXPECT_EQ(button->GetTooltip(), nullptr);
                } else {
                    ASSERT_NE(button->GetTooltip(), nullptr);
                    EXPECT_EQ(button->GetTooltip()->GetText(), g.usual);
                }
            }
            // Only in-game rows are closed; a menu row leaves its screen for the next.
            if (rows == &table)
                CloseScreens();
        }
    }
}

} // namespace
