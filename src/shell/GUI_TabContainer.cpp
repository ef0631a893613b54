/*
 * Keeps a list of tab pages in one rectangle and shows only the page that `ActivateTab` last
 * matched. Pages and container point at each other. A page's destructor takes itself off its
 * container's list, and `Clear` unhooks each page before deleting it. `Draw`, `ProcessInput` and
 * the click and area queries reach only pages whose shown flag is set. The first two walk a copy
 * of the list, so a page deleted during the walk does not break it.
 */
#include "shell/GUI_TabContainer.h"

#include "engine/GAssert.h"
#include "shell/GUI_ButtonBase.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_TextureCache.h"
#include "shell/GUI_WindowBackground.h"

#include <algorithm>

GUI_WindowTab::~GUI_WindowTab()
{
    // A tab button that outlives its page shows nothing rather than a freed page.
    for (GUI_ButtonTab* button : buttons_)
        button->tab_ = nullptr;
    // `Clear` nulls `container_` before deleting, so this erase runs only for a page deleted on
    // its own.
    if (container_)
        container_->tabs_.erase(std::remove(container_->tabs_.begin(), container_->tabs_.end(), this),
                                container_->tabs_.end());
}

void GUI_WindowTab::Draw()
{
    if (!shown_)
        return;
    GUI_WindowBackground::DrawTiled(rect, TEX_WINDOW_CLIENT, 20.0f, 1.0f);
    DrawButtons();
}

void GUI_WindowTab::Activate()
{
    if (container_)
        container_->ActivateTab(this);
}

void GUI_WindowTab::SetParent(GUI_TabContainer* container)
{
    GAssert(container != nullptr, "GUI_WindowTab", __LINE__);
    if (container)
        container_ = container;
}

GUI_TabContainer::~GUI_TabContainer() { Clear(); }

void GUI_TabContainer::AddTab(GUI_WindowTab* tab)
{
    if (!tab)
        return;
    // `Draw` sets the position again every frame, so a page follows a container that has moved
    // since.
    tab->SetPosition(float(rect.left), float(rect.top), float(rect.right), float(rect.bottom));
    tab->SetParent(this);
    // The index is the list length at the time of adding: the third tab added gets 2. Removing a
    // page does not renumber the others.
    tab->SetIndex(int(tabs_.size()));
    tabs_.push_back(tab);
}

void GUI_TabContainer::ActivateTab(GUI_WindowTab* tab)
{
    GAssert(tab != nullptr, "GUI_TabContainer", __LINE__);
    // For a tab that is not in the list, every page ends up hidden.
    for (GUI_WindowTab* t : tabs_)
        t->SetVisible(t == tab);
}

void GUI_TabContainer::Clear()
{
    ClearButtons();
    std::vector<GUI_WindowTab*> tabs;
    // Swapping first leaves `tabs_` empty while the pages are deleted.
    tabs.swap(tabs_);
    for (GUI_WindowTab* t : tabs) {
        t->container_ = nullptr;
        delete t;
    }
}

void GUI_TabContainer::Draw()
{
    const std::vector<GUI_WindowTab*> snapshot = tabs_;
    for (GUI_WindowTab* t : snapshot) {
        if (!t->IsVisible())
            continue;
        t->SetPosition(float(rect.left), float(rect.top), float(rect.right),
                                        float(rect.bottom));
        t->Draw();
    }
    DrawButtons();
}

void GUI_TabContainer::ProcessInput()
{
    // A page's input can delete other pages, so each page in the copy is checked again against the
    // live list.
    const std::vector<GUI_WindowTab*> snapshot = tabs_;
    for (GUI_WindowTab* t : snapshot)
        if (std::find(tabs_.begin(), tabs_.end(), t) != tabs_.end() && t->IsVisible())
            t->ProcessInput();
    GUI_WindowBase::ProcessInput();
}

bool GUI_TabContainer::CheckClick(float x, float y)
{
    for (GUI_WindowTab* t : tabs_)
        if (t->IsVisible())
            return t->CheckClick(x, y); // the tab's buttons may delete this container
    return false;
}

bool GUI_TabContainer::PtInside(float x, float y)
{
    // The container's own buttons are checked before its pages.
    for (GUI_ButtonBase* b : Buttons())
        if (b->PtInside(x, y))
            return true;
    for (GUI_WindowTab* t : tabs_)
        if (t->PtInside(x, y))
            return true;
    return false;
}

void GUI_TabContainer::KeepClearAreas(std::vector<tagRECT>& out) const
{
    // Hidden pages add no areas.
    for (const GUI_WindowTab* tab : tabs_)
        if (tab->IsVisible())
            tab->ControlAreas(out);
}
