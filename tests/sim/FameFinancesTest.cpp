// Fame (sum of unclamped effects, potential audience), money (cash, discount, income
// statistics) and the statistics counters and clock.
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "sim/RecordingScreens.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Effect.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_Personality.h"
#include "sim/SIM_SIM.h"
#include "sim/SIM_Statistics.h"
#include "support/TestSupport.h"

#include <cmath>
#include <limits>
#include <memory>
#include <set>

namespace {

// Gives each finance and fame test a zeroed fame, statistics and cash, and a band that it builds
// from members it owns.
class FameFinancesTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        SIM_GetFame()->Initialise();
        SIM_GetStatistics()->Reset();
        SIM_GetFinances()->SetCash(0.0f);
    }
    void TearDown() override
    {
        // The band holds raw pointers into `members`, so it is cleared before the musicians are
        // destroyed.
        SIM_GetBand()->ClearMembers();
        members.clear();
        SIM_GetFame()->Initialise();
        SandboxTest::TearDown();
    }
    // Adds band members, `businessmen` of them business-minded.
    void Band(int size, int businessmen)
    {
        for (int i = 0; i < size; ++i) {
            members.push_back(std::make_unique<SIM_Musician>());
            if (i < businessmen)
                members.back()->AddPersonality(&businessman);
            else
                members.back()->AddPersonality(&lazy);
            SIM_GetBand()->AddMusician(members.back().get());
        }
    }

    // The musicians hold pointers to these personalities. They are declared before `members`, so
    // they are destroyed after the musicians.
    SIM_Personality businessman {"businessman", "Business-minded", ""};
    SIM_Personality lazy {"lazy", "Lazy", ""};
    std::vector<std::unique_ptr<SIM_Musician>> members;
    RecordingScreens screens;
    // Declared after the recorder, so it is built after the recorder and destroyed before it.
    RecordingScreens::Scope scope {screens};
};

} // namespace

TEST_F(FameFinancesTest, FameIsTheClampedSumOfItsEffects)
{
    struct Case {
        std::vector<float> effects;
        float fame;
        float audience;
    };
    // Fame is the sum of its effects, held between 0 and 500. The audience cases fit ten times the
    // fame with 15 as the least: 3 gives 30 and 500 gives 5000, while 0 and 1.2 give 15.
    const Case cases[] = {
        {{}, 0.0f, 15.0f},
        {{1.2f}, 1.2f, 15.0f},
        {{1.0f, 2.0f}, 3.0f, 30.0f},
        {{-1.5f, -0.5f}, 0.0f, 15.0f},
        {{400.0f, 200.0f}, 500.0f, 5000.0f},
    };
    for (const Case& c : cases) {
        SIM_Fame* fame = SIM_GetFame();
        fame->Initialise();
        for (float e : c.effects)
            fame->AddEffect(e, 1.0f, "test");
        EXPECT_FLOAT_EQ(fame->GetFame(), c.fame);
        EXPECT_FLOAT_EQ(fame->GetPotentialAudience(), c.audience);
    }
}

TEST_F(FameFinancesTest, FameEffectsDecayUnclampedAndDieWithTheStore)
{
    SIM_Fame* fame = SIM_GetFame();
    // Effects that earlier tests left may decay and go too: none of the fame's may stay.
    const std::set<SIM_Effect*> before(SIM_Effect::All.begin(), SIM_Effect::All.end());
    fame->AddEffect(8.0f, 0.5f, "gig");
    // This effect decays to 0.00075, which the turn's processing removes, leaving one effect.
    fame->AddEffect(0.0015f, 0.5f, "tiny");
    SIM_Effect::ProcessAllEffects();
    EXPECT_FLOAT_EQ(fame->GetFame(), 8.0015f); // not recalculated until the day's turn
    fame->ProcessTurn();
    EXPECT_FLOAT_EQ(fame->GetFame(), 4.0f);    // 8 x 0.5 kept above 1; the tiny one is gone
    EXPECT_EQ(fame->GetEffects().size(), 1u);
    fame->Clear();
    EXPECT_FLOAT_EQ(fame->GetFame(), 0.0f);
    // After Clear, no effect that this test created may still be registered.
    for (SIM_Effect* effect : SIM_Effect::All)
        EXPECT_TRUE(before.contains(effect));
}

