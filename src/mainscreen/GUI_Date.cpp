/*
 * Creates the three read-outs along the top of the main screen as singletons made on first use,
 * and draws them. The date builds its text from the present day's month and year, and rebuilds it
 * whenever either differs from the ones it last used. Cash and fame share GUI_ReadOut: each Draw
 * reads the current value from the simulation and calls the subclass's Refresh only when that
 * value changed. It then draws through the subclass's DrawText, shrinking any text that is too
 * wide for its room. Every draw sets point filtering for the LCD font and restores linear
 * filtering afterwards.
 */
#include "mainscreen/GUI_Date.h"

#include "engine/GTranslation.h"
#include "engine/LibTextEngine.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "shell/GUI_GameLink.h"
#include "shell/GUI_Tooltip.h"
#include "shell/Input.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"

#include <cstdio>

namespace {

constexpr uint32_t kReadOutBlack = 182u << 24;
constexpr uint32_t kReadOutBlue = (182u << 24) | 0x0000FFu;
constexpr int kTop = 19;
constexpr int kBottom = 55;
constexpr float kReadOutSize = 24.0f;
// The smallest the figures shrink to: still readable on the plate.
constexpr float kSmallestSize = 12.0f;

// Called with no argument to return to full size, so text queued later is not left at a size that
// was set only for measuring.
void UseReadOutFont(float size = kReadOutSize)
{
    GetTextEngine()->SetCurrentFont("LCD18.dds", size);
}

} // namespace

// Each singleton is created by the first call and never deleted; cash and fame below follow the
// same pattern.
GUI_Date* GUI_GetDate()
{
    static GUI_Date* date = new GUI_Date;
    return date;
}

GUI_Cash* GUI_GetCash()
{
    static GUI_Cash* cash = new GUI_Cash;
    return cash;
}

GUI_Fame* GUI_GetFame()
{
    static GUI_Fame* fame = new GUI_Fame;
    return fame;
}

// ---------------------------------------------------------------------------------------
// Date

GUI_Date::GUI_Date() { SetCloseOnRestart(false); }

void GUI_Date::Initialise()
{
    SetPosition(35.0f, float(kTop), 176.0f, float(kBottom));
    initialised_ = true;
    Refresh();
}

void GUI_Date::Refresh()
{
    // Initialise calls Refresh again once the flag is set, so this goes only one level deep.
    if (!initialised_) {
        Initialise();
        return;
    }
    const SIM_Date* today = SIM_Date::PPresentDay;
    // With no present day the text is emptied and an empty string is drawn; the month and year
    // last shown are kept.
    if (!today) {
        text_.clear();
        return;
    }
    char text[64];
    // The month name is cut to its first three characters and followed by the year; snprintf
    // truncates anything beyond the 64-byte buffer.
    std::snprintf(text, sizeof text, "%s %d", SIM_Date::GetMonthName(today->GetMonth()).substr(0, 3).c_str(),
                  today->GetYear());
    text_ = text;
    shownMonth_ = today->GetMonth();
    shownYear_ = today->GetYear();
}

void GUI_Date::Draw()
{
    if (!initialised_)
        Initialise();
    // Comparing against the month and year the text was built from means a new month or a loaded
    // game shows without anyone calling Refresh.
    if (const SIM_Date* today = SIM_Date::PPresentDay)
        if (today->GetMonth() != shownMonth_ || today->GetYear() != shownYear_)
            Refresh();
    LibTextEngine* text = GetTextEngine();
    UseReadOutFont();
    GetD3DEngine()->SetPointFilter();
    text->AddQueueString(text_, float(rect.left + 14), float(rect.top + 9), kReadOutBlack);
    // The queue is flushed now, while point filtering is still set for the LCD font.
    text->ProcessTextQueue(-1);
    GetD3DEngine()->SetLinearFilter();
}

// ---------------------------------------------------------------------------------------
// Cash and fame

GUI_ReadOut::GUI_ReadOut(const char* labelKey, const char* tooltipKey, float sentinel, int left, int right)
    : shown_(sentinel), labelKey_(labelKey), tooltip_(std::make_unique<GUI_Tooltip>(GTranslation::GetString(tooltipKey), 40)),
      sentinel_(sentinel), left_(left), right_(right)
{
    SetCloseOnRestart(false);
    tooltip_->SetMode(GUI_Tooltip::TOOLTIPMODE(0));
}

GUI_ReadOut::~GUI_ReadOut() = default;

