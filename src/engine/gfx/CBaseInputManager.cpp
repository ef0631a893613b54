#include "engine/gfx/CBaseInputManager.h"

#include "engine/Utilities.h"
#include "port/Clock.h"
#include "port/sdl/PortWindow.h"

#include <algorithm>
#include <cmath>

void CBaseInputManager::Initialise(void*, MainWindowRef window)
{
    window_ = window;
    doubleClick_ = false;
    doubleClickTime_ = 500.0f;
    lastClickTime_ = timeGetTime();
    if (!window)
        return;
    // The pointer starts where the system's is, not where the last display had it.
    SetPointerArea(float(window->GameWidth()), float(window->GameHeight()));
    float x = 0.0f, y = 0.0f;
    if (window->PointerPosition(x, y))
        PlacePointer(x, y);
    SetPointerWarp([window](float wx, float wy) { window->WarpPointer(wx, wy); });
}

const CBaseInputManager::Point& CBaseInputManager::GetPoint() const
{
    static Point shared;
    shared.x = int(mouseX_);
    shared.y = int(mouseY_);
    return shared;
}

void CBaseInputManager::Process()
{
    GetMouseData();
    if (!HoldKeys()) {
        BeginKeys();
        // Typing first: a name and the Return that confirms it may come in one frame.
        std::vector<Typed> typed;
        typed.swap(typed_);
        for (const Typed& t : typed)
            if (KeysStillWanted())
                ProcessTyped(t);
        GetKeyboardData();
    }
    frameFlag_ = false;
}

void CBaseInputManager::GetMouseData()
{
    if (mouseX_ == prevX_ && mouseY_ == prevY_)
        ++stillFrames_;
    else
        stillFrames_ = 0;
    prevX_ = mouseX_;
    prevY_ = mouseY_;
}

void CBaseInputManager::GetKeyboardData()
{
    for (unsigned code = 0; code < 255; ++code) {
        if (!keys_[code])
            continue;
        keys_[code] = 0;
        if (KeysStillWanted())
            ProcessKey(code);
    }
}

void CBaseInputManager::LeftMouseDown()
{
    leftDown_ = true;
    uint32_t now = timeGetTime();
    float delta = float(now - lastClickTime_); // unsigned: right across the clock's wrap
    lastClickTime_ = now;
    doubleClick_ = delta < doubleClickTime_ && GetDist(lastClickX_, lastClickY_, mouseX_, mouseY_) < 32.0f;
    lastClickX_ = mouseX_;
    lastClickY_ = mouseY_;
}

void CBaseInputManager::LeftMouseUp()
{
    leftDown_ = false;
}

void CBaseInputManager::SetMousePosition(float x, float y)
{
    mouseX_ = x;
    mouseY_ = y;
}

void CBaseInputManager::PlacePointer(float x, float y)
{
    SetMousePosition(x, y);
    prevX_ = x;
    prevY_ = y;
    rawX_ = x;
    rawY_ = y;
    rawKnown_ = true;
}

void CBaseInputManager::SetPointerArea(float width, float height)
{
    areaW_ = width;
    areaH_ = height;
}

void CBaseInputManager::MovePointer(float rawX, float rawY)
{
    if (!rawKnown_ || mouseSpeed_ == 1.0f) {
        rawX_ = rawX;
        rawY_ = rawY;
        rawKnown_ = true;
        SetMousePosition(rawX, rawY);
        return;
    }
    float x = mouseX_ + (rawX - rawX_) * mouseSpeed_;
    float y = mouseY_ + (rawY - rawY_) * mouseSpeed_;
    if (areaW_ > 0.0f && areaH_ > 0.0f) {
        x = std::clamp(x, 0.0f, areaW_ - 1.0f);
        y = std::clamp(y, 0.0f, areaH_ - 1.0f);
    }
    SetMousePosition(x, y);
    rawX_ = rawX;
    rawY_ = rawY;
    // The system's pointer is brought to the game's, so that the next move starts there.
    if (pointerWarp_) {
        pointerWarp_(x, y);
        rawX_ = x;
        rawY_ = y;
    }
}

void CBaseInputManager::RecordEvent(const GEvent& e)
{
    switch (e.kind) {
    case GEventKind::RawKeyDown:
    case GEventKind::RawKeyUp:
        // Modifiers held at this event count as pressed; a key-up never cancels a press
        // that waits for the frame.
        if (e.modifiers & kModCommand)
            keys_[kKeyCommand] = 1;
        if (e.modifiers & kModShift)
            keys_[kKeyShift] = 1;
        if (e.kind == GEventKind::RawKeyDown && e.keyCode >= 0 && e.keyCode < 256) {
            keys_[e.keyCode] = 1;
            if (e.keyCode == kKeyBackspace || e.keyCode == kKeyForwardDelete)
                typed_.push_back({0, e.keyCode});
        }
        break;
    case GEventKind::TextInput:
        for (const char* c = e.text; *c && c < e.text + sizeof e.text; ++c)
            typed_.push_back({*c, -1});
        break;
    case GEventKind::MouseDown:
    case GEventKind::MouseUp: {
        // A press lands where the system's pointer is.
        SetMousePosition(e.x, e.y);
        rawX_ = e.x;
        rawY_ = e.y;
        rawKnown_ = true;
        bool down = e.kind == GEventKind::MouseDown;
        if (e.button == 1) {
            rawLeft_ = down;
            pending_.push_back({down ? MouseAction::LeftDown : MouseAction::LeftUp, e.x, e.y, e.clicks});
        } else if (e.button == 2) {
            pending_.push_back({down ? MouseAction::RightDown : MouseAction::RightUp, e.x, e.y, e.clicks});
        }
        break;
    }
    case GEventKind::MouseMoved:
    case GEventKind::MouseDragged:
        MovePointer(e.x, e.y);
        break;
    case GEventKind::MouseWheel:
        pending_.push_back({e.wheel > 0 ? MouseAction::WheelUp : MouseAction::WheelDown, mouseX_, mouseY_, 0});
        break;
    default:
        break;
    }
}

void CBaseInputManager::DispatchMouseEvents()
{
    // A snapshot: the operations may record or dispatch further events.
    std::vector<Pending> actions;
    actions.swap(pending_);
    float nowX = mouseX_, nowY = mouseY_;
    for (const Pending& p : actions) {
        // Each click is handled where it happened, then the mouse is back where it is now.
        SetMousePosition(p.x, p.y);
        switch (p.action) {
        case MouseAction::LeftDown:
            pressClicks_ = p.clicks;
            if (!leftDown_)
                LeftMouseDown();
            pressClicks_ = 0;
            break;
        case MouseAction::LeftUp:
            if (leftDown_)
                LeftMouseUp();
            break;
        case MouseAction::RightDown: RightMouseDown(); break;
        case MouseAction::RightUp: RightMouseUp(); break;
        case MouseAction::WheelUp: MouseWheelUp(); break;
        case MouseAction::WheelDown: MouseWheelDown(); break;
        }
    }
    if (!actions.empty())
        SetMousePosition(nowX, nowY);
}
