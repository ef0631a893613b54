// Full screen as the display really gives it: the picture letterboxed into the drawable the
// window really has, the pointer mapped through it, and a window kept (and recorded) where
// full screen does not take, as on a display with no window manager.
#include "harness/GameHarness.h"

#include "engine/GDebugEngine.h"
#include "engine/PrivateProfile.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/MainWindow.h"
#include "menus/GUI_MenuMain.h"
#include "port/sdl/PortEvent.h"
#include "port/sdl/PortWindow.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/Input.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <cmath>

namespace {

int SavedWindowed() { return GetPrivateProfileInt("config", "IsWindowed", -1, "data\\config.muf"); }

bool RunsInAWindow() { return !GetMainWindow()->IsFullscreen(); }

class FullScreenTest : public GameHarness {
protected:
    // The main menu, the game's first screen: it draws its picture over the whole screen.
    FullScreenTest() : GameHarness(Start::MainMenu) {}

    // The picture lies inside the drawable the window really has, the pointer lands where
    // it is drawn, and the mode recorded is the one the game runs in.
    void ExpectUsableDisplay()
    {
        int dw = 0, dh = 0;
        GetMainWindow()->DrawableSize(dw, dh);
        const PortViewport v = GetMainWindow()->Viewport();
        // As large as the drawable allows: it fills one of its sides.
        EXPECT_TRUE(v.w == dw || v.h == dh) << v.w << " x " << v.h << " in " << dw << " x " << dh;
        EXPECT_GE(v.x, 0);
        EXPECT_GE(v.y, 0);
        EXPECT_LE(v.x + v.w, dw);
        EXPECT_LE(v.y + v.h, dh);
        if (GetMainWindow()->RelativePointer()) {
            // Full screen: the game's own pointer, moved by the mouse's distances scaled
            // to the picture and the mouse speed.
            MoveMouse(100.0f, 200.0f);
            Step();
            const float step = Input()->GetMouseSpeed() * float(D3DEngine::W) / float(v.w);
            EXPECT_NEAR(Input()->MouseX(), 100.0f, step);
            EXPECT_NEAR(Input()->MouseY(), 200.0f, step);
        } else {
            // Window pixels of the game point (100, 200), as the system's pointer gives them.
            const float top = float(dh - v.y - v.h);
            MovePointerInWindow(int(std::lround(float(v.x) + 100.0f * float(v.w) / D3DEngine::W)),
                                int(std::lround(top + 200.0f * float(v.h) / D3DEngine::H)));
            Step();
            EXPECT_NEAR(Input()->MouseX(), 100.0f, 1.5f);
            EXPECT_NEAR(Input()->MouseY(), 200.0f, 1.5f);
        }
        EXPECT_EQ(SavedWindowed(), RunsInAWindow() ? 1 : 0);
    }
};

class SavedFullScreenTest : public FullScreenTest {
protected:
    void BeforeStart() override
    {
        WritePrivateProfileInt("config", "IsWindowed", 0, "data\\config.muf");
    }
};

} // namespace

TEST_F(FullScreenTest, CommandReturnOnTheMainMenuGivesAUsableDisplay)
{
    WaitFade();
    PressKey(kKeyReturn, kModCommand);
    Step();
    ExpectUsableDisplay();
    if (RunsInAWindow()) {
        // Full screen did not take: the game says so and stays in its 1024 x 768 window.
        EXPECT_NE(DebugLog().find("Full screen failed"), std::string::npos);
        EXPECT_EQ(GetD3DEngine()->GetScreenWidth(), 1024);
    }
    // The menu still answers clicks where its buttons are drawn.
    ClickButton("MENU_CREDITS");
    WaitFade();
    EXPECT_NE(GetGame()->GetCurrentMode(), GUI_GetMenuMain());
}

// A pointer that reports where it is (a tablet, a touch screen, a remote desktop, a test
// driver), placed as the display's test extension places it: the motion SDL reports is the
// position itself. The game's pointer goes where it points and a click there lands there; a
// mouse's move from there still goes at the player's speed.
TEST_F(FullScreenTest, APlacedPointerTakesTheGamesPointerWhereItPointsAndAMouseKeepsItsSpeed)
{
    WaitFade();
    PressKey(kKeyReturn, kModCommand);
    Step();
    if (RunsInAWindow())
        GTEST_SKIP() << "full screen did not take on this display";
    PortWindow* window = GetMainWindow();
    GUI_ButtonText* credits = FindButton("MENU_CREDITS");
    ASSERT_NE(credits, nullptr);
    float wx = 0.0f, wy = 0.0f;
    window->ToWindowPoints(credits->GetCenterX(), credits->GetCenterY(), wx, wy);
    int ox = 0, oy = 0;
    SDL_GetWindowPosition(window->Sdl(), &ox, &oy);
    const int sx = ox + int(std::lround(wx)), sy = oy + int(std::lround(wy));
    window->SetPointerProbe([sx, sy](int& x, int& y) {
        x = sx;
        y = sy;
        return true;
    });
    SDL_Event placed {};
    placed.type = SDL_MOUSEMOTION;
    placed.motion.windowID = SDL_GetWindowID(window->Sdl());
    placed.motion.xrel = sx;
    placed.motion.yrel = sy;
    window->Dispatch(placed);
    window->SetPointerProbe(nullptr);
    Step();
    const float step = float(D3DEngine::W) / float(window->Viewport().w); // game pixels a point
    EXPECT_NEAR(Input()->MouseX(), credits->GetCenterX(), step);
    EXPECT_NEAR(Input()->MouseY(), credits->GetCenterY(), step);

    const float before = Input()->MouseX();
    MoveMouseBy(10, 0);
    Step();
    EXPECT_NEAR(Input()->MouseX() - before, 10.0f * step * Input()->GetMouseSpeed(), 0.01f);

    MouseDown(0.0f, 0.0f); // where the game's pointer is, whatever the event says
    Step();
    MouseUp(0.0f, 0.0f);
    Step();
    WaitFade();
    EXPECT_NE(GetGame()->GetCurrentMode(), GUI_GetMenuMain()) << "the click missed the button";
}

