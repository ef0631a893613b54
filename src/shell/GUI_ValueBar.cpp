/*
 * Draws the two bar styles from a value that `GUI_ClampToTrack` first limits to 0..1. The small
 * bar draws the whole dark LED strip, then a lit strip over a prefix of it. The big bar draws a
 * fader track, then a knob whose centre comes from `BigBarKnobX`. Each draw uses one local sprite
 * placed by its centre.
 */
#include "shell/GUI_ValueBar.h"

#include "engine/gfx/BaseSprite.h"
#include "engine/gfx/D3DEngine.h"
#include "shell/GUI_TextureCache.h"

#include <algorithm>
#include <cmath>

float GUI_ClampToTrack(float value)
{
    if (std::isnan(value))
        return 0.0f;
    return std::clamp(value, 0.0f, 1.0f);
}

int GUI_ValueBar::SmallBarLeds(float value)
{
    // Truncates, so 0.5 gives 29 × 0.5 = 14.5, which becomes 14 LEDs (56 px). 1.0 gives all 29.
    return std::clamp(int(float(kSmallLeds) * GUI_ClampToTrack(value)), 0, kSmallLeds);
}

// The knob centre runs from x + 20 at 0 to x + 212 at 1. 0.5 puts it at x + 116.
float GUI_ValueBar::BigBarKnobX(float x, float value) { return x + 20.0f + 192.0f * GUI_ClampToTrack(value); }

void GUI_ValueBar::DrawSmallBar(float x, float y, float value)
{
    GUI_TextureCache* cache = GUI_GetTextureCache();
    BaseSprite strip;
    strip.width = kSmallWidth;
    strip.height = kSmallHeight;
    // `PlaceLocal` takes the centre, hence the half-size offsets.
    strip.PlaceLocal(x + kSmallWidth / 2.0f, y + kSmallHeight / 2.0f);
    cache->SetTexture(TEX_LED_STRIP_BLACK);
    strip.DrawNoChecks();
    const float lit = kSmallLedWidth * float(SmallBarLeds(value));
    if (lit <= 0.0f)
        return;
    strip.width = lit;
    strip.PlaceLocal(x + lit / 2.0f, y + kSmallHeight / 2.0f);
    // The UV crop keeps the lit part the same scale as the texture rather than squeezing it. 14
    // LEDs show the left 56/117 of it.
    strip.SetUV(0.0f, 0.0f, lit / kSmallWidth, 1.0f);
    cache->SetTexture(TEX_LED_STRIP);
    strip.DrawNoChecks();
}

void GUI_ValueBar::DrawBigBar(float x, float y, float value)
{
    GUI_TextureCache* cache = GUI_GetTextureCache();
    D3DEngine* d3d = GetD3DEngine();
    // Point filtering holds for both big-bar sprites and is put back to linear at the end.
    d3d->SetPointFilter();
    BaseSprite sprite;
    sprite.width = 234.0f;
    sprite.height = 28.0f;
    sprite.PlaceLocal(x + 117.0f, y + 14.0f);
    cache->SetTexture(TEX_FADER_STRIP_BIG);
    sprite.DrawNoChecks();
    sprite.width = 26.0f;
    sprite.height = 24.0f;
    sprite.PlaceLocal(BigBarKnobX(x, value), y + 14.0f);
    cache->SetTexture(TEX_FADER_BLUE_BIG);
    sprite.DrawNoChecks();
    d3d->SetLinearFilter();
}
