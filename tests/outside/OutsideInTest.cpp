// The built game driven from outside, as a player meets it: two sittings that share one
// per-user folder (the first writes the options file, the second starts with it), the
// mouse moved by small distances to each button of the main menu at every mouse speed,
// the pointer watched while nobody touches anything, and each click's screen read from
// the game's debug log. Each run has a display of its own; AMP_OUTSIDE_FULLSCREEN=1
// plays the second sitting full screen (Ctrl-Return on the main menu).
#include "outside/OutsideFixture.h"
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
// A question box covers more pixels than this; a blink of the name field's caret fewer.
constexpr int kQuestionPixels = 10000, kCaretPixels = 80;
// The load menu's first delete button and the OK of the question it asks.
const Aim kDeleteFirstSave = {"Delete", 254.0f, 221.0f, -1};
const Aim kQuestionOK = {"OK", 594.0f, 424.0f, -1};
// The mouse-speed slider of the options menu: its track from x 400 to 600.
constexpr float kSliderLeft = 400.0f, kSliderRight = 600.0f, kSliderY = 395.0f;

bool FullScreenRun()
{
    const char* v = std::getenv("AMP_OUTSIDE_FULLSCREEN");
    return v && std::string(v) == "1";
}

std::string RunName()
{
    return std::string(FullScreenRun() ? "fullscreen" : "window") + (XDriver().WindowManagerRuns() ? "_wm" : "");
}

// The load menu's first save, and the in-game screen's game mode.
const Aim kFirstSave = {"first save", 512.0f, 249.0f, 8};

// One sitting of the game on a display of the test's choosing, aimed by placing the
// pointer: the way to a career's main screen, and the picture as the game shows it.
class Sitting {
public:
    Sitting(XDriver& x, const fs::path& program, const fs::path& home, const std::string& display = "")
        : x_(x), game_(program, home, display), log_(home / "zelvaamplivance" / "debugdata" / "debug.txt")
    {
    }

    // The window up and the main menu at rest; false (and why) when not.
    bool Start(std::string& why)
    {
        if (!PollUntil([this] { return (window_ = x_.FindWindow("Amplivance")) != 0; }, 20s))
            return why = "the game's window never showed", false;
        if (!log_.WaitFor("game mode 0", 20s))
            return why = "the main menu never came", false;
        Locate();
        if (!Settle())
            return why = "the main menu never came to rest", false;
        return true;
    }

    // From the main menu, Load Game and the first save: the in-game screen at rest.
    bool LoadFirstSave(std::string& why)
    {
        for (const Aim& aim : {kMenuButtons[2], kFirstSave}) {
            log_.TakeNew();
            ClickAt(aim.x, aim.y);
            if (!log_.WaitFor("game mode " + std::to_string(aim.mode), 20s))
                return why = std::string("no screen came after ") + aim.what, false;
            if (!Settle())
                return why = std::string("the screen after ") + aim.what + " never came to rest", false;
        }
        // The loading screen stands still while the career's pictures load: the main screen
        // is up once its date box shows in its gold.
        if (!PollUntil([this] { return DateBoxShows(); }, 30s))
            return why = "the main screen never showed its date", false;
        // Its small moving parts aside, it comes to rest.
        if (!Settle(20s, 2000))
            return why = "the main screen never came to rest", false;
        return true;
    }

