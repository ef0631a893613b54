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
// The new-game menu's band name field, which has the typing when the menu opens.
constexpr float kBandFieldLeft = 334.0f, kBandFieldTop = 510.0f, kBandFieldRight = 690.0f,
                kBandFieldBottom = 537.0f;
// The load menu's first delete button and the OK of the question it asks.
const Aim kDeleteFirstSave = {"Delete", 254.0f, 221.0f, -1};
const Aim kQuestionOK = {"OK", 594.0f, 424.0f, -1};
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

    // The game's pointer, in game pixels: in a window, the system's pointer.
    void GamePointer(float& gx, float& gy)
    {
        int px = 0, py = 0;
        x.Pointer(px, py);
        gx = (float(px) - originX) / scale;
        gy = (float(py) - originY) / scale;
    }

    // The part of the screen that changed between two pictures of it: false when none.
    static bool Changed(const RgbaImage& a, const RgbaImage& b, int& left, int& top, int& right, int& bottom)
    {
        left = top = 1 << 20;
        right = bottom = -1;
        for (int j = 0; j < a.height; ++j)
            for (int i = 0; i < a.width; ++i)
                if (a.At(i, j) != b.At(i, j)) {
                    left = std::min(left, i);
                    top = std::min(top, j);
                    right = std::max(right, i);
                    bottom = std::max(bottom, j);
                }
        return right >= 0;
    }

    // Full screen, where the game owns the pointer and draws it: the mouse's moves move
    // the picture's pointer, which then stays put while nobody touches the mouse; back in
    // a window the system's pointer is the game's again. (The display's test device gives
    // the game positions of the system's pointer, which stop at the screen's edges, so
    // aiming by distances is played in a window; the harness checks the distances.)
    void FullScreenInterlude()
    {
        ASSERT_NO_FATAL_FAILURE(ToggleFullScreen(true));
        owned = true;
        int wx = 0, wy = 0, ww = 0, wh = 0;
        ASSERT_TRUE(x.WindowArea(window, wx, wy, ww, wh));
        std::this_thread::sleep_for(300ms);
        const RgbaImage before = x.Grab(wx, wy, ww, wh);
        for (int i = 0; i < 40; ++i)
            x.MoveBy(2, 1);
        std::this_thread::sleep_for(300ms);
        int l = 0, t = 0, r = 0, b = 0;
        EXPECT_TRUE(Changed(before, x.Grab(wx, wy, ww, wh), l, t, r, b)) << "the drawn pointer did not move";
        Screenshot("full_screen");
        ASSERT_NO_FATAL_FAILURE(ExpectStill("full screen", 2000ms));
        ASSERT_NO_FATAL_FAILURE(ToggleFullScreen(false));
        owned = false;
    }

    void ToggleFullScreen(bool full)
    {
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
        std::this_thread::sleep_for(500ms);
        Locate();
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

    // The pointer does not move while nobody touches the mouse: in a window the system's
    // pointer stays put; where the game draws its own, the picture stays the same.
    void ExpectStill(const std::string& where, std::chrono::milliseconds time)
    {
        int wx = 0, wy = 0, ww = 0, wh = 0;
        ASSERT_TRUE(x.WindowArea(window, wx, wy, ww, wh));
        std::this_thread::sleep_for(owned ? 400ms : 0ms); // a tip fading in, a button lit
        const RgbaImage first = owned ? x.Grab(wx, wy, ww, wh) : RgbaImage {};
        float x0 = 0.0f, y0 = 0.0f;
        GamePointer(x0, y0);
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(250ms);
            if (owned) {
                int l = 0, t = 0, r = 0, b = 0;
                ASSERT_FALSE(Changed(first, x.Grab(wx, wy, ww, wh), l, t, r, b))
                    << where << ": the picture changed with nobody at the mouse, within (" << l << ", " << t
                    << ") - (" << r << ", " << b << ")";
                continue;
            }
            float gx = 0.0f, gy = 0.0f;
            GamePointer(gx, gy);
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
        EXPECT_LE(Steer(press, kSliderY, 0.5f), 0.6f);
        x.Button(true);
        std::this_thread::sleep_for(100ms);
        if (target != press) {
            // Past the end: the value holds there.
            Steer(target + (target > press ? 20.0f : -20.0f), kSliderY, 2.0f);
            std::this_thread::sleep_for(100ms);
        }
        x.Button(false);
        std::this_thread::sleep_for(200ms);
        ASSERT_NO_FATAL_FAILURE(BackToMainMenu());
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

    // The pointer to the picture's corner.
    void HomePointer()
    {
        for (int i = 0; i < 200; ++i)
            x.MoveBy(-10, -10);
    }

    // Types the text key by key, this long between keys.
    void TypeAt(const std::string& text, std::chrono::milliseconds gap)
    {
        for (char c : text) {
            bool shift = false;
            const unsigned long keysym = c == '\b' ? XK_BackSpace : x.KeysymOf(c, shift);
            x.Key(keysym, shift);
            if (gap.count() > 0)
                std::this_thread::sleep_for(gap);
        }
    }

    RgbaImage BandField()
    {
        float l = 0.0f, t = 0.0f, r = 0.0f, b = 0.0f;
        ToScreen(kBandFieldLeft, kBandFieldTop, l, t);
        ToScreen(kBandFieldRight, kBandFieldBottom, r, b);
        return x.Grab(int(l), int(t), int(r - l), int(b - t));
    }

    // The field shows what the reference shows, caret and all (it blinks: looked at until
    // it is in the same phase).
    bool FieldShows(const RgbaImage& reference)
    {
        return PollUntil([&] { return BandField().pixels == reference.pixels; }, 1500ms);
    }

    // The same name typed slowly, at a fast typist's 8 ms a key and all at once: each key
    // counts once, so the field shows the same name each time.
    void TypingAtEveryPace()
    {
        const std::string clear(40, '\b'), name = "Echo Lane";
        TypeAt(clear, 5ms);
        std::this_thread::sleep_for(300ms);
        const RgbaImage empty = BandField();
        TypeAt(name, 60ms);
        std::this_thread::sleep_for(300ms);
        const RgbaImage slow = BandField();
        EXPECT_NE(slow.pixels, empty.pixels) << "the typing did not reach the band's name";
        Screenshot("typed_slowly");
        for (auto gap : {8ms, 0ms}) {
            TypeAt(clear, 5ms);
            EXPECT_TRUE(FieldShows(empty)) << "Backspace left something, " << gap.count() << " ms a key";
            TypeAt(name, gap);
            EXPECT_TRUE(FieldShows(slow)) << "typed at " << gap.count() << " ms a key";
            Screenshot("typed_" + std::to_string(gap.count()) + "ms");
        }
    }

    // Four saves of the game (a save written by an earlier version loads as well).
    void LayOutSaves()
    {
        const fs::path saves = userDir / "savegames";
        fs::create_directories(saves);
        const fs::path fixture = fs::path(SourceDir()) / "tests" / "savegame" / "fixtures" / "saved_before_offers.xml";
        for (const char* name : {"a first", "b second", "c third", "d fourth"})
            fs::copy_file(fixture, saves / (std::string(name) + ".xml"), fs::copy_options::overwrite_existing);
    }

    size_t SaveCount() const
    {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(userDir / "savegames"))
            n += e.path().extension() == ".xml";
        return n;
    }

    // A triple click on the delete question's OK: one save deleted, and the save whose
    // strip lies where OK was is not loaded.
    void TripleClickTheDeleteQuestion()
    {
        ASSERT_NO_FATAL_FAILURE(AimAndClick(kMenuButtons[2], "delete", 0ms));
        const size_t saves = SaveCount();
        ASSERT_GE(saves, 4u);
        ASSERT_NO_FATAL_FAILURE(AimAndClick(kDeleteFirstSave, "delete", 0ms));
        std::this_thread::sleep_for(400ms);
        EXPECT_LE(Steer(kQuestionOK.x, kQuestionOK.y), 2.0f);
        Screenshot("delete_question");
        log->TakeNew();
        for (int i = 0; i < 3; ++i) {
            Click();
            std::this_thread::sleep_for(40ms);
        }
        EXPECT_FALSE(log->WaitFor("game mode 8", 2s)) << "a later click of the burst loaded a save";
        EXPECT_EQ(SaveCount(), saves - 1);
        Screenshot("after_triple_click");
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
    // The game owns the pointer (full screen).
    bool owned = false;
};

} // namespace

