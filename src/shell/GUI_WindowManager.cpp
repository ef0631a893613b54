#include "shell/GUI_WindowManager.h"

#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "shell/GUI_Dialog.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_Sounds.h"
#include "shell/GUI_WindowBase.h"
#include "shell/Input.h"

#include <algorithm>

namespace {

using List = GUI_WindowManager::List;

bool Contains(const List& list, const GUI_WindowBase* w)
{
    return std::find(list.begin(), list.end(), w) != list.end();
}

void EraseAll(List& list, const GUI_WindowBase* w)
{
    const auto end = std::remove(list.begin(), list.end(), w);
    if (end == list.end())
        return;
    list.erase(end, list.end());
    GetInput()->NoteScreenChange();
}

void PlayErrorSound()
{
    GUI_GetSounds()->PlaySound("data/sounds/error.ogg", false);
}

} // namespace

GUI_WindowManager* GUI_GetWindowManager()
{
    static GUI_WindowManager* manager = new GUI_WindowManager;
    return manager;
}

void GUI_WindowManager::NoteOpened(GUI_WindowBase* window)
{
    if (window)
        window->SetOpenedAt(++openings_);
}

void GUI_WindowManager::AddWindow(GUI_WindowBase* window)
{
    if (!window)
        return;
    windows_.push_back(window);
    NoteOpened(window);
    GetInput()->NoteScreenChange();
}

void GUI_WindowManager::RemoveWindow(GUI_WindowBase* window) { EraseAll(windows_, window); }

void GUI_WindowManager::AddModal(GUI_WindowBase* window)
{
    if (!window)
        return;
    modals_.push_back(window);
    window->SetModal(true);
    NoteOpened(window);
    GetInput()->NoteScreenChange();
}

void GUI_WindowManager::RemoveModal(GUI_WindowBase* window)
{
    EraseAll(modals_, window);
    if (window)
        window->SetModal(false);
}

void GUI_WindowManager::AddFullscreen(GUI_WindowBase* window)
{
    // Once only: a window listed twice would be drawn and served twice, and one
    // RemoveFullscreen takes every entry anyway.
    if (window && !Contains(fullscreens_, window)) {
        fullscreens_.push_back(window);
        NoteOpened(window);
        GetInput()->NoteScreenChange();
    }
}

void GUI_WindowManager::RemoveFullscreen(GUI_WindowBase* window) { EraseAll(fullscreens_, window); }

void GUI_WindowManager::Forget(GUI_WindowBase* window)
{
    EraseAll(windows_, window);
    EraseAll(modals_, window);
    EraseAll(fullscreens_, window);
}

bool GUI_WindowManager::IsRegistered(const GUI_WindowBase* window) const
{
    return Contains(windows_, window) || Contains(modals_, window) || Contains(fullscreens_, window);
}

void GUI_WindowManager::MakeTopmost(GUI_WindowBase* window)
{
    auto it = std::find(windows_.begin(), windows_.end(), window);
    if (it == windows_.end())
        return;
    windows_.erase(it);
    windows_.push_back(window);
}

bool GUI_WindowManager::DialogActive() const
{
    return std::any_of(windows_.begin(), windows_.end(),
                       [](GUI_WindowBase* w) { return w->IsDialog(); });
}

GUI_WindowBase* GUI_WindowManager::TopDialog() const
{
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if ((*it)->IsDialog() && (*it)->IsVisible())
            return *it;
    return nullptr;
}

void GUI_WindowManager::CloseTopDialog()
{
    if (!modals_.empty())
        return;
    delete TopDialog(); // its destructor unregisters it
}

bool GUI_WindowManager::RemoveCloseOnRestart()
{
    // Full-screen and modal screens belong to the last game as much as ordinary windows
    // do: left open, they would show (and click through to) simulation objects that a new
    // game or a load has deleted.
    for (const List* list : {&windows_, &modals_, &fullscreens_}) {
        for (GUI_WindowBase* w : *list) {
            if (w->GetCloseOnRestart()) {
                delete w;
                return true;
            }
        }
    }
    return false;
}

void GUI_WindowManager::CloseOnRestart()
{
    while (RemoveCloseOnRestart()) {
    }
}

void GUI_WindowManager::CloseAtDayEnd()
{
    // One at a time from the bottom: a dialog's destructor may close others.
    const auto closes = [this](GUI_WindowBase* w) {
        const auto* dialog = dynamic_cast<const GUI_Dialog*>(w);
        return dialog && dialog->GetCloseAtDayEnd() && !w->IsModal() && !Contains(fullscreens_, w);
    };
    for (auto it = std::find_if(windows_.begin(), windows_.end(), closes); it != windows_.end();
         it = std::find_if(windows_.begin(), windows_.end(), closes))
        delete *it;
}

