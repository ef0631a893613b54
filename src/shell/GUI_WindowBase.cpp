/*
 * Gives every window its button list, a parent/child tree, dragging, a return-key button and
 * visibility. Clicks go to the children, top one first, before the window itself. Two process-wide
 * listener lists hear of any window hidden or destroyed. Loops over children walk a copy and check
 * each child is still listed, because a child's handlers may delete its siblings. Destruction
 * unregisters the window, leaves its parent, deletes its children, drops a cursor drag, then runs
 * `clearers_` and the destroy listeners.
 */
#include "shell/GUI_WindowBase.h"

#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_Cursor.h"
#include "shell/GUI_WindowManager.h"
#include "shell/Input.h"

#include <algorithm>

namespace {

std::vector<GUI_WindowBase::DestroyListener>& Listeners()
{
    static std::vector<GUI_WindowBase::DestroyListener> listeners;
    return listeners;
}

std::vector<GUI_WindowBase::DestroyListener>& HideListeners()
{
    static std::vector<GUI_WindowBase::DestroyListener> listeners;
    return listeners;
}

} // namespace

void GUI_WindowBase::AddHideListener(DestroyListener listener)
{
    // Null and duplicate listeners are skipped, so each registered one runs once per hide.
    if (listener && std::find(HideListeners().begin(), HideListeners().end(), listener) == HideListeners().end())
        HideListeners().push_back(listener);
}

void GUI_WindowBase::AddDestroyListener(DestroyListener listener)
{
    // Null and duplicate listeners are skipped, so each registered one runs once per destruction.
    if (listener && std::find(Listeners().begin(), Listeners().end(), listener) == Listeners().end())
        Listeners().push_back(listener);
}

GUI_WindowBase::~GUI_WindowBase()
{
    // Unregistering comes first, so the manager keeps no pointer to a half-destroyed window.
    GUI_GetWindowManager()->Forget(this);
    inGUI_ = false;
    if (parent_)
        parent_->RemoveChild(this);
    // The loop only ends because each child's `parent_` is this window, so its destructor's
    // `RemoveChild` shrinks `children_`.
    KillChildren();
    if (GUI_GetCursor()->GetDragObject() == this)
        GUI_GetCursor()->SetDragObject(nullptr);
    for (auto& clear : clearers_)
        clear();
    for (DestroyListener listener : Listeners())
        listener(this);
    // The button list's destructor deletes the buttons (and their tool tips).
}

void GUI_WindowBase::Draw()
{
    if (visible_)
        DrawButtons();
}

void GUI_WindowBase::AddButton(GUI_ButtonBase* button)
{
    GUIButtonList::AddButton(button);
    // Null is passed to the list as well, but gets no owner.
    if (button)
        button->SetOwner(this);
}

void GUI_WindowBase::AddChild(GUI_WindowBase* child)
{
    if (!child || child == this)
        return;
    // Re-adding a child this window already holds removes it and appends it, moving it to the end
    // without a duplicate.
    if (child->parent_)
        child->parent_->RemoveChild(child);
    children_.push_back(child);
    child->parent_ = this;
}

void GUI_WindowBase::RemoveChild(GUI_WindowBase* child)
{
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    // The child's `parent_` is cleared only if it still points here.
    if (child && child->parent_ == this)
        child->parent_ = nullptr;
}

void GUI_WindowBase::KillChildren()
{
    while (!children_.empty())
        delete children_.back(); // the child's destructor takes it off the list
}

void GUI_WindowBase::DrawChildren()
{
    std::vector<GUI_WindowBase*> snapshot = children_;
    for (GUI_WindowBase* c : snapshot)
        if (std::find(children_.begin(), children_.end(), c) != children_.end())
            c->Draw();
}

void GUI_WindowBase::ControlAreas(std::vector<tagRECT>& out) const
{
    if (!visible_)
        return;
    for (const GUI_ButtonBase* b : Buttons()) {
        if (!b || !b->IsVisible())
            continue;
        tagRECT r = b->GetRect();
        // A tip close beside a window's cross would seem to have a second cross of its own.
        if (dynamic_cast<const GUI_CloseButton*>(b))
            r = {r.left - kCrossBerth, r.top - kCrossBerth, r.right + kCrossBerth, r.bottom + kCrossBerth};
        out.push_back(r);
    }
    // The base version adds the whole rectangle of a child window. `GUI_TabContainer` adds its
    // shown page's controls instead.
    KeepClearAreas(out);
    for (const GUI_WindowBase* child : children_)
        child->ControlAreas(out);
}

tagRECT GUI_WindowBase::CentredLineArea(const std::string& text, const char* font, int size, int top)
{
    const int W = int(D3DEngine::W);
    GDIText::SetFont(font, size, false);
    // An 8 px margin on each side. Text 100 px wide gives half = 58, a box from W/2 − 58 to W/2 +
    // 58.
    const int half = int(GDIText::GetStringWidth(text) / 2.0f) + 8;
    return {W / 2 - half, top, W / 2 + half, top + GDIText::GetLineHeight()};
}

void GUI_WindowBase::KeepClearAreas(std::vector<tagRECT>& out) const
{
    if (parent_)
        out.push_back(rect);
}

