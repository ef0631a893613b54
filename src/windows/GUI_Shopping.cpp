/*
 * Builds the shop window, its store pages and its offer cards. GUI_Shopping creates one
 * GUI_StoreTab per store name inside a tab container it owns. Each tab filters
 * SIM_Asset::AvailableAssets by store name and lays its offers out as GUI_AssetWindow cards, eight
 * to a page. A buy button leads to Purchase, then to a confirm dialog, then to Buy. Buy checks
 * again that the open shop offers the asset, buys it, sets bought_ and refreshes. Every static
 * callback reaches the shop through PTheWindow and returns quietly when it is empty.
 */
#include "windows/GUI_Shopping.h"

#include "career/SIM_AssetKinds.h"
#include "career/SIM_AssetMusic.h"
#include "career/SIM_SongElement.h"
#include "engine/GAssert.h"
#include "engine/GDebugEngine.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUI_BusinessDiscount.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_FitText.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_Sounds.h"
#include "shell/GUI_WindowManager.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_SIM.h"
#include "windows/GUI_Assets.h"

#include <algorithm>

GUI_WindowSlot<GUI_Shopping> GUI_Shopping::PTheWindow;

const char* const GUI_Shopping::StoreNames[NUM_TABS] = {"instruments", "lighting",    "effects", "music",
                                                        "merchandise", "staff",       "general"};
const char* const GUI_Shopping::TabLabels[NUM_TABS] = {"SHOP_INSTRUMENTS", "SHOP_LIGHTING",    "SHOP_EFFECTS",
                                                       "SHOP_MUSIC",       "SHOP_MERCHANDISE", "SHOP_STAFF",
                                                       "SHOP_GENERAL"};

namespace {

// The store name decides staff wording, the hidden price and the hire notice.
bool IsStaff(const SIM_Asset* asset) { return asset->GetStoreName() == "staff"; }

// The cash line and the hire notice under it, across the top.
const float kMoneyTop = 62.0f, kMoneySize = 22.0f;
const float kNoticeTop = 88.0f, kNoticeSize = 18.0f, kNoticeMargin = 50.0f;
// The label over the finish button, which says what leaving that way costs.
const float kFinishLabelSize = 16.0f, kFinishLabelGap = 24.0f;

} // namespace

// ---- An offer ----

std::string GUI_AssetWindow::UpkeepText(float price, float daily, float perGig)
{
    std::string text;
    // Each " + " is added only when something comes before it. With price 100, daily 5 and perGig
    // 0 the result is " + (5/DAY)" in the money and translation formats. With price 0, daily 0 and
    // perGig 20 it is "(20/GIG)" with no plus sign.
    if (daily > 0.0f) {
        if (price > 0.0f)
            text += " + ";
        text += "(" + FormatMoney(daily) + "/" + GTranslation::GetString("DAY") + ")";
    }
    if (perGig > 0.0f) {
        if (price > 0.0f || daily > 0.0f)
            text += " + ";
        text += "(" + FormatMoney(perGig) + "/" + GTranslation::GetString("GIG") + ")";
    }
    return text;
}

GUI_AssetWindow::GUI_AssetWindow(SIM_Asset* asset) : asset_(asset)
{
    GAssert(asset != nullptr, __FILE__, __LINE__);
    picture_.width = picture_.height = PICTURE_SIZE;
    const bool staff = asset && IsStaff(asset);
    // The asset pointer travels as the button's argument and is cast back in Purchase.
    buy_ = new GUI_ButtonText(staff ? "HOOK_HIRE" : "HOOK_PURCHASE", Purchase, reinterpret_cast<intptr_t>(asset));
    buy_->SetTooltip(staff ? "HOOK_HIRE_TOOLTIP" : "HOOK_SHOPPING_TOOLTIP", 60);
    // Over its own card: below the mouse it would cover the next card's price.
    buy_->SetTooltipPlace(GUI_ButtonBase::TIP_ABOVE);
    AddButton(buy_);
    // A null asset still gets a button, so the card can be laid out. Draw stops after the button
    // when asset_ is null.
    if (!asset)
        return;
    price_ = FormatMoney(asset->GetPurchaseCost());
    upkeep_ = UpkeepText(asset->GetPurchaseCost(), asset->GetDailyCost(), asset->GetPerGigCost());
    if (asset->GetTypeName() == "merchandise")
        stockLabel_ = GTranslation::GetString("MERCHANDISE_CURRENT_STOCK");
    // Only a record with an unlock gets an idea line.
    if (const auto* record = dynamic_cast<const SIM_AssetMusic*>(asset); record && record->GetUnlock())
        ideaLine_ = std::string(GTranslation::GetString(record->CardIdeaKey())) + " " +
                    record->GetUnlock()->GetGUIName();
}

