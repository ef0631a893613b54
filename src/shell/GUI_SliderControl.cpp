/*
 * Lays a track sprite across the element's rectangle and a square knob whose horizontal centre
 * stands for a value between 0 and 1, read and written through the caller's pointer. Process turns
 * mouse presses into drags by comparing the input's press counter with the count it last saw.
 * While dragging, it rewrites the value from the mouse X every frame and calls the change
 * callback. Draw places the knob from the value again, fills untextured rectangles for track and
 * knob, and queues the label text.
 */
#include "shell/GUI_SliderControl.h"

#include "engine/GAssert.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "shell/GUI_Fonts.h"
#include "shell/Input.h"

#include <algorithm>

namespace {

constexpr float kTrackHeight = 6.0f;
constexpr float kKnobSize = 12.0f;
constexpr uint32_t kTrackFill = 0xFF808080u;
constexpr uint32_t kKnobFill = 0xFFC0C0C0u;
constexpr uint32_t kEdge = 0xFF404040u;

// Float edges are cut to whole pixels by the int conversion.
tagRECT RectOf(const BaseSprite& s)
{
    tagRECT r;
    SetRect(&r, int(s.Left()), int(s.Top()), int(s.Right()), int(s.Bottom()));
    return r;
}

} // namespace

GUI_SliderControl::GUI_SliderControl(float* value, const char* label, ChangeCallback onChange)
    : value_(value), label_(std::string(label ? label : "").substr(0, 31)), onChange_(onChange)
{
    GAssert(value != nullptr, "GUI_SliderControl", __LINE__);
    // Starting from the current count means a press made before the slider existed is not taken as
    // a new one.
    pressesSeen_ = GetInput()->PressCount();
    track_.axisAligned = true;
    knob_.axisAligned = true;
    knob_.width = kKnobSize;
    knob_.height = kKnobSize;
}

void GUI_SliderControl::SetPosition(float l, float t, float r, float b)
{
    GUI_BaseElement::SetPosition(l, t, r, b);
    track_.width = r - l;
    track_.height = kTrackHeight;
    track_.PlaceLocal((l + r) / 2.0f, (t + b) / 2.0f);
    PlaceKnob();
}

void GUI_SliderControl::PlaceKnob()
{
    const float v = value_ ? *value_ : 0.0f;
    // The value maps linearly onto the rectangle's width: with left 100, right 300 and a value of
    // 0.25, the knob's centre sits at x 150.
    knob_.PlaceLocal(float(rect.left) + v * float(rect.right - rect.left), GetCenterY());
}

void GUI_SliderControl::SetValueAt(float x)
{
    const float left = float(rect.left);
    const float right = float(rect.right);
    // The x is clamped first, so x 350 on a 100..300 rectangle stores 1.0. A zero-width rectangle
    // writes nothing, which avoids a division by zero, but the callback still runs.
    if (value_ && right > left)
        *value_ = (std::clamp(x, left, right) - left) / (right - left);
    if (onChange_)
        onChange_();
}

void GUI_SliderControl::Process()
{
    CInput* input = GetInput();
    // A changed counter shows that at least one press happened since the last frame, even if the
    // button is already up again.
    const bool pressed = input->PressCount() != pressesSeen_;
    pressesSeen_ = input->PressCount();
    if (dragging_) {
        // Where the pointer went before the release counts too.
        SetValueAt(input->MouseX());
        if (!input->IsLeftButtonDown())
            dragging_ = false;
        return;
    }
    // The knob is re-placed before the hit test so that a value changed elsewhere is matched
    // against where the knob now is.
    PlaceKnob();
    if (!pressed)
        return;
    const float x = input->PressX(), y = input->PressY();
    if (knob_.IsPointInside(x, y)) {
        dragging_ = true; // the value follows from the next frame on
    } else if (PtInside(x, y)) {
        SetValueAt(x); // a press on the track puts the knob there
        PlaceKnob();
        dragging_ = true;
    }
    // Pressed and released within the frame: a click, no drag.
    if (!input->IsLeftButtonDown())
        dragging_ = false;
}

void GUI_SliderControl::Draw()
{
    // The knob is placed again because the value may have changed since Process.
    PlaceKnob();
    D3DEngine* d3d = GetD3DEngine();
    // Clearing stage 0's texture keeps the fills flat colour.
    d3d->SetTexture(0, 0);
    const tagRECT track = RectOf(track_);
    d3d->FillRect(track, kTrackFill);
    d3d->FrameRect(track, kEdge);
    const tagRECT knob = RectOf(knob_);
    d3d->FillRect(knob, kKnobFill);
    d3d->FrameRect(knob, kEdge);
    // The label starts 20 pixels below the rectangle's top and wraps at the element's width.
    GDIText::AddChunk(float(rect.left), float(rect.top + 20), label_, kBoldFontName, 16, float(GetWidth()), 1,
                      255, 255, 255);
    GDIText::RenderChunks(-1);
}
