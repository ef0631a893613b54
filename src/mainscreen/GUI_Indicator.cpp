/*
 * Draws one bar of LEDs showing an attribute or a named value on the 0–1 track, with a dotted
 * label, a tool tip and, for attributes, a change notifier. Every indicator adds itself to the
 * static All list on construction and removes itself on destruction, so UnhighlightAll reaches
 * exactly the live ones. Create links an attribute and the indicator both ways and reads it
 * through GetAttribute; CreateNV keeps the named value in value_. The bar's width sets how many
 * LEDs fit, the value sets how many are lit, and each LED's position sets its colour.
 */
#include "mainscreen/GUI_Indicator.h"

#include "engine/LibTextEngine.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "shell/GUI_TextureCache.h"
#include "shell/GUI_Tooltip.h"
#include "shell/Input.h"
#include "sim/SIM_Attribute.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const char* const kLedTextures[3] = {"ind_led_green.bmp", "ind_led_yellow.bmp", "ind_led_red.bmp"};
constexpr float kLedWidth = 5.0f;
constexpr float kLedHeight = 15.0f;
constexpr size_t kLabelLength = 15;

} // namespace


std::vector<GUI_Indicator*> GUI_Indicator::All;

// value_ is kept only for named values; an attribute indicator leaves it null. The label is padded
// with dots to 15 characters.
GUI_Indicator::GUI_Indicator(SIM_NamedValue* value, bool namedValue, const std::string& tip, int delay)
    : value_(namedValue ? value : nullptr), tip_(std::make_unique<GUI_Tooltip>(tip, delay)), namedValue_(namedValue)
{
    tip_->SetMode(GUI_Tooltip::PLACED);
    if (value)
        label_ = AddDots(value->GetGUIName(), kLabelLength);
    for (int i = 0; i < 3; ++i) {
        // The three sprites stand for the three colours. Each lit LED reuses the sprite of its
        // colour, moved into place before it is drawn.
        leds_[i].SetTextureWhenDrawn(kLedTextures[i]);
        leds_[i].width = kLedWidth;
        leds_[i].height = kLedHeight;
    }
    All.push_back(this);
}

GUI_Indicator* GUI_Indicator::Create(SIM_Attribute* attribute)
{
    // Attribute tool tips use a delay of 20 and named values 40. A null attribute gives an empty
    // tip and no link.
    auto* indicator = new GUI_Indicator(attribute, false, attribute ? attribute->GetDescription() : "", 20);
    if (attribute)
        attribute->SetIndicator(indicator);
    return indicator;
}

GUI_Indicator* GUI_Indicator::CreateNV(SIM_NamedValue* value)
{
    return new GUI_Indicator(value, true, value ? value->GetGUIName() : "", 40);
}

GUI_Indicator::~GUI_Indicator()
{
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
    // ~SIM_IndicatorView then takes this indicator off its attribute.
}

float GUI_Indicator::GetValue() const
{
    if (namedValue_)
        return value_ ? GUI_ClampToTrack(value_->GetValue()) : 0.0f;
    const SIM_Attribute* attribute = GetAttribute();
    return attribute ? GUI_ClampToTrack(attribute->GetValue()) : 0.0f;
}

void GUI_Indicator::ShowChange(float change, float x, float y, bool highIsGood)
{
    notifier_.Initialise(change, x, y, highIsGood);
}

int GUI_Indicator::LedCount(float width)
{
    // 14 pixels are reserved, and one LED fits per kLedPitch. A narrow, negative or non-finite
    // result gives no LEDs.
    const float n = (width - 14.0f) / kLedPitch;
    return n > 0.0f && std::isfinite(n) ? int(n) : 0;
}

int GUI_Indicator::LitLeds(float width, float value)
{
    const int n = LedCount(width);
    if (n == 0)
        return 0;
    // With 10 LEDs, a value of 0.55 lights int(5.5) = 5; a value of 0 still lights 1.
    return std::clamp(int(GUI_ClampToTrack(value) * float(n)), 1, n);
}

GUI_Indicator::LEDCOLOUR GUI_Indicator::LedColour(int index, int count)
{
    // With 20 LEDs, indices 17 and up are red, those below 14 green, and 14–16 yellow.
    if (index >= int(0.85f * float(count)))
        return LED_RED;
    if (index < int(0.7f * float(count)))
        return LED_GREEN;
    return LED_YELLOW;
}

bool GUI_Indicator::CheckClick(float x, float y)
{
    if (!PtInside(x, y))
        return false;
    if (namedValue_) {
        if (value_)
            value_->Clicked();
    } else if (SIM_Attribute* attribute = GetAttribute()) {
        attribute->Clicked();
    }
    return true;
}

void GUI_Indicator::UnhighlightAll()
{
    for (GUI_Indicator* indicator : All)
        indicator->highlighted_ = false;
}

void GUI_Indicator::UpdateTooltip()
{
    if (namedValue_)
        return;
    char text[32];
    // A value of 0.42 reads "(42%)". Draw only calls this when the value differs from the one the
    // tip was built for.
    std::snprintf(text, sizeof text, "(%.0f%%)", double(GetValue()) * 100.0);
    tip_->SetText(text);
}

void GUI_Indicator::Draw()
{
    CInput* input = GetInput();
    const float value = GetValue();
    if (!input->IsMouseMovesEaten() && PtInside(input->MouseX(), input->MouseY()) && tip_) {
        if (value != tipValue_) {
            UpdateTooltip();
            tipValue_ = value;
        }
        tip_->Ping();
        if (!namedValue_)
            tip_->SetPosition(float(rect.left) - 40.0f, float(rect.top) + 2.0f);
    }
    D3DEngine* d3d = GetD3DEngine();
    if (highlighted_) {
        d3d->SetTexture(0, 0);
        d3d->FillRect(rect, 166u | 166u << 8 | 166u << 16 | 166u << 24);
    }
    tip_->Draw();
    const int count = LedCount(float(GetWidth()));
    const int lit = LitLeds(float(GetWidth()), value);
    for (int i = 0; i < lit; ++i) {
        CTexturedSprite& led = leds_[LedColour(i, count)];
        led.PlaceLocal(float(rect.left) + 11.0f + kLedPitch * float(i), float(rect.top) + 25.0f);
        led.Draw();
    }
    GetTextEngine()->AddQueueString(label_, float(rect.left), float(rect.top) + 1.0f, 0xFFFFFFFFu,
                                    float(GetWidth()), LibTextEngine::ALIGN_CENTRE);
    // Only attribute indicators own a change notifier worth drawing, fed by ShowChange.
    if (!namedValue_)
        notifier_.Draw();
}
