// The desktop's asset and album icons, their dialogs and the shop, inside the real in-game
// screen: bought, sold, fired and listened to through real clicks and keys.
#include "career/SIM_Album.h"
#include "career/SIM_AssetKinds.h"
#include "career/SIM_AssetMusic.h"
#include "career/SIM_SongElement.h"
#include "career/SIM_Song.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "harness/GameHarness.h"
#include "shell/GUI_BusinessDiscount.h"
#include "port/sdl/PortEvent.h"
#include "savegame/SIM_LoadGame.h"
#include "savegame/SIM_SaveGame.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_DesktopItem.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_ScreenFader.h"
#include "shell/GUI_StandIn.h"
#include "shell/GUI_Tooltip.h"
#include "shell/GUI_WindowManager.h"
#include "engine/GTranslation.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_FunctionTable.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_SIM.h"
#include "sim/SIM_Screens.h"
#include "windows/GUI_AlbumIcon.h"
#include "windows/GUI_AlbumListen.h"
#include "windows/GUI_AssetDetails.h"
#include "windows/GUI_AssetMusic.h"
#include "windows/GUI_Assets.h"
#include "windows/GUI_Shopping.h"

#include <algorithm>
#include <filesystem>

namespace {

class AssetScreensTest : public GameHarness {
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        // First-time tips (of these screens and of the days that pass) would cover the
        // buttons; the one these screens decide on is tested on its own.
        for (GUI_HintHelp::HintData* hint : GUI_HintHelp::All)
            hint->shown = true;
        GUI_StandInCalls().clear();
        SIM_GetFinances()->SetCash(100000.0f);
    }
    static SIM_Asset* Asset(const std::string& name)
    {
        SIM_Asset* asset = SIM_Asset::GetByName(name);
        EXPECT_NE(asset, nullptr) << name;
        return asset;
    }
    static bool Owned(const std::string& name) { return SIM_Asset::GetOwnedByName(name) != nullptr; }
    // Owns the asset as a gift (no money) and rebuilds the icons as the shop does.
    static SIM_Asset* Own(const std::string& name)
    {
        SIM_Asset* asset = Asset(name);
        asset->Purchase(false);
        // A batch of merchandise is only stock: the shop refreshes the icons after it.
        SIM_GetScreens()->RefreshAssets();
        return asset;
    }
    static GUI_AssetIcon* IconOf(const SIM_Asset* asset)
    {
        for (GUI_AssetIcon* icon : GUI_AssetIcon::All)
            if (icon->GetAsset() == asset)
                return icon;
        return nullptr;
    }
    static GUI_AssetWindow* CellOf(const SIM_Asset* asset)
    {
        GUI_StoreTab* store = GUI_Shopping::PTheWindow->CurrentStore();
        for (GUI_AssetWindow* cell : store->Cells())
            if (cell->GetAsset() == asset)
                return cell;
        return nullptr;
    }
    // Opens the shop on a page, ready for clicks.
    GUI_Shopping* OpenShop(int tab)
    {
        GUI_Shopping::Create();
        WaitFade();
        GUI_Shopping* shop = GUI_Shopping::PTheWindow;
        ClickCentre(shop->GetTabButton(tab));
        Step();
        EXPECT_EQ(shop->CurrentStore(), shop->GetStore(tab));
        return shop;
    }
    int Days() const { return SIM_GetSim()->GetTurnCount(); }
};

TEST_F(AssetScreensTest, TheShopOpensOnTheRecordsForASoloPlayerAndShowsEveryDepartment)
{
    ASSERT_TRUE(SIM_GetBand()->GetMembers().empty());
    ASSERT_TRUE(SIM_GetFunctionTable()->Trigger("shopping"));
    WaitFade();
    GUI_Shopping* shop = GUI_Shopping::PTheWindow;
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(GUI_GetWindowManager()->Fullscreens().back(), shop);
    EXPECT_EQ(shop->CurrentStore(), shop->GetStore(GUI_Shopping::MUSIC));
    EXPECT_NE(std::find_if(shop->Children().begin(), shop->Children().end(),
                           [](GUI_WindowBase* w) { return dynamic_cast<GUI_BusinessDiscount*>(w) != nullptr; }),
              shop->Children().end())
        << "the business-discount strip sits in the shop";
    // Nobody plays anything yet: no instrument is offered.
    EXPECT_TRUE(shop->GetStore(GUI_Shopping::INSTRUMENTS)->GetOffers().empty());

    SIM_GetFinances()->SetCash(1500.0f);
    const char* names[] = {"instruments", "lighting", "effects", "music", "merchandise", "staff", "general"};
    for (int tab = 0; tab < GUI_Shopping::NUM_TABS; ++tab) {
        ClickCentre(shop->GetTabButton(tab));
        Step();
        GUI_StoreTab* store = shop->CurrentStore();
        ASSERT_EQ(store, shop->GetStore(tab));
        EXPECT_EQ(store->GetStoreName(), names[tab]);
        for (SIM_Asset* offer : store->GetOffers())
            EXPECT_EQ(offer->GetStoreName(), names[tab]);
        // What the kitty cannot pay for cannot be bought.
        for (GUI_AssetWindow* cell : store->Cells()) {
            EXPECT_EQ(cell->GetBuyButton()->GetEnabled(), cell->GetAsset()->GetPurchaseCost() <= 1500.0f)
                << cell->GetAsset()->GetName();
            EXPECT_EQ(cell->GetBuyButton()->GetEnabled(), cell->GetAsset()->CanBuy()) << cell->GetAsset()->GetName();
        }
        SaveArtifact(std::string("shop_") + names[tab] + ".png");
    }
    // In debt not even a free hire is taken on: each hire has an upkeep.
    SIM_GetFinances()->SetCash(-1.0f);
    ClickCentre(shop->GetTabButton(GUI_Shopping::STAFF));
    Step();
    ASSERT_FALSE(shop->CurrentStore()->Cells().empty());
    for (GUI_AssetWindow* cell : shop->CurrentStore()->Cells())
        EXPECT_FALSE(cell->GetBuyButton()->GetEnabled()) << cell->GetAsset()->GetName();
}

