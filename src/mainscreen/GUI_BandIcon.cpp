/*
 * Keeps one portrait icon per band member on the main screen in the static list All, and builds
 * the band-state panel of attribute bars at the right edge. AddMusician and RemoveMusician create
 * and delete icons, and PositionBandIcons lays them out left to right in list order. Each icon
 * holds its possession icons as children and rebuilds them whenever the musician's non-null
 * possessions differ from what it shows. The destructor takes the icon out of All, clears
 * PSelected and clears the musician's link to it, so either side may go first. Draw sets PSelected
 * and flushes the text queue for the icon's own labels.
 */
#include "mainscreen/GUI_BandIcon.h"

#include "career/SIM_Asset.h"
#include "engine/GAssert.h"
#include "engine/GDebugEngine.h"
#include "engine/GTranslation.h"
#include "engine/LibTextEngine.h"
#include "engine/gfx/D3DEngine.h"
#include "mainscreen/GUI_Indicator.h"
#include "mainscreen/GUI_Musician.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_Tooltip.h"
#include "shell/GUI_WindowBackground.h"
#include "shell/Input.h"
#include "sim/SIM_Attribute.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Musician.h"

#include <algorithm>

// Live icons in creation order, which is also their left-to-right order on screen; the constructor
// adds to it and the destructor removes from it.
std::vector<GUI_BandIcon*> GUI_BandIcon::All;
// The icon Draw last found under the pointer. Only the destructor sets it back to null, so it
// stays on that icon after the pointer leaves.
GUI_BandIcon* GUI_BandIcon::PSelected = nullptr;

namespace {

// Tests by address whether the musician is still listed in SIM_Musician::All, so a kept pointer is
// dereferenced only while that holds. Null gives false.
bool IsLive(const SIM_Musician* musician)
{
    return musician && std::find(SIM_Musician::All.begin(), SIM_Musician::All.end(), musician) !=
                           SIM_Musician::All.end();
}

} // namespace

// ---- Band icons ----

GUI_BandIcon::GUI_BandIcon(SIM_Musician* musician) : musician_(musician)
{
    All.push_back(this);
    SetDraggable(false);
    SetName(musician->GetFullName());
    if (GetTooltip())
        GetTooltip()->SetText(GTranslation::GetString("BAND_ICON_TOOLTIP"));
    SetSize(kSize, kSize);
    portrait_.width = kPortraitSize;
    portrait_.height = kPortraitSize;
    portrait_.SetTexture(musician->GetPortraitTexture());
    // The white backing fills the whole 130 square and the 120 portrait is centred on it, so a
    // 5-pixel white border shows around the portrait.
    backing_.width = kSize;
    backing_.height = kSize;
    instrumentName_ = ::GetInstrumentName(musician->GetInstrument());
}

GUI_BandIcon::~GUI_BandIcon()
{
    // Leaving All first keeps Find and KillIcons from seeing the dying icon.
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
    if (PSelected == this)
        PSelected = nullptr;
    // The musician may outlive its icon (a new game closes the desktop): it must not keep
    // pointing here.
    if (IsLive(musician_) && musician_->GetIcon() == static_cast<SIM_BandIconView*>(this))
        musician_->SetIcon(nullptr);
    // Deletes the possession icons the icon holds as children.
    KillChildren();
}

GUI_BandIcon* GUI_BandIcon::Find(const SIM_Musician* musician)
{
    for (GUI_BandIcon* icon : All)
        if (icon->musician_ == musician)
            return icon;
    return nullptr;
}

void GUI_BandIcon::AddMusician(SIM_Musician* musician)
{
    GAssert(musician != nullptr, __FILE__, __LINE__);
    if (!musician)
        return;
    // Joining and loading both announce a member; one icon each all the same.
    GUI_BandIcon* icon = Find(musician);
    // Find keeps a musician announced twice to one icon; an existing icon only gets the new
    // layout.
    if (!icon)
        icon = new GUI_BandIcon(musician);
    // Layout runs for a new and an existing icon alike, before the musician is linked.
    PositionBandIcons();
    musician->SetIcon(icon);
}

void GUI_BandIcon::RemoveMusician(SIM_Musician* musician)
{
    GAssert(musician != nullptr, __FILE__, __LINE__);
    if (!musician)
        return;
    // Find gives null for a musician without an icon, and deleting null does nothing. No layout
    // follows, so a gap stays where the icon was unless it was the last.
    delete Find(musician);
}