void GUI_WindowBase::AddToGUI()
{
    // Removing first keeps the window from being listed twice when it is added again.
    GUI_GetWindowManager()->RemoveWindow(this);
    GUI_GetWindowManager()->AddWindow(this);
    inGUI_ = true;
}

void GUI_WindowBase::RemoveFromGUI()
{
    // A window never added is not looked for.
    if (!inGUI_)
        return;
    GUI_GetWindowManager()->RemoveWindow(this);
    inGUI_ = false;
}

void GUI_WindowBase::MakeFullScreenWindow()
{
    SetSize(D3DEngine::W, D3DEngine::H);
    GUI_BaseElement::SetPosition(0.0f, 0.0f);
    GUI_GetWindowManager()->AddFullscreen(this);
}

bool GUI_WindowBase::MouseInside()
{
    return PtInside(GetInput()->MouseX(), GetInput()->MouseY());
}

void GUI_WindowBase::ProcessInput()
{
    if (!visible_)
        return;
    if (draggable_)
        ProcessDrag();
    std::vector<GUI_WindowBase*> snapshot = children_;
    for (GUI_WindowBase* c : snapshot)
        if (std::find(children_.begin(), children_.end(), c) != children_.end())
            c->ProcessInput();
    GUIButtonList::ProcessInput();
    // Mouse moves are eaten only after the children and buttons have used them.
    if (eatsMouse_ && MouseInside())
        GetInput()->EatMouseMoves();
}

void GUI_WindowBase::ProcessDrag()
{
    CInput* input = GetInput();
    float mx = input->MouseX();
    float my = input->MouseY();
    if (!dragging_) {
        // A drag starts only on a press inside, with no other drag held and moves not already
        // eaten.
        if (input->IsLeftButtonDown() && MouseInside() && !GUI_GetCursor()->IsDragging() &&
            !input->IsMouseMovesEaten()) {
            dragging_ = true;
            GUI_GetCursor()->SetDragObject(this);
            // The pointer's offset into the window keeps the window from jumping under the
            // pointer.
            dragOffset_ = V2(mx - rect.left, my - rect.top);
        }
        return;
    }
    if (input->IsLeftButtonDown()) {
        float w = float(GetWidth());
        float h = float(GetHeight());
        // Held wholly inside the picture: its title and close button never go off it.
        float l = std::max(std::min(float(int(mx - dragOffset_.x)), D3DEngine::W - w), 0.0f);
        float t = std::max(std::min(float(int(my - dragOffset_.y)), D3DEngine::H - h), 0.0f);
        GUI_BaseElement::SetPosition(l, t, l + w, t + h);
        return;
    }
    // On release the drag ends and the cursor lets go of this window.
    dragging_ = false;
    if (GUI_GetCursor()->GetDragObject() == this)
        GUI_GetCursor()->SetDragObject(nullptr);
    UpdatePosition();
}

void GUI_WindowBase::HandleKey(unsigned int key)
{
    if (key == kKeyReturn)
        PressReturnButton();
}

bool GUI_WindowBase::PressReturnButton()
{
    // Only while it is still one of this window's buttons (a list rebuilt lets it go).
    const auto& own = Buttons();
    GUI_ButtonBase* button = returnButton_;
    // The button must still be in this window's list, visible and enabled.
    if (!button || std::find(own.begin(), own.end(), button) == own.end() || !button->IsVisible() ||
        !button->GetEnabled())
        return false;
    button->Click();
    return true;
}

void GUI_WindowBase::SetVisible(bool v)
{
    if (visible_ == v)
        return;
    visible_ = v;
    // An unchanged value returned earlier, so input and hide listeners hear only real changes.
    GetInput()->NoteScreenChange();
    if (!v)
        for (DestroyListener listener : std::vector<DestroyListener>(HideListeners()))
            listener(this);
}

bool GUI_WindowBase::CheckClick(float x, float y)
{
    if (!visible_)
        return false;
    auto offer = [x, y](GUI_WindowBase* c) { return c->CheckClick(x, y); };
    if (GUI_WindowManager::OfferTopDown(children_, offer))
        return true;
    bool inside = PtInside(x, y);
    // Even a click that misses every button raises the window.
    if (inside)
        GUI_GetWindowManager()->MakeTopmost(this);
    if (CheckButtonsAt(x, y))
        return true; // a button's callback may have deleted this window
    // A click inside counts as taken even when no button took it.
    return inside;
}

bool GUI_WindowBase::CheckRightClick(float x, float y)
{
    if (!visible_)
        return false;
    auto offer = [x, y](GUI_WindowBase* c) { return c->CheckRightClick(x, y); };
    if (GUI_WindowManager::OfferTopDown(children_, offer))
        return true;
    bool inside = PtInside(x, y);
    if (inside)
        GUI_GetWindowManager()->MakeTopmost(this);
    return inside;
}

void GUI_WindowBase::CloseWin(GUI_WindowBase* window) { delete window; }

// For callbacks that carry the window as an integer.
void GUI_WindowBase::CloseWin(intptr_t window)
{
    delete reinterpret_cast<GUI_WindowBase*>(window);
}
