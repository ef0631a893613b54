// The gig window inside the real game: reached from the day's gig row, left only by its
// finish button, ending the day exactly once with the record company's word.
#include "ShowFixture.h"

#include "career/SIM_Album.h"
#include "career/SIM_Asset.h"
#include "career/SIM_CharityGigManager.h"
#include "career/SIM_Performance.h"
#include "career/SIM_RecordingStudio.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "mainscreen/GUI_DailyOptions.h"
#include "sim/SIM_Screens.h"
#include "sim/SIM_Finances.h"
#include "windows/GUI_Assets.h"
#include "windows/GUI_AssetDetails.h"
#include "shell/GUI_Tooltip.h"
#include "savegame/SIM_SaveGame.h"
#include "savegame/SIM_LoadGame.h"
#include "mainscreen/GUI_BandIcon.h"
#include "mainscreen/GUI_IndicatorPanel.h"
#include "mainscreen/GUI_Indicator.h"
#include "menus/GUI_FMVScreen.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_Sounds.h"
#include "shell/GUI_WindowManager.h"
#include "show/GUI_Gig.h"
#include "show/GUI_GigBackdrop.h"
#include "show/GUI_VUMeter.h"
#include "windows/GUI_RecordCompanyOffer.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Personality.h"

#include <cstdlib>
#include <sstream>

