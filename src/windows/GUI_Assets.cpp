/*
 * Keeps one desktop icon for each owned, unassigned asset worth showing. Each GUI_AssetIcon joins
 * All when built and leaves it when deleted. GUI_Assets::Refresh deletes every icon, rebuilds them
 * from a copy of the owned list, sizes them by how many there are, places them, then lays out the
 * album icons after them. A click on an icon reaches the asset only while the shop is closed and
 * the asset is still owned.
 */
#include "windows/GUI_Assets.h"

#include "career/SIM_Album.h"
#include "career/SIM_AssetKinds.h"
#include "career/SIM_AssetMusic.h"
#include "engine/GAssert.h"
#include "engine/LibTextEngine.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_Sounds.h"
#include "shell/GUI_Tooltip.h"
#include "shell/GUI_WindowBackground.h"
#include "shell/Input.h"
#include "windows/GUI_AlbumIcon.h"
#include "windows/GUI_Shopping.h"

#include <algorithm>

std::vector<GUI_AssetIcon*> GUI_AssetIcon::All;

namespace {

constexpr size_t kKeyNameLength = 14;
// The picture sits inside a white backing of the full size.
constexpr float kPictureShare = 12.0f / 13.0f;

} // namespace

// ---- The icon ----

GUI_AssetIcon::GUI_AssetIcon(SIM_Asset* asset) : asset_(asset)
{
    GAssert(asset != nullptr, __FILE__, __LINE__);
    const std::string guiName = asset ? asset->GetGUIName() : std::string();
    if (asset && asset->GetTypeName() == "merchandise") {
        merchandise_ = true;
        // With no '(' in the name, find gives npos and the whole name is kept. "Posters (100)"
        // keeps "Posters " with its trailing space, which NameTag follows directly with "(X".
        baseName_ = guiName.substr(0, guiName.find('('));
        // The button's argument is this icon, which BuyMore checks only for being non-zero.
        buyMore_ = new GUI_IconButton("button_add.dds", BuyMore, reinterpret_cast<intptr_t>(this));
        buyMore_->SetHighlightTexture("button_add_h.dds");
        buyMore_->SetTooltip("MERCHANDISE_BUYMORE_TOOLTIP", 10);
        AddButton(buyMore_);
    }
    if (asset)
        picture_.SetTexture(asset->GetTextureName());
    backing_.SetVertexColor(255, 255, 255, 255);
    All.push_back(this);
    SetName(AddDots(guiName, kKeyNameLength));
    // The batch a merchandise offer comes in is no stock: the tag under the icon counts it.
    hoverTip_ = new GUI_Tooltip(merchandise_ ? StockName(guiName) : guiName, 15);
    hoverTip_->SetMode(GUI_Tooltip::FOLLOW_MOUSE);
    SetDraggable(false);
}

std::string GUI_AssetIcon::StockName(const std::string& guiName)
{
    const std::string name = guiName.substr(0, guiName.find('('));
    // "Posters (100)" is cut to "Posters " and trimmed to "Posters". A name that is empty or all
    // spaces before its '(' gives back the full name unchanged.
    const size_t end = name.find_last_not_of(' ');
    return end == std::string::npos ? guiName : name.substr(0, end + 1);
}

GUI_AssetIcon::~GUI_AssetIcon()
{
    delete hoverTip_;
    hoverTip_ = nullptr;
    // Leaving All here is what lets ClearIcons empty it one delete at a time.
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
}

bool GUI_AssetIcon::AssetLive() const
{
    return SIM_Asset::IsOwned(asset_);
}

void GUI_AssetIcon::Resize(float size)
{
    iconSize_ = size;
    SetSize(size, size);
    backing_.width = backing_.height = size;
    // A large 120-pixel icon gets a picture of about 110.8 pixels, leaving about 4.6 pixels of
    // white backing on each side.
    picture_.width = picture_.height = size * kPictureShare;
}

std::string GUI_AssetIcon::NameTag() const
{
    if (merchandise_) {
        const auto* stock = AssetLive() ? dynamic_cast<const SIM_Merchandise*>(asset_) : nullptr;
        // A merchandise icon always has a tag; once its asset is gone the tag counts 0, as in
        // "(X0)".
        return baseName_ + "(X" + NumToDelimitedChar(stock ? stock->GetQuantity() : 0) + ")";
    }
    // Small 59-pixel icons fall under the 110 minimum and show no tag; large 120-pixel ones do.
    return GetWidth() >= NAME_TAG_MIN_WIDTH ? GetName() : std::string();
}

