/*
 * Holds the button kinds. Each kind keeps its own pictures, chooses them from the hover state the
 * base's Process sets, and queues its text through GDIText. Each Draw ends with the base's Draw,
 * so the tool tip goes over the button. Tab buttons add themselves to their page's button list and
 * remove themselves when destroyed. The close button either runs its window's own callback or
 * deletes the window that owns it.
 */
#include "shell/GUI_ButtonTypes.h"

#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/gfx/GDIText.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_Sounds.h"
#include "shell/GUI_TabContainer.h"
#include "shell/GUI_WindowBackground.h"
#include "shell/GUI_WindowBase.h"

#include <algorithm>
#include <cstring>

namespace {

// substr returns a shorter string whole.
std::string Cut63(const std::string& text) { return text.substr(0, 63); }

// A null pointer also leaves the sprite as it was.
void SetSpriteTexture(CTexturedSprite& sprite, const char* texture)
{
    // A name shorter than two characters names no picture.
    if (texture && std::strlen(texture) >= 2)
        sprite.SetTexture(texture);
}

} // namespace

// The button is 160 by 22 pixels, centred across the window and 8 pixels above its foot. Example:
// centre x 400, bottom 600 gives 320..480 across and 570..592 down.
GUI_ButtonText* AddContinueAtFoot(GUI_WindowBase& window, GUI_Callback callback, int tooltipDelay)
{
    const float cx = window.GetCenterX();
    const float bottom = float(window.GetRect().bottom);
    auto* button = new GUI_ButtonText("FMV_CONTINUE", callback, 0);
    button->SetTooltip("FMV_CONTINUE_TOOLTIP", tooltipDelay);
    button->SetPosition(cx - 80.0f, bottom - 30.0f, cx + 80.0f, bottom - 8.0f);
    window.AddButton(button);
    return button;
}

// key_ is declared before text_, so it is already set (a null key as "") when the text is
// translated from it.
GUI_ButtonText::GUI_ButtonText(const char* key, GUI_Callback callback, intptr_t argument)
    : GUI_ButtonBase(callback, argument), key_(key ? key : ""),
      text_(Cut63(GTranslation::GetString(key_.c_str())))
{
    normal_.SetTexture("button.dds");
    highlight_.SetTexture("button_h.dds");
}

void GUI_ButtonText::SetText(const std::string& text)
{
    key_.clear();
    text_ = Cut63(text);
}

void GUI_ButtonText::Draw()
{
    bool enabled = GetEnabled();
    (enabled && state_ == HIGHLIGHTED ? highlight_ : normal_).Set();
    GUI_WindowBackground::DrawTiledBase(GetRect(), 9.0f, enabled ? 1.0f : 0.5f);
    int grey = enabled ? 0 : 64;
    // Starting 8 pixels above the middle centres the 16-point text. Example: top 100 and height 30
    // gives y 107.
    GDIText::AddChunk(float(rect.left), float(rect.top + GetHeight() / 2 - 8), text_, kBoldFontName, 16,
                      float(GetWidth()), 1, grey, grey, grey);
    GUI_ButtonBase::Draw();
}

GUI_ButtonTab::GUI_ButtonTab(const char* key, GUI_WindowTab* tab) : GUI_ButtonText(key, nullptr, 0), tab_(tab)
{
    // The page keeps this pointer to know its tab buttons.
    if (tab_)
        tab_->buttons_.push_back(this);
}

GUI_ButtonTab::~GUI_ButtonTab()
{
    // Leaves the page with no pointer to a deleted button.
    if (tab_)
        tab_->buttons_.erase(std::remove(tab_->buttons_.begin(), tab_->buttons_.end(), this),
                             tab_->buttons_.end());
}

void GUI_ButtonTab::Draw()
{
    const bool current = tab_ && tab_->IsVisible();
    GUI_WindowBackground::DrawTabButton(GetRect(), current ? TEX_WINDOW_CLIENT : TEX_WINDOW_SHADOW, 20.0f,
                                        flipped_);
    // The tab of the page shown is drawn white; the others are drawn light grey.
    const int shade = current ? 255 : 192;
    GDIText::AddChunk(float(rect.left), float(rect.top + GetHeight() / 2 - 7), GetText(), kBoldFontName, 16,
                      float(GetWidth()), 1, shade, shade, shade);
    GUI_ButtonBase::Draw();
}

