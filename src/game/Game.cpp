#include "game/Game.h"

#include "shell/GUI_Avatar.h"
#include "shell/GUI_Backdrop.h"

#include "engine/CPerformance.h"
#include "engine/GDebugEngine.h"
#include "port/AtomicFile.h"
#include "engine/IniLoader.h"
#include "engine/LibTextEngine.h"
#include "engine/PrivateProfile.h"
#include "engine/Utilities.h"
#include "engine/gfx/BaseSprite.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "engine/gfx/SmartTexture.h"
#include "engine/gfx/TextRenderGL.h"
#include "port/MacFile.h"
#include "port/Paths.h"
#include "port/Version.h"
#include "port/sdl/ImageDecode.h"
#include "engine/gfx/MainWindow.h"
#include "port/sdl/PortWindow.h"
#include "savegame/SIM_SaveGame.h"
#include "savegame/SaveFormat.h"
#include "shell/GUI_DesktopItem.h"
#include "shell/GUI_Cursor.h"
#include "game/GameLink.h"
#include "game/GameSceneScreens.h"
#include "game/ShellScreens.h"
#include "port/HeapTuning.h"
#include "game/WinMain.h"
#include "menus/GUI_LoadingScreen.h"
#include "menus/GUI_MenuCredits.h"
#include "menus/GUI_MenuLoad.h"
#include "menus/GUI_MenuMain.h"
#include "menus/GUI_MenuNew.h"
#include "menus/GUI_MenuOptions.h"
#include "menus/GUI_MenuSave.h"
#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_GameModeBase.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_ScreenFader.h"
#include "shell/GUI_TextureCache.h"
#include "shell/GUI_WindowBackground.h"
#include "shell/Input.h"
#include "show/Tool_Backdrop.h"
#include "sim/SIM_GameConfig.h"
#include "sim/SIM_SIM.h"
#include "sim/SIM_Statistics.h"

namespace {

const char* const kConfigFile = "data\\config.muf";

// The size every screen is laid out for.
constexpr int kDesignWidth = 1024, kDesignHeight = 768;

// The bitmap fonts: their glyph tables, pictures and metrics.
struct FontRow {
    const char* data;
    const char* texture;
    int base, cell, spacing;
};
const FontRow kFonts[] = {
    {"data/fonts/verdana12.dds.dat", "verdana12.dds", 12, 12, 1},
    {"data/fonts/verdana14.dds.dat", "verdana14.dds", 14, 14, 1},
    {"data/fonts/LCD18.dds.dat", "LCD18.dds", 24, 24, 1},
    {"data/fonts/LCD16.dds.dat", "LCD16.dds", 24, 24, 1},
    {"data/fonts/LCD10.dds.dat", "LCD10.dds", 12, 12, 1},
    {"data/fonts/verdana14_i.dds.dat", "verdana14_i.dds", 14, 16, 0},
};

// Beyond the fonts, the largest pictures the loading screen and the first main-menu frame
// draw, where the bitmap folders hold them.
const char* const kStartPictures[] = {"menus/leather.jpg", "menus/progbar.bmp", "menus/base_background.bmp"};

Game*& GameSlot()
{
    static Game* game = nullptr;
    return game;
}

Game::LoadingDrawer& LoadingDrawerSlot()
{
    static Game::LoadingDrawer drawer = nullptr;
    return drawer;
}

int ReadDisplaySetting(const char* section, const char* key, int defaultValue)
{
    return GetPrivateProfileInt(section, key, defaultValue, kConfigFile);
}

// The box the display settings can ask for over every frame: the renderer's counters and
// what each of its shortcuts saved in the frame before.
GPerfStats& Overlay()
{
    static GPerfStats stats;
    return stats;
}

// Cuts the first <tag>...</tag> out of a save's text.
void EraseElement(std::string& text, const char* tag)
{
    const std::string open = std::string("<") + tag + ">", close = std::string("</") + tag + ">";
    const size_t from = text.find(open);
    const size_t to = from == std::string::npos ? from : text.find(close, from);
    if (to != std::string::npos)
        text.erase(from, to + close.size() - from);
}

// The game as a save would hold it, less what changes while nothing is played: the
// summary (its wall-clock time), the statistics (the clicks, the play timer) and the id
// counter (a screen left without keeping what it began, an album or a song, drew ids).
std::string GameAsSaved()
{
    std::string text = SIM_GetSaveGame()->Compose();
    EraseElement(text, SaveFormat::Tag::LoadData);
    EraseElement(text, SaveFormat::Tag::Statistics);
    EraseElement(text, SaveFormat::Key::TopSLID);
    return text;
}

} // namespace

