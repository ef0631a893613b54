#include "shell/GUI_ButtonBase.h"

#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "shell/GUI_Sounds.h"
#include "shell/GUI_Tooltip.h"
#include "shell/GUI_WindowBase.h"
#include "shell/GUI_WindowManager.h"
#include "shell/Input.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<GUI_ButtonBase::ClickListener>& ClickListeners()
{
    static std::vector<GUI_ButtonBase::ClickListener> listeners;
    return listeners;
}

} // namespace

Permit GUI_LeavingPermit() { return Permit::No(GTranslation::GetString("LEAVING_TOOLTIP")); }

void GUI_ButtonBase::AddClickListener(ClickListener listener)
{
    auto& l = ClickListeners();
    if (listener && std::find(l.begin(), l.end(), listener) == l.end())
        l.push_back(listener);
}

GUI_ButtonBase::GUI_ButtonBase(GUI_Callback callback, intptr_t argument)
    : callback_(callback), argument_(argument)
{
}

GUI_ButtonBase::~GUI_ButtonBase()
{
    delete tooltip_;
    // A control going away changes what is under the pointer (a list rebuilt).
    GetInput()->DisarmButton(this);
    GetInput()->NoteControlsChange();
}

void GUI_ButtonBase::Draw()
{
    if (tooltip_)
        tooltip_->Draw();
}

void GUI_ButtonBase::SetPosition(float l, float t, float r, float b)
{
    GUI_BaseElement::SetPosition(l, t, r, b);
    if (!tooltip_)
        return;
    // A tip fixed beside its button follows it there: below, it would cover what lies under
    // the button (the next card's price in the shop, whose cards are placed as they draw).
    if (tipPlace_ != TIP_AT_MOUSE)
        PlaceTooltip();
    else
        tooltip_->SetPosition(GetCenterX() - float(tooltip_->GetWidth()) / 2.0f, float(rect.bottom));
}

bool GUI_ButtonBase::CheckClick(float x, float y)
{
    if (!enabled_ || !visible_ || !Hits(x, y) || !GetInput()->MayTakePress(this))
        return false;
    GetInput()->ArmButton(this);
    return true;
}

void GUI_ButtonBase::Release(float x, float y)
{
    if (enabled_ && visible_ && Hits(x, y))
        Click();
}

void GUI_ButtonBase::Click()
{
    if (!enabled_)
        return;
    // A listener or the callback may delete this button: copy what is needed first and
    // touch no member afterwards.
    GUI_Callback callback = callback_;
    intptr_t argument = argument_;
    // Whatever the click brings up is read without the tip over it.
    if (tooltip_)
        tooltip_->Dismiss();
    if (!name_.empty()) {
        std::vector<ClickListener> listeners = ClickListeners();
        std::string name = name_;
        for (ClickListener l : listeners)
            l(name);
    }
    if (callback) {
        GUI_GetSounds()->PlaySound(GUI_Sounds::SOUND_CLICK);
        callback(argument);
    }
}

void GUI_ButtonBase::Process()
{
    CInput* input = GetInput();
    if (input->IsMouseMovesEaten() || !PtInside(input->MouseX(), input->MouseY())) {
        state_ = NORMAL;
        return;
    }
    if (enabled_) {
        bool modalUp = GUI_GetWindowManager()->ModalWindowsActive();
        state_ = (!modalUp || (owner_ && owner_->IsModal())) ? HIGHLIGHTED : NORMAL;
    }
    if (tooltip_) {
        tooltip_->Ping();
        PlaceTooltip();
        input->EatMouseMoves();
    }
}

void GUI_ButtonBase::PlaceTooltip()
{
    constexpr float kGap = 4.0f;
    const float w = float(tooltip_->GetWidth()), h = float(tooltip_->GetHeight());
    const float top = float(rect.top) - kGap - h, below = float(rect.bottom) + kGap;
    const float left = float(rect.left) - kGap - w, right = float(rect.right) + kGap;
    const float centredY = GetCenterY() - h / 2.0f;
    switch (tipPlace_) {
    case TIP_ABOVE:
        tooltip_->SetPosition(float(rect.right) - w, top >= GUI_Tooltip::EDGE ? top : below);
        break;
    case TIP_LEFT:
        tooltip_->SetPosition(left >= GUI_Tooltip::EDGE ? left : right, centredY);
        break;
    case TIP_RIGHT:
        tooltip_->SetPosition(right + w <= D3DEngine::W - GUI_Tooltip::EDGE ? right : left, centredY);
        break;
    default:
        tooltip_->AutoPosition();
        break;
    }
}

void GUI_ButtonBase::SetRawTooltip(const std::string& text, int delay)
{
    delete tooltip_;
    tooltip_ = new GUI_Tooltip(text, delay);
    usualTip_ = text;
    usualDelay_ = delay;
    reasonShown_ = false;
    ShowTipForState();
}

void GUI_ButtonBase::SetTooltip(const char* key, int delay)
{
    SetRawTooltip(GTranslation::GetString(key), delay);
}

void GUI_ButtonBase::Follow(const Permit& may)
{
    enabled_ = may.ok;
    greyedReason_ = may.ok ? std::string() : may.why;
    ShowTipForState();
}

void GUI_ButtonBase::SetVisible(bool v)
{
    visible_ = enabled_ = v;
    if (v)
        greyedReason_.clear();
    ShowTipForState();
}

void GUI_ButtonBase::ShowTipForState()
{
    if (!enabled_ && visible_ && !greyedReason_.empty()) {
        // The same tip, so one that is showing keeps showing, with the new words.
        if (!tooltip_)
            tooltip_ = new GUI_Tooltip(greyedReason_, usualDelay_);
        else if (tooltip_->GetText() != greyedReason_)
            tooltip_->SetText(greyedReason_);
        reasonShown_ = true;
    } else if (reasonShown_) {
        reasonShown_ = false;
        if (usualTip_.empty()) {
            // A button that only had something to say while greyed has no tip now.
            delete tooltip_;
            tooltip_ = nullptr;
        } else {
            tooltip_->SetText(usualTip_);
        }
    }
}