GUI_AssetWindow::~GUI_AssetWindow() = default;

void GUI_AssetWindow::Draw()
{
    const float x1 = float(rect.left), y1 = float(rect.top), x2 = float(rect.right), y2 = float(rect.bottom);
    // The button is placed from the card's current rect on every draw, so it follows the card. It
    // is 100 by 20 pixels, 10 pixels in from the bottom-right corner.
    buy_->SetPosition(x2 - 110.0f, y2 - 30.0f, x2 - 10.0f, y2 - 10.0f);
    ShowBuyState();
    GUI_WindowBase::Draw();
    if (!asset_)
        return;
    D3DEngine* engine = GetD3DEngine();
    picture_.PlaceLocal(x1 + 50.0f, GetCenterY());
    engine->SetTexture(asset_->GetTextureName());
    picture_.Draw();
    engine->SetTexture(0, 0);
    picture_.Frame(0xFFFFFFFFu);

    const float tx = picture_.Right() + 10.0f;
    float y = y1 + 10.0f;
    GDIText::AddChunk(tx, y, asset_->GetGUIName(), "tahoma bold ", 22, 0.0f, 0, 255, 255, 255);
    // Staff show no price.
    if (!IsStaff(asset_))
        GDIText::AddChunk(tx, y, price_, nullptr, 20, x2 - 10.0f - tx, 2, 255, 255, 255);
    y += 20.0f;
    if (!upkeep_.empty()) {
        GDIText::AddChunk(tx, y, upkeep_, "tahoma bold ", 18, 0.0f, 0, 255, 255, 255);
        y += 20.0f;
    }
    GDIText::AddChunk(tx, y, asset_->GetDescription(), "tahoma", 16, x2 - 10.0f - tx, 0, 255, 255, 255);
    if (!ideaLine_.empty()) {
        // The font is set before measuring, so the height matches the description chunk. The idea
        // line then starts below the wrapped description.
        GDIText::SetFont("tahoma", 16, false);
        const float below = y + float(GDIText::GetTextHeight(asset_->GetDescription().c_str(), x2 - 10.0f - tx));
        GDIText::AddChunk(tx, below, ideaLine_, "tahoma bold", 16, 0.0f, 0, 255, 255, 255);
    }
    if (auto* merch = dynamic_cast<SIM_Merchandise*>(asset_)) {
        GDIText::AddChunk(tx, y2 - 34.0f, stockLabel_, "tahoma bold", 16, 0.0f, 0, 255, 255, 255);
        GDIText::AddChunk(tx + 120.0f, y2 - 34.0f, NumToDelimitedChar(merch->GetQuantity()), "tahoma bold", 16,
                          0.0f, 0, 255, 255, 255);
    }
    // The frame is inset 4 pixels from the card's edges.
    tagRECT frame {rect.left + 4, rect.top + 4, rect.right - 4, rect.bottom - 4};
    engine->FrameRect(frame, PackColor(255, 255, 255, 128));
}

bool GUI_AssetWindow::IsSold() const
{
    // Merchandise stays on sale once owned: a card of it is never done with.
    return asset_ && SIM_Asset::IsOwned(asset_) && !asset_->IsOffered();
}

void GUI_AssetWindow::ShowBuyState()
{
    // The shop's rule decides, and says why not.
    buy_->Follow(asset_ ? asset_->MayBuy() : SIM_Permit::No(""));
    // A card bought from stays where it was, marked, until the page changes: its button
    // says so and buys nothing more.
    const bool sold = IsSold();
    // The text changes only when the state flips, not on every frame. shownSold_ starts false,
    // which matches the text the constructor gave. This branch needs a sold, and so non-null,
    // asset the first time it runs.
    if (sold != shownSold_) {
        const bool staff = IsStaff(asset_);
        buy_->SetText(GTranslation::GetString(sold ? (staff ? "SHOP_HIRED" : "SHOP_BOUGHT")
                                                   : (staff ? "HOOK_HIRE" : "HOOK_PURCHASE")));
        shownSold_ = sold;
    }
}