void GUI_AssetIcon::Draw()
{
    // The buy-more button is placed every frame from the icon's current rect, 16 pixels square and
    // 8 in from the top-right corner, because placing the icon moves it after construction.
    if (buyMore_)
        buyMore_->SetPosition(float(rect.right - 24), float(rect.top + 8), float(rect.right - 8),
                              float(rect.top + 24));
    GUI_DesktopItem::Draw();
    if (!MouseInside())
        GUI_WindowBackground::DrawAngledDropShadow("window_sq_dropshadow.dds", rect, 8.0f, 0.0f, 6);
    else
        DrawMouseover();
    D3DEngine* engine = GetD3DEngine();
    engine->SetLinearFilter();
    // The texture is cleared so that the backing draws as a plain white square under the picture.
    engine->SetTexture(0, 0);
    backing_.PlaceLocal(GetCenterX(), GetCenterY());
    backing_.Draw();
    picture_.PlaceLocal(GetCenterX(), GetCenterY());
    picture_.Draw();
    const std::string tag = NameTag();
    if (!tag.empty())
        DrawNameTag(tag);
    if (buyMore_)
        buyMore_->Draw();
    if (hoverTip_)
        hoverTip_->Draw();
}

void GUI_AssetIcon::ProcessInput()
{
    GUIButtonList::ProcessInput();
    CInput* input = GetInput();
    // The tooltip is pinged only while the mouse is over the picture itself and no other element
    // has taken the mouse movement.
    if (hoverTip_ && !input->IsMouseMovesEaten() && picture_.IsPointInside(input->MouseX(), input->MouseY())) {
        hoverTip_->Ping();
        hoverTip_->AutoPosition();
    }
    GUI_DesktopItem::ProcessInput();
}

void GUI_AssetIcon::Clicked()
{
    // The shop lies over the desktop: its own offers are what a click there is for.
    if (GUI_Shopping::PTheWindow)
        return;
    if (!AssetLive())
        return;
    GUI_GetSounds()->PlaySound(GUI_Sounds::SOUND_CLICK);
    asset_->Clicked();
}

void GUI_AssetIcon::ClearIcons()
{
    while (!All.empty())
        delete All.front(); // the destructor leaves All
}

void GUI_AssetIcon::BuyMore(intptr_t icon)
{
    if (!icon)
        return;
    GUI_Shopping::Create();
    GUI_Shopping::GotoStore(GUI_Shopping::MERCHANDISE);
}

// ---- The keeper ----

GUI_Assets::GUI_Assets()
{
    GUI_BaseElement::SetPosition(0.0f, 0.0f, 1.0f, 1.0f);
    // The keeper does not eat the mouse, so clicks pass through it to the icons and the desktop.
    SetEatsMouse(false);
    SetCloseOnRestart(false);
    AddToGUI();
    Refresh();
}

void GUI_Assets::Draw() { DrawButtons(); }

void GUI_Assets::Refresh()
{
    GUI_AssetIcon::ClearIcons();
    // The albums let go of their places too: the desktop is laid out assets first, then
    // albums, whatever order they came in, so a loaded game shows it as it was.
    GUI_AlbumIcon::ClearIcons();
    std::vector<std::string> counters;
    int count = 0;
    // A snapshot: nothing here changes the owned list, but icons must never walk a list
    // that a callback could change.
    const std::vector<SIM_Asset*> owned = SIM_Asset::OwnedAssets;
    for (SIM_Asset* asset : owned) {
        if (!asset || asset->IsAssigned())
            continue;
        if (auto* merch = dynamic_cast<SIM_Merchandise*>(asset)) {
            const std::string& counter = merch->GetGlobalCounterName();
            // Merchandise assets that share a global counter show as one icon, the first one met.
            if (std::find(counters.begin(), counters.end(), counter) != counters.end())
                continue;
            counters.push_back(counter);
        }
        // A record heard to the end gets no icon.
        if (auto* music = dynamic_cast<SIM_AssetMusic*>(asset); music && music->GetListenedPercentage() >= 1.0f)
            continue;
        auto* icon = new GUI_AssetIcon(asset);
        if (!icon->IsMerchandise())
            ++count;
    }
    count += int(SIM_Album::All.size());
    // For example, 9 non-merchandise icons and 3 albums make 12, which is more than 11, so each
    // such icon shrinks to 59. Merchandise stays at 125 regardless.
    const bool small = count > MAX_LARGE_ICONS;
    const float size = small ? SMALL_SIZE : LARGE_SIZE;
    GUI_DesktopItem::SetSmallIconMode(small);
    for (GUI_AssetIcon* icon : GUI_AssetIcon::All) {
        icon->Resize(icon->IsMerchandise() ? GUI_AssetIcon::MERCHANDISE_SIZE : size);
        PlaceIcon(icon);
    }
    GUI_AlbumIcon::Refresh();
}

void GUI_Assets::PlaceIcon(GUI_AssetIcon* icon)
{
    if (icon->IsMerchandise())
        GUI_DesktopItem::SetSlotPosition(icon, 0, GUI_DesktopItem::FIRST_FREE_SLOT);
    else
        GUI_DesktopItem::SetSlotPosition(icon, GUI_DesktopItem::FIRST_FREE_SLOT, 99);
}

GUI_Assets* GUI_GetAssets()
{
    // The keeper is created on the first call and never deleted; its constructor's Refresh builds
    // the icons at that moment.
    static GUI_Assets* assets = new GUI_Assets();
    return assets;
}
