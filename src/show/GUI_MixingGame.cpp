/*
 * Runs the one-minute mixing desk. The screen builds eight faders with random target levels in 0.1
 * to 0.9 and links each to a partner, with the ratio taken from their targets. Faders accept drags
 * only between Start and the minute's end, and each fader's Draw moves its own level while the
 * button is held. When the timer runs out, EndTimer scores the mean fader quality once, gives the
 * album in development a studio day of that quality and shows Finish. Finish then leaves through
 * the page, which calls Close.
 */
#include "show/GUI_MixingGame.h"

#include "career/SIM_Album.h"
#include "career/SIM_RecordingStudio.h"
#include "engine/GAssert.h"
#include "engine/GRandom.h"
#include "engine/GTranslation.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_WindowManager.h"
#include "shell/Input.h"
#include "sim/SIM_SIM.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// While the game runs, each fader's LED pulse restarts at full strength this often.
constexpr float kPulseMs = 400.0f;
// The spacing between LED rows in pixels, which is also each LED's height.
constexpr float kLedStep = 5.0f;
} // namespace

// Unlit rows are tested first, so a row past lit is black even in the red band. Example with 76
// rows and 60 lit: rows 0 to 52 are green, 53 to 59 yellow and 60 to 75 black. Red starts at row
// 64, so it shows only when more than 64 rows are lit.
const char* GUI_MixerLedTexture(int row, int rows, int lit)
{
    if (row >= lit)
        return "mix_led_black.bmp";
    if (row >= int(0.85f * float(rows)))
        return "mix_led_red.bmp";
    if (row >= int(0.7f * float(rows)))
        return "mix_led_yellow.bmp";
    return "mix_led_green.bmp";
}

// ---------------------------------------------------------------------------------------
// A fader

GUI_Mixer::GUI_Mixer()
{
    strip_.SetTexture("mix_strip.bmp");
    strip_.width = 50.0f;
    strip_.height = 400.0f;
    knob_.SetTexture("mix_fader.bmp");
    knob_.width = kKnobWidth;
    knob_.height = kKnobHeight;
}

// The asserted ranges match the callers: targets lie in 0.1 to 0.9, so a target ratio lies between
// about 0.11 and 9.
void GUI_Mixer::Setup(GUI_Mixer* partner, float ratio, MIXERSTYLE style, float target)
{
    GAssert(partner != nullptr, __FILE__, __LINE__);
    GAssert(ratio >= 0.0f && ratio <= 20.0f, __FILE__, __LINE__);
    GAssert(target >= 0.0f && target <= 1.0f, __FILE__, __LINE__);
    partner_ = partner;
    ratio_ = ratio;
    style_ = style;
    target_ = target;
    pulseTimer_.StartTimer();
    pulse_ = 1.0f;
}

float GUI_Mixer::GetQuality() const
{
    // Only a linked fader with a partner scores; MIXERSTYLE_NONE always gives 0.
    if (style_ != MIXERSTYLE_LINKED || !partner_)
        return 0.0f;
    const float other = partner_->position_;
    // A silent partner leaves no ratio to judge: nothing scores against it.
    if (other <= 0.0f)
        return 0.0f;
    // Example: ratio 2, own level 0.6, partner 0.4 gives 0.6 / 0.4 = 1.5 and 1 - |1.5 - 2| = 0.5.
    // Errors of 1 or more all score 0.
    return std::clamp(1.0f - std::fabs(position_ / other - ratio_), 0.0f, 1.0f);
}

V2 GUI_Mixer::KnobCentre() const
{
    // Level 0 sits at the rect's bottom and 1 at its top. For the 227 to 607 rect (380 high),
    // level 0.5 puts the centre at y 417.
    return V2(GetCenterX(), float(rect.bottom) - position_ * float(GetHeight()));
}

bool GUI_Mixer::CheckClick(float x, float y)
{
    // Clicks are refused before Start and after the minute, so the score cannot change once taken.
    const GUI_MixingGame* game = GUI_MixingGame::PTheWindow;
    if (!game || !game->Started() || game->Finished())
        return false;
    const V2 c = KnobCentre();
    // Only the knob's 30 by 53 box starts a drag. Returning true claims the click, and Draw then
    // follows the pointer.
    if (std::fabs(x - c.x) > kKnobWidth / 2.0f || std::fabs(y - c.y) > kKnobHeight / 2.0f)
        return false;
    dragging_ = true;
    dragOffset_ = V2(x - c.x, y - c.y);
    return true;
}

