/*
 * Runs a relaxation day in two full-screen steps. GUI_RelaxChooser shows one GUI_RelaxOption card
 * per SIM_RelaxVenue, each with its icon, name, description, cost and a Use button that follows
 * the venue's own permit. Using a card calls the venue's Use, opens GUI_Relax for it and deletes
 * the chooser. GUI_Relax shows the venue's picture, text and effects beside one GUI_RelaxDetails
 * row per band member, each with stress and motivation bars. Its continue button runs
 * SIM_Relax::Process and requests the day's end at most once, then fades out to Close. Each window
 * stores itself in its static PTheWindow slot, and the static callbacks read that slot to find the
 * open window.
 */
#include "mainscreen/GUI_Relax.h"

#include "career/SIM_Relax.h"
#include "career/SIM_RelaxVenue.h"
#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/LibTextEngine.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_DayEnd.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_ScreenFader.h"
#include "shell/GUI_TextureCache.h"
#include "shell/GUI_WindowBackground.h"
#include "sim/GAM_PlayBalancer.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Finances.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

GUI_WindowSlot<GUI_RelaxChooser> GUI_RelaxChooser::PTheWindow;
GUI_WindowSlot<GUI_Relax> GUI_Relax::PTheWindow;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kDarkGrey = 0xFF404040u;

// Queues white bold text as a GDIText chunk. Nothing appears until the calling Draw runs
// RenderChunks. The callers below pass align 0 for left-aligned rows and 1 for centred headings.
void Text(float x, float y, const std::string& text, int size, float width, int align)
{
    GDIText::AddChunk(x, y, text, kBoldFontName, size, width, align, 255, 255, 255);
}

} // namespace

// ---- chooser ------------------------------------------------------------------------

void GUI_RelaxChooser::Create()
{
    // Any chooser still open is deleted first. The new object is not lost even though its pointer
    // is dropped here, because its constructor stores it in PTheWindow.
    delete PTheWindow.Get();
    new GUI_RelaxChooser;
}

GUI_RelaxChooser::GUI_RelaxChooser()
{
    PTheWindow = this;
    title_ = GTranslation::GetString("RELAXCHOOSER_TITLE");
    MakeFullScreenWindow();
    const tagRECT& r = GetRect();
    const float cx = GetCenterX();
    cancel_ = new GUI_ButtonText("RELAX_CHOOSER_CANCEL", Cancel, 0);
    cancel_->SetTooltip("RELAX_CHOOSER_CANCEL_TOOLTIP", 0);
    // The cancel button is 160 wide, centred on the window, and sits 30 to 8 units above its
    // bottom edge.
    cancel_->SetPosition(cx - 80.0f, float(r.bottom - 30), cx + 80.0f, float(r.bottom - 8));
    AddButton(cancel_);
    Populate();
    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_IN);
    background_.SetTexture("leather.jpg");
    // The cash line is built once, so it shows the cash as it stood when the chooser opened.
    cashLine_ = std::string(GTranslation::GetString("BOOKGIG_CASH")) + " : " + FormatMoney(SIM_GetFinances()->GetCash());
    GUI_GetGUI()->SetInputHandler(this);
}

void GUI_RelaxChooser::Populate()
{
    // KillChildren runs first so that calling Populate again rebuilds the cards instead of
    // stacking a second set.
    KillChildren();
    float y = 160.0f;
    const float w = D3DEngine::W;
    for (SIM_RelaxVenue* place : SIM_RelaxVenue::All) {
        auto* option = new GUI_RelaxOption(place);
        // Cards are 148 high on a 160 step with 150-unit side margins, so three venues start at y
        // 160, 320 and 480 with 12 units between them.
        option->SetPosition(150.0f, y, w - 150.0f, y + 148.0f);
        AddChild(option);
        y += 160.0f;
    }
}

// Cancel and Close both just delete whatever chooser the slot holds.
void GUI_RelaxChooser::Cancel(intptr_t)
{
    delete PTheWindow.Get();
}

void GUI_RelaxChooser::Close(intptr_t)
{
    delete PTheWindow.Get();
}

