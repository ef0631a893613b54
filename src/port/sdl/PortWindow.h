#pragma once
// The one main window of the run with its one OpenGL context (compatibility profile). The
// context survives switches between window and full screen, so texture names stay valid.
// Mouse positions are given in game pixels: the game's picture is letterboxed into the
// drawable the window really has when the two sizes differ (full screen on a display of
// another size, a window scaled down to fit a small display, a window the window manager
// kept smaller).
#include "port/sdl/PointerSource.h"
#include "port/sdl/PortEvent.h"

#include <functional>
#include <string>

union SDL_Event;
struct SDL_MouseMotionEvent;
struct SDL_Rect;
struct SDL_Window;

// A rectangle of the drawable surface, in its pixels, origin bottom left (as GL wants it).
struct PortViewport {
    int x = 0, y = 0, w = 0, h = 0;
};

struct PortSize {
    int w = 0, h = 0;
};

// The content size of a window showing a picture of pictureW x pictureH in a room of
// roomW x roomH (the display's usable area less the window's frame): the picture's own
// size when it fits, else the largest size of its proportions that does, which the
// picture is scaled down into.
PortSize FitWindowInRoom(int pictureW, int pictureH, int roomW, int roomH);

class PortWindow {
public:
    // Starts SDL's video and creates the hidden window; nullptr (and the reason logged to
    // standard error) when there is no display.
    static PortWindow* Create(const std::string& title);
    // Sets the graphics driver's defaults in the environment, where it reads them when it
    // loads. Create does it too; a program that starts threads before its window calls it
    // first, since the environment is not to be changed while other threads may read it.
    static void PrepareDriver();
    ~PortWindow();
    PortWindow(const PortWindow&) = delete;
    PortWindow& operator=(const PortWindow&) = delete;

    void SetWindowProc(WindowProcFn proc) { proc_ = std::move(proc); }
    void Show();
    void Select();
    const std::string& Title() const { return title_; }

    // 1 marks the frameless (full-screen) mode; any other value the framed window.
    void SetRefCon(long value) { refCon_ = value; }
    long GetRefCon() const { return refCon_; }

    // Creates the GL context the first time and makes it current. False when it fails.
    bool EnsureContext();

    // Window mode for a picture of this size: the picture's own size where the display
    // has room for it and the window's frame, else scaled down to fit; centred on the
    // display's usable area. False on failure.
    bool SetWindowed(int width, int height);
    // Frameless full screen over the desktop (the display's mode is not changed). Where
    // the window manager does not grow the window (or there is none) the window covers
    // the display itself. False, and back out of full screen, when the window does not
    // come to cover the display either way: the caller then sizes a window.
    bool SetFullscreen();
    bool IsFullscreen() const;

    // The size the game draws at; recomputes the letterboxed viewport.
    void SetGameSize(int width, int height);
    int GameWidth() const { return gameW_; }
    int GameHeight() const { return gameH_; }
    PortViewport Viewport() const;
    // The drawable's size in pixels as the display server has it (SDL's own figure where
    // the server cannot be asked).
    void DrawableSize(int& width, int& height) const;

    // Runs the before-flip hook (frame read-back), then presents the back buffer.
    void Swap();
    // Whether the window was shown, uncovered or resized since the last call: what it
    // showed may be gone, so the next frame must be presented even when unchanged.
    bool TakeDamage();

    // Where a point of the game's picture lies in the window, in the window's points (what
    // the system's pointer events carry): the other way of the pointer's mapping.
    void ToWindowPoints(float gx, float gy, float& wx, float& wy) const;
    // Where the system's pointer is, in game pixels, whatever window has the mouse; false
    // when it is outside the game's picture.
    bool PointerPosition(float& gx, float& gy) const;
    // Moves the system's pointer to this point of the game's picture.
    void WarpPointer(float gx, float gy);
    // The game owns the pointer (full screen): the system's pointer is hidden and held in
    // the window, and a mouse's moves come as distances only; a pointer that reports where
    // it is (see PointerSource) comes as a move to where it points, on the picture. Off, the
    // system's pointer is the game's, wherever it is; nothing warps it.
    void SetRelativePointer(bool on);
    bool RelativePointer() const { return relative_; }
    // Where the system's pointer is on the screen, in the display's points: the display
    // server's answer, unless another is given (a test's). A new probe is looked through at
    // once: where the last one saw the pointer says nothing of where this one sees it.
    using PointerProbe = std::function<bool(int& x, int& y)>;
    void SetPointerProbe(PointerProbe probe);
    // Where the game owns the pointer: when the system's pointer was put elsewhere with no
    // motion reported (a warp), a move of the game's pointer to where it now points. Called
    // after each pump of events; looks only when the display said its pointer moved since
    // the last look, and not again in a pump whose motions looked already.
    void FollowPlacedPointer();

