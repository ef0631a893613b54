/*
 * Shows a dialog that reads an effect list on every frame. For each non-null effect it lists a
 * shortened name, its value and degrade factor to three decimals, and a bar drawn from the bar's
 * centre. Create brings forward a window already watching the same list, or else deletes the old
 * window and makes a new one. Draw shows as many rows as the height holds. When not all of them
 * fit, it gives up one row to a line counting the rest.
 */
#include "windows/GUI_EffectListWatcher.h"

#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "shell/GUI_WindowManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Columns from the watcher's left edge: name, value, degrade factor, then the bar.
constexpr float kNameX = 15.0f;
constexpr size_t kNameChars = 16;
constexpr float kValueX = 125.0f;
constexpr float kDegradeX = 176.0f;
constexpr float kBarLeft = 215.0f;
constexpr float kBarWidth = 60.0f;
// The bar is 60 wide with its zero in the middle, so 30 px per unit: values of ±1 fill one half.
constexpr float kBarPerUnit = kBarWidth / 2.0f;
constexpr int kBarHeight = 10;
constexpr float kBottomMargin = 12.0f;
constexpr uint32_t kBarFillColour = 0xFF4040E0u;  // red 224, green 64, blue 64
constexpr uint32_t kBarFrameColour = 0xFFFFFFFFu;
constexpr int kTextSize = 12;

std::string ThreeDecimals(float value)
{
    char text[32];
    // The output is bounded by the 32-byte buffer.
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

void Text(float x, float y, const std::string& text, float width = 0.0f, int align = GTEXTALIGN_LEFT)
{
    GDIText::AddChunk(x, y, text, "tahoma", kTextSize, width, align, 255, 255, 255);
}

} // namespace

GUI_WindowSlot<GUI_EffectListWatcher> GUI_EffectListWatcher::PTheWindow;

GUI_EffectListWatcher* GUI_EffectListWatcher::Create(const SIM_EffectList* list, const char* title)
{
    GAssert(list != nullptr, __FILE__, __LINE__);
    if (!list)
        return nullptr;
    // Asking again for the same list reuses the window, so the caller's title is ignored in that
    // case.
    if (PTheWindow && PTheWindow->list_ == list) {
        GUI_GetWindowManager()->MakeTopmost(PTheWindow);
        return PTheWindow;
    }
    delete PTheWindow.Get();
    return new GUI_EffectListWatcher(list, title);
}

GUI_EffectListWatcher::GUI_EffectListWatcher(const SIM_EffectList* list, const char* title)
    : GUI_Dialog(true), list_(list)
{
    PTheWindow = this;
    // It reads its list each frame, so it may watch fame move from one day to the next.
    SetCloseAtDayEnd(false);
    SetSize(300.0f, 400.0f);
    PlaceCentral();
    SetTitle(title ? title : "");
    UpdateClientArea();
}

tagRECT GUI_EffectListWatcher::BarFrame(float left, float y)
{
    const int x = int(left + kBarLeft);
    return tagRECT {x, int(y), x + int(kBarWidth), int(y) + kBarHeight};
}

tagRECT GUI_EffectListWatcher::BarFill(float left, float y, float value)
{
    // For example, with left = 100 the zero sits at 100 + 215 + 30 = 345. A value of 0.5 fills 345
    // to 360, -2 is clamped to -30 and fills 315 to 345, and NaN gives zero width.
    const int zero = int(left + kBarLeft + kBarWidth / 2.0f);
    const float half = kBarWidth / 2.0f;
    const float length = std::isnan(value) ? 0.0f : std::clamp(kBarPerUnit * value, -half, half);
    const int end = zero + int(length);
    return tagRECT {std::min(zero, end), int(y), std::max(zero, end), int(y) + kBarHeight};
}

size_t GUI_EffectListWatcher::RowsThatFit(float height)
{
    // The rows that fit are the room below the first row, less the bottom margin, divided by the
    // row step; with no room the count is 0.
    const float room = height - kFirstRow - kBottomMargin;
    return room > 0.0f ? size_t(room / kRowStep) : 0;
}

std::string GUI_EffectListWatcher::RowName(const std::string& name) { return AddDots(name, kNameChars); }

std::string GUI_EffectListWatcher::EmptyText() const
{
    std::string text = GTranslation::GetString("WATCHER_EMPTY");
    GTranslation::ReplaceToken(text, "<TITLE>", GetTitle());
    return text;
}

void GUI_EffectListWatcher::DrawBar(float y, float value)
{
    const float left = float(GetRect().left);
    const tagRECT fill = BarFill(left, y, value);
    // A zero-width fill, from a value of 0 or NaN, is skipped and only the frame is drawn.
    if (fill.right > fill.left)
        GetD3DEngine()->FillRect(fill, kBarFillColour);
    GetD3DEngine()->FrameRect(BarFrame(left, y), kBarFrameColour);
}

void GUI_EffectListWatcher::Draw()
{
    GUI_Dialog::Draw();
    const float left = float(GetRect().left);
    const float top = float(GetRect().top);
    std::vector<const SIM_Effect*> effects;
    for (const SIM_Effect* effect : *list_)
        if (effect)
            effects.push_back(effect);
    // An empty list shows one centred line in the first row instead of an empty table.
    if (effects.empty()) {
        Text(left + kNameX, RowY(top, 0), EmptyText(), float(GetWidth()) - 2.0f * kNameX, GTEXTALIGN_CENTRE);
        GDIText::RenderChunks(-1);
        return;
    }
    const size_t fit = RowsThatFit(float(GetHeight()));
    // If everything fits, every effect is shown. If not, one row is given to the "more" line: with
    // 10 rows fitting and 14 effects, 9 rows are shown and the count reads 5.
    const size_t shown = effects.size() <= fit ? effects.size() : (fit > 0 ? fit - 1 : 0);
    for (size_t i = 0; i < shown; ++i) {
        const float y = RowY(top, i);
        Text(left + kNameX, y, RowName(effects[i]->GetDebugName()));
        Text(left + kValueX, y, ThreeDecimals(effects[i]->GetEffect()));
        Text(left + kDegradeX, y, ThreeDecimals(effects[i]->GetDegrade()));
        DrawBar(y + 2.0f, effects[i]->GetEffect());
    }
    if (shown < effects.size()) {
        std::string more = GTranslation::GetString("WATCHER_MORE");
        GTranslation::ReplaceToken(more, "<COUNT>", int(effects.size() - shown));
        Text(left + kNameX, RowY(top, shown), more);
    }
    GDIText::RenderChunks(-1);
}
