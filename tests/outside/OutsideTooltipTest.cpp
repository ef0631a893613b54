// The built game driven from outside: a button's tool tip is gone once the button is
// clicked. A saved career loaded, the shop's staff page, a Hire pointed at until its tip
// shows and clicked: the question it asks reads exactly as it does with the pointer away
// from the button, while the pointer rests where it clicked.
#include "outside/OutsideCareerFixture.h"
#include "outside/XDriver.h"

#include "support/TestSupport.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <thread>

using namespace std::chrono_literals;

namespace {

const Spot kStaffTab = {660.0f, 124.0f}; // the shop's staff page
const Spot kHire = {452.0f, 364.0f};     // the Hire of the staff page's third offer
const Spot kCancel = {429.0f, 430.0f};   // the hiring question's Cancel
const Spot kAway = {512.0f, 600.0f};     // the shop's empty lower half
// The question's title and text (the dialog is centred, 360 x 140), above its buttons:
// left, top, width, height.
const std::array<float, 4> kQuestionText = {340.0f, 314.0f, 345.0f, 98.0f};
// Where Hire's tip shows, above the button, its right edge on the button's.
const std::array<float, 4> kHireTip = {250.0f, 300.0f, 255.0f, 52.0f};
// Around the pointer resting on Hire, where the game may draw its own pointer.
constexpr float kPointerRoom = 40.0f;

class OutsideTooltipTest : public OutsideCareerFixture {
protected:
    // The question's title and text as they are on the screen, the room around the pointer on Hire
    // blanked (the same in every picture).
    RgbaImage QuestionText() const
    {
        RgbaImage text = Area(kQuestionText);
        for (int j = 0; j < text.height; ++j)
            for (int i = 0; i < text.width; ++i) {
                const float gx = kQuestionText[0] + float(i) / scale, gy = kQuestionText[1] + float(j) / scale;
                if (std::fabs(gx - kHire.x) < kPointerRoom && std::fabs(gy - kHire.y) < kPointerRoom)
                    std::fill_n(text.pixels.begin() + (size_t(j) * size_t(text.width) + size_t(i)) * 4, 4, uint8_t(0));
            }
        return text;
    }

    void Screenshot(const std::string& name) { SaveShot("tooltip_" + name + ".png"); }
};

} // namespace

TEST_F(OutsideTooltipTest, AClickedButtonsTipIsGoneFromTheQuestionItOpens)
{
    // The saved career, to the shop's staff page.
    Steer(kLoadGame.x, kLoadGame.y);
    Click();
    ASSERT_TRUE(log->WaitFor("game mode 4", 20s) && AtRest()) << "the load menu did not open";
    Steer(kFirstSave.x, kFirstSave.y);
    Click();
    ASSERT_TRUE(log->WaitFor("game mode 8", 30s)) << "the saved career did not load";
    ASSERT_TRUE(PollUntil([this] { return DayPageUp() || MainScreenShows(); }, 60s) && AtRest())
        << "the loaded career never came to rest";
    if (DayPageUp()) {
        x.Key(XK_Return); // Continue
        ASSERT_TRUE(PollUntil([this] { return !DayPageUp() && MainScreenShows(); }, 30s) && AtRest())
            << "Return did not lead from the day's page to the main screen";
    }
    log->TakeNew();
    // Each click here waits for the screen's rest under the pointer without asking for it.
    ASSERT_TRUE(ClickFor(kShop, [this] { return ShopUp(); }, 20s, /*restAsked=*/false))
        << "the shop did not open; its log ends:\n" << LogTail(12);
    // Its first tip, read and put away.
    if (log->WaitFor("hint up: shopping", 3s)) {
        x.Key(XK_Escape);
        ASSERT_TRUE(log->WaitFor("hint down: shopping", 5s)) << "Escape left the shop's tip up";
        ASSERT_TRUE(AtRest());
    }
    const RgbaImage firstPage = Shot();
    ASSERT_TRUE(ClickFor(
        kStaffTab, [&] { return DifferingPixels(firstPage, Shot()) > kScreenPixels; }, 20s, /*restAsked=*/false))
        << "the staff page did not come";

    // The question alone: asked, then the pointer taken away from Hire.
    PointAt(kHire);
    RgbaImage before = Shot();
    Click();
    ASSERT_TRUE(Answered(before, kScreenPixels / 2)) << "Hire asked nothing";
    ASSERT_TRUE(PointAt(kAway));
    const RgbaImage alone = QuestionText();
    Screenshot("question_alone");
    ASSERT_TRUE(ClickFor(
        kCancel, [&] { return DifferingPixels(alone, QuestionText()) > kScreenPixels / 4; }, 20s, /*restAsked=*/false))
        << "Cancel left the question up";

    // Pointed at until its tip shows (it takes two seconds of rest), then clicked; the
    // pointer stays.
    ASSERT_TRUE(PointAt(kHire));
    const RgbaImage bare = Area(kHireTip);
    ASSERT_TRUE(PollUntil([&] { return DifferingPixels(bare, Area(kHireTip)) > 2000; }, 10s) && AtRest())
        << "Hire's tip never came";
    std::this_thread::sleep_for(500ms); // at its full strength
    Screenshot("hire_tip");
    before = Shot();
    Click();
    ASSERT_TRUE(Answered(before, kScreenPixels / 2)) << "Hire asked nothing the second time";
    std::this_thread::sleep_for(1s); // as long as it takes to read it
    ASSERT_TRUE(AtRest());
    Screenshot("question_after_click");
    EXPECT_LE(DifferingPixels(alone, QuestionText(), 24), 20) << "something lies over the question's text";
}
