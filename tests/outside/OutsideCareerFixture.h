#pragma once
// What the outside-in tests that play a career share: the places on the way from the main
// menu to the shop, what the in-game screen changes by itself, and a sitting started with
// the saved career among its saves, looked at and clicked as a player does.
#include "outside/OutsideFixture.h"
#include "outside/XDriver.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>

// Places in game pixels.
struct Spot {
    float x, y;
};
inline constexpr Spot kLoadGame = {512.0f, 376.0f};    // the main menu's Load Game
inline constexpr Spot kFirstSave = {511.0f, 248.0f};   // the load menu's first strip
inline constexpr Spot kShop = {675.0f, 730.0f};        // the control panel's shop
inline constexpr Spot kLightingTab = {220.0f, 124.0f}; // the shop's second page, its lighting
inline constexpr Spot kFirstBuy = {452.0f, 244.0f};    // the Buy of that page's first offer

// Pixels the in-game screen changes by itself from frame to frame, at most.
inline constexpr int kMovingParts = 2000;
// A screen or a page coming or going changes more pixels than this.
inline constexpr int kScreenPixels = 10000;

// A sitting started with the saved career among its saves, at rest on the main menu.
class OutsideCareerFixture : public OutsideFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OutsideFixture::SetUp());
        LaySavedCareer("a career.xml");
        ASSERT_NO_FATAL_FAILURE(StartSitting());
    }

    // The in-game screen has small moving parts of its own (lights, meters): at rest is
    // when no more than those move.
    bool AtRest() { return Settle(std::chrono::seconds(30), kMovingParts); }

    // The pointer on the spot and the game's answer to it drawn (a lit button, a tip);
    // false when the screen never came to rest.
    bool PointAt(const Spot& spot)
    {
        Steer(spot.x, spot.y);
        return AtRest();
    }

    // The same, a screen that never comes to rest under the pointer a failure.
    void Hover(const Spot& spot) { EXPECT_TRUE(PointAt(spot)) << "the screen never came to rest under the pointer"; }

    // One click on the spot, as a player makes it once the screen is at rest, and the
    // screen shows what the click was for within the patience, at rest again (a tip that
    // comes up meanwhile takes nothing). With restAsked false, a screen that never comes
    // to rest under the pointer is clicked all the same.
    bool ClickFor(const Spot& spot, const std::function<bool()>& done,
                  std::chrono::milliseconds patience = std::chrono::seconds(15), bool restAsked = true)
    {
        if (restAsked)
            Hover(spot);
        else
            PointAt(spot);
        Click();
        return PollUntil(done, patience) && AtRest();
    }

    // The day's page is up: its Continue bar's plain cream left end shows (the loading
    // screen, the main screen and the shop are dark there).
    bool DayPageUp() const
    {
        const std::array<double, 3> c = MeanColour(326.0f, 737.0f, 14.0f, 6.0f);
        return c[0] > 200.0 && c[1] > 180.0 && c[2] > 130.0;
    }

    // The shop is up: its Done shopping button's cream left end shows.
    bool ShopUp() const
    {
        const std::array<double, 3> c = MeanColour(886.0f, 739.0f, 4.0f, 16.0f);
        return c[0] > 200.0 && c[1] > 180.0 && c[2] > 130.0;
    }
};
