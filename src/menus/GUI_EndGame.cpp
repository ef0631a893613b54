/*
 * Runs the end-of-game verdict screen as one window, created on first use and kept for the whole
 * run. Activate opens it as a story screen, builds hidden Main menu and Continue buttons, mutes
 * the music, starts the timer and fades in. It then lets ChooseText fill every string and start a
 * crowd sound from SIM_Verdict::Judge and the statistics. Draw reveals the buttons once
 * kButtonDelayMs has passed and draws two LED bars, with the lit count from LitLeds and the
 * colours from LedTexture. Both buttons and Clear go through Leave, which stops the crowd,
 * deactivates the window, takes the simulation out of end-game mode and restores music and the
 * statistics timer.
 */
#include "menus/GUI_EndGame.h"

#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "menus/GUI_StoryScreens.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_ScreenFader.h"
#include "shell/GUI_Sounds.h"
#include "shell/GUI_WindowManager.h"
#include "shell/GUI_Application.h"
#include "sim/SIM_GameMode.h"
#include "sim/SIM_SIM.h"
#include "sim/SIM_Statistics.h"
#include "sim/SIM_Verdict.h"

#include <cmath>
#include <cstdio>

GUI_EndGame* GUI_GetEndGame()
{
    // Created on the first call and never deleted; every caller gets the same window.
    static GUI_EndGame* screen = new GUI_EndGame;
    return screen;
}

GUI_EndGame::GUI_EndGame()
{
    // The window survives restarts; Clear is what puts it away for a new or loaded game.
    SetCloseOnRestart(false);
    led_.width = 14.0f;
    led_.height = 5.0f;
    // Each 14×5 LED is turned a quarter turn, so the 5-unit steps in DrawBar set them side by
    // side.
    led_.Rotate(90.0f);
}

int GUI_EndGame::LitLeds(float fraction)
{
    // A non-finite fraction counts as 0, and the result is never below one LED. So 0.5 lights 60,
    // 0.004 lights int(0.48) = 0 and is raised to 1, and 1.5 is clamped to light all 120.
    const float f = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
    return std::max(1, int(kLeds * f));
}

const char* GUI_EndGame::LedTexture(int led, int lit)
{
    // LEDs at or past the lit count are black. Lit LEDs 0–83 are green, 84–101 yellow and 102–119
    // red.
    if (led >= lit)
        return "mix_led_black.bmp";
    if (led >= 102)
        return "mix_led_red.bmp";
    if (led >= 84)
        return "mix_led_yellow.bmp";
    return "mix_led_green.bmp";
}

void GUI_EndGame::Activate()
{
    // A second Activate while active changes nothing, so the sound and timer are not restarted.
    if (active_)
        return;
    const float w = D3DEngine::W, h = D3DEngine::H;
    active_ = true;
    GUI_OpenStoryScreen(this);
    // Old buttons are cleared before new ones are made, so reactivating after Deactivate never
    // leaves duplicates.
    ClearButtons();
    mainMenu_ = new GUI_ButtonText("ENDGAME_MAINMENU", MainMenu, 0);
    mainMenu_->SetTooltip("ENDGAME_MAINMENU_TOOLTIP", 0);
    mainMenu_->SetPosition(w - 140.0f, h - 40.0f, w - 10.0f, h - 10.0f);
    AddButton(mainMenu_);
    continue_ = new GUI_ButtonText("ENDGAME_CONTINUE", Continue, 0);
    continue_->SetTooltip("ENDGAME_CONTINUE_TOOLTIP", 0);
    continue_->SetPosition(10.0f, h - 40.0f, 150.0f, h - 10.0f);
    AddButton(continue_);
    // Return presses Continue, once the button is visible.
    SetReturnButton(continue_);
    // Hidden buttons take no click: nothing ends the game before the verdict is read.
    mainMenu_->SetVisible(false);
    continue_->SetVisible(false);
    GUI_GetSounds()->MuteMusic();
    timer_.StartTimer();
    picture_.width = 295.0f;
    picture_.height = 691.0f;
    picture_.PlaceLocal(155.0f, h / 2.0f);
    picture_.SetTexture("gamemode_signed.jpg");
    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_IN);
    ChooseText();
}

void GUI_EndGame::ChooseText()
{
    title_ = GTranslation::GetString("ENDGAME_TITLE");
    text_ = GTranslation::GetString("ENDGAME_TEXT");
    fameLabel_ = GTranslation::GetString("ENDGAME_FAME");
    fortuneLabel_ = GTranslation::GetString("ENDGAME_FORTUNE");
    gigsLabel_ = GTranslation::GetString("ENDGAME_GIGSPLAYED");
    audienceLabel_ = GTranslation::GetString("ENDGAME_TOTALAUDIENCE");

    const SIM_Verdict verdict = SIM_Verdict::Judge();
    fameFraction_ = verdict.fameShare;
    fameVerdict_ = verdict.fameText;
    char buffer[64];
    // A non-finite fame prints as 0.00. Otherwise it is shown to two decimals.
    std::snprintf(buffer, sizeof buffer, "%.2f", std::isfinite(verdict.fame) ? double(verdict.fame) : 0.0);
    fameValue_ = buffer;

    fortuneFraction_ = verdict.fortuneShare;
    fortuneVerdict_ = verdict.fortuneText;
    fortuneValue_ = FormatMoney(double(verdict.earned));

    // The verdict picks a cheer or polite clapping. The chosen path is kept so it can be queried,
    // and the channel is kept so Leave can stop it.
    crowdSound_ = verdict.cheer ? "data/sounds/crowd_small_cheer.ogg" : "data/sounds/crowd_small_clap.ogg";
    crowd_ = GUI_GetSounds()->PlaySound(crowdSound_.c_str(), false);

    const SIM_Statistics* stats = SIM_GetStatistics();
    gigsValue_ = NumToDelimitedChar(stats->GetIntCounter(SIM_Statistics::GIGS_PLAYED));
    audienceValue_ = NumToDelimitedChar(stats->GetIntCounter(SIM_Statistics::TOTAL_AUDIENCE));
}

