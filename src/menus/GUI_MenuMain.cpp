/*
 * Builds the main menu as a column of seven text buttons whose static callbacks switch the
 * application's mode. Save and Resume are shown only while a game is in progress; Draw rechecks
 * this every frame, and their callbacks check it again. Starting over a game in progress and
 * quitting both go through a confirm dialog, which, while it is up, gets keys, clicks and input
 * before the menu. Draw puts the version in the bottom-right corner and draws any dialog above the
 * buttons, with tooltips on top.
 */
#include "menus/GUI_MenuMain.h"

#include "engine/GTranslation.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_LeaveQuestion.h"
#include "shell/GUI_Tooltip.h"
#include "shell/GUI_Application.h"
#include "port/sdl/PortEvent.h"
#include "shell/Input.h"
#include "sim/SIM_SIM.h"

GUI_MenuMain* GUI_GetMenuMain()
{
    // One instance, which the static callbacks reach through this function.
    static GUI_MenuMain* menu = new GUI_MenuMain;
    return menu;
}

// Activate is called here, so the buttons and their pointers exist as soon as the menu is first
// built.
GUI_MenuMain::GUI_MenuMain() { Activate(); }

void GUI_MenuMain::Activate()
{
    GUI_MenuBase::Activate();
    // The buttons are cleared first, so each Activate leaves one column instead of adding another.
    ClearButtons();
    struct Row {
        const char* key;
        const char* tooltip;
        GUI_Callback action;
        GUI_ButtonText** slot;
    };
    // The rows appear top to bottom in this order, and each slot keeps its button's pointer, used
    // for Save and Resume visibility.
    const Row rows[] = {
        {"MENU_STARTGAME", "TOOLTIP_MENU_STARTGAME", StartGame, &start_},
        {"MENU_OPTIONS", "TOOLTIP_MENU_OPTIONS", Options, &options_},
        {"MENU_SAVEGAME", "TOOLTIP_MENU_SAVEGAME", SaveGame, &save_},
        {"MENU_LOADGAME", "TOOLTIP_MENU_LOADGAME", LoadGame, &load_},
        {"MENU_QUITGAME", "TOOLTIP_MENU_QUITGAME", AttemptQuitGame, &quit_},
        {"MENU_RESUMEGAME", "TOOLTIP_MENU_RESUMEGAME", Resume, &resume_},
        {"MENU_CREDITS", "TOOLTIP_MENU_CREDITS", Credits, &credits_},
    };
    // A column 180 units wide, centred, with rows 35 units apart: the seventh row starts at H/2 -
    // 125 + 6 × 35 = H/2 + 85.
    const float x = D3DEngine::W / 2.0f - 90.0f;
    float y = D3DEngine::H / 2.0f - 125.0f;
    for (const Row& row : rows) {
        auto* button = new GUI_ButtonText(row.key, row.action, 0);
        button->SetTooltip(row.tooltip, 0);
        button->SetPosition(x, y, x + 180.0f, y + 25.0f);
        AddButton(button);
        *row.slot = button;
        y += 35.0f;
    }
    // From the very first frame: a click before the first draw must not find them usable.
    ShowGameButtons();
}

void GUI_MenuMain::ShowGameButtons()
{
    const bool inProgress = GUI_GetApplication()->GetGameInProgress();
    save_->SetVisible(inProgress);
    resume_->SetVisible(inProgress);
}

void GUI_MenuMain::Draw()
{
    ShowGameButtons();
    D3DEngine* d3d = GetD3DEngine();
    d3d->FillScreen("base_background.bmp");
    // The version in the bottom-right corner, kept off the screen's edges.
    const float margin = 12.0f;
    // The version sits in a 200-unit box ending 12 units in from the right and bottom edges.
    GDIText::AddChunk(D3DEngine::W - 200.0f - margin, D3DEngine::H - 15.0f - margin,
                      SIM_GetSim()->GetVersionString(), kBoldFontName, 14, 200.0f, 2, 255, 255, 255);
    DrawButtons();
    GDIText::RenderChunks(-1);
    // The dialog is drawn after the buttons' text so it covers them.
    if (GUI_ConfirmDialog* question = GUI_ConfirmDialog::OnScreen())
        question->Draw();
    GUI_Tooltip::DrawAll();
}

void GUI_MenuMain::HandleKey(unsigned int key)
{
    // AnswerKey is true when a dialog was up and took the key, so Escape then answers it instead
    // of asking to quit.
    if (GUI_ConfirmDialog::AnswerKey(key)) {
        // With the question up, Escape answers it with no, Return with yes.
    } else if (key == kKeyEscape) {
        AttemptQuitGame(0);
    }
}

void GUI_MenuMain::ProcessInput()
{
    if (GUI_ConfirmDialog* dialog = GUI_ConfirmDialog::PTheWindow)
        dialog->ProcessInput();
    else
        GUI_MenuBase::ProcessInput();
}

void GUI_MenuMain::CheckClick()
{
    if (GUI_ConfirmDialog* dialog = GUI_ConfirmDialog::PTheWindow)
        dialog->CheckClick(GetInput()->MouseX(), GetInput()->MouseY());
    else
        GUI_MenuBase::CheckClick();
}

void GUI_MenuMain::StartGame(intptr_t)
{
    // A new band replaces the autosave on its first day: the career in progress then goes
    // on only from its named saves, so the player is asked first.
    if (GUI_GetApplication()->GetGameInProgress()) {
        GUI_ConfirmDialog::Create(GTranslation::GetString("CONFIRM_NEWGAME_TEXT"),
                                  GTranslation::GetString("CONFIRM_NEWGAME_TITLE"), StartGameConfirmed);
        return;
    }
    // With no game in progress there is nothing to lose, so the new game starts at once.
    StartGameConfirmed(0);
}

void GUI_MenuMain::StartGameConfirmed(intptr_t) { GUI_GetApplication()->SetGameMode(GUI_Application::MODE_NEWGAME); }

void GUI_MenuMain::Options(intptr_t) { GUI_GetApplication()->SetGameMode(GUI_Application::MODE_OPTIONS); }

void GUI_MenuMain::SaveGame(intptr_t)
{
    // Does nothing without a game in progress, whether or not the button is visible.
    if (GUI_GetApplication()->GetGameInProgress())
        GUI_GetApplication()->SetGameMode(GUI_Application::MODE_SAVE);
}

void GUI_MenuMain::LoadGame(intptr_t) { GUI_GetApplication()->SetGameMode(GUI_Application::MODE_LOAD); }

void GUI_MenuMain::Resume(intptr_t)
{
    if (GUI_GetApplication()->GetGameInProgress())
        GUI_GetApplication()->SetGameMode(GUI_Application::MODE_GUI);
}

void GUI_MenuMain::Credits(intptr_t) { GUI_GetApplication()->SetGameMode(GUI_Application::MODE_CREDITS); }

void GUI_MenuMain::AttemptQuitGame(intptr_t)
{
    // Asked over whatever screen is up. It warns of a loss only when there is one.
    GUI_ConfirmDialog::CreateOverScreen(GUI_LeaveQuestionText(GUI_Leaving::QUIT),
                                        GTranslation::GetString("CONFIRM_APP_QUIT_TITLE"), QuitGame);
}

// Reached only through the quit dialog's yes.
void GUI_MenuMain::QuitGame(intptr_t) { GUI_GetApplication()->Quit(); }