    // Translates one SDL event and passes it to the window procedure.
    void Dispatch(const SDL_Event& event);
    // Passes an event of the program's own (not the display's) to the window procedure.
    void Deliver(const GEvent& event);
    // The translated event, or false when the event is not for the game (auto-repeat,
    // unknown kinds).
    bool Translate(const SDL_Event& event, GEvent& out);

    SDL_Window* Sdl() const { return window_; }

private:
    PortWindow() = default;
    void ToGamePixels(int wx, int wy, float& gx, float& gy) const;
    // Game pixels per window point, as the picture is shown now.
    float PointsToGamePixels() const;
    // The game's picture letterboxed into a drawable of this size.
    PortViewport ViewportIn(int drawableW, int drawableH) const;
    // Waits a little for the display server to give the drawable the size SDL reports.
    bool DrawableReachesReportedSize() const;
    // Waits a little for the server's drawable to have this size (0 x 0: the size SDL reports).
    bool DrawableReaches(int width, int height) const;
    // Full screen by the window manager's hand; false when it did not take.
    bool AskFullscreen(const SDL_Rect* display);
    // Full screen by the window's own hand: frameless, over the whole display.
    bool CoverDisplay(const SDL_Rect& display);
    // The display's usable area the window is on, and the window's frame around it: true
    // when the frame is known, false when a usual one is assumed.
    bool RoomOnDisplay(SDL_Rect& area, int& top, int& left, int& bottom, int& right) const;
    bool ProbePointer(int& x, int& y) const;
    // Where the pointer stands as following it starts again: the server's answer in
    // relative mode, nothing known otherwise.
    void StartPointerSource();
    // Where the game owns the pointer: whether, by this motion or button event (with the
    // motions read with it), the system's pointer was placed, and where on the picture, in
    // game pixels.
    bool PointerPlaced(const SDL_Event& event, float& gx, float& gy);
    // Holds the motion (none for a button or a look of the frame's own), and those waiting
    // behind it, against where the system's pointer is now.
    void LookAtPointer(const SDL_MouseMotionEvent* motion);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string title_;
    WindowProcFn proc_;
    long refCon_ = 0;
    // Full screen made by covering the display, which SDL does not know as full screen.
    bool covering_ = false;
    bool relative_ = false;
    PointerProbe probe_;
    PointerSource source_;
    // Motions still to come that the last look at the system's pointer covered, what it
    // found them to be, and where the pointer was (game pixels).
    int covered_ = 0;
    bool placed_ = false;
    // The pointer was looked at since the last FollowPlacedPointer.
    bool looked_ = false;
    // The display said its pointer moved since the last look.
    bool moveHeard_ = false;
    float placedX_ = 0.0f, placedY_ = 0.0f;
    // The window manager once left a full-screen request unanswered: it is not asked again.
    bool managerIgnoresFullscreen_ = false;
    int gameW_ = 0, gameH_ = 0;
    // The window size it was last centred for: a window already centred at the asked size
    // is not moved again (each move waits for the server's answer).
    int centredW_ = 0, centredH_ = 0;
    // The drawable's size as last asked of the server.
    mutable bool drawableKnown_ = false;
    mutable int drawableW_ = 0, drawableH_ = 0;
    // Set when what is on screen may no longer be the last picture presented.
    mutable bool damaged_ = true;
};

// The size of the main display, false when SDL cannot tell.
bool GetDisplaySize(int& width, int& height);

// The current GL context's renderer and version texts ("(unknown)" without a context).
std::string CurrentGLRenderer();
std::string CurrentGLVersion();

// The system's mouse cursor over the window.
void PortShowCursor(bool show);
bool PortCursorShown();
