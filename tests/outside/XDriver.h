#pragma once
// Drives the real game from outside, as a player's hands and eyes do: the built program in
// a process of its own on the display this program runs on, input through the display
// server's test extension (moves by distances as a mouse gives them, buttons, keys) and
// warps of the pointer, pictures read back from the server, and the debug log the game
// writes in its per-user folder.
#include "port/sdl/FrameCapture.h"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

// The display and its test extension.
class XDriver {
public:
    // The display named so; by default the one of the environment (DISPLAY).
    explicit XDriver(const char* displayName = nullptr);
    ~XDriver();
    XDriver(const XDriver&) = delete;
    XDriver& operator=(const XDriver&) = delete;
    bool Ok() const { return display_ != nullptr; }

    // The top-level window of this title that is shown, 0 when there is none (its name
    // compared byte for byte, in whatever encoding it was set).
    unsigned long FindWindow(const std::string& title) const;
    // The window's inside on the screen: origin and size.
    bool WindowArea(unsigned long window, int& x, int& y, int& w, int& h) const;
    bool WindowManagerRuns() const;
    void ScreenSize(int& width, int& height) const;

    // Where the system's pointer is on the screen.
    void Pointer(int& x, int& y) const;
    // The mouse moved by this many units, as a mouse moves it (not placed).
    void MoveBy(int dx, int dy);
    // The system's pointer placed on this point of the screen through the test extension
    // (as a tablet or a remote desktop places it: a motion is reported for it).
    void MoveTo(int x, int y);
    // The system's pointer put on this point of the screen by a warp, as keyboard-driven
    // pointer tools, `xdotool mousemove` and some window managers put it: no device moved,
    // and no motion is reported for it.
    void WarpTo(int x, int y);
    void Button(bool down);
    // A press and release of a key (X key symbol), Shift held around it when asked.
    void Key(unsigned long keysym, bool shift = false);
    void KeyEvent(unsigned long keysym, bool down);
    // A key symbol for a character of plain ASCII; Shift is set when it needs it.
    unsigned long KeysymOf(char c, bool& shift) const;
    // The screen's pixels in this rectangle.
    RgbaImage Grab(int x, int y, int w, int h) const;
    // Waits until the rectangle holds still: two looks a frame or two apart differ in no
    // more than `changing` pixels (a blinking caret), as when a fade or a move is over.
    // False when it never did within the time.
    bool WaitSteady(int x, int y, int w, int h, std::chrono::milliseconds patience, int changing = 200) const;
    // The window manager's close button: the window is asked to close, as a click on it
    // asks (the request goes to the window itself where no manager runs).
    void CloseWindow(unsigned long window);
    void Sync() const;

private:
    struct _XDisplay* display_ = nullptr;
};

// One sitting of the game: the built program started with a per-user folder of the test's,
// stopped at the end if it has not quit by then.
class GameProcess {
public:
    // On the display named (by default the environment's).
    GameProcess(const std::filesystem::path& program, const std::filesystem::path& configHome,
                const std::string& display = "");
    ~GameProcess();
    bool Running();
    // Waits for the program to end by itself; false if it is still running then.
    bool WaitExit(std::chrono::milliseconds patience);
    int ExitCode() const { return exitCode_; }
    void Stop();

private:
    pid_t pid_ = -1;
    int exitCode_ = -1;
};

// The game's debug log, read as it grows.
class DebugLogWatch {
public:
    explicit DebugLogWatch(std::filesystem::path file) : file_(std::move(file)) {}
    // Waits until a line of the log not seen before contains the text (lines before it are
    // passed over); false when none came in time.
    bool WaitFor(const std::string& text, std::chrono::milliseconds patience);
    // The lines not seen yet, passed over.
    std::string TakeNew();

private:
    std::filesystem::path file_;
    size_t seen_ = 0;
};

// How many pixels of two pictures of one size differ by more than `tolerance` in a channel.
int DifferingPixels(const RgbaImage& a, const RgbaImage& b, int tolerance = 0);

// Polls until the condition holds; false when it did not within the time.
bool PollUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience,
               std::chrono::milliseconds every = std::chrono::milliseconds(20));
