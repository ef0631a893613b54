/*
 * Tests how SIM_Effect values decay each day and are deleted once negligible, and how
 * SIM_Attribute adds its effects onto its base value and clamps the sum. Effects leave an
 * attribute when removed by name, moved to another attribute or deleted. Change notices reach an
 * indicator view, and attribute and indicator clear each other's pointer when either is destroyed.
 * The SIM_NamedValue operators and list lookups, including the global list, are tested too. Every
 * effect registers in the static SIM_Effect::All, which the fixture empties after each test.
 */
#include "sim/RecordingScreens.h"
#include "sim/SIM_Attribute.h"
#include "sim/SIM_Effect.h"
#include "sim/SIM_NamedValue.h"
#include "sim/SIM_Screens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {
// An indicator that records the change notices it is asked to show.
struct FakeIndicator : SIM_IndicatorView {
    float x = 100, y = 50;
    std::vector<float> changes;
    float GetX() const override { return x; }
    float GetCenterY() const override { return y; }
    // Records the change and the position it was asked to show it at; the trailing flag is
    // ignored.
    void ShowChange(float change, float nx, float ny, bool) override
    {
        changes.push_back(change);
        lastX = nx;
        lastY = ny;
    }
    float lastX = 0, lastY = 0;
};

class EffectTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Deleting an effect removes it from All, so the loop always takes the new front and ends
        // once the list is empty. Iterating the list while deleting would invalidate it.
        while (!SIM_Effect::All.empty())
            delete SIM_Effect::All.front();
    }
    RecordingScreens screens;
    RecordingScreens::Scope scope {screens};
};
}

// Each pass multiplies the value by its factor and deletes the effect once its size falls below
// 0.001. For example, 0.5 times 0.5 gives 0.25, and -0.4 after two passes gives -0.1. A factor of
// 0 zeroes the value, so the effect goes on the first pass.
TEST_F(EffectTest, DecayByDegradeAndDropOnceNegligible)
{
    struct Case {
        float value, degrade;
        bool clamp;
        int days;
        float expect; // NAN: deleted by then
    };
    const Case cases[] = {
        {0.0015f, 0.5f, true, 1, NAN},       // 0.00075 is negligible: gone the same day
        {0.5f, 0.5f, true, 1, 0.25f},
        {0.5f, 1.0f, true, 30, 0.5f},        // permanent
        {0.5f, 0.0f, true, 1, NAN},          // gone after the first day
        {-0.4f, 0.5f, true, 2, -0.1f},
        {0.3f, 7.0f, false, 3, 0.3f},        // a growing factor is clamped to 1
        {0.3f, NAN, false, 1, NAN},          // NaN factor reads 0
        {NAN, 0.9f, true, 1, NAN},           // NaN value reads 0: negligible
        {3.0f, 1.0f, true, 1, 1.0f},         // clamped effects stay within -1..1
        {3.0f, 1.0f, false, 1, 3.0f},        // unclamped (fame) ones do not
        {0.001f, 1.0f, false, 5, 0.001f},    // exactly 0.001 is not negligible
    };
    for (const Case& c : cases) {
        auto* e = new SIM_Effect(c.value, c.degrade, "test", c.clamp);
        for (int d = 0; d < c.days; ++d)
            SIM_Effect::ProcessAllEffects();
        const bool alive = std::find(SIM_Effect::All.begin(), SIM_Effect::All.end(), e) !=
                           SIM_Effect::All.end();
        if (std::isnan(c.expect)) {
            EXPECT_FALSE(alive) << c.value << " x " << c.degrade;
        } else {
            ASSERT_TRUE(alive) << c.value << " x " << c.degrade;
            EXPECT_FLOAT_EQ(e->GetEffect(), c.expect) << c.value << " x " << c.degrade;
            delete e;
        }
    }
    EXPECT_TRUE(SIM_Effect::All.empty());
}