namespace {

class GigWindowTest : public ShowTest {
protected:
    std::string T(const char* key) { return GTranslation::GetString(key); }
    int Turns() { return SIM_GetSim()->GetTurnCount(); }
    bool MusicPaused()
    {
        bool paused = false;
        audio.GetPaused(GUI_GetSounds()->GetMusicChannel(), &paused);
        return paused;
    }
    // Plays tonight's gig at the venue through the day's gig row.
    GUI_Gig* PlayGigAt(SIM_Venue* venue, SIM_Charity* charity = nullptr)
    {
        HireBand();
        BookAndComeToGigDay(venue, charity);
        SIM_DailyOption* row = TonightsGig();
        EXPECT_NE(row, nullptr) << "no gig row on the gig's day";
        if (!row)
            return nullptr;
        // Music is playing when the show starts.
        if (!GUI_GetSounds()->GetMusicChannel())
            GUI_GetSounds()->StartMusic();
        EXPECT_FALSE(MusicPaused());
        row->Activate();
        WaitFade();
        return GUI_Gig::PTheWindow;
    }
};

TEST_F(GigWindowTest, EffectsLineLeavesOutWhatRoundsToNothing)
{
    const std::string mot = T("GIG_MOTIVATION_EFFECT"), ins = T("GIG_INSPIRATION_EFFECT");
    const std::string str = T("GIG_STRESS_EFFECT"), fame = T("GIG_FAME_EFFECT");
    struct Case {
        float motivation, inspiration, stress, fame;
        std::string expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, ""},
        {0.004f, 0, 0, 0.7f, ""},
        {0.25f, -0.1f, 0, 0, mot + " +25%  " + ins + " -10%  "},
        {0, 0, 0.05f, -3.0f, str + " +5%  " + fame + " -3  "},
        {0, 0.5f, 0, 12.9f, ins + " +50%  " + fame + " +12  "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GUI_Gig::EffectsLine(c.motivation, c.inspiration, c.stress, c.fame), c.expected)
            << c.motivation << " " << c.inspiration << " " << c.stress << " " << c.fame;
    // A charity night always says what it did to the band's spirits and nerves.
    EXPECT_EQ(GUI_Gig::EffectsLine(0.004f, 0, 0.25f, 0, true), mot + " 0%  " + str + " +25%  ");
    EXPECT_EQ(GUI_Gig::EffectsLine(0.05f, 0.1f, 0, 0, true), mot + " +5%  " + ins + " +10%  " + str + " 0%  ");
}

TEST_F(GigWindowTest, CapacityTexts)
{
    EXPECT_EQ(GUI_Gig::CapacityText(true, 40, 40), T("GIG_SOLD_OUT"));
    EXPECT_EQ(GUI_Gig::CapacityText(false, 50, 200), "25%");
    EXPECT_EQ(GUI_Gig::CapacityText(false, 5, 0), "0%");
}

TEST_F(GigWindowTest, BookedGigPlaysFromItsRowAndFinishEndsTheDayOnce)
{
    SIM_Venue* small = SIM_Venue::All.front();
    GUI_Gig* gig = PlayGigAt(small);
    ASSERT_NE(gig, nullptr);
    EXPECT_EQ(GUI_GetWindowManager()->Fullscreens().back(), gig);
    EXPECT_EQ(GUI_GetGUI()->GetInputHandler(), gig);
    EXPECT_TRUE(MusicPaused());
    EXPECT_EQ(GUI_GetGigBackdrop()->GetPersonScalar(), small->GetPersonHeight());
    EXPECT_EQ(GUI_GetGigBackdrop()->GetBackdropTexture(), small->GetBackdrop());
    EXPECT_NE(gig->Texts().venueLine.find(small->GetGUIName()), std::string::npos);
    // Seven meters in seven equal slices under the stage.
    const float slice = D3DEngine::W / 7.0f;
    for (int i = 0; i < GUI_Gig::kMeters; ++i) {
        ASSERT_NE(gig->GetMeter(i), nullptr);
        EXPECT_FLOAT_EQ(float(gig->GetMeter(i)->GetRect().left), float(int(float(i) * slice)));
        EXPECT_EQ(gig->GetMeter(i)->GetRect().top, GUI_GetGigBackdrop()->GetStageRect().bottom + 10);
    }
    // The gig's own hint comes first, so the fame hint waits for another night.
    ASSERT_NE(GUI_HintHelp::Find("gig"), nullptr);
    EXPECT_TRUE(GUI_HintHelp::Find("gig")->shown);
    EXPECT_FALSE(GUI_HintHelp::Find("gig fame boost") && GUI_HintHelp::Find("gig fame boost")->shown);
    CloseHints();
    Step(40);
    SaveArtifact("gig_small_venue.png");

    // Escape never closes the show nor reaches the quit question.
    const int turns = Turns();
    PressKey(kKeyEscape);
    Step(5);
    EXPECT_EQ(GUI_Gig::PTheWindow, gig);
    EXPECT_FALSE(GUI_GetWindowManager()->ModalWindowsActive());

    // Return, the one way on, presses Finish; a click on it after that and Return again
    // change nothing: one fade, one close, one day.
    GUI_ButtonText* finish = gig->GetFinishButton();
    const float fx = finish->GetCenterX(), fy = finish->GetCenterY();
    PressKey(kKeyReturn);
    Click(fx, fy);
    PressKey(kKeyReturn);
    WaitFade();
    Step(3);
    EXPECT_EQ(GUI_Gig::PTheWindow, nullptr);
    EXPECT_EQ(Turns(), turns + 1);
    EXPECT_FALSE(MusicPaused());
    EXPECT_TRUE(GUI_Spotlight::All.empty());
    // The crowd and the band stopped with the stage.
    int stageSounds = 0;
    for (const auto& p : audio.played)
        if (p.path.find("crowd_") != std::string::npos || p.path.find("EOG_") != std::string::npos) {
            ++stageSounds;
            bool playing = true;
            audio.IsPlaying(p.channel, &playing);
            EXPECT_FALSE(playing) << p.path;
        }
    EXPECT_GE(stageSounds, 2);
}

// Every sum the result lists goes into its profit line, albums sold at the gig included,
// each as it moved the cash: the hire as booking charged it, with or without a business-
// minded member's discount, at a normal gig and at a charity gig, whose result names the
// band as well and says what the night did to its motivation and stress.
TEST_F(GigWindowTest, TheResultsMoneyLinesAddUpToTheProfit)
{
    SetCheat("RS_MERCHANDISE_SCALAR", 100.0f);
    SetCheat("RS_CHANCE_BUY_CD_AT_GIG", 1.0f);
    SetCheat("RS_DESTROY_BACKSTAGE_CHANCE", 0.0f);
    SIM_Asset::GetByName("tshirts(20)")->Purchase(false);
    SIM_Album* album = SIM_Album::Create();
    album->SetTitle("Live Wire");
    album->Release();
    auto* haggler = new SIM_Musician;
    haggler->SetInstrument(INSTRUMENT_VOCALS);
    haggler->SetAbility(0.6f, 0.8f);
    haggler->AddPersonality(SIM_Personality::GetByName("businessman"));
    SIM_GetBand()->AddMusician(haggler);
    struct Case {
        const char* name;
        bool charity;
        float percent; // RS_BUSINESS_DISCOUNT
    };
    const Case cases[] = {
        {"normal", false, 0.0f},
        {"normal_hire_haggled_down", false, 5.0f},
        {"charity", true, 5.0f},
    };
    SIM_Finances* money = SIM_GetFinances();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCheat("RS_BUSINESS_DISCOUNT", c.percent);
        SIM_Venue* venue = SIM_Venue::All.front();
        SIM_Charity* charity = c.charity ? SIM_GetCharityGigManager()->GetCharities().front() : nullptr;
        HireBand();
        const SIM_Finances::ByKind atBooking = money->GetTotals();
        BookAndComeToGigDay(venue, charity);
        const float hire = static_cast<float>(atBooking[SIM_Finances::VENUE_HIRE] -
                                              money->GetTotals()[SIM_Finances::VENUE_HIRE]);
        EXPECT_FLOAT_EQ(hire, c.charity ? 0.0f : SIM_Finances::DiscountedPrice(venue->GetRental()));
        EXPECT_EQ(hire < venue->GetRental(), c.charity || c.percent > 0.0f);
        SIM_DailyOption* row = TonightsGig();
        ASSERT_NE(row, nullptr);
        const float cashBefore = money->GetCash();
        row->Activate();
        WaitFade();
        GUI_Gig* gig = GUI_Gig::PTheWindow;
        ASSERT_NE(gig, nullptr);
        const SIM_Performance* p = SIM_Performance::All.back();
        EXPECT_GT(p->GetSales(SIM_Performance::ALBUMS), 0);
        EXPECT_GT(p->GetAlbumIncome(), 0.0f);
        // The page shows what was charged, and its profit is the cash the gig moved.
        EXPECT_EQ(gig->Texts().rental, FormatMoney(hire));
        EXPECT_EQ(gig->Texts().albumIncome, FormatMoney(p->GetAlbumIncome()));
        EXPECT_EQ(gig->Texts().perGigCosts, FormatMoney(p->GetPerGigCosts()));
        EXPECT_EQ(gig->Texts().profit, FormatMoney(money->GetCash() - cashBefore - hire));
        EXPECT_NEAR(p->GetProfit(),
                    p->GetTicketSales() + p->GetMerchandiseSales() + p->GetAlbumIncome() - p->GetVenueHire() -
                        p->GetPerGigCosts(),
                    1e-2f);
        if (c.charity) { // what the night did to the band: its motivation as well as its stress
            const std::string& effects = gig->Texts().effects;
            EXPECT_NE(effects.find(T("GIG_MOTIVATION_EFFECT")), std::string::npos) << effects;
            EXPECT_NE(effects.find(T("GIG_STRESS_EFFECT")), std::string::npos) << effects;
        }
        CloseHints();
        Step(40);
        SaveArtifact(std::string("gig_result_") + c.name + ".png");
        GUI_Gig::Finish(0);
        WaitFade();
        PutAwayDaysPage();
    }
}