TEST_F(FameFinancesTest, CashMovesThroughTheFinancesByKindWithinItsLimits)
{
    SIM_GetGlobalVariables()->Set("RS_STARTINGCASH", 250.0f);
    SIM_Finances* money = SIM_GetFinances();
    SIM_Statistics* stats = SIM_GetStatistics();
    money->Reset();
    EXPECT_FLOAT_EQ(money->GetCash(), 250.0f);
    // The expected income and the highest cash both include this 100, giving 100 and 250 + 100 =
    // 350.
    EXPECT_TRUE(money->AddCash(100.0f, SIM_Finances::TICKETS));
    EXPECT_FLOAT_EQ(stats->GetFloatCounter(SIM_Statistics::TOTAL_INCOME), 100.0f);
    EXPECT_FLOAT_EQ(stats->GetFloatCounter(SIM_Statistics::HIGHEST_CASH), 350.0f);
    EXPECT_TRUE(money->SpendCash(500.0f, SIM_Finances::SHOP)); // into debt: no statistics
    EXPECT_FLOAT_EQ(money->GetCash(), -150.0f);
    EXPECT_FLOAT_EQ(stats->GetFloatCounter(SIM_Statistics::TOTAL_INCOME), 100.0f);

    // Movements the finances refuse change nothing and are not counted.
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // Each refused movement must return false and leave the cash, the totals by kind and the
    // income counter as they were.
    struct Refused {
        const char* what;
        bool income;
        float amount;
    };
    const Refused refused[] = {
        {"a negative income", true, -50.0f},      {"an endless income", true, inf},
        {"no number of income", true, nan},       {"a negative payment", false, -50.0f},
        {"an endless payment", false, inf},       {"no number to pay", false, nan},
        {"a payment below the least cash", false, 0.5f * -SIM_Finances::MinCash + 0.5f * SIM_Finances::MaxCash},
    };
    // Starts every refused case from one negative cash, so any change would show.
    money->SetCash(-5000000.0f);
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        const SIM_Finances::ByKind totals = money->GetTotals();
        const float income = stats->GetFloatCounter(SIM_Statistics::TOTAL_INCOME);
        EXPECT_FALSE(r.income ? money->AddCash(r.amount, SIM_Finances::GIFTS)
                              : money->SpendCash(r.amount, SIM_Finances::SHOP));
        EXPECT_FLOAT_EQ(money->GetCash(), -5000000.0f);
        EXPECT_EQ(money->GetTotals(), totals);
        EXPECT_FLOAT_EQ(stats->GetFloatCounter(SIM_Statistics::TOTAL_INCOME), income);
    }
    // Income stops at the most the game keeps; only what was taken in is counted.
    money->SetCash(SIM_Finances::MaxCash - 100.0f);
    const double endorsements = money->GetTotals()[SIM_Finances::ENDORSEMENTS];
    EXPECT_TRUE(money->AddCash(1000.0f, SIM_Finances::ENDORSEMENTS));
    EXPECT_FLOAT_EQ(money->GetCash(), SIM_Finances::MaxCash);
    EXPECT_DOUBLE_EQ(money->GetTotals()[SIM_Finances::ENDORSEMENTS] - endorsements, 100.0);
    // A restored cash is held within the limits too.
    for (auto [set, held] : {std::pair {2.0e7f, SIM_Finances::MaxCash}, {-2.0e7f, SIM_Finances::MinCash}, {nan, 0.0f}}) {
        money->SetCash(set);
        EXPECT_FLOAT_EQ(money->GetCash(), held) << set;
    }
}