void GUI_ReadOut::Initialise()
{
    SetPosition(float(left_), float(kTop), float(right_), float(kBottom));
    initialised_ = true;
    AddToGUI();
    label_ = GTranslation::GetString(labelKey_);
    if (label_.size() > 63)
        label_.resize(63);
    // A new game's value is shown even when it equals the last game's.
    shown_ = sentinel_;
}

void GUI_ReadOut::Draw()
{
    if (!initialised_)
        Initialise();
    const float value = CurrentValue();
    // Initialise sets shown_ to the sentinel, so the first draw after it rebuilds the text unless
    // the value happens to equal the sentinel.
    if (value != shown_) {
        shown_ = value;
        Refresh();
    }
    UseReadOutFont();
    GetD3DEngine()->SetPointFilter();
    DrawText();
    GetTextEngine()->ProcessTextQueue(-1);
    GetD3DEngine()->SetLinearFilter();
    tooltip_->Draw();
}

void GUI_ReadOut::ProcessInput()
{
    GUI_WindowBase::ProcessInput();
    CInput* input = GetInput();
    // The tool tip is pinged on every frame the pointer is over the plate.
    if (PtInside(input->MouseX(), input->MouseY())) {
        tooltip_->Ping();
        tooltip_->AutoPosition();
    }
}

float GUI_ReadOut::FittingSize(const std::string& text, float width)
{
    LibTextEngine* engine = GetTextEngine();
    float size = kReadOutSize;
    UseReadOutFont(size);
    // The size drops one point per step until the text fits or reaches 12. With a width of 100 and
    // a text measuring 130 at size 24, it shrinks until it fits; at 12 it is used even if still
    // too wide.
    while (size > kSmallestSize && float(engine->GetStringLength(text)) > width) {
        size -= 1.0f;
        UseReadOutFont(size);
    }
    UseReadOutFont();
    return size;
}

void GUI_ReadOut::QueueFitted(const std::string& text, float x, float width, uint32_t colour)
{
    // Centred on the line the full size sits on.
    const float size = FittingSize(text, width);
    UseReadOutFont(size);
    // The shrunk text is moved down by half the lost size: at size 20 it is drawn (24 - 20) / 2 =
    // 2 pixels lower.
    GetTextEngine()->AddQueueString(text, x, float(rect.top + 9) + (kReadOutSize - size) / 2.0f, colour);
    GetTextEngine()->ProcessTextQueue(-1);
    UseReadOutFont();
}

GUI_Cash::GUI_Cash() : GUI_ReadOut("MONEY", "CASH_TOOLTIP", -1234.0f, 694, 871) {}

float GUI_Cash::CurrentValue() const { return SIM_GetFinances()->GetCash(); }

void GUI_Cash::Refresh()
{
    labelText_ = label_ + " :";
    valueText_ = FormatMoneyReadOut(shown_);
}

void GUI_Cash::DrawText()
{
    // The label gets the room from 14 pixels in up to where the amount starts (94 - 14 = 80).
    QueueFitted(labelText_, float(rect.left + 14), float(kValueLeft - 14), kReadOutBlack);
    // A negative amount is drawn in the blue constant instead of black.
    QueueFitted(valueText_, float(rect.left + kValueLeft), ValueRoom(), shown_ < 0.0f ? kReadOutBlue : kReadOutBlack);
}

// For a plate 177 pixels wide this is 177 - 8 - 94 = 75 pixels.
float GUI_Cash::ValueRoom() const { return float(rect.right - kPlateMargin - (rect.left + kValueLeft)); }

float GUI_Cash::ValueSize() { return FittingSize(valueText_, ValueRoom()); }

bool GUI_Cash::CheckClick(float x, float y) { return PtInside(x, y); }

GUI_Fame::GUI_Fame() : GUI_ReadOut("FAME", "FAME_TOOLTIP", -1.0f, 876, 1018) {}

float GUI_Fame::CurrentValue() const { return SIM_GetFame()->GetFame(); }

void GUI_Fame::Refresh()
{
    text_ = label_ + " : " + std::to_string(WholeNumber(shown_));
}

void GUI_Fame::DrawText()
{
    QueueFitted(text_, float(rect.left + 14), float(rect.right - kPlateMargin - (rect.left + 14)), kReadOutBlack);
}

bool GUI_Fame::CheckClick(float x, float y)
{
    if (!PtInside(x, y))
        return false;
    // A click on the fame plate opens the effect watcher and is consumed; a click on cash is only
    // consumed.
    GUI_GetGameLink()->OpenEffectListWatcher("fame");
    return true;
}
