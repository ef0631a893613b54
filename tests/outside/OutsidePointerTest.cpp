// The built game full screen, driven by a pointer that is put where it points: placed
// through the display's test extension (as a tablet, a touch screen or a remote desktop
// places it) or warped (as keyboard-driven pointer tools and `xdotool mousemove` put it,
// with no motion reported at all). The pointer the game draws goes where the system's was
// put, through the picture's letterbox; a click there, even one that comes with the
// placing, presses the button under it, down to the bottom row. A mouse's move, meanwhile,
// still goes at the player's speed.
#include "outside/OutsideFixture.h"
#include "outside/XDriver.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace std::chrono_literals;

namespace {

// Points of the main menu's plain backdrop, left of its buttons (game pixels).
struct Point {
    float x, y;
};
constexpr Point kBackdropA = {150.0f, 200.0f}, kBackdropB = {300.0f, 640.0f};
// The main menu's Options, and the options menu's way back, at its bottom right.
constexpr Point kOptionsButton = {512.0f, 306.0f}, kBackToMenu = {914.0f, 715.0f};
// The player's options: the mouse at its fastest (the option 1, moves times 3.1).
const char* const kOptions = "[config]\nMASTERVOLUME = 1.00\nMUSICVOLUME = 1.00\nDIFFICULTY = 0.50\n"
                             "MOUSESPEED = 1.00\n\n[toggles]\nENABLEMUSIC = 0\nENABLEAUTOSAVE = 1\n";
constexpr float kFastest = 0.6f + 2.5f * 1.0f;
// How far from where it is aimed the pointer's tip may be drawn, in screen pixels.
constexpr int kTipSlack = 3;

// The ways the system's pointer is put on a point of the screen.
struct Placing {
    const char* what;
    void (XDriver::*put)(int, int);
};
const Placing kPlacings[] = {
    {"placed through the test extension", &XDriver::MoveTo},
    {"warped", &XDriver::WarpTo},
};

class OutsidePointerTest : public OutsideFixture {
protected:
    // The system's pointer put on a point of the game's picture that way; with `settle`,
    // the game's answer drawn.
    void PlaceOn(const Point& p, void (XDriver::*put)(int, int), bool settle = true)
    {
        float sx = 0.0f, sy = 0.0f;
        ToScreen(p.x, p.y, sx, sy);
        (x.*put)(int(std::lround(sx)), int(std::lround(sy)));
        if (settle) {
            EXPECT_TRUE(Settle()) << "the picture never came to rest";
        }
    }

    // The top-left of what changed between two pictures of the window near a point of the
    // screen (the pointer's tip drawn there, or taken away): false when nothing did.
    bool ChangedNear(const RgbaImage& a, const RgbaImage& b, int sx, int sy, int& left, int& top) const
    {
        int wx = 0, wy = 0, ww = 0, wh = 0;
        x.WindowArea(window, wx, wy, ww, wh);
        left = top = INT_MAX;
        const int reach = int(60.0f * scale);
        for (int j = std::max(sy - wy - reach, 0); j < std::min(sy - wy + reach, a.height); ++j)
            for (int i = std::max(sx - wx - reach, 0); i < std::min(sx - wx + reach, a.width); ++i)
                if (a.At(i, j) != b.At(i, j)) {
                    left = std::min(left, i + wx);
                    top = std::min(top, j + wy);
                }
        return left != INT_MAX;
    }

    // The pointer's tip is drawn at the point of the screen in `now` and was not in
    // `before`.
    void ExpectTipAt(const RgbaImage& before, const RgbaImage& now, float sx, float sy, const std::string& what)
    {
        int left = 0, top = 0;
        ASSERT_TRUE(ChangedNear(before, now, int(std::lround(sx)), int(std::lround(sy)), left, top))
            << what << ": no pointer drawn near (" << sx << ", " << sy << ")";
        EXPECT_NEAR(float(left), sx, float(kTipSlack)) << what;
        EXPECT_NEAR(float(top), sy, float(kTipSlack)) << what;
    }

    void Screenshot(const std::string& name) { SaveShot("pointer_" + name + ".png"); }
};

bool FullScreenRun()
{
    const char* v = std::getenv("AMP_OUTSIDE_FULLSCREEN");
    return v && std::string(v) == "1";
}

} // namespace

TEST_F(OutsidePointerTest, APointerPlacedOrWarpedIsDrawnWhereItPointsAndClicksThere)
{
    // Full screen without a window manager, and full screen a window manager made.
    if (!FullScreenRun() && !x.WindowManagerRuns())
        GTEST_SKIP() << "tried on the full-screen run and under the window manager";
    std::filesystem::create_directories(userDir);
    std::ofstream(userDir / "player_options.txt") << kOptions;
    ASSERT_NO_FATAL_FAILURE(StartSitting());
    ASSERT_NO_FATAL_FAILURE(ToggleFullScreen(true));
    ASSERT_GT(scale, 1.0f) << "the picture is not scaled: the letterbox is not put to the test";
    float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
    ToScreen(kBackdropA.x, kBackdropA.y, ax, ay);
    ToScreen(kBackdropB.x, kBackdropB.y, bx, by);

    for (const Placing& way : kPlacings) {
        SCOPED_TRACE(way.what);
        // Put there, and put again far away: the tip is drawn at each point, gone from the
        // last.
        PlaceOn(kBackdropA, way.put);
        const RgbaImage atA = Shot();
        PlaceOn(kBackdropB, way.put);
        const RgbaImage atB = Shot();
        Screenshot(std::string("placed_") + (way.put == &XDriver::WarpTo ? "warp" : "xtest"));
        ASSERT_NO_FATAL_FAILURE(ExpectTipAt(atB, atA, ax, ay, "the first place"));
        ASSERT_NO_FATAL_FAILURE(ExpectTipAt(atA, atB, bx, by, "the second place"));

        // A mouse's move from there goes the player's speed: three times as far as the
        // system's pointer went.
        const int mouse = 24;
        x.MoveBy(mouse, 0);
        ASSERT_TRUE(Settle());
        const RgbaImage moved = Shot();
        ExpectTipAt(atA, moved, bx + float(mouse) * kFastest, by, "after the mouse's move");

        // A click presses the button where the pointer was put, one that comes with the
        // placing as well as one after the pointer was drawn there: Options, then the way
        // back at the options menu's bottom row.
        PlaceOn(kOptionsButton, way.put, false);
        Click();
        ASSERT_TRUE(log->WaitFor("game mode 1", 20s)) << "the click on Options pressed nothing; the log ends:\n"
                                                      << LogTail(12);
        ASSERT_TRUE(Settle());
        PlaceOn(kBackToMenu, way.put);
        Screenshot(std::string("bottom_row_") + (way.put == &XDriver::WarpTo ? "warp" : "xtest"));
        Click();
        ASSERT_TRUE(log->WaitFor("game mode 0", 20s)) << "the click on the bottom row pressed nothing; the log ends:\n"
                                                      << LogTail(12);
        ASSERT_TRUE(Settle());
    }
}