void GUI_ButtonTab::Click()
{
    // This does not pass through GUI_ButtonBase::Click, so click listeners are not told of tab
    // clicks.
    GUI_GetSounds()->PlaySound(GUI_Sounds::SOUND_CLICK);
    if (tab_)
        tab_->Activate();
}

GUI_IconButton::GUI_IconButton(const char* texture, GUI_Callback callback, intptr_t argument)
    : GUI_ButtonBase(callback, argument)
{
    SetSpriteTexture(normal_, texture);
    // Both sprites share one picture until SetHighlightTexture, so hovering shows no change.
    SetSpriteTexture(highlight_, texture);
}

void GUI_IconButton::SetHighlightTexture(const char* texture)
{
    SetSpriteTexture(highlight_, texture);
}

void GUI_IconButton::PlaceSprite()
{
    for (CTexturedSprite* s : {&normal_, &highlight_}) {
        s->width = float(GetWidth());
        s->height = float(GetHeight());
        s->PlaceLocal(GetCenterX(), GetCenterY());
    }
}

void GUI_IconButton::Draw()
{
    // The sprites are placed again on every draw, so they follow any SetPosition.
    PlaceSprite();
    CTexturedSprite& sprite = state_ == HIGHLIGHTED ? highlight_ : normal_;
    sprite.SetVertexColor(255, 255, 255, GetEnabled() ? 255 : 32);
    sprite.Draw();
    GUI_ButtonBase::Draw();
}

GUI_CloseButton::GUI_CloseButton(GUI_Callback close, intptr_t argument)
    : GUI_IconButton("button_close.dds", close, argument)
{
    SetHighlightTexture("button_close_h.dds");
}

void GUI_CloseButton::Click()
{
    // This must be read before the base Click, after which the button may be gone.
    const bool ownWay = GetCallback() != nullptr;
    GUI_ButtonBase::Click();
    // The window's own way out has run: the window, and this button, may be gone.
    if (ownWay)
        return;
    GUI_WindowBase* owner = GetOwner();
    GAssert(owner != nullptr, "GUI_ButtonTypes", __LINE__);
    delete owner; // deletes this button with it: nothing may follow
}

GUI_CheckButton::GUI_CheckButton(const char* label, GUI_Callback callback, intptr_t argument)
    : GUI_ButtonBase(callback, argument), label_(Cut63(label ? label : ""))
{
    box_.SetTexture("gui_checkbox.dds");
    tick_.SetTexture("gui_checkbox_checked.dds");
    for (CTexturedSprite* s : {&box_, &tick_})
        s->width = s->height = float(kBoxSize);
}

bool GUI_CheckButton::Hits(float x, float y)
{
    int ix = int(x), iy = int(y);
    // Strict comparisons leave the label and the box's edge pixels out. Example: left 100 takes x
    // from 101 to 125.
    return ix > rect.left && ix < rect.left + kBoxSize && iy > rect.top && iy < rect.top + kBoxSize;
}

void GUI_CheckButton::Click()
{
    // A disabled check box ignores clicks: it neither flips nor takes them.
    if (!GetEnabled())
        return;
    // The box flips before the base Click, so the callback reads the new state.
    checked_ = !checked_;
    GUI_ButtonBase::Click();
}

void GUI_CheckButton::Draw()
{
    float cx = float(rect.left) + kBoxSize / 2.0f;
    float cy = float(rect.top) + kBoxSize / 2.0f;
    box_.PlaceLocal(cx, cy);
    box_.Draw();
    if (checked_) {
        tick_.PlaceLocal(cx, cy);
        tick_.Draw();
    }
    GDIText::Begin();
    GDIText::SetFont(kBoldFontName, 18, false);
    // The label starts 13 pixels past the 26-pixel box.
    GDIText::RenderText(float(rect.left + 39), float(rect.top + 7), label_.c_str(), 0.0f);
    GDIText::End();
    GUI_ButtonBase::Draw();
}
