// Playing a gig: who misses it, the quality and attendance, the money and merchandise, the
// damage destructive members do, the effects, and gigs that can no longer be played.
#include "career/GigFixture.h"

#include "career/SIM_Album.h"
#include "career/SIM_Asset.h"
#include "career/SIM_AssetKinds.h"
#include "career/SIM_Performance.h"
#include "engine/IniLoader.h"
#include "sim/SIM_Commenter.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_Message.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_Personality.h"
#include "sim/SIM_Statistics.h"

#include <algorithm>
#include <cmath>

namespace {
class PerformanceTest : public GigTest {
protected:
    // Every test here plays at one hall. The instrument and backstage destruction chances are 0,
    // so no random damage changes the sums, and the cash is enough for any booking.
    void SetUp() override
    {
        GigTest::SetUp();
        // "hall": 100 seats, $5 tickets, rental 50, expectations 1.
        UseVenues({"hall,The Hall,LOCAL,0,0.5,2,100,50,0,5,1,1,80,d,hall.jpg,b"});
        QuietMotivation();
        Set("RS_DESTROY_INSTRUMENT_CHANCE", 0.0f);
        Set("RS_DESTROY_BACKSTAGE_CHANCE", 0.0f);
        SIM_GetFinances()->SetCash(10000.0f);
    }
    // A full, rested, motivated band with enough songs, famous enough to sell out.
    void ReadyToPlay()
    {
        // Each member gets no stress and a motivation raised by 0.4, and fame is set to 100, which
        // the played-gig test shows fills the hall's 100 seats.
        ReadyBand(0.6f);
        for (SIM_Musician* m : SIM_GetBand()->GetMembers()) {
            m->GetStress()->SetValue(0.0f);
            SetMotivation(m, 0.4f);
        }
        SetFame(100.0f);
    }
    static SIM_Performance* Play(SIM_Gig::GIGTYPE type = SIM_Gig::NORMAL)
    {
        // Books the hall, which pays its hire, and plays the gig at once; the result is the
        // performance, whether cancelled or not.
        return SIM_Performance::Create(BookAt(Venue("hall"), type));
    }
};
} // namespace

TEST_F(PerformanceTest, TheMissChanceTable)
{
    // In this table, stress above 0.8 counts as a crisis.
    Set("RS_STRESS_CRISIS", 0.8f);
    struct Case {
        const char* name;
        float stress;
        float motivationChange; // motivation 0.5 + this, clamped, before stress penalties
        bool lazy;
        float chance;
    } cases[] = {
        {"rested and keen", 0.0f, 0.3f, false, 0.0f},
        {"just past the crisis", 0.81f, 5.0f, false, 0.38f},
        {"at the end of his rope", 0.99f, 5.0f, false, 0.02f},
        {"without any motivation", 0.0f, -5.0f, false, 0.48f},
        {"lazy without motivation", 0.0f, -5.0f, true, 0.72f},
    };
    // Without motivation the chance is 0.48, and the lazy trait raises it to 0.72, half as much
    // again. Stress just past the crisis gives 0.38, but stress of 0.99 gives only 0.02.
    for (const Case& c : cases) {
        SIM_Musician* m = c.lazy ? Make(INSTRUMENT_BASS, 0.5f, {"lazy"}) : Make(INSTRUMENT_BASS);
        m->GetStress()->SetValue(c.stress);
        SetMotivation(m, c.motivationChange);
        EXPECT_NEAR(SIM_Performance::MissChance(m), c.chance, 1e-4f) << c.name;
    }
}

