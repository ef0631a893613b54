/*
 * Builds the full-screen result of a rival band's gig. The constructor gathers every text and
 * sprite once, calls the band's SeeLive, starts the band's music and starts a timer. Draw then
 * animates purely from the elapsed milliseconds: LogoFade, LogoScale and TextLimit turn that time
 * into the logo's opacity and size and into how many characters of text show. KeepClearAreas must
 * stack its rectangles exactly as Draw stacks its lines. The finish button, the close button and
 * Escape all leave through the static Close, and the destructor stops the music.
 */
#include "windows/GUI_OtherGig.h"

#include "career/SIM_OtherBandManager.h"
#include "career/SIM_OtherGig.h"
#include "career/SIM_SongElement.h"
#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_Sounds.h"

#include <algorithm>
#include <cmath>

// Holds the one open screen; the static callbacks reach it only through this slot.
GUI_WindowSlot<GUI_OtherGig> GUI_OtherGig::PTheWindow;

void GUI_OtherGig::Create(SIM_OtherGig* gig)
{
    GAssert(gig != nullptr && gig->GetBand() != nullptr, __FILE__, __LINE__);
    // Returns when the assert does not halt, so the constructor never sees a null gig or band.
    if (!gig || !gig->GetBand())
        return;
    // Only a screen of another visit is here: closing it ends that visit's day first.
    Close(0);
    new GUI_OtherGig(gig);
}

float GUI_OtherGig::LogoFade(double t)
{
    // Written as !(t > 0) so negative and NaN times both give 0.
    if (!(t > 0.0))
        return 0.0f;
    // A linear ramp: at t = 1500 ms the fade is 0.5 and LogoScale gives 0.875; from 3000 ms on
    // both hold at 1.
    return float(std::min(t / kLogoFadeTime, 1.0));
}

int GUI_OtherGig::TextLimit(double t)
{
    if (!(t > kTextDelay))
        return 0;
    // One character per 10 ms after the delay, so t = 2500 ms shows 50 characters; the 1e6 cap
    // keeps the int conversion in range on a long stay.
    return int(std::min((t - kTextDelay) / 10.0, 1.0e6));
}

GUI_OtherGig::GUI_OtherGig(SIM_OtherGig* gig) : GUI_Dialog(false), page_(this, &GUI_OtherGig::Close)
{
    const float W = D3DEngine::W;
    const float H = D3DEngine::H;
    SIM_OtherBand* band = gig->GetBand();
    // Set before the buttons and the page are opened, so a Close reached during construction finds
    // this screen.
    PTheWindow = this;
    MakeFullScreenWindow();
    SetTitle(band->GetGUIName());

    finish_ = new GUI_ButtonText("OTHERGIG_FINISH", &GUI_OtherGig::Close, 0);
    finish_->SetTooltip("OTHERGIG_FINISH_TOOLTIP", 0);
    finish_->SetPosition(W - 140.0f, H - 40.0f, W - 10.0f, H - 10.0f);
    AddButton(finish_);
    // The dialog's close button, in its usual corner; it leaves like the finish button.
    close_ = new GUI_CloseButton(&GUI_OtherGig::Close, 0);
    close_->SetTooltip("OTHERGIG_FINISH_TOOLTIP", 0);
    close_->SetPosition(W - 34.0f, 10.0f, W - 10.0f, 34.0f);
    AddButton(close_);

    description_ = band->GetDescription();
    // Looked at before the visit: the notice shows exactly when this visit unlocks it.
    const SIM_SongElement* element = band->GetUnlock();
    if (element && !element->IsAvailable()) {
        unlockedText_ = GTranslation::GetString("OTHERGIG_UNLOCKED");
        elementName_ = element->GetGUIName();
        postit_.SetTexture("postit1.dds");
        postit_.width = postit_.height = 90.0f;
        notes_.SetTexture("jigsaw_5notes1.dds");
        notes_.width = notes_.height = 90.0f;
        notes_.SetVertexColor(0, 0, 0, 255);
    }
    band->SeeLive();
    inspirationLine_ = std::string(GTranslation::GetString("OTHERGIG_INSPIRATION")) + "  +" +
                       std::to_string(PercentOf(band->GetInspiration()));
    // The channel is kept so the destructor can stop it; an empty channel means there is nothing
    // to stop.
    music_ = GUI_GetSounds()->OverrideMusic(band->GetMusic().c_str());

    logo_.SetTexture(band->GetLogo());
    logo_.width = 512.0f;
    logo_.height = 179.0f;
    logo_.PlaceLocal(W / 2.0f, 250.0f);
    timer_.StartTimer();
    page_.Open(false);
    GUI_HintHelp::Launch("other gig", this);
}

