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

// True when the window was listed.
bool EraseAll(List& list, const GUI_WindowBase* w)
{
    const auto end = std::remove(list.begin(), list.end(), w);
    if (end == list.end())
        return false;
    list.erase(end, list.end());
    GetInput()->NoteScreenChange();
    return true;
}

bool IsHint(const GUI_WindowBase* w)
{
    const auto& hints = GUI_HintHelp::AllWindows;
    return std::find(hints.begin(), hints.end(), w) != hints.end();
}

} // namespace

GUI_WindowManager* GUI_GetWindowManager()
{
    static GUI_WindowManager* manager = new GUI_WindowManager;
    return manager;
}

void GUI_WindowManager::NoteChange() { ++changes_; }

void GUI_WindowManager::AddWindow(GUI_WindowBase* window)
{
    if (!window)
        return;
    windows_.push_back(window);
    NoteChange();
    GetInput()->NoteScreenChange();
}

void GUI_WindowManager::RemoveWindow(GUI_WindowBase* window)
{
    if (EraseAll(windows_, window))
        NoteChange();
}

void GUI_WindowManager::AddModal(GUI_WindowBase* window)
{
    if (!window)
        return;
    modals_.push_back(window);
    window->SetModal(true);
    NoteChange();
    GetInput()->NoteScreenChange();
}

void GUI_WindowManager::RemoveModal(GUI_WindowBase* window)
{
    if (EraseAll(modals_, window))
        NoteChange();
    if (window)
        window->SetModal(false);
}

void GUI_WindowManager::AddFullscreen(GUI_WindowBase* window)
{
    // Once only: a window listed twice would be drawn and served twice, and one
    // RemoveFullscreen takes every entry anyway.
    if (window && !Contains(fullscreens_, window)) {
        fullscreens_.push_back(window);
        NoteChange();
        GetInput()->NoteScreenChange();
    }
}

void GUI_WindowManager::RemoveFullscreen(GUI_WindowBase* window)
{
    if (EraseAll(fullscreens_, window))
        NoteChange();
}

void GUI_WindowManager::AddOverScreen(GUI_WindowBase* window)
{
    if (!window || Contains(overScreen_, window))
        return;
    overScreen_.push_back(window);
    // It holds up everything under it as a question does: its own buttons light under
    // the pointer even while the screen beneath has a question of its own.
    window->SetModal(true);
    NoteChange();
    GetInput()->NoteScreenChange();
}

void GUI_WindowManager::RemoveOverScreen(GUI_WindowBase* window)
{
    if (EraseAll(overScreen_, window))
        NoteChange();
    if (window)
        window->SetModal(false);
}

void GUI_WindowManager::Forget(GUI_WindowBase* window)
{
    bool erased = false;
    for (List* list : {&windows_, &modals_, &fullscreens_, &overScreen_})
        erased = EraseAll(*list, window) || erased;
    if (erased)
        NoteChange();
}

