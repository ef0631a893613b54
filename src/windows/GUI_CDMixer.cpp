/*
 * Draws and drives the CD mixing desk: a full-screen window that holds a simulation mixing desk by
 * value and five strip child windows, each strip reading and writing one index of that desk. The
 * strips keep no copies of level, ideal, happiness or quality; every getter asks the desk again. A
 * fader drag has three steps: CheckClick starts it, Draw moves the knob and writes the level while
 * the left button is held, and the first Draw after release ends it. Finish only starts the page's
 * fade; the page then calls Close, which releases the album and closes the window.
 */
#include "windows/GUI_CDMixer.h"

#include "career/SIM_Album.h"
#include "career/SIM_RecordingStudio.h"
#include "engine/GAssert.h"
#include "engine/GRandom.h"
#include "engine/GTranslation.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/D3DTypes.h"
#include "engine/gfx/GDIText.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_WindowManager.h"
#include "shell/Input.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_SIM.h"

#include <algorithm>
#include <cmath>

namespace {

// The 14 by 5 size matches the 5-pixel row pitch used by DrawHappiness and DrawQuality, so
// neighbouring LEDs touch without a gap.
void SetLed(CTexturedSprite& led, const char* texture)
{
    led.width = 14.0f;
    led.height = 5.0f;
    led.SetTexture(texture);
}

} // namespace

// ---- one strip --------------------------------------------------------------------

GUI_MusicianMixer::GUI_MusicianMixer(SIM_MixingDesk* desk, int strip) : desk_(desk), index_(strip)
{
    // The strip is exactly kTravel tall, so a level of 0 to 1 maps onto its full height: knob
    // centre = strip bottom - level * 400.
    strip_.width = 60.0f;
    strip_.height = kTravel;
    knob_.width = 30.0f;
    knob_.height = 53.0f;
    knob_.SetTexture("cd_fader.bmp");
    portrait_.width = portrait_.height = 102.0f;
    // The frame is 102 * 1.0833334, about 110.5, so about 4 pixels of it show around the portrait.
    frame_.width = frame_.height = 102.0f * 1.0833334f;
    SetLed(red_, "mix_led_red.bmp");
    SetLed(green_, "mix_led_green.bmp");
    SetLed(black_, "mix_led_black.bmp");
}

void GUI_MusicianMixer::ShowMusician()
{
    if (SIM_Musician* musician = GetMusician())
        portrait_.SetTexture(musician->GetPortraitTexture());
}

// With no desk, these getters return null or 0, and the setters below do nothing.
SIM_Musician* GUI_MusicianMixer::GetMusician() const { return desk_ ? desk_->GetMusician(index_) : nullptr; }
float GUI_MusicianMixer::GetQuality() const { return desk_ ? desk_->GetStripQuality(index_) : 0.0f; }
float GUI_MusicianMixer::GetHappiness() const { return desk_ ? desk_->GetHappiness(index_) : 0.0f; }
float GUI_MusicianMixer::GetLevel() const { return desk_ ? desk_->GetLevel(index_) : 0.0f; }
float GUI_MusicianMixer::GetTarget() const { return desk_ ? desk_->GetTarget(index_) : 0.0f; }

void GUI_MusicianMixer::SetLevel(float level)
{
    if (desk_)
        desk_->SetLevel(index_, level);
}

void GUI_MusicianMixer::SetTarget(float target)
{
    if (desk_)
        desk_->SetTarget(index_, target);
}

int GUI_MusicianMixer::GreenLeds(float happiness)
{
    // A happiness of 0.37 gives int(20 * 0.37) = 7 green LEDs; 1.5 is capped at 20; zero, negative
    // or NaN gives none.
    return happiness > 0.0f ? std::min(kHappyLeds, int(float(kHappyLeds) * happiness)) : 0;
}

int GUI_MusicianMixer::RedLeds(float happiness)
{
    // This mirrors GreenLeds for negative happiness: -0.5 gives int(20 * 0.5) = 10 red LEDs.
    return happiness < 0.0f ? std::min(kHappyLeds, int(-float(kHappyLeds) * happiness)) : 0;
}

