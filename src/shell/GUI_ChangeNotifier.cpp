/*
 * Initialise turns a fractional change into a signed whole-point label and chooses green or red
 * for it. It lays out a 45 by 24 box that ends at the anchor point, with a small tick at that
 * point, and restarts the timer. Draw reads the timer each frame and switches the notice off once
 * kShowMs has passed. Until then it draws the tick, the tinted box and the label at the faded
 * opacity that Opacity gives.
 */
#include "shell/GUI_ChangeNotifier.h"

#include "engine/LibTextEngine.h"
#include "engine/gfx/D3DEngine.h"
#include "shell/GUI_TextureCache.h"
#include "shell/GUI_WindowBackground.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void GUI_ChangeNotifier::Initialise(float change, float x, float y, bool goodIfPositive)
{
    timer_.StartTimer();
    // The change is a fraction, so 0.034 becomes 3.4 points; NaN or infinity is shown as 0.
    value_ = std::isfinite(change) ? 100.0f * change : 0.0f;
    char buffer[32];
    // The value is clamped so that no change, however wild, overflows the integer.
    const int whole = int(std::clamp(value_, -1.0e6f, 1.0e6f));
    // A change too small to show a whole point reads "0"; its colour still tells which
    // way it went.
    std::snprintf(buffer, sizeof buffer, whole > 0 ? "+%d" : "%d", whole);
    text_ = buffer;
    // A zero change counts as not positive, so it is red when goodIfPositive is true and green
    // otherwise.
    good_ = (value_ > 0.0f) == goodIfPositive;
    box_ = {int(x - 45.0f), int(y - 12.0f), int(x), int(y + 12.0f)};
    tick_ = {int(x - 4.0f), int(y - 2.0f), int(x + 3.0f), int(y + 2.0f)};
    active_ = true;
}

float GUI_ChangeNotifier::Opacity(double t)
{
    float a = 1.0f;
    // At t = 250 the fade-in gives 0.5, and at t = 4250 the fade-out gives 0.5; the clamp caps the
    // middle at 0.85.
    if (t < 500.0)
        a = float(t / 500.0);
    else if (t > 4000.0)
        a = float(1.0 - (t - 4000.0) / 500.0);
    return std::clamp(a, 0.0f, 0.85f);
}

void GUI_ChangeNotifier::Draw()
{
    if (!active_)
        return;
    timer_.Update();
    const double t = timer_.GetElapsed();
    if (t > kShowMs) {
        active_ = false;
        return;
    }
    const float a = Opacity(t);
    const unsigned alpha = unsigned(255.0f * a);
    D3DEngine* d3d = GetD3DEngine();
    d3d->SetTexture(0, 0);
    // The tick's colour packs 224 into each of the three low bytes, with the fade's alpha in the
    // top byte.
    d3d->FillRect(tick_, 224u | 224u << 8 | 224u << 16 | alpha << 24);
    GUI_WindowBackground::DrawTiled(box_, good_ ? TEX_FRAME_GREENFILL : TEX_FRAME_REDFILL, 12.0f, a);
    LibTextEngine* text = GetTextEngine();
    const float size = text->GetPointsize();
    text->SetPointsize(16.0f);
    text->AddQueueString(text_, float(box_.left + 9), float(box_.top + 3), 0xFF000000u);
    text->SetPointsize(size);
}