// Selling on the evening of a gig, through the asset's own dialog: the band panel reads as
// it did before the purchase, to the last bit and in its tips, and the gig that evening
// plays as it would have had the asset never come. Both evenings start from the same save.
TEST_F(GigWindowTest, SellingOnAGigDayLeavesThePanelAndTheGigAsIfNeverBought)
{
    for (GUI_HintHelp::HintData* hint : GUI_HintHelp::All)
        hint->shown = true;
    HireBand();
    BookAndComeToGigDay(SIM_Venue::All.front());
    SIM_GetBand()->ApplyToAttribute("band_stress", 0.5f, 0.95f, "long week");
    SIM_GetFinances()->SetCash(50000.0f);
    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("gig evening"));

    const auto panel = [] {
        std::ostringstream out;
        out.precision(9);
        for (GUI_Indicator* bar : GUI_GetBandState()->Indicators())
            out << bar->GetLabel() << " " << bar->GetValue() << " "
                << (bar->GetTooltip() ? bar->GetTooltip()->GetText() : std::string()) << "\n";
        return out.str();
    };
    // Tonight's gig from its row, from the same point of the random sequence.
    const auto playTonight = [this] {
        SIM_DailyOption* row = TonightsGig();
        EXPECT_NE(row, nullptr);
        if (!row)
            return std::string("no gig");
        std::srand(2024);
        row->Activate();
        WaitFade();
        const SIM_Performance* p = SIM_Performance::All.back();
        std::ostringstream out;
        out.precision(9);
        out << "quality " << p->GetQuality() << " attendance " << p->GetAttendence() << " profit "
            << p->GetProfit();
        for (int e = 0; e < SIM_Performance::NUM_EFFECTS; ++e)
            out << " " << p->GetEffect(static_cast<SIM_Performance::EFFECT>(e));
        if (GUI_Gig::PTheWindow)
            out << "\n" << GUI_Gig::PTheWindow->Texts().effects;
        return out.str();
    };
    const auto evening = [this] {
        EXPECT_TRUE(SIM_GetLoadGame()->LoadGame("gig evening"));
        WaitFade();
        PutAwayDaysPage();
        Step(3);
    };

    evening();
    const std::string neverBought = panel();
    const std::string gigNeverBought = playTonight();
    ASSERT_NE(gigNeverBought, "no gig");
    GUI_Gig::Finish(0);
    WaitFade();

    evening();
    SIM_Asset* bus = SIM_Asset::GetByName("tour bus");
    ASSERT_NE(bus, nullptr);
    bus->Purchase(true);
    SIM_GetScreens()->RefreshAssets();
    Step(3);
    EXPECT_NE(panel(), neverBought) << "the purchase moved nothing on the panel";
    GUI_AssetIcon* icon = nullptr;
    for (GUI_AssetIcon* i : GUI_AssetIcon::All)
        if (i->GetAsset() == bus)
            icon = i;
    ASSERT_NE(icon, nullptr);
    ClickCentre(icon);
    Step();
    ASSERT_NE(GUI_AssetDetails::PTheWindow, nullptr);
    ClickCentre(GUI_AssetDetails::PTheWindow->GetActionButton());
    Step(3);
    ASSERT_EQ(SIM_Asset::GetOwnedByName("tour bus"), nullptr);
    EXPECT_EQ(panel(), neverBought);
    SaveArtifact("band_panel_after_a_sale.png");
    EXPECT_EQ(playTonight(), gigNeverBought);
}

