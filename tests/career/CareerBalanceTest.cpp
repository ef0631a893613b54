// The economy judged over many whole careers of each scripted strategy at the shipped
// length: loose bands around what the game aims at (a new band gets going, a sensible
// band is usually signed and climbs into the bigger rooms, a band that plays well reaches
// the arena now and then, gigging without pause does not run away, money keeps mattering,
// spending everything gets nowhere, doing nothing pays least). And a twenty-year career
// whose lists stop growing once the band's life has settled.
#include "player/ScriptedPlayer.h"

#include "career/SIM_Performance.h"
#include "career/SIM_Rehearsal.h"
#include "sim/GAM_PlayBalancer.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Effect.h"
#include "sim/SIM_SIM.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace {

class CareerBalanceTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        CopyShippedData();
    }
    // Careers enough for loose bands that never flake, few enough for the sanitizers.
    static constexpr unsigned kCareers = 30;

    static StrategyFigures Play(PlayerStrategy strategy)
    {
        std::vector<CareerSummary> careers;
        for (unsigned seed = 1; seed <= kCareers; ++seed)
            careers.push_back(PlayCareer({seed, strategy, 0.0f}));
        const StrategyFigures f = Figures(careers);
        std::cout << StrategyName(strategy) << ": signed " << f.signedShare << " (median day " << f.medianDaySigned
                  << "), cash p10/p50/p90 " << f.cash[1] << "/" << f.cash[2] << "/" << f.cash[3] << ", fame p50 " << f.fame[1]
                  << ", benefit share " << f.incomeShare[INCOME_BENEFIT] << ", helped " << f.helpedShare
                  << ", year-one gigs p50 " << f.firstYearGigs[1] << ", fame 10 by day 60 " << f.fame10By60
                  << ", cash growth y4/y5 " << f.growth[0] << "/" << f.growth[1] << ", fame 400 "
                  << f.reached[kFameSteps - 1] << ", first-week repaid " << f.firstWeekRepaidMax << "\n";
        EXPECT_EQ(f.reports, 0);
        EXPECT_EQ(f.breaks, 0);
        return f;
    }
};

