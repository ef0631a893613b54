// The built game played from outside from a fresh per-user folder, as a player first meets
// its tips: a saved career loaded from the main menu, then several days passed quickly
// through the shop. Every tip shown and put away is read from the game's debug log: never
// two up at once, and a tip raised on a screen is gone once the next screen is up. A double
// click on a shop's Buy buys once, although the list is rebuilt under the pointer.
#include "outside/OutsideCareerFixture.h"
#include "outside/XDriver.h"

#include "support/TestSupport.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;

namespace {

const Spot kDoneShopping = {954.0f, 747.0f}; // the shop's way out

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

class OutsidePlayTest : public OutsideCareerFixture {
protected:
    // A click on the spot, then the screen's answer: more than `changing` pixels changed,
    // and the picture at rest again.
    void ClickAt(const Spot& spot, int changing)
    {
        Hover(spot);
        const RgbaImage before = Shot();
        Click();
        EXPECT_TRUE(PollUntil([&] { return DifferingPixels(before, Shot()) > changing; }, 30s) && AtRest())
            << "the click at (" << spot.x << ", " << spot.y << ") had no answer; the game's log ends:\n"
            << LogTail(12);
    }

    // The shop's first offer cell differs from the one in the picture.
    bool CellChanged(const RgbaImage& before) const
    {
        float sx = 0.0f, sy = 0.0f;
        ToScreen(150.0f, 150.0f, sx, sy);
        int wx = 0, wy = 0, ww = 0, wh = 0;
        if (!x.WindowArea(window, wx, wy, ww, wh))
            return false;
        const int left = int(sx) - wx, top = int(sy) - wy, w = int(200.0f * scale), h = int(40.0f * scale);
        const RgbaImage now = Shot();
        if (now.width != before.width || now.height != before.height || left < 0 || top < 0 ||
            left + w > now.width || top + h > now.height)
            return false;
        int differing = 0;
        for (int j = top; j < top + h; ++j)
            for (int i = left; i < left + w; ++i)
                differing += now.At(i, j) != before.At(i, j);
        return differing > 500;
    }

    // The main screen's date box in its full gold: any fade over the main screen is over.
    bool MainScreenInFullLight() const
    {
        const std::array<double, 3> c = MeanColour(40.0f, 20.0f, 110.0f, 25.0f);
        return MainScreenShows() && c[0] > 190.0 && c[1] > 155.0;
    }

    // After the day: the next morning's page, at rest. What may come between two days (a
    // message, a musician's news) is put away with Return, as a player in a hurry does.
    bool ReachNextMorning(int day)
    {
        for (int step = 0; step < 5; ++step) {
            if (PollUntil([this] { return DayPageUp(); }, 10s))
                return AtRest();
            Screenshot("between_days_" + std::to_string(day) + "_" + std::to_string(step));
            x.Key(XK_Return);
            AtRest();
        }
        return false;
    }

    void Screenshot(const std::string& name) { SaveShot("play_" + name + ".png"); }
};

} // namespace

TEST_F(OutsidePlayTest, TipsGoWithTheirScreensOneAtATimeAndADoubleClickOnBuyBuysOnce)
{
    ClickAt(kLoadGame, kScreenPixels);
    ASSERT_TRUE(log->WaitFor("game mode 4", 20s)) << "the load menu did not open";
    Hover(kFirstSave);
    Click();
    ASSERT_TRUE(log->WaitFor("game mode 8", 30s)) << "the saved career did not load";
    // A career saved after its morning comes back on the main screen, else on its day's page.
    ASSERT_TRUE(PollUntil([this] { return DayPageUp() || MainScreenShows(); }, 60s))
        << "neither the day's page nor the main screen came after the load";
    ASSERT_TRUE(AtRest()) << "the loaded career never came to rest";
    Screenshot("loaded");

    // Several days passed as fast as the screens answer: the morning's page put away, the
    // shop opened, left (which takes the day: the next morning's page comes).
    for (int day = 0; day < 4; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        if (DayPageUp()) {
            x.Key(XK_Return); // Continue
            // The page fades out and the main screen in: its date box at full light is the end.
            ASSERT_TRUE(PollUntil([this] { return !DayPageUp() && MainScreenInFullLight(); }, 30s))
                << "Return did not lead from the day's page to the main screen";
            ASSERT_TRUE(AtRest()) << "the main screen never came to rest after the day's page";
        }
        ASSERT_TRUE(ClickFor(kShop, [this] { return ShopUp(); }))
            << "the shop did not open; the game's log ends:\n" << LogTail(12);
        if (day == 0) {
            Screenshot("shop_first_visit");
            // The second page: the first offer's cell shows another offer.
            const RgbaImage firstPage = Shot();
            ASSERT_TRUE(ClickFor(kLightingTab, [&] { return CellChanged(firstPage); }))
                << "the shop's lighting page did not come; the game's log ends:\n" << LogTail(12);
            const size_t before = Count(WholeLog(), "bought: ");
            Hover(kFirstBuy);
            Click();
            std::this_thread::sleep_for(90ms); // the second click of a double click
            Click();
            EXPECT_TRUE(log->WaitFor("bought: ", 10s)) << "Buy bought nothing";
            EXPECT_TRUE(AtRest()) << "the shop never came to rest after the purchase";
            Screenshot("after_double_click_on_buy");
            EXPECT_EQ(Count(WholeLog(), "bought: "), before + 1) << "a double click on Buy buys once";
        }
        ASSERT_TRUE(ShopUp()) << "the shop closed by itself";
        ASSERT_TRUE(ClickFor(kDoneShopping, [this] { return !ShopUp(); }))
            << "the shop did not close; the game's log ends:\n" << LogTail(12);
        ASSERT_TRUE(ReachNextMorning(day)) << "the next morning's page never came; the game's log ends:\n"
                                          << LogTail(12);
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
