/*
 * Draws three main-screen parts. The first is a single attribute pop-up, held in PTheWindow and
 * sized on its first draw beside the indicator bar that shows the attribute. The second is
 * personality strips, each with a hover tooltip. The third is relationship lines between two band
 * icons, coloured by global thresholds. Creating a pop-up always closes the one before it. Each
 * relationship line adds itself to All when constructed and leaves it when destroyed, so DrawAll
 * draws every live line.
 */
#include "mainscreen/GUI_Attribute.h"

#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "mainscreen/GUI_BandIcon.h"
#include "mainscreen/GUI_Indicator.h"
#include "mainscreen/GUI_MindState.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_Tooltip.h"
#include "shell/GUI_WindowBackground.h"
#include "shell/Input.h"
#include "sim/SIM_Attribute.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_Personality.h"
#include "sim/SIM_Relationship.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Holds the one open pop-up; the constructor fills it.
GUI_WindowSlot<GUI_Attribute> GUI_Attribute::PTheWindow;
// Every live relationship line, in construction order.
std::vector<GUI_Relationship*> GUI_Relationship::All;

namespace {

constexpr const char* kDescriptionFont = "tahoma";

} // namespace

// ---- The attribute pop-up ----

void GUI_Attribute::Create(SIM_Attribute* attribute)
{
    // A null attribute asserts, then returns without touching the open pop-up.
    GAssert(attribute != nullptr, __FILE__, __LINE__);
    if (!attribute)
        return;
    Close();
    // The constructor stores itself in PTheWindow and adds itself to the GUI, so the pointer from
    // new is not kept here.
    new GUI_Attribute(attribute);
}

// Deleting the empty slot's null pointer does nothing, so Close is harmless when no pop-up is
// open.
void GUI_Attribute::Close() { delete PTheWindow.Get(); }

void GUI_Attribute::CloseFor(const std::vector<const SIM_Attribute*>& attributes)
{
    // Attributes are compared by pointer only; none is dereferenced.
    if (PTheWindow && std::find(attributes.begin(), attributes.end(), PTheWindow->attribute_) != attributes.end())
        Close();
}

// The key, names, description and value are copied now, so the pop-up can still draw after the
// attribute is gone.
GUI_Attribute::GUI_Attribute(SIM_Attribute* attribute)
    : attribute_(attribute), key_(attribute->GetName()), name_(attribute->GetGUIName()), description_(attribute->GetDescription()),
      value_(attribute->GetValue())
{
    PTheWindow = this;
    close_ = new GUI_CloseButton;
    AddButton(close_);
    // A height of 49 is only the heading area. CalcSize replaces it with 49 plus the wrapped
    // description's height on the first draw.
    SetSize(kWidth, 49.0f);
    AddToGUI();
}

GUI_Attribute::~GUI_Attribute() = default;

float GUI_Attribute::CurrentValue() const
{
    // The attribute is read only while it is still listed in SIM_Attribute::All; otherwise the
    // last value read is shown.
    const auto& live = SIM_Attribute::All;
    if (std::find(live.begin(), live.end(), attribute_) != live.end())
        value_ = attribute_->GetValue();
    return value_;
}

std::string GUI_Attribute::GetHeading() const
{
    char heading[1024];
    // For example, the name "Stress" with a value of 0.456 gives 45.6, which %.0f rounds to
    // "Stress (46%)".
    std::snprintf(heading, sizeof(heading), "%s (%.0f%%)", name_.c_str(), double(100.0f * CurrentValue()));
    return heading;
}

