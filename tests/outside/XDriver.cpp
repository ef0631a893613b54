/*
 * Drives an X display from outside as a player would, and watches the game it runs. Windows are
 * found by title in a walk of the window tree, and their areas are read in root coordinates.
 * Pointer and key input is faked through XTest. Screen areas are grabbed into RGBA images, which
 * DifferingPixels compares and WaitSteady uses to see the screen come to rest. GameProcess forks
 * and execs the game and reaps it. DebugLogWatch hands out only complete new log lines. PollUntil
 * is the loop behind every wait here.
 */
#include "outside/XDriver.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Display is Xlib's name for struct _XDisplay, so this cast turns the pointer the header stores
// back into the type Xlib calls take.
Display* D(struct _XDisplay* d) { return reinterpret_cast<Display*>(d); }

// Whether the window is named so, whatever the encoding its name was set in (a message
// box names itself in UTF-8): the name's bytes as set.
bool Named(Display* d, Window w, const std::string& title)
{
    XTextProperty text {};
    // A window without a WM_NAME, or one whose request fails, is simply not the one sought.
    if (!XGetWMName(d, w, &text) || !text.value)
        return false;
    // The raw bytes are compared with no encoding conversion, so a UTF-8 title matches only byte
    // for byte.
    const bool match = title == std::string(reinterpret_cast<const char*>(text.value), text.nitems);
    XFree(text.value);
    return match;
}

unsigned long FindIn(Display* d, Window w, const std::string& title)
{
    XWindowAttributes a {};
    // Only a viewable window can match, so an unmapped window of the same name is passed over,
    // though its children are still searched.
    if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable && Named(d, w, title))
        return w;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n))
        return 0;
    unsigned long found = 0;
    // XQueryTree lists children from bottom to top of the stacking order, so walking backwards
    // returns the topmost match first; the walk stops at the first one found.
    for (unsigned int i = n; i-- > 0 && !found;)
        found = FindIn(d, children[i], title);
    if (children)
        XFree(children);
    return found;
}

} // namespace

XDriver::XDriver(const char* displayName)
{
    // Windows come and go while they are looked at (the game's own, the manager's): a
    // request about one that is gone fails, and the walk goes on.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    // This is null when the display cannot be opened; only the destructor checks for that.
    display_ = reinterpret_cast<struct _XDisplay*>(XOpenDisplay(displayName));
}

XDriver::~XDriver()
{
    if (display_)
        XCloseDisplay(D(display_));
}

unsigned long XDriver::FindWindow(const std::string& title) const
{
    return FindIn(D(display_), DefaultRootWindow(D(display_)), title);
}

bool XDriver::WindowArea(unsigned long window, int& x, int& y, int& w, int& h) const
{
    XWindowAttributes a {};
    if (!XGetWindowAttributes(D(display_), window, &a))
        return false;
    Window child = 0;
    // The window's own origin, translated to the root, gives its place on the screen; the width
    // and height exclude its border.
    if (!XTranslateCoordinates(D(display_), window, DefaultRootWindow(D(display_)), 0, 0, &x, &y, &child))
        return false;
    w = a.width;
    h = a.height;
    return true;
}

bool XDriver::WindowManagerRuns() const
{
    // With only_if_exists set, an atom nobody has interned gives None, so there is no manager
    // without asking further. Otherwise the root must hold exactly one window in the property.
    Atom check = XInternAtom(D(display_), "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(D(display_), DefaultRootWindow(D(display_)), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &n, &after, &data) == Success &&
                       n == 1;
    if (data)
        XFree(data);
    return found;
}

void XDriver::ScreenSize(int& width, int& height) const
{
    width = DisplayWidth(D(display_), DefaultScreen(D(display_)));
    height = DisplayHeight(D(display_), DefaultScreen(D(display_)));
}

void XDriver::Pointer(int& x, int& y) const
{
    Window root = 0, child = 0;
    int wx = 0, wy = 0;
    unsigned int mask = 0;
    XQueryPointer(D(display_), DefaultRootWindow(D(display_)), &root, &child, &x, &y, &wx, &wy, &mask);
}

void XDriver::MoveBy(int dx, int dy)
{
    XTestFakeRelativeMotionEvent(D(display_), dx, dy, CurrentTime);
    XSync(D(display_), False);
}

void XDriver::MoveTo(int x, int y)
{
    XTestFakeMotionEvent(D(display_), -1, x, y, CurrentTime);
    XSync(D(display_), False);
}

void XDriver::WarpTo(int x, int y)
{
    // Unlike MoveTo, this moves the pointer by a plain request rather than through XTest's faked
    // device.
    XWarpPointer(D(display_), None, DefaultRootWindow(D(display_)), 0, 0, 0, 0, x, y);
    XSync(D(display_), False);
}

void XDriver::Button(bool down)
{
    // Button 1 is the left button.
    XTestFakeButtonEvent(D(display_), 1, down ? True : False, CurrentTime);
    XSync(D(display_), False);
}

void XDriver::KeyEvent(unsigned long keysym, bool down)
{
    const KeyCode code = XKeysymToKeycode(D(display_), KeySym(keysym));
    XTestFakeKeyEvent(D(display_), code, down ? True : False, CurrentTime);
    XSync(D(display_), False);
}

void XDriver::Key(unsigned long keysym, bool shift)
{
    // Shift is held around both the press and the release, so the key reads as shifted.
    if (shift)
        KeyEvent(XK_Shift_L, true);
    KeyEvent(keysym, true);
    KeyEvent(keysym, false);
    if (shift)
        KeyEvent(XK_Shift_L, false);
}

unsigned long XDriver::KeysymOf(char c, bool& shift) const
{
    // The US layout the display server starts with.
    static const std::string shifted = "!@#$%^&*()_+{}|:\"<>?~", plain = "1234567890-=[]\\;',./`";
    // For example, '?' is at index 19 of shifted, so it becomes plain[19], '/', with shift set;
    // 'Q' becomes 'q', also with shift set.
    shift = (c >= 'A' && c <= 'Z') || shifted.find(c) != std::string::npos;
    if (const size_t at = shifted.find(c); at != std::string::npos)
        c = plain[at];
    if (c >= 'A' && c <= 'Z')
        c = char(c - 'A' + 'a');
    if (c == ' ')
        return XK_space;
    // Latin-1 key symbols are the characters' own codes.
    return static_cast<unsigned char>(c);
}

RgbaImage XDriver::Grab(int x, int y, int w, int h) const
{
    RgbaImage out;
    XImage* image = XGetImage(D(display_), DefaultRootWindow(D(display_)), x, y, unsigned(w), unsigned(h), AllPlanes,
                              ZPixmap);
    // A failed grab, for instance one reaching past the screen, gives an empty image of width and
    // height 0.
    if (!image)
        return out;
    out.width = w;
    out.height = h;
    out.pixels.resize(size_t(w) * size_t(h) * 4);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const unsigned long p = XGetPixel(image, i, j);
            uint8_t* o = &out.pixels[(size_t(j) * size_t(w) + size_t(i)) * 4];
            // Each pixel value is read as red in bits 16 to 23, green in 8 to 15 and blue in 0 to
            // 7; alpha is always opaque.
            o[0] = uint8_t((p >> 16) & 0xFF);
            o[1] = uint8_t((p >> 8) & 0xFF);
            o[2] = uint8_t(p & 0xFF);
            o[3] = 255;
        }
    XDestroyImage(image);
    return out;
}

