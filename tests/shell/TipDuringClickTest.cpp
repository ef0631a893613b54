// A click on a control acts although one of the game's tips comes up while it is made:
// the control panel's shop button as the main screen's band tip comes, a shop tab as the
// shop's first tip comes, at every moment a press and its release can meet the tip.
#include "harness/GameHarness.h"

#include "mainscreen/GUI_ControlPanel.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_ScreenFader.h"
#include "shell/GUI_WindowManager.h"
#include "sim/SIM_FunctionTable.h"
#include "windows/GUI_Shopping.h"

#include <functional>

namespace {

// When the tip comes, in frames of the click.
enum class TipAt {
    BeforePress,      // up in the frame before the press, drawn once
    PressFrame,       // after the press was handled, in its frame
    BetweenFrames,    // in a frame between the press's and the release's
    ReleaseFrame,     // in the release's frame, before the release is handled
    SameFrameBefore,  // press and release in one frame, the tip up just before it
    SameFrameAfter,   // press and release in one frame, the tip after them
};

struct Timing {
    const char* what;
    TipAt at;
};

const Timing kTimings[] = {
    {"tip up the frame before the press", TipAt::BeforePress},
    {"tip in the press frame", TipAt::PressFrame},
    {"tip between press and release", TipAt::BetweenFrames},
    {"tip in the release frame", TipAt::ReleaseFrame},
    {"press and release in one frame, tip just before", TipAt::SameFrameBefore},
    {"press and release in one frame, tip after", TipAt::SameFrameAfter},
};

class TipDuringClickTest : public GameHarness {
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        PutAwayDaysPage();
    }

    void TearDown() override
    {
        delete GUI_Shopping::PTheWindow.Get();
        GameHarness::TearDown();
    }

    // A tip that the player has not seen yet, as a fresh player meets it.
    static void Unseen(const std::string& key)
    {
        GUI_HintHelp::HintData* row = GUI_HintHelp::Find(key);
        ASSERT_NE(row, nullptr) << key;
        row->shown = false;
    }

    // The tip comes up at once over its screen, which is in front.
    static void RaiseTip(const std::string& key, const GUI_WindowBase* owner)
    {
        GUI_HintHelp::Launch(key, owner);
        EXPECT_TRUE(GUI_HintHelp::IsActive()) << "the tip " << key << " did not come up";
    }

    // Presses and releases on the point with the tip raised by `raise` at the moment.
    void ClickWithTip(float x, float y, TipAt at, const std::function<void()>& raise)
    {
        MoveMouse(x, y);
        Step(3);
        switch (at) {
        case TipAt::BeforePress:
            raise();
            Step();
            MouseDown(x, y);
            Step();
            MouseUp(x, y);
            Step();
            break;
        case TipAt::PressFrame:
        case TipAt::BetweenFrames:
        case TipAt::ReleaseFrame:
            MouseDown(x, y);
            Step();
            if (at == TipAt::PressFrame)
                raise();
            Step();
            if (at == TipAt::BetweenFrames)
                raise();
            Step();
            if (at == TipAt::ReleaseFrame)
                raise();
            MouseUp(x, y);
            Step();
            break;
        case TipAt::SameFrameBefore:
        case TipAt::SameFrameAfter:
            if (at == TipAt::SameFrameBefore)
                raise();
            MouseDown(x, y);
            MouseUp(x, y);
            Step();
            if (at == TipAt::SameFrameAfter)
                raise();
            Step();
            break;
        }
    }
};

} // namespace

TEST_F(TipDuringClickTest, TheShopButtonOpensTheShopAsTheBandTipComes)
{
    GUI_CPButton* shop = GUI_GetControlPanel()->shopping;
    ASSERT_NE(shop, nullptr);
    for (const Timing& t : kTimings) {
        SCOPED_TRACE(t.what);
        ASSERT_NO_FATAL_FAILURE(Unseen("band icon"));
        ClickWithTip(shop->GetCenterX(), shop->GetCenterY(), t.at, [] { RaiseTip("band icon", nullptr); });
        WaitFade();
        WaitFade();
        EXPECT_NE(GUI_Shopping::PTheWindow.Get(), nullptr) << "the click on the shop button was lost";
        delete GUI_Shopping::PTheWindow.Get();
        Step();
        CloseHints();
    }
}

TEST_F(TipDuringClickTest, AShopTabOpensItsPageAsTheShopTipComes)
{
    ASSERT_TRUE(SIM_GetFunctionTable()->Trigger("shopping"));
    WaitFade();
    GUI_Shopping* shop = GUI_Shopping::PTheWindow;
    ASSERT_NE(shop, nullptr);
    CloseHints();
    int tab = GUI_Shopping::LIGHTING;
    for (const Timing& t : kTimings) {
        SCOPED_TRACE(t.what);
        ASSERT_NO_FATAL_FAILURE(Unseen("shopping"));
        GUI_ButtonTab* button = shop->GetTabButton(tab);
        ClickWithTip(button->GetCenterX(), button->GetCenterY(), t.at,
                     [shop] { RaiseTip("shopping", shop); });
        Step(2);
        EXPECT_EQ(shop->CurrentStore(), shop->GetStore(tab)) << "the click on the tab was lost";
        CloseHints();
        tab = tab == GUI_Shopping::LIGHTING ? GUI_Shopping::EFFECTS : GUI_Shopping::LIGHTING;
    }
}