void GUI_Attribute::CalcSize()
{
    GDIText::Begin();
    GDIText::SetFont(kDescriptionFont, 14, false);
    // The description is measured wrapped at 210 px in the 14 px font, the same font Draw uses for
    // it.
    const int textHeight = GDIText::GetTextHeight(description_.c_str(), 210.0f);
    GDIText::End();
    const int h = 49 + textHeight;
    SetSize(kWidth, float(h));

    // The player's panel is searched first: an attribute on both panels anchors there.
    GUI_Indicator* indicator = GUI_GetMindState()->GetIndicator(key_);
    if (!indicator)
        indicator = GUI_GetBandState()->GetIndicator(key_);

    if (indicator) {
        const tagRECT& bar = indicator->GetRect();
        // For example, with bar.left at 600, x is 320 and the window spans 320 to 570. The pointer
        // then runs from 566 to 598, 4 px tall around cy, which is the bar's middle plus 5.
        // Because h/2 is integer division, an odd h loses one pixel.
        const int x = bar.left - 230 - 50;
        const int cy = (bar.top + bar.bottom) / 2 + 5;
        SetPosition(float(x), float(cy - h / 2), float(x + 250), float(cy + h / 2));
        pointer_ = tagRECT {rect.right - 4, cy - 2, bar.left - 2, cy + 2};
    } else {
        PlaceCentral();
        // With no indicator on either panel, the pop-up is centred and the pointer shrinks to a
        // 1×1 rect in the corner.
        pointer_ = tagRECT {0, 0, 1, 1};
    }
    // CalcSize runs once; later moves of the indicator are not followed.
    sized_ = true;
}

void GUI_Attribute::Draw()
{
    if (!sized_)
        CalcSize();
    D3DEngine* d3d = GetD3DEngine();
    GUI_WindowBackground::DrawDropShadow(rect, 20.0f, 4);
    // The pointer is filled before the window background, so its first 4 px, which lie inside
    // rect, are covered by the window drawn next.
    d3d->FillRect(pointer_, PackColor(224, 224, 224, 255));
    // The close button is placed from the current rect on every frame.
    close_->SetPosition(float(rect.right - 28), float(rect.top + 10), float(rect.right - 10), float(rect.top + 28));
    GUI_WindowBackground::DrawTiled(rect, TEX_WINDOW, 20.0f, 1.0f);
    DrawButtons();
    GDIText::AddChunk(float(rect.left + 20), float(rect.top + 10), GetHeading(), kBoldFontName, 18,
                      float(GetWidth() - 50), 0, 255, 255, 255);
    GDIText::AddChunk(float(rect.left + 20), float(rect.top + 35), description_, kDescriptionFont, 14,
                      float(GetWidth() - 40), 0, 255, 255, 255);
    GDIText::RenderChunks(-1);
}

// ---- Personality strips ----

std::string GUI_PersonalityStrip::Personalise(const std::string& description, const std::string& forename,
                                              bool female)
{
    // Worked on in a fixed buffer, as long as any description the table holds.
    char buffer[1024];
    // snprintf cuts a longer description to 1023 characters.
    std::snprintf(buffer, sizeof(buffer), "%s", description.c_str());
    GTranslation::ReplaceToken(buffer, "<NAME>", forename.c_str());
    GTranslation::ReplaceToken(buffer, "<HE_SHE>", GTranslation::GetString(female ? "SHE" : "HE"));
    return buffer;
}

GUI_PersonalityStrip::GUI_PersonalityStrip(SIM_Musician* musician, SIM_Personality* personality)
    : personality_(personality), musician_(musician)
{
    GAssert(personality != nullptr, __FILE__, __LINE__);
    GAssert(musician != nullptr, __FILE__, __LINE__);
    std::string tip;
    if (personality && musician) {
        displayName_ = personality->GetGUIName();
        // Any gender other than SIM_GENDER(0) is passed as female, which chooses the "SHE" string.
        tip = Personalise(personality->GetDescription(), musician->GetForeName(),
                          musician->GetGender() != SIM_GENDER(0));
    }
    // The tooltip is made even when either pointer is null, with empty text, so Draw and
    // ProcessInput can use it without a check.
    tooltip_ = std::make_unique<GUI_Tooltip>(tip, 30);
    tooltip_->SetMode(GUI_Tooltip::PLACED);
}

GUI_PersonalityStrip::~GUI_PersonalityStrip() = default;

std::vector<GUI_PersonalityStrip*> GUI_PersonalityStrip::AddStrips(GUI_WindowBase* parent, SIM_Musician* musician)
{
    std::vector<GUI_PersonalityStrip*> strips;
    // A null parent or musician gives an empty list.
    if (!parent || !musician)
        return strips;
    for (SIM_Personality* personality : musician->GetPersonalities()) {
        // Null personalities are skipped; the strips follow the musician's personality order.
        if (!personality)
            continue;
        auto* strip = new GUI_PersonalityStrip(musician, personality);
        parent->AddChild(strip);
        strips.push_back(strip);
    }
    return strips;
}