    // The main screen's date box, top left: gold, its red well above its blue.
    bool DateBoxShows() const
    {
        const RgbaImage box = x_.Grab(int(originX_ + 40.0f * scale_), int(originY_ + 20.0f * scale_),
                                      int(110.0f * scale_), int(25.0f * scale_));
        double sum[3] = {0.0, 0.0, 0.0};
        for (size_t i = 0; i + 3 < box.pixels.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
                sum[c] += box.pixels[i + c];
        const double n = std::max<double>(1.0, double(box.pixels.size() / 4));
        return sum[0] / n > 120.0 && (sum[0] - sum[2]) / n > 50.0;
    }

    // Where the game's picture lies on the screen (letterboxed as the game shows it).
    void Locate()
    {
        int wx = 0, wy = 0, ww = 0, wh = 0;
        x_.WindowArea(window_, wx, wy, ww, wh);
        scale_ = std::min(float(ww) / kGameW, float(wh) / kGameH);
        originX_ = float(wx) + (float(ww) - kGameW * scale_) / 2.0f;
        originY_ = float(wy) + (float(wh) - kGameH * scale_) / 2.0f;
    }

    bool Settle(std::chrono::milliseconds patience = 10s, int changing = 200)
    {
        int wx = 0, wy = 0, ww = 0, wh = 0;
        return x_.WindowArea(window_, wx, wy, ww, wh) && x_.WaitSteady(wx, wy, ww, wh, patience, changing);
    }

    void ClickAt(float gx, float gy)
    {
        x_.MoveTo(int(std::lround(originX_ + gx * scale_)), int(std::lround(originY_ + gy * scale_)));
        x_.Button(true);
        std::this_thread::sleep_for(60ms); // held for a moment, as a finger holds it
        x_.Button(false);
    }

    // The game's picture as it is on the screen, at the size it is shown.
    RgbaImage Picture() const
    {
        return x_.Grab(int(std::lround(originX_)), int(std::lround(originY_)), int(std::lround(kGameW * scale_)),
                       int(std::lround(kGameH * scale_)));
    }

    float Scale() const { return scale_; }
    unsigned long Window() const { return window_; }
    GameProcess& Game() { return game_; }

private:
    XDriver& x_;
    GameProcess game_;
    DebugLogWatch log_;
    unsigned long window_ = 0;
    float scale_ = 1.0f, originX_ = 0.0f, originY_ = 0.0f;
};

// Four saves of the game in the per-user folder under `home` (a save written by an earlier
// version loads as well).
void LayOutSaves(const fs::path& home)
{
    const fs::path saves = home / "zelvaamplivance" / "savegames";
    fs::create_directories(saves);
    const fs::path fixture = fs::path(SourceDir()) / "tests" / "savegame" / "fixtures" / "saved_before_offers.xml";
    for (const char* name : {"a first", "b second", "c third", "d fourth"})
        fs::copy_file(fixture, saves / (std::string(name) + ".xml"), fs::copy_options::overwrite_existing);
}

// How far a picture shown scaled is from the full-size one: each of its pixels against the
// average of the full-size pixels it covers. The mean difference of a channel, and the
// share of pixels off by more than a quarter of the range in some channel.
struct Likeness {
    double meanDifference = 255.0;
    double farOff = 1.0;
};

// What still counts as the same picture scaled: the filtering of the scaled drawing blurs
// edges a little.
constexpr double kSameMean = 8.0, kSameFarOff = 0.06;

Likeness Compare(const RgbaImage& full, const RgbaImage& scaled)
{
    Likeness out;
    if (scaled.width <= 0 || scaled.height <= 0 || full.width <= 0)
        return out;
    const double sx = double(full.width) / scaled.width, sy = double(full.height) / scaled.height;
    double sum = 0.0;
    long far = 0;
    for (int j = 0; j < scaled.height; ++j)
        for (int i = 0; i < scaled.width; ++i) {
            const int x0 = int(i * sx), x1 = std::max(x0 + 1, int((i + 1) * sx));
            const int y0 = int(j * sy), y1 = std::max(y0 + 1, int((j + 1) * sy));
            double average[3] = {0.0, 0.0, 0.0};
            int n = 0;
            for (int y = y0; y < std::min(y1, full.height); ++y)
                for (int x = x0; x < std::min(x1, full.width); ++x, ++n)
                    for (int c = 0; c < 3; ++c)
                        average[c] += full.pixels[(size_t(y) * size_t(full.width) + size_t(x)) * 4 + size_t(c)];
            bool off = false;
            for (int c = 0; c < 3; ++c) {
                const double d = std::abs(average[c] / std::max(n, 1) -
                                          scaled.pixels[(size_t(j) * size_t(scaled.width) + size_t(i)) * 4 + size_t(c)]);
                sum += d;
                off = off || d > 64.0;
            }
            far += off;
        }
    const double pixels = double(scaled.width) * scaled.height;
    out.meanDifference = sum / (pixels * 3.0);
    out.farOff = double(far) / pixels;
    return out;
}

class OutsideInTest : public OutsideFixture {
protected:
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
        ASSERT_TRUE(Settle());
        const RgbaImage before = x.Grab(wx, wy, ww, wh);
        for (int i = 0; i < 40; ++i)
            x.MoveBy(2, 1);
        int l = 0, t = 0, r = 0, b = 0;
        EXPECT_TRUE(PollUntil([&] { return Changed(before, x.Grab(wx, wy, ww, wh), l, t, r, b); }, 5s))
            << "the drawn pointer did not move";
        ASSERT_TRUE(Settle());
        Screenshot("full_screen");
        ASSERT_NO_FATAL_FAILURE(ExpectStill("full screen", 2000ms));
        ASSERT_NO_FATAL_FAILURE(ToggleFullScreen(false));
        owned = false;
    }

