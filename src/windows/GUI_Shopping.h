#pragma once
// The full-screen shop: seven store pages under a row of tabs, eight offers a page, each
// offer a cell with a buy button. A purchase takes effect at once; leaving through the
// finish button uses up the day, and so does leaving any way once something was bought.
#include "engine/gfx/BaseSprite.h"
#include "engine/gfx/SmartTexture.h"
#include "shell/GUI_Dialog.h"
#include "shell/GUI_Page.h"
#include "shell/GUI_TabContainer.h"

#include <cstdint>
#include <string>
#include <vector>

class GUI_ButtonTab;
class GUI_ButtonText;
class GUI_IconButton;
class SIM_Asset;

// One offer of a store page.
class GUI_AssetWindow : public GUI_WindowBase {
public:
    static constexpr float PICTURE_SIZE = 80.0f;

    explicit GUI_AssetWindow(SIM_Asset* asset);
    ~GUI_AssetWindow() override;
    void Draw() override;

    // The buy button's callback; the argument is the asset. Staff cost money every day: the
    // player is told how much and asked first.
    static void Purchase(intptr_t asset);
    // Buys what the shop still offers (an answer may come after the offer went).
    static void Buy(intptr_t asset);
    static void CheckPostPurchaseHints(SIM_Asset* asset);
    // The running costs after the price: " + ($5/Day)" and the like.
    static std::string UpkeepText(float price, float daily, float perGig);

    // Bought (or hired) since its page was built: the card stays, marked, and sells no more.
    bool IsSold() const;

    SIM_Asset* GetAsset() const { return asset_; }
    GUI_ButtonText* GetBuyButton() const { return buy_; }
    const std::string& GetPriceText() const { return price_; }
    const std::string& GetUpkeepText() const { return upkeep_; }
    const std::string& GetStockLabel() const { return stockLabel_; }
    // A record's idea, under its description: new to the band, or one it already knows.
    const std::string& GetIdeaLine() const { return ideaLine_; }

private:
    // The buy button as things stand: live, greyed with its reason, or marked as bought.
    void ShowBuyState();

    BaseSprite picture_;
    SIM_Asset* asset_ = nullptr;
    GUI_ButtonText* buy_ = nullptr; // owned by the button list
    bool shownSold_ = false;
    std::string price_;
    std::string upkeep_;
    std::string stockLabel_;
    std::string ideaLine_;
};

// One store page: its offers from the assets on sale, shown eight at a time.
class GUI_StoreTab : public GUI_WindowTab {
public:
    static constexpr int CELLS_PER_PAGE = 8;
    static constexpr int CELL_HEIGHT = 120;

    explicit GUI_StoreTab(const std::string& storeName);
    ~GUI_StoreTab() override;
    void Draw() override;
    void Activate() override;

    // The offers afresh from what is on sale (what was bought leaves the list).
    void PopulateStore();
    // The cards of the page, from the list as it stands.
    void PopulatePage();
    // The offers still on sale, and whether they run past this page.
    int LiveOffers() const;
    bool HasNextPage() const;
    static void NextPage(intptr_t tab);
    static void PrevPage(intptr_t tab);

    int GetPage() const { return page_; }
    const std::string& GetStoreName() const { return storeName_; }
    const std::vector<SIM_Asset*>& GetOffers() const { return offers_; }
    GUI_IconButton* GetNextButton() const { return next_; }
    GUI_IconButton* GetPrevButton() const { return prev_; }
    // The cells of the page shown, in order.
    std::vector<GUI_AssetWindow*> Cells() const;

private:
    void PlacePageButtons();

    GUI_IconButton* next_ = nullptr; // owned by the button list
    GUI_IconButton* prev_ = nullptr;
    int page_ = 0;
    std::string storeName_;
    std::vector<SIM_Asset*> offers_;
};

class GUI_Shopping : public GUI_Dialog {
public:
    enum TABS { INSTRUMENTS = 0, LIGHTING = 1, EFFECTS = 2, MUSIC = 3, MERCHANDISE = 4, STAFF = 5, GENERAL = 6 };
    static constexpr int NUM_TABS = 7;
    static const char* const StoreNames[NUM_TABS];
    static const char* const TabLabels[NUM_TABS];

    static void Create();
    static void GotoStore(int tab);
    // After a purchase: every department rebuilt but the page in view, whose cards keep
    // their places.
    static void Refresh();
    static void Finish(intptr_t);
    static void Close(intptr_t);
    // The cash line at the top: the label, then the cash.
    std::string GetMoneyLine() const;
    // What the last hire said it costs, under the cash line; empty before any.
    const std::string& GetNotice() const { return notice_; }
    // The line over the finish button: leaving by it ends the day.
    const std::string& GetFinishLabel() const { return finishLabel_; }
    tagRECT FinishLabelArea() const;
    // Whether an offer of the asset is on one of the store pages.
    bool Offers(const SIM_Asset* asset) const;

    ~GUI_Shopping() override;
    void Draw() override;
    void ProcessInput() override;
    bool CheckClick(float x, float y) override;
    void HandleKey(unsigned int key) override;
    // The cash line, the notice under it and the shown page.
    void KeepClearAreas(std::vector<tagRECT>& out) const override;

    GUI_StoreTab* GetStore(int tab) const { return stores_[tab]; }
    GUI_ButtonTab* GetTabButton(int tab) const { return tabButtons_[tab]; }
    GUI_ButtonText* GetFinishButton() const { return finish_; }
    GUI_TabContainer* GetTabContainer() const { return container_; }
    // The page shown, or null.
    GUI_StoreTab* CurrentStore() const;
    bool HasBought() const { return bought_; }

    static GUI_WindowSlot<GUI_Shopping> PTheWindow;

private:
    friend class GUI_AssetWindow;
    GUI_Shopping();

    GUI_TabContainer* container_ = nullptr; // owned; not a child window
    GUI_ButtonTab* tabButtons_[NUM_TABS] = {};
    GUI_StoreTab* stores_[NUM_TABS] = {};
    GUI_ButtonText* finish_ = nullptr;
    std::string moneyLabel_;
    std::string notice_;
    std::string finishLabel_;
    SmartTexture background_;
    // Something was bought: every way out now uses up the day.
    bool bought_ = false;
    // Once the finish fade has begun no key or click may leave, or end the day, again.
    GUI_Page page_;
};
