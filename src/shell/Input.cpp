#include "shell/Input.h"

#include "shell/GUI_Application.h"
#include "shell/GUI_ButtonBase.h"
#include "shell/GUI_Tooltip.h"
#include "port/Clock.h"

CInput* GetInput()
{
    static CInput* input = new CInput;
    return input;
}

bool CInput::MouseInRect(const tagRECT* r) const
{
    if (!r)
        return false;
    return MouseX() >= float(r->left) && MouseX() <= float(r->right) && MouseY() >= float(r->top) &&
           MouseY() <= float(r->bottom);
}

void CInput::SetIgnoreClicks(bool ignore)
{
    ignoreClicks_ = ignore;
    // A press held into a fade is meant for the screen that fades away.
    if (ignore)
        armed_ = nullptr;
}

void CInput::Record(const GEvent& e)
{
    if (dropStale_) {
        if (e.kind == GEventKind::RawKeyDown && e.keyCode >= 0 && e.keyCode < 256)
            freshKeys_[size_t(e.keyCode)] = true;
        if (e.kind == GEventKind::MouseDown && e.button == 1)
            ++freshPresses_;
    }
    RecordEvent(e);
}

void CInput::ClearHeldInput()
{
    dropStale_ = true;
    freshKeys_.fill(false);
    freshPresses_ = 0;
    ClearTyped();
    ForgetKeysAfterClick();
    armed_ = nullptr;
    if (RawLeftButton()) {
        GEvent up;
        up.kind = GEventKind::MouseUp;
        up.button = 1;
        up.x = MouseX();
        up.y = MouseY();
        RecordEvent(up);
    }
}

void CInput::Process()
{
    // Escape and Return pressed while a screen fades out answered that screen, which is
    // going: they must not answer the next one. Other keys and typing wait for the fade.
    if (ignoreClicks_) {
        ForgetKey(kKeyEscape);
        ForgetKey(kKeyReturn);
    }
    CBaseInputManager::Process();
    DispatchMouseEvents();
    dropStale_ = false;
    mouseMovesEaten_ = false;
}

bool CInput::HoldKeys() const { return ignoreClicks_; }

void CInput::BeginKeys() { keysStamp_ = KeyStamp(); }

bool CInput::KeysStillWanted() const { return KeyStamp() == keysStamp_; }

void CInput::ProcessKey(unsigned key)
{
    if (dropStale_ && (key >= 256 || !freshKeys_[key]))
        return;
    GUI_GetApplication()->HandleKey(key);
}

void CInput::ProcessTyped(const Typed& typed) { GUI_GetApplication()->HandleTyped(typed); }

void CInput::LeftMouseDown()
{
    if (dropStale_) {
        if (freshPresses_ == 0)
            return; // a press from before the focus loss
        --freshPresses_;
    }
    CBaseInputManager::LeftMouseDown();
    armed_ = nullptr;
    // The player is on to what the press does: a tip says no more about it.
    GUI_Tooltip::DismissAll();
    // The system counts the clicks of a burst by the events' own times (a stalled frame
    // does not make two slow clicks one burst).
    const bool burst = IsSystemDoubleClick();
    if (!burst) {
        burstGeneration_ = screenGeneration_;
        stepper_ = nullptr;
    }
    if (ignoreClicks_)
        return;
    // A second, third, ... click of a burst begun on another screen was meant for what
    // was under the pointer then; but one on the list's arrow that moved the list is meant
    // for that arrow again, and only it may take it.
    const GUI_ButtonBase* only = nullptr;
    if (burst && burstGeneration_ != screenGeneration_ && timeGetTime() - changeTime_ < kDoubleClickMs) {
        if (!StepperStillUnder(MouseX(), MouseY()))
            return;
        only = stepper_;
    }
    ++pressCount_;
    pressX_ = MouseX();
    pressY_ = MouseY();
    pressOnlyFor_ = only;
    GUI_GetApplication()->CheckClick();
    pressOnlyFor_ = nullptr;
}

bool CInput::StepperStillUnder(float x, float y) const
{
    return stepper_ && stepperWindows_ == windowGeneration_ && stepper_->IsVisible() && stepper_->GetEnabled() &&
           stepper_->PtInside(x, y);
}

void CInput::LeftMouseUp()
{
    CBaseInputManager::LeftMouseUp();
    GUI_ButtonBase* button = armed_;
    armed_ = nullptr;
    if (!button || ignoreClicks_)
        return;
    // Nothing acts when the screen changed while the button was held (the control may be
    // gone or another in its place); a list's arrow still there is the same control
    // whatever became of the list (the last click's rows built only now).
    const bool same = button->IsStepper() ? armedWindows_ == windowGeneration_ : armedGeneration_ == screenGeneration_;
    if (!same)
        return;
    // Its destructor forgets it, should the click delete it.
    stepper_ = button->IsStepper() ? button : nullptr;
    stepperWindows_ = windowGeneration_;
    const float x = MouseX(), y = MouseY();
    GUI_GetApplication()->RunReleasedClick([button, x, y] { button->Release(x, y); });
}

void CInput::NoteScreenChange()
{
    ++windowGeneration_;
    NoteControlsChange();
}

void CInput::NoteControlsChange()
{
    ++screenGeneration_;
    changeTime_ = timeGetTime();
}

CInput::SameScreen::SameScreen(CInput* input)
    : input_(input), generation_(input->screenGeneration_), windowGeneration_(input->windowGeneration_),
      changeTime_(input->changeTime_)
{
}

CInput::SameScreen::~SameScreen()
{
    input_->screenGeneration_ = generation_;
    input_->windowGeneration_ = windowGeneration_;
    input_->changeTime_ = changeTime_;
}

void CInput::ArmButton(GUI_ButtonBase* button)
{
    armed_ = button;
    armedGeneration_ = screenGeneration_;
    armedWindows_ = windowGeneration_;
}

void CInput::DisarmButton(const GUI_ButtonBase* button)
{
    if (armed_ == button)
        armed_ = nullptr;
    if (stepper_ == button)
        stepper_ = nullptr;
    if (pressOnlyFor_ == button)
        pressOnlyFor_ = nullptr;
}

void CInput::RightMouseDown()
{
    if (!ignoreClicks_)
        GUI_GetApplication()->CheckRightClick();
}

void CInput::MouseWheelUp() { GUI_GetApplication()->MouseWheelUp(); }

void CInput::MouseWheelDown() { GUI_GetApplication()->MouseWheelDown(); }