namespace {

// A staff member's name and daily cost put into one of the hire texts.
std::string HireText(const char* key, const SIM_Asset* asset)
{
    // Both tokens are replaced in the translated text: the name and the daily cost.
    std::string text = GTranslation::GetString(key);
    GTranslation::ReplaceToken(text, "<NAME>", asset->GetGUIName());
    GTranslation::ReplaceToken(text, "<COST>", FormatMoney(asset->GetDailyCost()));
    return text;
}

} // namespace

void GUI_AssetWindow::Purchase(intptr_t argument)
{
    auto* asset = reinterpret_cast<SIM_Asset*>(argument);
    GUI_Shopping* shop = GUI_Shopping::PTheWindow;
    // The same checks as in Buy, plus CanBuy, are made before anything is asked.
    if (!asset || !shop || !shop->Offers(asset) || !asset->CanBuy())
        return;
    // Staff with no daily cost get no hire question text.
    const bool staff = IsStaff(asset) && asset->GetDailyCost() > 0.0f;
    // The answer calls Buy with the same argument.
    GUI_ConfirmDialog::AskFirst(staff ? HireText("HIRE_STAFF_ASK", asset) : std::string(),
                                GTranslation::GetString("HIRE_STAFF_TITLE"), Buy, argument);
}

void GUI_AssetWindow::Buy(intptr_t argument)
{
    auto* asset = reinterpret_cast<SIM_Asset*>(argument);
    GUI_Shopping* shop = GUI_Shopping::PTheWindow;
    // Offers are made from the assets on sale when the page was built; one gone since
    // (bought from another route, a new game) is not bought again. The pointer is only
    // compared until the shop is found to offer it.
    if (!asset || !shop || !shop->Offers(asset) || !asset->BuyFromShop())
        return;
    // bought_ turns Escape into the finish button, which spends the day.
    shop->bought_ = true;
    DebugOutF("bought: %s", asset->GetName().c_str());
    // The notice is set only for a staff member with a daily cost, and it stays until another hire
    // replaces it.
    if (IsStaff(asset) && asset->GetDailyCost() > 0.0f)
        shop->notice_ = HireText("HIRE_STAFF_DONE", asset);
    GUI_GetSounds()->PlaySound("data/sounds/cash.ogg", false);
    // The assets window is refreshed first, then the other store pages are rebuilt. The page in
    // view keeps its cards, so its bought card shows as sold.
    GUI_GetAssets()->Refresh();
    GUI_Shopping::Refresh();
    CheckPostPurchaseHints(asset);
}

void GUI_AssetWindow::CheckPostPurchaseHints(SIM_Asset* asset)
{
    GAssert(asset != nullptr, __FILE__, __LINE__);
    if (!asset)
        return;
    // The engineer hint shows only while fame is under 30.
    if (SIM_GetFame()->GetFame() < 30.0f &&
        (asset->GetName() == "sound engineer" || asset->GetName() == "lighting engineer"))
        GUI_HintHelp::Launch("engineer_low_fame", GUI_Shopping::PTheWindow.Get());
    if (asset->GetTypeName() == "instrument")
        GUI_HintHelp::Launch("purchase_instrument", GUI_Shopping::PTheWindow.Get());
    if (asset->GetTypeName() == "recorded_music")
        GUI_HintHelp::Launch("purchase_album", GUI_Shopping::PTheWindow.Get());
}

// ---- A store page ----

GUI_StoreTab::GUI_StoreTab(const std::string& storeName) : storeName_(storeName)
{
    // SetEatsMouse is turned off so clicks fall through to the cards and buttons.
    SetEatsMouse(false);
    // Each arrow carries this tab as its argument, so the static page callbacks know which tab to
    // turn.
    prev_ = new GUI_IconButton("left.dds", PrevPage, reinterpret_cast<intptr_t>(this));
    prev_->SetHighlightTexture("left_h.dds");
    AddButton(prev_);
    next_ = new GUI_IconButton("right.dds", NextPage, reinterpret_cast<intptr_t>(this));
    next_->SetHighlightTexture("right_h.dds");
    AddButton(next_);
    prev_->SetStepper(true);
    next_->SetStepper(true);
    // Only the offer list is filled here. The cards are built when the tab is activated.
    PopulateStore();
}