TEST_F(PerformanceTest, EveryMemberWhoMissesIsListedAndTheGigIsCalledOff)
{
    ReadyToPlay();
    Set("RS_STRESS_CRISIS", 0.0f); // any stress is a crisis: a certain miss
    // Half the per-gig costs are charged when the gig is called off.
    Set("RS_GIG_CANCEL_EXPENSES_PERCENTAGE", 0.5f);
    const auto& members = SIM_GetBand()->GetMembers();
    // The roadie gives a per-gig cost above zero, so the cancel charge has something to halve.
    SIM_Asset::GetByName("roadie")->Purchase(false);
    const float perGig = SIM_Asset::GetPerGigCosts();
    const float cash = SIM_GetFinances()->GetCash();
    SIM_Gig* gig = BookAt(Venue("hall"));
    // The stress is set after booking, so only the second and fourth members miss.
    members[1]->GetStress()->SetValue(0.01f);
    members[3]->GetStress()->SetValue(0.01f);
    // The charge is measured from after the booking, which leaves the hire out of it.
    const float afterBooking = SIM_GetFinances()->GetCash();
    // The option is made by hand with a yes permit, so activating it plays the gig directly.
    SIM_DailyOption* option = SIM_DailyOption::Create(SIM_DailyOption::GIG, gig, "t", "", "", SIM_Permit::Yes());
    screens.Clear();
    option->Activate();
    ASSERT_EQ(SIM_Performance::All.size(), 1u);
    const SIM_Performance* p = SIM_Performance::All[0];
    EXPECT_TRUE(p->IsCancelled());
    EXPECT_EQ(p->GetMissed(), (std::vector<SIM_Musician*> {members[1], members[3]}));
    EXPECT_TRUE(screens.Has("OpenCancelledGig"));
    EXPECT_EQ(SIM_Gig::CancelledGigs, std::vector<SIM_Gig*> {gig});
    EXPECT_NEAR(afterBooking - SIM_GetFinances()->GetCash(), 0.5f * perGig, 1e-3f);
    EXPECT_LT(SIM_GetFinances()->GetCash(), cash);
    // A gig that was called off is not counted as played.
    EXPECT_EQ(SIM_GetStatistics()->GetIntCounter(SIM_Statistics::GIGS_PLAYED), 0);
}

// Who misses a gig says why, and the player reads it on the next morning's page, when
// the gig is last night's: the line says so, the tired and the unhappy alike.
TEST_F(PerformanceTest, TheLinesOfAGigCalledOffSpeakOfLastNightOnTheNextMorning)
{
    ReadyToPlay();
    SIM_Gig* gig = BookAt(Venue("hall"));
    ComeToGigDay();
    Set("RS_STRESS_CRISIS", 0.0f); // any stress is a crisis
    const auto& members = SIM_GetBand()->GetMembers();
    SIM_Musician* unhappy = members[1];
    SIM_Musician* tired = members[3];
    // At stress 0.01, with the crisis at 0, this member misses without being tired. The tired one
    // adds high stress, laziness and no motivation, so its miss chance reaches 1.
    unhappy->GetStress()->SetValue(0.01f); // a certain miss, not tired
    tired->GetStress()->SetValue(0.9f);
    tired->AddPersonality(SIM_Personality::GetByName("lazy"));
    SetMotivation(tired, -5.0f); // with the stress and laziness, a certain miss
    ASSERT_GE(SIM_Performance::MissChance(tired), 1.0f);
    // Nothing else on their minds the next morning: the night's lines are what they say.
    for (SIM_Musician* m : {unhappy, tired})
        for (int type = 0; type < SIM_Commenter::NUM_TYPES; ++type)
            m->GetCommenter()->SetDamping(SIM_Commenter::TYPE(type), 1.0f);
    SIM_DailyOption::Create(SIM_DailyOption::GIG, gig, "t", "", "", SIM_Permit::Yes())->Activate();
    ASSERT_TRUE(SIM_Performance::All.back()->IsCancelled());

    SIM_GetSim()->EndDay(); // the cancelled-gig screen closes
    // Reads a section of strings.ini by its numbered keys and wraps each line in quotes, so it can
    // be compared with the message text.
    const auto linesOf = [](const std::string& section) {
        IniLoader loader;
        loader.LoadSection(section, "data/strings.ini");
        std::vector<std::string> lines;
        for (int i = 0; i < loader.GetNumKeys(); ++i)
            lines.push_back("\"" + loader.GetValue(std::to_string(i)) + "\"");
        return lines;
    };
    const struct {
        const char* who;
        SIM_Musician* member;
        const char* section;
    } speakers[] = {{"unhappy", unhappy, "GIG_CANCELLED_TOOUNHAPPY_AFTER"}, {"tired", tired, "GIG_CANCELLED_TOOTIRED_AFTER"}};
    for (const auto& speaker : speakers) {
        SCOPED_TRACE(speaker.who);
        std::vector<std::string> said;
        for (const SIM_Message* message : SIM_Message::All)
            if (message->GetMusician() == speaker.member)
                said.push_back(message->GetMessageText());
        // Each member says exactly one thing, and it must be one of the lines in that member's
        // section.
        ASSERT_EQ(said.size(), 1u);
        const std::vector<std::string> lines = linesOf(speaker.section);
        EXPECT_NE(std::find(lines.begin(), lines.end(), said[0]), lines.end()) << said[0];
    }
}

