#include "port/sdl/PortWindow.h"

#include "port/Cp1252.h"
#include "port/sdl/FrameCapture.h"
#include "port/sdl/FrameLoop.h"
#include "port/sdl/MacKeys.h"
#include "port/sdl/ServerDrawable.h"
#include "port/sdl/ServerPointer.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

void PortWindow::PrepareDriver()
{
    // Without a graphics card, Mesa's software renderer starts a drawing thread per core.
    // At thirty frames a second one thread draws the busiest stage in a quarter of a
    // frame; more only add their hand-over work to every frame's CPU. Drawn on the game's
    // own thread unless the player asks otherwise.
    static const bool prepared = setenv("LP_NUM_THREADS", "0", 0) == 0;
    (void)prepared;
}

PortWindow* PortWindow::Create(const std::string& title)
{
    PrepareDriver(); // read when the driver loads, below
    // SDL drops a press that comes within 10 ms of the window taking the focus (a click that
    // only activates the window). Under focus-follows-mouse, or when the pointer enters as the
    // window opens, that is a player's real click lost without a sign: every click counts.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SIGTERM and SIGINT are the program's own to answer (port/StopSignals): SDL would make
    // them a quit event, which the game answers as the close button, with a question.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!(SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The game draws flat pictures in order and never tests depth: a depth buffer would
    // only be memory to allocate and touch before the first frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // Made at the game's usual window size, so that the common start in a window needs no
    // resize or move afterwards.
    const int kFirstW = 1024, kFirstH = 768;
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     kFirstW, kFirstH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) {
        std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
        return nullptr;
    }
    auto* win = new PortWindow;
    win->window_ = w;
    win->title_ = title;
    win->centredW_ = kFirstW;
    win->centredH_ = kFirstH;
    SetEventTarget(win);
    return win;
}

PortWindow::~PortWindow()
{
    if (context_)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_)
        SDL_DestroyWindow(window_);
}

void PortWindow::Show()
{
    SDL_ShowWindow(window_);
}

void PortWindow::Select()
{
    SDL_RaiseWindow(window_);
}

bool PortWindow::EnsureContext()
{
    if (!context_) {
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            std::fprintf(stderr, "GL context: %s\n", SDL_GetError());
            return false;
        }
        SDL_GL_SetSwapInterval(1);
        drawableKnown_ = false; // the server can be asked from now on
    }
    return SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) == 0;
}

PortSize FitWindowInRoom(int pictureW, int pictureH, int roomW, int roomH)
{
    if (pictureW <= 0 || pictureH <= 0)
        return {std::max(pictureW, 1), std::max(pictureH, 1)};
    if (pictureW <= roomW && pictureH <= roomH)
        return {pictureW, pictureH};
    roomW = std::max(roomW, 1);
    roomH = std::max(roomH, 1);
    // The side that runs out of room first sets the scale.
    if (int64_t(roomW) * pictureH <= int64_t(roomH) * pictureW)
        return {roomW, std::max(1, int(int64_t(roomW) * pictureH / pictureW))};
    return {std::max(1, int(int64_t(roomH) * pictureW / pictureH)), roomH};
}

bool PortWindow::RoomOnDisplay(SDL_Rect& area, int& top, int& left, int& bottom, int& right) const
{
    const int index = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetDisplayUsableBounds(index, &area) != 0 || area.w <= 0 || area.h <= 0)
        area = SDL_Rect {0, 0, 0, 0};
    if (area.w <= 0 && SDL_GetDisplayBounds(index, &area) != 0)
        area = SDL_Rect {0, 0, 1 << 15, 1 << 15}; // nothing known: no limit
    // The frame is known only once a window manager has framed the window; until then a
    // usual title strip and edges are allowed for, so the title stays on the display.
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 && top + left + bottom + right > 0)
        return true;
    top = 32;
    left = right = bottom = 4;
    return false;
}