// A record's card in the shop names the idea hearing it through brings, and says whether
// the band can already write with it: at a new game every record brings a new one; once a
// member brings a record's idea, that card calls it known and the others stay new.
TEST_F(AssetScreensTest, ARecordsCardSaysWhetherItsIdeaIsNew)
{
    const std::string fresh = GTranslation::GetString("RS_LISTEN_ALBUM_UNLOCKED");
    const std::string known = GTranslation::GetString("LISTENALBUM_KNOWN_IDEA");
    ASSERT_GE(SIM_AssetMusic::All.size(), 2u);
    GUI_Shopping* shop = OpenShop(GUI_Shopping::MUSIC);
    const SIM_SongElement* brought = SIM_AssetMusic::All.back()->GetUnlock();
    for (bool memberBrings : {false, true}) {
        if (memberBrings) {
            auto* singer = new SIM_Musician;
            singer->SetInstrument(INSTRUMENT_VOCALS);
            singer->SetSongElement(SIM_SongElement::GetByName(brought->GetName()));
            SIM_GetBand()->AddMusician(singer);
            ClickCentre(shop->GetTabButton(GUI_Shopping::MUSIC));
            Step();
        }
        for (const SIM_AssetMusic* record : SIM_AssetMusic::All) {
            SCOPED_TRACE(record->GetName() + (memberBrings ? ", a member brings one" : ", a new game"));
            ASSERT_NE(record->GetUnlock(), nullptr);
            const GUI_AssetWindow* cell = CellOf(record);
            ASSERT_NE(cell, nullptr);
            const bool isKnown = memberBrings && record->GetUnlock() == brought;
            EXPECT_EQ(cell->GetIdeaLine(), (isKnown ? known : fresh) + " " + record->GetUnlock()->GetGUIName());
            EXPECT_EQ(record->IdeaKnown(), isKnown);
        }
        SaveArtifact(memberBrings ? "shop_record_known_idea.png" : "shop_record_ideas.png");
    }
    // A card never names an idea for what is no record.
    for (GUI_AssetWindow* cell : shop->CurrentStore()->Cells()) {
        if (!dynamic_cast<SIM_AssetMusic*>(cell->GetAsset())) {
            EXPECT_EQ(cell->GetIdeaLine(), "") << cell->GetAsset()->GetName();
        }
    }
}

TEST_F(AssetScreensTest, AnInstrumentIsOfferedOnceSomeonePlaysIt)
{
    GUI_Shopping* shop = OpenShop(GUI_Shopping::INSTRUMENTS);
    EXPECT_TRUE(shop->GetStore(GUI_Shopping::INSTRUMENTS)->GetOffers().empty());
    auto* bassist = new SIM_Musician;
    bassist->SetInstrument(INSTRUMENT_BASS);
    bassist->SetName("Dee", "Lowe");
    SIM_GetBand()->AddMusician(bassist);
    ClickCentre(shop->GetTabButton(GUI_Shopping::INSTRUMENTS));
    Step();
    const auto& offers = shop->GetStore(GUI_Shopping::INSTRUMENTS)->GetOffers();
    ASSERT_FALSE(offers.empty());
    for (SIM_Asset* offer : offers)
        EXPECT_EQ(offer->GetAssigneeInstrument(), INSTRUMENT_BASS) << offer->GetName();
    SaveArtifact("shop_instruments_bassist.png");
}

TEST_F(AssetScreensTest, BuyingPaysPutsTheIconOnTheDesktopAndMarksTheCardUntilThePageChanges)
{
    SIM_GetFinances()->SetCash(1000.0f);
    GUI_Shopping* shop = OpenShop(GUI_Shopping::LIGHTING);
    SIM_Asset* rig = Asset("2spotlightrig");
    GUI_AssetWindow* cell = CellOf(rig);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetPriceText(), FormatMoney(400.0));
    ClickCentre(cell->GetBuyButton());
    Step();
    EXPECT_TRUE(Owned("2spotlightrig"));
    EXPECT_FLOAT_EQ(SIM_GetFinances()->GetCash(), 600.0f);
    EXPECT_EQ(audio.Count("data/sounds/cash.ogg"), 1);
    EXPECT_NE(IconOf(rig), nullptr);
    // The card stays, marked as bought, greyed and saying why.
    ASSERT_EQ(CellOf(rig), cell);
    EXPECT_TRUE(cell->IsSold());
    EXPECT_EQ(cell->GetBuyButton()->GetText(), "Bought");
    EXPECT_FALSE(cell->GetBuyButton()->GetEnabled());
    EXPECT_EQ(cell->GetBuyButton()->GetTooltip()->GetText(), "Bought: it is yours now.");
    // Buying neither closes the shop nor spends the day.
    EXPECT_EQ(GUI_Shopping::PTheWindow, shop);
    EXPECT_TRUE(shop->HasBought());
    EXPECT_EQ(SIM_GetSim()->GetActivities(), 0);
    // Another department and back: the page closes up over it.
    ClickCentre(shop->GetTabButton(GUI_Shopping::MUSIC));
    ClickCentre(shop->GetTabButton(GUI_Shopping::LIGHTING));
    Step();
    EXPECT_EQ(CellOf(rig), nullptr);
}

TEST_F(AssetScreensTest, ADoubleOrTripleClickOnBuyBuysOneItemAndNothingSlidesUnderIt)
{
    SIM_GetFinances()->SetCash(100000.0f);
    GUI_Shopping* shop = OpenShop(GUI_Shopping::LIGHTING);
    std::vector<GUI_AssetWindow*> cells = shop->CurrentStore()->Cells();
    ASSERT_FALSE(cells.empty());
    SIM_Asset* first = cells.front()->GetAsset();
    const float price = first->GetPurchaseCost();
    const GUI_ButtonBase* buy = cells.front()->GetBuyButton();
    const float bx = buy->GetCenterX(), by = buy->GetCenterY();
    ClickBurst(bx, by, 3);
    Step();
    EXPECT_TRUE(Owned(first->GetName()));
    EXPECT_FLOAT_EQ(SIM_GetFinances()->GetCash(), 100000.0f - price);
    EXPECT_EQ(audio.Count("data/sounds/cash.ogg"), 1);
    // The bought card still holds the first place: no other offer came under the pointer.
    ASSERT_FALSE(shop->CurrentStore()->Cells().empty());
    EXPECT_EQ(shop->CurrentStore()->Cells().front()->GetAsset(), first);
    EXPECT_EQ(SIM_Asset::OwnedAssets.size(), 1u);
}

