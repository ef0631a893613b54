#include "port/sdl/ServerPointer.h"

// Kept in a unit of its own: Xlib's headers define macros (None, Bool, Status) that
// clash with ordinary names elsewhere.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/extensions/XI2.h>
#endif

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

void WatchServerEvents(bool on)
{
    SDL_EventState(SDL_SYSWMEVENT, on ? SDL_ENABLE : SDL_DISABLE);
}

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The input extension's number on this server (asked once: a round trip), -1 without it.
int InputExtension(Display* display)
{
    static Display* asked = nullptr;
    static int opcode = -1;
    if (display != asked) {
        int event = 0, error = 0;
        if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error))
            opcode = -1;
        asked = display;
    }
    return opcode;
}

} // namespace
#endif

bool ServerPointerMoved(const SDL_Event& event)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    // A warp is told as a motion where the pointer lands (and an entry, when it lands on
    // the window from outside it): the core protocol's, or, as SDL takes its windows'
    // pointer events through the input extension, that extension's.
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == MotionNotify || x.type == EnterNotify)
        return true;
    return x.type == GenericEvent && (x.xcookie.evtype == XI_Motion || x.xcookie.evtype == XI_Enter) &&
           x.xcookie.display && x.xcookie.extension == InputExtension(x.xcookie.display);
#else
    (void)event;
    return false;
#endif
}