// Before any pass the value is 0.2 + 0.1 + 0.002 = 0.302. One pass leaves 0.05 and 0.0002; the
// second is negligible and is deleted off the attribute. The stored value changes only on
// CalculateValue, which gives 0.2 + 0.05.
TEST_F(EffectTest, DecayDeletesTheEffectFromItsAttribute)
{
    SIM_Attribute a("stress", "Stress", 0.2f);
    a.AddEffect(0.1f, 0.5f, "gig");
    a.AddEffect(0.002f, 0.1f, "tiny");
    EXPECT_FLOAT_EQ(a.GetValue(), 0.302f);
    SIM_Effect::ProcessAllEffects();
    ASSERT_EQ(a.GetEffects().size(), 1u);
    EXPECT_EQ(a.GetEffects()[0]->GetDebugName(), "gig");
    a.CalculateValue();
    EXPECT_FLOAT_EQ(a.GetValue(), 0.25f);
}

// 0.8 + 0.3 - 0.05 = 1.05 clamps to 1, and 0.1 - 0.5 = -0.4 clamps to 0.
TEST_F(EffectTest, AttributeValueIsBasePlusEffectsClamped)
{
    SIM_Attribute a("x", "X", 0.8f);
    a.AddEffect(0.3f, 1.0f, "up");
    a.AddEffect(-0.05f, 1.0f, "down");
    EXPECT_FLOAT_EQ(a.GetValue(), 1.0f);
    SIM_Attribute b("y", "Y", 0.1f);
    b.AddEffect(-0.5f, 1.0f, "down");
    EXPECT_FLOAT_EQ(b.GetValue(), 0.0f);
}

// Both "van" effects go, leaving 0.2 + 0.2 = 0.4. An unknown name changes nothing.
TEST_F(EffectTest, RemoveModifiersDropsOnlyThatName)
{
    SIM_Attribute a("x", "X", 0.2f);
    a.AddEffect(0.1f, 1.0f, "van");
    a.AddEffect(0.2f, 1.0f, "amp");
    a.AddEffect(0.1f, 1.0f, "van");
    a.RemoveModifiers("van");
    ASSERT_EQ(a.GetEffects().size(), 1u);
    EXPECT_FLOAT_EQ(a.GetValue(), 0.4f);
    a.RemoveModifiers("nothing");
    EXPECT_FLOAT_EQ(a.GetValue(), 0.4f);
    EXPECT_EQ(SIM_Effect::All.size(), 1u); // the dropped ones are gone, not orphaned
}

TEST_F(EffectTest, AnEffectMovedToAnotherAttributeLeavesTheFirst)
{
    SIM_Attribute a("a", "A", 0.0f), b("b", "B", 0.0f);
    auto* e = new SIM_Effect(0.3f, 1.0f, "moving", true);
    a.AddEffect(e);
    // Adding the effect to b takes it off a. After recalculation a is back to its base and b
    // carries the full 0.3. Deleting the effect then removes it from b as well.
    b.AddEffect(e);
    a.CalculateValue();
    EXPECT_TRUE(a.GetEffects().empty());
    EXPECT_FLOAT_EQ(a.GetValue(), 0.0f);
    EXPECT_FLOAT_EQ(b.GetValue(), 0.3f);
    delete e;
    EXPECT_TRUE(b.GetEffects().empty());
}

// The notice is drawn offset from the indicator: 5 left of its x (100 - 5 = 95) and 5 below its
// centre (50 + 5 = 55). Removing the effect shows the same change negated.
TEST_F(EffectTest, ChangesShowOnTheIndicatorBesideTheBar)
{
    SIM_Attribute a("motivation", "Motivation", 0.5f);
    FakeIndicator bar;
    a.SetIndicator(&bar);
    a.AddEffect(0.2f, 1.0f, "gig");
    ASSERT_EQ(bar.changes.size(), 1u);
    EXPECT_FLOAT_EQ(bar.changes[0], 0.2f);
    EXPECT_FLOAT_EQ(bar.lastX, 95.0f);
    EXPECT_FLOAT_EQ(bar.lastY, 55.0f);
    a.RemoveEffect(a.GetEffects()[0]);
    EXPECT_FLOAT_EQ(bar.changes.back(), -0.2f);
}

