#pragma once
// GL pictures the renderer's parts make for themselves: rectangle textures, and pictures
// laid out as the window's own buffer with a framebuffer drawing into them.

// A new rectangle texture, bound, clamped at its edges and sampled with the given filter
// (a GL filter enum).
unsigned NewRectangleTexture(int filter);

// Gives the bound texture of the target storage laid out as the window's own buffer: four
// bytes a texel, blue first. Only then is a copy of it into the window a plain copy of
// memory in a software driver; any other layout (or rows in the other order) makes the copy
// a textured polygon shaded pixel by pixel. A sized internal format would let the driver
// choose its preferred order (Mesa keeps GL_RGBA8 red first); the unsized one with
// blue-first bytes keeps them in the order given.
void WindowLaidOutTexture(unsigned target, int width, int height, const void* pixels);

// A rectangle texture laid out as the window's buffer (w x h, blank) with a framebuffer
// drawing into it; left bound. False, with nothing made, when the driver cannot draw there.
bool NewWindowLaidOutTarget(int w, int h, unsigned& texture, unsigned& framebuffer);

// Deletes such a texture and framebuffer (either may be 0) and zeroes both names.
void DeleteTarget(unsigned& texture, unsigned& framebuffer);