// Each strategy against its own bands; the comparisons between them last.
TEST_F(CareerBalanceTest, ThirtyCareersOfEachStrategyLieInTheirBands)
{
    const StrategyFigures sensible = Play(PlayerStrategy::Sensible);
    const StrategyFigures grinder = Play(PlayerStrategy::Grinder);
    const StrategyFigures star = Play(PlayerStrategy::Star);
    const StrategyFigures reckless = Play(PlayerStrategy::Reckless);
    const StrategyFigures idle = Play(PlayerStrategy::Idle);
    const auto reached = [](const StrategyFigures& f, float fame) {
        const auto* at = std::find(std::begin(kFameThresholds), std::end(kFameThresholds), fame);
        return at == std::end(kFameThresholds) ? -1.0f : f.reached[at - std::begin(kFameThresholds)];
    };

    // A new band gets going in its first year.
    EXPECT_GE(sensible.firstYearGigs[1], 8.0f);
    EXPECT_GE(sensible.fame10By60, 0.85f);
    EXPECT_GT(sensible.firstGigFame, 0.0f) << "a decent first gig earns some fame";
    // A sensible band is usually signed, and in good time; records pay their way.
    EXPECT_GE(sensible.signedShare, 0.5f);
    EXPECT_LE(sensible.signedShare, 0.95f);
    EXPECT_GT(sensible.medianDaySigned, 0.0f);
    EXPECT_LE(sensible.medianDaySigned, 300.0f);
    EXPECT_GE(sensible.signedAlbumShare, 0.1f);
    EXPECT_LE(sensible.incomeShare[INCOME_BENEFIT], 0.1f) << "the benefit is no living";
    EXPECT_LE(sensible.helpedShare, 0.3f) << "helping events are for the stuck";
    // Scouts and sponsors find a sensible band in its first two years.
    EXPECT_GE(sensible.scoutBy120, 0.3f);
    EXPECT_GE(sensible.offerByYear2, 0.3f);
    // The top half of the ladder can be reached: a sensible band into the bigger rooms, a
    // band that plays well now and then into the arena, and nobody sits at the cap.
    EXPECT_GE(reached(sensible, 150.0f), 0.3f);
    // (The Empire Theatre's 220 is reached by about one sensible band in ten: too few for
    // thirty careers to show every time, so the band is drawn a rung lower.)
    EXPECT_GE(reached(sensible, 200.0f), 0.1f);
    EXPECT_GE(reached(star, 400.0f), 0.1f);
    EXPECT_LE(reached(star, 400.0f), 0.8f);
    ASSERT_FALSE(star.venuePlayed.empty());
    for (size_t v = 0; v < star.venuePlayed.size(); ++v)
        EXPECT_GE(star.venuePlayed[v], 0.1f) << "every room is played now and then, room " << v;
    for (const StrategyFigures* f : {&sensible, &grinder, &star, &reckless, &idle})
        EXPECT_EQ(f->atCapAtEnd, 0.0f);
    // Money keeps mattering: no record repays its cost many times over in its first week,
    // and three years in the shop still has more to sell than the band can pay for.
    for (const StrategyFigures* f : {&sensible, &grinder, &star})
        EXPECT_LE(f->firstWeekRepaidMax, 3.0f);
    EXPECT_LT(sensible.cashYear3, sensible.shopLeftYear3);
    // Gigging without pause pays, but does not run away.
    EXPECT_EQ(grinder.atCap, 0.0f);
    EXPECT_LE(grinder.cash[2], 5.0f * sensible.cash[2]);
    // Its cash grows no faster in the last year than in the one before: the big rooms
    // cost nearly what they take and records stop selling after a season.
    EXPECT_LE(grinder.growth[1], 2.0f * std::max(grinder.growth[0], 1000.0f));
    // Spending everything gets nowhere but gets a helping hand; doing nothing pays least
    // and is never signed.
    EXPECT_LE(reckless.signedShare, 0.05f);
    EXPECT_GE(reckless.helpedShare, 0.6f);
    EXPECT_EQ(idle.signedShare, 0.0f);
    EXPECT_LT(idle.cash[3], sensible.cash[2]);
}

// Over twenty years the band's lists settle: in the second ten years live effects and
// rehearsal records stay within half as much again as they held after the first ten, and
// kept performances and the play balancer's history within their limits.
TEST_F(CareerBalanceTest, NothingGrowsWithoutBoundOverTwentyYears)
{
    for (PlayerStrategy strategy : {PlayerStrategy::Grinder, PlayerStrategy::Reckless}) {
        SCOPED_TRACE(StrategyName(strategy));
        ScriptedPlayer player({7, strategy, 20.0f});
        struct Sizes {
            size_t effects, records, performances, history;
        };
        auto sizes = [] {
            return Sizes {SIM_Effect::All.size(), SIM_RehearsalData::All.size(), SIM_Performance::All.size(),
                          GAM_GetBalancer()->GetHistory().size()};
        };
        Sizes halfWay {}, most {};
        for (int day = 1; player.PlayDay(); ++day) {
            const Sizes now = sizes();
            if (day == 10 * SIM_Date::DaysPerYear)
                halfWay = now;
            if (day > 10 * SIM_Date::DaysPerYear) {
                most.effects = std::max(most.effects, now.effects);
                most.records = std::max(most.records, now.records);
                most.performances = std::max(most.performances, now.performances);
                most.history = std::max(most.history, now.history);
            }
        }
        EXPECT_GE(player.Summary().days, 20 * SIM_Date::DaysPerYear - 1);
        EXPECT_TRUE(player.Summary().Clean());
        EXPECT_LE(most.effects, halfWay.effects * 3 / 2 + 50);
        EXPECT_LE(most.records, halfWay.records * 3 / 2 + 10);
        EXPECT_LE(most.performances, SIM_Performance::Kept);
        EXPECT_LE(most.history, GAM_PlayBalancer::KeptDays);
        std::cout << StrategyName(strategy) << ": effects " << halfWay.effects << " -> at most " << most.effects
                  << ", rehearsal records " << halfWay.records << " -> " << most.records << "\n";
        SIM_GetSim()->Close();
    }
}

} // namespace
