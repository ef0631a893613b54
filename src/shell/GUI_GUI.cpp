#include "shell/GUI_GUI.h"

#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUI_Application.h"
#include "shell/GUI_Avatar.h"
#include "shell/GUI_Backdrop.h"
#include "shell/GUI_DayEnd.h"
#include "shell/GUI_DesktopItem.h"
#include "shell/GUI_GameLink.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_Sounds.h"
#include "shell/GUI_TextureCache.h"
#include "shell/GUI_Tooltip.h"
#include "shell/GUI_WindowBackground.h"
#include "shell/GUI_WindowBase.h"
#include "shell/GUI_WindowManager.h"
#include "shell/Input.h"

#include <algorithm>

namespace {

// The scene with nothing built on the framework.
GUI_SceneScreens* PlainScene()
{
    static GUI_SceneScreens plain;
    return &plain;
}

} // namespace

GUI_GUI* GUI_GetGUI()
{
    static GUI_GUI* gui = new GUI_GUI;
    return gui;
}

GUI_GUI::GUI_GUI() : scene_(PlainScene())
{
    frameTimer_.StartTimer();
    GUI_WindowBase::AddDestroyListener(ForgetWindow);
}

GUI_GUI::~GUI_GUI() { GUI_HintHelp::CloseData(); }

void GUI_GUI::ForgetWindow(GUI_WindowBase* window) { GUI_GetGUI()->RemoveInputHandler(window); }

void GUI_GUI::Open()
{
    if (open_)
        return;
    open_ = true;
    GUI_DesktopItem::Open();
    GUI_GetTextureCache()->Initialise();
    GUI_WindowBackground::Open();
    GUI_GetSounds()->Initialise();
    GUI_HintHelp::OpenData();
}

void GUI_GUI::SetSceneScreens(GUI_SceneScreens* screens) { scene_ = screens ? screens : PlainScene(); }

void GUI_GUI::CloseGameScreens()
{
    // Closing the hints of the last game must not launch the next hints of their chains
    // unseen.
    GUI_HintHelp::HoldChains(true);
    GUI_GetWindowManager()->CloseOnRestart();
    GUI_HintHelp::HoldChains(false);
    // Nothing of the last game's story waits on screen in the next one.
    scene_->ClearStoryScreens();
    // The windows that survive a new game are not screens of the last one waiting for keys.
    inputHandlers_.clear();
    // A day the last game's screen finished is not the new game's to end.
    GUI_DayEnd::Drop();
}

void GUI_GUI::SetInputHandler(GUI_WindowBase* window)
{
    if (!window) {
        inputHandlers_.clear();
        return;
    }
    RemoveInputHandler(window);
    inputHandlers_.push_back(window);
}

void GUI_GUI::RemoveInputHandler(GUI_WindowBase* window)
{
    inputHandlers_.erase(std::remove(inputHandlers_.begin(), inputHandlers_.end(), window),
                         inputHandlers_.end());
}

GUI_WindowBase* GUI_GUI::GetInputHandler() const
{
    return inputHandlers_.empty() ? nullptr : inputHandlers_.back();
}

GUI_WindowBase* GUI_GUI::TopScreen() const
{
    if (GUI_WindowBase* verdict = scene_->Verdict())
        return verdict;
    if (GUI_WindowBase* review = scene_->YearlyReview())
        return review;
    GUI_WindowManager* manager = GUI_GetWindowManager();
    if (GUI_WindowBase* modal = manager->TopShown(GUI_WindowManager::LAYER_MODAL))
        return modal;
    if (GUI_WindowBase* full = manager->TopShown(GUI_WindowManager::LAYER_FULLSCREEN))
        return full;
    for (auto it = inputHandlers_.rbegin(); it != inputHandlers_.rend(); ++it)
        if ((*it)->IsVisible())
            return *it;
    return nullptr;
}

void GUI_GUI::Draw()
{
    // Nothing of an earlier frame may show where the scene leaves the screen empty.
    GetD3DEngine()->ClearScreen();
    frameTimer_.Update();
    throttle_ = std::min(frameTimer_.GetThrottle(), 3.0f);
    GUI_GetSounds()->Process();
    if (mode_ == GUIMODE_NORMAL) {
        if (GUI_WindowBase* verdict = scene_->Verdict())
            verdict->Draw();
        else if (GUI_WindowBase* review = scene_->YearlyReview())
            review->Draw();
        else
            DrawAfterWork();
    }
    GUI_Tooltip::DrawAll();
}

