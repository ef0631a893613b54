// The developer's watch of an effect list, opened as a developer opens it: a click on the
// fame read-out, one watcher at most, an ordinary dialog that reads the live list every
// frame, keeps its rows and bars inside itself and closes by its own button or with the game.
#include "engine/gfx/D3DEngine.h"
#include "harness/GameHarness.h"
#include "mainscreen/GUI_Date.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_WindowManager.h"
#include "sim/SIM_Effect.h"
#include "sim/SIM_Fame.h"
#include "windows/GUI_EffectListWatcher.h"

#include <cmath>
#include <limits>

namespace {

class EffectListWatcherTest : public GameHarness {
protected:
    static std::vector<GUI_EffectListWatcher*> Watchers()
    {
        std::vector<GUI_EffectListWatcher*> found;
        for (GUI_WindowBase* w : GUI_GetWindowManager()->Windows())
            if (auto* watcher = dynamic_cast<GUI_EffectListWatcher*>(w))
                found.push_back(watcher);
        return found;
    }
    void ClickFame() { ClickCentre(GUI_GetFame()); Step(); }
};

TEST(EffectListWatcherBars, FillGrowsFromTheFramesMiddleAndStaysInsideIt)
{
    struct Case {
        const char* name;
        float value;
        tagRECT fill;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Frame from left + 215 to left + 275: zero at 345 for a left of 100, 30 px a unit.
    const Case cases[] = {
        {"half", 0.5f, {345, 50, 360, 60}},
        {"negative", -0.25f, {338, 50, 345, 60}},
        {"one fills the right half", 1.0f, {345, 50, 375, 60}},
        {"beyond one stops at the frame", 1.5f, {345, 50, 375, 60}},
        {"below minus one stops at the frame", -2.0f, {315, 50, 345, 60}},
        {"nothing", 0.0f, {345, 50, 345, 60}},
        {"a NaN draws no fill", nan, {345, 50, 345, 60}},
        {"a wild value", 1.0e30f, {345, 50, 375, 60}},
    };
    const tagRECT frame = GUI_EffectListWatcher::BarFrame(100.0f, 50.0f);
    EXPECT_EQ(frame.left, 315);
    EXPECT_EQ(frame.right, 375);
    EXPECT_EQ(frame.bottom, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const tagRECT r = GUI_EffectListWatcher::BarFill(100.0f, 50.0f, c.value);
        EXPECT_EQ(r.left, c.fill.left);
        EXPECT_EQ(r.top, c.fill.top);
        EXPECT_EQ(r.right, c.fill.right);
        EXPECT_EQ(r.bottom, c.fill.bottom);
        EXPECT_GE(r.left, frame.left);
        EXPECT_LE(r.right, frame.right);
    }
    // The bar ends inside a 300-wide watcher; long names are cut before the figures.
    EXPECT_LT(frame.right, 100 + 300 - 10);
    EXPECT_EQ(GUI_EffectListWatcher::RowName("short"), "short");
    EXPECT_EQ(GUI_EffectListWatcher::RowName("a very long effect name indeed").size(), 19u);
}

TEST_F(EffectListWatcherTest, ClicksOnFameOpenOneWatcherOfTheLiveList)
{
    PutAwayDaysPage();
    SIM_GetFame()->AddEffect(0.4f, 0.95f, "gig at the anchor");
    SIM_GetFame()->AddEffect(-0.3f, 0.9f, "bad review");
    SIM_GetFame()->AddEffect(1.6f, 1.0f, "hit single");

    ClickFame();
    ASSERT_EQ(Watchers().size(), 1u);
    GUI_EffectListWatcher* first = Watchers()[0];
    EXPECT_EQ(first->GetTitle(), "fame");
    EXPECT_EQ(first->GetList(), &SIM_GetFame()->GetEffects());
    EXPECT_EQ(first->GetRect().right - first->GetRect().left, 300);
    EXPECT_EQ(first->GetRect().bottom - first->GetRect().top, 400);
    EXPECT_NEAR(first->GetCenterX(), D3DEngine::W / 2.0f, 1.0f);
    EXPECT_NEAR(first->GetCenterY(), D3DEngine::H / 2.0f, 1.0f);
    // The first row starts below the title's line.
    EXPECT_GE(GUI_EffectListWatcher::RowY(float(first->GetRect().top), 0), float(first->GetClientArea().top) + 10.0f);
    Step();
    SaveArtifact("effect_list_watcher.png");

    // Clicked again, and again quickly: still the one watcher, on top.
    for (int i = 0; i < 3; ++i)
        ClickFame();
    ASSERT_EQ(Watchers().size(), 1u);
    EXPECT_EQ(Watchers()[0], first);
    EXPECT_EQ(GUI_GetWindowManager()->Windows().back(), first);

    // The list is read live: an empty one says so.
    SIM_GetFame()->Clear();
    Step(2);
    EXPECT_TRUE(SIM_GetFame()->GetEffects().empty());
    EXPECT_EQ(first->EmptyText(), "Nothing is moving your fame yet.");
    SaveArtifact("effect_list_watcher_empty.png");

    // It closes by its own button, and a click opens it again.
    ClickCentre(first->GetCloseButton());
    Step();
    EXPECT_TRUE(Watchers().empty());
    EXPECT_EQ(GUI_EffectListWatcher::PTheWindow, nullptr);
    ClickFame();
    ASSERT_EQ(Watchers().size(), 1u);

    // A new game closes the last game's watcher.
    GetGame()->StartNewGame();
    WaitFade();
    Step(2);
    EXPECT_TRUE(Watchers().empty());

    // A missing list is reported and opens nothing.
    EXPECT_EQ(GUI_EffectListWatcher::Create(nullptr, "nothing"), nullptr);
    EXPECT_EQ(TakeReports().size(), 1u);
    EXPECT_TRUE(Watchers().empty());
}

TEST_F(EffectListWatcherTest, ALongListStopsInsideTheDialogAndCountsTheRest)
{
    PutAwayDaysPage();
    for (int i = 0; i < 40; ++i)
        SIM_GetFame()->AddEffect(0.05f * float(i % 10) - 0.2f, 0.9f, "effect " + std::to_string(i));
    ClickFame();
    ASSERT_EQ(Watchers().size(), 1u);
    const GUI_EffectListWatcher* watcher = Watchers()[0];
    const size_t fit = GUI_EffectListWatcher::RowsThatFit(float(watcher->GetHeight()));
    ASSERT_GT(fit, 10u);
    ASSERT_LT(fit, 40u);
    const float top = float(watcher->GetRect().top);
    // The last line (the count of the rest) ends inside the dialog.
    EXPECT_LE(GUI_EffectListWatcher::RowY(top, fit - 1) + GUI_EffectListWatcher::kRowStep,
              float(watcher->GetRect().bottom));
    Step();
    SaveArtifact("effect_list_watcher_long.png");
}

} // namespace