void GUI_PersonalityStrip::Draw()
{
    tooltip_->Draw();
    D3DEngine* d3d = GetD3DEngine();
    CInput* input = GetInput();
    const bool over = PtInside(input->MouseX(), input->MouseY());
    d3d->FillRect(rect, over ? PackColor(64, 64, 64, 255) : PackColor(44, 44, 44, 255));
    d3d->FrameRect(rect, PackColor(128, 128, 128, 255));
    GDIText::AddChunk(float(rect.left), float(rect.top + 2), displayName_, kBoldFontName, 16, float(GetWidth()), 1,
                      255, 255, 255);
    GDIText::RenderChunks(-1);
}

void GUI_PersonalityStrip::ProcessInput()
{
    // Base input is handled first; the tooltip is then pinged and repositioned while the mouse is
    // over the strip.
    GUI_WindowBase::ProcessInput();
    CInput* input = GetInput();
    if (PtInside(input->MouseX(), input->MouseY())) {
        tooltip_->Ping();
        tooltip_->AutoPosition();
    }
}

// ---- Relationship lines ----

GUI_Relationship::GUI_Relationship(SIM_Relationship* relationship)
    : relationship_(relationship), low_(SIM_GetGlobalVariables()->Get("RS_RELATE_DRAW_LOW")),
      high_(SIM_GetGlobalVariables()->Get("RS_RELATE_DRAW_HIGH"))
{
    // Both thresholds are read once, at construction.
    GAssert(relationship != nullptr, __FILE__, __LINE__);
    sprite_.SetTexture("relationship.dds");
    All.push_back(this);
}

GUI_Relationship::~GUI_Relationship() { All.erase(std::remove(All.begin(), All.end(), this), All.end()); }

GUI_Relationship::LineState GUI_Relationship::StateFor(float value, float low, float high)
{
    // Using low 0.3 and high 0.7 as an example: 0.5 draws no line, 0.3 or below is bad, and 0.7 or
    // above is good. A NaN value never draws a line.
    if (std::isnan(value) || (low < value && value < high))
        return LINE_NONE;
    return value <= low ? LINE_BAD : LINE_GOOD;
}

GUI_Relationship::LineState GUI_Relationship::GetState() const
{
    return relationship_ ? StateFor(relationship_->GetValue(), low_, high_) : LINE_NONE;
}

void GUI_Relationship::Draw()
{
    const LineState state = GetState();
    if (state == LINE_NONE)
        return;
    // Both ends need a portrait on the desktop; a member without one draws no line.
    auto* a = dynamic_cast<GUI_BandIcon*>(relationship_->GetP1() ? relationship_->GetP1()->GetIcon() : nullptr);
    auto* b = dynamic_cast<GUI_BandIcon*>(relationship_->GetP2() ? relationship_->GetP2()->GetIcon() : nullptr);
    if (!a || !b)
        return;
    if (state == LINE_BAD)
        sprite_.SetVertexColor(200, 32, 32, 128);
    else
        sprite_.SetVertexColor(32, 200, 32, 128);
    first_ = V2(a->GetCenterX(), a->GetCenterY());
    second_ = V2(b->GetCenterX(), b->GetCenterY());
    sprite_.width = 64.0f;
    // The sprite is stretched between the two centres: its length is their distance, it is rotated
    // to face from the second centre to the first, and it is placed at their midpoint. For
    // example, centres (100,100) and (100,300) give a length of 200 centred at (100,200).
    sprite_.height = GetDist(first_.x, first_.y, second_.x, second_.y);
    sprite_.angle = AngleToObject(second_.x, second_.y, first_.x, first_.y);
    sprite_.PlaceLocal((first_.x + second_.x) / 2.0f, (first_.y + second_.y) / 2.0f);
    sprite_.Draw();
}

void GUI_Relationship::DrawAll()
{
    // Lines are drawn in the order they were made, so a later line is drawn over an earlier one.
    for (GUI_Relationship* line : All)
        line->Draw();
}