// The cards of a page stay where the player saw them after a purchase and after a hire, so
// the next click lands on what was under the pointer; a second click on a bought card buys
// nothing and spends nothing. Turning the page closes them up.
TEST_F(AssetScreensTest, TheCardsKeepTheirPlacesAfterAPurchaseAndAHire)
{
    // Six more general goods make nine, so the general page has a second page to turn to.
    for (int i = 0; i < 6; ++i) {
        SIM_Asset* extra = SIM_Asset::Create("general");
        extra->Load("#,general,extra " + std::to_string(i) + ",Spare Cable " + std::to_string(i) +
                    ",general,\"A spare cable.\",asset_rider.dds,,10,0,0,1,cable,BAND,\"SELLABLE,REBUYABLE\",,,#");
    }
    struct Case {
        int tab;
        size_t bought; // the card bought, in page order
        bool asked;    // a hire asks first
        const char* mark;
    };
    for (const Case& c : {Case {GUI_Shopping::LIGHTING, 0, false, "Bought"}, Case {GUI_Shopping::STAFF, 0, true, "Hired"},
                          Case {GUI_Shopping::GENERAL, 3, false, "Bought"}}) {
        SCOPED_TRACE(c.tab);
        GUI_Shopping* shop = OpenShop(c.tab);
        GUI_StoreTab* store = shop->CurrentStore();
        std::vector<std::pair<SIM_Asset*, tagRECT>> seen;
        for (GUI_AssetWindow* cell : store->Cells())
            seen.push_back({cell->GetAsset(), cell->GetRect()});
        ASSERT_GT(seen.size(), c.bought + 1);
        GUI_ButtonText* buy = store->Cells()[c.bought]->GetBuyButton();
        const float x = buy->GetCenterX(), y = buy->GetCenterY();
        Click(x, y);
        Step();
        ASSERT_EQ(GUI_ConfirmDialog::PTheWindow != nullptr, c.asked);
        if (c.asked) {
            Step(15); // the question fades in
            ClickCentre(GUI_ConfirmDialog::PTheWindow->GetOKButton());
            Step();
        }
        ASSERT_TRUE(SIM_Asset::IsOwned(seen[c.bought].first));
        const float cash = SIM_GetFinances()->GetCash();
        const size_t owned = SIM_Asset::OwnedAssets.size();
        // Every card where it was, with what it was.
        const std::vector<GUI_AssetWindow*> cells = store->Cells();
        ASSERT_EQ(cells.size(), seen.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i]->GetAsset(), seen[i].first) << i;
            EXPECT_EQ(cells[i]->GetRect().top, seen[i].second.top) << i;
            EXPECT_EQ(cells[i]->GetRect().left, seen[i].second.left) << i;
            EXPECT_EQ(cells[i]->IsSold(), i == c.bought) << i;
        }
        EXPECT_EQ(cells[c.bought]->GetBuyButton()->GetText(), c.mark);
        // The same place again, seconds later: nothing more is bought, nothing asked.
        Step(60);
        Click(x, y);
        Step();
        EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
        EXPECT_FLOAT_EQ(SIM_GetFinances()->GetCash(), cash);
        EXPECT_EQ(SIM_Asset::OwnedAssets.size(), owned);
        // Other departments were made afresh without it.
        for (int tab = 0; tab < GUI_Shopping::NUM_TABS; ++tab) {
            if (tab == c.tab)
                continue;
            for (GUI_AssetWindow* cell : shop->GetStore(tab)->Cells())
                EXPECT_FALSE(cell->IsSold()) << cell->GetAsset()->GetName();
        }
        SaveArtifact("shop_card_kept_" + std::to_string(c.tab) + ".png");
        if (c.tab == GUI_Shopping::GENERAL) {
            // Turning the page closes the list up: eight left, all on the first page.
            ASSERT_FALSE(store->GetNextButton()->GetEnabled());
            EXPECT_EQ(store->GetNextButton()->GetTooltip()->GetText(), "This is the last page.");
            ClickCentre(shop->GetTabButton(GUI_Shopping::GENERAL));
            Step();
            EXPECT_EQ(store->Cells().size(), 8u);
            for (GUI_AssetWindow* cell : store->Cells())
                EXPECT_FALSE(cell->IsSold());
        }
        PressKey(kKeyEscape);
        WaitFade();
        PutAwayDaysPage();
    }
}

// A $40-a-day hire by a stray click is a cost for every day after: the shop says what
// staff cost a day and asks, and says it again once they are hired. A burst of clicks on
// Hire asks once and hires once.
TEST_F(AssetScreensTest, HiringStaffSaysTheDailyCostBeforeAndAfterAndHiresOnce)
{
    GUI_Shopping* shop = OpenShop(GUI_Shopping::STAFF);
    SIM_Asset* roadie = Asset("roadie");
    ASSERT_GT(roadie->GetDailyCost(), 0.0f);
    const std::string daily = FormatMoney(roadie->GetDailyCost());
    const float cash = SIM_GetFinances()->GetCash();
    struct Case {
        bool answer;
        int clicks;
    };
    for (const Case& c : {Case {false, 1}, Case {true, 2}}) {
        SCOPED_TRACE(c.answer ? "hired" : "declined");
        GUI_AssetWindow* cell = CellOf(roadie);
        ASSERT_NE(cell, nullptr);
        ClickBurst(cell->GetBuyButton()->GetCenterX(), cell->GetBuyButton()->GetCenterY(), c.clicks);
        Step();
        GUI_ConfirmDialog* question = GUI_ConfirmDialog::PTheWindow;
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(GUI_GetWindowManager()->Modals().size(), 1u) << "one question";
        EXPECT_NE(question->GetText().find(daily), std::string::npos) << question->GetText();
        EXPECT_NE(question->GetText().find(roadie->GetGUIName()), std::string::npos) << question->GetText();
        EXPECT_FALSE(Owned("roadie")) << "nothing is hired before the answer";
        Step(15); // the question fades in
        SaveArtifact(std::string("hire_question_") + (c.answer ? "yes" : "no") + ".png");
        ClickCentre(c.answer ? question->GetOKButton() : question->GetCancelButton());
        Step();
        EXPECT_EQ(Owned("roadie"), c.answer);
        EXPECT_EQ(shop->GetNotice().find(daily) != std::string::npos, c.answer) << shop->GetNotice();
    }
    EXPECT_EQ(audio.Count("data/sounds/cash.ogg"), 1);
    EXPECT_FLOAT_EQ(SIM_GetFinances()->GetCash(), cash - roadie->GetPurchaseCost());
    SaveArtifact("hired_notice.png");
}

