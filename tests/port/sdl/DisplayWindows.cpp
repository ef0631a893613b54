/*
 * Looks at the X display through a connection the object opens when made and closes when
 * destroyed. Shows walks the window tree from the root down to kDepth levels. A window matches
 * when its title, read from _NET_WM_NAME or else WM_NAME, equals the one asked for and it is
 * viewable. Errors from windows that vanish during the walk go to a handler that ignores them, and
 * the earlier handler comes back once the walk ends. WaitUntil calls Shows every 10 ms until the
 * wanted state comes or the limit passes.
 */
#include "DisplayWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <thread>

namespace {

// Display is Xlib's name for struct _XDisplay, so the cast only gives back the type the header
// cannot name.
Display* D(struct _XDisplay* d) { return reinterpret_cast<Display*>(d); }

// Deeper than a window manager's frames go.
constexpr int kDepth = 4;

// The window's title as its program set it, in whichever encoding: the toolkit's name
// first, then the plain one.
std::string TitleOf(Display* d, Window w)
{
    for (const Atom property : {XInternAtom(d, "_NET_WM_NAME", False), Atom(XA_WM_NAME)}) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* value = nullptr;
        // The length counts 32-bit units, so up to 4096 bytes of the property are read, whatever
        // its type.
        const bool read = XGetWindowProperty(d, w, property, 0, 1024, False, AnyPropertyType, &type, &format, &items,
                                             &after, &value) == Success;
        // Only 8-bit data is taken as text, and then items is its byte count; a missing property
        // gives no value, so the next property is tried.
        std::string title = read && value && format == 8 ? std::string(reinterpret_cast<char*>(value), items) : "";
        if (value)
            XFree(value);
        if (!title.empty())
            return title;
    }
    return {};
}

bool ShownIn(Display* d, Window w, const std::string& title, int depth)
{
    XWindowAttributes a {};
    // Attributes are fetched only on a title match; a matching window that is not viewable still
    // has its children searched.
    if (TitleOf(d, w) == title && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable)
        return true;
    // With kDepth 4 the walk covers the root and four levels of children under it.
    if (depth == 0)
        return false;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n))
        return false;
    bool found = false;
    // The loop stops at the first child subtree that holds a match.
    for (unsigned int i = 0; i < n && !found; ++i)
        found = ShownIn(d, children[i], title, depth - 1);
    if (children)
        XFree(children);
    return found;
}

} // namespace

DisplayWindows::DisplayWindows() : display_(reinterpret_cast<struct _XDisplay*>(XOpenDisplay(nullptr))) {}

DisplayWindows::~DisplayWindows()
{
    if (display_)
        XCloseDisplay(D(display_));
}

bool DisplayWindows::Shows(const std::string& title) const
{
    if (!display_)
        return false;
    // Windows come and go while they are looked at: a request about one that is gone fails,
    // and the walk goes on.
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const bool shown = ShownIn(D(display_), DefaultRootWindow(D(display_)), title, kDepth);
    // Waits for the server to answer every request of the walk, so any error it raised is handled
    // before the earlier handler is back.
    XSync(D(display_), False);
    XSetErrorHandler(previous);
    return shown;
}

bool DisplayWindows::WaitUntil(const std::string& title, bool shown, std::chrono::milliseconds limit) const
{
    const auto end = std::chrono::steady_clock::now() + limit;
    // The state is checked before the limit, so a zero limit still looks once.
    while (Shows(title) != shown) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}
