// The verdict on a career: fame out of 250 and the money earned out of 100,000, the
// wording each reaches on its scale of texts, and the crowd's cheer from a mean of one half.
#include "engine/GTranslation.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Statistics.h"
#include "sim/SIM_Verdict.h"
#include "sim/SimFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class VerdictTest : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        NewGame(1.0f);
    }
    void TearDown() override
    {
        SIM_GetSim()->Close();
        SimTest::TearDown();
    }
};

TEST_F(VerdictTest, SharesAreWithinOneWholeAndNoNumberGivesNothing)
{
    EXPECT_EQ(SIM_Verdict::Share(125.0, 250.0), 0.5f);
    EXPECT_EQ(SIM_Verdict::Share(500.0, 250.0), 1.0f);
    EXPECT_EQ(SIM_Verdict::Share(-10.0, 250.0), 0.0f);
    EXPECT_EQ(SIM_Verdict::Share(std::nan(""), 250.0), 0.0f);
    EXPECT_EQ(SIM_Verdict::Share(1.0, 0.0), 0.0f);
}

TEST_F(VerdictTest, TheCareersFameAndEarningsPickTheWordingAndTheCrowd)
{
    const struct {
        float fame, earned;
        int fameRung, fortuneRung;
        bool cheer;
    } cases[] = {
        {0.0f, 0.0f, 0, 0, false},          {250.0f, 0.0f, 5, 0, true},       {300.0f, 150000.0f, 5, 5, true},
        {125.0f, 49999.0f, 3, 2, false},    {41.0f, 16700.0f, 0, 1, false},   {0.0f, NAN, 0, 0, false},
    };
    for (const auto& c : cases) {
        SIM_GetFame()->Clear();
        if (c.fame > 0.0f)
            SIM_GetFame()->AddEffect(c.fame, 1.0f, "test");
        SIM_GetStatistics()->SetFloatCounter(SIM_Statistics::TOTAL_INCOME, c.earned);
        const SIM_Verdict v = SIM_Verdict::Judge();
        SCOPED_TRACE(std::to_string(c.fame) + " fame, " + std::to_string(c.earned) + " earned");
        EXPECT_EQ(v.fameRung, c.fameRung);
        EXPECT_EQ(v.fortuneRung, c.fortuneRung);
        EXPECT_EQ(v.cheer, c.cheer);
        EXPECT_EQ(v.fameText, GTranslation::GetValueName(v.fameShare, "ENDGAME_FAME"));
        EXPECT_FALSE(v.fameText.empty());
        EXPECT_FALSE(v.fortuneText.empty());
    }
    // A scale with no texts has no rung.
    EXPECT_EQ(GTranslation::GetValueIndex(0.5f, "NO_SUCH_SECTION"), -1);
    EXPECT_EQ(GTranslation::GetValueName(0.5f, "NO_SUCH_SECTION"), "");
}

} // namespace