TEST_F(AssetScreensTest, TheShopsExitsSpendTheDayOnlyWhenFinishedOrAfterAPurchase)
{
    struct Case {
        const char* name;
        bool buy;
        bool escape;
        int daysSpent;
    };
    const Case cases[] = {
        {"finish without buying", false, false, 1},
        {"escape without buying", false, true, 0},
        {"finish after buying", true, false, 1},
        {"escape after buying", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenShop(GUI_Shopping::MERCHANDISE);
        const int before = Days();
        if (c.buy)
            ClickCentre(CellOf(Asset("posters(100)"))->GetBuyButton());
        Step();
        if (c.escape)
            PressKey(kKeyEscape);
        else
            ClickCentre(GUI_Shopping::PTheWindow->GetFinishButton());
        // A second way out during the fade neither leaves nor spends the day again.
        if (GUI_Shopping::PTheWindow)
            PressKey(kKeyEscape);
        if (GUI_Shopping::PTheWindow)
            ClickCentre(GUI_Shopping::PTheWindow->GetFinishButton());
        WaitFade();
        Step();
        EXPECT_EQ(GUI_Shopping::PTheWindow, nullptr);
        EXPECT_EQ(Days() - before, c.daysSpent);
        PutAwayDaysPage(); // the new day's page greets the player first
        EXPECT_TRUE(GUI_GetWindowManager()->Fullscreens().empty());
        EXPECT_FALSE(GUI_GetWindowManager()->DialogActive());
    }
}

// The top line reads as every money line does, the finish button's label says that it
// ends the day and its tip what each way out costs.
TEST_F(AssetScreensTest, TheShopsCashLineAndFinishTipSayWhatTheyMean)
{
    SIM_GetFinances()->SetCash(395.0f);
    GUI_Shopping* shop = OpenShop(GUI_Shopping::MERCHANDISE);
    EXPECT_EQ(shop->GetMoneyLine(), "Cash : " + FormatMoney(395.0));
    EXPECT_EQ(shop->GetFinishLabel(), "This ends the day");
    {
        // Just over the button, clear of it and of the page.
        const tagRECT label = shop->FinishLabelArea(), button = shop->GetFinishButton()->GetRect();
        EXPECT_LE(label.bottom, button.top);
        EXPECT_GE(label.top, shop->CurrentStore()->GetRect().bottom);
        EXPECT_LT(label.left, button.right);
        EXPECT_GT(label.right, button.left);
        // Its cream letters, on the dark leather.
        const RgbaImage frame = CaptureFrame();
        int cream = 0;
        for (int y = label.top; y < label.bottom; ++y)
            for (int x = label.left; x < label.right; ++x)
                cream += (frame.At(x, y) & 0xFF) > 200 && ((frame.At(x, y) >> 8) & 0xFF) > 180;
        EXPECT_GT(cream, 30) << "the label is drawn";
    }
    const std::string tip = shop->GetFinishButton()->GetTooltip()->GetText();
    EXPECT_NE(tip.find("ends the day, even if you bought nothing"), std::string::npos) << tip;
    EXPECT_NE(tip.find("Escape leaves without spending the day"), std::string::npos) << tip;
    Hover(shop->GetFinishButton()->GetCenterX(), shop->GetFinishButton()->GetCenterY(), 90);
    SaveArtifact("shop_cash_and_finish_tip.png");
    {
        // The tip's letters show inside its box, whatever screens came before.
        const GUI_Tooltip* tip = shop->GetFinishButton()->GetTooltip();
        const tagRECT box = tip->GetRect();
        const tagRECT inside {box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
        EXPECT_GT(tip->GetShownLevel(), 0.5f);
        EXPECT_GT(LightPixels(CaptureFrame(), inside), 50) << tip->GetText();
    }
}

// The shop's first tip lay over the top-right offer: the offers live on a page that is no
// child of the shop. Wherever the player turns, the tip keeps off every offer and control,
// a full page of offers too.
TEST_F(AssetScreensTest, TheShopsFirstTipLeavesEveryOfferAndControlFree)
{
    const auto overlaps = [](const tagRECT& a, const tagRECT& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    // Six more general goods fill the general page.
    for (int i = 0; i < 6; ++i) {
        SIM_Asset* extra = SIM_Asset::Create("general");
        extra->Load("#,general,extra " + std::to_string(i) + ",Spare Cable " + std::to_string(i) +
                    ",general,\"A spare cable.\",asset_rider.dds,,10,0,0,1,cable,BAND,\"SELLABLE,REBUYABLE\",,,#");
    }
    // Then again with a businessman, whose discount strip takes a place of its own.
    for (bool businessman : {false, true}) {
        SCOPED_TRACE(businessman ? "with a businessman" : "no businessman");
        if (businessman)
            Hire(INSTRUMENT_DRUMS, {"businessman"});
        GUI_HintHelp::Find("shopping")->shown = false;
        GUI_Shopping::Create();
        WaitFade();
        GUI_Shopping* shop = GUI_Shopping::PTheWindow;
        ASSERT_EQ(GUI_HintHelp::AllWindows.size(), 1u);
        const GUI_HintHelp* tip = GUI_HintHelp::AllWindows.back();
        ASSERT_EQ(tip->GetRow()->key, "shopping");
        for (int tab : {-1, int(GUI_Shopping::GENERAL), int(GUI_Shopping::MERCHANDISE), int(GUI_Shopping::STAFF)}) {
            if (tab >= 0)
                ClickCentre(shop->GetTabButton(tab));
            Step(2);
            GUI_StoreTab* store = shop->CurrentStore();
            ASSERT_NE(store, nullptr);
            SCOPED_TRACE(store->GetStoreName());
            std::vector<std::pair<std::string, tagRECT>> controls {{"finish", shop->GetFinishButton()->GetRect()},
                                                                   {"next page", store->GetNextButton()->GetRect()},
                                                                   {"previous page", store->GetPrevButton()->GetRect()}};
            for (int t = 0; t < GUI_Shopping::NUM_TABS; ++t)
                controls.push_back({GUI_Shopping::TabLabels[t], shop->GetTabButton(t)->GetRect()});
            for (const GUI_AssetWindow* cell : store->Cells())
                controls.push_back({cell->GetAsset()->GetName(), cell->GetRect()});
            if (tab == GUI_Shopping::GENERAL) {
                ASSERT_EQ(store->Cells().size(), size_t(GUI_StoreTab::CELLS_PER_PAGE));
            }
            if (businessman)
                for (const GUI_WindowBase* child : shop->Children())
                    if (auto* strip = dynamic_cast<const GUI_BusinessDiscount*>(child))
                        controls.push_back({"the discount strip", strip->GetRect()});
            const tagRECT r = tip->GetRect();
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= int(D3DEngine::W) && r.bottom <= int(D3DEngine::H));
            for (const auto& [name, c] : controls)
                EXPECT_FALSE(overlaps(r, c)) << "the tip at " << r.left << "," << r.top << "-" << r.right << ","
                                             << r.bottom << " covers " << name;
            const std::string with = businessman ? "_businessman" : "";
            if (tab < 0)
                SaveArtifact("shop_first_tip" + with + ".png");
            if (tab == GUI_Shopping::GENERAL)
                SaveArtifact("shop_first_tip_full_page" + with + ".png");
        }
        GUI_HintHelp::HoldChains(true);
        GUI_GetWindowManager()->CloseOnRestart();
        GUI_HintHelp::HoldChains(false);
        Step(2);
    }
}

TEST_F(AssetScreensTest, StoreTextsPricesUpkeepAndMoney)
{
    EXPECT_EQ(GUI_AssetWindow::UpkeepText(100.0f, 5.0f, 0.0f), " + (" + FormatMoney(5.0) + "/Day)");
    EXPECT_EQ(GUI_AssetWindow::UpkeepText(0.0f, 0.25f, 100.0f),
              "(" + FormatMoney(0.25) + "/Day) + (" + FormatMoney(100.0) + "/Gig)");
    EXPECT_EQ(GUI_AssetWindow::UpkeepText(0.0f, 0.0f, 0.0f), "");

    // A hire shows no price, only its upkeep.
    OpenShop(GUI_Shopping::STAFF);
    GUI_AssetWindow* engineer = CellOf(Asset("sound engineer"));
    ASSERT_NE(engineer, nullptr);
    EXPECT_EQ(engineer->GetBuyButton()->GetKey(), "HOOK_HIRE");
    EXPECT_EQ(engineer->GetUpkeepText(), "(" + FormatMoney(40.0) + "/Day) + (" + FormatMoney(100.0) + "/Gig)");
    OpenShop(GUI_Shopping::MERCHANDISE);
    EXPECT_EQ(CellOf(Asset("tshirts(20)"))->GetBuyButton()->GetKey(), "HOOK_PURCHASE");
    EXPECT_FALSE(CellOf(Asset("tshirts(20)"))->GetStockLabel().empty());
}

TEST_F(AssetScreensTest, PagesTurnEightOffersAtATimeAndKeepTheirNumber)
{
    // Six more general goods make nine on the general page.
    for (int i = 0; i < 6; ++i) {
        SIM_Asset* extra = SIM_Asset::Create("general");
        extra->Load("#,general,extra " + std::to_string(i) + ",Spare Cable " + std::to_string(i) +
                    ",general,\"A spare cable.\",asset_rider.dds,,10,0,0,1,cable,BAND,\"SELLABLE,REBUYABLE\",,,#");
    }
    GUI_Shopping* shop = OpenShop(GUI_Shopping::GENERAL);
    GUI_StoreTab* store = shop->CurrentStore();
    ASSERT_EQ(store->GetOffers().size(), 9u);
    EXPECT_EQ(store->Cells().size(), 8u);
    EXPECT_FALSE(store->GetPrevButton()->GetEnabled());
    ASSERT_TRUE(store->GetNextButton()->GetEnabled());
    // Cells fill rows of two, left first.
    const auto cells = store->Cells();
    EXPECT_EQ(cells[0]->GetRect().left, store->GetRect().left);
    EXPECT_EQ(cells[1]->GetRect().left, store->GetRect().left + store->GetWidth() / 2);
    EXPECT_EQ(cells[2]->GetRect().top, cells[0]->GetRect().top + GUI_StoreTab::CELL_HEIGHT);

    ClickCentre(store->GetNextButton());
    Step();
    ASSERT_EQ(store->GetPage(), 1);
    ASSERT_EQ(store->Cells().size(), 1u);
    GUI_AssetWindow* last = store->Cells().front();
    EXPECT_EQ(last->GetRect().left, store->GetRect().left);
    EXPECT_EQ(last->GetRect().top, store->GetRect().top + 10);
    EXPECT_FALSE(store->GetNextButton()->GetEnabled());
    ClickCentre(store->GetNextButton());
    Step();
    EXPECT_EQ(store->GetPage(), 1);

    // Buying the last offer keeps its card, marked, until the page changes; the page then
    // stays empty and still leads back.
    ClickCentre(last->GetBuyButton());
    Step();
    EXPECT_EQ(store->GetPage(), 1);
    ASSERT_EQ(store->Cells().size(), 1u);
    EXPECT_TRUE(store->Cells().front()->IsSold());
    EXPECT_TRUE(store->GetPrevButton()->GetEnabled());
    ClickCentre(shop->GetTabButton(GUI_Shopping::MUSIC));
    ClickCentre(shop->GetTabButton(GUI_Shopping::GENERAL));
    Step();
    EXPECT_EQ(store->GetPage(), 1);
    EXPECT_TRUE(store->Cells().empty());
    ClickCentre(store->GetPrevButton());
    Step();
    EXPECT_EQ(store->GetPage(), 0);
    EXPECT_EQ(store->Cells().size(), 8u);
}

TEST_F(AssetScreensTest, TheEngineerTipComesOnlyToABandNobodyKnows)
{
    struct Case {
        float fame;
        bool tip;
    };
    for (const Case& c : {Case{29.0f, true}, Case{30.0f, false}}) {
        SCOPED_TRACE(c.fame);
        GUI_HintHelp::Find("engineer_low_fame")->shown = false;
        SIM_GetFame()->Clear();
        SIM_GetFame()->AddEffect(c.fame, 0.0f, "test fame");
        ASSERT_FLOAT_EQ(SIM_GetFame()->GetFame(), c.fame);
        OpenShop(GUI_Shopping::STAFF);
        SIM_Asset* engineer = Asset("lighting engineer");
        ClickCentre(CellOf(engineer)->GetBuyButton());
        Step();
        ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr) << "staff cost every day: the shop asks first";
        ClickCentre(GUI_ConfirmDialog::PTheWindow->GetOKButton());
        Step();
        EXPECT_TRUE(Owned("lighting engineer"));
        EXPECT_EQ(GUI_HintHelp::Find("engineer_low_fame")->shown, c.tip);
        while (GUI_HintHelp::IsActive())
            ClickCentre(GUI_HintHelp::AllWindows.back()->GetCloseButton());
        SIM_GetFinances()->SetCash(100000.0f);
        engineer->Sell();
        PressKey(kKeyEscape);
        WaitFade();
    }
}

TEST_F(AssetScreensTest, SellingFromTheIconPaysTheValueItShowsAndTakesTheIconAway)
{
    SIM_Asset* rig = Own("4spotlightrig");
    Step();
    GUI_AssetIcon* icon = IconOf(rig);
    ASSERT_NE(icon, nullptr);
    ClickCentre(icon);
    Step();
    GUI_AssetDetails* details = GUI_AssetDetails::PTheWindow;
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->GetTitle(), rig->GetGUIName());
    EXPECT_EQ(details->GetActionButton()->GetKey(), "SELL_ASSET");
    EXPECT_EQ(details->GetSecondHandLine(), "Second-hand value : " + FormatMoney(600.0));
    EXPECT_EQ(details->GetPerGigLine(), "Cost per gig: " + FormatMoney(10.0));
    EXPECT_EQ(details->GetDailyCostLine(), "");
    SaveArtifact("asset_details_sellable.png");
    const float cash = SIM_GetFinances()->GetCash();
    ClickCentre(details->GetActionButton());
    Step();
    EXPECT_EQ(GUI_AssetDetails::PTheWindow, nullptr);
    EXPECT_FALSE(Owned("4spotlightrig"));
    EXPECT_FLOAT_EQ(SIM_GetFinances()->GetCash(), cash + 600.0f);
    EXPECT_EQ(IconOf(rig), nullptr);
    // Opening and selling did not use the day.
    EXPECT_EQ(SIM_GetSim()->GetActivities(), 0);

    // The window shows what selling pays, to the dollar, whatever the cents of the price.
    SIM_Asset* odd = SIM_Asset::Create("general");
    odd->Load("#,general,odd stand,Odd Stand,general,\"A stand.\",asset_rider.dds,,999.99,0,0,1,stand,BAND,"
              "\"SELLABLE,REBUYABLE\",,,#");
    odd->Purchase(false);
    Step();
    ClickCentre(IconOf(odd));
    Step();
    ASSERT_NE(GUI_AssetDetails::PTheWindow, nullptr);
    EXPECT_EQ(GUI_AssetDetails::PTheWindow->GetSecondHandLine(), "Second-hand value : $499");
    EXPECT_FLOAT_EQ(odd->GetSecondHandValue(), 499.0f);
    const float before = SIM_GetFinances()->GetCash();
    ClickCentre(GUI_AssetDetails::PTheWindow->GetActionButton());
    Step();
    EXPECT_FLOAT_EQ(SIM_GetFinances()->GetCash(), before + odd->GetSecondHandValue());
}

