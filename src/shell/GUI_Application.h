#pragma once
// The application object as every screen knows it: the design scale, the per-user folders
// and the version, the game modes (full screens) and the switch between them at the end
// of a fade, the game-in-progress flag, a new game, the full-screen toggle and quitting.
// Which screen each mode number shows, and how a new game starts, belong to the program
// built on the screens (game/Game), which is the one implementation.
#include "engine/gfx/CBaseInputManager.h"

#include <cstdint>
#include <functional>
#include <string>

class GUI_GameModeBase;

// The application runs: set by a successful start-up, cleared by Quit and at release.
extern bool BActive;

class GUI_Application {
public:
    enum GAMEMODE {
        MODE_MAINMENU = 0,
        MODE_OPTIONS = 1,
        MODE_NEWGAME = 2,
        MODE_SAVE = 3,
        MODE_LOAD = 4,
        MODE_KEEP = 5,
        MODE_CREDITS = 7,
        MODE_GUI = 8,
        MODE_COUNT = 9
    };

    // The one application object: it becomes the one GUI_GetApplication answers.
    GUI_Application();
    GUI_Application(const GUI_Application&) = delete;
    GUI_Application& operator=(const GUI_Application&) = delete;
    virtual ~GUI_Application();

    // The frame's input, down the one walk of the window layers: it begins with the layer
    // over the whole screen (the question whether to quit), which holds every input while
    // it is up; else the current mode has it (right clicks the in-game screen only), and
    // the in-game screen walks on down its own layers.
    void HandleKey(unsigned int key);
    void HandleTyped(const CBaseInputManager::Typed& typed);
    void CheckClick();
    void RunReleasedClick(const std::function<void()>& click);
    void CheckRightClick();
    void MouseWheelUp();
    void MouseWheelDown();
    // The frame's own input (hover, tips) down the same walk.
    void ProcessInput();
    // The layer over the whole screen, over whatever the screen and its fade show.
    void DrawOverScreen();

    // Fades to black, then switches.
    void SetGameMode(GAMEMODE mode);
    // Switches at once (a fader and button callback): modes of the table only, then the
    // current mode's Activate (a kept mode is activated again).
    static void SwitchMode(intptr_t mode);
    // The object of a mode number, null for numbers outside the table.
    virtual GUI_GameModeBase* GetModeObject(int mode) const = 0;
    GUI_GameModeBase* GetCurrentMode() const { return currentMode_; }
    // The mode number the current mode was switched to by, -1 for none or one outside the table.
    int GetCurrentModeNumber() const { return currentModeNumber_; }
    // A mode object is going: nothing may keep pointing at it (the current mode becomes
    // none until the next switch).
    virtual void ForgetMode(const GUI_GameModeBase* mode);

    virtual void StartNewGame() = 0;
    virtual void ToggleFullscreen() = 0;
    // Stops the application: the next frame releases everything.
    void Quit() { BActive = false; }

    void SetGameInProgress(bool b) { gameInProgress_ = b; }
    bool GetGameInProgress() const { return gameInProgress_; }
    // A save or a load of the game in progress has just been completed: the game as it
    // stands once that step is over counts as saved.
    virtual void NoteGameSaved() = 0;
    // Whether quitting now loses play that no save holds: never with no game in progress,
    // nor for a game as its last save, autosave or load left it.
    virtual bool HasUnsavedProgress() = 0;
    std::string GetUserDir() const { return userDir_; }
    std::string GetSaveGamesDir() const { return savesDir_; }
    float AdjustForScreenRes(float value) const { return value * scale_; }

protected:
    float scale_ = 1.0f;
    GUI_GameModeBase* currentMode_ = nullptr;
    int currentModeNumber_ = -1;
    bool gameInProgress_ = false;
    std::string savesDir_;
    std::string userDir_;
};

// The application object; null until it is made.
GUI_Application* GUI_GetApplication();
