// The main window where the game owns the pointer (full screen): SDL's motion events as the
// display gives them, with where the system's pointer stands meanwhile, become a mouse's
// distances or a move to where a placed pointer points, through the picture's letterbox; a
// pointer warped with no motion at all is followed once the display says it moved, and a
// click lands where a warp just put it.
#include "port/sdl/FrameLoop.h"
#include "port/sdl/PortWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>
// Last: they bring Xlib's macros (None, Bool, Status), which clash with ordinary names.
#include <SDL2/SDL_syswm.h>
#include <X11/extensions/XI2.h>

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
            ++looks_;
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

    // An event of the display's own, as SDL hands it on while the game owns the pointer.
    void Hear(const XEvent& x)
    {
        SDL_SysWMmsg msg {};
        SDL_VERSION(&msg.version);
        msg.subsystem = SDL_SYSWM_X11;
        msg.msg.x11.event = x;
        SDL_Event e {};
        e.type = SDL_SYSWMEVENT;
        e.syswm.msg = &msg;
        window_->Dispatch(e);
    }

    // The display's word that its pointer moved over the window (a motion where a warp
    // put it).
    void HearPointerMoved()
    {
        XEvent x {};
        x.type = MotionNotify;
        Hear(x);
    }

    // The look for a pointer put somewhere with no motion, as after each pump of events.
    std::vector<GEvent> Poll()
    {
        events_.clear();
        window_->FollowPlacedPointer();
        return events_;
    }

    // A press or release of the left button, as SDL hands it on.
    std::vector<GEvent> Button(bool down, Uint32 windowID = 0)
    {
        SDL_Event e {};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = windowID ? windowID : SDL_GetWindowID(window_->Sdl());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.clicks = 1;
        events_.clear();
        window_->Dispatch(e);
        return events_;
    }

    std::unique_ptr<PortWindow> window_;
    std::vector<GEvent> events_;
    int wx_ = 0, wy_ = 0;
    int pointerX_ = 0, pointerY_ = 0;
    int looks_ = 0; // how often the system's pointer was looked at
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

// Where the system's pointer is put at a step, whether the display said it moved, and the
// move the game got, if any.
struct PutStep {
    const char* what;
    int x, y;   // the system's pointer, in the window's points
    bool heard; // the display said its pointer moved
    bool moved; // the game got a move there
    float gx = 0.0f, gy = 0.0f; // to this point of the picture
};

TEST_F(PortWindowPointerTest, APointerPutElsewhereWithNoMotionIsFollowedWhenTheDisplaySaysItMoved)
{
    // One sitting, step by step: each row starts where the last left the pointer.
    const PutStep steps[] = {
        {"idle: the display says nothing", 640, 512, false, false},
        {"left where it was", 640, 512, true, false},
        {"a rounding away", 642, 513, true, false},
        {"warped far", 960, 32 + 720, true, true, 768.0f, 576.0f},
        {"left there: the move is not made again", 960, 32 + 720, true, false},
        {"warped, no word of it yet", 320, 272, false, false},
        {"the word of it comes", 320, 272, true, true, 256.0f, 192.0f},
        {"warped onto the bar above the picture", 100, 10, true, true, 80.0f, 0.0f},
        {"warped onto the window's far corner", 1279, 1023, true, true, 1023.0f, 767.0f},
    };
    for (const PutStep& step : steps) {
        SCOPED_TRACE(step.what);
        PlaceSystemPointer(step.x, step.y);
        if (step.heard)
            HearPointerMoved();
        const int looksBefore = looks_;
        const std::vector<GEvent> got = Poll();
        // Only the display's word makes the game look: an idle frame asks the display nothing.
        EXPECT_EQ(looks_ - looksBefore, step.heard ? 1 : 0);
        ASSERT_EQ(got.size(), step.moved ? 1u : 0u);
        if (step.moved) {
            EXPECT_FALSE(got[0].relative);
            EXPECT_NEAR(got[0].x, step.gx, 0.01f);
            EXPECT_NEAR(got[0].y, step.gy, 0.01f);
        }
    }
    // A mouse from there moves by its distances again.
    PlaceSystemPointer(1269, 1023);
    const std::vector<GEvent> got = Motions({{-10, 0}});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].relative);
    EXPECT_FLOAT_EQ(got[0].dx, -8.0f);
}

TEST_F(PortWindowPointerTest, TheDisplaysWordOfAMoveIsHeardInEitherProtocol)
{
    // SDL takes its windows' pointer events through the input extension, where the core
    // protocol's motion is not sent: a warp comes as the extension's motion.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window_->Sdl(), &info));
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    Display* display = info.info.x11.display;
    int opcode = 0, firstEvent = 0, firstError = 0;
    ASSERT_TRUE(XQueryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError));
    struct Word {
        const char* what;
        int type, extension, evtype;
        bool heard;
    };
    const Word words[] = {
        {"the core motion", MotionNotify, 0, 0, true},
        {"the core entry", EnterNotify, 0, 0, true},
        {"the input extension's motion", GenericEvent, opcode, XI_Motion, true},
        {"the input extension's entry", GenericEvent, opcode, XI_Enter, true},
        {"the input extension's key press", GenericEvent, opcode, XI_KeyPress, false},
        {"another extension's event of that number", GenericEvent, opcode + 1, XI_Motion, false},
        {"a property changed", PropertyNotify, 0, 0, false},
    };
    int x = 200;
    for (const Word& word : words) {
        SCOPED_TRACE(word.what);
        x += 100; // somewhere new each time
        PlaceSystemPointer(x, 512);
        XEvent event {};
        event.type = word.type;
        if (word.type == GenericEvent) {
            event.xcookie.display = display;
            event.xcookie.extension = word.extension;
            event.xcookie.evtype = word.evtype;
        }
        Hear(event);
        EXPECT_EQ(Poll().size(), word.heard ? 1u : 0u);
        // Whatever was heard, the next word finds the pointer where this one left it.
        HearPointerMoved();
        Poll();
    }
}

TEST_F(PortWindowPointerTest, AClickLandsWhereAWarpJustPutThePointer)
{
    // Nothing moved: the click lands on the game's own pointer, wherever that is.
    std::vector<GEvent> got = Button(true);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].relative);
    got = Button(false);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].relative);

    // Warped, and clicked before any look: the press lands where the pointer now points,
    // the release where the press left the game's pointer, and the look after them finds
    // nothing more to follow.
    PlaceSystemPointer(960, 32 + 720);
    HearPointerMoved();
    got = Button(true);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].relative);
    EXPECT_FLOAT_EQ(got[0].x, 768.0f);
    EXPECT_FLOAT_EQ(got[0].y, 576.0f);
    got = Button(false);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].relative);
    EXPECT_TRUE(Poll().empty());

    // A click the program posted itself, for no window of the display, moves nothing; the
    // warp before it is followed at the next look.
    PlaceSystemPointer(320, 272);
    HearPointerMoved();
    got = Button(true, SDL_GetWindowID(window_->Sdl()) + 1000);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].relative);
    got = Poll();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].relative);
    EXPECT_FLOAT_EQ(got[0].x, 256.0f);
    EXPECT_FLOAT_EQ(got[0].y, 192.0f);
}

} // namespace
