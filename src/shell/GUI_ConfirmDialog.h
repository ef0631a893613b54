#pragma once
// A modal yes-or-no question: OK (or Return) calls back, Cancel (or the close button, or
// Escape) just closes. A screen asks one at a time: creating another closes the first. One
// more may stand over the whole screen, whatever it shows (the question whether to quit the
// program): the screen's own question waits beneath it as it was, and is back once it goes.
#include "shell/GUI_Callback.h"
#include "shell/GUI_Dialog.h"

#include <string>

class GUI_ButtonText;

class GUI_ConfirmDialog : public GUI_Dialog {
public:
    // The screen's question. The texts come translated. A null callback is reported; OK
    // then only closes. A question over the screen stays over the new one.
    static GUI_ConfirmDialog* Create(const std::string& text, const std::string& title, GUI_Callback callback);
    // The question over the whole screen (replacing one already there): the window layer
    // over every screen's. No screen draws it or gives it input: the application does,
    // over whatever the screen shows, and it holds every input while it is up.
    static GUI_ConfirmDialog* CreateOverScreen(const std::string& text, const std::string& title,
                                               GUI_Callback callback);
    // The question over the screen, null when none.
    static GUI_ConfirmDialog* OverScreen();
    // The screen's own question (beneath the one over the screen, if that is up), null
    // when none.
    static GUI_ConfirmDialog* OnScreen();
    // Asks first when there is something to ask: with an empty text the callback runs at
    // once; otherwise OK runs it. Either way it gets the argument.
    static void AskFirst(const std::string& text, const std::string& title, GUI_Callback callback,
                         intptr_t argument);
    // The buttons' callbacks: they answer the question on top (PTheWindow).
    static void Confirm(intptr_t);
    static void Close(intptr_t);

    // The open question's answer to a key (Escape no, Return yes); true when a question
    // is open, which takes every key.
    static bool AnswerKey(unsigned int key);

    ~GUI_ConfirmDialog() override;
    void Draw() override;
    GUI_ButtonBase* DefaultButton() const override;

    const std::string& GetText() const { return text_; }
    GUI_ButtonText* GetOKButton() const { return ok_; }
    GUI_ButtonText* GetCancelButton() const { return cancel_; }

    // The question on top, the one answered now: the one over the screen while it is up,
    // else the screen's own.
    static GUI_ConfirmDialog* PTheWindow;

private:
    GUI_ConfirmDialog(const std::string& text, const std::string& title, GUI_Callback callback, bool overScreen);
    // Grows the dialog (360 x 140 at least) until the text ends above the buttons.
    void FitHeightToText();

    static constexpr int kTextInset = 20;
    static constexpr int kTextTop = 10;
    static constexpr int kTextSize = 16;
    static constexpr int kTextToButtons = 12;
    static constexpr int kButtonsFromBottom = 30;

    std::string text_;
    GUI_ButtonText* cancel_ = nullptr; // owned through the button list
    GUI_ButtonText* ok_ = nullptr;
    GUI_Callback callback_ = nullptr;
    intptr_t argument_ = 0;
};