void GUI_Mixer::Draw()
{
    strip_.PlaceLocal(GetCenterX(), GetCenterY());
    strip_.Draw();
    const GUI_MixingGame* game = GUI_MixingGame::PTheWindow;
    const bool finished = !game || game->Finished();
    CInput* input = GetInput();
    // The drag is tracked here each frame rather than through mouse events. Releasing the button,
    // or the game ending, drops it.
    if (dragging_ && input->IsLeftButtonDown() && !finished) {
        // The pointer's y is clamped into the rect and mapped straight to the level, so the knob
        // centre jumps to the pointer.
        const float y = std::clamp(input->MouseY(), float(rect.top), float(rect.bottom));
        position_ = std::clamp((float(rect.bottom) - y) / float(GetHeight()), 0.0f, 1.0f);
    } else {
        dragging_ = false;
    }
    DrawLeds();
    const V2 c = KnobCentre();
    knob_.PlaceLocal(c.x, c.y);
    knob_.Draw();
}

void GUI_Mixer::DrawLeds()
{
    const GUI_MixingGame* game = GUI_MixingGame::PTheWindow;
    // The pulse jumps back to 1 every kPulseMs and decays in between. Once the game is over it is
    // held at 1, so the LEDs show the full quality steadily.
    if (game && !game->Finished()) {
        pulseTimer_.Update();
        if (pulseTimer_.GetElapsed() > kPulseMs) {
            pulseTimer_.StartTimer();
            pulse_ = 1.0f;
        }
    } else {
        pulse_ = 1.0f;
    }
    const float quality = GetQuality();
    // The lit share swings between half the quality and the full quality. Example: quality 0.8
    // lights 32 of 40 rows at full pulse and 16 at zero pulse.
    const float shown = 0.5f * pulse_ * quality + 0.5f * quality;
    // 400 / 2 / 5 = 40 rows, which cover the lower 200 pixels of the strip.
    const int rows = int(400.0f / 2.0f / kLedStep);
    const int lit = int(float(rows) * shown);
    CTexturedSprite led;
    led.width = 14.0f;
    led.height = 5.0f;
    float y = float(int(strip_.Bottom()));
    for (int row = 0; row < rows; ++row, y -= kLedStep) {
        led.SetTexture(GUI_MixerLedTexture(row, rows, lit));
        led.PlaceLocal(strip_.Right() + 17.0f, y - 2.5f);
        led.Draw();
    }
    // The decay scales with the render throttle, so the pulse fades at a frame-rate-independent
    // pace.
    pulse_ = std::clamp(pulse_ - 0.02f * GUI_GetGUI()->GetRenderThrottle(), 0.0f, 1.0f);
}

// ---------------------------------------------------------------------------------------
// The game

GUI_WindowSlot<GUI_MixingGame> GUI_MixingGame::PTheWindow;

void GUI_MixingGame::Create()
{
    // The old window goes first. The constructor registers the new one in PTheWindow and the GUI,
    // which is why the result of new is not kept.
    delete PTheWindow.Get();
    new GUI_MixingGame();
}

GUI_MixingGame::GUI_MixingGame()
{
    // PTheWindow is set first, because the faders' Draw and CheckClick read the game through it.
    PTheWindow = this;
    MakeFullScreenWindow();
    AddToGUI();
    // The keys stay here while the desk is up (no key does anything): none reaches the
    // quit question beneath.
    page_.Open();
    const float w = D3DEngine::W, h = D3DEngine::H;
    // Finish and Start share one place: Finish stays hidden until EndTimer, and Start hides once
    // pressed.
    finish_ = new GUI_ButtonText("NEWALBUM_FINISH", Finish, 0);
    finish_->SetTooltip("MIXING_FINISH_TOOLTIP", 0);
    finish_->SetPosition(w - 180.0f, h - 30.0f, w - 40.0f, h - 8.0f);
    finish_->SetVisible(false);
    start_ = new GUI_ButtonText("MIXING_START", Start, 0);
    start_->SetTooltip("MIXING_START_TOOLTIP", 0);
    start_->SetPosition(w - 180.0f, h - 30.0f, w - 40.0f, h - 8.0f);
    AddButton(finish_);
    AddButton(start_);
    Populate();
    readout_.SetTexture("mix_readout.bmp");
    readout_.width = 120.0f;
    readout_.height = 400.0f;
    GUI_HintHelp::Launch("mixing game", this);
}