// Whatever a stretch of career moves, the kinds add up to the change in the cash, in the
// career's totals and in its years.
TEST_F(FameFinancesTest, KindsAddUpToTheCashChange)
{
    SIM_GetGlobalVariables()->Set("RS_STARTINGCASH", 500.0f);
    SIM_Finances* money = SIM_GetFinances();
    money->Reset();
    Band(3, 1);
    // One businessman at 10 per cent gives a discount of 0.1, so each venue hire of 47.5 costs
    // 47.5 x 0.9.
    SIM_GetGlobalVariables()->Set("RS_BUSINESS_DISCOUNT", 10.0f);
    const float start = money->GetCash();
    // Stepping the turn count by 37 spreads the movements over two years, which GetYears must
    // split into two entries.
    for (int day = 0; day < 2 * SIM_Date::DaysPerYear; day += 37) {
        SIM_GetSim()->SetTurnCount(day);
        money->AddCash(123.25f, SIM_Finances::TICKETS);
        money->SpendDiscountedCash(47.5f, SIM_Finances::VENUE_HIRE);
        money->SpendCash(12.0f, SIM_Finances::UPKEEP);
        money->AddCash(9.0f, SIM_Finances::MERCHANDISE);
        money->SpendCash(800.0f, SIM_Finances::STUDIO);
    }
    // Puts the turn count back so later tests start on day 0.
    SIM_GetSim()->SetTurnCount(0);
    // Adds the signed amounts of every kind; income is positive and spending negative, so the sum
    // is the net change.
    auto sum = [](const SIM_Finances::ByKind& kinds) {
        double total = 0.0;
        for (double v : kinds)
            total += v;
        return total;
    };
    EXPECT_NEAR(sum(money->GetTotals()), double(money->GetCash()) - start, 1e-3);
    ASSERT_EQ(money->GetYears().size(), 2u);
    double years = 0.0;
    for (const SIM_Finances::ByKind& year : money->GetYears())
        years += sum(year);
    EXPECT_NEAR(years, double(money->GetCash()) - start, 1e-3);
    EXPECT_NEAR(money->GetTotals()[SIM_Finances::VENUE_HIRE], -5 * 47.5 * 0.9, 1e-3);
    EXPECT_LT(money->GetTotals()[SIM_Finances::STUDIO], 0.0);
    EXPECT_GT(money->GetTotals()[SIM_Finances::TICKETS], 0.0);
}

TEST_F(FameFinancesTest, DiscountComesFromBusinessmenAndStaysWithinOneWhole)
{
    struct Case {
        int members;
        int businessmen;
        float percent;
        float discount;
        float cashAfterSpending200;
    };
    // The cases fit businessmen x percent / 100, held between 0 and 1: 2 x 5% gives 0.1, so
    // spending 200 leaves -180, while 2 x 60% = 1.2 is held at 1 and the spending costs nothing.
    const Case cases[] = {
        {0, 0, 5.0f, 0.0f, -200.0f},
        {3, 2, 5.0f, 0.1f, -180.0f},
        {4, 1, 0.0f, 0.0f, -200.0f},   // missing key reads 0
        {2, 2, 60.0f, 1.0f, 0.0f},     // 1.2 would pay the band for spending
        {2, 1, -10.0f, 0.0f, -200.0f}, // a surcharge is no discount
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        SIM_GetBand()->ClearMembers();
        members.clear();
        Band(c.members, c.businessmen);
        SIM_GetGlobalVariables()->Set("RS_BUSINESS_DISCOUNT", c.percent);
        EXPECT_EQ(SIM_GetBand()->CountPersonalities("businessman"), c.businessmen);
        EXPECT_FLOAT_EQ(SIM_Finances::GetDiscount(), c.discount);
        SIM_GetFinances()->SetCash(0.0f);
        SIM_GetFinances()->SpendDiscountedCash(200.0f, SIM_Finances::VENUE_HIRE);
        EXPECT_FLOAT_EQ(SIM_GetFinances()->GetCash(), c.cashAfterSpending200);
    }
}

