// Albums (tracks, studio time, the mix, weekly sales and royalties under a deal), studios
// and the record company (scouting, the offer, the terms and signing).
#include "career/GigFixture.h"

#include "career/SIM_Album.h"
#include "career/SIM_MixingDesk.h"
#include "career/SIM_Performance.h"
#include "career/SIM_RecordingStudio.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "sim/SIM_Effect.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_NamedValue.h"
#include "sim/SIM_Riza.h"

#include <algorithm>
#include <cmath>

namespace {
// Three studios sit over the gig fixture: cheap costs 100 a day at quality 0.5, best 1000 at 0.9,
// and same 900 at 0.9, tying best on quality. Close then Open reloads them from the new table. The
// record company is reset in SetUp and TearDown so a signing in one test never carries into the
// next.
class AlbumTest : public GigTest {
protected:
    void SetUp() override
    {
        GigTest::SetUp();
        WriteTable(SIM_RecordingStudio::File,
                   {"cheap,Cheap,100,0.5,cheap.jpg,0.02", "best,Best,1000,0.9,best.jpg,0.05", "same,Same,900,0.9,same.jpg,0.05"});
        SIM_RecordingStudio::Close();
        SIM_RecordingStudio::Open();
        SIM_GetRecordCompany()->Reset();
    }
    void TearDown() override
    {
        SIM_GetRecordCompany()->Reset();
        GigTest::TearDown();
    }
    // An album of n songs of this quality.
    static SIM_Album* AlbumOf(int n, float quality)
    {
        // Each new song goes onto the album through AddTrack; SIM_Album::Create puts the album in
        // SIM_Album::All, which later tests expect to empty.
        SIM_Album* album = SIM_Album::Create();
        for (int i = 0; i < n; ++i) {
            auto* song = new SIM_Song;
            song->SetQuality(quality);
            album->AddTrack(song);
        }
        return album;
    }
    // Each copy pays the band exactly 1 before any deal.
    static void OneDollarShare()
    {
        // Price 10 times artist share 0.1 gives the 1 per copy that the sales sums below rely on.
        Set("RS_ALBUM_PRICE", 10.0f);
        Set("RS_ALBUM_ARTIST_SHARE", 0.1f);
    }
    // The third argument is the royalty, as Restore followed by GetRoyalty shows in
    // TheTermsAndSigning.
    static void Sign(float royalty) { SIM_GetRecordCompany()->Restore("Label", true, royalty, 0.2f); }
    static bool HasEffectNamed(SIM_Attribute* a, const std::string& name)
    {
        // Matches effects by debug name, the only handle the tests have on an effect's source.
        const SIM_EffectList& effects = a->GetEffects();
        return std::any_of(effects.begin(), effects.end(), [&](const SIM_Effect* e) { return e->GetDebugName() == name; });
    }
};
} // namespace

TEST_F(AlbumTest, TracksMakeAValidAlbumAndCancellingFreesThem)
{
    SIM_Album* album = AlbumOf(7, 0.5f);
    // Seven tracks are not enough and eight are; the mean quality is (3.5 + 0.9) / 8 = 0.55.
    EXPECT_FALSE(album->IsValid());
    auto* eighth = new SIM_Song;
    eighth->SetQuality(0.9f);
    album->AddTrack(eighth);
    EXPECT_TRUE(album->IsValid());
    EXPECT_NEAR(album->GetSongQuality(), (7 * 0.5f + 0.9f) / 8, 1e-5f);
    EXPECT_EQ(eighth->GetAlbum(), album);
    album->RemoveTrack(eighth);
    EXPECT_EQ(eighth->GetAlbum(), nullptr);
    EXPECT_EQ(SIM_Album::GetAlbumInDevelopment(), album);
    // Copied before Cancel, because the album goes with its cancellation and each former track
    // must then show no album.
    const std::vector<SIM_Song*> tracks = album->GetTracks();
    album->Cancel();
    EXPECT_TRUE(SIM_Album::All.empty()) << "a cancelled album is deleted by its class";
    for (SIM_Song* s : tracks)
        EXPECT_EQ(s->GetAlbum(), nullptr);
    album = AlbumOf(1, 0.5f);
    album->RemoveTrack(album->GetTracks()[0]);
    // Removing the only track leaves an empty album whose quality must come out 0.
    EXPECT_FLOAT_EQ(album->GetSongQuality(), 0.0f) << "no tracks: no division by zero";
}

