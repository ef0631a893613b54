/*
 * Shows the result of a rehearsal on a full-screen window: a summary line, one comment card per
 * message with the rehearsal's effects on that musician, and a sound that plays until the window
 * goes. Only one window exists at a time, held in PTheWindow; Create closes any earlier one first.
 * The Finish button and the Return or Escape keys close the window and request the end of the day.
 * Each comment card builds its title, text and effects once in its constructor and only places and
 * queues them when drawn.
 */
#include "mainscreen/GUI_RehearsalPostMortem.h"

#include "career/SIM_Rehearsal.h"
#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_DayEnd.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_Sounds.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Message.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_SIM.h"

#include <cstdio>

GUI_WindowSlot<GUI_RehearsalPostMortem> GUI_RehearsalPostMortem::PTheWindow;

void GUI_RehearsalPostMortem::Create(SIM_Rehearsal* rehearsal)
{
    Close();
    GAssert(rehearsal != nullptr, __FILE__, __LINE__);
    if (!rehearsal)
        return;
    new GUI_RehearsalPostMortem(rehearsal);
}

GUI_RehearsalPostMortem::GUI_RehearsalPostMortem(SIM_Rehearsal* rehearsal) : rehearsal_(rehearsal)
{
    PTheWindow = this;
    MakeFullScreenWindow();
    GUI_GetGUI()->SetInputHandler(this);
    title_ = GTranslation::GetString("REHEARSAL_TITLE");
    const float w = D3DEngine::W, h = D3DEngine::H;
    finish_ = new GUI_ButtonText("REHEARSAL_FINISH", Finish, 0);
    finish_->SetTooltip("REHEARSAL_FINISH_TOOLTIP", 0);
    finish_->SetPosition(w - 200.0f, h - 40.0f, w - 10.0f, h - 10.0f);
    AddButton(finish_);
    summary_ = ChooseSummary(rehearsal);
    Populate();
    // The channel is kept so the destructor can stop the sound whenever the window closes.
    channel_ = GUI_GetSounds()->PlaySound(
        rehearsal->IsCancelled() ? "data/sounds/male_sigh.ogg" : "data/sounds/rehearsal.ogg", false);
    GUI_HintHelp::Launch("rehearsal post mortem", this);
}

GUI_RehearsalPostMortem::~GUI_RehearsalPostMortem()
{
    GUI_GetSounds()->StopSound(channel_);
}

std::string GUI_RehearsalPostMortem::ChooseSummary(const SIM_Rehearsal* rehearsal)
{
    if (!rehearsal)
        return {};
    if (rehearsal->IsCancelled()) {
        std::string text = GTranslation::GetString("REHEARSAL_SUMMARY_NOSHOW");
        // The text table trims its values, so the blank before the first name is ours.
        if (!text.empty() && text.back() != ' ')
            text += ' ';
        // Names are joined with ", " and the last separator is cut before the full stop: no-shows
        // A and B give "… A, B.".
        for (const SIM_Musician* musician : rehearsal->GetNoShows())
            text += musician->GetFullName() + ", ";
        // Cut the last separator; a no-show list that is somehow empty loses nothing of
        // the text itself.
        if (!rehearsal->GetNoShows().empty())
            text.resize(text.size() - 2);
        return text + ".";
    }
    // A rehearsal that took place picks its text by the band's motivation and by what the
    // rehearsal heard.
    return GTranslation::GetString(
        SIM_Rehearsal::SummaryKey(SIM_GetBand()->GetValue("band_motivation"), rehearsal->GetRehearsalHeard()));
}

void GUI_RehearsalPostMortem::Populate()
{
    // Old cards are removed first, so a second Populate does not stack them.
    KillChildren();
    float y = 200.0f;
    // One card per message in the global list, each 90 px high at a 95 px pitch from y = 200.
    for (SIM_Message* message : SIM_Message::All) {
        auto* card = new GUI_RehearsalComment(message, rehearsal_);
        card->SetPosition(100.0f, y, 450.0f, y + 90.0f);
        AddChild(card);
        y += 95.0f;
    }
}

void GUI_RehearsalPostMortem::Close()
{
    delete PTheWindow.Get();
}

void GUI_RehearsalPostMortem::Finish(intptr_t)
{
    // Only a window that is open ends the day: Return held over two frames, or the button
    // and a key in one frame, find it gone the second time.
    if (!PTheWindow)
        return;
    Close();
    // The day end is requested only after the window is gone.
    GUI_DayEnd::Request();
}

void GUI_RehearsalPostMortem::HandleKey(unsigned int key)
{
    if (key == kKeyReturn || key == kKeyEscape)
        Finish(0);
    else
        GUI_WindowBase::HandleKey(key);
}