bool GUI_WindowManager::IsRegistered(const GUI_WindowBase* window) const
{
    return Contains(windows_, window) || Contains(modals_, window) || Contains(fullscreens_, window) ||
           Contains(overScreen_, window);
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
    // The hints above the dialogs are put away by Escape before it comes here, and take
    // no Return: the dialog is the top one of its own layer.
    return TopShown(LAYER_DIALOG);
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
    // game or a load has deleted. The question over the screen is the application's.
    for (const List* list : {&windows_, &modals_, &fullscreens_}) {
        for (GUI_WindowBase* w : *list) {
            if (w->GetCloseOnRestart() && !Contains(overScreen_, w)) {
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
        return dialog && dialog->GetCloseAtDayEnd() && LayerOf(w) == LAYER_DIALOG;
    };
    for (auto it = std::find_if(windows_.begin(), windows_.end(), closes); it != windows_.end();
         it = std::find_if(windows_.begin(), windows_.end(), closes))
        delete *it;
}

GUI_WindowManager::Layer GUI_WindowManager::LayerOf(const GUI_WindowBase* window) const
{
    if (Contains(overScreen_, window))
        return LAYER_OVERSCREEN;
    if (Contains(modals_, window))
        return LAYER_MODAL;
    if (IsHint(window))
        return LAYER_HINT;
    if (Contains(fullscreens_, window))
        return LAYER_FULLSCREEN;
    return const_cast<GUI_WindowBase*>(window)->IsDialog() ? LAYER_DIALOG : LAYER_WINDOW;
}

const GUI_WindowManager::List& GUI_WindowManager::ListOf(Layer layer) const
{
    switch (layer) {
    case LAYER_OVERSCREEN:
        return overScreen_;
    case LAYER_MODAL:
        return modals_;
    case LAYER_FULLSCREEN:
        return fullscreens_;
    default:
        return windows_;
    }
}

std::vector<GUI_WindowManager::Placed> GUI_WindowManager::Stack(Layer lowest) const
{
    std::vector<Placed> stack;
    // Each layer from the list that keeps it, in that list's order; a window listed in a
    // higher layer's list too is left to that layer.
    const auto add = [&](Layer layer) {
        if (layer < lowest)
            return;
        for (GUI_WindowBase* w : ListOf(layer))
            if (LayerOf(w) == layer)
                stack.push_back({w, layer});
    };
    // A full screen covers the ordinary windows and dialogs whole.
    if (fullscreens_.empty()) {
        add(LAYER_WINDOW);
        add(LAYER_DIALOG);
    }
    for (Layer layer : {LAYER_FULLSCREEN, LAYER_HINT, LAYER_MODAL, LAYER_OVERSCREEN})
        add(layer);
    return stack;
}

GUI_WindowManager::List GUI_WindowManager::Stacked() const
{
    List stacked;
    for (const Placed& p : Stack())
        stacked.push_back(p.window);
    return stacked;
}

bool GUI_WindowManager::HoldsUnder(const Placed& placed) const
{
    switch (placed.layer) {
    case LAYER_FULLSCREEN:
        return true; // drawn whatever its visible flag
    case LAYER_MODAL:
    case LAYER_OVERSCREEN:
        return placed.window->IsVisible();
    default:
        return false;
    }
}

bool GUI_WindowManager::Holds(Layer layer) const
{
    for (GUI_WindowBase* w : ListOf(layer))
        if (LayerOf(w) == layer && HoldsUnder({w, layer}))
            return true;
    return false;
}

GUI_WindowBase* GUI_WindowManager::TopShown(Layer layer) const
{
    const List& list = ListOf(layer);
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (LayerOf(*it) == layer && (layer == LAYER_FULLSCREEN || (*it)->IsVisible()))
            return *it;
    return nullptr;
}

GUI_WindowManager::Reach GUI_WindowManager::OfferDown(const Offer& offer, Layer lowest, Under under)
{
    const std::vector<Placed> stack = Stack(lowest);
    const uint64_t changes = changes_;
    bool held = false;
    Layer heldLayer = kTopLayer;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (held && it->layer != heldLayer) {
            if (under == Under::NOTHING)
                break;
            GetInput()->EatMouseMoves();
        }
        // Gone since the walk began: an earlier handler closed it.
        if (changes_ != changes && !Contains(ListOf(it->layer), it->window))
            continue;
        if (HoldsUnder(*it) && !held) {
            held = true;
            heldLayer = it->layer;
        }
        if (offer(it->window))
            return Reach::TAKEN;
    }
    return held ? Reach::HELD : Reach::PASSED;
}

void GUI_WindowManager::RefuseClick() { GUI_GetSounds()->PlaySound("data/sounds/error.ogg", false); }

void GUI_WindowManager::ProcessInput(Layer lowest)
{
    // Each window under the pointer takes the hover from the ones beneath it (it eats the
    // mouse moves); under a question nothing has the pointer but the question.
    OfferDown(
        [](GUI_WindowBase* w) {
            w->ProcessInput();
            return false;
        },
        lowest, Under::WITHOUT_POINTER);
}

bool GUI_WindowManager::CheckClick(Layer lowest)
{
    const float x = GetInput()->MouseX(), y = GetInput()->MouseY();
    const Reach reach = OfferDown([x, y](GUI_WindowBase* w) { return w->CheckClick(x, y); }, lowest);
    if (reach == Reach::HELD)
        RefuseClick();
    return reach != Reach::PASSED;
}

bool GUI_WindowManager::CheckRightClick(Layer lowest)
{
    const float x = GetInput()->MouseX(), y = GetInput()->MouseY();
    const Reach reach = OfferDown([x, y](GUI_WindowBase* w) { return w->CheckRightClick(x, y); }, lowest);
    if (reach == Reach::HELD)
        RefuseClick();
    return reach != Reach::PASSED;
}

void GUI_WindowManager::StartFrameRecord()
{
    const uint64_t frame = GetD3DEngine()->GetFrameCount();
    if (frame != drawnFrame_) {
        drawn_.clear();
        drawnFrame_ = frame;
    }
}

void GUI_WindowManager::NoteDrawn(GUI_WindowBase* window)
{
    StartFrameRecord();
    if (!window || window->GetParent())
        return;
    // Noted once, where it began to draw: a dialog drawn here notes itself again.
    for (const Drawn& d : drawn_)
        if (d.window == window)
            return;
    drawn_.push_back({window, window->GetRect(), window->IsModal(), window->IsDialog(), window->EatsMouse()});
}

size_t GUI_WindowManager::DrawnSoFar()
{
    StartFrameRecord();
    return drawn_.size();
}

bool GUI_WindowManager::DrawnOver(size_t since, float x, float y, const tagRECT& box)
{
    StartFrameRecord();
    for (size_t i = since; i < drawn_.size(); ++i) {
        const tagRECT& r = drawn_[i].rect;
        const bool atPoint = x >= float(r.left) && x < float(r.right) && y >= float(r.top) && y < float(r.bottom);
        const bool overBox = r.left < box.right && box.left < r.right && r.top < box.bottom && box.top < r.bottom;
        if (drawn_[i].modal || (atPoint && drawn_[i].takesPointer) || (overBox && drawn_[i].dialog))
            return true;
    }
    return false;
}

void GUI_WindowManager::Draw()
{
    const std::vector<Placed> stack = Stack();
    const uint64_t changes = changes_;
    // A full-screen window that stands (a shop's page, a song being written) is kept as a
    // picture by the renderer, which checks it covers what is under it.
    const tagRECT screen {0, 0, int(D3DEngine::W), int(D3DEngine::H)};
    for (const Placed& p : stack) {
        if (p.layer == LAYER_OVERSCREEN)
            break; // drawn by the application, over the mode's fade
        if (changes_ != changes && !Contains(ListOf(p.layer), p.window))
            continue;
        GUI_WindowBase* w = p.window;
        if (p.layer == LAYER_FULLSCREEN) {
            NoteDrawn(w);
            GetD3DEngine()->DrawWindow(screen, [w] { w->Draw(); });
        } else if (w->IsVisible()) {
            NoteDrawn(w);
            w->Draw();
        }
    }
    GDIText::RenderChunks(-1);
}

void GUI_WindowManager::DrawOverScreen()
{
    const List snapshot = overScreen_;
    for (GUI_WindowBase* w : snapshot)
        if (Contains(overScreen_, w) && w->IsVisible()) {
            NoteDrawn(w);
            w->Draw();
        }
}
