/*
 * Shows one caption full screen on black, its grey level fading in from the timer and its continue
 * button appearing after a delay. Initialise either shows the text at once or queues it while a
 * caption is up. Continue takes the next queued caption and shows it, or, when none waits, takes
 * the screen down and fires the stored one-shot callback. Show rebuilds the button, registers the
 * screen as fullscreen window and input handler, and restarts the timer that Draw reads. Clear
 * drops the queue and the callback without firing it.
 */
#include "menus/GUI_FMVScreen.h"

#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_WindowManager.h"

GUI_FMVScreen* GUI_GetFMV()
{
    // One instance, never deleted, which the static Continue reaches through this function.
    static GUI_FMVScreen* screen = new GUI_FMVScreen;
    return screen;
}

GUI_FMVScreen::GUI_FMVScreen()
{
    // A story screen lives for the whole run; a new game clears it rather than deleting it.
    SetCloseOnRestart(false);
}

void GUI_FMVScreen::Initialise(const char* text)
{
    // A null text is shown as an empty caption rather than dropped.
    const std::string caption = text ? text : "";
    if (up_) {
        waiting_.push_back(caption);
        return;
    }
    Show(caption);
}

void GUI_FMVScreen::Show(const std::string& text)
{
    const float w = D3DEngine::W, h = D3DEngine::H;
    SetPosition(0.0f, 0.0f, w, h);
    ClearButtons();
    continue_ = new GUI_ButtonText("FMV_CONTINUE", Continue, 0);
    continue_->SetTooltip("FMV_CONTINUE_TOOLTIP", 0);
    continue_->SetPosition(w / 2.0f - 80.0f, h - 30.0f, w / 2.0f + 80.0f, h - 8.0f);
    AddButton(continue_);
    GUI_GetWindowManager()->AddFullscreen(this);
    GUI_GetGUI()->SetInputHandler(this);
    text_ = text;
    timer_.StartTimer();
    continue_->SetVisible(false);
    up_ = true;
}

int GUI_FMVScreen::GreyAt(double elapsedMs)
{
    // The negated test also catches NaN, giving 0; for example, 1000 ms with a 2000 ms fade gives
    // int(127.5) = 127.
    if (!(elapsedMs >= 0.0))
        return 0;
    if (elapsedMs >= kFadeInMs)
        return 255;
    return int(255.0 * elapsedMs / kFadeInMs);
}

void GUI_FMVScreen::Draw()
{
    timer_.Update();
    const double elapsed = timer_.GetElapsed();
    // Every Show hides the button again, so each queued caption waits its own 3000 ms.
    if (elapsed > kButtonDelayMs && continue_)
        continue_->SetVisible(true);
    const int grey = GreyAt(elapsed);
    GetD3DEngine()->ClearScreen(0xFF000000u);
    // What was queued before is not story text: it never waits for the typewriter.
    GDIText::RenderChunks(-1);
    GDIText::AddChunk(150.0f, D3DEngine::H / 2.0f - 80.0f, text_, kBoldFontName, 32, D3DEngine::W - 300.0f, 0,
                      grey, grey, grey);
    GDIText::RenderChunks(-1);
    GUI_WindowBase::Draw();
    GDIText::RenderChunks(-1);
}

void GUI_FMVScreen::Continue(intptr_t)
{
    GUI_FMVScreen* screen = GUI_GetFMV();
    if (!screen->waiting_.empty()) {
        std::string next = screen->waiting_.front();
        screen->waiting_.pop_front();
        screen->Show(next);
        return;
    }
    screen->up_ = false;
    GUI_GetWindowManager()->RemoveFullscreen(screen);
    GUI_GetGUI()->RemoveInputHandler(screen);
    // The callback is cleared before it runs, so a callback that sets a new one keeps it and is
    // not fired twice.
    if (GUI_Callback read = screen->whenRead_) {
        screen->whenRead_ = nullptr;
        read(0);
    }
}

void GUI_FMVScreen::Clear()
{
    waiting_.clear();
    up_ = false;
    whenRead_ = nullptr;
    GUI_GetWindowManager()->RemoveFullscreen(this);
    GUI_GetGUI()->RemoveInputHandler(this);
}