void GUI_GUI::DrawAfterWork()
{
    GUI_GetBackdrop()->Draw();
    scene_->DrawUnderAvatar();
    GUI_GetAvatar()->Draw();
    scene_->DrawOverAvatar();
    GDIText::RenderChunks(-1);
    // Every window, bottom up: the main screen's, full screens, hints, questions.
    GUI_GetWindowManager()->Draw();
    GUI_GetTutHighlighter()->Draw();
}

bool GUI_GUI::CoveredByModal() const
{
    return scene_->Verdict() || scene_->YearlyReview() ||
           GUI_GetWindowManager()->TopShown(GUI_WindowManager::LAYER_MODAL);
}

GUI_WindowBase* GUI_GUI::KeyTarget() const
{
    // Keys go to the screen on top, never to one it hides.
    if (GUI_WindowBase* verdict = scene_->Verdict())
        return verdict;
    if (GUI_WindowBase* review = scene_->YearlyReview())
        return review;
    // Questions and messages are drawn over every other window.
    if (GUI_WindowBase* modal = GUI_GetWindowManager()->TopShown(GUI_WindowManager::LAYER_MODAL))
        return modal;
    for (auto it = inputHandlers_.rbegin(); it != inputHandlers_.rend(); ++it)
        if ((*it)->IsVisible())
            return *it;
    return nullptr;
}

void GUI_GUI::HandleKey(unsigned int key)
{
    GUI_DayEnd::InputScope input;
    // Escape puts the tip on top away before anything else (unless a question or a
    // story screen covers it).
    if (key == kKeyEscape && !CoveredByModal() && GUI_HintHelp::CloseTop())
        return;
    // Keys go to the visible screen on top; a tip is not one of them (Escape puts the top
    // one away like any dialog, below).
    if (GUI_WindowBase* target = KeyTarget()) {
        target->HandleKey(key);
        return;
    }
    GUI_WindowManager* manager = GUI_GetWindowManager();
    // A full screen has the keys to itself: never a dialog hidden behind it, never the
    // quit question.
    if (!manager->Fullscreens().empty()) {
        manager->Fullscreens().back()->HandleKey(key);
        return;
    }
    // Escape closes the top dialog, Return gives it to the dialog for its default answer;
    // with no dialog, Escape asks to quit.
    GUI_WindowBase* dialog = manager->TopDialog();
    if (key == kKeyReturn && dialog)
        dialog->HandleKey(key);
    else if (key == kKeyEscape && dialog)
        manager->CloseTopDialog();
    else if (key == kKeyEscape)
        scene_->AskToQuit();
}

void GUI_GUI::HandleTyped(const CBaseInputManager::Typed& typed)
{
    GUI_DayEnd::InputScope input;
    if (GUI_WindowBase* target = KeyTarget())
        target->HandleTyped(typed);
}

void GUI_GUI::RunReleasedClick(const std::function<void()>& click)
{
    GUI_DayEnd::InputScope input;
    click();
}

void GUI_GUI::CheckClick()
{
    GUI_DayEnd::InputScope input;
    GUI_GetGameLink()->CountClick();
    // Nothing hidden by the verdict or the review (a hint, a question) takes a click.
    if (GUI_WindowBase* cover = scene_->Verdict() ? scene_->Verdict() : scene_->YearlyReview())
        cover->CheckClick(GetInput()->MouseX(), GetInput()->MouseY());
    else
        GUI_GetWindowManager()->CheckClick();
}

void GUI_GUI::CheckRightClick()
{
    GUI_GetGameLink()->CountClick();
    // The verdict and the review are questions' kin (modal windows): the walk gives them
    // the right clicks, and nothing they hide takes one.
    GUI_GetWindowManager()->CheckRightClick();
}

void GUI_GUI::ProcessInput()
{
    if (GUI_WindowBase* review = scene_->YearlyReview())
        review->ProcessInput();
    else if (mode_ == GUIMODE_NORMAL)
        GUI_GetWindowManager()->ProcessInput();
}