GUI_StoreTab::~GUI_StoreTab() = default;

void GUI_StoreTab::PopulateStore()
{
    // The list is rebuilt from scratch, so assets no longer offered drop out.
    offers_.clear();
    for (SIM_Asset* asset : SIM_Asset::AvailableAssets)
        if (asset && asset->GetStoreName() == storeName_ && asset->IsOffered())
            offers_.push_back(asset);
}

void GUI_StoreTab::PopulatePage()
{
    KillChildren();
    // Cards run in two columns of half the tab's width, filled left to right and then down. For
    // example, on page 1 offer 11 has n = 3, which puts it in the right column, second row, at top
    // + 10 + 120.
    const int half = GetWidth() / 2;
    const size_t first = size_t(page_) * CELLS_PER_PAGE;
    // The loop stops at the end of the list, so the last page may be partly filled.
    for (size_t i = first; i < offers_.size() && i < first + CELLS_PER_PAGE; ++i) {
        const int n = int(i - first);
        const float x = float(rect.left + (n % 2) * half);
        const float y = float(rect.top + 10 + (n / 2) * CELL_HEIGHT);
        auto* cell = new GUI_AssetWindow(offers_[i]);
        cell->SetPosition(x, y, x + float(half), y + float(CELL_HEIGHT));
        AddChild(cell);
    }
}

std::vector<GUI_AssetWindow*> GUI_StoreTab::Cells() const
{
    std::vector<GUI_AssetWindow*> cells;
    for (GUI_WindowBase* child : Children())
        if (auto* cell = dynamic_cast<GUI_AssetWindow*>(child))
            cells.push_back(cell);
    return cells;
}

int GUI_StoreTab::LiveOffers() const
{
    // Only offers still on sale count, so cards bought on this page do not create a next page.
    return int(std::count_if(offers_.begin(), offers_.end(), [](const SIM_Asset* a) { return a->IsOffered(); }));
}

// On page 0 with 9 live offers, 9 > 8 gives a next page. With 8 live offers there is none.
bool GUI_StoreTab::HasNextPage() const { return LiveOffers() > (page_ + 1) * CELLS_PER_PAGE; }

void GUI_StoreTab::NextPage(intptr_t tab)
{
    auto* store = reinterpret_cast<GUI_StoreTab*>(tab);
    if (!store || !store->HasNextPage())
        return;
    // Turning the page lets the cards close up over what was bought.
    store->PopulateStore();
    ++store->page_;
    store->PopulatePage();
}

void GUI_StoreTab::PrevPage(intptr_t tab)
{
    auto* store = reinterpret_cast<GUI_StoreTab*>(tab);
    // The page never goes below 0.
    if (!store || store->page_ <= 0)
        return;
    // As in NextPage, the list is rebuilt before the page changes.
    store->PopulateStore();
    --store->page_;
    store->PopulatePage();
}

void GUI_StoreTab::Activate()
{
    // page_ is kept, so coming back to a tab keeps its page while its offers are rebuilt.
    GUI_WindowTab::Activate();
    PopulateStore();
    PopulatePage();
}

void GUI_StoreTab::PlacePageButtons()
{
    // A greyed arrow shows the first-page or last-page tooltip as its reason.
    next_->Follow(Permit::When(HasNextPage(), GTranslation::GetString("LIST_LASTPAGE_TOOLTIP")));
    prev_->Follow(Permit::When(page_ >= 1, GTranslation::GetString("LIST_FIRSTPAGE_TOOLTIP")));
    prev_->SetPosition(float(rect.left + 25), float(rect.bottom - 70), float(rect.left + 65), float(rect.bottom - 40));
    next_->SetPosition(float(rect.right - 65), float(rect.bottom - 70), float(rect.right - 25), float(rect.bottom - 40));
}