GUI_MixingGame::~GUI_MixingGame()
{
    GUI_GetWindowManager()->RemoveFullscreen(this);
}

void GUI_MixingGame::Populate()
{
    for (int i = 0; i < kFaders; ++i) {
        auto* fader = new GUI_Mixer();
        // Each fader is 50 wide with 80 between their left edges, starting at x 112.
        fader->SetPosition(112.0f + 80.0f * float(i), 227.0f, 162.0f + 80.0f * float(i), 607.0f);
        AddChild(fader);
        faders_[size_t(i)] = fader;
        // Targets must be set before linking, because the ratios divide one target by another; the
        // lower bound of 0.1 keeps the divisor nonzero.
        targets_[size_t(i)] = GRandom::RandReal(0.1f, 0.9f);
    }
    LinkAll(kLinkAttempts);
}

void GUI_MixingGame::LinkAll(int attempts)
{
    // An attempt fails only when the last fader is left with itself, about one time in
    // eight; after that many failures in a row the rand() stream is stuck, and the faders
    // are linked in a ring instead, which keeps every rule of the linking.
    for (int attempt = 0; attempt < attempts; ++attempt)
        if (LinkFaders())
            return;
    LinkInRing();
}

void GUI_MixingGame::LinkInRing()
{
    for (int i = 0; i < kFaders; ++i) {
        // The last fader links back to the first, so every fader has one distinct partner that is
        // never itself.
        const int j = (i + 1) % kFaders;
        faders_[size_t(i)]->Setup(faders_[size_t(j)], targets_[size_t(i)] / targets_[size_t(j)],
                                  GUI_Mixer::MIXERSTYLE_LINKED, targets_[size_t(i)]);
    }
}

bool GUI_MixingGame::LinkFaders()
{
    // Builds a random derangement. Each fader takes itself out of the pool while it picks and puts
    // itself back for the later faders. Each chosen partner leaves the pool, so no fader is picked
    // twice.
    std::vector<int> candidates;
    for (int i = 0; i < kFaders; ++i)
        candidates.push_back(i);
    for (int i = 0; i < kFaders; ++i) {
        const auto self = std::find(candidates.begin(), candidates.end(), i);
        const bool tookSelf = self != candidates.end();
        if (tookSelf)
            candidates.erase(self);
        // Example: if faders 0 to 6 have used up every index but 7, fader 7 removes itself and
        // finds the pool empty. The faders set up so far are overwritten by the next attempt.
        if (candidates.empty())
            return false;
        const size_t pick = size_t(std::rand()) % candidates.size();
        const int j = candidates[pick];
        faders_[size_t(i)]->Setup(faders_[size_t(j)], targets_[size_t(i)] / targets_[size_t(j)],
                                  GUI_Mixer::MIXERSTYLE_LINKED, targets_[size_t(i)]);
        candidates.erase(candidates.begin() + std::ptrdiff_t(pick));
        if (tookSelf)
            candidates.push_back(i);
    }
    return true;
}

float GUI_MixingGame::QualityOf(float a)
{
    // The score is flat below a mean of 0.5 and steep above it. Example: 0.5 gives 0.125, 0.8
    // gives 0.575, and 1 gives the maximum of 0.875.
    return 0.25f * std::min(a, 0.5f) + 1.5f * std::max(a - 0.5f, 0.0f);
}

float GUI_MixingGame::GetQuality() const
{
    float sum = 0.0f;
    for (const GUI_Mixer* f : faders_)
        sum += f ? f->GetQuality() : 0.0f;
    return QualityOf(sum / float(kFaders));
}

void GUI_MixingGame::Start(intptr_t)
{
    GUI_MixingGame* game = PTheWindow;
    // A second press does nothing; the first press starts the minute.
    if (!game || game->started_)
        return;
    game->started_ = true;
    game->timer_.StartTimer();
    game->start_->SetVisible(false);
}

