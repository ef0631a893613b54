/*
 * Keeps the window, the game size and three frame records, and decides each frame whether to draw
 * and present. BeginFrame starts frame_ with the current viewport. After drawing, FrameChanged
 * compares frame_ with shown_ and the texture change count. Present then rotates the records,
 * while SkipUnchanged only clears frame_.
 */
#include "engine/gfx/RenderDisplay.h"

#include "engine/gfx/GLHeaders.h"
#include "port/sdl/PortWindow.h"

void RenderDisplay::Attach(MainWindowRef window, int width, int height)
{
    window_ = window;
    width_ = width;
    height_ = height;
}

void RenderDisplay::ApplyFixedState()
{
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_TEXTURE_RECTANGLE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The black clear is put on screen at once; the clear colour is then white for every later
    // clear.
    window_->Swap();
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    // The screen is black now, whatever was presented before.
    mustPresent_ = true;
}

void RenderDisplay::CurrentViewport(int viewport[4]) const
{
    // Without a window, the scene fills the game's own size at the origin.
    PortViewport v = window_ ? window_->Viewport() : PortViewport {0, 0, width_, height_};
    viewport[0] = v.x;
    viewport[1] = v.y;
    viewport[2] = v.w;
    viewport[3] = v.h;
}

bool RenderDisplay::Unscaled() const
{
    int viewport[4];
    CurrentViewport(viewport);
    int w = 0, h = 0;
    if (window_)
        window_->DrawableSize(w, h);
    // Without a window the drawable size stays 0, so this is false unless the game size is also 0.
    return viewport[0] == 0 && viewport[1] == 0 && viewport[2] == width_ && viewport[3] == height_ && w == width_ &&
           h == height_;
}

void RenderDisplay::SetProjection()
{
    // One unit per game pixel, y growing downward, letterboxed into the drawable.
    PortViewport v = window_ ? window_->Viewport() : PortViewport {0, 0, width_, height_};
    glViewport(v.x, v.y, v.w, v.h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Top 0 and bottom height flip y so that it grows downward.
    glOrtho(0.0, double(width_), double(height_), 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Every vertex is shifted by kPixelNudge on both axes.
    glTranslatef(kPixelNudge, kPixelNudge, 0.0f);
}

void RenderDisplay::BeginFrame()
{
    // The drawable may have changed size (full screen settles after the switch).
    int viewport[4];
    CurrentViewport(viewport);
    frame_.Scene(viewport, width_, height_);
}

bool RenderDisplay::FrameChanged(unsigned textures, bool hookWaiting, bool& fresh)
{
    // Asked every time: a damaged window is answered by this frame.
    bool damaged = window_->TakeDamage();
    // A changed texture count makes the frame fresh even when the records are equal.
    fresh = shownTextures_ != textures || !(frame_ == shown_);
    return damaged || mustPresent_ || hookWaiting || fresh;
}

void RenderDisplay::Present(bool fresh, unsigned textures)
{
    window_->Swap();
    // When fresh, before_ takes the old shown_, shown_ takes frame_, and frame_ gets the old
    // before_ to reset. Otherwise frame_ and shown_ only trade places.
    if (fresh)
        std::swap(before_, shown_);
    std::swap(shown_, frame_);
    shownTextures_ = textures;
    mustPresent_ = false;
    frame_.Reset();
}

void RenderDisplay::SkipUnchanged()
{
    ++unchangedFrames_;
    frame_.Reset();
}
