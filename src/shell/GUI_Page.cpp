/*
 * Opening takes the input and may fade in; Leave starts a single fade out, whose callback ends in
 * the page's static Close, which deletes the window before it asks for the day's end.
 */
#include "shell/GUI_Page.h"

#include "shell/GUI_DayEnd.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_ScreenFader.h"
#include "shell/GUI_WindowBase.h"

GUI_Page::GUI_Page(GUI_WindowBase* window, GUI_Callback close) : window_(window), close_(close) {}

GUI_Page::~GUI_Page()
{
    GUI_GetFader()->CancelCallback(close_);
    if (leavingTo_)
        GUI_GetFader()->CancelCallback(leavingTo_);
    GUI_GetGUI()->RemoveInputHandler(window_);
}

void GUI_Page::Open(bool fadeIn)
{
    GUI_GetGUI()->SetInputHandler(window_);
    if (fadeIn)
        GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_IN);
}

bool GUI_Page::Leave(intptr_t argument, GUI_Callback then)
{
    // leaving_ is never cleared, so every later call starts no fade and answers false.
    if (leaving_)
        return false;
    leaving_ = true;
    leavingTo_ = then ? then : close_;
    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_OUT, leavingTo_, argument);
    return true;
}

void GUI_Page::Close(GUI_WindowBase* window, bool endDay)
{
    if (!window)
        return;
    delete window;
    if (endDay)
        GUI_DayEnd::Request();
}