void GUI_StoreTab::Draw()
{
    // The arrows are placed and their state is set on every frame, from the tab's rect and the
    // current offers.
    PlacePageButtons();
    GUI_WindowTab::Draw();
    // Cards are drawn only for the visible tab.
    if (IsVisible())
        DrawChildren();
}

// ---- The shop ----

void GUI_Shopping::Create()
{
    delete PTheWindow.Get();
    new GUI_Shopping();
}

// page_ gets Close as the callback for when leaving is done.
GUI_Shopping::GUI_Shopping() : GUI_Dialog(false), page_(this, &GUI_Shopping::Close)
{
    PTheWindow = this;
    MakeFullScreenWindow();
    SetEatsMouse(false);
    // The margins must be set before UpdateClientArea, because the container and the tab buttons
    // are placed from the resulting client area.
    marginH_ = 50.0f;
    marginTop_ = 134.0f;
    marginBottom_ = 60.0f;
    UpdateClientArea();
    const tagRECT& c = GetClientArea();

    container_ = new GUI_TabContainer();
    container_->SetPosition(float(c.left), float(c.top), float(c.right), float(c.bottom));
    for (int i = 0; i < NUM_TABS; ++i) {
        stores_[i] = new GUI_StoreTab(StoreNames[i]);
        container_->AddTab(stores_[i]);
    }
    moneyLabel_ = GTranslation::GetString("MONEY");
    for (int i = 0; i < NUM_TABS; ++i) {
        tabButtons_[i] = new GUI_ButtonTab(TabLabels[i], stores_[i]);
        // Each tab button is 110 wide, starting at x = 55, and sits from 23 above to 3 below the
        // client area's top. Tab 6 spans x 715 to 825.
        tabButtons_[i]->SetPosition(float(55 + 110 * i), float(c.top - 23), float(165 + 110 * i), float(c.top + 3));
        AddButton(tabButtons_[i]);
    }
    // A band with no members opens on the music store, and any other band on instruments.
    stores_[SIM_GetBand()->GetMembers().empty() ? MUSIC : INSTRUMENTS]->Activate();

    const float W = D3DEngine::W, H = D3DEngine::H;
    finish_ = new GUI_ButtonText("SHOPPING_FINISH", Finish, 0);
    finish_->SetTooltip("SHOPPING_FINISH_TOOLTIP", 60);
    finish_->SetPosition(W - 140.0f, H - 32.0f, W - 10.0f, H - 10.0f);
    AddButton(finish_);
    finishLabel_ = GTranslation::GetString("SHOPPING_FINISH_LABEL");

    const SIM_Musician* businessman = SIM_GetBand()->GetBusinessman();
    // With no businessman the discount strip gets an empty portrait name.
    auto* discount = new GUI_BusinessDiscount(businessman ? businessman->GetPortraitTexture() : std::string(),
                                           SIM_Finances::GetDiscount());
    // The strip runs along the bottom, from x 64 to the left edge of the finish button.
    discount->SetPosition(64.0f, H - 80.0f, W - 140.0f, H);
    AddChild(discount);

    page_.Open();
    GUI_HintHelp::Launch("shopping", this);
    background_.SetTexture("leather.jpg");
}

GUI_Shopping::~GUI_Shopping()
{
    GUI_GetWindowManager()->RemoveFullscreen(this);
    // The container is not a child window, so it is deleted here.
    delete container_;
    container_ = nullptr;
}

GUI_StoreTab* GUI_Shopping::CurrentStore() const
{
    // The first visible store is returned.
    for (GUI_StoreTab* store : stores_)
        if (store && store->IsVisible())
            return store;
    return nullptr;
}

void GUI_Shopping::GotoStore(int tab)
{
    // An out-of-range tab, or no open shop, is ignored.
    if (PTheWindow && tab >= 0 && tab < NUM_TABS)
        PTheWindow->stores_[tab]->Activate();
}

void GUI_Shopping::Refresh()
{
    if (!PTheWindow)
        return;
    for (GUI_StoreTab* store : PTheWindow->stores_) {
        // The page in view keeps its cards in their places, a bought one marked where it
        // was, so that the next click lands on what the player saw; it closes up when the
        // page or the department changes.
        if (store->IsVisible())
            continue;
        store->PopulateStore();
        store->PopulatePage();
    }
}

