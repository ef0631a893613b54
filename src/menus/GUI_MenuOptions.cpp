/*
 * The options menu keeps a copy of the stored values in values_, which the sliders edit directly;
 * each slider's change callback then writes its value into the player's options and applies it at
 * once. The check boxes change the player's options through their static callbacks and then show
 * the new state. Every route out of the menu goes through Leave, which saves the options. If the
 * save fails, Leave opens a notice and stores the target mode in leaveTo_, and Draw makes the
 * switch once the notice is closed. While the notice is up, it takes all keys, clicks and input,
 * and the sliders stop responding.
 */
#include "menus/GUI_MenuOptions.h"

#include "engine/FileFailureText.h"
#include "engine/GTranslation.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "engine/gfx/MainWindow.h"
#include "port/sdl/PortWindow.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_Message.h"
#include "shell/GUI_SliderControl.h"
#include "shell/GUI_Sounds.h"
#include "shell/GUI_Tooltip.h"
#include "shell/GUI_WindowBackground.h"
#include "shell/GUI_Application.h"
#include "shell/Input.h"
#include "sim/SIM_PlayerOptions.h"

#include <cmath>

namespace {

// These names turn player-option identifiers into indices, used both for values_ and for the Get
// and Set calls below.
enum OPTION {
    MASTER_VOLUME = SIM_PlayerOptions::OPTION_MASTERVOLUME,
    MUSIC_VOLUME = SIM_PlayerOptions::OPTION_MUSICVOLUME,
    MOUSE_SPEED = SIM_PlayerOptions::OPTION_MOUSESPEED
};

float GetOption(int option) { return SIM_GetPlayerOptions()->Get(SIM_PlayerOptions::OPTIONS(option)); }

void SetOption(int option, float value) { SIM_GetPlayerOptions()->Set(SIM_PlayerOptions::OPTIONS(option), value); }

// A slider's label: translated, and never longer than a slider shows.
std::string Label(const char* key)
{
    std::string text = GTranslation::GetString(key);
    // The length is counted in bytes, so a 40-byte translation keeps only its first 31 bytes.
    if (text.size() > 31)
        text.resize(31);
    return text;
}

} // namespace

GUI_MenuOptions* GUI_GetMenuOptions()
{
    // One menu is made on the first call and is never deleted, and the static callbacks reach it
    // through this function.
    static GUI_MenuOptions* menu = new GUI_MenuOptions;
    return menu;
}

GUI_MenuOptions::GUI_MenuOptions()
{
    const float w = D3DEngine::W, h = D3DEngine::H;
    // The options are read before the sliders are built, so that each slider, which holds a
    // pointer into values_, starts at the stored value.
    ReadOptions();
    mainMenu_ = new GUI_ButtonText("MENU_MAINMENU", MainMenu, 0);
    mainMenu_->SetTooltip("TOOLTIP_MENU_MAINMENU", 0);
    mainMenu_->SetPosition(w - 200.0f, h - 65.0f, w - 20.0f, h - 40.0f);
    AddButton(mainMenu_);

    // The sliders stand at the same x on every screen width.
    auto slider = [](float* value, const char* key, GUI_SliderControl::ChangeCallback change, float top) {
        auto s = std::make_unique<GUI_SliderControl>(value, Label(key).c_str(), change);
        s->SetPosition(400.0f, top, 600.0f, top + 22.0f);
        return s;
    };
    mouseSpeed_ = slider(&values_[MOUSE_SPEED], "OPTIONS_MOUSESPEED", MouseSpeedChange, h / 2.0f);
    musicVolume_ = slider(&values_[MUSIC_VOLUME], "OPTIONS_MUSIC_VOLUME", VolumeChange, h / 2.0f + 50.0f);
    masterVolume_ = slider(&values_[MASTER_VOLUME], "OPTIONS_MASTER_VOLUME", MasterVolumeChange, h / 2.0f + 100.0f);

    // Check boxes are owned by the button list and drawn by DrawButtons, while the sliders are
    // unique_ptr members that Draw processes and draws itself.
    auto box = [this, w](const char* key, const char* tooltip, GUI_Callback callback, intptr_t argument, float top) {
        auto* b = new GUI_CheckButton(GTranslation::GetString(key), callback, argument);
        b->SetTooltip(tooltip, 0);
        b->SetPosition(w / 2.0f - 125.0f, top, w / 2.0f + 131.0f, top + 22.0f);
        AddButton(b);
        return b;
    };
    fullScreen_ = box("OPTIONS_FULLSCREEN", "OPTIONS_TOOLTIP_FULLSCREEN", FullScreen, 0, h / 2.0f - 160.0f);
    music_ = box("OPTIONS_TOGGLEMUSIC", "OPTIONS_TOGGLEMUSIC_TOOLTIP", ToggleMusic, 0, h / 2.0f - 120.0f);
    autosave_ = box("OPTIONS_TOGGLEAUTOSAVE", "OPTIONS_TOGGLEAUTOSAVE_TOOLTIP", ToggleOption,
                    SIM_PlayerOptions::TOGGLE_AUTOSAVE, h / 2.0f - 80.0f);
    SetRect(&panel_, int(w / 2.0f - 200.0f), int(h / 2.0f - 200.0f), int(w / 2.0f + 200.0f), int(h / 2.0f + 200.0f));
}