TEST_F(AlbumTest, AnAlbumOutlivesItsDeletedSongs)
{
    SIM_Album* album = AlbumOf(3, 0.5f);
    SIM_Song* kept = album->GetTracks()[0];
    // Deleting a song takes it off its album's list just as RemoveTrack does, leaving only the
    // first.
    delete album->GetTracks()[1];
    album->RemoveTrack(album->GetTracks()[2]);
    EXPECT_EQ(album->GetTracks(), std::vector<SIM_Song*> {kept}) << "the deleted song is gone from the list";
    AlbumOf(8, 0.5f)->Release();
    SIM_GetSim()->Reset(); // the songs are freed before the albums
    EXPECT_TRUE(SIM_Album::All.empty());
}

TEST_F(AlbumTest, StudioTimeAndTheMixStayUnderTheTracksCeiling)
{
    Set("RS_SONGQUALITY_ALBUM_MULTIPLIER", 0.5f);
    Set("RS_STUDIO_QUALITY_PERDAY", 0.5f);
    Set("RS_STUDIO_MAX_STRESS", 2.0f);       // never stressed
    Set("RS_STUDIO_MIN_MOTIVATION", -1.0f); // never demotivated
    SIM_Album* album = AlbumOf(8, 0.4f);   // ceiling 0.4 + 0.2 = 0.6
    ASSERT_NEAR(album->GetMaximumQuality(), 0.6f, 1e-5f);
    SIM_RecordingStudio::SetCurrentStudio("best");
    album->AddStudioTime(SIM_RecordingStudio::GetCurrentStudio(), 1.0f);
    // One day in the best studio gives 0.6 × 0.5 × 0.95 = 0.285.
    EXPECT_NEAR(album->GetProductionQuality(), 0.6f * 0.5f * 0.95f, 1e-5f);
    // Fifty more days approach the 0.6 ceiling without passing it.
    for (int day = 0; day < 50; ++day)
        album->AddStudioTime(SIM_RecordingStudio::GetCurrentStudio(), 1.0f);
    EXPECT_LE(album->GetProductionQuality(), 0.6f);
    EXPECT_GT(album->GetProductionQuality(), 0.59f);

    // A mix of 0.5 gives 0.9 × 0.5 = 0.45, under the ceiling, so it stands.
    album->SetMixQuality(1.0f); // 0.9 from the studio, cut to the ceiling
    EXPECT_NEAR(album->GetProductionQuality(), 0.6f, 1e-5f);
    album->SetMixQuality(0.5f);
    EXPECT_NEAR(album->GetProductionQuality(), 0.45f, 1e-5f);

    SIM_RecordingStudio::SetCurrentStudio(nullptr);
    screens.Clear();
    album->SetMixQuality(1.0f);
    // With no studio current, neither the new mix nor the studio day changes the quality; each
    // call files its own report, hence two.
    album->AddStudioTime(nullptr, 1.0f);
    EXPECT_NEAR(album->GetProductionQuality(), 0.45f, 1e-5f);
    EXPECT_EQ(Reports("No recording studio"), 2);
}

