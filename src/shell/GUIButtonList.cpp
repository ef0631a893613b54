/*
 * Keeps an ordered list of buttons and deletes any still listed when the list is destroyed.
 * Drawing, per-frame processing and click checks each walk a copy of the list and skip any entry
 * no longer listed, so a button callback may add, remove or delete buttons mid-walk.
 */
#include "shell/GUIButtonList.h"

#include "engine/GAssert.h"
#include "shell/GUI_ButtonBase.h"
#include "shell/Input.h"

#include <algorithm>

GUIButtonList::~GUIButtonList() { ClearButtons(); }

void GUIButtonList::AddButton(GUI_ButtonBase* button)
{
    GAssert(button != nullptr, "GUIButtonsList", __LINE__);
    if (button)
        buttons_.push_back(button);
}

void GUIButtonList::RemoveButton(GUI_ButtonBase* button)
{
    GAssert(button != nullptr, "GUIButtonsList", __LINE__);
    // Removes every copy of the pointer but does not delete the button, which the caller then has
    // to delete.
    buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), button), buttons_.end());
}

bool GUIButtonList::HasButton(const GUI_ButtonBase* button) const
{
    return std::find(buttons_.begin(), buttons_.end(), button) != buttons_.end();
}

void GUIButtonList::DrawButtons()
{
    // Walks a copy because a Draw may change the list; HasButton skips buttons removed meanwhile.
    std::vector<GUI_ButtonBase*> snapshot = buttons_;
    for (GUI_ButtonBase* b : snapshot)
        if (HasButton(b) && b->IsVisible())
            b->Draw();
}

void GUIButtonList::ProcessInput()
{
    std::vector<GUI_ButtonBase*> snapshot = buttons_;
    for (GUI_ButtonBase* b : snapshot)
        if (HasButton(b))
            b->Process();
}

bool GUIButtonList::CheckClick()
{
    return CheckButtonsAt(GetInput()->MouseX(), GetInput()->MouseY());
}

bool GUIButtonList::CheckButtonsAt(float x, float y)
{
    std::vector<GUI_ButtonBase*> snapshot = buttons_;
    for (GUI_ButtonBase* b : snapshot) {
        if (!HasButton(b))
            continue;
        if (b->CheckClick(x, y))
            return true; // the callback may have deleted this list: touch nothing more
    }
    return false;
}

void GUIButtonList::ClearButtons()
{
    // Each button is unlisted before it is deleted, so a destructor that looks at the
    // list never sees a dangling entry.
    while (!buttons_.empty()) {
        GUI_ButtonBase* b = buttons_.front();
        buttons_.erase(buttons_.begin());
        delete b;
    }
}
