#pragma once
// The base of every full screen (the menus, the in-game screen, the backdrop viewer): the
// current mode receives the frame's input and drawing. Every operation does nothing here.
#include "engine/gfx/CBaseInputManager.h"

#include <functional>

class GUI_GameModeBase {
public:
    virtual void Draw() {}
    virtual void HandleKey(unsigned int /*key*/) {}
    // A typed character or editing key, for the typed-name field that has the keys.
    virtual void HandleTyped(const CBaseInputManager::Typed& /*typed*/) {}
    virtual void ProcessInput() {}
    virtual void CheckClick() {}
    // A control released where it was pressed acts through here, so a mode can run what it
    // runs around its clicks.
    virtual void RunReleasedClick(const std::function<void()>& click) { click(); }
    virtual void Activate() {}
    virtual void MouseWheelUp() {}
    virtual void MouseWheelDown() {}
    // The application forgets a mode that goes (its current mode, a replacement screen).
    virtual ~GUI_GameModeBase();
};
