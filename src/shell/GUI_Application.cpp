#include "shell/GUI_Application.h"
#include "engine/GDebugEngine.h"
#include "shell/GUI_HintHelp.h"

#include "shell/GUI_GUI.h"
#include "shell/GUI_GameModeBase.h"
#include "shell/GUI_ScreenFader.h"
#include "shell/GUI_WindowBase.h"
#include "shell/GUI_WindowManager.h"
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

namespace {

using Reach = GUI_WindowManager::Reach;

// A window over the whole screen that takes no input of this kind: it still holds it.
bool Refuse(GUI_WindowBase*) { return false; }

// Offers one input to the layer over the whole screen and, when that layer neither takes
// nor holds it, to the mode, if any. The walk down the layers begins there whatever mode
// shows: while a question stands over the screen it holds every input, and no mode
// beneath gets any.
template <class ToMode>
Reach Route(GUI_GameModeBase* mode, const GUI_WindowManager::Offer& toWindow, ToMode toMode)
{
    const Reach reach = GUI_GetWindowManager()->OfferDown(toWindow, GUI_WindowManager::LAYER_OVERSCREEN);
    if (reach == Reach::PASSED && mode)
        toMode(*mode);
    return reach;
}

} // namespace

void GUI_Application::HandleKey(unsigned int key)
{
    const auto toWindow = [key](GUI_WindowBase* w) {
        w->HandleKey(key); // a question: Escape no, Return yes
        return true;
    };
    Route(currentMode_, toWindow, [key](GUI_GameModeBase& mode) { mode.HandleKey(key); });
}

void GUI_Application::HandleTyped(const CBaseInputManager::Typed& typed)
{
    Route(currentMode_, Refuse, [&typed](GUI_GameModeBase& mode) { mode.HandleTyped(typed); });
}

void GUI_Application::RunReleasedClick(const std::function<void()>& click)
{
    // A press that a window over the screen took was on one of its own buttons.
    const auto toWindow = [&click](GUI_WindowBase*) {
        click();
        return true;
    };
    if (Route(currentMode_, toWindow, [&click](GUI_GameModeBase& mode) { mode.RunReleasedClick(click); }) ==
            Reach::PASSED &&
        !currentMode_)
        click();
}

void GUI_Application::CheckClick()
{
    const float x = GetInput()->MouseX(), y = GetInput()->MouseY();
    if (Route(currentMode_, [x, y](GUI_WindowBase* w) { return w->CheckClick(x, y); },
              [](GUI_GameModeBase& mode) { mode.CheckClick(); }) == Reach::HELD)
        GUI_WindowManager::RefuseClick();
}

void GUI_Application::CheckRightClick()
{
    const float x = GetInput()->MouseX(), y = GetInput()->MouseY();
    // Of the modes, only the in-game screen takes right clicks.
    const auto toMode = [](GUI_GameModeBase& mode) {
        if (&mode == GUI_GetGUI())
            GUI_GetGUI()->CheckRightClick();
    };
    if (Route(currentMode_, [x, y](GUI_WindowBase* w) { return w->CheckRightClick(x, y); }, toMode) ==
        Reach::HELD)
        GUI_WindowManager::RefuseClick();
}

void GUI_Application::MouseWheelUp()
{
    Route(currentMode_, Refuse, [](GUI_GameModeBase& mode) { mode.MouseWheelUp(); });
}

void GUI_Application::MouseWheelDown()
{
    Route(currentMode_, Refuse, [](GUI_GameModeBase& mode) { mode.MouseWheelDown(); });
}

void GUI_Application::ProcessInput()
{
    // A mode under the question over the screen gets none: unlike a window, it may act on
    // a press in its per-frame input (the options' sliders), and the press was the
    // question's.
    const auto toWindow = [](GUI_WindowBase* w) {
        w->ProcessInput();
        return false;
    };
    Route(currentMode_, toWindow, [](GUI_GameModeBase& mode) { mode.ProcessInput(); });
}

void GUI_Application::DrawOverScreen() { GUI_GetWindowManager()->DrawOverScreen(); }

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