TEST_F(AlbumTest, ADealPaysOnlyOnceTheProductionCostIsEarnedBack)
{
    OneDollarShare();
    SIM_Album* album = AlbumOf(8, 0.5f);
    // Cost 1000 at 1 per copy: 600 copies earn back 600, no royalty; 1200 are 200 past the cost,
    // giving 0.25 × 200 = 50; 1300 give 0.25 × 300 = 75, and only that 75 reaches the cash.
    album->AddCost(1000.0f);
    album->Release();
    Sign(0.25f);
    const float cash = SIM_GetFinances()->GetCash();
    // The note under the album's figures follows the deal: paying back, then royalties.
    const std::string payback = GTranslation::GetString("ALBUM_EARNINGS_PAYBACK");
    const std::string royalty = GTranslation::GetString("ALBUM_EARNINGS_ROYALTY");
    const std::string noDeal = GTranslation::GetString("ALBUM_EARNINGS_NODEAL");
    EXPECT_EQ(album->EarningsNote(), payback);
    album->SellCopies(600);
    EXPECT_NEAR(album->GetRoyaltiesEarned(), 0.0f, 1e-3f);
    EXPECT_EQ(album->EarningsNote(), payback);
    album->SellCopies(600);
    EXPECT_NEAR(album->GetRoyaltiesEarned(), 0.25f * 200.0f, 1e-3f);
    EXPECT_EQ(album->EarningsNote(), royalty);
    album->SellCopies(100);
    EXPECT_NEAR(album->GetRoyaltiesEarned(), 0.25f * 300.0f, 1e-3f);
    EXPECT_NEAR(album->GetTotalEarned(), 1300.0f, 1e-3f);
    EXPECT_EQ(album->GetCopiesSold(), 1300);
    EXPECT_NEAR(SIM_GetFinances()->GetCash() - cash, 75.0f, 1e-2f);

    SIM_GetRecordCompany()->Reset();
    // Without a deal the royalty equals the whole earnings from the first copy.
    SIM_Album* own = AlbumOf(8, 0.5f);
    own->AddCost(1000.0f);
    own->Release();
    own->SellCopies(50);
    EXPECT_FLOAT_EQ(own->GetRoyaltiesEarned(), own->GetTotalEarned()) << "unsigned: the whole share";
    EXPECT_EQ(own->EarningsNote(), noDeal);
    EXPECT_NE(noDeal, payback);
    EXPECT_NE(payback, royalty);
    // Adding INT32_MAX to 50 sold must stop at INT32_MAX rather than wrap.
    own->SellCopies(INT32_MAX);
    EXPECT_EQ(own->GetCopiesSold(), INT32_MAX) << "the counter saturates";
}

TEST_F(AlbumTest, OnlyReleasedAlbumsSellEachWeekAndOldOnesFadeAway)
{
    OneDollarShare();
    SetFame(100.0f);
    Set("RS_ALBUM_ROYALTY_ADJUSTER", 1.0f);
    Set("RS_ALBUM_ROYALTY_SUSTAIN", 0.5f);
    // Recalculate applies the hype effect, so GetValue below returns the hyped value.
    SIM_GetBand()->ApplyToAttribute("band_hype", 1.0f, 1.0f, "test");
    SIM_GetBand()->Recalculate();
    SIM_Album* draft = AlbumOf(8, 0.5f);
    draft->SetProductionQuality(1.0f);
    SIM_Album* released = AlbumOf(8, 0.5f);
    released->SetProductionQuality(1.0f);
    released->Release();
    SIM_Album::CalculateAllRoyalties();
    EXPECT_EQ(draft->GetCopiesSold(), 0);
    EXPECT_EQ(draft->GetWeeksSinceRelease(), 0);
    EXPECT_EQ(released->GetWeeksSinceRelease(), 1);
    const float hype = SIM_GetBand()->GetValue("band_hype");
    // One week at fame 100 and sustain 0.5 should sell about 100 × 0.5 × hype, checked within ten
    // per cent and one copy either way.
    const float expected = 100.0f * 0.5f * hype;
    EXPECT_GE(released->GetCopiesSold(), static_cast<int>(expected * 0.9f) - 1);
    EXPECT_LE(released->GetCopiesSold(), static_cast<int>(expected * 1.1f) + 1);

    // Weeks are clamped to MaxWeeks, and a week at that age adds no copies and no weeks.
    released->SetWeeksSinceRelease(SIM_Album::MaxWeeks + 5);
    EXPECT_EQ(released->GetWeeksSinceRelease(), SIM_Album::MaxWeeks);
    const int sold = released->GetCopiesSold();
    SIM_Album::CalculateAllRoyalties();
    EXPECT_EQ(released->GetCopiesSold(), sold) << "years on, a week sells nothing";
    EXPECT_EQ(released->GetWeeksSinceRelease(), SIM_Album::MaxWeeks);
}

