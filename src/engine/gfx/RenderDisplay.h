#pragma once
// The renderer's display: the window and its GL context, the scene's fixed state and
// projection, and the frame bracket's records (what is drawn now, what is on screen).
#include "engine/gfx/FrameRecord.h"
#include "engine/gfx/MainWindow.h"

#include <cstdint>

// The display and frame bracket of the renderer: what a frame is drawn into and when it is
// presented.
class RenderDisplay {
public:
    // The window drawn into (its context made and sized) and the game's size in it.
    void Attach(MainWindowRef window, int width, int height);
    MainWindowRef Window() const { return window_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Sets the fixed GL state and clears the screen to black.
    void ApplyFixedState();
    void SetProjection();
    // The scene's viewport in the drawable, origin bottom left.
    void CurrentViewport(int viewport[4]) const;
    // Whether the scene is drawn unscaled: game pixels are the window's own.
    bool Unscaled() const;

    // The frame being drawn, the one on screen and the one presented before it.
    FrameRecord& Frame() { return frame_; }
    const FrameRecord& Frame() const { return frame_; }
    FrameRecord& Shown() { return shown_; }
    FrameRecord& Before() { return before_; }
    // Starts the frame's record with the scene as the window stands now.
    void BeginFrame();
    // Whether the frame drawn since the last flip must be drawn and presented; fresh tells
    // whether its picture differs from the one on screen (textures is the texture cache's
    // change count now).
    bool FrameChanged(unsigned textures, bool hookWaiting, bool& fresh);
    // The frame has been drawn into the back buffer: presents it and makes it the one on
    // screen.
    void Present(bool fresh, unsigned textures);
    // The frame was the same as the one on screen: counted, not presented.
    void SkipUnchanged();
    // The screen no longer shows the picture kept as shown (drawn early, or cleared).
    void MustPresent() { mustPresent_ = true; }

    // Frames flipped since the start; the clock of every idle rule of the renderer.
    uint64_t Frames() const { return frames_; }
    void CountFrame() { ++frames_; }
    // Sets the frame count (a long run in a test).
    void SetFrames(uint64_t frames) { frames_ = frames; }
    unsigned UnchangedFrames() const { return unchangedFrames_; }

private:
    MainWindowRef window_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    FrameRecord frame_;  // drawn since the last flip
    FrameRecord shown_;  // the picture on screen
    FrameRecord before_; // the picture presented before it
    unsigned shownTextures_ = ~0u; // the texture cache's change count when shown_ was presented
    bool mustPresent_ = true;      // the screen no longer shows shown_
    unsigned unchangedFrames_ = 0;
    uint64_t frames_ = 0;
};
