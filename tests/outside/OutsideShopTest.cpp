// The built game's shop driven from outside: a click on an offer's Buy, then, seconds later,
// a second click at the very same place, as a player makes it meaning the card seen there.
// The first click buys that offer; the second buys nothing, for the bought card stays where
// it was, marked, and no other card slides under the pointer.
#include "outside/OutsideCareerFixture.h"
#include "outside/XDriver.h"

#include "support/TestSupport.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;

namespace {

// The first two offers' pictures and names (the first card and the one beside it).
const std::array<float, 4> kFirstCard = {60.0f, 152.0f, 380.0f, 70.0f};
const std::array<float, 4> kSecondCard = {522.0f, 152.0f, 380.0f, 70.0f};

// The names the game logs for each purchase ("bought: <name>"), in order.
std::vector<std::string> Purchases(const std::string& log)
{
    std::vector<std::string> names;
    std::istringstream in(log);
    const std::string mark = "bought: ";
    for (std::string line; std::getline(in, line);)
        if (const size_t at = line.find(mark); at != std::string::npos)
            names.push_back(line.substr(at + mark.size()));
    return names;
}

class OutsideShopTest : public OutsideCareerFixture {
protected:
    // The area once it has held still for a moment (a busy display may show a frame late).
    RgbaImage SteadyArea(const std::array<float, 4>& a) const
    {
        RgbaImage last = Area(a);
        for (int look = 0; look < 20; ++look) {
            std::this_thread::sleep_for(250ms);
            RgbaImage now = Area(a);
            const bool still = DifferingPixels(last, now) < 50;
            last = std::move(now);
            if (still)
                break;
        }
        return last;
    }
};

} // namespace

TEST_F(OutsideShopTest, ASecondClickWhereBuyWasNeverBuysTheCardBesideIt)
{
    Hover(kLoadGame);
    Click();
    ASSERT_TRUE(log->WaitFor("game mode 4", 20s)) << "the load menu did not open";
    ASSERT_TRUE(Settle()) << "the load menu never came to rest";
    Hover(kFirstSave);
    Click();
    ASSERT_TRUE(log->WaitFor("game mode 8", 30s)) << "the saved career did not load";
    ASSERT_TRUE(PollUntil([this] { return DayPageUp() || MainScreenShows(); }, 60s))
        << "neither the day's page nor the main screen came after the load";
    ASSERT_TRUE(AtRest());
    if (DayPageUp()) {
        x.Key(XK_Return); // Continue
        ASSERT_TRUE(PollUntil([this] { return !DayPageUp() && MainScreenShows(); }, 30s));
        ASSERT_TRUE(AtRest());
    }
    ASSERT_TRUE(ClickFor(kShop, [this] { return ShopUp(); })) << "the shop did not open; the log ends:\n"
                                                               << LogTail(12);
    const RgbaImage firstPage = Area(kFirstCard);
    ASSERT_TRUE(ClickFor(kLightingTab, [&] { return DifferingPixels(firstPage, Area(kFirstCard)) > 500; }))
        << "the lighting page did not come; the log ends:\n" << LogTail(12);

    // What the player sees under the pointer and beside it before the click.
    Hover(kFirstBuy);
    const RgbaImage first = SteadyArea(kFirstCard), beside = SteadyArea(kSecondCard);
    const size_t before = Purchases(WholeLog()).size();
    Click();
    ASSERT_TRUE(log->WaitFor("bought: ", 10s)) << "Buy bought nothing";
    EXPECT_TRUE(AtRest());
    SaveShot("shop_after_buy.png");

    // Seconds later, the same place again, the pointer unmoved.
    std::this_thread::sleep_for(2s);
    Click();
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(AtRest());
    SaveShot("shop_after_second_click.png");
    const std::vector<std::string> bought = Purchases(WholeLog());
    ASSERT_EQ(bought.size(), before + 1) << "the second click bought " << bought.back();
    // The cards stand as the player saw them: the bought one and the one beside it.
    const RgbaImage firstNow = SteadyArea(kFirstCard), besideNow = SteadyArea(kSecondCard);
    EXPECT_LT(DifferingPixels(first, firstNow), 200) << "another card took the bought one's place";
    EXPECT_LT(DifferingPixels(beside, besideNow), 200) << "the card beside it moved";
    if (HasFailure()) {
        const std::string run = std::to_string(getpid());
        WritePng((ArtifactDir() / ("shop_first_card_before." + run + ".png")).string(), first);
        WritePng((ArtifactDir() / ("shop_first_card_after." + run + ".png")).string(), firstNow);
        WritePng((ArtifactDir() / ("shop_second_card_before." + run + ".png")).string(), beside);
        WritePng((ArtifactDir() / ("shop_second_card_after." + run + ".png")).string(), besideNow);
        SaveShot("shop_failed." + run + ".png");
    }
}