GUI_BandIcon* GUI_BandIcon::GetIcon(SIM_Musician* musician)
{
    GAssert(musician != nullptr, __FILE__, __LINE__);
    if (!musician)
        return nullptr;
    if (GUI_BandIcon* icon = Find(musician))
        return icon;
    GError("Failed to find icon", __FILE__, __LINE__);
    return nullptr;
}

void GUI_BandIcon::PositionBandIcons()
{
    float x = kFirstX;
    // Loops over a copy of All, so the loop stays valid even if the list changes during the pass.
    const std::vector<GUI_BandIcon*> snapshot = All;
    for (GUI_BandIcon* icon : snapshot) {
        // Example: icon 0 spans 152..282 and icon 1 starts at 292, leaving 10 pixels between
        // 130-wide icons at a 140 pitch. All icons share the row from 78 to 208.
        icon->SetPosition(x, kTop, x + kSize, kTop + kSize);
        icon->PositionPosessionIcons();
        x += kPitch;
    }
}

void GUI_BandIcon::PositionPosessionIcons()
{
    // Old possession icons go first, so repeated rebuilds do not pile up children.
    KillChildren();
    const float size = GUI_PossesionIcon::POSSESSIONICONSIZE;
    // The first five hang 6 pixels outside the left edge, starting 10 below the top and 22 apart.
    // From the sixth on, the column moves 6 pixels outside the right edge and restarts at the top.
    // Example on a 152..282 icon: left column x 146..166, right column x 268..288.
    float x = float(rect.left) - 6.0f;
    float y = float(rect.top) + 10.0f;
    int count = 0;
    // Null entries are skipped here and in PossessionsChanged alike, so the two agree.
    const std::vector<SIM_Asset*> possessions = musician_->GetPossesions();
    for (SIM_Asset* asset : possessions) {
        if (!asset)
            continue;
        auto* icon = new GUI_PossesionIcon(asset);
        AddChild(icon);
        icon->SetPosition(x, y, x + size, y + size);
        y += 22.0f;
        if (++count == 5) {
            x = float(rect.right) + 6.0f - size;
            y = float(rect.top) + 10.0f;
        }
    }
}

bool GUI_BandIcon::PossessionsChanged() const
{
    // Compares in order, so the same assets in a different order count as a change and cause a
    // rebuild.
    std::vector<const SIM_Asset*> shown;
    for (GUI_WindowBase* child : Children())
        if (auto* icon = dynamic_cast<GUI_PossesionIcon*>(child))
            shown.push_back(icon->GetAsset());
    std::vector<const SIM_Asset*> held;
    for (SIM_Asset* asset : musician_->GetPossesions())
        if (asset)
            held.push_back(asset);
    return shown != held;
}

void GUI_BandIcon::UpdateTexture() { portrait_.SetTexture(musician_->GetPortraitTexture()); }

void GUI_BandIcon::KillIcons()
{
    // Each delete removes the front of All through the destructor, so the loop ends when the list
    // is empty; a range-for over All would be invalidated by those removals.
    while (!All.empty())
        delete All.front();
}

void GUI_BandIcon::Clicked()
{
    // The icon only shows a copy: the window opens for a musician still in the band.
    if (IsLive(musician_) && SIM_GetBand()->IsMember(musician_))
        GUI_Musician::Create(musician_);
}

void GUI_BandIcon::Draw()
{
    GUI_DesktopItem::Draw();
    CInput* input = GetInput();
    if (PtInside(input->MouseX(), input->MouseY())) {
        // Set on every frame the pointer is inside.
        PSelected = this;
        DrawMouseover();
    } else {
        // An icon casts a drop shadow only when not hovered; when hovered, DrawMouseover draws
        // instead.
        GUI_WindowBackground::DrawDropShadow(TEX_SQ_DROPSHADOW, rect, 8.0f, 4);
    }
    D3DEngine* d3d = GetD3DEngine();
    backing_.PlaceLocal(GetCenterX(), GetCenterY());
    d3d->FillRect(backing_, PackColor(255, 255, 255, 255));
    portrait_.PlaceLocal(GetCenterX(), GetCenterY());
    portrait_.Draw();
    DrawNameTag(GetName());

    // The instrument label straddles the top edge: 14 pixels high, centred on rect.top, inset 16
    // on each side, so 98 wide on a 130 icon.
    const tagRECT label {rect.left + 16, rect.top - 7, rect.right - 16, rect.top + 7};
    d3d->FillRect(label, PackColor(224, 224, 224, 255));
    d3d->FrameRect(label, PackColor(64, 64, 64, 255));
    LibTextEngine* text = GetTextEngine();
    text->SetCurrentFont("verdana12.dds", 12.0f);
    text->AddQueueString(instrumentName_, float(label.left), float(label.top + 1), VertexColor(0, 0, 0, 255),
                         float(label.right - label.left), LibTextEngine::ALIGN_CENTRE);
    // Both labels now, before anything is drawn over them or the queue's font changes.
    d3d->SetPointFilter();
    // Point filtering is set only for this flush, and linear filtering is restored for the drawing
    // that follows.
    text->ProcessTextQueue(-1);
    d3d->SetLinearFilter();
    GUI_HintHelp::Launch("band icon");
    // Gear sold or smashed leaves the portrait at once; only this icon's row is rebuilt,
    // so the other portraits keep their places.
    if (IsLive(musician_) && PossessionsChanged())
        PositionPosessionIcons();
    // Drawn after the portrait, so the possession icons lie over the icon's edges.
    DrawChildren();
}