void GUI_RehearsalPostMortem::Draw()
{
    const float w = D3DEngine::W;
    GetD3DEngine()->FillScreen("rehearsal_bg.jpg");
    GDIText::AddChunk(0.0f, 50.0f, title_, kBoldFontName, 32, w, 1, 255, 255, 255);
    GDIText::AddChunk(80.0f, 100.0f, summary_, kBoldFontName, 19, w - 160.0f, 0, 255, 255, 255);
    // The comment cards queue chunks without rendering them; the RenderChunks below draws them
    // together with the title and summary.
    DrawChildren();
    GUI_WindowBase::Draw();
    GDIText::RenderChunks(-1);
}

// ---- one comment --------------------------------------------------------------------

namespace {

// " +10%  " or " -25%  " of a change, cut toward zero to whole percent.
std::string SignedPercent(float change, bool trailing)
{
    const int p = PercentOf(change);
    char text[32];
    // A negative value is printed as a minus sign and -p, so -25 gives " -25%" plus, when
    // trailing, two spaces that keep it apart from the next effect.
    if (p < 0)
        std::snprintf(text, sizeof text, trailing ? " -%d%%  " : " -%d%%", -p);
    else
        std::snprintf(text, sizeof text, trailing ? " +%d%%  " : " +%d%%", p);
    return text;
}

} // namespace

std::string GUI_RehearsalComment::EffectsLine(const SIM_Rehearsal* rehearsal, const SIM_Musician* musician)
{
    std::string line;
    // No rehearsal, or no effect recorded for this musician, gives an empty line.
    const SIM_Rehearsal::RehearsalEffect* effect = rehearsal ? rehearsal->GetEffect(musician) : nullptr;
    if (!effect)
        return line;
    // Zero changes are left out. Each shown part is a translated label followed by its signed
    // percent.
    if (effect->motivationChange != 0.0f)
        line += GTranslation::GetString("REHEARSAL_MOTIVATION_EFFECT") + SignedPercent(effect->motivationChange, true);
    if (effect->stressChange != 0.0f)
        line += GTranslation::GetString("REHEARSAL_STRESS_EFFECT") + SignedPercent(effect->stressChange, true);
    if (effect->rehearsalValue != 0.0f) {
        char text[32];
        // The rehearsal gain always prints with a plus and comes last, so it has no trailing
        // spaces.
        std::snprintf(text, sizeof text, " +%d%%", PercentOf(effect->rehearsalValue));
        line += GTranslation::GetString("REHEARSAL_REHEARSAL_EFFECT") + std::string(text);
    }
    return line;
}

GUI_RehearsalComment::GUI_RehearsalComment(SIM_Message* message, const SIM_Rehearsal* rehearsal)
{
    GAssert(message != nullptr, __FILE__, __LINE__);
    portrait_.width = portrait_.height = ICONSIZE;
    // The frame is 13/12 of the icon size, so a 48 px icon sits in a 52 px frame with 2 px on each
    // side.
    frame_.width = frame_.height = 1.0833334f * ICONSIZE;
    // Without a message, the card keeps its sizes but has empty texts and no portrait.
    if (!message)
        return;
    SIM_Musician* musician = message->GetMusician();
    title_ = GTranslation::GetString("REHEARSAL_COMMENT_TITLE");
    GTranslation::ReplaceToken(title_, "<NAME>", musician ? musician->GetFullName() : std::string());
    text_ = message->GetMessageText();
    if (musician)
        portrait_.SetTexture(musician->GetPortraitTexture());
    effects_ = EffectsLine(rehearsal, musician);
}

void GUI_RehearsalComment::Draw()
{
    const tagRECT& r = GetRect();
    frame_.PlaceLocal(float(r.left + 50), GetCenterY());
    portrait_.PlaceLocal(float(r.left + 50), GetCenterY());
    GetD3DEngine()->SetTexture(0, 0u);
    frame_.Draw();
    portrait_.Draw();
    const float R = portrait_.Right();
    // The wrap width is measured to the screen's right edge less 20 px, not to the card's own
    // rectangle.
    const float wrap = D3DEngine::W - R - 20.0f;
    GDIText::AddChunk(R + 10.0f, float(r.top + 8), title_, kBoldFontName, 18, wrap, 0, 255, 255, 255);
    GDIText::AddChunk(R + 10.0f, float(r.top + 35), text_, kBoldFontName, 18, wrap, 0, 255, 255, 255);
    GDIText::AddItalicChunk(R + 10.0f, float(r.top + 62), effects_.c_str(), kBoldFontName, 14, wrap, 0, 255, 255,
                            255);
}