TEST_F(SavedFullScreenTest, StartingInFullScreenNeverOpensAnUnusableWindow)
{
    WaitFade();
    int dw = 0, dh = 0;
    GetMainWindow()->DrawableSize(dw, dh);
    EXPECT_GE(dw, 1024);
    EXPECT_GE(dh, 768);
    ExpectUsableDisplay();
}

TEST_F(FullScreenTest, ALargerDrawableShowsThePictureScaledWithBlackBars)
{
    WaitFade();
    // A window 1280 x 1024 for the 1024 x 768 picture: 1280 x 960, bars of 32 above and below.
    SDL_SetWindowSize(GetMainWindow()->Sdl(), 1280, 1024);
    Step(3);
    const PortViewport v = GetMainWindow()->Viewport();
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 32);
    EXPECT_EQ(v.w, 1280);
    EXPECT_EQ(v.h, 960);
    ExpectUsableDisplay();
    // The bars are black; the picture is not.
    uint8_t bar[4] = {1, 1, 1, 1}, picture[4] = {0, 0, 0, 0};
    SetBeforeFlipHook([&] {
        glReadBuffer(GL_BACK);
        glReadPixels(640, 1010, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bar);
        glReadPixels(20, 500, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, picture);
    });
    Step();
    SetBeforeFlipHook(nullptr);
    EXPECT_EQ(bar[0] | bar[1] | bar[2], 0);
    EXPECT_NE(picture[0] | picture[1] | picture[2], 0);
}

namespace {

// Run also on displays of 1366 x 768 and 1024 x 768, where the 1024 x 768 picture and the
// window's frame do not fit at their own size.
class WindowFitTest : public FullScreenTest {
protected:
    // The window lies on the display's usable area and shows the whole picture: at its own
    // size where that and a frame fit, else scaled down to the largest size that does.
    void ExpectWindowFits()
    {
        ASSERT_TRUE(RunsInAWindow());
        SDL_Window* window = GetMainWindow()->Sdl();
        SDL_Rect area {};
        ASSERT_EQ(SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &area), 0);
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_GE(x, area.x);
        EXPECT_GE(y, area.y);
        EXPECT_LE(x + w, area.x + area.w);
        EXPECT_LE(y + h, area.y + area.h);
        EXPECT_NEAR(float(w) / float(h), 1024.0f / 768.0f, 0.01f);
        const bool roomy = area.w >= 1024 + 8 && area.h >= 768 + 36;
        if (roomy) {
            EXPECT_EQ(w, 1024);
            EXPECT_EQ(h, 768);
        } else {
            EXPECT_GE(h, area.h - 40); // no smaller than a frame asks
            EXPECT_LT(h, 768);
        }
        const PortViewport v = GetMainWindow()->Viewport();
        EXPECT_EQ(v.w, w);
        EXPECT_EQ(v.h, h);
        EXPECT_EQ(GetD3DEngine()->GetScreenWidth(), 1024);
        EXPECT_EQ(GetD3DEngine()->GetScreenHeight(), 768);
        ExpectUsableDisplay();
    }

    void ToggleAndSettle()
    {
        PressKey(kKeyReturn, kModCommand);
        Step(2);
    }
};

} // namespace

TEST_F(WindowFitTest, StartsInAWindowThatFitsAndTogglesToFullScreenAndBack)
{
    WaitFade();
    ExpectWindowFits();
    ToggleAndSettle();
    ASSERT_FALSE(RunsInAWindow()) << "full screen did not take";
    int dw = 0, dh = 0;
    SDL_DisplayMode display {};
    SDL_GetDesktopDisplayMode(0, &display);
    GetMainWindow()->DrawableSize(dw, dh);
    EXPECT_EQ(dw, display.w);
    EXPECT_EQ(dh, display.h);
    ExpectUsableDisplay();
    SaveArtifact("window_fit_full_screen.png");
    ToggleAndSettle();
    ExpectWindowFits();
    SaveArtifact("window_fit_window.png");
    // The menu answers clicks where its buttons are drawn in the scaled window.
    ClickButton("MENU_CREDITS");
    WaitFade();
    EXPECT_NE(GetGame()->GetCurrentMode(), GUI_GetMenuMain());
}