void GUI_RelaxChooser::Draw()
{
    // The background goes down first, then the centred title and cash line, the window itself and
    // the cards. RenderChunks comes last so every queued chunk, including the cards' text, is
    // drawn in one pass.
    GetD3DEngine()->FillScreen(background_);
    Text(0.0f, 30.0f, title_, 32, D3DEngine::W, 1);
    Text(0.0f, 67.0f, cashLine_, 20, D3DEngine::W, 1);
    GUI_WindowBase::Draw();
    DrawChildren();
    GDIText::RenderChunks(-1);
}

// ---- one place ----------------------------------------------------------------------

GUI_RelaxOption::GUI_RelaxOption(SIM_RelaxVenue* place) : place_(place)
{
    // A null venue trips the assertion but is still handled: the card gets no icon, a zero cost,
    // and a Use button held off by a refusing permit.
    GAssert(place != nullptr, __FILE__, __LINE__);
    icon_.width = 128.0f;
    icon_.height = 128.0f;
    if (place)
        icon_.SetTexture(place->GetIcon());
    cost_ = place ? place->GetCost() : 0.0f;
    // The card passes its own address as the callback argument, and Use turns it back into the
    // card.
    use_ = new GUI_ButtonText("RELAXOPTION_USE", Use, reinterpret_cast<intptr_t>(this));
    use_->SetTooltip("RELAXOPTION_USE_TOOLTIP", 0);
    AddButton(use_);
    use_->Follow(place ? place->MayUse() : Permit::No(""));
    costText_ = std::string(GTranslation::GetString("RELAXOPTION_COST")) + " : " + FormatMoney(cost_);
}

void GUI_RelaxOption::Use(intptr_t argument)
{
    GUI_RelaxChooser* chooser = GUI_RelaxChooser::PTheWindow;
    auto* option = reinterpret_cast<GUI_RelaxOption*>(argument);
    // Only an option of the open chooser, and only while its button is live: a second
    // click in the same frame finds the chooser gone.
    if (!chooser || !option || option->GetParent() != chooser || !option->use_->GetEnabled())
        return;
    // The button switches to the leaving permit first, so the enabled check above turns away any
    // later press of it.
    SIM_RelaxVenue* place = option->place_;
    option->use_->Follow(GUI_LeavingPermit());
    place->Use();
    // The result window is created before the chooser is deleted, and nothing on the card or the
    // chooser is used after Close.
    GUI_Relax::Create(place);
    GUI_RelaxChooser::Close(0);
}

void GUI_RelaxOption::Draw()
{
    const tagRECT& r = GetRect();
    // The button is repositioned every frame from the card's rectangle: 175 wide, 20 high, 5 in
    // from the bottom-right corner. It therefore follows the card wherever SetPosition put it.
    use_->SetPosition(float(r.right - 180), float(r.bottom - 25), float(r.right - 5), float(r.bottom - 5));
    GUI_WindowBackground::DrawTiled(r, TEX_WINDOW, 30.0f, 1.0f);
    BaseSprite outline(r);
    outline.Frame(kDarkGrey);
    GUI_WindowBase::Draw();
    // The 128-unit icon is centred 74 in from the left edge, which leaves a 10-unit margin. All
    // text starts 10 right of the icon's right edge R and runs to the card's right edge.
    icon_.PlaceLocal(float(r.left + 74), GetCenterY());
    icon_.Draw();
    icon_.Frame(kWhite);
    const float R = icon_.Right();
    if (place_) {
        Text(R + 10.0f, float(r.top + 10), place_->GetGUIName(), 18, float(r.right) - R, 0);
        Text(R + 10.0f, float(r.top + 30), place_->GetDescription(), 14, float(r.right) - R, 0);
    }
    Text(R + 10.0f, float(r.bottom - 24), costText_, 18, float(r.right) - R, 0);
}

// ---- result -------------------------------------------------------------------------

void GUI_Relax::Create(SIM_RelaxVenue* place)
{
    delete PTheWindow.Get();
    new GUI_Relax(place);
}

