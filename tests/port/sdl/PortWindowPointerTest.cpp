// The main window where the game owns the pointer (full screen): SDL's motion events as the
// display gives them, with where the system's pointer stands meanwhile, become a mouse's
// distances or a move to where a placed pointer points, through the picture's letterbox.
#include "port/sdl/FrameLoop.h"
#include "port/sdl/PortWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

class PortWindowPointerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_.reset(PortWindow::Create("pointer test"));
        ASSERT_NE(window_, nullptr) << "no display";
        // A 1024 x 768 picture in a 1280 x 1024 window: scaled by 1.25, bars of 32 above
        // and below.
        window_->SetGameSize(1024, 768);
        SDL_SetWindowSize(window_->Sdl(), 1280, 1024);
        SDL_GetWindowPosition(window_->Sdl(), &wx_, &wy_);
        window_->SetWindowProc([this](const GEvent& e) { events_.push_back(e); });
        window_->SetPointerProbe([this](int& x, int& y) {
            x = pointerX_;
            y = pointerY_;
            return true;
        });
        PlaceSystemPointer(640, 512);
        window_->SetRelativePointer(true);
        SDL_FlushEvent(SDL_MOUSEMOTION);
    }

    void TearDown() override
    {
        if (window_)
            window_->SetRelativePointer(false);
        window_.reset();
        SetEventTarget(nullptr);
    }

    // Where the system's pointer stands, in the window's points.
    void PlaceSystemPointer(int x, int y)
    {
        pointerX_ = wx_ + x;
        pointerY_ = wy_ + y;
    }

    static SDL_Event MotionEvent(int dx, int dy, Uint32 windowID)
    {
        SDL_Event e {};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowID;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        return e;
    }

    // Motions as SDL hands them on: the first taken from the queue while the rest wait in
    // it, then each of those; what the game got from them.
    std::vector<GEvent> Motions(const std::vector<std::pair<int, int>>& steps, Uint32 windowID = 0)
    {
        if (windowID == 0)
            windowID = SDL_GetWindowID(window_->Sdl());
        events_.clear();
        for (size_t i = 1; i < steps.size(); ++i) {
            SDL_Event e = MotionEvent(steps[i].first, steps[i].second, windowID);
            SDL_PushEvent(&e);
        }
        window_->Dispatch(MotionEvent(steps[0].first, steps[0].second, windowID));
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION) == 1)
            if (e.motion.windowID == windowID)
                window_->Dispatch(e);
        return events_;
    }

    // A position placed through the display's test extension: the motion SDL reports is
    // the position on the screen itself.
    std::pair<int, int> Placing(int x, int y) const { return {wx_ + x, wy_ + y}; }

    std::unique_ptr<PortWindow> window_;
    std::vector<GEvent> events_;
    int wx_ = 0, wy_ = 0;
    int pointerX_ = 0, pointerY_ = 0;
};

TEST_F(PortWindowPointerTest, AMouseMovesByItsDistancesAPlacedPointerToWhereItPoints)
{
    // A mouse: the system's pointer goes along, the game gets the distances in its pixels.
    PlaceSystemPointer(650, 512);
    std::vector<GEvent> got = Motions({{10, 0}});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].relative);
    EXPECT_FLOAT_EQ(got[0].dx, 8.0f);

    // Placed: a move to the point of the picture under it.
    PlaceSystemPointer(640, 32 + 480);
    got = Motions({Placing(640, 32 + 480)});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].relative);
    EXPECT_FLOAT_EQ(got[0].x, 512.0f);
    EXPECT_FLOAT_EQ(got[0].y, 384.0f);

    // Placed on the bar above the picture: the pointer stays on the picture's edge.
    PlaceSystemPointer(100, 10);
    got = Motions({Placing(100, 10)});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].relative);
    EXPECT_FLOAT_EQ(got[0].x, 80.0f);
    EXPECT_FLOAT_EQ(got[0].y, 0.0f);
}

TEST_F(PortWindowPointerTest, MotionsReadTogetherShareOneLookAtThePointer)
{
    // A mouse's frame of steps: the pointer already stands where all of them took it.
    PlaceSystemPointer(655, 515);
    std::vector<GEvent> got = Motions({{5, 1}, {5, 1}, {5, 1}});
    ASSERT_EQ(got.size(), 3u);
    for (const GEvent& e : got) {
        EXPECT_TRUE(e.relative);
        EXPECT_FLOAT_EQ(e.dx, 4.0f);
    }

    // Placings read together: each a move to where the pointer stands after the last.
    PlaceSystemPointer(960, 32 + 720);
    got = Motions({Placing(320, 272), Placing(960, 32 + 720)});
    ASSERT_EQ(got.size(), 2u);
    for (const GEvent& e : got) {
        EXPECT_FALSE(e.relative);
        EXPECT_FLOAT_EQ(e.x, 768.0f);
        EXPECT_FLOAT_EQ(e.y, 576.0f);
    }

    // The next mouse step after them is a mouse's again.
    PlaceSystemPointer(970, 32 + 720);
    got = Motions({{10, 0}});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].relative);
}

TEST_F(PortWindowPointerTest, AMotionThatCameFromNoDeviceIsTakenAsReported)
{
    // Posted by the program itself, for no window of the display: nothing behind it placed
    // the system's pointer, wherever that stands.
    PlaceSystemPointer(100, 100);
    const std::vector<GEvent> got = Motions({{10, 0}}, SDL_GetWindowID(window_->Sdl()) + 1000);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].relative);
    EXPECT_FLOAT_EQ(got[0].dx, 8.0f);
}

} // namespace
