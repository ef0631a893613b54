#include "shell/GUI_Application.h"
#include "engine/GDebugEngine.h"
#include "shell/GUI_HintHelp.h"

#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_GameModeBase.h"
#include "shell/GUI_ScreenFader.h"
#include "shell/Input.h"

bool BActive = false;

namespace {

GUI_Application*& ApplicationSlot()
{
    static GUI_Application* application = nullptr;
    return application;
}

} // namespace

GUI_Application* GUI_GetApplication() { return ApplicationSlot(); }

GUI_Application::GUI_Application() { ApplicationSlot() = this; }

GUI_Application::~GUI_Application()
{
    if (ApplicationSlot() == this)
        ApplicationSlot() = nullptr;
}

void GUI_Application::ForgetMode(const GUI_GameModeBase* mode)
{
    if (currentMode_ == mode) {
        currentMode_ = nullptr;
        currentModeNumber_ = -1;
    }
}

void GUI_Application::HandleKey(unsigned int key)
{
    if (GUI_ConfirmDialog* question = GUI_ConfirmDialog::OverScreen())
        question->HandleKey(key); // Escape no, Return yes
    else if (currentMode_)
        currentMode_->HandleKey(key);
}

void GUI_Application::HandleTyped(const CBaseInputManager::Typed& typed)
{
    if (!GUI_ConfirmDialog::OverScreen() && currentMode_)
        currentMode_->HandleTyped(typed);
}

void GUI_Application::RunReleasedClick(const std::function<void()>& click)
{
    // Under a question over the screen, only its own buttons are pressed.
    if (currentMode_ && !GUI_ConfirmDialog::OverScreen())
        currentMode_->RunReleasedClick(click);
    else
        click();
}

void GUI_Application::CheckClick()
{
    if (GUI_ConfirmDialog* question = GUI_ConfirmDialog::OverScreen())
        question->CheckClick(GetInput()->MouseX(), GetInput()->MouseY());
    else if (currentMode_)
        currentMode_->CheckClick();
}

void GUI_Application::CheckRightClick()
{
    // Only the in-game screen takes right clicks.
    if (currentMode_ == GUI_GetGUI() && !GUI_ConfirmDialog::OverScreen())
        GUI_GetGUI()->CheckRightClick();
}

void GUI_Application::MouseWheelUp()
{
    if (currentMode_ && !GUI_ConfirmDialog::OverScreen())
        currentMode_->MouseWheelUp();
}

void GUI_Application::MouseWheelDown()
{
    if (currentMode_ && !GUI_ConfirmDialog::OverScreen())
        currentMode_->MouseWheelDown();
}

void GUI_Application::ProcessInput()
{
    if (GUI_ConfirmDialog* question = GUI_ConfirmDialog::OverScreen())
        question->ProcessInput();
    else if (currentMode_)
        currentMode_->ProcessInput();
}

void GUI_Application::DrawOverScreen()
{
    if (GUI_ConfirmDialog* question = GUI_ConfirmDialog::OverScreen())
        question->Draw();
}

void GUI_Application::SetGameMode(GAMEMODE mode)
{
    // A newer switch replaces one still waiting for its fade.
    GUI_GetFader()->CancelCallback(&GUI_Application::SwitchMode);
    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_OUT, &GUI_Application::SwitchMode, intptr_t(mode));
}

void GUI_Application::SwitchMode(intptr_t mode)
{
    GUI_Application* application = GUI_GetApplication();
    if (!application)
        return;
    if (GUI_GameModeBase* next = application->GetModeObject(int(mode))) {
        // The tips of the screen left go with it.
        if (next != application->currentMode_)
            GUI_HintHelp::CloseOwnedBy(application->currentMode_);
        application->currentMode_ = next;
        application->currentModeNumber_ = int(mode);
        // Which screen the player reached, for a report of what led to a fault.
        DebugOutF("game mode %d", int(mode));
    }
    GetInput()->NoteScreenChange();
    if (application->currentMode_)
        application->currentMode_->Activate();
}
