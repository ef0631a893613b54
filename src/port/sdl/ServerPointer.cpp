#include "port/sdl/ServerPointer.h"

// Kept in a unit of its own: Xlib's headers define macros (None, Bool, Status) that
// clash with ordinary names elsewhere.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

bool QueryServerPointer(SDL_Window* window, int& x, int& y)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return false;
    // SDL's own connection: the events before the answer are queued on it, for the next pump.
    Display* display = info.info.x11.display;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &winX, &winY, &mask))
        return false; // on another screen of the server
    x = rootX;
    y = rootY;
    return true;
#else
    (void)window;
    (void)x;
    (void)y;
    return false;
#endif
}
