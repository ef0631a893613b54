// The built game played from outside from a fresh per-user folder, as a player first meets
// its tips: a saved career loaded from the main menu, then several days passed quickly
// through the shop. Every tip shown and put away is read from the game's debug log: never
// two up at once, and a tip raised on a screen is gone once the next screen is up. A double
// click on a shop's Buy buys once, although the list is rebuilt under the pointer.
#include "outside/XDriver.h"

#include "support/TestSupport.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr float kGameW = 1024.0f, kGameH = 768.0f;

// Places in game pixels.
struct Spot {
    float x, y;
};
const Spot kLoadGame = {512.0f, 376.0f};    // the main menu's Load Game
const Spot kFirstSave = {511.0f, 248.0f};   // the load menu's first strip
const Spot kShop = {675.0f, 730.0f};        // the control panel's shop
const Spot kLightingTab = {220.0f, 124.0f}; // the shop's second page
const Spot kFirstBuy = {452.0f, 244.0f};    // the Buy of that page's first offer
const Spot kDoneShopping = {954.0f, 747.0f};

fs::path ArtifactDir()
{
    const fs::path dir = fs::path(GameDir()).parent_path() / "artifacts" / "outside";
    fs::create_directories(dir);
    return dir;
}

// The tips as the log tells them: "hint up: <key>" and "hint down: <key>" in order.
struct TipEvent {
    bool up;
    std::string key;
};

std::vector<TipEvent> TipEvents(const std::string& log)
{
    std::vector<TipEvent> events;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        for (bool up : {true, false}) {
            const std::string mark = up ? "hint up: " : "hint down: ";
            const size_t at = line.find(mark);
            if (at != std::string::npos)
                events.push_back({up, line.substr(at + mark.size())});
        }
    }
    return events;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class OutsidePlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.Ok()) << "no display";
        program = fs::path(GameDir()) / "amplivance";
        ASSERT_TRUE(fs::exists(program)) << program;
        userDir = home.Path() / "zelvaamplivance";
        const fs::path saves = userDir / "savegames";
        fs::create_directories(saves);
        fs::copy_file(fs::path(SourceDir()) / "tests" / "savegame" / "fixtures" / "saved_before_offers.xml",
                      saves / "a career.xml");
        game = std::make_unique<GameProcess>(program, home.Path());
        log = std::make_unique<DebugLogWatch>(DebugLogPath());
        ASSERT_TRUE(PollUntil([this] { return (window = x.FindWindow("Amplivance")) != 0; }, 20s))
            << "the game's window never showed";
        ASSERT_TRUE(log->WaitFor("game mode 0", 20s)) << "the main menu never came";
        std::this_thread::sleep_for(300ms);
        int wx = 0, wy = 0, ww = 0, wh = 0;
        ASSERT_TRUE(x.WindowArea(window, wx, wy, ww, wh));
        scale = std::min(float(ww) / kGameW, float(wh) / kGameH);
        originX = float(wx) + (float(ww) - kGameW * scale) / 2.0f;
        originY = float(wy) + (float(wh) - kGameH * scale) / 2.0f;
    }

    fs::path DebugLogPath() const { return userDir / "debugdata" / "debug.txt"; }

    std::string WholeLog() const
    {
        std::ifstream in(DebugLogPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Moves the mouse by small steps until the pointer is on the spot.
    void Steer(const Spot& spot)
    {
        for (int round = 0; round < 2000; ++round) {
            int px = 0, py = 0;
            x.Pointer(px, py);
            const float gx = (float(px) - originX) / scale, gy = (float(py) - originY) / scale;
            const float dx = spot.x - gx, dy = spot.y - gy;
            if (std::hypot(dx, dy) <= 1.0f)
                return;
            const float step = 3.0f * scale;
            x.MoveBy(int(std::lround(std::clamp(dx * scale, -step, step))),
                     int(std::lround(std::clamp(dy * scale, -step, step))));
        }
    }

    void Click()
    {
        x.Button(true);
        std::this_thread::sleep_for(60ms);
        x.Button(false);
    }

    void ClickAt(const Spot& spot, std::chrono::milliseconds settle = 600ms)
    {
        Steer(spot);
        std::this_thread::sleep_for(100ms);
        Click();
        std::this_thread::sleep_for(settle);
    }

    void Screenshot(const std::string& name)
    {
        int wx = 0, wy = 0, ww = 0, wh = 0;
        if (x.WindowArea(window, wx, wy, ww, wh))
            WritePng((ArtifactDir() / ("play_" + name + ".png")).string(), x.Grab(wx, wy, ww, wh));
    }

    XDriver x;
    TempDir home;
    fs::path program, userDir;
    std::unique_ptr<GameProcess> game;
    std::unique_ptr<DebugLogWatch> log;
    unsigned long window = 0;
    float scale = 1.0f, originX = 0.0f, originY = 0.0f;
};

} // namespace

TEST_F(OutsidePlayTest, TipsGoWithTheirScreensOneAtATimeAndADoubleClickOnBuyBuysOnce)
{
    ClickAt(kLoadGame);
    ASSERT_TRUE(log->WaitFor("game mode 4", 5s)) << "the load menu did not open";
    ClickAt(kFirstSave, 0ms);
    ASSERT_TRUE(log->WaitFor("game mode 8", 10s)) << "the saved career did not load";
    std::this_thread::sleep_for(1500ms);
    Screenshot("loaded");

    // Several days passed quickly: the morning's page put away, the shop opened, left.
    for (int day = 0; day < 4; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        x.Key(XK_Return); // the day's page, when it is up
        std::this_thread::sleep_for(900ms);
        ClickAt(kShop, 900ms);
        if (day == 0) {
            Screenshot("shop_first_visit");
            ClickAt(kLightingTab, 400ms);
            const size_t before = Count(WholeLog(), "bought: ");
            Steer(kFirstBuy);
            std::this_thread::sleep_for(150ms);
            Click();
            std::this_thread::sleep_for(90ms);
            Click();
            std::this_thread::sleep_for(1000ms);
            Screenshot("after_double_click_on_buy");
            EXPECT_EQ(Count(WholeLog(), "bought: "), before + 1) << "a double click on Buy buys once";
        }
        ClickAt(kDoneShopping, 1500ms);
        Screenshot("day_" + std::to_string(day) + "_after_shop");
    }

    // Never two tips at once; each one up goes down before the next comes.
    const std::vector<TipEvent> events = TipEvents(WholeLog());
    ASSERT_FALSE(events.empty()) << "a fresh player saw no tip at all";
    int up = 0;
    std::string current;
    for (const TipEvent& e : events) {
        if (e.up) {
            EXPECT_EQ(up, 0) << e.key << " came while " << current << " was up";
            ++up;
            current = e.key;
        } else {
            EXPECT_EQ(e.key, current) << "a tip went down that was not up";
            --up;
            current.clear();
        }
    }
    // The shop's tip was raised on the shop, and was gone once the shop had closed.
    const auto shopTip = std::find_if(events.begin(), events.end(),
                                      [](const TipEvent& e) { return e.up && e.key == "shopping"; });
    ASSERT_NE(shopTip, events.end()) << "the shop's tip never came";
    EXPECT_TRUE(std::any_of(shopTip, events.end(), [](const TipEvent& e) { return !e.up && e.key == "shopping"; }))
        << "the shop's tip outlived the shop";
    EXPECT_LE(up, 1);
}