// Builds one segment per modifier: a label, a sign, the magnitude in percent, then three spaces.
// For example, band_hype at 0.15 followed by band_stress at -0.2 gives the hype label " +15%",
// then the stress label " -20%".
std::string GUI_Relax::EffectsText(const SIM_RelaxVenue* place)
{
    std::string text;
    if (!place)
        return text;
    for (const SIM_Modifier& m : place->GetModifiers()) {
        // Only these two names get a label. Any other modifier still adds its sign and number.
        if (m.GetName() == "band_hype")
            text += GTranslation::GetString("RELAX_HYPE");
        else if (m.GetName() == "band_stress")
            text += GTranslation::GetString("RELAX_STRESS");
        text += " ";
        // Any value not above zero takes the minus sign.
        text += m.GetValue() > 0.0f ? "+" : "-";
        char number[32];
        // In percent, like every other screen that shows what a day did to the band.
        std::snprintf(number, sizeof number, "%.0f%%", std::fabs(double(m.GetValue()) * 100.0));
        text += number;
        text += "   ";
    }
    return text;
}

GUI_Relax::GUI_Relax(SIM_RelaxVenue* place)
{
    // The window registers itself before anything else, so the static callbacks and Populate find
    // this screen.
    PTheWindow = this;
    GAssert(place != nullptr, __FILE__, __LINE__);
    MakeFullScreenWindow();
    const float w = D3DEngine::W, h = D3DEngine::H;
    continue_ = new GUI_ButtonText("RELAX_CONTINUE", Finish, 0);
    continue_->SetTooltip("RELAX_CONTINUE_TOOLTIP", 0);
    continue_->SetPosition(w - 290.0f, h - 30.0f, w - 20.0f, h - 8.0f);
    AddButton(continue_);
    Populate();
    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_IN);
    if (place) {
        backgroundName_ = place->GetTexture();
        // The do-nothing venue swaps to a luxury home picture once net worth reaches 2000.
        if (place->GetName() == "donothing" && GAM_PlayBalancer::GetNetWorth() >= 2000.0f)
            backgroundName_ = "relax_home_luxury.jpg";
        name_ = place->GetGUIName();
        description_ = place->GetDescription();
    }
    background_.SetTexture(backgroundName_);
    // The effects text is built once from the venue, not read again while the screen is up.
    effects_ = EffectsText(place);
    GUI_GetGUI()->SetInputHandler(this);
}

void GUI_Relax::Populate()
{
    KillChildren();
    const std::vector<SIM_Musician*>& members = SIM_GetBand()->GetMembers();
    const float w = D3DEngine::W;
    // Rows are 90 high on a 95 step and are centred on the span from 127 to 740. With four
    // members, y starts at 127 + (613 − 380) / 2 = 243.5.
    float y = 127.0f + (613.0f - 95.0f * float(members.size())) / 2.0f;
    for (SIM_Musician* musician : members) {
        auto* row = new GUI_RelaxDetails(musician);
        row->SetPosition(w - 450.0f, y, w - 50.0f, y + 90.0f);
        AddChild(row);
        y += 95.0f;
    }
}

void GUI_Relax::Finish(intptr_t)
{
    GUI_Relax* screen = PTheWindow;
    // committed_ makes a second call do nothing, so the day is processed at most once per screen.
    if (!screen || screen->committed_)
        return;
    // The band unwinds once, here on the player's continue, never when a restart or a
    // load tears the window down.
    screen->committed_ = true;
    screen->continue_->Follow(GUI_LeavingPermit());
    SIM_Relax::Process();
    // The day ends once its result has been seen: a year that ends with it is reviewed
    // next, and the review never brings this screen back.
    GUI_DayEnd::Request();
    // Close runs only when the fade-out completes, so the screen stays drawn through the fade with
    // its button disabled.
    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_OUT, Close, 0);
}

void GUI_Relax::Close(intptr_t)
{
    delete PTheWindow.Get();
}