TEST_F(AlbumTest, TheNewestReleaseIsTheOneWithFewestWeeks)
{
    EXPECT_EQ(SIM_Album::GetNewestAlbum(), nullptr);
    SIM_Album* older = AlbumOf(8, 0.5f);
    SIM_Album* newer = AlbumOf(8, 0.5f);
    // An album still in development must never count as the newest release.
    AlbumOf(8, 0.5f); // still in development
    older->Release();
    newer->Release();
    older->SetWeeksSinceRelease(5);
    newer->SetWeeksSinceRelease(3);
    EXPECT_EQ(SIM_Album::GetNewestAlbum(), newer);
    newer->SetWeeksSinceRelease(5);
    // On equal weeks, the album released first is returned.
    EXPECT_EQ(SIM_Album::GetNewestAlbum(), older) << "the first of equals";
    EXPECT_NE(older->GetAlbumID(), newer->GetAlbumID());
}

TEST_F(AlbumTest, ARecordingDayIsFreeOnlyUnderADeal)
{
    SIM_GetFinances()->SetCash(5000.0f);
    SIM_RecordingStudio::SetCurrentStudio("cheap");
    SIM_RecordingStudio* studio = SIM_RecordingStudio::GetCurrentStudio();
    ASSERT_NE(studio, nullptr);
    SIM_Album* album = AlbumOf(8, 0.5f);
    // One day in cheap takes 100 from 5000; signed, the second day costs no cash but still adds
    // 100 to the album's production cost.
    studio->Use(album);
    EXPECT_FLOAT_EQ(SIM_GetFinances()->GetCash(), 4900.0f);
    Sign(0.3f);
    studio->Use(album);
    EXPECT_FLOAT_EQ(SIM_GetFinances()->GetCash(), 4900.0f);
    EXPECT_FLOAT_EQ(album->GetProductionCost(), 200.0f) << "a signed band's album still owes its days";
    EXPECT_EQ(album->GetDaysInStudio(), 2);
    screens.Clear();
    // A day with no album is reported once and adds no day to the album.
    studio->Use(nullptr);
    EXPECT_EQ(screens.reports.size(), 1u);
    EXPECT_EQ(album->GetDaysInStudio(), 2);
}