TEST_F(AssetScreensTest, FiringStaffFromTheIconEndsTheService)
{
    SIM_Asset* roadie = Own("roadie");
    Step();
    ClickCentre(IconOf(roadie));
    Step();
    GUI_AssetDetails* details = GUI_AssetDetails::PTheWindow;
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->GetActionButton()->GetText(), "Let them go");
    EXPECT_EQ(details->GetSecondHandLine(), "");
    EXPECT_EQ(details->GetDailyCostLine(), "Daily cost : " + FormatMoney(25.0));
    ClickCentre(details->GetActionButton());
    Step();
    EXPECT_FALSE(Owned("roadie"));
    EXPECT_EQ(IconOf(roadie), nullptr);
}

TEST_F(AssetScreensTest, AStaleDetailsDialogDoesNothingOnceItsAssetIsGone)
{
    SIM_Asset* rig = Own("8spotlightrig");
    GUI_AssetDetails::Create(rig);
    Step();
    ASSERT_NE(GUI_AssetDetails::PTheWindow, nullptr);
    GUI_ButtonText* sell = GUI_AssetDetails::PTheWindow->GetActionButton();
    // It goes behind the dialog's back (repossessed, stolen, sold some other way).
    rig->Sell();
    const float cash = SIM_GetFinances()->GetCash();
    Step();
    ClickCentre(sell);
    Step();
    EXPECT_FLOAT_EQ(SIM_GetFinances()->GetCash(), cash);
    EXPECT_FALSE(Owned("8spotlightrig"));
    EXPECT_EQ(GUI_AssetDetails::PTheWindow, nullptr);
}