GUI_WindowManager::List GUI_WindowManager::Stacked() const
{
    // Dialogs over windows; a question (a modal dialog) over every tip and dialog.
    const auto layer = [](GUI_WindowBase* w) { return !w->IsDialog() ? 0 : !w->IsModal() ? 1 : 2; };
    List stacked = windows_;
    std::stable_sort(stacked.begin(), stacked.end(),
                     [&layer](GUI_WindowBase* a, GUI_WindowBase* b) { return layer(a) < layer(b); });
    return stacked;
}

void GUI_WindowManager::Draw()
{
    if (!fullscreens_.empty())
        return;
    for (GUI_WindowBase* w : Stacked())
        if (Contains(windows_, w) && w->IsVisible())
            w->Draw();
    GDIText::RenderChunks(-1);
}

void GUI_WindowManager::DrawFullscreen()
{
    List snapshot = fullscreens_;
    // A full-screen window that stands (a shop's page, a song being written) is kept as a
    // picture by the renderer, which checks it covers what is under it.
    const tagRECT screen {0, 0, int(D3DEngine::W), int(D3DEngine::H)};
    for (GUI_WindowBase* w : snapshot)
        if (Contains(fullscreens_, w))
            GetD3DEngine()->DrawWindow(screen, [w] { w->Draw(); });
    if (fullscreens_.empty())
        return;
    // What may be clicked over a full screen is drawn over it too: the hint pop-ups, then
    // every other modal window (the confirm dialog, messages), bottom up.
    GUI_HintHelp::DrawAll();
    const List modals = modals_;
    for (GUI_WindowBase* w : modals) {
        const bool hint = std::find(GUI_HintHelp::AllWindows.begin(), GUI_HintHelp::AllWindows.end(), w) !=
                          GUI_HintHelp::AllWindows.end();
        if (!hint && Contains(modals_, w) && !Contains(fullscreens_, w))
            w->Draw();
    }
    GDIText::RenderChunks(-1);
}

void GUI_WindowManager::ProcessInput()
{
    const List& served = !fullscreens_.empty() ? fullscreens_
                         : !modals_.empty()    ? modals_
                                               : windows_;
    // The hints and questions drawn over the full screens cover their controls: nothing
    // under them shows a hover or a tip.
    if (&served == &fullscreens_ && PointerOverFullscreenCover())
        GetInput()->EatMouseMoves();
    // The top window under the pointer takes the hover first: the one drawn on top.
    const List snapshot = &served == &windows_ ? Stacked() : served;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
        if (Contains(served, *it))
            (*it)->ProcessInput();
}

bool GUI_WindowManager::PointerOverFullscreenCover() const
{
    for (const List* list : {&modals_, &windows_})
        for (GUI_WindowBase* w : *list) {
            const bool hint = std::find(GUI_HintHelp::AllWindows.begin(), GUI_HintHelp::AllWindows.end(), w) !=
                              GUI_HintHelp::AllWindows.end();
            if ((hint || list == &modals_) && !Contains(fullscreens_, w) && w->IsVisible() && w->MouseInside())
                return true;
        }
    return false;
}

bool GUI_WindowManager::CheckClick()
{
    float x = GetInput()->MouseX();
    float y = GetInput()->MouseY();
    auto offer = [x, y](GUI_WindowBase* w) { return w->CheckClick(x, y); };
    // A question lies over the tips: a click on it is the question's.
    for (auto it = modals_.rbegin(); it != modals_.rend(); ++it) {
        const bool hint = std::find(GUI_HintHelp::AllWindows.begin(), GUI_HintHelp::AllWindows.end(), *it) !=
                          GUI_HintHelp::AllWindows.end();
        if (!hint && (*it)->IsVisible() && (*it)->PtInside(x, y)) {
            GUI_WindowBase* question = *it;
            if (!question->CheckClick(x, y))
                PlayErrorSound();
            return true;
        }
    }
    if (GUI_HintHelp::IsActive() && GUI_HintHelp::CheckClickAll())
        return true;
    for (const List* list : {&modals_, &fullscreens_}) {
        if (list->empty())
            continue;
        if (!OfferTopDown(*list, offer))
            PlayErrorSound();
        return true;
    }
    // A window drawn under a dialog never takes a click aimed at the dialog.
    return OfferTopDown(Stacked(), windows_, offer);
}

bool GUI_WindowManager::CheckRightClick()
{
    float x = GetInput()->MouseX();
    float y = GetInput()->MouseY();
    auto offer = [x, y](GUI_WindowBase* w) { return w->CheckRightClick(x, y); };
    for (const List* list : {&fullscreens_, &modals_}) {
        if (list->empty())
            continue;
        if (!OfferTopDown(*list, offer))
            PlayErrorSound();
        return true;
    }
    // A window drawn under a dialog never takes a click aimed at the dialog.
    return OfferTopDown(Stacked(), windows_, offer);
}
