#pragma once
// The raw keyboard and mouse state gathered from the main window's events, turned once per
// frame into calls of the virtual operations: one ProcessKey per key press, and the mouse
// button and wheel operations. Also detects double clicks. Presses are latched: a key or
// button pressed and released between two frames still counts once. Typing is carried
// apart from the key state: the characters of the text-input events and the editing keys
// (Backspace, forward delete) in the order they came, however many in one frame.
#include "engine/gfx/MainWindow.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

class CBaseInputManager {
public:
    struct Point {
        int x = 0;
        int y = 0;
    };

    // One item of typing: a character (cp1252) or an editing key (its Mac code).
    struct Typed {
        char ch = 0;  // 0 for an editing key
        int key = -1; // -1 for a character
    };

    // The longest gap between the presses of a double click.
    static constexpr uint32_t kDoubleClickMs = 500;

    CBaseInputManager() = default;
    virtual ~CBaseInputManager() = default;

    virtual void Process();
    virtual void MouseWheelUp() {}
    virtual void MouseWheelDown() {}
    virtual void LeftMouseDown();
    virtual void LeftMouseUp();
    virtual void RightMouseDown() {}
    virtual void RightMouseUp() {}
    virtual void ProcessKey(unsigned key) { (void)key; }
    // One item of typing, in the order typed; before the frame's keys.
    virtual void ProcessTyped(const Typed& typed) { (void)typed; }
    // While true, Process leaves typing and keys waiting for a later frame.
    virtual bool HoldKeys() const { return false; }
    // Called as the frame's typing and keys begin; while KeysStillWanted answers false the
    // rest of them are dropped.
    virtual void BeginKeys() {}
    virtual bool KeysStillWanted() const { return true; }

    void Initialise(void* startup, MainWindowRef window);
    // True while a press of the key waits for the next Process.
    bool KeyDown(unsigned key) const { return key < 256 && keys_[key] != 0; }
    // The mouse position, truncated, in one point shared by all callers.
    const Point& GetPoint() const;
    void GetMouseData();
    void GetKeyboardData();
    // Where the game owns the pointer (full screen), its moves are scaled by the speed:
    // 0.6 + 2.5 s for the option's s from 0 to 1. In a window the system's pointer is used
    // as it is (the system's own speed applies).
    void SetMouseSpeed(float s) { mouseSpeed_ = 0.6f + 2.5f * s; }

    // Records one event of the main window: key presses (with Command and Shift taken from
    // the event's modifiers), the mouse position, buttons and wheel steps.
    void RecordEvent(const GEvent& event);
    // Turns the button and wheel events recorded since the last call into LeftMouseDown,
    // LeftMouseUp, RightMouseDown, RightMouseUp, MouseWheelUp and MouseWheelDown, in the
    // order they happened. The application's Process calls it after the base Process.
    void DispatchMouseEvents();

    float MouseX() const { return mouseX_; }
    float MouseY() const { return mouseY_; }
    void SetMousePosition(float x, float y);
    // Where the pointer is before any move (the system's pointer at start-up).
    void PlacePointer(float x, float y);
    // The area the game's own pointer stays in (the game's picture).
    void SetPointerArea(float width, float height);
    // Moves the system's pointer to a point of the game's picture (set by the platform
    // layer; none in tests): used once, when the game gives the pointer back to the system
    // on leaving full screen.
    void SetPointerWarp(std::function<void(float, float)> warp) { pointerWarp_ = std::move(warp); }
    // A press of the key waiting for a later Process is dropped.
    void ForgetKey(unsigned key)
    {
        if (key < 256)
            keys_[key] = keysAfterClick_[key] = 0;
    }
    // Key presses recorded after this frame's click, which wait for the next frame, are
    // dropped.
    void ForgetKeysAfterClick() { std::fill(std::begin(keysAfterClick_), std::end(keysAfterClick_), uint8_t(0)); }
    // Typing recorded and not yet processed is dropped.
    void ClearTyped()
    {
        typed_.clear();
        typedBeforeClick_ = kNoClick;
    }
    bool IsLeftButtonDown() const { return leftDown_; }
    bool RawLeftButton() const { return rawLeft_; }
    bool IsDoubleClick() const { return doubleClick_; }
    // Whether the press being handled is the second (or later) of a double click by the
    // system's own timing.
    bool IsSystemDoubleClick() const { return pressClicks_ >= 2; }
    int StillFrames() const { return stillFrames_; }
    float GetMouseSpeed() const { return mouseSpeed_; }

private:
    // A move of the pointer: to the system's position, or by the distance the game's own
    // pointer went, scaled by the mouse speed.
    void MovePointer(const GEvent& e);

    enum class MouseAction { LeftDown, LeftUp, RightDown, RightUp, WheelUp, WheelDown };

    float prevX_ = 100.0f, prevY_ = 100.0f;
    float mouseX_ = 100.0f, mouseY_ = 100.0f;
    bool leftDown_ = false;
    int stillFrames_ = 0;
    float offsetX_ = 0.0f, offsetY_ = 0.0f;
    uint8_t keys_[256] = {};
    // Presses that came after a mouse button in this frame: they are handled in the next
    // frame, once the click has acted (a Return after the click that opens a question
    // answers that question, not the screen beneath it).
    uint8_t keysAfterClick_[256] = {};
    bool rawLeft_ = false;
    // Milliseconds of the clock, kept whole: as a float it would lose the milliseconds
    // once the system has been up for hours, and it wraps at 2^32.
    uint32_t lastClickTime_ = 0;
    bool doubleClick_ = false;
    float doubleClickTime_ = 500.0f;
    bool frameFlag_ = false;
    float lastClickX_ = 0.0f, lastClickY_ = 0.0f;
    MainWindowRef window_ = nullptr;
    float mouseSpeed_ = 1.0f;
    struct Pending {
        MouseAction action;
        float x, y; // where it happened
        int clicks;
    };
    int pressClicks_ = 0;
    std::vector<Pending> pending_;
    std::vector<Typed> typed_;
    // How much of typed_ came before the frame's first mouse button: typing after a click
    // waits for the next frame, so that a screen the click opens gets it (and a fade the
    // click starts holds it) rather than the screen clicked on.
    static constexpr size_t kNoClick = size_t(-1);
    size_t typedBeforeClick_ = kNoClick;
    float areaW_ = 0.0f, areaH_ = 0.0f;
    std::function<void(float, float)> pointerWarp_;
};
