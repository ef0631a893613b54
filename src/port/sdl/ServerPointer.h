#pragma once
// Asks the display server itself where its pointer is, and hears when it moved. SDL keeps
// the answer it last had and asks again only after a device's motion, and while it hands
// on a device's motion as distances it passes over the server's word that the pointer
// moved: a pointer warped by another program (a keyboard-driven pointer tool, `xdotool
// mousemove`, a window manager) moves with no motion at all, and SDL's answer stays where
// the pointer was.
struct SDL_Window;
union SDL_Event;

// Where the pointer is on the screen, in the display's points, asked of the server the
// window is shown on (a round trip), so that whatever the server sent before the answer
// (a motion that took the pointer there) has reached SDL's connection by then. False when
// the server cannot be asked this way (not X11): then SDL's own answer is all there is.
bool QueryServerPointer(SDL_Window* window, int& x, int& y);

// Whether SDL hands on the display server's own events (as SDL_SYSWMEVENT): asked for only
// while the game owns the pointer, as each costs a copy.
void WatchServerEvents(bool on);
// Whether this event is the server's word that its pointer moved over the game's window,
// by a device or a warp.
bool ServerPointerMoved(const SDL_Event& event);