TEST_F(PerformanceTest, AGigTheBandCanNoLongerPlayIsCalledOffWithoutACrash)
{
    SIM_Performance* p = Play(); // no members, three songs
    EXPECT_TRUE(p->IsCancelled());
    EXPECT_TRUE(p->GetMissed().empty());
    // CalculatePerformance gives 0 for a band with no members.
    EXPECT_EQ(SIM_Performance::CalculatePerformance(), 0.0f);
    EXPECT_EQ(SIM_Gig::CancelledGigs.size(), 1u);
}

TEST_F(PerformanceTest, APlayedGigPaysItsTicketsAndMerchandiseAndShowsItsProfit)
{
    ReadyToPlay();
    Set("RS_MERCHANDISE_SCALAR", 100.0f); // everyone who can buy does
    auto* shirts = dynamic_cast<SIM_Merchandise*>(SIM_Asset::GetByName("tshirts(20)"));
    ASSERT_NE(shirts, nullptr);
    shirts->Purchase(false); // 20 in stock, 40 wanted
    // The roadie adds a per-gig cost that the profit must subtract.
    SIM_Asset::GetByName("roadie")->Purchase(false);
    const float perGig = SIM_Asset::GetPerGigCosts();
    SIM_Gig* gig = BookAt(Venue("hall"));
    // The cash is noted after booking, so the hire was paid before the show.
    const float cash = SIM_GetFinances()->GetCash();
    SIM_Performance* p = SIM_Performance::Create(gig);
    ASSERT_FALSE(p->IsCancelled());
    // Fame 100 draws a full house in the hall's 100 seats.
    EXPECT_EQ(p->GetAttendence(), 100);
    EXPECT_TRUE(p->IsSoldOut());
    // Shirt sales stop at the stock, which leaves none.
    EXPECT_EQ(p->GetSales(SIM_Performance::TSHIRTS), 20);
    EXPECT_EQ(shirts->GetQuantity(), 0);
    EXPECT_EQ(p->GetSales(SIM_Performance::SWEATSHIRTS), 0) << "none in stock";
    EXPECT_FLOAT_EQ(p->GetMerchandiseSales(), 20.0f * shirts->GetUnitPrice());
    // 100 seats at $5 each make 500.
    EXPECT_FLOAT_EQ(p->GetTicketSales(), 500.0f);
    // The hire as booking charged it, less the discount of any business-minded member.
    EXPECT_FLOAT_EQ(p->GetVenueHire(), SIM_Finances::DiscountedPrice(50.0f));
    EXPECT_NEAR(p->GetProfit(), 500.0f + p->GetMerchandiseSales() + p->GetAlbumIncome() - p->GetVenueHire() - perGig,
                1e-3f);
    // The cash change since booking is the profit plus the hire, because the profit subtracts a
    // hire that was already paid at booking.
    EXPECT_NEAR(SIM_GetFinances()->GetCash() - cash, p->GetProfit() + p->GetVenueHire(), 1e-2f);
    EXPECT_EQ(SIM_Gig::PlayedGigs, std::vector<SIM_Gig*> {gig});
    EXPECT_EQ(SIM_GetStatistics()->GetIntCounter(SIM_Statistics::GIGS_PLAYED), 1);
    EXPECT_EQ(SIM_GetStatistics()->GetIntCounter(SIM_Statistics::TOTAL_AUDIENCE), 100);
    // Playing the gig leaves the hall bored.
    EXPECT_TRUE(Venue("hall")->IsBored());
    EXPECT_GE(p->GetQuality(), 0.0f);
    EXPECT_LE(p->GetQuality(), 1.0f);
    for (int a = 0; a < SIM_Performance::NUM_ASPECTS; ++a) {
        const float v = p->GetPerformanceAspect(SIM_Performance::PERFORMANCE_ASPECTS(a));
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << a;
    }
    // If the check fails, the first report is printed.
    EXPECT_TRUE(screens.reports.empty()) << screens.reports.front();
}