void GUI_Shopping::Finish(intptr_t)
{
    // Leave starts the finish sequence, which ends in Close.
    if (PTheWindow)
        PTheWindow->page_.Leave();
}

// Only a shop still open ends the day: a fade that outlived its shop (a new game began
// meanwhile) must not spend a day of the next game.
void GUI_Shopping::Close(intptr_t) { GUI_Page::Close(PTheWindow.Get()); }

void GUI_Shopping::HandleKey(unsigned int key)
{
    // Escape does nothing once leaving has begun.
    if (key != kKeyEscape || page_.IsLeaving())
        return;
    // Once something was bought the day is spent: Escape leaves as the finish button does.
    if (bought_) {
        Finish(0);
        return;
    }
    // Before any purchase Escape only deletes the window. page_.Leave is never called, so no day
    // is spent.
    delete this;
}

bool GUI_Shopping::Offers(const SIM_Asset* asset) const
{
    // This is a linear search over every store's list that compares pointers only, so a stale
    // pointer is never dereferenced here.
    for (const GUI_StoreTab* store : stores_)
        if (store && std::find(store->GetOffers().begin(), store->GetOffers().end(), asset) != store->GetOffers().end())
            return true;
    return false;
}

std::string GUI_Shopping::GetMoneyLine() const
{
    return moneyLabel_ + " : " + FormatMoney(SIM_GetFinances()->GetCash());
}

void GUI_Shopping::Draw()
{
    GetD3DEngine()->FillScreen(background_);
    DrawButtons();
    container_->Draw();
    // The cash line is centred across the full screen width.
    GDIText::AddChunk(0.0f, kMoneyTop, GetMoneyLine(), nullptr, int(kMoneySize), D3DEngine::W, 1, 255, 255, 255);
    const float noticeWidth = D3DEngine::W - 2.0f * kNoticeMargin;
    if (!notice_.empty())
        GDIText::AddChunk(kNoticeMargin, kNoticeTop, GUI_FitText(notice_, nullptr, int(kNoticeSize), noticeWidth),
                          nullptr, int(kNoticeSize), noticeWidth, 1, 255, 230, 150);
    const tagRECT label = FinishLabelArea();
    GDIText::AddChunk(float(label.left), float(label.top), finishLabel_, nullptr, int(kFinishLabelSize),
                      float(label.right - label.left), 1, 255, 230, 150);
    DrawChildren();
    GDIText::RenderChunks(-1);
}

tagRECT GUI_Shopping::FinishLabelArea() const
{
    // The label sits 24 pixels above the finish button and starts 20 pixels further left. Its
    // height is 16 * 1.3, truncated to 20. With the button's top at H - 32, the label runs from H
    // - 56 to H - 36.
    const tagRECT& b = finish_->GetRect();
    const int top = b.top - int(kFinishLabelGap);
    return {b.left - 20, top, b.right, top + int(kFinishLabelSize * 1.3f)};
}

void GUI_Shopping::ProcessInput()
{
    // The container is not a child, so it gets input first and on its own.
    container_->ProcessInput();
    GUI_WindowBase::ProcessInput();
}

void GUI_Shopping::KeepClearAreas(std::vector<tagRECT>& out) const
{
    const int W = int(D3DEngine::W);
    // The cash line, centred, as wide as it reads (a tip may stand beside it).
    const int half = int(GUI_TextWidth(GetMoneyLine(), {nullptr, int(kMoneySize), 0.0f}) / 2.0f) + 8;
    // The height is 1.3 font sizes: 62 + 28.6 truncates to 90.
    out.push_back({W / 2 - half, int(kMoneyTop), W / 2 + half, int(kMoneyTop + kMoneySize * 1.3f)});
    if (!notice_.empty())
        out.push_back({int(kNoticeMargin), int(kNoticeTop), W - int(kNoticeMargin), int(kNoticeTop + kNoticeSize * 1.3f)});
    out.push_back(FinishLabelArea());
    container_->ControlAreas(out);
}

bool GUI_Shopping::CheckClick(float x, float y)
{
    // The container is checked first, since the base class does not know about it.
    if (container_->CheckClick(x, y))
        return true;
    return GUI_WindowBase::CheckClick(x, y);
}
