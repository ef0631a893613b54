/*
 * Builds the details dialog once, when it opens: the title, the single action button and the cost
 * and stock lines are all fixed in the constructor, and Draw only lays out the picture and those
 * stored strings. PTheWindow holds the one open dialog, so Create closes any earlier one and both
 * static button callbacks reach the dialog through it.
 */
#include "windows/GUI_AssetDetails.h"

#include "career/SIM_AssetKinds.h"
#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "shell/GUI_ButtonTypes.h"
#include "windows/GUI_Assets.h"
#include "windows/GUI_Shopping.h"

#include <algorithm>

GUI_WindowSlot<GUI_AssetDetails> GUI_AssetDetails::PTheWindow;

namespace {

constexpr float kPictureSize = 85.0f;
constexpr int kTextSize = 18;

} // namespace

void GUI_AssetDetails::Create(SIM_Asset* asset)
{
    // A null asset trips the assert and, where the assert does not stop the program, opens
    // nothing.
    GAssert(asset != nullptr, __FILE__, __LINE__);
    if (!asset)
        return;
    // Only one details dialog exists at a time; the new one registers itself in PTheWindow in its
    // constructor.
    GUI_WindowBase::CloseWin(PTheWindow.Get());
    new GUI_AssetDetails(asset);
}

GUI_AssetDetails::GUI_AssetDetails(SIM_Asset* asset) : GUI_Dialog(true), asset_(asset)
{
    PTheWindow = this;
    merchandise_ = asset->GetTypeName() == "merchandise";
    // Merchandise is titled by its kind: the quantity line says how much is in stock, as
    // its icon's tag does, where the batch size of the offer would read as the stock.
    SetTitle(merchandise_ ? GUI_AssetIcon::StockName(asset->GetGUIName()) : asset->GetGUIName());
    SetSize(500.0f, 200.0f);
    PlaceCentral();
    UpdateClientArea();
    textureName_ = asset->GetTextureName();
    description_ = asset->GetDescription();

    GUI_ButtonText* button = nullptr;
    // The branches are tried in order and only one applies: a service gets the cancel button even
    // if it is also sellable, an employee relabels that same button, and the buy button appears
    // only for merchandise that is neither. An asset matching none gets no button.
    if (asset->GetFlag(SIM_Asset::SERVICE)) {
        button = action_ = new GUI_ButtonText("CANCEL_SERVICE", Sell, 0);
        button->SetTooltip("TOOLTIP_CANCEL_SERVICE", 60);
        if (asset->GetFlag(SIM_Asset::EMPLOYEE)) {
            button->SetText(GTranslation::GetString("FIRE_EMPLOYEE"));
            button->SetTooltip("FIRE_EMPLOYEE_TOOLTIP", 60);
        }
    } else if (asset->GetFlag(SIM_Asset::SELLABLE)) {
        button = action_ = new GUI_ButtonText("SELL_ASSET", Sell, 0);
        button->SetTooltip("TOOLTIP_SELL_ASSET", 60);
    } else if (merchandise_) {
        button = buy_ = new GUI_ButtonText("MERCHANDISE_BUY", BuyMore, 0);
        button->SetTooltip("MERCHANDISE_BUY_TOOLTIP", 60);
    }
    if (button) {
        const tagRECT& c = GetClientArea();
        // The button runs from 140 in from the client's left to 20 in from its right, 25 pixels
        // high and 10 above the bottom.
        button->SetPosition(float(c.left + 140), float(c.bottom - 35), float(c.right - 20), float(c.bottom - 10));
        AddButton(button);
    }

    // A line stays empty when its value does not apply, and DrawNormal skips empty lines; a
    // negative daily cost is still shown, since only zero is left out.
    if (asset->GetPerGigCost() > 0.0f)
        perGig_ = std::string(GTranslation::GetString("PERGIG_COST")) + " " + FormatMoney(asset->GetPerGigCost());
    if (asset->GetFlag(SIM_Asset::SELLABLE))
        secondHand_ = std::string(GTranslation::GetString("SECOND_HAND_VALUE")) + " : " + FormatMoney(asset->GetSecondHandValue());
    if (asset->GetDailyCost() != 0.0f)
        dailyCost_ = std::string(GTranslation::GetString("DAILY_COST")) + " : " + FormatMoney(asset->GetDailyCost());
    if (auto* merch = dynamic_cast<SIM_Merchandise*>(asset))
        quantity_ = std::string(GTranslation::GetString("MERCHANDISE_QUANTITY")) + " : " + NumToDelimitedChar(merch->GetQuantity());
    picture_.width = picture_.height = kPictureSize;
}

GUI_AssetDetails::~GUI_AssetDetails() = default;

SIM_Asset* GUI_AssetDetails::OwnedAsset() const
{
    return SIM_Asset::IsOwned(asset_) ? asset_ : nullptr;
}

void GUI_AssetDetails::Sell(intptr_t)
{
    GUI_AssetDetails* dialog = PTheWindow;
    if (!dialog)
        return;
    // A dialog left open while the asset went (sold, repossessed, stolen) sells nothing.
    if (SIM_Asset* asset = dialog->OwnedAsset())
        asset->Sell();
    GUI_WindowBase::CloseWin(PTheWindow.Get());
}

void GUI_AssetDetails::BuyMore(intptr_t)
{
    // The shop opens on its merchandise store before this dialog closes.
    GUI_Shopping::Create();
    GUI_Shopping::GotoStore(GUI_Shopping::MERCHANDISE);
    GUI_WindowBase::CloseWin(PTheWindow.Get());
}

void GUI_AssetDetails::Draw()
{
    GUI_Dialog::Draw();
    const tagRECT& c = GetClientArea();
    // The 85-pixel picture is centred 55 pixels into the client area, so it spans about 12 to 98,
    // and the text column starts 10 pixels to its right.
    picture_.PlaceLocal(float(c.left + 55), float(c.top + 55));
    GetD3DEngine()->SetTexture(textureName_);
    picture_.Draw();
    // The texture is cleared first so that the white outline is drawn untextured.
    GetD3DEngine()->SetTexture(0, 0);
    picture_.Frame(0xFFFFFFFFu);
    const float x = picture_.Right() + 10.0f;
    const float width = float(c.right) - picture_.Right() - 20.0f;
    if (merchandise_)
        DrawMerchandise(x, float(c.top + 10), width);
    else
        DrawNormal(x, float(c.top + 10), width);
    GDIText::RenderChunks(-1);
}

void GUI_AssetDetails::DrawNormal(float x, float y, float width)
{
    // Present lines stack 20 pixels apart and the description takes the next free row: with only a
    // daily cost, the cost sits at y and the description at y + 20.
    for (const std::string* line : {&secondHand_, &dailyCost_, &perGig_}) {
        if (line->empty())
            continue;
        GDIText::AddChunk(x, y, *line, "tahoma", kTextSize, 0.0f, 0, 255, 255, 255);
        y += 20.0f;
    }
    GDIText::AddChunk(x, y, description_, "tahoma", kTextSize, width, 0, 255, 255, 255);
}

void GUI_AssetDetails::DrawMerchandise(float x, float y, float width)
{
    // Merchandise shows only its stock and its description; its cost lines are never drawn, even
    // when set.
    GDIText::AddChunk(x, y, quantity_, "tahoma", kTextSize, 0.0f, 0, 255, 255, 255);
    GDIText::AddChunk(x, y + 20.0f, description_, "tahoma", kTextSize, width, 0, 255, 255, 255);
}
