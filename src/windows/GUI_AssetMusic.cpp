/*
 * Shows one music asset in a dialog: its cover, its description, the song element it unlocks and a
 * bar of how much has been heard, with a Listen button. Create replaces any open window by
 * deleting it, and the constructor registers the new one in PTheWindow, through which the static
 * Listen callback finds it. Listen asks the record's rule again at press time, lets the asset do
 * the listening, and closes the window either way.
 */
#include "windows/GUI_AssetMusic.h"

#include "career/SIM_AssetMusic.h"
#include "career/SIM_SongElement.h"
#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_ValueBar.h"

#include <algorithm>

GUI_WindowSlot<GUI_AssetMusic> GUI_AssetMusic::PTheWindow;

namespace {

constexpr float kPictureSize = 100.0f;
constexpr int kTextSize = 18;

} // namespace

void GUI_AssetMusic::Create(SIM_AssetMusic* asset)
{
    GAssert(asset != nullptr, __FILE__, __LINE__);
    // With a null asset nothing opens, even where the assert does not stop the program.
    if (!asset)
        return;
    Close();
    new GUI_AssetMusic(asset);
}

void GUI_AssetMusic::Close()
{
    delete PTheWindow.Get(); // the destructor clears PTheWindow
}

GUI_AssetMusic::GUI_AssetMusic(SIM_AssetMusic* asset) : GUI_Dialog(true), asset_(asset)
{
    PTheWindow = this;
    SetSize(550.0f, 250.0f);
    PlaceCentral();
    SetTitle(asset->GetGUIName());
    UpdateClientArea();
    textureName_ = asset->GetTextureName();
    description_ = asset->GetDescription();
    // With no unlock the name stays empty, and the unlock row shows only its label.
    if (SIM_SongElement* unlock = asset->GetUnlock())
        unlockName_ = unlock->GetGUIName();
    progressLabel_ = GTranslation::GetString("ASSETMUSIC_PROGRESS");
    unlocksLabel_ = GTranslation::GetString(asset->UnlockLabelKey());
    const tagRECT& c = GetClientArea();
    listen_ = new GUI_ButtonText("ASSETMUSIC_LISTEN", Listen, 0);
    // The track plays on a page of its own, and leaving that page ends the day.
    listen_->SetTooltip("ASSETMUSIC_LISTEN_TOOLTIP", 0);
    // The button is 20 pixels high, inset 90 from each side and 10 from the bottom of the client
    // area.
    listen_->SetPosition(float(c.left + 90), float(c.bottom - 30), float(c.right - 90), float(c.bottom - 10));
    AddButton(listen_);
    picture_.width = picture_.height = kPictureSize;
}

GUI_AssetMusic::~GUI_AssetMusic() = default;

SIM_AssetMusic* GUI_AssetMusic::OwnedAsset() const
{
    return SIM_Asset::IsOwned(asset_) ? asset_ : nullptr;
}

void GUI_AssetMusic::Listen(intptr_t)
{
    GUI_AssetMusic* window = PTheWindow;
    if (!window)
        return;
    // A record sold (or heard to the end) since the window opened gives nothing more.
    if (SIM_AssetMusic::MayListen(window->asset_).ok)
        window->asset_->Listen();
    Close();
}

void GUI_AssetMusic::Draw()
{
    SIM_AssetMusic* asset = OwnedAsset();
    // A record the band no longer owns draws a full bar rather than reading from an asset that is
    // gone.
    const float listened = asset ? asset->GetListenedPercentage() : 1.0f;
    // Once greyed it stays so: the record's rule says why.
    if (const SIM_Permit may = SIM_AssetMusic::MayListen(asset_); !may.ok)
        listen_->Follow(may);
    GUI_Dialog::Draw();
    const tagRECT& c = GetClientArea();
    picture_.PlaceLocal(float(c.left + 55), float(c.top + 55));
    GetD3DEngine()->SetTexture(textureName_);
    picture_.Draw();
    GetD3DEngine()->SetTexture(0, 0);
    picture_.Frame(0xFFFFFFFFu);
    const float centre = GetCenterX();
    GDIText::AddChunk(picture_.Right() + 10.0f, float(c.top + 10), description_, "tahoma", kTextSize,
                      float(c.right) - picture_.Right() - 20.0f, 0, 255, 255, 255);
    GDIText::AddChunk(centre - 80.0f, float(c.bottom - 110), unlocksLabel_, "tahoma", kTextSize, 0.0f, 0, 255, 255, 255);
    GDIText::AddChunk(centre + 80.0f, float(c.bottom - 110), unlockName_, "tahoma", kTextSize, 0.0f, 0, 255, 255, 255);
    GDIText::AddChunk(centre - 80.0f, float(c.bottom - 90), progressLabel_, "tahoma", kTextSize, 0.0f, 0, 255, 255, 255);
    // The unlock and progress rows sit 110 and 90 above the client bottom. The labels start 80
    // left of centre, the unlock name 80 right of it, and the bar lies under the progress label.
    GUI_ValueBar::DrawBigBar(centre - 80.0f, float(c.bottom - 70), listened);
    GDIText::RenderChunks(-1);
}