Game* GetGame()
{
    if (!GameSlot())
        GameSlot() = new Game;
    return GameSlot();
}

void Game::SetLoadingDrawer(LoadingDrawer drawer) { LoadingDrawerSlot() = drawer; }

Game::Game()
{
    IniLoader config;
    config.LoadSection("config", kConfigFile);
    const std::string build = config.GetValue("build");
    SIM_GetSim()->SetVersionString(build.empty() ? std::string(AmpVersionString()) : build);
}

bool Game::InitApp()
{
    SIM_SetScreens(GetShellScreens());
    GUI_SetGameLink(GetGameLink());
    // The day's autosave, which holds the game as the day's pass leaves it.
    SIM_SIM::SetAutosaveWriter([] {
        if (SIM_GetSaveGame()->SaveGame("autosave"))
            GetGame()->NoteGameSaved();
    });
    scale_ = 1.0f;
    GetDebug()->Initialise();
    GetDebug()->DebugOut("Version: " + SIM_GetSim()->GetVersionString());
    InitDirectories();
    Init3D();
    InitTextEngine();
    DrawLoadingScreen(0.0f);
    GetInput()->Initialise(nullptr, GetMainWindow());
    DrawLoadingScreen(0.25f);
    SIM_GetSim()->Open();
    DrawLoadingScreen(0.5f);
    OpenInGameScreen();
    DrawLoadingScreen(1.0f);
    gameInProgress_ = false;
    // The backdrop viewer replaces the main menu when its cheat value is set. Its stage is
    // set up for it again: the stage is shared with the gig, which may have shown another.
    if (Tool_BackdropWanted()) {
        Tool_GetBackdrop()->Initialise();
        currentMode_ = Tool_GetBackdrop();
        currentModeNumber_ = -1;
    } else {
        currentMode_ = GetModeObject(MODE_MAINMENU);
        currentModeNumber_ = MODE_MAINMENU;
        DebugOutF("game mode %d", int(MODE_MAINMENU));
    }
    released_ = false;
    endRequested_ = false;
    savedNoted_ = savedPending_ = false;
    savedGame_.clear();
    return true;
}

std::vector<std::string> StartPicturePaths()
{
    char dir[2048];
    if (!BuildMacResourceDirPath(dir, sizeof dir, "data/bitmaps"))
        return {};
    std::vector<std::string> paths;
    for (const FontRow& f : kFonts)
        paths.push_back(dir + TextureRequestName(f.texture));
    for (const char* picture : kStartPictures)
        paths.push_back(dir + std::string(picture));
    return paths;
}

void PrefetchStartPictures() { PrefetchImageFiles(StartPicturePaths()); }

void Game::OpenInGameScreen()
{
    GUI_GetGUI()->SetSceneScreens(GetGameSceneScreens());
    GUI_GetGUI()->Open();
}

void Game::InitDirectories()
{
    userDir_ = GetUserFolder();
    savesDir_ = userDir_ + "/savegames";
    // The parent of the per-user folder may be missing on a fresh account.
    std::string parent = userDir_.substr(0, userDir_.rfind('/'));
    if (!parent.empty())
        EnsureDirectoryExists(parent);
    for (const char* sub : {"", "/savegames", "/mods", "/mods/portraits_m", "/mods/portraits_f",
                            "/mods/skins", "/mods/avatars"})
        EnsureDirectoryExists(userDir_ + sub);
    // A run killed mid-write leaves its temporary files; nothing else ever removes them.
    for (const std::string& folder : {userDir_, savesDir_})
        if (int removed = RemoveStaleTemporaryFiles(folder))
            GetDebug()->DebugOut("Removed " + std::to_string(removed) + " stale temporary files from " + folder);
}

void Game::ReadScreenSettings(int& width, int& height, int& depth)
{
    IniLoader pref;
    pref.LoadSection("pref", kConfigFile);
    height = pref.GetValueI("SCREEN_HEIGHT");
    width = pref.GetValueI("SCREEN_WIDTH");
    depth = pref.GetValueI("ColorDepth");
}

