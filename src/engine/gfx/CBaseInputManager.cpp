#include "engine/gfx/CBaseInputManager.h"

#include "engine/Utilities.h"
#include "port/Clock.h"
#include "port/sdl/PortWindow.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

void CBaseInputManager::Initialise(void*, MainWindowRef window)
{
    window_ = window;
    doubleClick_ = false;
    doubleClickTime_ = 500.0f;
    lastClickTime_ = timeGetTime();
    if (!window)
        return;
    SetPointerArea(float(window->GameWidth()), float(window->GameHeight()));
    const bool wasOwned = window->RelativePointer();
    // Full screen: the game owns the pointer, draws it and applies the mouse speed. In a
    // window the system's pointer is the game's, so nothing can pull it away from the
    // player's hand.
    window->SetRelativePointer(window->IsFullscreen());
    SetPointerWarp([window](float wx, float wy) { window->WarpPointer(wx, wy); });
    if (window->RelativePointer()) {
        // The game's pointer stays where it was, kept on the picture.
        PlacePointer(std::clamp(mouseX_, 0.0f, std::max(areaW_ - 1.0f, 0.0f)),
                     std::clamp(mouseY_, 0.0f, std::max(areaH_ - 1.0f, 0.0f)));
        return;
    }
    float x = 0.0f, y = 0.0f;
    if (wasOwned) {
        // Back in a window: the system's pointer comes to where the game's was, once.
        if (pointerWarp_)
            pointerWarp_(mouseX_, mouseY_);
        PlacePointer(mouseX_, mouseY_);
    } else if (window->PointerPosition(x, y)) {
        // The pointer starts where the system's is, not where the last display had it.
        PlacePointer(x, y);
    }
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
        // Typing first: a name and the Return that confirms it may come in one frame. What
        // was typed after a click waits for the click to have been handled.
        std::vector<Typed> typed;
        typed.swap(typed_);
        if (typedBeforeClick_ < typed.size()) {
            typed_.assign(typed.begin() + std::ptrdiff_t(typedBeforeClick_), typed.end());
            typed.resize(typedBeforeClick_);
        }
        for (const Typed& t : typed)
            if (KeysStillWanted())
                ProcessTyped(t);
        GetKeyboardData();
    }
    typedBeforeClick_ = kNoClick;
    for (size_t code = 0; code < std::size(keys_); ++code)
        keys_[code] |= std::exchange(keysAfterClick_[code], uint8_t(0));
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
}

void CBaseInputManager::SetPointerArea(float width, float height)
{
    areaW_ = width;
    areaH_ = height;
}

void CBaseInputManager::MovePointer(const GEvent& e)
{
    if (!e.relative) {
        // The system's pointer, where it is: never scaled, never warped.
        SetMousePosition(e.x, e.y);
        return;
    }
    // The game's own pointer: the distance the mouse went, at the player's speed.
    float x = mouseX_ + e.dx * mouseSpeed_;
    float y = mouseY_ + e.dy * mouseSpeed_;
    if (areaW_ > 0.0f && areaH_ > 0.0f) {
        x = std::clamp(x, 0.0f, areaW_ - 1.0f);
        y = std::clamp(y, 0.0f, areaH_ - 1.0f);
    }
    SetMousePosition(x, y);
}

void CBaseInputManager::RecordEvent(const GEvent& e)
{
    switch (e.kind) {
    case GEventKind::RawKeyDown:
    case GEventKind::RawKeyUp: {
        // Modifiers held at this event count as pressed; a key-up never cancels a press
        // that waits for the frame. Keys after the frame's click wait for the next frame,
        // as typing does.
        uint8_t* keys = typedBeforeClick_ == kNoClick ? keys_ : keysAfterClick_;
        if (e.modifiers & kModCommand)
            keys[kKeyCommand] = 1;
        if (e.modifiers & kModShift)
            keys[kKeyShift] = 1;
        if (e.kind == GEventKind::RawKeyDown && e.keyCode >= 0 && e.keyCode < 256) {
            keys[e.keyCode] = 1;
            if (e.keyCode == kKeyBackspace || e.keyCode == kKeyForwardDelete)
                typed_.push_back({0, e.keyCode});
        }
        break;
    }
    case GEventKind::TextInput:
        for (const char* c = e.text; *c && c < e.text + sizeof e.text; ++c)
            typed_.push_back({*c, -1});
        break;
    case GEventKind::MouseDown:
    case GEventKind::MouseUp: {
        // A press lands where the pointer is: the system's in a window, the game's own
        // when it owns it.
        if (!e.relative)
            SetMousePosition(e.x, e.y);
        bool down = e.kind == GEventKind::MouseDown;
        if ((e.button == 1 || e.button == 2) && typedBeforeClick_ == kNoClick)
            typedBeforeClick_ = typed_.size();
        if (e.button == 1) {
            rawLeft_ = down;
            pending_.push_back({down ? MouseAction::LeftDown : MouseAction::LeftUp, mouseX_, mouseY_, e.clicks});
        } else if (e.button == 2) {
            pending_.push_back({down ? MouseAction::RightDown : MouseAction::RightUp, mouseX_, mouseY_, e.clicks});
        }
        break;
    }
    case GEventKind::MouseMoved:
    case GEventKind::MouseDragged:
        MovePointer(e);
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
