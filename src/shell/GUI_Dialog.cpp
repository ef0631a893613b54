/*
 * Windows get a common framed body here. The constructor optionally adds a close button and
 * registers the window with the GUI. Draw places that button, recomputes the client area from the
 * margins, and draws the shadow, frame, client panel, buttons and a title centred and fitted to
 * the room. HandleKey maps Escape to the close button and Return to the default button.
 */
#include "shell/GUI_Dialog.h"

#include "engine/gfx/GDIText.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_FitText.h"
#include "shell/GUI_Fonts.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUI_WindowBackground.h"
#include "shell/GUI_WindowManager.h"

namespace {

constexpr int kTitleSize = 24;
// The close button stands 10..34 px in from the right, with a little room beside it.
constexpr float kCloseRoom = 38.0f;

} // namespace

GUI_Dialog::GUI_Dialog(bool withCloseButton) : sprite_(std::make_unique<BaseSprite>())
{
    if (withCloseButton) {
        closeButton_ = new GUI_CloseButton;
        AddButton(closeButton_);
    }
    AddToGUI();
}

GUI_Dialog::~GUI_Dialog() = default;

void GUI_Dialog::HandleKey(unsigned int key)
{
    // Escape uses the close button only while it is still among the dialog's buttons and enabled;
    // otherwise the dialog deletes itself, so nothing of it may be touched after this call.
    if (key == kKeyEscape) {
        // The close button's own action: a screen may end its day or clear its slot there.
        if (closeButton_ && HasButton(closeButton_) && closeButton_->GetEnabled())
            closeButton_->Click();
        else
            delete this;
    } else if (key == kKeyReturn) {
        GUI_ButtonBase* answer = DefaultButton();
        // Return does nothing when there is no default button or when it is hidden or disabled.
        if (answer && answer->IsVisible() && answer->GetEnabled())
            answer->Click();
    }
}

void GUI_Dialog::UpdateClientArea()
{
    const tagRECT& r = GetRect();
    clientArea_.left = int(float(r.left) + marginH_);
    clientArea_.right = int(float(r.right) - marginH_);
    clientArea_.top = int(float(r.top) + marginTop_);
    clientArea_.bottom = int(float(r.bottom) - marginBottom_);
}

void GUI_Dialog::Draw()
{
    GUI_GetWindowManager()->NoteDrawn(this);
    const tagRECT& r = GetRect();
    const bool closable = closeButton_ && HasButton(closeButton_);
    if (closable)
        closeButton_->SetPosition(float(r.right - 34), float(r.top + 10), float(r.right - 10),
                                  float(r.top + 34));
    // The client area is recomputed each frame, so it follows any resize or move.
    UpdateClientArea();
    GUI_WindowBackground::DrawDropShadow(r, 30.0f, 6);
    GUI_WindowBackground::DrawTiled(r, TEX_WINDOW, 30.0f, 1.0f);
    GUI_WindowBackground::DrawTiled(clientArea_, TEX_WINDOW_CLIENT, 20.0f, 1.0f);
    DrawButtons();
    if (title_.empty())
        return;
    // Centred, so kept as clear of the left edge as of the close button at the right.
    const float room = float(GetWidth()) - 2.0f * (closable ? kCloseRoom : marginH_);
    const std::string shown = GUI_FitText(title_, kBoldFontName, kTitleSize, room);
    const float width = GUI_TextWidth(shown, {kBoldFontName, kTitleSize, room});
    const float left = float(r.left) + (float(GetWidth()) - width) / 2.0f;
    GDIText::SetFont(kBoldFontName, kTitleSize, false);
    // The title's box, one line tall, is recorded in titleArea_.
    titleArea_ = {int(left), r.top + 10, int(left + width + 0.5f), r.top + 10 + GDIText::GetLineHeight()};
    GDIText::AddChunk(float(r.left), float(r.top + 10), shown, kBoldFontName, kTitleSize, float(GetWidth()), 1, 255,
                      255, 255);
}
