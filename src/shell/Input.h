#pragma once
// The game's input object: the window handler records keys, typing and the mouse into it,
// and once per frame it turns that record into the application's calls: typing in the
// order typed, keys in ascending code order, then the clicks in the order they happened.
// Keys and typing that came after a click wait for the next frame, so that they reach the
// screen the click brought up. Presses are never lost between two frames; focus loss
// clears what is held.
//
// One rule for every control: a click acts only when it is pressed and released on the
// same control, and only while the screen under the pointer stays as it was when the
// press began. A burst of clicks (each within the system's double-click interval and
// distance of the one before) was aimed at what was under the pointer when it began: a
// later click of the burst that comes within that interval after the screen changed does
// nothing, so a triple click never acts on what slid into the place of what it hit. A list's
// arrow (GUI_ButtonBase::SetStepper) is the exception: what its click changes is the list
// beside it, not what is under the pointer, so every click of a burst on it acts as long
// as no window opened, closed, showed or hid meanwhile. Keys left
// in a frame after one of them changed the screen are dropped with it; keys pressed while
// a fade to black runs wait for its end, but for Escape and Return, which answered the
// screen that fades away.
#include "engine/gfx/CBaseInputManager.h"
#include "port/Rect.h"

#include <array>
#include <cstdint>

class GUI_ButtonBase;

class CInput : public CBaseInputManager {
public:
    void Process() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;
    void LeftMouseDown() override;
    void LeftMouseUp() override;
    void RightMouseDown() override;
    void ProcessKey(unsigned key) override;
    void ProcessTyped(const Typed& typed) override;
    bool HoldKeys() const override;
    void BeginKeys() override;
    bool KeysStillWanted() const override;

    // Set by a widget that took the hover this frame; cleared at the end of Process.
    void EatMouseMoves() { mouseMovesEaten_ = true; }
    bool IsMouseMovesEaten() const { return mouseMovesEaten_; }
    // While set (a fade to black runs), presses change the button state but reach no
    // screen, and keys wait (Escape and Return are dropped).
    void SetIgnoreClicks(bool ignore);
    bool GetIgnoreClicks() const { return ignoreClicks_; }
    // Both ends included.
    bool MouseInRect(const tagRECT* rect) const;

    // Records an event of the main window (keys, typing, the left button, mouse moves).
    void Record(const GEvent& event);
    // Focus lost: keys, typing and the button recorded so far are dropped and the button
    // is let go.
    void ClearHeldInput();

    // The screen under the pointer changed: a window opened, closed, showed or hid, or the
    // mode switched. Clicks and keys begun before it do nothing.
    void NoteScreenChange();
    // Controls came or went within the windows as they stand (a list rebuilt): a change of
    // the screen too, but none for a list's arrow that the pointer is still on.
    void NoteControlsChange();
    // While one lives, windows that open or close are no screen change: a tip that comes up
    // tells, it does not take the place of what the player pressed, and that press acts.
    class SameScreen {
    public:
        explicit SameScreen(CInput* input);
        ~SameScreen();
        SameScreen(const SameScreen&) = delete;
        SameScreen& operator=(const SameScreen&) = delete;

    private:
        CInput* input_;
        uint64_t generation_;
        uint64_t windowGeneration_;
        uint32_t changeTime_;
    };
    // A control took a press: it acts when the button is released on it.
    void ArmButton(GUI_ButtonBase* button);
    // The control is going: a press on it acts no more.
    void DisarmButton(const GUI_ButtonBase* button);
    // Whether the control may take the press being handled: while a later click of a burst
    // reaches the list's arrow it is meant for, no other control takes it.
    bool MayTakePress(const GUI_ButtonBase* button) const { return !pressOnlyFor_ || pressOnlyFor_ == button; }
    GUI_ButtonBase* ArmedButton() const { return armed_; }
    // The presses that reached the screens so far, and where the last one was: controls
    // that look at the button once a frame (sliders) still see a press that moved or was
    // released within the frame.
    uint32_t PressCount() const { return pressCount_; }
    float PressX() const { return pressX_; }
    float PressY() const { return pressY_; }

private:
    // Changes when a key's handling changed the screen or started a fade.
    uint64_t KeyStamp() const { return screenGeneration_ * 2 + (ignoreClicks_ ? 1 : 0); }
    // The list's arrow that the last click of this burst acted on, when the press at the
    // point lands on it again with only lists changed since.
    bool StepperStillUnder(float x, float y) const;

    bool mouseMovesEaten_ = false;
    bool ignoreClicks_ = false;
    // After a focus loss, until the next Process: only presses recorded since count.
    bool dropStale_ = false;
    std::array<bool, 256> freshKeys_ {};
    int freshPresses_ = 0;
    uint64_t screenGeneration_ = 0;
    // Changes with the windows only (not with a list rebuilt within them).
    uint64_t windowGeneration_ = 0;
    // The generation when the current burst of clicks began, and when the screen last
    // changed (milliseconds of the game's clock).
    uint64_t burstGeneration_ = 0;
    uint32_t changeTime_ = 0;
    GUI_ButtonBase* armed_ = nullptr;
    uint64_t armedGeneration_ = 0;
    uint64_t armedWindows_ = 0;
    // The list's arrow that acted on the burst's last click, and the windows as they stood
    // when it did.
    GUI_ButtonBase* stepper_ = nullptr;
    uint64_t stepperWindows_ = 0;
    const GUI_ButtonBase* pressOnlyFor_ = nullptr;
    // The stamp when this frame's keys began; a key after a change is dropped.
    uint64_t keysStamp_ = 0;
    uint32_t pressCount_ = 0;
    float pressX_ = 0.0f, pressY_ = 0.0f;
};

CInput* GetInput();
