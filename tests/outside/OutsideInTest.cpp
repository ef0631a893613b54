// The built game driven from outside, as a player meets it: two sittings that share one
// per-user folder (the first writes the options file, the second starts with it), the
// mouse moved by small distances to each button of the main menu at every mouse speed,
// the pointer watched while nobody touches anything, and each click's screen read from
// the game's debug log. Each run has a display of its own; AMP_OUTSIDE_FULLSCREEN=1
// plays the second sitting full screen (Ctrl-Return on the main menu).
#include "outside/XDriver.h"

#include "support/TestSupport.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The game's picture is laid out at 1024 x 768.
constexpr float kGameW = 1024.0f, kGameH = 768.0f;

struct Aim {
    const char* what;
    float x, y;   // the button's centre on the main menu, in game pixels
    int mode;     // the game mode the click opens
};

// The main menu's buttons with no game in progress (New Game, Options, Load Game, Credits).
const Aim kMenuButtons[] = {
    {"New Game", 512.0f, 271.0f, 2},
    {"Options", 512.0f, 306.0f, 1},
    {"Load Game", 512.0f, 376.0f, 4},
    {"Credits", 512.0f, 481.0f, 7},
};
const Aim kQuit = {"Quit", 512.0f, 411.0f, -1};
// The mouse-speed slider of the options menu: its track from x 400 to 600.
constexpr float kSliderLeft = 400.0f, kSliderRight = 600.0f, kSliderY = 395.0f;

fs::path ArtifactDir()
{
    const fs::path dir = fs::path(GameDir()).parent_path() / "artifacts" / "outside";
    fs::create_directories(dir);
    return dir;
}

bool FullScreenRun()
{
    const char* v = std::getenv("AMP_OUTSIDE_FULLSCREEN");
    return v && std::string(v) == "1";
}

std::string RunName()
{
    return std::string(FullScreenRun() ? "fullscreen" : "window") + (XDriver().WindowManagerRuns() ? "_wm" : "");
}

class OutsideInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.Ok()) << "no display";
        program = fs::path(GameDir()) / "amplivance";
        ASSERT_TRUE(fs::exists(program)) << program;
        userDir = home.Path() / "zelvaamplivance";
    }

    // Starts a sitting and waits for the main menu's first frames.
    void StartSitting()
    {
        game = std::make_unique<GameProcess>(program, home.Path());
        log = std::make_unique<DebugLogWatch>(userDir / "debugdata" / "debug.txt");
        ASSERT_TRUE(PollUntil([this] { return (window = x.FindWindow("Amplivance")) != 0; }, 20s))
            << "the game's window never showed";
        ASSERT_TRUE(log->WaitFor("game mode 0", 20s)) << "the main menu never came";
        std::this_thread::sleep_for(300ms); // its fade in
        Locate();
    }

    // Where the game's picture lies on the screen (letterboxed as the game shows it).
    void Locate()
    {
        int wx = 0, wy = 0, ww = 0, wh = 0;
        ASSERT_TRUE(x.WindowArea(window, wx, wy, ww, wh));
        scale = std::min(float(ww) / kGameW, float(wh) / kGameH);
        originX = float(wx) + (float(ww) - kGameW * scale) / 2.0f;
        originY = float(wy) + (float(wh) - kGameH * scale) / 2.0f;
    }

    void ToScreen(float gx, float gy, float& sx, float& sy) const
    {
        sx = originX + gx * scale;
        sy = originY + gy * scale;
    }

    // The game's pointer, in game pixels: the system's pointer in a window; the one the
    // game draws when it owns the pointer (full screen), found in the picture.
    bool GamePointer(float& gx, float& gy)
    {
        if (!owned) {
            int px = 0, py = 0;
            x.Pointer(px, py);
            gx = (float(px) - originX) / scale;
            gy = (float(py) - originY) / scale;
            return true;
        }
        return FindDrawnPointer(gx, gy);
    }

    // The drawn pointer: cream inside a dark outline, its tip at the top-left corner of
    // its picture. The top-left of its cream pixels, less the offset measured with the
    // pointer held in the picture's corner.
    bool FindDrawnPointer(float& gx, float& gy)
    {
        std::this_thread::sleep_for(100ms); // a frame or two drawn
        float sx = 0.0f, sy = 0.0f;
        ToScreen(expectX, expectY, sx, sy);
        const int r = 60;
        const int left = std::max(0, int(sx) - r), top = std::max(0, int(sy) - r);
        const RgbaImage picture = x.Grab(left, top, 2 * r, 2 * r);
        int minX = 1 << 20, minY = 1 << 20;
        for (int j = 0; j < picture.height; ++j)
            for (int i = 0; i < picture.width; ++i) {
                const uint32_t p = picture.At(i, j);
                const int red = int(p & 0xFF), green = int((p >> 8) & 0xFF), blue = int((p >> 16) & 0xFF);
                if (std::abs(red - 0xf0) + std::abs(green - 0xdc) + std::abs(blue - 0xb4) < 24) {
                    minX = std::min(minX, i);
                    minY = std::min(minY, j);
                }
            }
        if (minX == (1 << 20))
            return false;
        gx = (float(left + minX) - originX) / scale - tipOffset;
        gy = (float(top + minY) - originY) / scale - tipOffset;
        return true;
    }

    // Moves the mouse by small distances until the game's pointer is within the distance
    // of the point; returns the distance left.
    float Steer(float aimX, float aimY, float within = 1.0f)
    {
        float gx = 0.0f, gy = 0.0f;
        for (int round = 0; round < (owned ? 6 : 2000); ++round) {
            if (!GamePointer(gx, gy))
                return 1e9f;
            const float dx = aimX - gx, dy = aimY - gy;
            if (std::hypot(dx, dy) <= within)
                break;
            if (owned) {
                // The game moves its pointer by the mouse's units times the speed: the
                // whole way in steps of at most 3 units, then looked at again.
                const float perUnit = gain * scaleToGame;
                int ux = int(std::lround(dx / perUnit)), uy = int(std::lround(dy / perUnit));
                if (ux == 0 && uy == 0)
                    break;
                expectX = gx + float(ux) * perUnit;
                expectY = gy + float(uy) * perUnit;
                while (ux != 0 || uy != 0) {
                    const int sx = std::clamp(ux, -3, 3), sy = std::clamp(uy, -3, 3);
                    x.MoveBy(sx, sy);
                    ux -= sx;
                    uy -= sy;
                }
            } else {
                // The system's pointer, one small step at a time (below the display's
                // acceleration threshold).
                const float step = 3.0f * scale;
                x.MoveBy(int(std::lround(std::clamp(dx * scale, -step, step))),
                         int(std::lround(std::clamp(dy * scale, -step, step))));
            }
        }
        GamePointer(gx, gy);
        return std::hypot(aimX - gx, aimY - gy);
    }

    // The pointer does not move while nobody touches the mouse.
    void ExpectStill(const std::string& where, std::chrono::milliseconds time)
    {
        float x0 = 0.0f, y0 = 0.0f;
        ASSERT_TRUE(GamePointer(x0, y0)) << where;
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(250ms);
            float gx = 0.0f, gy = 0.0f;
            ASSERT_TRUE(GamePointer(gx, gy)) << where << ": the pointer is not to be seen";
            ASSERT_LT(std::hypot(gx - x0, gy - y0), 0.5f)
                << where << ": the pointer moved by itself from (" << x0 << ", " << y0 << ") to (" << gx << ", "
                << gy << ")";
        }
    }

    void Click()
    {
        x.Button(true);
        std::this_thread::sleep_for(60ms);
        x.Button(false);
    }

    // To the aim, still there for the time, then a click that opens the screen asked for.
    void AimAndClick(const Aim& aim, const std::string& speed, std::chrono::milliseconds still)
    {
        const std::string where = std::string(aim.what) + " at speed " + speed;
        expectX = aim.x;
        expectY = aim.y;
        EXPECT_LE(Steer(aim.x, aim.y), 2.0f) << where;
        ExpectStill(where, still);
        log->TakeNew();
        Click();
        if (aim.mode >= 0) {
            EXPECT_TRUE(log->WaitFor("game mode " + std::to_string(aim.mode), 5s)) << where << ": wrong screen";
            std::this_thread::sleep_for(400ms);
        }
    }

    // Escape, as often as it takes: a tip over a menu is put away by the first.
    void BackToMainMenu()
    {
        bool back = false;
        for (int i = 0; i < 3 && !back; ++i) {
            x.Key(XK_Escape);
            back = log->WaitFor("game mode 0", 1500ms);
        }
        ASSERT_TRUE(back) << "Escape did not lead back to the main menu";
        std::this_thread::sleep_for(300ms);
    }

    // Sets the mouse speed on the options menu's slider: pressed on its track where the
    // value lies (the ends dragged past), released there.
    void SetSpeed(float option)
    {
        ASSERT_NO_FATAL_FAILURE(AimAndClick(kMenuButtons[1], "change", 0ms));
        const float target = kSliderLeft + option * (kSliderRight - kSliderLeft);
        const float press = std::clamp(target, kSliderLeft + 10.0f, kSliderRight - 10.0f);
        expectX = press;
        expectY = kSliderY;
        EXPECT_LE(Steer(press, kSliderY, 0.5f), owned ? 1.5f : 0.6f);
        x.Button(true);
        std::this_thread::sleep_for(100ms);
        if (target != press) {
            // Past the end: the value holds there.
            expectX = target + (target > press ? 20.0f : -20.0f);
            Steer(expectX, kSliderY, 2.0f);
            std::this_thread::sleep_for(100ms);
        }
        x.Button(false);
        std::this_thread::sleep_for(200ms);
        ASSERT_NO_FATAL_FAILURE(BackToMainMenu());
        gain = 0.6f + 2.5f * ReadSpeed();
        EXPECT_NEAR(ReadSpeed(), option, 0.01f);
    }

    float ReadSpeed() const
    {
        std::ifstream in(userDir / "player_options.txt");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("MOUSESPEED", 0) == 0)
                return std::stof(line.substr(line.find('=') + 1));
        return -1.0f;
    }

    // The pointer held in the picture's top-left corner: where the game owns it, the
    // drawn pointer's offset is measured there.
    void HomePointer()
    {
        for (int i = 0; i < 200; ++i)
            x.MoveBy(-10, -10);
        if (!owned)
            return;
        expectX = expectY = 30.0f;
        tipOffset = 0.0f;
        float gx = 0.0f, gy = 0.0f;
        ASSERT_TRUE(FindDrawnPointer(gx, gy)) << "the game draws no pointer";
        tipOffset = gx; // it is at (0, 0)
        EXPECT_NEAR(gx, gy, 0.6f);
    }

    void Screenshot(const std::string& name)
    {
        int wx = 0, wy = 0, ww = 0, wh = 0;
        if (x.WindowArea(window, wx, wy, ww, wh))
            WritePng((ArtifactDir() / (RunName() + "_" + name + ".png")).string(), x.Grab(wx, wy, ww, wh));
    }

    void Quit()
    {
        ASSERT_NO_FATAL_FAILURE(AimAndClick(kQuit, "quit", 0ms));
        std::this_thread::sleep_for(300ms);
        x.Key(XK_Return); // yes to the question
        EXPECT_TRUE(game->WaitExit(10s)) << "the game did not quit";
        EXPECT_EQ(game->ExitCode(), 0);
    }

    XDriver x;
    TempDir home;
    fs::path program, userDir;
    std::unique_ptr<GameProcess> game;
    std::unique_ptr<DebugLogWatch> log;
    unsigned long window = 0;
    float scale = 1.0f, originX = 0.0f, originY = 0.0f;
    // Where the game owns the pointer: its speed and the mouse's units in game pixels.
    bool owned = false;
    float gain = 1.0f, scaleToGame = 1.0f, tipOffset = 0.0f;
    float expectX = 0.0f, expectY = 0.0f;
};

} // namespace

