#pragma once
// The in-game screen (game mode 8): draws the scene, every window through the window
// manager, the tutorial marker and the tool tips, routes keys, clicks and per-frame input,
// owns the animation throttle, and opens the GUI's shared resources at start-up.
#include "engine/GTimer.h"
#include "shell/GUI_GameModeBase.h"

#include <vector>

class GUI_WindowBase;

// What the in-game screen needs of the screens built on the framework: the story screens
// that take the whole screen while they are up, the parts of the main screen drawn in
// the scene itself, and the quit question. The game installs its own; until then the
// scene is the backdrop, the avatar and the windows alone.
class GUI_SceneScreens {
public:
    virtual ~GUI_SceneScreens() = default;
    // The end-of-career verdict while it is up, else null: it replaces the scene.
    virtual GUI_WindowBase* Verdict() { return nullptr; }
    // The yearly review while it is up, else null: it replaces the scene and takes the
    // left clicks and the per-frame input.
    virtual GUI_WindowBase* YearlyReview() { return nullptr; }
    // Drawn on the backdrop under the avatar (the relationship lines), and over it (the
    // date read-out).
    virtual void DrawUnderAvatar() {}
    virtual void DrawOverAvatar() {}
    // Escape with no dialog to close.
    virtual void AskToQuit() {}
    // A new or loaded game: the last game's story screens are put away.
    virtual void ClearStoryScreens() {}
};

class GUI_GUI : public GUI_GameModeBase {
public:
    enum GUIMODE { GUIMODE_NORMAL = 0 };

    GUI_GUI();
    ~GUI_GUI() override;

    void Draw() override;
    void HandleKey(unsigned int key) override;
    void HandleTyped(const CBaseInputManager::Typed& typed) override;
    void ProcessInput() override;
    void CheckClick() override;
    void RunReleasedClick(const std::function<void()>& click) override;
    virtual void CheckRightClick();

    void Open();
    void Close() { open_ = false; }
    bool IsOpen() const { return open_; }
    // The screens built on the framework (the caller keeps them); nullptr: none.
    void SetSceneScreens(GUI_SceneScreens* screens);
    // The restart cleanup of a new game and of a load: every screen of the last game
    // closes (full-screen ones included) and nothing of it holds the keys or a day's end.
    void CloseGameScreens();
    void SetMode(GUIMODE mode) { mode_ = mode; }
    void LeftMouseUp() {}

    // The windows that hold the keyboard form a stack: the newest gets every key, and when
    // it goes the one under it has the keys again. Setting a window puts it on top; a
    // destroyed window leaves the stack by itself. SetInputHandler(nullptr) gives the keys
    // back for every window (no window holds them), so a screen that hides rather than
    // closes can let go; one that knows others may hold the keys under it uses
    // RemoveInputHandler(this) to leave only its own place. A new game empties the stack.
    void SetInputHandler(GUI_WindowBase* window);
    void RemoveInputHandler(GUI_WindowBase* window);
    GUI_WindowBase* GetInputHandler() const;
    // The screen the player is looking at: the verdict or the yearly review, a question
    // or message (a modal window), the newest full screen, else the newest visible window
    // holding the keys; null when it is the main screen itself.
    GUI_WindowBase* TopScreen() const;

    // Animations multiply their per-frame steps by this (at most 3).
    float GetRenderThrottle() const { return throttle_; }

private:
    void DrawAfterWork();
    // The window on top that takes the keys: the verdict or the yearly review while up, a
    // modal window, else the newest visible window holding the keys.
    GUI_WindowBase* KeyTarget() const;
    // A question, a modal screen, the review or the verdict is over the tips.
    bool CoveredByModal() const;
    static void ForgetWindow(GUI_WindowBase* window);

    bool open_ = false;
    GUI_SceneScreens* scene_;
    GTimer frameTimer_;
    float throttle_ = 1.0f;
    int mode_ = GUIMODE_NORMAL;
    std::vector<GUI_WindowBase*> inputHandlers_;
};

GUI_GUI* GUI_GetGUI();
