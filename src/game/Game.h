#pragma once
// The application object: start-up in its fixed order, the 30 Hz frame, the screen each
// game mode shows, a new game, the full-screen toggle with the rebuild of every texture,
// and the orderly release at the end. The program's composition root: it knows every
// screen folder and joins them to the framework and the simulation.
#include "shell/GUI_Application.h"

#include <array>
#include <string>
#include <vector>

class Game : public GUI_Application {
public:
    // Names the simulation's version text: the build's (AmpVersionString), unless
    // "data\config.muf" names another under `build`.
    Game();

    bool InitApp();
    void GameProc();

    // The simulation starts afresh and the main screen is prepared for it, then the
    // in-game screen comes up after a fade.
    void StartNewGame() override;
    void ToggleFullscreen() override;
    void RebuildSurfaces();
    // Releases everything once; a later tick or window close does nothing.
    void ReleaseResources();
    // The window's close button or the system's quit: with a career running the player is
    // asked first, as the game's own Quit asks, over whatever screen is up ("no" leaves it
    // as it was); with none, everything is released at once.
    void CloseRequested();
    // The system's request to end (a shutdown, a logout, kill): nobody is there to answer
    // a question, so the game ends unasked, as its own Quit does once answered. Taken at
    // the start of the next frame, before its input: nothing more is done, no save begun.
    void EndRequested();
    bool IsReleased() const { return released_; }

    void InitDirectories();
    // Starts the renderer; a renderer that cannot start is fatal.
    void Init3D();
    void InitTextEngine();
    // Draws the loading screen at this progress (0 to 1) and presents it at once.
    void DrawLoadingScreen(float fraction);

    // The object of a mode number, null for numbers outside the table.
    GUI_GameModeBase* GetModeObject(int mode) const override;
    // Replaces the object of a mode (the tests' own screens; the menus as they are built).
    // nullptr restores the built-in one.
    void SetModeObject(GAMEMODE mode, GUI_GameModeBase* object);
    // A replacement going restores the built-in screen of its mode.
    void ForgetMode(const GUI_GameModeBase* mode) override;

    void NoteGameSaved() override;
    bool HasUnsavedProgress() override;

    // The loading screen's drawer (progress 0 to 1); nullptr draws the plain bar.
    using LoadingDrawer = void (*)(float);
    static void SetLoadingDrawer(LoadingDrawer drawer);

private:
    void OpenInGameScreen();
    // Reads the game as saved once the step that saved it is over (before the next input).
    void SettleSavedGame();
    void ReadScreenSettings(int& width, int& height, int& depth);
    // Which GL driver the run got, for bug reports.
    void LogRenderer();

    std::array<GUI_GameModeBase*, MODE_COUNT> modeOverrides_ {};
    bool released_ = false;
    bool inFrame_ = false;
    bool firstFrameShown_ = false;
    bool toggleFullscreenPending_ = false;
    bool endRequested_ = false;
    // What counts as saved: the game as the last save, autosave or load of it left it, read
    // as a save would hold it (without what changes with no play). None for a new game.
    bool savedNoted_ = false;
    bool savedPending_ = false;
    std::string savedGame_;
};

// The application object (WinMain creates it; on first use otherwise).
Game* GetGame();

// The picture files the start draws first (the fonts', the loading screen's, the main
// menu's background), in the order it draws them.
std::vector<std::string> StartPicturePaths();

// Starts decoding those files on a thread of their own, beside the window's and the GL
// driver's set-up, so that the start finds them ready.
void PrefetchStartPictures();
