#include "shell/GUI_ConfirmDialog.h"

#include "engine/GAssert.h"
#include "engine/gfx/GDIText.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_WindowManager.h"
#include "shell/Input.h"

GUI_ConfirmDialog* GUI_ConfirmDialog::PTheWindow = nullptr;

namespace {
// Questions opened so far: tells whether an answer asked a further one.
unsigned QuestionsAsked = 0;
// The screen's own question, and the one over the whole screen.
GUI_ConfirmDialog* ScreenQuestion = nullptr;
GUI_ConfirmDialog* OverScreenQuestion = nullptr;

void SetTop() { GUI_ConfirmDialog::PTheWindow = OverScreenQuestion ? OverScreenQuestion : ScreenQuestion; }
} // namespace

GUI_ConfirmDialog* GUI_ConfirmDialog::Create(const std::string& text, const std::string& title, GUI_Callback callback)
{
    delete ScreenQuestion; // the destructor clears the slot
    ScreenQuestion = new GUI_ConfirmDialog(text, title, callback, false);
    SetTop();
    return ScreenQuestion;
}

GUI_ConfirmDialog* GUI_ConfirmDialog::CreateOverScreen(const std::string& text, const std::string& title,
                                                       GUI_Callback callback)
{
    delete OverScreenQuestion;
    OverScreenQuestion = new GUI_ConfirmDialog(text, title, callback, true);
    SetTop();
    return OverScreenQuestion;
}

GUI_ConfirmDialog* GUI_ConfirmDialog::OverScreen() { return OverScreenQuestion; }

GUI_ConfirmDialog* GUI_ConfirmDialog::OnScreen() { return ScreenQuestion; }

void GUI_ConfirmDialog::AskFirst(const std::string& text, const std::string& title, GUI_Callback callback,
                                 intptr_t argument)
{
    if (text.empty()) {
        if (callback)
            callback(argument);
        return;
    }
    Create(text, title, callback)->argument_ = argument;
}

GUI_ConfirmDialog::GUI_ConfirmDialog(const std::string& text, const std::string& title, GUI_Callback callback,
                                     bool overScreen)
    : GUI_Dialog(true), text_(text), callback_(callback)
{
    ++QuestionsAsked;
    SetTitle(title);
    SetSize(360, 140);
    PlaceCentral();
    UpdateClientArea();
    FitHeightToText();
    // The screen's question is one of its windows; the one over the screen stands in the
    // layer over every screen's, drawn over whatever the mode and its fade show.
    if (overScreen) {
        RemoveFromGUI();
        GUI_GetWindowManager()->AddOverScreen(this);
    } else {
        GUI_GetWindowManager()->AddModal(this);
    }
    GAssert(callback != nullptr, __FILE__, __LINE__);

    const tagRECT& c = GetClientArea();
    ok_ = new GUI_ButtonText("CONFIRM_OK", Confirm, 0);
    ok_->SetPosition(float(c.right - 160), float(c.bottom - kButtonsFromBottom), float(c.right - 15),
                     float(c.bottom - 9));
    AddButton(ok_);
    cancel_ = new GUI_ButtonText("CONFIRM_CANCEL", Close, 0);
    cancel_->SetPosition(float(c.left + 15), float(c.bottom - kButtonsFromBottom), float(c.left + 160),
                         float(c.bottom - 9));
    AddButton(cancel_);
}

GUI_ConfirmDialog::~GUI_ConfirmDialog()
{
    GUI_GetWindowManager()->RemoveModal(this);
    GUI_GetWindowManager()->RemoveOverScreen(this);
    if (OverScreenQuestion == this) {
        OverScreenQuestion = nullptr;
        // What the screen beneath holds under the pointer is seen afresh.
        GetInput()->NoteScreenChange();
    }
    if (ScreenQuestion == this)
        ScreenQuestion = nullptr;
    SetTop();
}

void GUI_ConfirmDialog::FitHeightToText()
{
    const tagRECT& c = GetClientArea();
    GDIText::SetFont(kBoldFontName, kTextSize, false);
    const int textHeight = GDIText::GetTextHeight(text_.c_str(), float(c.right - c.left - 2 * kTextInset));
    // The text, a gap, then the row of buttons at the bottom.
    const int needed = kTextTop + textHeight + kTextToButtons + kButtonsFromBottom;
    const int shortBy = needed - (c.bottom - c.top);
    if (shortBy <= 0)
        return;
    SetSize(float(GetWidth()), float(GetHeight() + shortBy));
    PlaceCentral();
    UpdateClientArea();
}

void GUI_ConfirmDialog::Confirm(intptr_t)
{
    GUI_ConfirmDialog* dialog = PTheWindow;
    const unsigned asked = QuestionsAsked;
    if (dialog && dialog->callback_)
        dialog->callback_(dialog->argument_);
    // An answer that asked a further question leaves that question open.
    if (QuestionsAsked == asked && dialog && (dialog == ScreenQuestion || dialog == OverScreenQuestion))
        delete dialog;
}

void GUI_ConfirmDialog::Close(intptr_t)
{
    delete PTheWindow; // the destructor puts the question beneath, if any, on top
}

bool GUI_ConfirmDialog::AnswerKey(unsigned int key)
{
    if (!PTheWindow)
        return false;
    PTheWindow->HandleKey(key);
    return true;
}

GUI_ButtonBase* GUI_ConfirmDialog::DefaultButton() const { return ok_; }

void GUI_ConfirmDialog::Draw()
{
    GUI_Dialog::Draw();
    const tagRECT& c = GetClientArea();
    GDIText::AddChunk(float(c.left + kTextInset), float(c.top + kTextTop), text_, kBoldFontName, kTextSize,
                      float(c.right - c.left - 2 * kTextInset), 0, 255, 255, 255);
    GDIText::RenderChunks(-1);
}