bool PortWindow::SetWindowed(int pictureW, int pictureH)
{
    drawableKnown_ = false;
    const bool wasFull = IsFullscreen();
    if (SDL_SetWindowFullscreen(window_, 0) != 0)
        return false;
    covering_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_Rect area {};
    int top = 0, left = 0, bottom = 0, right = 0;
    const bool frameKnown = RoomOnDisplay(area, top, left, bottom, right);
    const PortSize size = FitWindowInRoom(pictureW, pictureH, area.w - left - right, area.h - top - bottom);
    int nowW = 0, nowH = 0;
    SDL_GetWindowSize(window_, &nowW, &nowH);
    if (nowW != size.w || nowH != size.h)
        SDL_SetWindowSize(window_, size.w, size.h);
    if (wasFull || size.w != centredW_ || size.h != centredH_) {
        // The frame and content together centred on the usable area. A window manager
        // places a window not yet framed by its frame's corner, a framed one (as SDL then
        // asks) by its content's.
        const int x = area.x + (area.w - left - right - size.w) / 2 + (frameKnown ? left : 0);
        const int y = area.y + (area.h - top - bottom - size.h) / 2 + (frameKnown ? top : 0);
        SDL_SetWindowPosition(window_, x, y);
        centredW_ = size.w;
        centredH_ = size.h;
    }
    // A busy server may not have resized the window yet: the first frames must not be laid
    // out for the old size (a window just created may still be 10 x 10).
    DrawableReaches(size.w, size.h);
    drawableKnown_ = false;
    return true;
}

bool PortWindow::SetFullscreen()
{
    drawableKnown_ = false;
    SDL_Rect display {};
    const int index = SDL_GetWindowDisplayIndex(window_);
    const bool known = index >= 0 && SDL_GetDisplayBounds(index, &display) == 0 && display.w > 0 && display.h > 0;
    if (!managerIgnoresFullscreen_ && AskFullscreen(known ? &display : nullptr))
        return true;
    if (known && CoverDisplay(display))
        return true;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    drawableKnown_ = false;
    return false;
}

bool PortWindow::AskFullscreen(const SDL_Rect* display)
{
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        return false;
    // Full screen means a drawable the size of the display. SDL's own idea of the window's
    // size may lag behind (a hidden window still reports its first 10 x 10), so the display
    // is what the server's answer is held against.
    if (display ? DrawableReaches(display->w, display->h) : DrawableReachesReportedSize())
        return true;
    // The request went unanswered (no window manager): the window kept its size while SDL
    // reports the display's, and a picture laid out for the display would be cut off.
    managerIgnoresFullscreen_ = true;
    SDL_SetWindowFullscreen(window_, 0);
    drawableKnown_ = false;
    return false;
}

bool PortWindow::CoverDisplay(const SDL_Rect& display)
{
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowSize(window_, display.w, display.h);
    SDL_SetWindowPosition(window_, display.x, display.y);
    drawableKnown_ = false;
    if (!DrawableReaches(display.w, display.h))
        return false;
    covering_ = true;
    return true;
}

bool PortWindow::DrawableReachesReportedSize() const
{
    return DrawableReaches(0, 0);
}

bool PortWindow::DrawableReaches(int width, int height) const
{
    // A window manager answers within a few frames; without one nothing ever happens.
    const Uint32 kPatienceMs = 500;
    const Uint32 start = SDL_GetTicks();
    for (;;) {
        int wantW = width, wantH = height, realW = 0, realH = 0;
        if (wantW <= 0 || wantH <= 0)
            SDL_GL_GetDrawableSize(window_, &wantW, &wantH);
        if (!context_ || !QueryServerDrawableSize(realW, realH))
            return true; // nothing to check against
        if (realW == wantW && realH == wantH)
            return true;
        if (SDL_GetTicks() - start >= kPatienceMs)
            return false;
        SDL_PumpEvents(); // the events stay queued for the game
        SDL_Delay(10);
    }
}

void PortWindow::DrawableSize(int& width, int& height) const
{
    // Asked once a frame at most (the answer is a round trip to the server), and again
    // after anything that may have changed the window.
    if (!drawableKnown_) {
        const int oldW = drawableW_, oldH = drawableH_;
        if (!context_ || !QueryServerDrawableSize(drawableW_, drawableH_))
            SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
        drawableKnown_ = true;
        // A server may resize the window without telling SDL: the picture on screen no
        // longer fits it and must be drawn again.
        if (drawableW_ != oldW || drawableH_ != oldH)
            damaged_ = true;
    }
    width = drawableW_;
    height = drawableH_;
}