void GUI_MusicianMixer::PlaceStrip() { strip_.PlaceLocal(GetCenterX(), float(rect.bottom) - 217.0f); }

void GUI_MusicianMixer::KeepClearAreas(std::vector<tagRECT>& out) const
{
    if (GetMusician())
        GUI_WindowBase::KeepClearAreas(out);
}

// The strip is placed again on each frame because the window's rect may have moved.
void GUI_MusicianMixer::Draw()
{
    const float cx = GetCenterX();
    PlaceStrip();
    CInput* input = GetInput();
    if (!dragging_) {
        // When no drag is under way, the knob follows the desk's level, so changes made elsewhere
        // show up.
        knob_.PlaceLocal(cx, strip_.Bottom() - GetLevel() * kTravel);
    } else if (input->IsLeftButtonDown()) {
        // Clamping the mouse to the strip keeps the computed level within 0 to 1. For example, a
        // knob centre 100 px above the bottom gives 0.25.
        const float y = std::clamp(input->MouseY(), strip_.Top(), strip_.Bottom());
        knob_.PlaceLocal(cx, y);
        SetLevel((strip_.Bottom() - knob_.GetCenterY()) / kTravel);
    } else {
        // On release the knob stays where this frame put it; from the next frame it follows the
        // stored level.
        dragging_ = false;
    }
    if (!GetMusician()) {
        // No player on this channel: the console shows no strip here, rather than an
        // empty one with nothing to set.
        const tagRECT cover {rect.left, rect.top - 2, rect.right, rect.bottom + 2};
        GetD3DEngine()->SetTexture(0, 0);
        GetD3DEngine()->FillRect(cover, PackColor(0x11, 0x0E, 0x18, 255));
        return;
    }
    knob_.Draw();
    DrawHappiness();
    GetD3DEngine()->SetTexture(0, 0);
    // The frame and the portrait share one centre, 70 px below the strip window's top, so the
    // frame rings the portrait.
    const float py = float(rect.top) + 70.0f;
    frame_.PlaceLocal(cx, py);
    frame_.Draw();
    portrait_.PlaceLocal(cx, py);
    portrait_.Draw();
}

void GUI_MusicianMixer::DrawHappiness()
{
    // The column sits 8 px right of the strip, plus half the 14-pixel LED width.
    const float x = strip_.Right() + 8.0f + 7.0f;
    const float centre = strip_.GetCenterY();
    const float happiness = GetHappiness();
    const int green = GreenLeds(happiness);
    const int red = RedLeds(happiness);
    // Row i is drawn twice, once above the strip's centre and once below, with the first LEDs 2.5
    // px, half a height, either side of it. Green lights count up from the centre and red down;
    // unlit places use the black sprite.
    for (int i = 0; i < kHappyLeds; ++i) {
        CTexturedSprite& up = i < green ? green_ : black_;
        up.PlaceLocal(x, centre - 2.5f - 5.0f * float(i));
        up.Draw();
        CTexturedSprite& down = i < red ? red_ : black_;
        down.PlaceLocal(x, centre + 2.5f + 5.0f * float(i));
        down.Draw();
    }
}

bool GUI_MusicianMixer::CheckClick(float x, float y)
{
    // Returning false for an empty channel lets the click fall through to other windows.
    if (!GetMusician())
        return false;
    // The strip and knob are placed here too because a click can arrive before Draw has placed
    // them this frame.
    PlaceStrip();
    if (!dragging_)
        knob_.PlaceLocal(GetCenterX(), strip_.Bottom() - GetLevel() * kTravel);
    // The hit test includes the knob's edges.
    if (!(x >= knob_.Left() && x <= knob_.Right() && y >= knob_.Top() && y <= knob_.Bottom()))
        return false;
    dragging_ = true;
    dragOffset_ = V2 {x - knob_.Left(), y - knob_.Top()};
    return true;
}

// ---- the desk ---------------------------------------------------------------------

GUI_WindowSlot<GUI_CDMixer> GUI_CDMixer::PTheWindow;