void GUI_EndGame::DrawBar(float x, float y, float fraction)
{
    const int lit = LitLeds(fraction);
    // The bar is 120 LEDs on a 5-unit step, covering x to x+595. Each LED is drawn twice, 20 units
    // apart, giving two identical rows.
    for (int i = 0; i < kLeds; ++i) {
        led_.SetTexture(LedTexture(i, lit));
        const float lx = x + 5.0f * i;
        led_.PlaceLocal(lx, y);
        led_.Draw();
        led_.PlaceLocal(lx, y + 20.0f);
        led_.Draw();
    }
}

void GUI_EndGame::Draw()
{
    timer_.Update();
    const float w = D3DEngine::W;
    GetD3DEngine()->ClearScreen(0xFF000000u);
    picture_.Draw();
    // Both buttons must exist. Deactivate nulls them, so a late frame after leaving cannot reveal
    // anything.
    if (timer_.GetElapsed() > kButtonDelayMs && mainMenu_ && continue_) {
        mainMenu_->SetVisible(true);
        continue_->SetVisible(true);
    }
    DrawButtons();
    auto text = [](float x, float y, const std::string& s, int size, float width, int align) {
        GDIText::AddChunk(x, y, s, kBoldFontName, size, width, align, 255, 255, 255);
    };
    text(300.0f, 60.0f, title_, 28, w - 300.0f, 1);
    text(300.0f, 105.0f, text_, 20, w - 320.0f, 0);
    text(300.0f, 200.0f, fameLabel_, 24, w - 370.0f, 0);
    // Label and value share one box, left- and right-aligned, so they sit on opposite ends of the
    // same line.
    text(300.0f, 200.0f, fameValue_, 24, w - 370.0f, 2);
    text(300.0f, 230.0f, fameVerdict_, 20, w - 320.0f, 0);
    DrawBar(300.0f, 320.0f, fameFraction_);
    text(300.0f, 400.0f, fortuneLabel_, 24, w - 370.0f, 0);
    text(300.0f, 400.0f, fortuneValue_, 24, w - 370.0f, 2);
    text(300.0f, 430.0f, fortuneVerdict_, 20, w - 320.0f, 0);
    DrawBar(300.0f, 520.0f, fortuneFraction_);
    text(300.0f, 600.0f, gigsLabel_, 20, 380.0f, 0);
    text(700.0f, 600.0f, gigsValue_, 20, 200.0f, 0);
    text(300.0f, 630.0f, audienceLabel_, 20, 380.0f, 0);
    text(700.0f, 630.0f, audienceValue_, 20, 200.0f, 0);
    GDIText::RenderChunks(-1);
}

void GUI_EndGame::Leave()
{
    // The crowd sound is stopped and its channel reset before the window deactivates, so no cheer
    // plays on into the next screen.
    GUI_GetSounds()->StopSound(crowd_);
    crowd_ = {};
    Deactivate();
    // The player has read the verdict: the days run whole again.
    SIM_GetSim()->DeactivateEndGame();
    GUI_GetSounds()->ResumeMusic();
    SIM_GetStatistics()->StartTimer();
}

void GUI_EndGame::MainMenu(intptr_t)
{
    GUI_EndGame* screen = GUI_GetEndGame();
    // Once the verdict has been left, further presses of either button do nothing.
    if (!screen->active_)
        return;
    screen->Leave();
    GUI_GetApplication()->SetGameInProgress(false);
    SIM_GetGameMode()->Reset();
    GUI_GetApplication()->SetGameMode(GUI_Application::MODE_MAINMENU);
}

void GUI_EndGame::Continue(intptr_t)
{
    GUI_EndGame* screen = GUI_GetEndGame();
    if (!screen->active_)
        return;
    screen->Leave();
}

void GUI_EndGame::Deactivate()
{
    active_ = false;
    GUI_GetWindowManager()->RemoveModal(this);
    ClearButtons();
    // The pointers are nulled because ClearButtons has just released the buttons they named.
    mainMenu_ = continue_ = nullptr;
}

void GUI_EndGame::Clear()
{
    // Clear does nothing unless the verdict is showing, so clearing an idle screen leaves sound
    // and music alone.
    if (!active_)
        return;
    Leave();
}
