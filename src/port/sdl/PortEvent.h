#pragma once
// The platform's window, mouse and keyboard events as the game sees them: keys as Mac
// virtual key codes, modifier state as Mac modifier bits, positions in game pixels.
#include <cstdint>
#include <functional>

// Modifier bits of a key or mouse event (the Mac layout: Command is bit 8, Shift bit 9).
enum : uint32_t {
    kModCommand = 1u << 8,  // Ctrl or the Super key on this platform
    kModShift = 1u << 9,
    kModCapsLock = 1u << 10,
    kModOption = 1u << 11,  // Alt
};

// Mac virtual key codes the game names.
enum : int {
    kKeyReturn = 36,
    kKeyTab = 48,
    kKeySpace = 49,
    kKeyBackspace = 51,
    kKeyEscape = 53,
    kKeyCommand = 55,
    kKeyShift = 56,
    kKeyRightShift = 60,
    kKeyForwardDelete = 117,
    kKeyLeft = 123,
    kKeyRight = 124,
    kKeyDown = 125,
    kKeyUp = 126,
};

enum class GEventKind {
    WindowInit,
    BoundsChanged,
    DrawContent,
    Close,        // the user asked to close the window
    Closed,       // the window is gone: the application releases and quits
    Terminate,    // the system asks the program to end (SIGTERM, SIGINT): at once, unasked
    Zoom,
    MouseDown,
    MouseUp,
    MouseMoved,
    MouseDragged,
    MouseWheel,
    RawKeyDown,   // never an auto-repeat
    RawKeyUp,
    TextInput,    // characters typed, in the game's single-byte text (field `text`)
    AppActivated,
    AppDeactivated,
};

// One event. Mouse buttons: 1 left, 2 right, 3 middle. Wheel: +1 a step up, -1 down.
struct GEvent {
    GEventKind kind = GEventKind::MouseMoved;
    int keyCode = -1;       // Mac virtual key code, -1 for a key the game has no code for
    uint32_t modifiers = 0; // kMod* bits held at the time of the event
    float x = 0.0f;         // mouse position in game pixels (mouse events)
    float y = 0.0f;
    // Set while the game owns the pointer (full screen): a move carries only how far the
    // mouse went (dx, dy, in game pixels, before the mouse speed), and x and y of any mouse
    // event mean nothing; the game's pointer is wherever the game has it. A pointer that
    // reports where it is (a tablet, a touch screen, a remote desktop), or a pointer warped
    // there, moves it even then by a move with this clear, to x and y on the picture; a
    // click that comes before that move has this clear and lands at x and y.
    bool relative = false;
    float dx = 0.0f;
    float dy = 0.0f;
    int button = 0;
    int wheel = 0;
    int clicks = 0;     // MouseDown: 1 a single press, 2 the second of a double click (the system's timing)
    char text[32] = {}; // TextInput: cp1252, NUL-terminated, never empty
};

// The application's window procedure: receives every event of the main window.
using WindowProcFn = std::function<void(const GEvent&)>;