void GUI_MixingGame::EndTimer()
{
    // The guard makes the studio day be taken only once, even if the timer is checked again.
    if (finished_)
        return;
    finished_ = true;
    finish_->SetVisible(true);
    const float quality = GetQuality();
    char text[128];
    // Example: quality 0.575 is shown as the label followed by 57.50%.
    std::snprintf(text, sizeof text, "%s %.2f%%", GTranslation::GetString("MIXER_QUALITY"), 100.0 * quality);
    result_ = text;
    // The studio day is taken here, once: from now on the day is spent.
    committed_ = true;
    SIM_Album* album = SIM_Album::GetAlbumInDevelopment();
    SIM_RecordingStudio* studio = SIM_RecordingStudio::GetCurrentStudio();
    GAssert(album != nullptr && studio != nullptr, __FILE__, __LINE__);
    if (album && studio) {
        album->AddStudioTime(studio, quality);
        studio->Use(album);
    }
}

void GUI_MixingGame::DrawTimer()
{
    float t = 0.0f;
    // Before Start t stays 0, so only block 0 is drawn opaque. After the end this code is not
    // reached, because Draw shows the result instead.
    if (started_ && !finished_) {
        timer_.Update();
        t = std::clamp(float(timer_.GetElapsed()) / kGameMs, 0.0f, 1.0f);
        // On the frame the minute runs out the result is taken and nothing is drawn; the next
        // frame shows the result text.
        if (t >= 1.0f) {
            EndTimer();
            return;
        }
    }
    CTexturedSprite block;
    block.SetTexture("mix_timer.bmp");
    block.width = 5.0f;
    block.height = 26.0f;
    // Example: 30 s gives t 0.5 and done 63, so blocks 0 to 63 are opaque and the rest faint.
    const int done = int(float(kTimerBlocks) * t);
    for (int i = 0; i < kTimerBlocks; ++i) {
        block.PlaceLocal(117.0f + 6.0f * float(i) + 2.5f, 177.0f + 13.0f);
        block.SetVertexColor(255, 255, 255, i > done ? 32 : 255);
        block.Draw();
    }
}

void GUI_MixingGame::DrawQualityLeds()
{
    readout_.PlaceLocal(819.0f, 417.0f);
    readout_.Draw();
    // (400 - 20) / 5 = 76 rows in two columns 20 pixels apart, lit by the overall quality without
    // a pulse. The best score of 0.875 lights 66 rows, just into the red.
    const int rows = int((400.0f - 20.0f) / kLedStep);
    const int lit = int(float(rows) * GetQuality());
    CTexturedSprite led;
    led.width = 14.0f;
    led.height = 5.0f;
    float y = float(int(readout_.Bottom() - 10.0f));
    for (int row = 0; row < rows; ++row, y -= kLedStep) {
        led.SetTexture(GUI_MixerLedTexture(row, rows, lit));
        led.PlaceLocal(readout_.GetCenterX() - 10.0f, y - 2.5f);
        led.Draw();
        led.PlaceLocal(readout_.GetCenterX() + 10.0f, y - 2.5f);
        led.Draw();
    }
}

void GUI_MixingGame::KeepClearAreas(std::vector<tagRECT>& out) const
{
    // This band holds the timer blocks (y 177 to 203) and the result line (from y 165).
    out.push_back({100, 155, int(D3DEngine::W) - 124, 215});
    out.push_back({int(readout_.Left()), int(readout_.Top()), int(readout_.Right()), int(readout_.Bottom())});
}

void GUI_MixingGame::Draw()
{
    GetD3DEngine()->FillScreen("mixer.bmp");
    DrawButtons();
    DrawChildren();
    DrawQualityLeds();
    // Text is only queued here and rendered at the end, so it lies over the desk and the faders.
    if (finished_)
        GDIText::AddChunk(0.0f, 165.0f, result_, kLCDFontName, 22, D3DEngine::W, 1, 0, 0, 0);
    else
        DrawTimer();
    GDIText::RenderChunks(-1);
}

void GUI_MixingGame::Finish(intptr_t)
{
    GUI_MixingGame* game = PTheWindow;
    // Finish works only after the timer has ended, and only until the page starts leaving, so
    // repeated presses leave once.
    if (!game || !game->finished_ || game->page_.IsLeaving())
        return;
    game->finish_->Follow(GUI_LeavingPermit());
    // The page calls Close when it has left.
    game->page_.Leave();
}

void GUI_MixingGame::Close(intptr_t) { GUI_Page::Close(PTheWindow.Get()); }