// If the indicator dies first, the attribute's pointer to it is cleared and later effects send no
// notice. If the attribute dies first, the indicator's pointer back to it is cleared.
TEST_F(EffectTest, IndicatorAndAttributeUnhookWhicheverDiesFirst)
{
    auto a = std::make_unique<SIM_Attribute>("x", "X", 0.5f);
    {
        FakeIndicator bar;
        a->SetIndicator(&bar);
        EXPECT_EQ(bar.GetAttribute(), a.get());
    }
    EXPECT_EQ(a->GetIndicator(), nullptr);
    a->AddEffect(0.1f, 1.0f, "safe"); // no notice to a dead bar

    FakeIndicator bar;
    a->SetIndicator(&bar);
    a.reset();
    EXPECT_EQ(bar.GetAttribute(), nullptr);
}

// The operator is applied first and the result is clamped to 0..1. Worked cases: 0.5 - 0.7 gives
// 0, and 0.5 * 3 gives 1. Division by zero gives +infinity, which clamps to 1, and 0 / 0 gives
// NaN, which reads as 0. An unknown operator such as "=" only clamps the start value.
TEST(NamedValue, ProcOperatorAppliesThenClamps)
{
    struct Case {
        const char* op;
        float start, x, expect;
    };
    const Case cases[] = {
        {"+=", 0.5f, 0.2f, 0.7f}, {"-=", 0.5f, 0.7f, 0.0f}, {"*=", 0.5f, 3.0f, 1.0f},
        {"/=", 0.5f, 0.0f, 1.0f}, // +infinity clamps to 1
        {"/=", 0.0f, 0.0f, 0.0f}, // NaN reads 0
        {"=", 0.5f, 0.9f, 0.5f},  {"+ =", 1.5f, 0.1f, 1.0f}, // unknown: only the clamp
    };
    for (const Case& c : cases) {
        SIM_NamedValue v("v", "V", c.start);
        v.ProcOperator(c.op, c.x);
        EXPECT_FLOAT_EQ(v.GetValue(), c.expect) << c.op << " " << c.start << " " << c.x;
    }
}

// Asking IsTrue for a missing name returns false without a report. GetValue on a missing name
// reports once and returns -1, and looking up a missing list reports once too. ForceGlobal
// overwrites an existing name without adding a duplicate.
TEST(NamedValue, ListsFindByNameAndReportMissingOnes)
{
    RecordingScreens screens;
    RecordingScreens::Scope scope(screens);
    SIM_NamedValueList list;
    list.SetName("test list");
    list.AddValue(new SIM_NamedValue("van", "Van", 1.0f));
    list.AddValue(new SIM_NamedValue("amp", "Amp", 0.0f));
    EXPECT_TRUE(list.IsTrue("van"));
    EXPECT_FALSE(list.IsTrue("amp"));
    EXPECT_TRUE(list.HasValue("amp"));
    EXPECT_FALSE(list.IsTrue("bus"));
    EXPECT_TRUE(screens.reports.empty());
    EXPECT_FLOAT_EQ(list.GetValue("bus"), -1.0f);
    EXPECT_EQ(SIM_NamedValueList::GetList("test list"), &list);
    EXPECT_EQ(SIM_NamedValueList::GetList("no list"), nullptr);
    EXPECT_EQ(screens.reports, (std::vector<std::string> {"GError Value not found",
                                                          "GError Failed to find named value list"}));

    SIM_NamedValueList::Globals().Clear(); // as a new game has them
    SIM_NamedValueList::ForceGlobal("glob_van", 2.0f); // no clamp
    SIM_NamedValueList::ForceGlobal("glob_van", 3.0f);
    EXPECT_FLOAT_EQ(SIM_NamedValueList::Globals().GetValue("glob_van"), 3.0f);
    EXPECT_EQ(SIM_NamedValueList::Globals().GetRawList().size(), 1u);
    SIM_NamedValueList::Globals().Clear();
}