bool PortWindow::IsFullscreen() const
{
    return covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void PortWindow::SetGameSize(int width, int height)
{
    gameW_ = width;
    gameH_ = height;
}

PortViewport PortWindow::Viewport() const
{
    int dw = 0, dh = 0;
    DrawableSize(dw, dh);
    return ViewportIn(dw, dh);
}

PortViewport PortWindow::ViewportIn(int dw, int dh) const
{
    if (gameW_ <= 0 || gameH_ <= 0 || dw <= 0 || dh <= 0)
        return {0, 0, dw, dh};
    // Largest picture of the game's proportions that fits, centred.
    PortViewport v;
    if (int64_t(dw) * gameH_ <= int64_t(dh) * gameW_) {
        v.w = dw;
        v.h = int(int64_t(dw) * gameH_ / gameW_);
    } else {
        v.h = dh;
        v.w = int(int64_t(dh) * gameW_ / gameH_);
    }
    v.x = (dw - v.w) / 2;
    v.y = (dh - v.h) / 2;
    return v;
}

void PortWindow::Swap()
{
    RunBeforeFlipHook();
    SDL_GL_SwapWindow(window_);
    drawableKnown_ = false;
}

bool PortWindow::TakeDamage()
{
    bool damaged = damaged_;
    damaged_ = false;
    return damaged;
}

void PortWindow::ToGamePixels(int wx, int wy, float& gx, float& gy) const
{
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    // Window points to drawable pixels (they differ on high-density displays). SDL's two
    // figures agree on the ratio even when both are wrong about the size.
    float px = ww > 0 ? float(wx) * float(dw) / float(ww) : float(wx);
    float py = wh > 0 ? float(wy) * float(dh) / float(wh) : float(wy);
    DrawableSize(dw, dh);
    PortViewport v = ViewportIn(dw, dh);
    if (v.w <= 0 || v.h <= 0 || gameW_ <= 0 || gameH_ <= 0) {
        gx = px;
        gy = py;
        return;
    }
    // The viewport's y is counted from the bottom of the real drawable; the game's from
    // the top.
    float top = float(dh - v.y - v.h);
    gx = (px - float(v.x)) * float(gameW_) / float(v.w);
    gy = (py - top) * float(gameH_) / float(v.h);
}

float PortWindow::PointsToGamePixels() const
{
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    ToGamePixels(0, 0, x0, y0);
    ToGamePixels(1000, 0, x1, y1);
    const float scale = (x1 - x0) / 1000.0f;
    return scale > 0.0f ? scale : 1.0f;
}

void PortWindow::ToWindowPoints(float gx, float gy, float& wx, float& wy) const
{
    int ww = 0, wh = 0, sw = 0, sh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &sw, &sh);
    DrawableSize(dw, dh);
    const PortViewport v = ViewportIn(dw, dh);
    float px = gx, py = gy;
    if (v.w > 0 && v.h > 0 && gameW_ > 0 && gameH_ > 0) {
        px = float(v.x) + gx * float(v.w) / float(gameW_);
        py = float(dh - v.y - v.h) + gy * float(v.h) / float(gameH_);
    }
    wx = sw > 0 ? px * float(ww) / float(sw) : px;
    wy = sh > 0 ? py * float(wh) / float(sh) : py;
}

bool PortWindow::PointerPosition(float& gx, float& gy) const
{
    int px = 0, py = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&px, &py);
    SDL_GetWindowPosition(window_, &wx, &wy);
    ToGamePixels(px - wx, py - wy, gx, gy);
    return gx >= 0.0f && gy >= 0.0f && gx < float(gameW_) && gy < float(gameH_);
}

void PortWindow::WarpPointer(float gx, float gy)
{
    if (gameW_ <= 0 || gameH_ <= 0)
        return;
    float wx = 0.0f, wy = 0.0f;
    ToWindowPoints(gx, gy, wx, wy);
    SDL_WarpMouseInWindow(window_, int(wx), int(wy));
}

void PortWindow::SetRelativePointer(bool on)
{
    if (relative_ == on)
        return;
    relative_ = on;
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    WatchServerEvents(on);
    covered_ = 0;
    moveHeard_ = false;
    StartPointerSource();
}

void PortWindow::SetPointerProbe(PointerProbe probe)
{
    probe_ = std::move(probe);
    covered_ = 0;
    placed_ = false;
    StartPointerSource();
}

void PortWindow::StartPointerSource()
{
    int x = 0, y = 0;
    if (relative_ && ProbePointer(x, y))
        source_.Seen(x, y);
    else
        source_.Forget();
}