TEST_F(GigWindowTest, LargeVenueScoutGivesOfferOrCaptionAndSignedBandIsNotScouted)
{
    SIM_RecordCompany* company = SIM_GetRecordCompany();
    SIM_GetGlobalVariables()->Set("RS_COMPANY_SCOUT_BASECHANCE", 1.0f);
    SIM_Venue* large = SIM_Venue::All.back();
    GUI_Gig* gig = PlayGigAt(large);
    ASSERT_NE(gig, nullptr);
    EXPECT_EQ(GUI_GetGigBackdrop()->GetPersonScalar(), large->GetPersonHeight());
    CloseHints();
    Step(40);
    SaveArtifact("gig_large_venue.png");
    const size_t captionsBefore = GUI_GetFMV()->IsUp() ? GUI_GetFMV()->Waiting() + 1 : 0;
    ASSERT_TRUE(ClickButton("GIG_FINISH"));
    WaitFade();
    const bool offered = GUI_RecordCompanyOffer::PTheWindow.Get() != nullptr;
    const size_t captionsAfter = GUI_GetFMV()->IsUp() ? GUI_GetFMV()->Waiting() + 1 : 0;
    // The scout always comes to the largest venue here: an offer or the caption, never both.
    EXPECT_NE(offered, captionsAfter == captionsBefore + 1);
    if (offered) {
        // The offer is read before the new day's page, which waits for it.
        EXPECT_FALSE(GUI_GetDailyOptions()->IsUp());
        CloseHints();
        ASSERT_TRUE(ClickButton("OFFER_REJECT"));
        WaitFade();
        Step();
        EXPECT_TRUE(GUI_GetDailyOptions()->IsUp()) << "the page comes once the offer is read";
    }

    // Once signed, no scout is heard after a gig.
    company->SignDeal();
    const size_t captionsSigned = GUI_GetFMV()->IsUp() ? GUI_GetFMV()->Waiting() + 1 : 0;
    BookAndComeToGigDay(large);
    if (SIM_DailyOption* row = TonightsGig()) {
        // Music is playing when the show starts.
        if (!GUI_GetSounds()->GetMusicChannel())
            GUI_GetSounds()->StartMusic();
        EXPECT_FALSE(MusicPaused());
        row->Activate();
        WaitFade();
        ASSERT_TRUE(ClickButton("GIG_FINISH"));
        WaitFade();
        EXPECT_EQ(GUI_RecordCompanyOffer::PTheWindow.Get(), nullptr);
        EXPECT_EQ(GUI_GetFMV()->IsUp() ? GUI_GetFMV()->Waiting() + 1 : 0, captionsSigned);
    }
}