void GUI_CDMixer::Create(SIM_Album* album)
{
    // A null album opens nothing.
    GAssert(album != nullptr, __FILE__, __LINE__);
    if (!album)
        return;
    // Any open desk is deleted first, so PTheWindow names only the new one.
    delete PTheWindow.Get();
    new GUI_CDMixer(album);
}

GUI_CDMixer::GUI_CDMixer(SIM_Album* album) : album_(album)
{
    for (int i = 0; i < kMixers; ++i)
        mixers_[size_t(i)] = new GUI_MusicianMixer(&desk_, i);
    PTheWindow = this;
    MakeFullScreenWindow();
    // Registered as a window too, so a new game or a load closes it with the other screens.
    AddToGUI();
    // The desk holds the keys while it is up: Escape never asks to quit beneath it.
    page_.Open();
    const float w = D3DEngine::W, h = D3DEngine::H;
    finish_ = new GUI_ButtonText("CDMIXER_FINISH", Finish, 0);
    finish_->SetTooltip("CDMIXER_FINISH_TOOLTIP", 0);
    // Beside the button: above it, the tip would hide the line that explains the lights.
    finish_->SetTooltipPlace(GUI_ButtonBase::TIP_LEFT);
    // This puts a 140 by 22 button near the bottom right corner.
    finish_->SetPosition(w - 180.0f, h - 30.0f, w - 40.0f, h - 8.0f);
    AddButton(finish_);
    GUI_HintHelp::Launch("cd mixing", this);
    Populate();
    readout_.width = 120.0f;
    readout_.height = 400.0f;
    readout_.PlaceLocal(890.0f, 463.0f);
    title_ = GTranslation::GetString("CDMIXER_TITLE");
    qualityLabel_ = GTranslation::GetString("CDMIXER_QUALITY_LABEL");
    qualityLegend_ = GTranslation::GetString("CDMIXER_QUALITY_LEGEND");
    happinessLegend_ = GTranslation::GetString("CDMIXER_HAPPINESS_LEGEND");
}

GUI_CDMixer::~GUI_CDMixer()
{
    GUI_GetWindowManager()->RemoveFullscreen(this);
}

// Each strip is 155 wide and placed 155 apart, from y 100 to 680. Strip 0 spans x 46 to 201 and
// strip 4 spans 666 to 821.
void GUI_CDMixer::Populate()
{
    for (int i = 0; i < kMixers; ++i) {
        AddChild(mixers_[i]);
        mixers_[i]->SetPosition(46.0f + 155.0f * float(i), 100.0f, 201.0f + 155.0f * float(i), 680.0f);
    }
    // The desk took the line-up as it opened; a sixth member has no strip.
    for (GUI_MusicianMixer* mixer : mixers_)
        mixer->ShowMusician();
}

void GUI_CDMixer::ForgetMusician(const SIM_Musician* musician)
{
    // With no desk open, this does nothing.
    if (GUI_CDMixer* desk = PTheWindow)
        desk->desk_.ForgetMusician(musician);
}

int GUI_CDMixer::LitRows(float quality)
{
    // There are 76 rows: a quality of 0.5 lights 38, a negative quality lights 0, and anything
    // above 1 lights all 76.
    return std::clamp(int(float(kQualityRows) * quality), 0, kQualityRows);
}

void GUI_CDMixer::Draw()
{
    // The background goes first, then the strips and the meter. The legend is only queued, and
    // RenderChunks draws all queued text last, on top.
    D3DEngine* d3d = GetD3DEngine();
    d3d->FillScreen("democd.bmp");
    GUI_WindowBase::Draw();
    DrawChildren();
    DrawQuality();
    DrawLegend();
    GDIText::RenderChunks(-1);
}

