#pragma once
// The life cycle every full-screen page of a day's activity shares. The page opens with
// the keys and a fade in; its leave action starts one fade out, once, whatever is clicked
// or pressed meanwhile; the fade's end deletes the page and then ends the day, in that one
// order, so whatever the end of the day opens finds the page gone. A page deleted any
// other way (a new game, a load) gives the keys back, and no fade still on its way closes
// it or ends a day for it.
//
// A page holds one as a member beside its static PTheWindow and Close:
//
//   GUI_MyPage::GUI_MyPage() : page_(this, &GUI_MyPage::Close) { PTheWindow = this; ...; page_.Open(); }
//   void GUI_MyPage::Finish(intptr_t) { if (PTheWindow) PTheWindow->page_.Leave(); }
//   void GUI_MyPage::Close(intptr_t) { GUI_Page::Close(PTheWindow.Get()); }
#include "shell/GUI_Callback.h"

class GUI_WindowBase;

class GUI_Page {
public:
    // `close` is the page's static Close, which its fade out ends in.
    GUI_Page(GUI_WindowBase* window, GUI_Callback close);
    // Gives the keys back and drops the close (or the other way out) of a fade still on
    // its way.
    ~GUI_Page();
    GUI_Page(const GUI_Page&) = delete;
    GUI_Page& operator=(const GUI_Page&) = delete;

    // The page has placed and registered itself: it takes the keys and fades in (a page
    // that stands at once, without a fade, asks for none).
    void Open(bool fadeIn = true);
    // The leave action: the first call fades out and then calls close(argument), or
    // `then` for a page with a second way out that opens another screen in its place; a
    // later call does nothing and answers false.
    bool Leave(intptr_t argument = 0, GUI_Callback then = nullptr);
    bool IsLeaving() const { return leaving_; }

    // The end of the page: deletes the window, then, when asked, ends the day. A window
    // already gone (a new game or a load put it away, and its day with it) ends nothing.
    static void Close(GUI_WindowBase* window, bool endDay = true);

private:
    GUI_WindowBase* window_;
    GUI_Callback close_;
    GUI_Callback leavingTo_ = nullptr;
    bool leaving_ = false;
};
