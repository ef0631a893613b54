// The built game driven from outside: a button's tool tip is gone once the button is
// clicked. A saved career loaded, the shop's staff page, a Hire pointed at until its tip
// shows and clicked: the question it asks reads exactly as it does with the pointer away
// from the button, while the pointer rests where it clicked.
#include "outside/OutsideFixture.h"
#include "outside/XDriver.h"

#include "support/TestSupport.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Places in game pixels.
struct Spot {
    float x, y;
};
const Spot kLoadGame = {512.0f, 376.0f};  // the main menu's Load Game
const Spot kFirstSave = {511.0f, 248.0f}; // the load menu's first strip
const Spot kShop = {675.0f, 730.0f};      // the control panel's shop
const Spot kStaffTab = {660.0f, 124.0f};
const Spot kHire = {452.0f, 364.0f};      // the Hire of the staff page's third offer
const Spot kCancel = {429.0f, 430.0f};    // the hiring question's Cancel
const Spot kAway = {512.0f, 600.0f};      // the shop's empty lower half
// The question's title and text (the dialog is centred, 360 x 140), above its buttons.
constexpr float kTextLeft = 340.0f, kTextTop = 314.0f, kTextRight = 685.0f, kTextBottom = 412.0f;
// Where Hire's tip shows, above the button, its right edge on the button's.
constexpr float kTipLeft = 250.0f, kTipTop = 300.0f, kTipRight = 505.0f, kTipBottom = 352.0f;
// Around the pointer resting on Hire, where the game may draw its own pointer.
constexpr float kPointerRoom = 40.0f;
// Pixels the in-game screen changes by itself from frame to frame, at most.
constexpr int kMovingParts = 2000;
constexpr int kScreenPixels = 10000;

class OutsideTooltipTest : public OutsideFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OutsideFixture::SetUp());
        const fs::path saves = userDir / "savegames";
        fs::create_directories(saves);
        fs::copy_file(fs::path(SourceDir()) / "tests" / "savegame" / "fixtures" / "saved_before_offers.xml",
                      saves / "a career.xml");
        ASSERT_NO_FATAL_FAILURE(StartSitting());
    }

    bool AtRest() { return Settle(30s, kMovingParts); }

    // A click on the spot once the pointer is on it, and the screen's answer at rest.
    bool ClickFor(const Spot& spot, const std::function<bool()>& done)
    {
        Steer(spot.x, spot.y);
        AtRest();
        Click();
        return PollUntil(done, 20s) && AtRest();
    }

    bool DayPageUp() const
    {
        const std::array<double, 3> c = MeanColour(326.0f, 737.0f, 14.0f, 6.0f);
        return c[0] > 200.0 && c[1] > 180.0 && c[2] > 130.0;
    }

    bool ShopUp() const
    {
        const std::array<double, 3> c = MeanColour(886.0f, 739.0f, 4.0f, 16.0f);
        return c[0] > 200.0 && c[1] > 180.0 && c[2] > 130.0;
    }

    // An area of the game's picture as it is on the screen, in game pixels.
    RgbaImage Area(float left, float top, float right, float bottom) const
    {
        float l = 0.0f, t = 0.0f, r = 0.0f, b = 0.0f;
        ToScreen(left, top, l, t);
        ToScreen(right, bottom, r, b);
        return x.Grab(int(std::lround(l)), int(std::lround(t)), int(r - l), int(b - t));
    }

    // The question's title and text as they are on the screen, the room around the pointer on Hire
    // blanked (the same in every picture).
    RgbaImage QuestionText() const
    {
        RgbaImage text = Area(kTextLeft, kTextTop, kTextRight, kTextBottom);
        for (int j = 0; j < text.height; ++j)
            for (int i = 0; i < text.width; ++i) {
                const float gx = kTextLeft + float(i) / scale, gy = kTextTop + float(j) / scale;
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
    ASSERT_TRUE(log->WaitFor("game mode 4", 5s) && AtRest()) << "the load menu did not open";
    Steer(kFirstSave.x, kFirstSave.y);
    Click();
    ASSERT_TRUE(log->WaitFor("game mode 8", 10s)) << "the saved career did not load";
    ASSERT_TRUE(PollUntil([this] { return DayPageUp() || MainScreenShows(); }, 60s) && AtRest())
        << "the loaded career never came to rest";
    if (DayPageUp()) {
        x.Key(XK_Return); // Continue
        ASSERT_TRUE(PollUntil([this] { return !DayPageUp() && MainScreenShows(); }, 30s) && AtRest())
            << "Return did not lead from the day's page to the main screen";
    }
    log->TakeNew();
    ASSERT_TRUE(ClickFor(kShop, [this] { return ShopUp(); })) << "the shop did not open; its log ends:\n"
                                                                << LogTail(12);
    // Its first tip, read and put away.
    if (log->WaitFor("hint up: shopping", 3s)) {
        x.Key(XK_Escape);
        ASSERT_TRUE(log->WaitFor("hint down: shopping", 5s)) << "Escape left the shop's tip up";
        ASSERT_TRUE(AtRest());
    }
    const RgbaImage firstPage = Shot();
    ASSERT_TRUE(ClickFor(kStaffTab, [&] { return DifferingPixels(firstPage, Shot()) > kScreenPixels; }))
        << "the staff page did not come";

    // The question alone: asked, then the pointer taken away from Hire.
    Steer(kHire.x, kHire.y);
    AtRest();
    RgbaImage before = Shot();
    Click();
    ASSERT_TRUE(Answered(before, kScreenPixels / 2)) << "Hire asked nothing";
    Steer(kAway.x, kAway.y);
    ASSERT_TRUE(AtRest());
    const RgbaImage alone = QuestionText();
    Screenshot("question_alone");
    ASSERT_TRUE(ClickFor(kCancel, [&] { return DifferingPixels(alone, QuestionText()) > kScreenPixels / 4; }))
        << "Cancel left the question up";

    // Pointed at until its tip shows (it takes two seconds of rest), then clicked; the
    // pointer stays.
    Steer(kHire.x, kHire.y);
    ASSERT_TRUE(AtRest());
    const RgbaImage bare = Area(kTipLeft, kTipTop, kTipRight, kTipBottom);
    ASSERT_TRUE(PollUntil([&] { return DifferingPixels(bare, Area(kTipLeft, kTipTop, kTipRight, kTipBottom)) > 2000; },
                          10s) &&
                AtRest())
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
