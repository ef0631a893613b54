#pragma once
// What the outside-in tests share: the built program started on the test's display with a
// per-user folder of its own, where its picture lies on the screen, and the waits that stand
// in for a player's eyes (the picture at rest, the picture answering a hand).
#include "outside/XDriver.h"

#include "support/TestSupport.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <thread>
#include <unistd.h>

// The game's picture is laid out at 1024 x 768, however large the window.
inline constexpr float kGameW = 1024.0f, kGameH = 768.0f;

// Where the tests leave their pictures for a person to look at.
inline std::filesystem::path ArtifactDir()
{
    const std::filesystem::path dir = std::filesystem::path(GameDir()).parent_path() / "artifacts" / "outside";
    std::filesystem::create_directories(dir);
    return dir;
}

// A test of the real program on the display of the environment.
class OutsideFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.Ok()) << "no display";
        program = std::filesystem::path(GameDir()) / "amplivance";
        ASSERT_TRUE(std::filesystem::exists(program)) << program;
        userDir = home.Path() / "zelvaamplivance";
    }

    // A failed test leaves the game's whole log beside its pictures, to tell what the game
    // was doing meanwhile (the per-user folder goes with the test); named by the test's
    // process, as the display variants run at once.
    void TearDown() override
    {
        if (!HasFailure() || !std::filesystem::exists(DebugLogPath()))
            return;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::error_code ignored;
        const std::string name = std::string(test->test_suite_name()) + "." + test->name() + "." +
                                 std::to_string(getpid()) + ".log";
        std::filesystem::copy_file(DebugLogPath(), ArtifactDir() / name, std::filesystem::copy_options::overwrite_existing,
                                   ignored);
    }

    std::filesystem::path DebugLogPath() const { return userDir / "debugdata" / "debug.txt"; }

    std::string WholeLog() const
    {
        std::ifstream in(DebugLogPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The last lines of the game's log, to tell what it was doing when a test failed.
    std::string LogTail(size_t lines) const
    {
        const std::string whole = WholeLog();
        size_t at = whole.size();
        for (size_t n = 0; n <= lines && at > 0 && at != std::string::npos; ++n)
            at = whole.rfind('\n', at - 1);
        return at == std::string::npos ? whole : whole.substr(at + 1);
    }

    // The career the tests play (saved before the shop's offers came in), laid among the
    // per-user folder's saves under this file name.
    void LaySavedCareer(const std::string& file) const
    {
        const std::filesystem::path saves = userDir / "savegames";
        std::filesystem::create_directories(saves);
        std::filesystem::copy_file(
            std::filesystem::path(SourceDir()) / "tests" / "savegame" / "fixtures" / "saved_before_offers.xml",
            saves / file);
    }

    // Starts a sitting and waits for the main menu's first frames to come to rest.
    void StartSitting()
    {
        game = std::make_unique<GameProcess>(program, home.Path());
        AwaitMainMenu();
    }

    // The game just started: its log read from its start, then its window up and the main
    // menu at rest after its fade in.
    void AwaitMainMenu()
    {
        using namespace std::chrono_literals;
        log = std::make_unique<DebugLogWatch>(DebugLogPath());
        ASSERT_TRUE(PollUntil([this] { return (window = x.FindWindow("Amplivance")) != 0; }, 20s))
            << "the game's window never showed";
        ASSERT_TRUE(log->WaitFor("game mode 0", 20s)) << "the main menu never came";
        Locate();
        ASSERT_TRUE(Settle()) << "the main menu never came to rest after its fade in";
    }

    // The switch is over once the game has taken (or given back) the pointer and rebuilt
    // its pictures: the window's new size shows earlier, and a picture held still while
    // the game rebuilds looks at rest. Moves made before then reach the system's pointer
    // instead of the game's, and the game's one move of the pointer back to where its own
    // was (on the way back to a window) would come after the test had aimed.
    void ToggleFullScreen(bool full)
    {
        using namespace std::chrono_literals;
        log->TakeNew();
        x.KeyEvent(XK_Control_L, true);
        x.Key(XK_Return);
        x.KeyEvent(XK_Control_L, false);
        ASSERT_TRUE(PollUntil(
            [&] {
                int wx = 0, wy = 0, ww = 0, wh = 0;
                window = x.FindWindow("Amplivance");
                return window && x.WindowArea(window, wx, wy, ww, wh) && (ww > int(kGameW)) == full;
            },
            10s))
            << (full ? "full screen did not come" : "the window did not come back");
        ASSERT_TRUE(log->WaitFor("Rebuild Surfaces", 20s)) << "the game never finished the switch";
        ASSERT_TRUE(Settle()) << "the picture did not come to rest after the switch";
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

    // Waits until the game's picture holds still (a fade, a tip coming in, a switch of the
    // display over); false when it does not within the generous time.
    bool Settle(std::chrono::milliseconds patience = std::chrono::seconds(10), int changing = 200)
    {
        int wx = 0, wy = 0, ww = 0, wh = 0;
        return x.WindowArea(window, wx, wy, ww, wh) && x.WaitSteady(wx, wy, ww, wh, patience, changing);
    }

    RgbaImage Shot() const
    {
        int wx = 0, wy = 0, ww = 0, wh = 0;
        return x.WindowArea(window, wx, wy, ww, wh) ? x.Grab(wx, wy, ww, wh) : RgbaImage {};
    }

    // The game has answered what was done since `before` was taken: the picture changed
    // in more than `changing` pixels, then came to rest.
    bool Answered(const RgbaImage& before, int changing)
    {
        return PollUntil([&] { return DifferingPixels(before, Shot()) > changing; }, std::chrono::seconds(10)) &&
               Settle();
    }

    void ToScreen(float gx, float gy, float& sx, float& sy) const
    {
        sx = originX + gx * scale;
        sy = originY + gy * scale;
    }

    // The game's pointer, in game pixels: in a window, the system's pointer.
    void GamePointer(float& gx, float& gy)
    {
        int px = 0, py = 0;
        x.Pointer(px, py);
        gx = (float(px) - originX) / scale;
        gy = (float(py) - originY) / scale;
    }

    // Moves the mouse by small distances until the game's pointer is within the distance
    // of the point; returns the distance left.
    float Steer(float aimX, float aimY, float within = 1.0f)
    {
        float gx = 0.0f, gy = 0.0f;
        for (int round = 0; round < 2000; ++round) {
            GamePointer(gx, gy);
            const float dx = aimX - gx, dy = aimY - gy;
            if (std::hypot(dx, dy) <= within)
                break;
            // One small step at a time (below the display's acceleration threshold).
            const float step = 3.0f * scale;
            x.MoveBy(int(std::lround(std::clamp(dx * scale, -step, step))),
                     int(std::lround(std::clamp(dy * scale, -step, step))));
        }
        GamePointer(gx, gy);
        return std::hypot(aimX - gx, aimY - gy);
    }

    // The mean colour (red, green, blue) of an area of the game's picture, in game pixels.
    std::array<double, 3> MeanColour(float gx, float gy, float gw, float gh) const
    {
        float sx = 0.0f, sy = 0.0f;
        ToScreen(gx, gy, sx, sy);
        const RgbaImage box = x.Grab(int(std::lround(sx)), int(std::lround(sy)), std::max(1, int(gw * scale)),
                                     std::max(1, int(gh * scale)));
        std::array<double, 3> sum = {0.0, 0.0, 0.0};
        for (size_t i = 0; i + 3 < box.pixels.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
                sum[c] += box.pixels[i + c];
        const double n = std::max<double>(1.0, double(box.pixels.size() / 4));
        for (double& c : sum)
            c /= n;
        return sum;
    }

    // An area of the game's picture as it is on the screen (game pixels: left, top, width,
    // height).
    RgbaImage Area(const std::array<float, 4>& a) const
    {
        float sx = 0.0f, sy = 0.0f;
        ToScreen(a[0], a[1], sx, sy);
        return x.Grab(int(std::lround(sx)), int(std::lround(sy)), int(a[2] * scale), int(a[3] * scale));
    }

    // The main screen's date box, top left: gold, its red well above its blue.
    bool MainScreenShows() const
    {
        const std::array<double, 3> c = MeanColour(40.0f, 20.0f, 110.0f, 25.0f);
        return c[0] > 120.0 && c[0] - c[2] > 50.0;
    }

    // A press and release as a finger makes them, the button held for a moment.
    void Click()
    {
        x.Button(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        x.Button(false);
    }

    // The window as it is on the screen, left in the artifacts under this file name.
    void SaveShot(const std::string& file)
    {
        const RgbaImage shot = Shot();
        if (shot.width > 0)
            WritePng((ArtifactDir() / file).string(), shot);
    }

    XDriver x;
    TempDir home;
    std::filesystem::path program, userDir;
    std::unique_ptr<GameProcess> game;
    std::unique_ptr<DebugLogWatch> log;
    unsigned long window = 0;
    float scale = 1.0f, originX = 0.0f, originY = 0.0f;
};