// ---- Possession icons ----

GUI_PossesionIcon::GUI_PossesionIcon(SIM_Asset* asset) : asset_(asset)
{
    GAssert(asset != nullptr, __FILE__, __LINE__);
    picture_.width = POSSESSIONICONSIZE;
    picture_.height = POSSESSIONICONSIZE;
    // A null asset leaves the picture without a texture, which Draw then skips, and leaves the
    // tooltip text empty.
    if (asset)
        picture_.SetTexture(asset->GetTextureName());
    tooltip_ = std::make_unique<GUI_Tooltip>(asset ? asset->GetGUIName() : std::string(), 10);
}

GUI_PossesionIcon::~GUI_PossesionIcon() = default;

void GUI_PossesionIcon::Draw()
{
    picture_.PlaceLocal(GetCenterX(), GetCenterY());
    if (!picture_.GetTextureName().empty())
        picture_.Draw();
    GetD3DEngine()->FrameRect(rect, PackColor(255, 255, 255, 255));
    tooltip_->Draw();
}

void GUI_PossesionIcon::ProcessInput()
{
    CInput* input = GetInput();
    // The tooltip is pinged only while the pointer is inside and mouse moves are not already
    // eaten; base input runs after, either way.
    if (!input->IsMouseMovesEaten() && MouseInside()) {
        tooltip_->Ping();
        tooltip_->AutoPosition();
    }
    GUI_WindowBase::ProcessInput();
}

// ---- The band-state panel ----

GUI_BandState* GUI_GetBandState()
{
    // Closing the panel by any route clears the slot; the next call makes a fresh one.
    static GUI_WindowSlot<GUI_BandState> panel;
    if (!panel)
        panel = new GUI_BandState;
    return panel;
}

GUI_BandState::GUI_BandState() : GUI_IndicatorPanel(71.0f) { AddToGUI(); }

void GUI_BandState::Setup()
{
    // Clearing first lets Setup run again for each new or loaded game without doubling the bars.
    ClearIndicators();
    // The height fits six bar rows whatever the attribute count: 74 + 6 × 39 = 308.
    const float height = 74.0f + 6.0f * CHUNKHEIGHT;
    // Right-aligned: on a 1024-wide screen the panel spans 850..1024.
    const float left = float(GetD3DEngine()->GetScreenWidth()) - kWidth;
    SetPosition(left, kTop, left + kWidth, kTop + height);
    SetTitle(GTranslation::GetString("IDTAB_BAND"));
    CreateIndicators();
    // The constructor already adds the panel, so this only puts it back when it had been taken
    // out.
    if (!IsInGUI())
        AddToGUI();
}

void GUI_BandState::CreateIndicators()
{
    const float x = float(rect.left);
    // The first bar sits 103 below the panel top, and bars follow 39 apart, one per shown
    // attribute.
    float y = float(rect.top) + 103.0f;
    for (SIM_NamedValue* value : SIM_GetBand()->GetAttributes().GetRawList()) {
        auto* attribute = dynamic_cast<SIM_Attribute*>(value);
        // Entries that are not SIM_Attribute, and attributes not always shown, take no row.
        if (!attribute || !attribute->IsAlwaysShown())
            continue;
        AddIndicator(attribute, x, y);
        y += CHUNKHEIGHT;
    }
}

void GUI_BandState::AddIndicator(SIM_Attribute* attribute, float x, float y)
{
    GAssert(attribute != nullptr, __FILE__, __LINE__);
    if (!attribute)
        return;
    AddIndicatorFor(attribute, x, y, CHUNKHEIGHT);
}

int GUI_BandState::CountIndicators() const { return int(SIM_GetBand()->GetAttributes().GetRawList().size()); }