    // The pointer does not move while nobody touches the mouse: in a window the system's
    // pointer stays put; where the game draws its own, the picture stays the same.
    void ExpectStill(const std::string& where, std::chrono::milliseconds time)
    {
        int wx = 0, wy = 0, ww = 0, wh = 0;
        ASSERT_TRUE(x.WindowArea(window, wx, wy, ww, wh));
        if (owned) {
            ASSERT_TRUE(Settle()) << where << ": never at rest (a tip fading in, a button lit)";
        }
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

    // To the aim, still there for the time, then a click that opens the screen asked for.
    void AimAndClick(const Aim& aim, const std::string& speed, std::chrono::milliseconds still)
    {
        const std::string where = std::string(aim.what) + " at speed " + speed;
        EXPECT_LE(Steer(aim.x, aim.y), 2.0f) << where;
        ExpectStill(where, still);
        log->TakeNew();
        beforeClick = Shot();
        Click();
        if (aim.mode >= 0) {
            EXPECT_TRUE(log->WaitFor("game mode " + std::to_string(aim.mode), 10s)) << where << ": wrong screen";
            EXPECT_TRUE(Settle()) << where << ": the screen never came to rest";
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
        ASSERT_TRUE(Settle()) << "the main menu never came to rest";
    }

    // Sets the mouse speed on the options menu's slider: pressed on its track where the
    // value lies (the ends dragged past), released there.
    void SetSpeed(float option)
    {
        ASSERT_NO_FATAL_FAILURE(AimAndClick(kMenuButtons[1], "change", 0ms));
        const float target = kSliderLeft + option * (kSliderRight - kSliderLeft);
        const float press = std::clamp(target, kSliderLeft + 10.0f, kSliderRight - 10.0f);
        EXPECT_LE(Steer(press, kSliderY, 0.5f), 0.6f);
        // Each step is taken once the game has drawn the one before: the knob at rest.
        // The knob jumps to the press and follows the drag to the end of the track.
        RgbaImage before = Shot();
        x.Button(true);
        EXPECT_TRUE(Answered(before, 20)) << "the slider did not take the press";
        if (target != press) {
            // Past the end: the value holds there.
            before = Shot();
            Steer(target + (target > press ? 20.0f : -20.0f), kSliderY, 2.0f);
            EXPECT_TRUE(Answered(before, 20)) << "the slider did not follow the drag";
        }
        x.Button(false);
        EXPECT_TRUE(Settle()) << "the slider never came to rest after the release";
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

    // The band's field shows more than a blink of its caret away from `before`, then holds
    // still but for its caret: the typing has all been drawn.
    bool FieldAnswered(const RgbaImage& before)
    {
        float l = 0.0f, t = 0.0f, r = 0.0f, b = 0.0f;
        ToScreen(kBandFieldLeft, kBandFieldTop, l, t);
        ToScreen(kBandFieldRight, kBandFieldBottom, r, b);
        return PollUntil([&] { return DifferingPixels(before, BandField()) > kCaretPixels; }, 10s) &&
               x.WaitSteady(int(l), int(t), int(r - l), int(b - t), 10s, kCaretPixels);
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
        const RgbaImage named = BandField(); // the band's name the menu made up
        TypeAt(clear, 5ms);
        ASSERT_TRUE(FieldAnswered(named)) << "Backspace did not empty the field";
        const RgbaImage empty = BandField();
        TypeAt(name, 60ms);
        ASSERT_TRUE(FieldAnswered(empty)) << "the typing did not reach the field";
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

    void LayOutSaves() { ::LayOutSaves(home.Path()); }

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
        ASSERT_TRUE(Answered(beforeClick, kQuestionPixels)) << "the delete question never came";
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

    void Screenshot(const std::string& name) { SaveShot(RunName() + "_" + name + ".png"); }

    void Quit()
    {
        ASSERT_NO_FATAL_FAILURE(AimAndClick(kQuit, "quit", 0ms));
        ASSERT_TRUE(Answered(beforeClick, kQuestionPixels)) << "the quit question never came";
        x.Key(XK_Return); // yes to the question
        EXPECT_TRUE(game->WaitExit(60s)) << "the game did not quit; its log ends:\n" << LogTail(20);
        EXPECT_EQ(game->ExitCode(), 0);
    }

    // The game owns the pointer (full screen).
    bool owned = false;
    // The picture just before the last click of AimAndClick.
    RgbaImage beforeClick;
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
                ASSERT_TRUE(Settle()) << "the new-game menu and its tip never came to rest";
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

TEST_F(OutsideInTest, TheCloseButtonEndsAtOnceWithNoCareerAndAsksFirstDuringOne)
{
    {
        // No career: the window closes and the game ends.
        Sitting sitting(x, program, home.Path());
        std::string why;
        ASSERT_TRUE(sitting.Start(why)) << why;
        x.CloseWindow(sitting.Window());
        EXPECT_TRUE(sitting.Game().WaitExit(15s)) << "the close button did not end the game";
        EXPECT_EQ(sitting.Game().ExitCode(), 0);
    }
    LayOutSaves();
    Sitting sitting(x, program, home.Path());
    std::string why;
    ASSERT_TRUE(sitting.Start(why)) << why;
    ASSERT_TRUE(sitting.LoadFirstSave(why)) << why;
    const RgbaImage playing = sitting.Picture();
    auto asked = [&] { return DifferingPixels(playing, sitting.Picture(), 8) > kQuestionPixels; };
    // A career: the question, and the game goes on.
    x.CloseWindow(sitting.Window());
    ASSERT_TRUE(PollUntil(asked, 10s)) << "no question came";
    ASSERT_TRUE(sitting.Settle(10s, 2000));
    WritePng((ArtifactDir() / (RunName() + "_close_asks.png")).string(), sitting.Picture());
    EXPECT_TRUE(sitting.Game().Running()) << "the career ended without asking";
    // No: the career goes on; asked again, yes ends it.
    x.Key(XK_Escape);
    EXPECT_TRUE(PollUntil([&] { return !asked(); }, 10s)) << "the question did not go";
    EXPECT_TRUE(sitting.Game().Running());
    x.CloseWindow(sitting.Window());
    ASSERT_TRUE(PollUntil(asked, 10s)) << "no question came the second time";
    ASSERT_TRUE(sitting.Settle(10s, 2000));
    x.Key(XK_Return);
    EXPECT_TRUE(sitting.Game().WaitExit(15s)) << "yes to the question did not end the game";
    EXPECT_EQ(sitting.Game().ExitCode(), 0);
}

// Run on a small display of its own (AMP_REFERENCE_DISPLAY names a roomy one beside it):
// the loaded main screen there is the 1024 x 768 picture of the roomy display, scaled.
TEST(OutsideScaledTest, TheLoadedMainScreenIsTheDesignPictureScaledToTheDisplay)
{
    const char* referenceDisplay = std::getenv("AMP_REFERENCE_DISPLAY");
    if (!referenceDisplay)
        GTEST_SKIP() << "runs on a small display with a roomy one beside it";
    const fs::path program = fs::path(GameDir()) / "amplivance";
    XDriver small, roomy(referenceDisplay);
    ASSERT_TRUE(small.Ok() && roomy.Ok());
    int sw = 0, sh = 0;
    small.ScreenSize(sw, sh);
    const std::string size = std::to_string(sw) + "x" + std::to_string(sh);

    auto mainScreen = [&](XDriver& x, const std::string& display, float& scale) {
        TempDir home;
        LayOutSaves(home.Path());
        Sitting sitting(x, program, home.Path(), display);
        std::string why;
        RgbaImage picture;
        EXPECT_TRUE(sitting.Start(why) && sitting.LoadFirstSave(why)) << display << ": " << why;
        picture = sitting.Picture();
        scale = sitting.Scale();
        return picture;
    };
    float fullScale = 0.0f, smallScale = 0.0f;
    const RgbaImage full = mainScreen(roomy, referenceDisplay, fullScale);
    ASSERT_EQ(fullScale, 1.0f) << "the roomy display shows the picture scaled";
    const RgbaImage scaled = mainScreen(small, "", smallScale);
    WritePng((ArtifactDir() / ("main_screen_reference_for_" + size + ".png")).string(), full);
    WritePng((ArtifactDir() / ("main_screen_on_" + size + ".png")).string(), scaled);

    // The window is as large as the display has room for, the whole picture in it.
    EXPECT_LT(smallScale, 1.0f);
    EXPECT_TRUE(kGameH * smallScale >= float(sh) - 60.0f || kGameW * smallScale >= float(sw) - 20.0f)
        << "a window of " << kGameW * smallScale << " x " << kGameH * smallScale << " is smaller than the display allows";
    const Likeness like = Compare(full, scaled);
    // The same picture laid out a little differently (moved by 16 of its pixels) is told
    // apart: what a layout of the small display's own would look like.
    RgbaImage moved = full;
    for (int j = 0; j < full.height; ++j)
        for (int i = 0; i < full.width; ++i)
            for (int c = 0; c < 4; ++c)
                moved.pixels[(size_t(j) * size_t(full.width) + size_t(i)) * 4 + size_t(c)] =
                    full.pixels[(size_t(j) * size_t(full.width) + size_t(std::max(0, i - 16))) * 4 + size_t(c)];
    const Likeness unlike = Compare(moved, scaled);
    std::printf("on %s: mean difference %.2f, far off %.4f; moved: %.2f, %.4f\n", size.c_str(), like.meanDifference,
                like.farOff, unlike.meanDifference, unlike.farOff);
    EXPECT_LT(like.meanDifference, kSameMean) << size;
    EXPECT_LT(like.farOff, kSameFarOff) << size;
    EXPECT_GT(unlike.meanDifference, kSameMean) << "the comparison cannot tell a moved picture";
}