// A scout who makes no offer: the caption saying so is read first, with the keys, and the
// next day's page waits for it instead of covering it.
TEST_F(GigWindowTest, TheScoutsNoOfferCaptionIsReadBeforeTheNextDaysPage)
{
    SIM_GetGlobalVariables()->Set("RS_COMPANY_SCOUT_BASECHANCE", 1.0f);
    ASSERT_NE(PlayGigAt(SIM_Venue::All.back()), nullptr);
    ASSERT_LT(SIM_GetFame()->GetFame(), 40.0f) << "a new band has too little fame for an offer";
    CloseHints();
    const int turns = Turns();
    ASSERT_TRUE(ClickButton("GIG_FINISH"));
    WaitFade();
    EXPECT_EQ(Turns(), turns + 1);
    GUI_FMVScreen* caption = GUI_GetFMV();
    ASSERT_TRUE(caption->IsUp());
    EXPECT_EQ(GUI_GetWindowManager()->Fullscreens().back(), caption);
    EXPECT_FALSE(GUI_GetDailyOptions()->IsUp());
    EXPECT_EQ(GUI_GetGUI()->GetInputHandler(), caption);
    PressKey(kKeyEscape);
    Step(100);
    SaveArtifact("gig_no_offer_caption.png");
    ClickCentre(caption->GetContinueButton());
    WaitFade();
    EXPECT_FALSE(caption->IsUp());
    EXPECT_TRUE(GUI_GetDailyOptions()->IsUp()) << "the page comes once the caption is read";
    EXPECT_EQ(Turns(), turns + 1);
}

TEST_F(GigWindowTest, NewGameWhileTheShowIsUpEndsNoDayAndStopsTheStage)
{
    GUI_Gig* gig = PlayGigAt(SIM_Venue::All.front());
    ASSERT_NE(gig, nullptr);
    const int turns = Turns();
    GetGame()->StartNewGame();
    WaitFade();
    EXPECT_EQ(GUI_Gig::PTheWindow, nullptr);
    EXPECT_EQ(SIM_GetSim()->GetActivities(), 0);
    EXPECT_LE(Turns(), turns);
    EXPECT_EQ(GUI_RecordCompanyOffer::PTheWindow.Get(), nullptr);
    EXPECT_TRUE(GUI_Spotlight::All.empty());
    // The stage lets go of the old game's performance.
    EXPECT_EQ(GUI_GetGigBackdrop()->GetPerformance(), nullptr);
    // A stale finish callback after the window went does nothing.
    GUI_Gig::Close(0);
    GUI_Gig::Finish(0);
    EXPECT_EQ(SIM_GetSim()->GetActivities(), 0);
}

TEST_F(GigWindowTest, NullPerformanceIsReportedAndOpensNothing)
{
    GUI_Gig::Create(nullptr);
    EXPECT_EQ(GUI_Gig::PTheWindow, nullptr);
    EXPECT_EQ(TakeReports().size(), 1u);
}

} // namespace
