#pragma once
// The windows of the X display the tests run on, looked at from outside the program that
// shows them: what a player would see on the screen. Xlib's headers stay in its own unit,
// since their macros (None, Bool, Status) clash with ordinary names.
#include <chrono>
#include <string>

// A connection of its own to $DISPLAY. Xlib's locks are the process's: a process started
// while another thread is inside Xlib may wait on them for ever, so a program that starts
// processes looks from a process of its own.
class DisplayWindows {
public:
    DisplayWindows();
    ~DisplayWindows();
    DisplayWindows(const DisplayWindows&) = delete;
    DisplayWindows& operator=(const DisplayWindows&) = delete;

    // There is a display to show windows on.
    bool Connected() const { return display_ != nullptr; }
    // Whether a window with this title is on the screen (mapped and viewable), at any depth
    // under the root, a window manager's frame or none.
    bool Shows(const std::string& title) const;
    // Looks again and again until the window with this title is on the screen (`shown`) or
    // is not, for at most `limit`; whether it came to that.
    bool WaitUntil(const std::string& title, bool shown, std::chrono::milliseconds limit) const;

private:
    struct _XDisplay* display_ = nullptr;
};