void XDriver::Sync() const { XSync(D(display_), False); }

bool XDriver::WaitSteady(int x, int y, int w, int h, std::chrono::milliseconds patience, int changing) const
{
    RgbaImage last = Grab(x, y, w, h);
    // Grabs are 70 ms apart. The area counts as steady once two successive grabs differ in at most
    // `changing` pixels.
    return PollUntil(
        [&] {
            RgbaImage now = Grab(x, y, w, h);
            const bool steady = DifferingPixels(last, now) <= changing;
            last = std::move(now);
            return steady;
        },
        patience, std::chrono::milliseconds(70));
}

void XDriver::CloseWindow(unsigned long window)
{
    Display* d = D(display_);
    XEvent e {};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    // This is the WM_DELETE_WINDOW protocol message a window manager sends for a close button.
    // With no event mask, it goes to the client that created the window.
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, window, False, NoEventMask, &e);
    XSync(d, False);
}

int DifferingPixels(const RgbaImage& a, const RgbaImage& b, int tolerance)
{
    if (a.width != b.width || a.height != b.height)
        return std::max(a.width * a.height, b.width * b.height);
    int n = 0;
    // A pixel counts once, however many channels differ, and alpha is ignored. With tolerance 24,
    // channel differences of 30, 0, 0 count that pixel.
    for (size_t i = 0; i + 3 < a.pixels.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])) > tolerance) {
                ++n;
                break;
            }
    return n;
}

GameProcess::GameProcess(const std::filesystem::path& program, const std::filesystem::path& configHome,
                         const std::string& display)
{
    pid_ = fork();
    if (pid_ == 0) {
        // The runnable tree is the program's folder: its data lies beside it.
        if (chdir(program.parent_path().c_str()) != 0)
            _exit(127);
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        if (!display.empty())
            setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1); // no bus launched for the display
        setenv("AMP_NONINTERACTIVE", "1", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

GameProcess::~GameProcess() { Stop(); }

bool GameProcess::Running()
{
    if (pid_ <= 0)
        return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // A signal-ended game reports 128 plus the signal, as shells do; SIGTERM (15) gives 143.
        // Clearing pid_ keeps later calls from waiting on the reaped child.
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pid_ = -1;
        return false;
    }
    return true;
}

bool GameProcess::WaitExit(std::chrono::milliseconds patience)
{
    return PollUntil([this] { return !Running(); }, patience);
}

void GameProcess::Stop()
{
    if (!Running())
        return;
    // The game gets SIGTERM first and up to three seconds to end; only then is it killed, with
    // three more seconds to be reaped.
    kill(pid_, SIGTERM);
    if (!WaitExit(std::chrono::milliseconds(3000))) {
        kill(pid_, SIGKILL);
        WaitExit(std::chrono::milliseconds(3000));
    }
}

std::string DebugLogWatch::TakeNew()
{
    std::ifstream in(file_, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    if (text.size() < seen_)
        seen_ = 0; // a new sitting's log
    const size_t end = text.rfind('\n');
    // Only text up to the last newline is handed out, and a partial line waits for the next call.
    // Reading "a\nb" from 0 returns "a\n" and leaves seen_ at 2.
    if (end == std::string::npos || end + 1 <= seen_)
        return {};
    std::string fresh = text.substr(seen_, end + 1 - seen_);
    seen_ = end + 1;
    return fresh;
}

bool DebugLogWatch::WaitFor(const std::string& text, std::chrono::milliseconds patience)
{
    std::string pending;
    return PollUntil(
        [&] {
            // Text is gathered across polls, so a phrase split between two reads is still found.
            // Whatever is read here is consumed for later TakeNew calls.
            pending += TakeNew();
            return pending.find(text) != std::string::npos;
        },
        patience);
}

bool PollUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience,
               std::chrono::milliseconds every)
{
    const auto end = std::chrono::steady_clock::now() + patience;
    for (;;) {
        // The condition is checked before the deadline, so zero patience still gets one check, and
        // the last check may come up to `every` after the deadline.
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(every);
    }
}