TEST_F(FameFinancesTest, StatisticsCounters)
{
    SIM_Statistics* stats = SIM_GetStatistics();
    stats->ChangeCounter(1, SIM_Statistics::GIGS_PLAYED);
    stats->ChangeCounter(1, SIM_Statistics::GIGS_PLAYED);
    stats->ChangeCounter(350, SIM_Statistics::TOTAL_AUDIENCE);
    stats->ChangeCounter(12.5f, SIM_Statistics::DAMAGE_COST);
    // CheckHighest keeps the larger value, so the later 30 leaves 40 in place.
    stats->CheckHighest(40.0f, SIM_Statistics::HIGHEST_CASH);
    stats->CheckHighest(30.0f, SIM_Statistics::HIGHEST_CASH);
    EXPECT_EQ(stats->GetIntCounter(SIM_Statistics::GIGS_PLAYED), 2);
    EXPECT_EQ(stats->GetIntCounter(SIM_Statistics::TOTAL_AUDIENCE), 350);
    EXPECT_FLOAT_EQ(stats->GetFloatCounter(SIM_Statistics::DAMAGE_COST), 12.5f);
    EXPECT_FLOAT_EQ(stats->GetFloatCounter(SIM_Statistics::HIGHEST_CASH), 40.0f);
    EXPECT_TRUE(screens.reports.empty());

    // A counter outside the table is reported and changes nothing.
    stats->ChangeCounter(5, SIM_Statistics::COUNTERS(9));
    stats->ChangeCounter(5.0f, SIM_Statistics::FLOATCOUNTERS(-1));
    EXPECT_EQ(stats->GetIntCounter(SIM_Statistics::COUNTERS(7)), 0);
    EXPECT_EQ(screens.reports.size(), 3u);

    stats->Reset();
    for (int i = 0; i < SIM_Statistics::NUM_COUNTERS; ++i)
        EXPECT_EQ(stats->GetIntCounter(SIM_Statistics::COUNTERS(i)), 0);
    for (int i = 0; i < SIM_Statistics::NUM_FLOATCOUNTERS; ++i)
        EXPECT_FLOAT_EQ(stats->GetFloatCounter(SIM_Statistics::FLOATCOUNTERS(i)), 0.0f);
}

// Runs against the sandbox clock, which only moves when the test advances it.
TEST_F(FameFinancesTest, PlayClockRunsOnlyBetweenStartAndStop)
{
    SIM_Statistics stats;
    stats.StartTimer();
    clock.Advance(1000);
    stats.StopTimer();
    EXPECT_DOUBLE_EQ(stats.GetTimer().GetElapsed(), 1000.0);
    clock.Advance(5000); // paused: not counted
    stats.StartTimer();  // resumes
    clock.Advance(500);
    stats.StopTimer();
    EXPECT_DOUBLE_EQ(stats.GetTimer().GetElapsed(), 1500.0);
    // Reset clears the counters, but the timer keeps its elapsed 1500.
    stats.Reset();       // the clock is not a counter
    EXPECT_DOUBLE_EQ(stats.GetTimer().GetElapsed(), 1500.0);
}

// Every screen's "can the band afford it": the full price within the cash; what costs
// nothing, now or later, even in debt; a free hire with an upkeep only out of debt. A price
// alone out of reach says so with the price and the cash.
TEST_F(FameFinancesTest, AffordingNeedsThePriceInTheCashButNothingForWhatIsFree)
{
    const struct {
        float cash, price, upkeep;
        bool affordable;
    } cases[] = {
        {100.0f, 100.0f, 0.0f, true},   {99.99f, 100.0f, 0.0f, false}, {-10.0f, 0.0f, 0.0f, true},
        {-10.0f, 0.0f, 40.0f, false},   {0.0f, 0.0f, 40.0f, true},     {500.0f, 400.0f, 40.0f, true},
        {-10.0f, -5.0f, 0.0f, true},    {100.0f, NAN, 0.0f, false},
    };
    for (const auto& c : cases) {
        SIM_GetFinances()->SetCash(c.cash);
        EXPECT_EQ(SIM_GetFinances()->CanAfford(c.price, c.upkeep), c.affordable)
            << c.cash << " for " << c.price << " + " << c.upkeep << " a day";
        // MayPay takes only a price, so the cases with an upkeep are checked through CanAfford
        // alone.
        if (c.upkeep != 0.0f)
            continue;
        const SIM_Permit may = SIM_GetFinances()->MayPay(c.price);
        EXPECT_EQ(may.ok, c.affordable) << c.cash << " for " << c.price;
        // A refusal must give the tooltip with the price and the cash filled in; an accepted
        // payment gives an empty reason.
        std::string tooDear = GTranslation::GetString("TOO_DEAR_TOOLTIP");
        GTranslation::ReplaceToken(tooDear, "<PRICE>", FormatMoney(c.price));
        GTranslation::ReplaceToken(tooDear, "<CASH>", FormatMoney(c.cash));
        EXPECT_EQ(may.why, c.affordable ? "" : tooDear) << c.cash << " for " << c.price;
    }
}