// An album is recorded with a studio chosen, its tracks complete and a title; when not, the
// reason names every part missing: what to do about the studio (choose one, or wait for
// the cheapest to come within the cash, or nothing when there is none), then the tracks
// still to choose, then the title.
TEST_F(AlbumTest, AnAlbumSaysEverythingItLacksBeforeItIsRecorded)
{
    // Each expected reason is built from its translation, so the test checks order and joining,
    // not wording: studio, then tracks, then title, joined by single spaces. Cash 100 covers
    // cheap's 100, so the band is told to pick; 99 covers nothing. Five tracks are three short of
    // eight. A title of blanks counts as none. Once a studio is current, cash 0 does not block
    // recording.
    const std::string pick = Worded("NEWALBUM_FINISH_PICKSTUDIO_TOOLTIP");
    const std::string broke = Worded("NEWALBUM_FINISH_NOSTUDIO_TOOLTIP",
                                     {{"<COST>", FormatMoney(100.0f)}, {"<CASH>", FormatMoney(99.0f)}});
    const std::string threeShort = Worded("NEWALBUM_FINISH_TRACKS_TOOLTIP", {{"<COUNT>", "3"}});
    const std::string untitled = Worded("NEWALBUM_FINISH_NOTITLE_TOOLTIP");
    const struct {
        const char* what;
        int tracks;
        const char* studio; // the current one; null for none
        float cash;
        bool studios;
        const char* title;
        std::string why; // empty: it may be recorded
    } cases[] = {
        {"ready", 8, "cheap", 0.0f, true, "Low Tide", ""},
        {"no studio chosen", 8, nullptr, 100.0f, true, "Low Tide", pick},
        {"every studio too dear", 8, nullptr, 99.0f, true, "Low Tide", broke},
        {"three tracks short", 5, "best", 0.0f, true, "Low Tide", threeShort},
        {"short and broke", 5, nullptr, 99.0f, true, "Low Tide", broke + " " + threeShort},
        {"no title", 8, "cheap", 0.0f, true, "", untitled},
        {"a title of blanks", 8, "cheap", 0.0f, true, " \t ", untitled},
        {"nothing at all", 5, nullptr, 99.0f, true, "", broke + " " + threeShort + " " + untitled},
        {"no studios at all", 9, nullptr, 1000.0f, false, "Low Tide", Worded("NEWALBUM_FINISH_NOSTUDIOS_TOOLTIP")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Closing the studios is the last case, because nothing in the loop opens them again;
        // SetUp reloads them for the next test.
        if (!c.studios)
            SIM_RecordingStudio::Close();
        SIM_GetFinances()->SetCash(c.cash);
        // Cleared each case so one case's studio never carries into the next.
        SIM_RecordingStudio::SetCurrentStudio(nullptr);
        if (c.studio)
            SIM_RecordingStudio::SetCurrentStudio(std::string(c.studio));
        SIM_Album* album = AlbumOf(c.tracks, 0.5f);
        album->SetTitle(c.title);
        const SIM_Permit may = album->MayRecord();
        EXPECT_EQ(may.ok, c.why.empty());
        EXPECT_EQ(may.why, c.why);
    }
}

// A studio day is hired only within the cash, the reason quoting the day's cost and the
// cash; another day in the studio chosen likewise.
TEST_F(AlbumTest, AStudioDayIsHiredOnlyWithinTheCash)
{
    SIM_RecordingStudio::SetCurrentStudio("best");
    SIM_RecordingStudio* best = SIM_RecordingStudio::GetCurrentStudio();
    // A cash of exactly 1000 hires best; one short makes it unaffordable, and the reason quotes
    // both sums.
    SIM_GetFinances()->SetCash(1000.0f);
    EXPECT_TRUE(best->MayHire().ok);
    EXPECT_TRUE(SIM_RecordingStudio::MayStayAnotherDay().ok);
    SIM_GetFinances()->SetCash(999.0f);
    EXPECT_FALSE(best->Affordable());
    EXPECT_EQ(best->MayHire().why,
              Worded("STUDIO_TOO_DEAR_TOOLTIP", {{"<COST>", FormatMoney(1000.0f)}, {"<CASH>", FormatMoney(999.0f)}}));
    const std::string noDay = Worded("STUDIO_FINISH_NOSTUDIO_TOOLTIP", {{"<CASH>", FormatMoney(999.0f)}});
    EXPECT_EQ(SIM_RecordingStudio::MayStayAnotherDay().why, noDay) << "chosen, but out of reach now";
    // Validating drops the studio, and the reason for another day stays the same.
    SIM_RecordingStudio::ValidateStudio();
    EXPECT_EQ(SIM_RecordingStudio::MayStayAnotherDay().why, noDay) << "given up";
}

TEST_F(AlbumTest, TheCurrentStudioIsChosenValidatedAndForgotten)
{
    // best and same share quality 0.9; best, listed first, wins.
    SIM_RecordingStudio::ChooseBestStudio();
    EXPECT_EQ(SIM_RecordingStudio::GetCurrentStudio()->GetName(), "best") << "the first of equals";
    SIM_GetFinances()->SetCash(999.0f);
    Sign(0.3f);
    // A signed band with 999 loses best, whose day costs 1000.
    SIM_RecordingStudio::ValidateStudio();
    EXPECT_EQ(SIM_RecordingStudio::GetCurrentStudio(), nullptr) << "even a signed band must afford a day";
    SIM_RecordingStudio::SetCurrentStudio("cheap");
    screens.Clear();
    // An unknown name is reported and the current studio stays cheap.
    SIM_RecordingStudio::SetCurrentStudio(std::string("nowhere"));
    EXPECT_EQ(Reports("Failed to set recording studio"), 1);
    EXPECT_EQ(SIM_RecordingStudio::GetCurrentStudio()->GetName(), "cheap");
    SIM_RecordingStudio::Close();
    EXPECT_EQ(SIM_RecordingStudio::GetCurrentStudio(), nullptr) << "a deleted studio is never current";
    SIM_RecordingStudio::ChooseBestStudio();
    EXPECT_EQ(SIM_RecordingStudio::GetCurrentStudio(), nullptr);
}

TEST_F(AlbumTest, ScoutsComeToBigEnoughVenues)
{
    // Venue capacities 199 and 200 straddle the minimum of 200, so the limit is inclusive; base
    // chance 1 makes a scout certain and 0 rules one out.
    UseVenues({"small,Small,LOCAL,0,0,0,199,0,0,1,1,1,80,d,s,b", "edge,Edge,LOCAL,0,0,0,200,0,0,1,1,1,80,d,s,b"});
    Set("RS_COMPANY_SCOUT_MINCAPACITY", 200.0f);
    Set("RS_COMPANY_SCOUT_BASECHANCE", 1.0f);
    SIM_Gig small(Venue("small"), SIM_Gig::NORMAL);
    SIM_Gig edge(Venue("edge"), SIM_Gig::NORMAL);
    SIM_RecordCompany* company = SIM_GetRecordCompany();
    EXPECT_FALSE(company->AttendedGig(SIM_Performance::CreateWithFigures(&small, 1.0f, 199)));
    // The company's name stays the default until a scout has come.
    EXPECT_EQ(company->GetGUIName(), SIM_RecordCompany::DefaultName);
    EXPECT_TRUE(company->AttendedGig(SIM_Performance::CreateWithFigures(&edge, 1.0f, 200)));
    EXPECT_FALSE(company->GetGUIName().empty());
    Set("RS_COMPANY_SCOUT_BASECHANCE", 0.0f);
    EXPECT_FALSE(company->AttendedGig(SIM_Performance::CreateWithFigures(&edge, 1.0f, 200)));
    // Frees the performances each case created.
    SIM_Performance::Close();
}

TEST_F(AlbumTest, TheOfferChanceGrowsWithFameFillAndQuality)
{
    UseTwoVenues();
    Set("RS_COMPANY_OFFER_BASECHANCE", 0.1f);
    Set("RS_DEAL_FAME_MODIFIER", 0.2f);
    Set("RS_DEAL_ATTENDENCE_MODIFIER", 0.3f);
    Set("RS_DEAL_QUALITY_MODIFIER", 0.4f);
    SIM_Gig gig(Venue("club"), SIM_Gig::NORMAL); // 300 seats
    struct Case {
        float fame, quality;
        int attendance;
        float chance;
    } cases[] = {{39.9f, 1.0f, 300, 0.0f},    {40.0f, 0.0f, 0, 0.1f + 0.2f * 0.08f},
                 {500.0f, 0.5f, 300, 0.8f},   {600.0f, 1.0f, 600, 1.0f},
                 {250.0f, 0.0f, 150, 0.1f + 0.1f + 0.15f}};
    for (const Case& c : cases) {
        SetFame(c.fame);
        SIM_Performance* p = SIM_Performance::CreateWithFigures(&gig, c.quality, c.attendance);
        EXPECT_NEAR(SIM_RecordCompany::OfferChance(p), c.chance, 1e-4f) << c.fame;
    }
    SetFame(39.9f);
    // A certain base chance still makes no offer below fame 40.
    Set("RS_COMPANY_OFFER_BASECHANCE", 1.0f);
    EXPECT_FALSE(SIM_GetRecordCompany()->OfferedDeal(SIM_Performance::All.back()));
    SIM_Performance::Close();
}

TEST_F(AlbumTest, TheTermsAndSigning)
{
    SIM_RecordCompany* company = SIM_GetRecordCompany();
    // Deals are put together 50 times, and each draw must lie in marketing 0.1 to 0.3 and royalty
    // 0.2 to 0.5.
    for (int i = 0; i < 50; ++i) {
        company->PutTogetherDeal();
        EXPECT_TRUE(company->GetMarketing() >= 0.1f && company->GetMarketing() <= 0.3f);
        EXPECT_TRUE(company->GetRoyalty() >= 0.2f && company->GetRoyalty() <= 0.5f);
    }
    // A businessman scales both marketing bounds by 1.12 (0.1 to 0.112, 0.3 to 0.336) and both
    // royalty bounds by 1.2 (0.2 to 0.24, 0.5 to 0.6).
    Hire(INSTRUMENT_DRUMS, 0.5f, {"businessman"});
    for (int i = 0; i < 50; ++i) {
        company->PutTogetherDeal();
        EXPECT_TRUE(company->GetMarketing() >= 0.112f && company->GetMarketing() <= 0.336f + 1e-5f);
        EXPECT_TRUE(company->GetRoyalty() >= 0.24f && company->GetRoyalty() <= 0.6f + 1e-5f);
    }
    const float hype = SIM_GetBand()->GetValue("band_hype");
    company->SignDeal();
    // Recalculate applies signing's effect before hype is compared.
    SIM_GetBand()->Recalculate();
    EXPECT_TRUE(company->IsSigned());
    EXPECT_GT(SIM_GetBand()->GetValue("band_hype"), hype);

    SIM_GetSim()->Reset();
    EXPECT_FALSE(company->IsSigned()) << "a new game starts unsigned";
    EXPECT_FLOAT_EQ(company->GetRoyalty(), 0.0f);
    // A load restores name, signing and royalty without a new deal.
    company->Restore("Saved Label", true, 0.4f, 0.2f);
    EXPECT_TRUE(company->IsSigned());
    EXPECT_EQ(company->GetGUIName(), "Saved Label");
    EXPECT_FLOAT_EQ(company->GetRoyalty(), 0.4f);
}

// What came of a gig for the company: no scout for a signed band or a small room, and a
// scout who offers or does not.
TEST_F(AlbumTest, AScoutedGigEndsInAnOfferOrNone)
{
    UseTwoVenues();
    Set("RS_COMPANY_SCOUT_MINCAPACITY", 200.0f);
    Set("RS_COMPANY_SCOUT_BASECHANCE", 1.0f);
    // Both chances are 1, so only fame and signing decide: fame 40 offers, 39 scouts without an
    // offer, and a signed band sees no scout.
    Set("RS_COMPANY_OFFER_BASECHANCE", 1.0f);
    SIM_Gig gig(Venue("club"), SIM_Gig::NORMAL); // 300 seats
    SIM_RecordCompany* company = SIM_GetRecordCompany();
    const struct {
        const char* what;
        float fame;
        bool isSigned;
        SIM_RecordCompany::SCOUTING result;
    } cases[] = {
        {"offer", 40.0f, false, SIM_RecordCompany::SCOUT_OFFER},
        {"too little fame for an offer", 39.0f, false, SIM_RecordCompany::SCOUT_NO_OFFER},
        {"signed already", 400.0f, true, SIM_RecordCompany::SCOUT_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        company->Reset();
        if (c.isSigned)
            Sign(0.3f);
        SetFame(c.fame);
        EXPECT_EQ(company->ScoutGig(SIM_Performance::CreateWithFigures(&gig, 0.5f, 300)), c.result);
    }
    company->Reset();
    // With no scouting chance, and with no performance, nobody comes.
    Set("RS_COMPANY_SCOUT_BASECHANCE", 0.0f);
    EXPECT_EQ(company->ScoutGig(SIM_Performance::CreateWithFigures(&gig, 0.5f, 300)), SIM_RecordCompany::SCOUT_NONE);
    EXPECT_EQ(company->ScoutGig(nullptr), SIM_RecordCompany::SCOUT_NONE);
    SIM_Performance::Close();
}

// The mixing desk: the members on its strips, happiness from a fader against the others,
// quality from the fader against its ideal and the drive; releasing the album moves each
// member's motivation by his happiness, spends the day in the studio and mixes it as the
// desk read before anyone's mood moved.
TEST_F(AlbumTest, TheDeskMixesTheAlbumAndMovesTheMembersMoods)
{
    QuietMotivation();
    Set("RS_DEMOCD_HAPPINESS", 0.1f);
    Set("RS_MOTIVATION_DEGRADE", 0.9f);
    SIM_Musician* one = Hire(INSTRUMENT_DRUMS);
    {
        SIM_MixingDesk alone;
        EXPECT_EQ(alone.GetMusician(0), one);
        EXPECT_EQ(alone.GetMusician(1), nullptr);
        // Levels are clamped to 1, and strips past the band give no musician, no happiness and no
        // quality.
        alone.SetLevel(0, 0.75f);
        EXPECT_FLOAT_EQ(alone.GetHappiness(0), 0.5f) << "the others' mean is one half with no others";
        alone.SetLevel(0, 7.0f);
        EXPECT_FLOAT_EQ(alone.GetLevel(0), 1.0f);
        EXPECT_EQ(alone.GetHappiness(1), 0.0f);
        EXPECT_EQ(alone.GetStripQuality(9), 0.0f);
    }
    SIM_Musician* two = Hire(INSTRUMENT_BASS);
    SIM_MixingDesk desk;
    ASSERT_EQ(desk.GetMusician(1), two);
    // At 0.9 against 0.4 the louder member is fully happy, 1, and the quieter fully unhappy, -1.
    desk.SetLevel(0, 0.9f);
    desk.SetLevel(1, 0.4f);
    EXPECT_FLOAT_EQ(desk.GetHappiness(0), 1.0f);
    EXPECT_FLOAT_EQ(desk.GetHappiness(1), -1.0f);
    // On its ideal with no drive (an uninspired player character): three quarters.
    SIM_GetRiza()->GetAttribute("inspiration")->SetValue(0.0f);
    desk.SetTarget(0, 0.9f);
    desk.SetTarget(1, 0.9f);
    // On target with no inspiration the first strip gives 0.75 and the second half that; the
    // desk's quality is their mean, 0.5625.
    EXPECT_FLOAT_EQ(desk.GetStripQuality(0), 0.75f);
    EXPECT_FLOAT_EQ(desk.GetStripQuality(1), 0.75f * 0.5f);
    EXPECT_FLOAT_EQ(desk.GetQuality(), (0.75f + 0.375f) / 2.0f);

    SIM_GetFinances()->SetCash(5000.0f);
    SIM_RecordingStudio::SetCurrentStudio("cheap");
    SIM_Album* album = AlbumOf(8, 1.0f);
    const float before[] = {one->GetMotivation(), two->GetMotivation()};
    // Read before release, since releasing moves motivations; cheap's quality 0.5 times this mix,
    // held under the ceiling, becomes the album's quality after one 100 day.
    const float mix = desk.GetQuality();
    desk.ReleaseAlbum(album);
    EXPECT_EQ(album->GetMode(), 1);
    EXPECT_EQ(album->GetDaysInStudio(), 1);
    EXPECT_FLOAT_EQ(SIM_GetFinances()->GetCash(), 4900.0f);
    EXPECT_FLOAT_EQ(album->GetProductionQuality(), std::min(0.5f * mix, album->GetMaximumQuality()));
    EXPECT_GT(one->GetMotivation(), before[0]);
    EXPECT_LT(two->GetMotivation(), before[1]);
    // Both members carry the effect, the happy one raised by it and the unhappy one lowered.
    EXPECT_TRUE(HasEffectNamed(one->GetMotivationAttribute(), "Demo cd"));
    EXPECT_TRUE(HasEffectNamed(two->GetMotivationAttribute(), "Demo cd"));

    // A member who left since the desk opened is not touched; a deleted one is forgotten.
    SIM_MixingDesk next;
    // two leaves the band after this desk is built, and one is forgotten, so the release leaves
    // two's motivation as it was.
    SIM_GetBand()->RemoveMusician(two);
    next.ForgetMusician(one);
    EXPECT_EQ(next.GetMusician(0), nullptr);
    const float left = two->GetMotivation();
    next.ReleaseAlbum(AlbumOf(8, 1.0f));
    EXPECT_FLOAT_EQ(two->GetMotivation(), left);
    screens.Clear();
    // A null album is reported once.
    next.ReleaseAlbum(nullptr);
    EXPECT_EQ(screens.reports.size(), 1u);
}