void Game::Init3D()
{
    // Every screen is laid out for the 1024 x 768 design: the picture always has that size
    // and is shown scaled (letterboxed) into whatever the window or the display offers, so
    // a small display never gets a layout of its own. The profile's size is only checked.
    int width, height, depth;
    ReadScreenSettings(width, height, depth);
    if (width < 0 || width > 2048 || height < 0)
        GetDebug()->DebugOut("invalid screen res config");
    width = kDesignWidth;
    height = kDesignHeight;
    depth = 32;
    D3DEngine::SetDisplaySettingReader(ReadDisplaySetting);
    const bool fullAsked = ReadDisplaySetting("config", "IsWindowed", 0) == 0 &&
                           ReadDisplaySetting("config", "SafeMode", 0) == 0;
    if (!GetD3DEngine()->Initialise(GetMainWindow(), false, width, height, depth, false, false))
        WindowsError("Init3D");
    // The choice is kept only where it took: a switch the display refused leaves the mode
    // the game really runs in recorded, so the next start does not try again in vain.
    const bool fullGot = GetMainWindow()->IsFullscreen();
    if (fullAsked != fullGot)
        WritePrivateProfileInt("config", "IsWindowed", fullGot ? 0 : 1, kConfigFile);
    ConnectTextToRenderer();
    LogRenderer();
    // The picture is the design's own size: its pixels are the design's.
    scale_ = float(GetD3DEngine()->GetScreenWidth()) / float(kDesignWidth);
    GetD3DEngine()->AddBitmapDirectories("data/bitmaps", true);
    GetD3DEngine()->AddBitmapDirectories(userDir_, false);
}

void Game::LogRenderer()
{
    GetDebug()->DebugOut("GL renderer: " + CurrentGLRenderer());
    GetDebug()->DebugOut("GL version: " + CurrentGLVersion());
}

void Game::InitTextEngine()
{
    LibTextEngine* text = GetTextEngine();
    text->Initialise();
    for (const FontRow& f : kFonts)
        if (LibFont* font = text->AddFont(f.data, f.texture, f.base, f.cell))
            font->SetSpacing(f.spacing);
}

void Game::DrawLoadingScreen(float fraction)
{
    if (LoadingDrawerSlot())
        LoadingDrawerSlot()(fraction);
    else
        GUI_GetLoadingScreen()->Draw(fraction);
}

GUI_GameModeBase* Game::GetModeObject(int mode) const
{
    if (mode < 0 || mode >= MODE_COUNT || mode == MODE_KEEP || mode == 6)
        return nullptr;
    if (modeOverrides_[mode])
        return modeOverrides_[mode];
    switch (mode) {
    case MODE_MAINMENU:
        return GUI_GetMenuMain();
    case MODE_OPTIONS:
        return GUI_GetMenuOptions();
    case MODE_NEWGAME:
        return GUI_GetMenuNewGame();
    case MODE_SAVE:
        return GUI_GetMenuSave();
    case MODE_LOAD:
        return GUI_GetMenuLoad();
    case MODE_CREDITS:
        return GUI_GetMenuCredits();
    case MODE_GUI:
        return GUI_GetGUI();
    default:
        return nullptr; // not built yet
    }
}

void Game::SetModeObject(GAMEMODE mode, GUI_GameModeBase* object)
{
    if (mode < 0 || mode >= MODE_COUNT)
        return;
    bool wasCurrent = currentMode_ && currentMode_ == GetModeObject(mode);
    modeOverrides_[mode] = object;
    if (wasCurrent)
        currentMode_ = GetModeObject(mode);
}

void Game::ForgetMode(const GUI_GameModeBase* mode)
{
    for (GUI_GameModeBase*& replacement : modeOverrides_)
        if (replacement == mode)
            replacement = nullptr;
    GUI_Application::ForgetMode(mode);
}