bool PortWindow::ProbePointer(int& x, int& y) const
{
    if (probe_)
        return probe_(x, y);
    // The server's own answer: SDL's misses a pointer that moved with no motion.
    if (QueryServerPointer(window_, x, y))
        return true;
    SDL_GetGlobalMouseState(&x, &y);
    return true;
}

namespace {

PointerStep StepOf(const SDL_MouseMotionEvent& m)
{
    return {m.xrel, m.yrel, m.which == SDL_TOUCH_MOUSEID};
}

// The motions of the window waiting in SDL's queue: the system's pointer has already moved
// for all of them.
std::vector<PointerStep> MotionsWaiting(Uint32 windowID)
{
    std::vector<PointerStep> steps;
    const int waiting = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
    if (waiting <= 0)
        return steps;
    std::vector<SDL_Event> queued(static_cast<size_t>(waiting));
    const int n = SDL_PeepEvents(queued.data(), waiting, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
    for (int i = 0; i < n; ++i)
        if (queued[size_t(i)].motion.windowID == windowID)
            steps.push_back(StepOf(queued[size_t(i)].motion));
    return steps;
}

} // namespace

bool PortWindow::PointerPlaced(const SDL_Event& e, float& gx, float& gy)
{
    const bool motion = e.type == SDL_MOUSEMOTION;
    // An event for no window of ours was posted by the program itself: no device, and no
    // system pointer, behind it.
    if ((motion ? e.motion.windowID : e.button.windowID) != SDL_GetWindowID(window_))
        return false;
    // One look at the system's pointer answers for every motion read with this one. A
    // button looks again: a warp just before it leaves no motion to be read with.
    if (motion && covered_ > 0)
        --covered_;
    else
        LookAtPointer(motion ? &e.motion : nullptr);
    gx = placedX_;
    gy = placedY_;
    return placed_;
}

void PortWindow::FollowPlacedPointer()
{
    // Only when the server said its pointer moved: an idle frame asks it nothing. A motion
    // or a button of this pump looked already; a warp after it is seen at the next pump.
    const bool lookedAlready = std::exchange(looked_, false);
    if (!relative_ || !moveHeard_ || lookedAlready)
        return;
    LookAtPointer(nullptr);
    looked_ = false;
    if (!placed_)
        return;
    GEvent moved;
    moved.kind = SDL_GetMouseState(nullptr, nullptr) != 0 ? GEventKind::MouseDragged : GEventKind::MouseMoved;
    moved.x = placedX_;
    moved.y = placedY_;
    Deliver(moved);
}

void PortWindow::LookAtPointer(const SDL_MouseMotionEvent* m)
{
    looked_ = true;
    moveHeard_ = false;
    int sx = 0, sy = 0;
    const bool seen = ProbePointer(sx, sy);
    // Whatever the display sent before the server's answer is on SDL's connection by now:
    // the motions that took the pointer there are read with this look, not after it (where
    // they would be taken for a placing and the mouse's own motion besides).
    SDL_PumpEvents();
    std::vector<PointerStep> steps = MotionsWaiting(SDL_GetWindowID(window_));
    covered_ = int(steps.size());
    if (m)
        steps.insert(steps.begin(), StepOf(*m));
    if (!seen) {
        source_.Forget();
        placed_ = false;
        return;
    }
    ScreenArea area;
    SDL_GetWindowPosition(window_, &area.x, &area.y);
    SDL_GetWindowSize(window_, &area.w, &area.h);
    placed_ = source_.Placed(steps, sx, sy, area);
    source_.Seen(sx, sy);
    // Onto the picture: the game's pointer is never in the bars around it.
    ToGamePixels(sx - area.x, sy - area.y, placedX_, placedY_);
    placedX_ = std::clamp(placedX_, 0.0f, float(std::max(gameW_ - 1, 0)));
    placedY_ = std::clamp(placedY_, 0.0f, float(std::max(gameH_ - 1, 0)));
}

bool PortWindow::Translate(const SDL_Event& e, GEvent& out)
{
    out = GEvent {};
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (e.key.repeat)
            return false;
        out.kind = e.type == SDL_KEYDOWN ? GEventKind::RawKeyDown : GEventKind::RawKeyUp;
        out.keyCode = MacKeyCode(e.key.keysym.sym, e.key.keysym.scancode);
        out.modifiers = MacModifiers(e.key.keysym.mod);
        return true;
    case SDL_TEXTINPUT: {
        // A typed character the game's text cannot hold comes as an undefined byte, which
        // every name field refuses (with its error sound).
        const std::string text = Utf8ToCp1252(e.text.text, kCp1252Undefined);
        if (text.empty())
            return false;
        out.kind = GEventKind::TextInput;
        text.copy(out.text, sizeof out.text - 1);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        out.kind = e.type == SDL_MOUSEBUTTONDOWN ? GEventKind::MouseDown : GEventKind::MouseUp;
        out.button = e.button.button == SDL_BUTTON_LEFT    ? 1
                     : e.button.button == SDL_BUTTON_RIGHT ? 2
                     : e.button.button == SDL_BUTTON_MIDDLE ? 3
                                                            : int(e.button.button);
        out.modifiers = MacModifiers(uint16_t(SDL_GetModState()));
        out.clicks = e.button.clicks;
        out.relative = relative_;
        if (relative_ && PointerPlaced(e, out.x, out.y)) {
            // The pointer was put there since it was last seen (a warp just before the
            // click): the click lands where it now points, as a click in a window would.
            out.relative = false;
            return true;
        }
        ToGamePixels(e.button.x, e.button.y, out.x, out.y);
        return true;
    case SDL_MOUSEMOTION:
        out.kind = e.motion.state ? GEventKind::MouseDragged : GEventKind::MouseMoved;
        out.relative = relative_;
        if (relative_ && PointerPlaced(e, out.x, out.y)) {
            // Placed where it points: a move there, as the system's pointer in a window.
            out.relative = false;
            return true;
        }
        if (relative_) {
            // Window points to game pixels, as the picture is shown; the position SDL
            // keeps meanwhile is its own, not the game's.
            const float scale = PointsToGamePixels();
            out.dx = float(e.motion.xrel) * scale;
            out.dy = float(e.motion.yrel) * scale;
            return e.motion.xrel != 0 || e.motion.yrel != 0;
        }
        ToGamePixels(e.motion.x, e.motion.y, out.x, out.y);
        return true;
    case SDL_MOUSEWHEEL: {
        int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (steps == 0)
            return false;
        out.kind = GEventKind::MouseWheel;
        out.wheel = steps > 0 ? 1 : -1;
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        ToGamePixels(mx, my, out.x, out.y);
        return true;
    }
    case SDL_QUIT:
        out.kind = GEventKind::Close;
        return true;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: out.kind = GEventKind::Close; return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MOVED: out.kind = GEventKind::BoundsChanged; return true;
        case SDL_WINDOWEVENT_EXPOSED: out.kind = GEventKind::DrawContent; return true;
        case SDL_WINDOWEVENT_MAXIMIZED: out.kind = GEventKind::Zoom; return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.kind = GEventKind::AppActivated; return true;
        case SDL_WINDOWEVENT_FOCUS_LOST: out.kind = GEventKind::AppDeactivated; return true;
        default: return false;
        }
    default:
        return false;
    }
}