TEST_F(AssetScreensTest, MerchandiseBuysMoreFromItsIconAndFromItsDetails)
{
    SIM_Asset* shirts = Own("tshirts(20)");
    Step();
    GUI_AssetIcon* icon = IconOf(shirts);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->IsMerchandise());
    EXPECT_EQ(icon->GetIconSize(), GUI_AssetIcon::MERCHANDISE_SIZE);
    EXPECT_EQ(icon->NameTag(), "T-Shirts (X20)");
    ASSERT_NE(icon->GetBuyMoreButton(), nullptr);
    ClickCentre(icon->GetBuyMoreButton());
    WaitFade();
    GUI_Shopping* shop = GUI_Shopping::PTheWindow;
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->CurrentStore(), shop->GetStore(GUI_Shopping::MERCHANDISE));
    // A click reaches no icon while the shop is open.
    GUI_AssetIcon* under = IconOf(shirts);
    under->Clicked();
    EXPECT_EQ(GUI_AssetDetails::PTheWindow, nullptr);
    ClickCentre(CellOf(shirts)->GetBuyButton());
    Step();
    EXPECT_EQ(IconOf(shirts)->NameTag(), "T-Shirts (X40)");
    ClickCentre(shop->GetFinishButton());
    WaitFade();
    Step();
    PutAwayDaysPage(); // leaving the shop by its finish button used the day

    ClickCentre(IconOf(shirts));
    Step();
    GUI_AssetDetails* details = GUI_AssetDetails::PTheWindow;
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->GetActionButton(), nullptr);
    ASSERT_NE(details->GetBuyButton(), nullptr);
    EXPECT_EQ(details->GetQuantityLine(), "In stock : 40");
    // Titled by its kind: the batch the shop sells it in is no stock.
    EXPECT_EQ(details->GetTitle(), "T-Shirts");
    SaveArtifact("merchandise_details.png");
    ClickCentre(details->GetBuyButton());
    WaitFade();
    EXPECT_EQ(GUI_AssetDetails::PTheWindow, nullptr);
    ASSERT_NE(GUI_Shopping::PTheWindow, nullptr);
    EXPECT_EQ(GUI_Shopping::PTheWindow->CurrentStore(), GUI_Shopping::PTheWindow->GetStore(GUI_Shopping::MERCHANDISE));
}