TEST_F(OutsideInTest, TheSecondSittingStartsWithTheOptionsFileAndThePointerGoesWhereItIsAimed)
{
    // The first sitting: fresh, nothing changed, quit through the menu.
    ASSERT_NO_FATAL_FAILURE(StartSitting());
    Screenshot("first_sitting");
    ASSERT_NO_FATAL_FAILURE(Quit());
    ASSERT_NEAR(ReadSpeed(), 0.5f, 1e-4f) << "the first sitting wrote no options file";

    // The second: the file's speed from the start, then each speed through the slider
    // (the slow ones, the typing and the saves on the bare display only).
    LayOutSaves();
    ASSERT_NO_FATAL_FAILURE(StartSitting());
    Screenshot("second_sitting");
    if (FullScreenRun()) {
        ASSERT_NO_FATAL_FAILURE(FullScreenInterlude());
    }
    ASSERT_NO_FATAL_FAILURE(HomePointer());
    const bool everySpeed = !FullScreenRun() && !x.WindowManagerRuns();
    for (float speed : {0.5f, 0.0f, 0.16f, 1.0f}) {
        if (!everySpeed && speed < 0.5f)
            continue;
        if (speed != 0.5f) {
            ASSERT_NO_FATAL_FAILURE(SetSpeed(speed));
            ASSERT_NO_FATAL_FAILURE(HomePointer());
        }
        const std::string name = std::to_string(speed).substr(0, 4);
        bool first = true;
        for (const Aim& aim : kMenuButtons) {
            // Watched for two seconds once a speed; the other buttons briefly.
            ASSERT_NO_FATAL_FAILURE(AimAndClick(aim, name, first ? 2000ms : 300ms));
            if (first)
                Screenshot("speed_" + name + "_" + aim.what);
            if (first && speed == 0.5f) {
                // The new-game menu's tip is up on the first visit: Escape puts the tip
                // away and nothing else; the next Escape leaves the menu.
                std::this_thread::sleep_for(300ms);
                log->TakeNew();
                x.Key(XK_Escape);
                EXPECT_FALSE(log->WaitFor("game mode", 1s)) << "Escape with the tip up left the menu";
                Screenshot("tip_put_away");
                if (everySpeed) {
                    ASSERT_NO_FATAL_FAILURE(TypingAtEveryPace());
                }
            }
            first = false;
            ASSERT_NO_FATAL_FAILURE(BackToMainMenu());
        }
    }
    if (everySpeed) {
        ASSERT_NO_FATAL_FAILURE(TripleClickTheDeleteQuestion());
        ASSERT_NO_FATAL_FAILURE(BackToMainMenu());
    }
    ASSERT_NO_FATAL_FAILURE(Quit());
}