void Game::GameProc()
{
    if (released_)
        return;
    if (endRequested_) {
        ReleaseResources();
        return;
    }
    HeapFrame(firstFrameShown_);
    SettleSavedGame();
    D3DEngine* d3d = GetD3DEngine();
    d3d->BeginRender();
    inFrame_ = true;
    GetInput()->Process();
    if (!BActive) {
        inFrame_ = false;
        ReleaseResources();
        return;
    }
    // A tip follows the screen in front: it steps back when another screen covers its own,
    // and a waiting one shows once its screen is in front.
    GUI_HintHelp::Tend();
    ProcessInput();
    if (currentMode_)
        currentMode_->Draw();
    GUI_GetFader()->Draw();
    // Over the screen as it is, whatever it is, and never darkened by a fade of it.
    DrawOverScreen();
    // Over the screen and its fade, so it reads at every moment; under the pointer.
    if (d3d->OverlayWanted())
        Overlay().Draw();
    GUI_GetCursor()->Draw();
    d3d->EndRender();
    GDIText::RenderChunks(-1);
    GDIText::ResetCharacterLimit();
    GetTextEngine()->EndFrame();
    d3d->Flip();
    inFrame_ = false;
    firstFrameShown_ = true;
    if (toggleFullscreenPending_) {
        toggleFullscreenPending_ = false;
        ToggleFullscreen();
    }
}

void Game::StartNewGame()
{
    // The new game wears the skin the new-game menu's chooser shows.
    SIM_GetGameConfig()->SetSkin(GUI_GetBackdrop()->GetChosenSkin());
    SIM_GetSim()->Reset();
    // No save holds the new band yet.
    savedNoted_ = savedPending_ = false;
    savedGame_.clear();
    GetShellScreens()->StartNewGame();
    SetGameMode(MODE_GUI);
    gameInProgress_ = true;
    SIM_GetStatistics()->StartTimer();
}

void Game::ToggleFullscreen()
{
    if (inFrame_) {
        // Never restart the display in the middle of a frame: after its flip.
        toggleFullscreenPending_ = true;
        return;
    }
    int windowed = GetPrivateProfileInt("config", "IsWindowed", 0, kConfigFile);
    WritePrivateProfileInt("config", "IsWindowed", windowed == 1 ? 0 : 1, kConfigFile);
    GDIText::DeleteFonts();
    GetD3DEngine()->Release();
    GetTextEngine()->Release();
    Init3D();
    GetInput()->Initialise(nullptr, GetMainWindow());
    RebuildSurfaces();
}

void Game::RebuildSurfaces()
{
    GetDebug()->DebugOut("Rebuild Surfaces");
    GetD3DEngine()->ReleaseAllSurfaces();
    GetD3DEngine()->RestoreSurfaces();
    InitTextEngine();
    GUI_GetTextureCache()->Initialise();
    CTexturedSprite::ClearTextures();
    SmartTexture::RebuildAll();
    // The screen may have changed size: the backdrop fills it and the avatar keeps its
    // corner.
    GUI_GetBackdrop()->Initialise();
    GUI_GetAvatar()->Initialise();
    // The new display may be smaller: no desktop icon may be left beyond its edges.
    GUI_DesktopItem::KeepAllOnScreen();
}

void Game::CloseRequested()
{
    if (released_ || !gameInProgress_) {
        ReleaseResources();
        return;
    }
    // A second close while the question is up leaves it as it is.
    if (!GUI_ConfirmDialog::OverScreen())
        GUI_MenuMain::AttemptQuitGame(0);
}

void Game::NoteGameSaved() { savedPending_ = true; }

void Game::SettleSavedGame()
{
    if (!savedPending_)
        return;
    savedPending_ = false;
    savedNoted_ = gameInProgress_;
    savedGame_ = savedNoted_ ? GameAsSaved() : std::string();
}

bool Game::HasUnsavedProgress()
{
    if (!gameInProgress_)
        return false;
    SettleSavedGame();
    return !savedNoted_ || GameAsSaved() != savedGame_;
}

void Game::EndRequested()
{
    if (released_ || endRequested_)
        return;
    GetDebug()->DebugOut("The system asked the game to end: ending at once");
    endRequested_ = true;
}

void Game::ReleaseResources()
{
    if (released_)
        return;
    released_ = true;
    EndStartHeap();
    // Options changed in their menu are kept even when the window closes over it.
    GUI_MenuOptions::SaveIfUp();
    // The question asked over the screen is the application's own: it ends with it.
    delete GUI_ConfirmDialog::OverScreen();
    GUI_GetGUI()->Close();
    SIM_GetSim()->Close();
    GetD3DEngine()->Release();
    GetDebug()->Shutdown();
    // The shell no longer asks this game for its skin and its player's avatar: what comes
    // after it (another game started in the same process) names its own.
    GUI_SetGameLink(nullptr);
    BActive = false;
    QuitApplicationEventLoop();
}