// Each money line of a gig's result is what moved the cash under its kind, discount and
// all, and the profit less the damage is the whole change of the cash from the booking to
// the end of the show. Two business-minded members haggle the room hire (and a wrecked
// dressing room) down by twice the balance value's percent.
TEST_F(PerformanceTest, TheResultsHireAndProfitAreWhatMovedTheCash)
{
    // The band of six has two businessmen and a destructive singer, all at 0.6.
    for (INSTRUMENT i : {INSTRUMENT_DRUMS, INSTRUMENT_BASS})
        Hire(i, 0.6f, {"businessman"});
    for (INSTRUMENT i : {INSTRUMENT_GUITAR, INSTRUMENT_KEYBOARD, INSTRUMENT_SAXOPHONE})
        Hire(i, 0.6f);
    Hire(INSTRUMENT_VOCALS, 0.6f, {"destructive"});
    // Adds blank songs up to the number a gig needs, then sets each song to quality 0.6.
    const int wanted = static_cast<int>(SIM_GetGlobalVariables()->Get("RS_SONGS_REQ_FOR_GIG"));
    while (static_cast<int>(SIM_Song::All.size()) < wanted)
        new SIM_Song;
    for (SIM_Song* s : SIM_Song::All)
        s->SetQuality(0.6f);
    SIM_Asset::GetByName("roadie")->Purchase(false); // crew and kit cost something each gig
    SetFame(100.0f);
    struct Case {
        const char* what;
        float percent;  // RS_BUSINESS_DISCOUNT: two members get twice it
        const char* rental;
        float hire;     // what booking takes and the result shows
        SIM_Gig::GIGTYPE type;
        float wreck;    // RS_DESTROY_BACKSTAGE_CHANCE
    };
    // Two businessmen double the percent. At 5% the hire is 10% lower, so 60 becomes 54, and 33.33
    // becomes 29.997, which is 30 to the cent. At 12.5% the hire is 25% lower, so 20 becomes 15. A
    // charity gig hires nothing, whatever the percent.
    const Case cases[] = {
        {"no discount", 0.0f, "60", 60.0f, SIM_Gig::NORMAL, 0.0f},
        {"a tenth off", 5.0f, "60", 54.0f, SIM_Gig::NORMAL, 0.0f},
        {"a tenth off, to the cent", 5.0f, "33.33", 30.0f, SIM_Gig::NORMAL, 0.0f},
        {"a quarter off and a wrecked dressing room", 12.5f, "20", 15.0f, SIM_Gig::NORMAL, 1.0f},
        {"a charity gig hires nothing", 5.0f, "60", 0.0f, SIM_Gig::CHARITY, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case reads the hall again with its own rental in the eighth cell.
        UseVenues({(std::string("hall,The Hall,LOCAL,0,0.5,2,100,") + c.rental + ",0,5,1,1,80,d,hall.jpg,b").c_str()});
        Set("RS_BUSINESS_DISCOUNT", c.percent);
        Set("RS_DESTROY_BACKSTAGE_CHANCE", c.wreck);
        // Stress and motivation are reset in each case, so no member misses and the gig is played.
        for (SIM_Musician* m : SIM_GetBand()->GetMembers()) {
            m->GetStress()->SetValue(0.0f);
            SetMotivation(m, 0.4f);
        }
        SIM_Finances* money = SIM_GetFinances();
        money->SetCash(10000.0f);
        // The totals for each kind are taken before booking, so the hire and every line of the
        // show can be read off as differences.
        const SIM_Finances::ByKind before = money->GetTotals();
        const float cashBefore = money->GetCash();
        SIM_Gig* gig = BookAt(Venue("hall"), c.type);
        EXPECT_NEAR(cashBefore - money->GetCash(), c.hire, 0.001f);
        EXPECT_FLOAT_EQ(gig->GetHireCharged(), c.hire);
        SIM_Performance* p = SIM_Performance::Create(gig);
        ASSERT_FALSE(p->IsCancelled());
        const SIM_Finances::ByKind& after = money->GetTotals();
        // Each kind's change since before the booking; costs show as falls, so they are negated
        // before they are compared.
        const auto moved = [&](SIM_Finances::Kind kind) { return static_cast<float>(after[kind] - before[kind]); };
        EXPECT_FLOAT_EQ(p->GetVenueHire(), c.hire);
        EXPECT_NEAR(-moved(SIM_Finances::VENUE_HIRE), p->GetVenueHire(), 0.001f);
        EXPECT_NEAR(moved(SIM_Finances::TICKETS), p->GetTicketSales(), 0.001f);
        EXPECT_NEAR(moved(SIM_Finances::MERCHANDISE), p->GetMerchandiseSales(), 0.001f);
        EXPECT_GT(p->GetPerGigCosts(), 0.0f);
        EXPECT_NEAR(-moved(SIM_Finances::GIG_COSTS), p->GetPerGigCosts(), 0.001f);
        EXPECT_NEAR(-moved(SIM_Finances::DAMAGE), p->GetDamage(), 0.001f);
        // Damage appears exactly when the backstage chance is on, the charity gig included.
        EXPECT_EQ(p->GetDamage() > 0.0f, c.wreck > 0.0f);
        // The whole cash change since before booking is the profit less the damage.
        EXPECT_NEAR(money->GetCash() - cashBefore, p->GetProfit() - p->GetDamage(), 0.01f);
    }
}

TEST_F(PerformanceTest, ACharityGigDrawsMoreAndEarnsNoTickets)
{
    ReadyToPlay();
    SetFame(1.0f); // 15 potential listeners before hype: never sold out
    // With 100000 seats the gig can never sell out.
    UseVenues({"hall,The Hall,LOCAL,0,0.5,2,100000,50,0,5,1,1,80,d,hall.jpg,b"});
    const float cash = SIM_GetFinances()->GetCash();
    SIM_Performance* p = Play(SIM_Gig::CHARITY);
    ASSERT_FALSE(p->IsCancelled());
    EXPECT_FLOAT_EQ(cash, SIM_GetFinances()->GetCash()) << "no rental, no tickets, no costs";
    EXPECT_FLOAT_EQ(p->GetTicketSales(), 0.0f);
    EXPECT_FLOAT_EQ(p->GetVenueHire(), 0.0f);
    EXPECT_FLOAT_EQ(p->GetProfit(), 0.0f);
    const float hype = std::clamp(SIM_GetBand()->GetValue("band_hype"), 0.0f, 1.0f);
    // With hype 0, normal is 15 × 0.5 = 7.5, so attendance must lie between 5 and 16; the one-seat
    // slack covers the truncation to int.
    const float normal = 15.0f * (0.5f + 1.5f * hype);
    EXPECT_GE(p->GetAttendence(), static_cast<int>(0.9f * normal) - 1);
    EXPECT_LE(p->GetAttendence(), static_cast<int>(2.0f * normal) + 1);
}

TEST_F(PerformanceTest, BackstageDamageIsClampedAndTheFigureIsAllThatWasPaid)
{
    struct Case {
        float tickets, fraction;
        int damage;
    } cases[] = {{1000, 0.05f, 50}, {1000, 0.2f, 200}, {30, 0.2f, 10}, {3000, 0.05f, 150}, {3000, 0.2f, 300}, {0, 0.1f, 10},
                 {1e30f, 0.2f, 300}};
    for (const Case& c : cases)
        EXPECT_EQ(SIM_Performance::DamageFor(c.tickets, c.fraction), c.damage) << c.tickets;

    ReadyToPlay();
    SIM_Musician* wrecker = Hire(INSTRUMENT_VOCALS, 0.5f, {"destructive"});
    SIM_Musician* another = Hire(INSTRUMENT_VOCALS, 0.5f, {"destructive"});
    // Stress and motivation are reset so both new singers play and can do damage.
    for (SIM_Musician* m : {wrecker, another}) {
        m->GetStress()->SetValue(0.0f);
        SetMotivation(m, 0.4f);
    }
    Set("RS_DESTROY_BACKSTAGE_CHANCE", 1.0f);
    const float before = SIM_GetFinances()->GetCash();
    SIM_Performance* p = Play();
    ASSERT_FALSE(p->IsCancelled());
    // The two wreckers do at least 10 each, 20 in all less the discount, and at most 300 each, 600
    // in all.
    EXPECT_GE(p->GetDamage(), 20.0f * (1.0f - SIM_Finances::GetDiscount()));
    EXPECT_LE(p->GetDamage(), 600.0f);
    // The statistic records the same damage figure as the performance.
    EXPECT_FLOAT_EQ(SIM_GetStatistics()->GetFloatCounter(SIM_Statistics::DAMAGE_COST), p->GetDamage());
    // The figure is what was charged, discount and all.
    EXPECT_NEAR(before - SIM_GetFinances()->GetCash(),
                p->GetVenueHire() - p->GetTicketSales() - p->GetMerchandiseSales() + p->GetPerGigCosts() +
                    p->GetDamage(),
                0.05f);
    EXPECT_TRUE(screens.Has("PlaySound data/sounds/smash_guitar.ogg"));
}

TEST_F(PerformanceTest, AGoodGigRaisesFameAndTheNewestAlbumSells)
{
    ReadyToPlay();
    // The chance of buying the CD at the gig is 1.
    Set("RS_CHANCE_BUY_CD_AT_GIG", 1.0f);
    SIM_Album* album = SIM_Album::Create();
    album->Release();
    const float fame = SIM_GetFame()->GetFame();
    SIM_Performance* p = Play();
    ASSERT_FALSE(p->IsCancelled());
    // The gig's album sales must equal every copy the new album has sold.
    EXPECT_EQ(p->GetSales(SIM_Performance::ALBUMS), album->GetCopiesSold());
    EXPECT_GT(album->GetCopiesSold(), 0);
    // The fame effect is the hall's boost for the gig's quality times RS_GIG_FAMEEFFECT.
    const float boost = Venue("hall")->GetFameBoost(p->GetQuality()) * SIM_GetGlobalVariables()->Get("RS_GIG_FAMEEFFECT");
    EXPECT_NEAR(p->GetEffect(SIM_Performance::FAME), boost, 1e-4f);
    SIM_GetFame()->CalculateValue();
    // Fame is recalculated and held between 0 and 500.
    EXPECT_NEAR(SIM_GetFame()->GetFame(), std::clamp(fame + boost, 0.0f, 500.0f), 1e-3f);
    const float stress = SIM_GetGlobalVariables()->Get("RS_STRESS_PER_GIG");
    EXPECT_NEAR(p->GetEffect(SIM_Performance::STRESS), stress, 1e-4f) << "no stage equipment to carry";
    EXPECT_GT(p->GetEffect(SIM_Performance::MOTIVATION), 0.0f) << "a sold-out show";
}

TEST_F(PerformanceTest, QualityCountsCrisisAspectsAsAPenaltyAndBigHallsEarlyOn)
{
    // An aspect below 0.15 counts as -0.1 in the mean of the seven aspects.
    Set("RS_PERFORMANCE_CRISISLEVEL", 0.15f);
    Set("RS_PERFORMANCE_PENALTY", -0.1f);
    struct Case {
        const char* name;
        float aspects[SIM_Performance::NUM_ASPECTS];
        int year, capacity;
        float quality;
    } cases[] = {
        {"all at 0.7", {0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f}, 2011, 5000, 0.7f},
        {"one in crisis", {0.7f, 0.7f, 0.7f, 0.14f, 0.7f, 0.7f, 0.7f}, 2011, 100, (6 * 0.7f - 0.1f) / 7},
        {"at the crisis level", {0.7f, 0.7f, 0.7f, 0.15f, 0.7f, 0.7f, 0.7f}, 2011, 100, (6 * 0.7f + 0.15f) / 7},
        {"all in crisis", {0, 0, 0, 0, 0, 0, 0}, 2011, 100, 0.0f},
        {"2010, 1001 seats", {0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f}, 2010, 1001, 0.63f},
        {"2010, 1000 seats", {0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f}, 2010, 1000, 0.7f},
    };
    // In "one in crisis", 0.14 counts as -0.1, so (4.2 - 0.1) / 7 ≈ 0.586. Exactly 0.15 counts as
    // itself. Seven zeros give a mean of -0.1, which is held at 0. In 2010 a hall of more than
    // 1000 seats takes 10% off, so 0.7 becomes 0.63.
    for (const Case& c : cases)
        EXPECT_NEAR(SIM_Performance::QualityOf(c.aspects, c.year, c.capacity), c.quality, 1e-5f) << c.name;

    struct FillCase {
        int attendance, capacity;
        float fill;
    } fills[] = {{30, 100, 0.3f}, {150, 100, 1.0f}, {10, 0, 0.0f}, {-5, 100, 0.0f}};
    // Fill is attendance over capacity, held between 0 and 1, and it is 0 when the capacity is 0.
    for (const FillCase& f : fills)
        EXPECT_FLOAT_EQ(SIM_Performance::Fill(f.attendance, f.capacity), f.fill) << f.attendance << "/" << f.capacity;
}

TEST_F(PerformanceTest, LowExpectationsRaiseTheMusicalAspectsAndAPoorHouseDisappoints)
{
    ReadyToPlay();
    SetFame(0.0f); // 15 listeners at most before hype: a poor house in 1000 seats
    // This row has 0.5 in the eleventh cell, where the fixture's hall has an expectation of 1, and
    // a rental of 0.
    UseVenues({"hall,The Hall,LOCAL,0,0.5,2,1000,0,0,5,0.5,1,80,d,hall.jpg,b"});
    SIM_Performance* p = Play();
    ASSERT_FALSE(p->IsCancelled());
    const float raw = SIM_Performance::CalculatePerformance();
    // With expectations at 0.5, the performance aspect is about twice the raw performance, capped
    // at 1.
    EXPECT_NEAR(p->GetPerformanceAspect(SIM_Performance::PERFORMANCE), std::min(1.0f, 2.0f * raw), 0.05f);
    EXPECT_LE(SIM_Performance::Fill(p->GetAttendence(), 1000), SIM_GetGlobalVariables()->Get("RS_GIG_LOWATTENDENCE_THRESHOLD"));
    const float motivation = p->GetEffect(SIM_Performance::MOTIVATION);
    // The expected motivation effect is the poor or good amount, if the quality crosses either
    // threshold, plus the low-attendance amount.
    float byQuality = 0.0f;
    if (p->GetQuality() <= SIM_GetGlobalVariables()->Get("RS_GIG_POOR_DEMOTIVATE_THRESHOLD"))
        byQuality = SIM_GetGlobalVariables()->Get("RS_GIG_POOR_DEMOTIVATE_AMOUNT");
    else if (p->GetQuality() >= SIM_GetGlobalVariables()->Get("RS_GIG_GOOD_MOTIVATE_THRESHOLD"))
        byQuality = SIM_GetGlobalVariables()->Get("RS_GIG_GOOD_MOTIVATE_AMOUNT");
    EXPECT_NEAR(motivation, byQuality + SIM_GetGlobalVariables()->Get("RS_GIG_LOWATTENDENCE_DEMOTIVATE_AMOUNT"), 1e-5f);
}

TEST_F(PerformanceTest, ADestructiveGuitaristSmashesHisBestGuitarAndNothingBackstage)
{
    ReadyToPlay();
    SIM_Musician* guitarist = SIM_GetBand()->GetFirstMember(INSTRUMENT_GUITAR);
    ASSERT_NE(guitarist, nullptr);
    guitarist->AddPersonality(SIM_Personality::GetByName("destructive"));
    for (const char* name : {"starter guitar", "signature guitar"})
        SIM_Asset::GetByName(name)->Purchase(false);
    // Owning both a starter guitar and a signature guitar gives the guitarist more than one
    // instrument, and the best one is the one that must be smashed.
    ASSERT_TRUE(guitarist->HasMultipleInstruments());
    SIM_Asset* best = guitarist->GetBestInstrument();
    ASSERT_NE(best, nullptr);
    Set("RS_DESTROY_INSTRUMENT_CHANCE", 1.0f);
    Set("RS_DESTROY_BACKSTAGE_CHANCE", 1.0f);
    // The destruction must lift the stage show aspect to at least 0.25.
    Set("RS_DESTRUCTION_STAGESHOW_BOOST", 0.25f);
    for (SIM_Musician* m : SIM_GetBand()->GetMembers()) {
        m->GetStress()->SetValue(0.0f);
        SetMotivation(m, 0.4f);
    }
    screens.Clear();
    SIM_Performance* p = Play();
    ASSERT_FALSE(p->IsCancelled());
    EXPECT_FALSE(best->IsOwned());
    const auto& kept = guitarist->GetPossesions();
    EXPECT_EQ(std::find(kept.begin(), kept.end(), best), kept.end());
    EXPECT_EQ(p->GetDamage(), 0.0f) << "a member who smashed his guitar does no backstage damage";
    // Only one smash is heard, for the guitar, even with the backstage chance at 1.
    EXPECT_EQ(screens.Count("PlaySound data/sounds/smash_guitar.ogg"), 1);
    EXPECT_GE(p->GetPerformanceAspect(SIM_Performance::STAGE_SHOW), 0.25f);
}

TEST_F(PerformanceTest, AMissingMerchandiseRowIsSkippedWithOneReport)
{
    ReadyToPlay();
    // The posters row is deleted before any gig is played.
    delete SIM_Asset::GetByName("posters(100)");
    ASSERT_FALSE(Play()->IsCancelled());
    // Boredom is cleared so the hall can be booked a second time.
    Venue("hall")->SetBoredom(0.0f);
    ASSERT_FALSE(Play()->IsCancelled());
    // The missing row is reported once across both gigs.
    EXPECT_EQ(screens.reports.size(), 1u);
    EXPECT_EQ(Reports("posters(100)"), 1);
}