TEST_F(OutsideInTest, TheSecondSittingStartsWithTheOptionsFileAndThePointerGoesWhereItIsAimed)
{
    // The first sitting: fresh, nothing changed, quit through the menu.
    ASSERT_NO_FATAL_FAILURE(StartSitting());
    Screenshot("first_sitting");
    ASSERT_NO_FATAL_FAILURE(Quit());
    ASSERT_NEAR(ReadSpeed(), 0.5f, 1e-4f) << "the first sitting wrote no options file";

    // The second: the file's speed from the start, then each speed through the slider.
    ASSERT_NO_FATAL_FAILURE(StartSitting());
    if (FullScreenRun()) {
        x.KeyEvent(XK_Control_L, true);
        x.Key(XK_Return);
        x.KeyEvent(XK_Control_L, false);
        ASSERT_TRUE(PollUntil(
            [this] {
                int wx = 0, wy = 0, ww = 0, wh = 0;
                window = x.FindWindow("Amplivance");
                return window && x.WindowArea(window, wx, wy, ww, wh) && ww > int(kGameW);
            },
            10s))
            << "full screen did not come";
        std::this_thread::sleep_for(500ms);
        Locate();
        owned = true;
        scaleToGame = 1.0f / scale;
    }
    gain = 0.6f + 2.5f * ReadSpeed();
    ASSERT_NO_FATAL_FAILURE(HomePointer());
    Screenshot("second_sitting");
    for (float speed : {0.5f, 0.0f, 0.16f, 1.0f}) {
        if (speed != 0.5f)
            ASSERT_NO_FATAL_FAILURE(SetSpeed(speed));
        const std::string name = std::to_string(speed).substr(0, 4);
        bool first = true;
        for (const Aim& aim : kMenuButtons) {
            // Watched for two seconds once a speed; the other buttons briefly.
            ASSERT_NO_FATAL_FAILURE(AimAndClick(aim, name, first ? 2000ms : 300ms));
            if (first)
                Screenshot("speed_" + name + "_" + aim.what);
            first = false;
            ASSERT_NO_FATAL_FAILURE(BackToMainMenu());
        }
    }
    ASSERT_NO_FATAL_FAILURE(Quit());
}