// A lone icon's name plate carries its name in dark letters, with no tool tip or album
// icon up to draw the queued text for it.
TEST_F(AssetScreensTest, ANamePlateShowsItsNameOnItsOwn)
{
    PutAwayDaysPage();
    Own("smokemachine");
    SIM_GetScreens()->RefreshAssets();
    ASSERT_TRUE(GUI_AlbumIcon::All.empty());
    ASSERT_EQ(GUI_AssetIcon::All.size(), 1u);
    const GUI_AssetIcon* icon = GUI_AssetIcon::All[0];
    ASSERT_FALSE(icon->NameTag().empty());
    MoveMouse(float(D3DEngine::W) / 2.0f, 5.0f);
    Step(2);
    const RgbaImage frame = CaptureFrame();
    const tagRECT r = icon->GetRect();
    int dark = 0;
    for (int y = r.bottom - 5; y <= r.bottom + 5; ++y)
        for (int x = r.left + 12; x <= r.right - 12; ++x) {
            const uint32_t p = frame.At(x, y);
            dark += (p & 0xFF) < 96 && (p >> 8 & 0xFF) < 96 && (p >> 16 & 0xFF) < 96;
        }
    EXPECT_GT(dark, 20) << "the plate shows no letters";
    SaveArtifact(frame, "desktop_name_plate.png");
}

TEST_F(AssetScreensTest, IconsFollowTheAssetsAndAlbumsAndShrinkPastEleven)
{
    // Merchandise and assigned assets do not count; each kind of merchandise shows once.
    Own("tshirts(20)");
    Own("posters(100)");
    const char* goods[] = {"2spotlightrig", "4spotlightrig", "8spotlightrig", "smokemachine", "small pyro",
                           "large pyro",    "laser",         "videoscreen",   "stonehenge"};
    for (const char* name : goods)
        Own(name);
    SIM_Album* first = SIM_Album::Create();
    first->SetTitle("Basement Tapes");
    SIM_Album* second = SIM_Album::Create();
    second->SetTitle("Second Wind");
    SIM_GetScreens()->RefreshAssets();
    Step();
    // Nine goods and two albums: eleven, all large with name tags.
    EXPECT_FALSE(GUI_DesktopItem::GetSmallIconMode());
    ASSERT_EQ(GUI_AssetIcon::All.size(), 11u);
    ASSERT_EQ(GUI_AlbumIcon::All.size(), 2u);
    for (GUI_AssetIcon* icon : GUI_AssetIcon::All) {
        if (icon->IsMerchandise()) {
            EXPECT_EQ(icon->GetIconSize(), GUI_AssetIcon::MERCHANDISE_SIZE);
            EXPECT_LT(icon->GetSlot(), GUI_DesktopItem::FIRST_FREE_SLOT);
        } else {
            EXPECT_EQ(icon->GetIconSize(), GUI_Assets::LARGE_SIZE);
            EXPECT_FALSE(icon->NameTag().empty());
        }
    }
    EXPECT_EQ(GUI_AlbumIcon::All[0]->GetWidth(), int(GUI_AlbumIcon::ICONSIZE));

    // The twelfth makes them all small, without tags, in the small slots.
    Own("skull");
    Step();
    EXPECT_TRUE(GUI_DesktopItem::GetSmallIconMode());
    for (GUI_AssetIcon* icon : GUI_AssetIcon::All) {
        if (icon->IsMerchandise()) {
            EXPECT_EQ(icon->GetIconSize(), GUI_AssetIcon::MERCHANDISE_SIZE);
            EXPECT_LT(icon->GetSlot(), GUI_DesktopItem::FIRST_FREE_SLOT);
        } else {
            EXPECT_EQ(icon->GetIconSize(), GUI_Assets::SMALL_SIZE);
            EXPECT_EQ(icon->NameTag(), "");
            EXPECT_GE(icon->GetSlot(), GUI_DesktopItem::FIRST_SMALL_SLOT);
        }
    }
    for (GUI_AlbumIcon* icon : GUI_AlbumIcon::All)
        EXPECT_EQ(icon->GetWidth(), int(GUI_AlbumIcon::SMALL_ICONSIZE));
    SaveArtifact("desktop_many_icons.png");

    // Selling one brings them back to full size.
    SIM_Asset::GetOwnedByName("skull")->Sell();
    Step();
    EXPECT_FALSE(GUI_DesktopItem::GetSmallIconMode());
    EXPECT_EQ(GUI_AssetIcon::All.size(), 11u);
}