void GUI_Relax::Draw()
{
    const float h = D3DEngine::H;
    GetD3DEngine()->FillScreen(background_);
    GUI_WindowBase::Draw();
    // The name is centred over the right half of a 1024-wide layout, and the description and
    // effects sit below it.
    Text(512.0f, 30.0f, name_, 32, 512.0f, 1);
    Text(522.0f, 70.0f, description_, 16, 492.0f, 0);
    Text(512.0f, h - 70.0f, effects_, 22, 512.0f, 1);
    DrawChildren();
    GDIText::RenderChunks(-1);
    // The text-engine queue is flushed last, after the rows have queued their bar labels into it.
    GetTextEngine()->ProcessTextQueue(-1);
}

// ---- one musician -------------------------------------------------------------------

GUI_RelaxDetails::GUI_RelaxDetails(SIM_Musician* musician) : musician_(musician)
{
    GAssert(musician != nullptr, __FILE__, __LINE__);
    portrait_.width = portrait_.height = 78.0f;
    if (musician)
        portrait_.SetTexture(musician->GetPortraitTexture());
    // The frame is 1.0833334 × 78 = 84.5 units square, about 3 units wider than the portrait on
    // each side. Both share the same centre.
    frame_.width = frame_.height = 1.0833334f * 78.0f;
    motivationBar_.SetTexture("practice_progress.bmp");
    motivationBar_.height = 10.0f;
    stressBar_.SetTexture("practice_progress_red.bmp");
    stressBar_.height = 10.0f;
    emptyBar_.SetTexture("practice_progress_empty.bmp");
    emptyBar_.width = 100.0f;
    emptyBar_.height = 10.0f;
    stressLabel_ = GTranslation::GetString("RELAX_STRESS");
    motivationLabel_ = GTranslation::GetString("RELAX_MOTIVATION");
}

void GUI_RelaxDetails::Draw()
{
    // A musician who left the band since the row was built is not shown.
    if (!musician_ || !SIM_GetBand()->IsMember(musician_))
        return;
    const tagRECT& r = GetRect();
    GUI_WindowBackground::DrawTiled(r, TEX_WINDOW, 30.0f, 1.0f);
    frame_.PlaceLocal(float(r.left + 44), GetCenterY());
    portrait_.PlaceLocal(float(r.left + 44), GetCenterY());
    GetD3DEngine()->SetTexture(0, 0u);
    frame_.Draw();
    portrait_.Draw();
    const float R = frame_.Right(), T = frame_.Top();
    Text(R + 20.0f, float(r.top + 8), musician_->GetFullName(), 18, float(r.right) - R - 30.0f, 0);

    LibTextEngine* text = GetTextEngine();
    text->SetCurrentFont("verdana14.dds", 14.0f);
    // Draws one bar: the empty track, then a fill of the clamped value's width, then a white
    // outline and the right-aligned label.
    auto bar = [&](CTexturedSprite& filled, float value, float y, const std::string& label) {
        emptyBar_.PlaceLocal(R + 170.0f, y);
        emptyBar_.Draw();
        // Values outside 0..1 are clamped, so 0.4 fills 40 of the 100 units and 1.3 fills all 100.
        // Zero draws no fill.
        const float width = 100.0f * std::clamp(value, 0.0f, 1.0f);
        if (width > 0.0f) {
            filled.width = width;
            // The fill is positioned by its centre. Placing it at Left() + width/2 keeps it flush
            // with the track's left edge: a 40-wide fill is centred 20 in.
            filled.PlaceLocal(emptyBar_.Left() + width / 2.0f, y);
            filled.Draw();
        }
        emptyBar_.Frame(kWhite);
        // The label is right-aligned in a 110-wide box starting at R. It ends 10 units before the
        // track, which spans R+120 to R+220.
        text->AddQueueString(label, R, y - 6.0f, kWhite, 110.0f, LibTextEngine::ALIGN_RIGHT);
    };
    // Stress goes on the upper row and motivation 20 units lower. Stress is read through its
    // stat's GetValue, while motivation comes back as a plain number.
    bar(stressBar_, musician_->GetStress()->GetValue(), T + 40.0f, stressLabel_);
    bar(motivationBar_, musician_->GetMotivation(), T + 60.0f, motivationLabel_);
}