void PortWindow::Dispatch(const SDL_Event& e)
{
    if (relative_ && ServerPointerMoved(e))
        moveHeard_ = true;
    if (e.type == SDL_WINDOWEVENT) {
        drawableKnown_ = false;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            damaged_ = true;
            break;
        default:
            break;
        }
    }
    GEvent ev;
    if (!Translate(e, ev) || !proc_)
        return;
    proc_(ev);
    // Closing: the user's request is followed by the window's end, which the application
    // answers by releasing everything and leaving the event loop.
    if (ev.kind == GEventKind::Close) {
        GEvent closed;
        closed.kind = GEventKind::Closed;
        proc_(closed);
    }
}

void PortWindow::Deliver(const GEvent& event)
{
    if (proc_)
        proc_(event);
}

bool GetDisplaySize(int& width, int& height)
{
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return false;
    width = mode.w;
    height = mode.h;
    return true;
}

namespace {

std::string GLText(GLenum name)
{
    const GLubyte* text = SDL_GL_GetCurrentContext() ? glGetString(name) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "(unknown)";
}

} // namespace

std::string CurrentGLRenderer() { return GLText(GL_RENDERER); }

std::string CurrentGLVersion() { return GLText(GL_VERSION); }

void PortShowCursor(bool show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool PortCursorShown()
{
    return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}
