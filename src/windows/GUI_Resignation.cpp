/*
 * Shows a full-screen notice that a musician has left, with a title naming them, a fixed text, a
 * fame-loss line and their portrait under a red cross. Create replaces any notice already open.
 * The constructor registers itself in PTheWindow, takes the input, fades in and postpones the
 * daily options. OK starts a single fade-out whose callback is Close. Close resumes the daily
 * options and closes the window. The destructor cancels a pending Close and gives the input back.
 */
#include "windows/GUI_Resignation.h"

#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_GameLink.h"
#include "shell/GUI_ScreenFader.h"
#include "shell/GUI_Sounds.h"
#include "sim/SIM_Musician.h"

#include <cmath>
#include <cstdio>

GUI_WindowSlot<GUI_Resignation> GUI_Resignation::PTheWindow;

void GUI_Resignation::Create(SIM_Musician* musician, float fameLoss)
{
    GAssert(musician != nullptr, __FILE__, __LINE__);
    // The return keeps a null musician away from the constructor, which dereferences it.
    if (!musician)
        return;
    // The constructor stores itself in PTheWindow, so the result of new needs no keeping here.
    delete PTheWindow.Get();
    new GUI_Resignation(musician, fameLoss);
}

std::string GUI_Resignation::EffectLine(float fameLoss)
{
    char number[48];
    // The sign is dropped here and written by hand below. A NaN or infinite loss prints as 0. For
    // example, -12.6 formats as "13" and becomes " -13", and 0.3 formats as "0" and becomes " 0".
    std::snprintf(number, sizeof number, "%.0f", std::isfinite(fameLoss) ? std::fabs(double(fameLoss)) : 0.0);
    // A loss that rounds to nothing reads "0", not "-0".
    const std::string shown = std::string(number) == "0" ? " 0" : std::string(" -") + number;
    return GTranslation::GetString("RESIGN_EFFECT") + shown;
}

GUI_Resignation::GUI_Resignation(const SIM_Musician* musician, float fameLoss)
{
    PTheWindow = this;
    AddToGUI();
    MakeFullScreenWindow();

    portrait_.width = portrait_.height = 200.0f;
    const std::string portrait = musician->GetPortraitTexture();
    // With no portrait the sprite gets no texture, and Draw then skips it.
    if (!portrait.empty())
        portrait_.SetTexture(portrait);
    cross_.width = cross_.height = 260.0f;
    cross_.SetTexture("redx.dds");
    cross_.SetVertexColor(255, 255, 255, 192);
    // The frame is 200 * 13 / 12, about 216.7, so it shows as a border around the 200-pixel
    // portrait.
    frame_.width = frame_.height = 200.0f * 13.0f / 12.0f;

    GUI_GetSounds()->PlaySound("data/sounds/ahh.ogg", false);
    title_ = GTranslation::GetString("RESIGN_TITLE");
    GTranslation::ReplaceToken(title_, "<RESIGNEE>", musician->GetFullName());
    text_ = GTranslation::GetString("RESIGN_TEXT");
    effect_ = EffectLine(fameLoss);

    // The continue button calls OK.
    continue_ = AddContinueAtFoot(*this, &GUI_Resignation::OK, 60);

    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_IN);
    GUI_GetGUI()->SetInputHandler(this);
    // Resignations come in the night: the morning's page waits until this is read.
    GUI_GetGameLink()->PostponeDailyOptions(this);
}

GUI_Resignation::~GUI_Resignation()
{
    // This stops a fade-out still running from calling Close once this notice is gone.
    GUI_GetFader()->CancelCallback(&GUI_Resignation::Close);
    GUI_GetGUI()->RemoveInputHandler(this);
}

void GUI_Resignation::OK(intptr_t)
{
    GUI_Resignation* notice = PTheWindow;
    // leaving_ makes a second click while the fade-out runs do nothing, so only one fade and one
    // Close are started.
    if (!notice || notice->leaving_)
        return;
    notice->leaving_ = true;
    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_OUT, &GUI_Resignation::Close, 0);
}

void GUI_Resignation::Close(intptr_t)
{
    GUI_Resignation* notice = PTheWindow;
    if (!notice)
        return;
    // This is paired with the postpone in the constructor, and runs before the window is closed.
    GUI_GetGameLink()->ResumeDailyOptions(notice);
    CloseWin(notice);
}

void GUI_Resignation::Draw()
{
    const float W = D3DEngine::W, H = D3DEngine::H;
    D3DEngine* d3d = GetD3DEngine();
    d3d->ClearScreen();
    GUI_WindowBase::Draw();
    GDIText::AddChunk(100.0f, 180.0f, title_, kBoldFontName, 32, W - 200.0f, 0, 255, 255, 255);
    GDIText::AddChunk(100.0f, 230.0f, text_, kBoldFontName, 18, W - 200.0f, 0, 255, 255, 255);
    GDIText::AddChunk(100.0f, H - 60.0f, effect_, kBoldFontName, 20, W - 200.0f, 1, 255, 255, 255);
    const float cx = W / 2.0f, cy = 500.0f;
    frame_.PlaceLocal(cx, cy);
    portrait_.PlaceLocal(cx, cy);
    cross_.PlaceLocal(cx, cy);
    // The bound texture is cleared before the frame is drawn.
    d3d->SetTexture(0, 0);
    frame_.Draw();
    if (!portrait_.GetTextureName().empty())
        portrait_.Draw();
    cross_.Draw();
    // The text queued above is rendered after the sprites.
    GDIText::RenderChunks(-1);
}
