// Linked whole into every test program of the screens.
#include "support/screens/ScreenResets.h"

#include "engine/gfx/BaseSprite.h"
#include "engine/gfx/D3DEngine.h"
#include "game/Game.h"
#include "port/sdl/FrameCapture.h"
#include "shell/GUI_Application.h"
#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_DesktopItem.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_Particles.h"
#include "shell/GUI_ScreenFader.h"
#include "shell/GUI_Sounds.h"
#include "shell/GUI_TextureCache.h"
#include "shell/GUI_Tooltip.h"
#include "shell/GUI_WindowManager.h"
#include "shell/Input.h"
#include "support/TestResets.h"
#include "support/savegame/SaveGameResets.h"

#include <SDL2/SDL.h>

void ResetScreens()
{
    // No hint pop-up up or waiting, and none of their chains started by closing them.
    GUI_HintHelp::HoldChains(true);
    while (GUI_HintHelp::CloseTop()) {
    }
    GUI_HintHelp::WaitingTips.clear();
    GUI_HintHelp::HoldChains(false);
    // Nor a question left over the screen or on it, nor a tip showing or dropped: the
    // menus that own them live on, and a tip dropped where the next test points would
    // stay away there.
    delete GUI_ConfirmDialog::OverScreen();
    delete GUI_ConfirmDialog::OnScreen();
    GUI_Tooltip::ResetAll();
    // A sitting's warning that icon places cannot be kept is given again in the next one.
    GUI_DesktopItem::BPositionsFailureTold = false;
    // The windows live on with the process: the last game's screens go (its story screens
    // too), and no full screen stays up to take the hovers and clicks of what follows.
    GUI_GetGUI()->CloseGameScreens();
    GUI_WindowManager* manager = GUI_GetWindowManager();
    while (!manager->Fullscreens().empty())
        manager->RemoveFullscreen(manager->Fullscreens().back());
    // No particle emitter running or parked (a test may end with the stage viewer's effects
    // still going), and the effects' table read again from the next test's data.
    GUI_ParticleManager::ClearEmmiters();
    GUI_ParticleConfig::Close();
    // No texture handles of the released renderer, nor its pictures, folders and counts,
    // nor sprites holding their names.
    *GUI_GetTextureCache() = GUI_TextureCache();
    GetD3DEngine()->SetLogStream(nullptr);
    GetD3DEngine()->Reset();
    CTexturedSprite::ClearTextures();
    // The game's own loading screen again, where a test put a drawer of its own.
    Game::SetLoadingDrawer(nullptr);
    // No screen is the current one until the game starts again: a mode set before the start
    // builds no menu of the game's own ahead of its renderer.
    if (GUI_Application* application = GUI_GetApplication())
        application->ForgetMode(application->GetCurrentMode());
    // No key or button held, no click to pair with the next test's first.
    *GetInput() = CInput();
    // No fade under way, and none of its screen changes waiting to run.
    *GUI_GetFader() = GUI_ScreenFader();
    SetBeforeFlipHook(nullptr);
    SDL_SetEventFilter(nullptr, nullptr);
    GUI_GetSounds()->SetBackend(nullptr);
    ResetSaveGame();
}

namespace {
const bool installed = (InstallTestReset(TestLayer::Screens, ResetScreens), true);
}