GUI_MenuOptions::~GUI_MenuOptions() = default;

void GUI_MenuOptions::ReadOptions()
{
    // Entries 0 to 3 of the player's options fill all four slots of values_.
    for (int i = 0; i < 4; ++i)
        values_[i] = GetOption(i);
}

void GUI_MenuOptions::Activate()
{
    GUI_MenuBase::Activate();
    // A visit starts clean: any message left from an earlier visit is removed, and leaveTo_ = -1
    // cancels a leave that was still waiting.
    delete notice_.Get();
    leaveTo_ = -1;
    ReadOptions();
    // The box shows the display as it is, not as the settings file last asked for it.
    fullScreen_->SetChecked(GetMainWindow() && GetMainWindow()->IsFullscreen());
    const SIM_PlayerOptions* options = SIM_GetPlayerOptions();
    music_->SetChecked(options->GetToggle(SIM_PlayerOptions::TOGGLE_MUSIC));
    autosave_->SetChecked(options->GetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE));
}

void GUI_MenuOptions::Draw()
{
    GetD3DEngine()->FillScreen("leather.jpg");
    GUI_WindowBackground::DrawTiled(panel_, 0, 30.0f, 1.0f);
    // The box follows the display itself (a switch that did not take leaves it clear).
    fullScreen_->SetChecked(GetMainWindow() && GetMainWindow()->IsFullscreen());
    DrawButtons();
    PlaceBoxTips();
    for (GUI_SliderControl* s : {mouseSpeed_.get(), musicVolume_.get(), masterVolume_.get()}) {
        if (!notice_) // the message takes the mouse while it is up
            s->Process();
        s->Draw();
    }
    GDIText::RenderChunks(-1);
    if (notice_)
        notice_->Draw();
    GUI_Tooltip::DrawAll();
    // The player has read why the options were not kept: the menu goes where it was asked.
    if (leaveTo_ >= 0 && !notice_) {
        const int mode = leaveTo_;
        leaveTo_ = -1;
        GUI_GetApplication()->SetGameMode(GUI_Application::GAMEMODE(mode));
    }
}

void GUI_MenuOptions::ProcessInput()
{
    if (notice_)
        notice_->ProcessInput();
    else
        GUI_MenuBase::ProcessInput();
}

void GUI_MenuOptions::CheckClick()
{
    // While a leave is still waiting but the notice is already closed, clicks are dropped, so the
    // menu cannot start a second leave before Draw makes the switch.
    if (notice_)
        notice_->CheckClick(GetInput()->MouseX(), GetInput()->MouseY());
    else if (leaveTo_ < 0)
        GUI_MenuBase::CheckClick();
}

void GUI_MenuOptions::Leave(int mode)
{
    if (notice_ || leaveTo_ >= 0)
        return; // already on the way out
    // An empty FileFailure means the write succeeded, and the mode changes at once.
    const FileFailure failure = SIM_GetPlayerOptions()->Save();
    if (!failure) {
        GUI_GetApplication()->SetGameMode(GUI_Application::GAMEMODE(mode));
        return;
    }
    // Told here and now, where the player changed them, before the menu goes.
    leaveTo_ = mode;
    notice_ = GUI_TextureMessage::Create("notset.dds", FileFailureMessage("OPTIONS_FAILED_TEXT", failure),
                                         GTranslation::GetString("WRITE_FAILED_TITLE"));
}