void GUI_CDMixer::KeepClearAreas(std::vector<tagRECT>& out) const
{
    out.push_back(CentredLineArea(title_, kBoldFontName, 24, 48));
    // The meter with its label plate, its legend above it.
    const int left = int(readout_.Left()), right = int(readout_.Right());
    // The font is set before measuring so the heights match the bold size-13 text DrawLegend
    // queues. Each rectangle repeats a position used in DrawLegend.
    GDIText::SetFont(kBoldFontName, 13, false);
    const int legend = GDIText::GetTextHeight(qualityLegend_.c_str(), readout_.width + 40.0f);
    out.push_back({left - 20, 110, right + 20, 110 + legend});
    out.push_back({left, int(kQualityLabelTop), right, int(readout_.Bottom())});
    const int foot = GDIText::GetTextHeight(happinessLegend_.c_str(), 790.0f);
    out.push_back({30, 706, 30 + 790, 706 + foot});
}

void GUI_CDMixer::DrawLegend()
{
    // What the desk's lights mean, so that the player can tell a good mix: the title in
    // the band above the desk, the meter's name on its label plate and what it measures
    // above it, and the strips' lights along the bottom.
    GDIText::AddChunk(0.0f, 48.0f, title_, kBoldFontName, 24, D3DEngine::W, GTEXTALIGN_CENTRE, 255, 255, 255);
    const float left = readout_.Left(), width = readout_.Right() - readout_.Left();
    GDIText::AddChunk(left, kQualityLabelTop, qualityLabel_, kBoldFontName, 12, width, GTEXTALIGN_CENTRE, 0, 0, 0);
    GDIText::AddChunk(left - 20.0f, 110.0f, qualityLegend_, kBoldFontName, 13, width + 40.0f, GTEXTALIGN_LEFT, 255,
                      255, 255);
    GDIText::AddChunk(30.0f, 706.0f, happinessLegend_, kBoldFontName, 13, 790.0f, GTEXTALIGN_LEFT, 255, 255, 255);
}

void GUI_CDMixer::DrawQuality()
{
    readout_.PlaceLocal(890.0f, 463.0f);
    const int lit = LitRows(GetQuality());
    // Rows are laid from the bottom up, 5 px apart; y is rounded down to a whole pixel.
    float y = float(int(readout_.Bottom() - 10.0f));
    const char* texture = "mix_led_green.bmp";
    CTexturedSprite led;
    led.width = 14.0f;
    led.height = 5.0f;
    for (int i = 0; i < kQualityRows; ++i, y -= 5.0f) {
        // The texture is kept from row to row, and changes only at the lit row (to black), at row
        // 53 (yellow) or at row 64 (red). The colour changes apply only below the lit row, so once
        // a row is black the rest stay black. With lit = 60, rows 0–52 are green, 53–59 yellow and
        // 60–75 black. With lit = 76, rows 64–75 are red.
        if (i == lit)
            texture = "mix_led_black.bmp";
        else if (i == int(0.7f * float(kQualityRows)) && i < lit)
            texture = "mix_led_yellow.bmp";
        else if (i == int(0.85f * float(kQualityRows)) && i < lit)
            texture = "mix_led_red.bmp";
        led.SetTexture(texture);
        // Each row is a pair of LEDs, 10 px either side of the meter's centre.
        for (float dx : {-10.0f, 10.0f}) {
            led.PlaceLocal(readout_.GetCenterX() + dx, y - 2.5f);
            led.Draw();
        }
    }
}

void GUI_CDMixer::Finish(intptr_t)
{
    GUI_CDMixer* desk = PTheWindow;
    // Further clicks during the fade are ignored, so Leave runs once.
    if (!desk || desk->page_.IsLeaving())
        return;
    desk->finish_->Follow(GUI_LeavingPermit());
    desk->page_.Leave();
}

void GUI_CDMixer::FinishCD() { desk_.ReleaseAlbum(album_); }

void GUI_CDMixer::Close(intptr_t)
{
    GUI_CDMixer* desk = PTheWindow;
    // Only a finished desk is closed by its fade, and it ends the day once.
    if (!desk || !desk->page_.IsLeaving())
        return;
    // Only an album still listed in SIM_Album::All is handed to the desk's ReleaseAlbum; a pointer
    // missing from the list is left alone.
    if (desk->album_ && std::find(SIM_Album::All.begin(), SIM_Album::All.end(), desk->album_) != SIM_Album::All.end())
        desk->FinishCD();
    GUI_Page::Close(desk);
}