TEST_F(AssetScreensTest, AssignedInstrumentsAndFinishedRecordsHaveNoIcon)
{
    auto* drummer = new SIM_Musician;
    drummer->SetInstrument(INSTRUMENT_DRUMS);
    drummer->SetName("Rita", "Snare");
    SIM_GetBand()->AddMusician(drummer);
    SIM_Asset* kit = Own("maple drum kit");
    auto* record = static_cast<SIM_AssetMusic*>(Own("velvet engine"));
    ASSERT_TRUE(kit->IsAssigned());
    EXPECT_EQ(IconOf(kit), nullptr);
    EXPECT_NE(IconOf(record), nullptr);
    record->SetTracksListenedTo(int(record->GetTrackTitles().size()));
    SIM_GetScreens()->RefreshAssets();
    EXPECT_EQ(IconOf(record), nullptr);
}

TEST_F(AssetScreensTest, ListeningToARecordCountsATrackAndKeepsTheDay)
{
    auto* record = static_cast<SIM_AssetMusic*>(Own("hollow kings"));
    Step();
    ClickCentre(IconOf(record));
    Step();
    GUI_AssetMusic* window = GUI_AssetMusic::PTheWindow;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->GetListenButton()->GetEnabled());
    SaveArtifact("asset_music.png");
    ClickCentre(window->GetListenButton());
    Step();
    EXPECT_EQ(GUI_AssetMusic::PTheWindow, nullptr);
    EXPECT_EQ(record->GetTracksListenedTo(), 1);
    // The listening page is up; the day goes only when it is finished.
    GUI_AlbumListen* page = GUI_AlbumListen::PTheWindow;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(SIM_GetSim()->GetActivities(), 0);
    ClickCentre(page->GetFinishButton());
    WaitFade();
    PutAwayDaysPage();

    // Heard to the end: a full bar and no more listening, even from a window still open.
    GUI_AssetMusic::Create(record);
    record->SetTracksListenedTo(int(record->GetTrackTitles().size()));
    Step();
    EXPECT_FALSE(GUI_AssetMusic::PTheWindow->GetListenButton()->GetEnabled());
    GUI_AssetMusic::Listen(0);
    EXPECT_EQ(record->GetTracksListenedTo(), int(record->GetTrackTitles().size()));
    EXPECT_EQ(GUI_AlbumListen::PTheWindow, nullptr) << "no second listen, no new page";
}

TEST_F(AssetScreensTest, AlbumDetailsShowTheTracksAndTheNumbers)
{
    SIM_Album* album = SIM_Album::Create();
    album->SetTitle("Night Bus Home");
    album->AddCost(12345.67f);
    for (const char* name : {"Short One", "A Song Whose Name Goes On And On", "Third"}) {
        SIM_Song* song = SIM_Song::CreateNew(0.5f);
        song->SetName(name);
        album->AddTrack(song);
    }
    SIM_GetScreens()->AddAlbumIcon(album);
    Step();
    ASSERT_EQ(GUI_AlbumIcon::All.size(), 1u);
    ClickCentre(GUI_AlbumIcon::All.front());
    Step();
    GUI_AlbumDetails* details = GUI_AlbumDetails::PTheWindow;
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->GetTitle(), "Night Bus Home");
    EXPECT_EQ(details->GetTrackNames(),
              (std::vector<std::string>{"Short One", "A Song Whose Name Go...", "Third"}));
    EXPECT_EQ(details->GetValues()[1], FormatMoney(12345.67f));
    EXPECT_EQ(details->GetValues()[0], "0");
    // Tracks on two lines, the numbers from the third.
    const float top = float(details->GetClientArea().top + 20);
    EXPECT_EQ(details->GetFirstRowY(), top + 40.0f);
    EXPECT_EQ(details->GetEarningsNote(), album->EarningsNote());
    SaveArtifact("album_details.png");
    // Another album's details replace these.
    GUI_AlbumDetails::Create(album);
    Step();
    int open = 0;
    for (GUI_WindowBase* w : ScreenWindows())
        open += dynamic_cast<GUI_AlbumDetails*>(w) != nullptr;
    EXPECT_EQ(open, 1);
}

// A game with two assets and an album on its desktop, saved as "icons".
class IconsSavedTest : public AssetScreensTest {
protected:
    void SetUp() override
    {
        AssetScreensTest::SetUp();
        Own("smokemachine");
        Own("posters(100)");
        SIM_Album::Create()->SetTitle("Loaded Dice");
        ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("icons"));
    }
};

// The desktop of that game once loaded.
void ExpectTheSavedIcons()
{
    // Every icon names an asset of the loaded game: the old ones went with the old game.
    std::vector<std::string> shown;
    for (GUI_AssetIcon* icon : GUI_AssetIcon::All) {
        const auto& owned = SIM_Asset::OwnedAssets;
        EXPECT_NE(std::find(owned.begin(), owned.end(), icon->GetAsset()), owned.end());
        shown.push_back(icon->GetAsset()->GetName());
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"posters(100)", "smokemachine"}));
    ASSERT_EQ(SIM_Album::All.size(), 1u);
    ASSERT_EQ(GUI_AlbumIcon::All.size(), 1u);
    EXPECT_EQ(GUI_AlbumIcon::All.front()->GetAlbum(), SIM_Album::All.front());
    EXPECT_EQ(GUI_AlbumIcon::All.front()->GetName(), "Loaded Dice");
}

TEST_F(IconsSavedTest, ALoadedGameShowsItsOwnAssetsAndAlbums)
{
    SIM_Asset::GetOwnedByName("smokemachine")->Sell();
    Own("laser");
    ASSERT_TRUE(SIM_GetLoadGame()->LoadGame("icons"));
    WaitFade();
    ExpectTheSavedIcons();
}

// The same game loaded in the next sitting: a fresh process, from the main menu.
TEST_F(IconsSavedTest, AGameLoadedInTheNextSittingShowsItsOwnAssetsAndAlbums)
{
    EXPECT_TRUE(ContinueInNextSitting("AssetScreensNextSitting.DISABLED_ShowsTheSavedAssetsAndAlbums"));
}

class AssetScreensNextSitting : public GameHarness {
protected:
    AssetScreensNextSitting() : GameHarness(Start::NextSitting) {}
};

TEST_F(AssetScreensNextSitting, DISABLED_ShowsTheSavedAssetsAndAlbums)
{
    LoadFromMainMenu("icons");
    ExpectTheSavedIcons();
}

} // namespace