GUI_OtherGig::~GUI_OtherGig()
{
    if (music_)
        GUI_GetSounds()->StopSound(music_);
}

// Static so buttons can bind it; it acts on whatever the slot holds, not on this.
void GUI_OtherGig::Close(intptr_t) { GUI_Page::Close(PTheWindow.Get()); }

void GUI_OtherGig::HandleKey(unsigned int key)
{
    if (key == kKeyEscape)
        Close(0);
}

void GUI_OtherGig::KeepClearAreas(std::vector<tagRECT>& out) const
{
    const int cx = int(D3DEngine::W / 2.0f);
    // The logo box at full size, 512 by 179 with a row to spare: at W = 1024 it is {256, 160, 768,
    // 340}.
    out.push_back({cx - 256, 250 - 90, cx + 256, 250 + 90});
    // The description, the unlocked element's lines, the inspiration line and the post-it,
    // stacked as Draw stacks them.
    GDIText::SetFont(kBoldFontName, 20, false);
    // Traced against Draw: with an unlock, 400 + 80 + 50 reaches the inspiration line at 530, and
    // the next line adds its 50-pixel step and the 90-pixel post-it, ending at 670.
    float bottom = 400.0f + 80.0f + (unlockedText_.empty() ? 0.0f : 50.0f);
    bottom += unlockedText_.empty() ? float(GDIText::GetLineHeight()) : 50.0f + 90.0f;
    // The description may wrap below the stacked lines, so the rectangle takes whichever bottom is
    // lower.
    const int description = GDIText::GetTextHeight(description_.c_str(), 800.0f);
    out.push_back({cx - 400, 400, cx + 400, std::max(int(bottom), 400 + description)});
}

void GUI_OtherGig::Draw()
{
    const float W = D3DEngine::W;
    const float cx = W / 2.0f;
    GetD3DEngine()->ClearScreen();
    timer_.Update();
    const double t = timer_.GetElapsed();

    const float fade = LogoFade(t);
    const float scale = LogoScale(t);
    // Recomputed each frame from the base size, so the scale never compounds.
    logo_.width = 512.0f * scale;
    logo_.height = 179.0f * scale;
    logo_.SetVertexColor(255, 255, 255, int(255.0f * fade));
    logo_.PlaceLocal(cx, 250.0f);
    logo_.Draw();
    // Before the delay only the logo draws; the buttons stay hidden too, since DrawButtons is
    // skipped.
    if (t <= kTextDelay)
        return;

    float y = 400.0f;
    GDIText::AddChunk(cx - 400.0f, y, description_, kBoldFontName, 20, 800.0f, 0, 255, 255, 255);
    y += 80.0f;
    if (!unlockedText_.empty()) {
        GDIText::AddChunk(0.0f, y, unlockedText_, kBoldFontName, 20, W, 1, 255, 255, 255);
        y += 20.0f;
        GDIText::AddChunk(0.0f, y, elementName_, kBoldFontName, 20, W, 1, 255, 255, 255);
        y += 30.0f;
    }
    GDIText::AddChunk(0.0f, y, inspirationLine_, kBoldFontName, 20, W, 1, 255, 255, 255);
    y += 50.0f;
    // The post-it waits until the logo is at full size, a second after the text starts.
    if (!unlockedText_.empty() && t > kLogoFadeTime) {
        postit_.PlaceLocal(cx, y + 45.0f);
        postit_.Draw();
        notes_.PlaceLocal(cx, y + 57.0f);
        notes_.Draw();
        GDIText::AddChunk(postit_.Left(), postit_.Top(), elementName_, "Journal", 12, 90.0f, 1, 0, 0, 0);
    }
    // The typing limit applies only to the text queued so far; the buttons' text is then rendered
    // whole.
    GDIText::RenderChunks(TextLimit(t));
    DrawButtons();
    GDIText::RenderChunks(-1);
}