void GUI_MenuOptions::PlaceBoxTips()
{
    // The boxes stand 40 apart: a tip below the pointer would cover the next box's label,
    // so each box's tip stands beside it, right of the box, clear of every label.
    for (GUI_CheckButton* box : {fullScreen_, music_, autosave_})
        if (GUI_Tooltip* tip = box->GetTooltip())
            tip->SetPosition(float(box->GetRect().right) + 12.0f, float(box->GetRect().top));
}

void GUI_MenuOptions::HandleKey(unsigned int key)
{
    // While the notice is up, only Escape and Return do anything: they close it, and the next Draw
    // then carries out the leave that was waiting.
    if (notice_) {
        if (key == kKeyEscape || key == kKeyReturn)
            delete notice_.Get();
        return;
    }
    if (key == kKeyEscape) {
        MainMenu(0);
    } else if (key == kKeyReturn) {
        // Straight back to the game: only when there is one to go back to.
        if (!GUI_GetApplication()->GetGameInProgress())
            return;
        // Going back to the game also goes through Leave, so the options are saved on this route
        // too.
        Leave(GUI_Application::MODE_GUI);
    }
}

void GUI_MenuOptions::MainMenu(intptr_t) { GUI_GetMenuOptions()->Leave(GUI_Application::MODE_MAINMENU); }

void GUI_MenuOptions::SaveIfUp()
{
    // This check matches the current mode against the options menu, so closing the window from any
    // other mode writes nothing. The result of Save is not checked here.
    if (GUI_GetApplication()->GetCurrentMode() == GUI_GetMenuOptions())
        SIM_GetPlayerOptions()->Save();
}

void GUI_MenuOptions::FullScreen(intptr_t) { GUI_GetApplication()->ToggleFullscreen(); }

void GUI_MenuOptions::ToggleMusic(intptr_t)
{
    SIM_PlayerOptions* options = SIM_GetPlayerOptions();
    // The stored toggle is flipped first, and then the check box and the music playback follow the
    // new value.
    const bool on = !options->GetToggle(SIM_PlayerOptions::TOGGLE_MUSIC);
    options->SetToggle(SIM_PlayerOptions::TOGGLE_MUSIC, on);
    GUI_GetMenuOptions()->music_->SetChecked(on);
    if (on)
        GUI_GetSounds()->StartMusic();
    else
        GUI_GetSounds()->StopMusic();
}

void GUI_MenuOptions::ToggleOption(intptr_t toggle)
{
    SIM_PlayerOptions* options = SIM_GetPlayerOptions();
    // The argument is the TOGGLES value set as this box's button argument, for example
    // TOGGLE_AUTOSAVE for the autosave box, and only that box is updated to match.
    const auto t = SIM_PlayerOptions::TOGGLES(toggle);
    options->SetToggle(t, !options->GetToggle(t));
    if (t == SIM_PlayerOptions::TOGGLE_AUTOSAVE)
        GUI_GetMenuOptions()->autosave_->SetChecked(options->GetToggle(t));
}

void GUI_MenuOptions::MouseSpeedChange()
{
    // The slider has already written the new speed into values_, so this copies it into the
    // player's options and applies it to the mouse.
    const float speed = GUI_GetMenuOptions()->values_[MOUSE_SPEED];
    SetOption(MOUSE_SPEED, speed);
    GetInput()->SetMouseSpeed(speed);
}

void GUI_MenuOptions::VolumeChange()
{
    SetOption(MUSIC_VOLUME, GUI_GetMenuOptions()->values_[MUSIC_VOLUME]);
    GUI_GetSounds()->RefreshMusicVolume();
}

void GUI_MenuOptions::MasterVolumeChange()
{
    SetOption(MASTER_VOLUME, GUI_GetMenuOptions()->values_[MASTER_VOLUME]);
    GUI_GetSounds()->RefreshMasterVolume();
}
