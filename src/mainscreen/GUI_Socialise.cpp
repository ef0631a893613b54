#include "mainscreen/GUI_Socialise.h"

#include "career/SIM_Relax.h"
#include "engine/GTranslation.h"
#include "engine/LibTextEngine.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_Fonts.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Screens.h"

#include <cstdio>

GUI_WindowSlot<GUI_Socialise> GUI_Socialise::PTheWindow;

GUI_Socialise* GUI_Socialise::Create()
{
    delete PTheWindow.Get();
    return new GUI_Socialise;
}

GUI_Socialise::GUI_Socialise()
{
    PTheWindow = this;
    MakeFullScreenWindow();
    const tagRECT& r = GetRect();
    const float cx = GetCenterX();
    continue_ = new GUI_ButtonText("RELAX_CONTINUE", Finish, 0);
    continue_->SetTooltip("RELAX_CONTINUE_TOOLTIP", 0);
    continue_->SetPosition(cx - 80.0f, float(r.bottom - 30), cx + 80.0f, float(r.bottom - 8));
    AddButton(continue_);

    title_ = GTranslation::GetString("SOCIALISE_TITLE");
    text_ = GTranslation::GetString("SOCIALISE_TEXT");
    picture_.width = 392.0f;
    picture_.height = 768.0f;
    picture_.SetTexture("bar_sign.jpg");

    char line[256];
    std::snprintf(line, sizeof line, "%s %.0f%%", GTranslation::GetString("SOCIALISE_STRESS_EFFECT"),
                  100.0 * SIM_GetGlobalVariables()->Get("RS_SOCIALISE_STRESS"));
    stressLine_ = line;
    std::snprintf(line, sizeof line, "%s +%.0f%%", GTranslation::GetString("SOCIALISE_HYPE_EFFECT"),
                  100.0 * SIM_GetGlobalVariables()->Get("RS_SOCIALISE_HYPE"));
    hypeLine_ = line;
    page_.Open();
}

void GUI_Socialise::Finish(intptr_t)
{
    GUI_Socialise* screen = PTheWindow;
    if (!screen || screen->page_.IsLeaving())
        return;
    // The evening is paid and the day ended here, on the player's own say-so; the fade
    // that follows can neither repeat nor undo it, and a restart that deletes the screen
    // commits nothing.
    screen->continue_->Follow(GUI_LeavingPermit());
    // The cash was checked when the evening was offered; should it have gone since, the
    // evening is refused, said so, and the day kept.
    if (!SIM_Socialise::Process())
        SIM_GetScreens()->ShowTextureMessage("option_night_out.jpg", SIM_Socialise::TooDearText(),
                                             GTranslation::GetString("SOCIALISE_TOO_DEAR_TITLE"));
    if (PTheWindow == screen)
        screen->page_.Leave();
}

// The evening ended the day already.
void GUI_Socialise::Close(intptr_t) { GUI_Page::Close(PTheWindow.Get(), false); }

void GUI_Socialise::Draw()
{
    const float w = D3DEngine::W, h = D3DEngine::H;
    GetD3DEngine()->ClearScreen();
    picture_.PlaceLocal(196.0f, h / 2.0f);
    picture_.Draw();
    GUI_WindowBase::Draw();
    GDIText::AddChunk(0.0f, 50.0f, title_, kBoldFontName, 32, w, 1, 255, 255, 255);
    GDIText::AddChunk(400.0f, 100.0f, text_, kBoldFontName, 19, w - 420.0f, 0, 255, 255, 255);
    GDIText::AddChunk(400.0f, 200.0f, stressLine_, kBoldFontName, 19, w - 420.0f, 0, 255, 255, 255);
    GDIText::AddChunk(400.0f, 230.0f, hypeLine_, kBoldFontName, 19, w - 420.0f, 0, 255, 255, 255);
    GDIText::RenderChunks(-1);
    GetTextEngine()->ProcessTextQueue(-1);
}
