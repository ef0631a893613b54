#pragma once
// Asks the display server itself how large the current GL drawable is. SDL reports the
// size it asked for, which a display without a window manager never gives (full screen
// on such a display leaves the window as it was while SDL reports the display's size).

// The current drawable's size in pixels; false when the server cannot be asked (no GLX
// context current, e.g. Wayland): then SDL's own answer is all there is.
bool QueryServerDrawableSize(int& width, int& height);

// Whether the server can show a part of the current drawable's back buffer while leaving the
// back buffer as it is (GLX_MESA_copy_sub_buffer); false without a GLX context or that.
bool CanPresentServerRegions();
// Shows that part (pixels, origin bottom left) of the back buffer; false when it cannot.
bool PresentServerRegion(int x, int y, int width, int height);
