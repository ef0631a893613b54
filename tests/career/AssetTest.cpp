// The asset catalogue: reading rows into the right kinds, buying, selling and losing assets
// (lists, cash, flags, effects, possessions), the day's upkeep and repossession, and what
// a reloaded catalogue leaves behind.
#include "career/AssetFixture.h"

#include "engine/Utilities.h"
#include "sim/SIM_Attribute.h"
#include "sim/SIM_Commenter.h"
#include "sim/SIM_Riza.h"

#include <functional>
#include <typeinfo>

// Ten rows load, all on sale and none owned. A table pairs each name with the exact dynamic type
// and type name its category must yield. Then every cell of the axe row, the flag words of "odd"
// and the fields of the subclasses are checked.
TEST_F(AssetTest, EachRowBecomesTheKindItsCategoryNamesWithItsCells)
{
    ASSERT_EQ(SIM_Asset::All.size(), 10u);
    // Whole vectors are compared, so file order matters as well as content.
    EXPECT_EQ(SIM_Asset::AvailableAssets, SIM_Asset::All) << "everything starts on sale, in file order";
    EXPECT_TRUE(SIM_Asset::OwnedAssets.empty());

    const struct {
        const char* name;
        const std::type_info& kind;
        const char* typeName;
    } kinds[] = {
        {"axe", typeid(SIM_Instrument), "instrument"}, {"van", typeid(SIM_Asset), ""},
        {"shirts", typeid(SIM_Merchandise), "merchandise"}, {"smoke", typeid(SIM_StageEquipment), ""},
        {"clip", typeid(SIM_Video), ""}, {"album", typeid(SIM_AssetMusic), "recorded_music"},
        {"odd", typeid(SIM_Asset), ""}, // "Video" with a capital is no video
    };
    for (const auto& k : kinds) {
        SIM_Asset* a = Get(k.name);
        ASSERT_NE(a, nullptr);
        // On a polymorphic class, typeid(*a) gives the dynamic type, so a subclass cannot pass for
        // plain SIM_Asset, as "van" and "odd" must.
        EXPECT_EQ(typeid(*a), k.kind) << k.name;
        // Only some kinds report a type name. General assets, stage equipment and video report an
        // empty one here.
        EXPECT_EQ(a->GetTypeName(), k.typeName) << k.name;
    }

    SIM_Asset* axe = Get("axe");
    EXPECT_EQ(axe->GetGUIName(), "Axe");
    EXPECT_EQ(axe->GetStoreName(), "instruments");
    EXPECT_EQ(axe->GetDescription(), "An axe, sharp");
    EXPECT_EQ(axe->GetTextureName(), "asset_axe.dds");
    EXPECT_EQ(axe->GetPurchaseSound(), "data/sounds/buy.ogg");
    EXPECT_FLOAT_EQ(axe->GetPurchaseCost(), 1000.0f);
    EXPECT_FLOAT_EQ(axe->GetDailyCost(), 5.0f);
    EXPECT_FLOAT_EQ(axe->GetPerGigCost(), 10.0f);
    EXPECT_FLOAT_EQ(axe->GetSatisfaction(), 20.0f);
    EXPECT_EQ(axe->GetCategory(), "guitar");
    EXPECT_EQ(axe->GetAssigneeInstrument(), INSTRUMENT_GUITAR);
    EXPECT_EQ(axe->GetExtraText(), "a note");
    EXPECT_EQ(axe->GetDebugName(), "axe");
    EXPECT_FLOAT_EQ(GetAs<SIM_Instrument>("axe")->GetMaxAbility(), 0.9f);
    ASSERT_EQ(axe->GetModifiers().size(), 4u);
    EXPECT_EQ(axe->GetModifiers()[2].GetDebugName(), "axe");
    // Holds one expected value per flag index in order; GetFlag(6) below asks for the first index
    // past these six entries.
    const bool axeFlags[] = {true, false, true, false, true, false};
    for (int f = 0; f < SIM_Asset::NumFlags; ++f)
        EXPECT_EQ(axe->GetFlag(f), axeFlags[f]) << f;
    // Out-of-range indices on either side read as false.
    EXPECT_FALSE(axe->GetFlag(-1));
    EXPECT_FALSE(axe->GetFlag(6));

    // Flag words are compared exactly: " REBUYABLE" and unknown words count for nothing.
    SIM_Asset* odd = Get("odd");
    EXPECT_TRUE(odd->GetFlag(SIM_Asset::SELLABLE));
    EXPECT_FALSE(odd->GetFlag(SIM_Asset::REBUYABLE));
    // A VOCALS cell maps to INSTRUMENT_NONE.
    EXPECT_EQ(odd->GetAssigneeInstrument(), INSTRUMENT_NONE) << "VOCALS is no instrument of an asset";

    SIM_Merchandise* shirts = GetAs<SIM_Merchandise>("shirts");
    EXPECT_EQ(shirts->GetUnitsPerPurchase(), 20);
    EXPECT_FLOAT_EQ(shirts->GetUnitPrice(), 12.0f);
    EXPECT_EQ(shirts->GetGlobalCounterName(), "shirtstock");
    SIM_StageEquipment* smoke = GetAs<SIM_StageEquipment>("smoke");
    EXPECT_FLOAT_EQ(smoke->GetStageShow(), 0.3f);
    EXPECT_FLOAT_EQ(smoke->GetEncumberence(), 10.0f);
    EXPECT_FLOAT_EQ(GetAs<SIM_Video>("clip")->GetHypeValue(), 0.2f);
    // The subclass lists hold only their own kind: smoke and laser, album and silence.
    EXPECT_EQ(SIM_StageEquipment::All.size(), 2u);
    EXPECT_EQ(SIM_AssetMusic::All.size(), 2u);
    EXPECT_TRUE(screens.Alerts().empty()) << screens.Alerts().front();
}

// Removing the table and reopening leaves an empty catalogue and exactly one error alert. A row
// without its closing "#" cell still loads with the modifier it has. It is reported once as a
// warning, not as an alert.
TEST_F(AssetTest, AMissingTableIsAnErrorAndARowWithoutItsEndIsReportedNotReadPast)
{
    std::filesystem::remove(resources.Path() / SIM_Asset::File);
    SIM_Asset::Open();
    EXPECT_TRUE(SIM_Asset::All.empty());
    EXPECT_EQ(screens.Alerts(), (std::vector<std::string> {"GError Assets file not found"}));

    screens.Clear();
    // The row ends after its modifier cell with no closing "#", unlike every other row.
    UseCatalogue("#,general,open ended,Open,general,d,t.dds,,1,0,0,0,g,,,,,\"band_stress,0.1,1\"\n");
    ASSERT_NE(SIM_Asset::GetByName("open ended"), nullptr);
    // The single triple "band_stress,0.1,1" in a quoted cell becomes one modifier.
    EXPECT_EQ(SIM_Asset::GetByName("open ended")->GetModifiers().size(), 1u);
    EXPECT_TRUE(screens.Alerts().empty());
    // The row is reported once, by name.
    EXPECT_EQ(std::count(screens.reports.begin(), screens.reports.end(), "GWarning Asset row has no end cell: open ended"), 1);
}

// What each way of losing an asset does, for one that can be bought again and one that
// cannot: sold, smashed, or taken back for unpaid upkeep.
TEST_F(AssetTest, SellingAndLosingEndOwnershipAndEveryEffectOfThePurchase)
{
    // Only a sale refunds cash, at half the price: 500 for the 1000 axe, 1000 for the van. The van
    // cannot be bought again, so it returns to sale only when repossessed.
    enum How { Sold, Destroyed, Repossessed };
    const struct {
        const char* name;
        How how;
        float refund;  // cash back
        bool backOnSale;
    } cases[] = {
        {"axe", Sold, 500.0f, true},      {"axe", Destroyed, 0.0f, true}, {"axe", Repossessed, 0.0f, true},
        {"van", Sold, 1000.0f, false},    {"van", Destroyed, 0.0f, false}, {"van", Repossessed, 0.0f, true},
    };
    // One guitarist serves every case, so each axe purchase has someone to assign it to.
    SIM_Musician* guitarist = Hire(INSTRUMENT_GUITAR);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " way " + std::to_string(c.how));
        // Each case reloads the catalogue and gets a fresh asset object. The pointer a is taken
        // after the reload for that reason.
        UseCatalogue(kCatalogue);
        // Baselines are taken before the purchase; the loss must undo every effect the purchase
        // added.
        const float stressBefore = guitarist->GetStress()->GetValue();
        const float inspirationBefore = SIM_GetRiza()->GetValue("inspiration");
        const float fameBefore = SIM_GetFame()->GetFame();
        SIM_Asset* a = Get(c.name);
        SetCash(5000.0f);
        screens.Clear();

        // Purchase(true) charges the price. Purchase(false), used elsewhere, leaves cash
        // unchanged.
        a->Purchase(true);
        EXPECT_TRUE(a->IsOwned());
        EXPECT_EQ(CountOf(SIM_Asset::AvailableAssets, a), 0);
        EXPECT_EQ(SIM_Asset::OwnedAssets, (std::vector<SIM_Asset*> {a}));
        EXPECT_FLOAT_EQ(Cash(), 5000.0f - a->GetPurchaseCost());
        // Each asset has a global flag named after it, at 1 while owned.
        EXPECT_FLOAT_EQ(Global(c.name), 1.0f);
        EXPECT_GT(Global("glob_cool"), 0.0f);
        screens.Clear();

        switch (c.how) {
        case Sold:
            a->Sell();
            break;
        case Destroyed:
            a->Destroy();
            break;
        case Repossessed:
            a->InsufficientUpkeep();
            // InsufficientUpkeep only marks the asset; PrunePawned removes it and reports true
            // here, where one asset was marked.
            EXPECT_TRUE(SIM_Asset::PrunePawned());
            break;
        }
        EXPECT_FALSE(a->IsOwned());
        EXPECT_TRUE(SIM_Asset::OwnedAssets.empty());
        EXPECT_EQ(CountOf(SIM_Asset::AvailableAssets, a), c.backOnSale ? 1 : 0);
        EXPECT_FLOAT_EQ(Cash(), 5000.0f - a->GetPurchaseCost() + c.refund);
        // The flag goes to 0 rather than disappearing.
        EXPECT_FLOAT_EQ(Global(c.name), 0.0f) << "the flag stays, lowered, for the saved game";
        EXPECT_FLOAT_EQ(Global("glob_cool"), 0.0f);
        EXPECT_EQ(EffectsNamed(c.name), 0);
        EXPECT_FLOAT_EQ(guitarist->GetStress()->GetValue(), stressBefore);
        EXPECT_FLOAT_EQ(SIM_GetRiza()->GetValue("inspiration"), inspirationBefore);
        EXPECT_FLOAT_EQ(SIM_GetFame()->GetFame(), fameBefore);
        // Only a sale plays the cash sound, and only destruction skips the asset refresh.
        EXPECT_EQ(screens.Has("PlaySound data/sounds/cash.ogg"), c.how == Sold);
        EXPECT_EQ(screens.Has("RefreshAssets"), c.how != Destroyed);
        if (c.how != Destroyed) {
            EXPECT_TRUE(guitarist->GetPossesions().empty()) << "a lost instrument is nobody's";
            EXPECT_TRUE(SIM_GetBand()->GetCommunalAssets().empty());
        }
        EXPECT_TRUE(screens.Alerts().empty()) << screens.Alerts().front();
    }
}

// Losing a member of staff for want of upkeep and hiring them again, over and over, leaves
// one purchase's worth of effects, not one per round.
TEST_F(AssetTest, RepossessionAndRebuyingNeverStackEffects)
{
    // Gifts (Purchase(false)) keep cash out of the test. Each round of repossess, prune and rebuy
    // must leave exactly the effects, stress and cool of one purchase.
    SIM_Musician* guitarist = Hire(INSTRUMENT_GUITAR);
    SIM_Asset* axe = Get("axe");
    axe->Purchase(false);
    const float stressOnce = guitarist->GetStress()->GetValue();
    const float coolOnce = Global("glob_cool");
    const int effectsOnce = EffectsNamed("axe");
    for (int round = 1; round <= 3; ++round) {
        axe->InsufficientUpkeep();
        SIM_Asset::PrunePawned();
        axe->Purchase(false);
        EXPECT_EQ(EffectsNamed("axe"), effectsOnce) << round;
        EXPECT_FLOAT_EQ(guitarist->GetStress()->GetValue(), stressOnce) << round;
        EXPECT_FLOAT_EQ(Global("glob_cool"), coolOnce) << round;
    }
}

// The discount is capped at MaxDiscount. Each round pays 1000 * (1 - MaxDiscount), and the sale
// returns 500. Owning, selling, buying again or selling again while already in that state changes
// nothing, and no effect or flag outlives the sale.
TEST_F(AssetTest, BuyingAndSellingOverAndOverNeitherMakesMoneyNorStacksEffects)
{
    // Two businessmen at 30 % each would make the price 40 % of the catalogue's.
    Set("RS_BUSINESS_DISCOUNT", 30.0f);
    Hire(INSTRUMENT_BASS, 0.5f, {"businessman"});
    Hire(INSTRUMENT_DRUMS, 0.5f, {"businessman"});
    SIM_Musician* guitarist = Hire(INSTRUMENT_GUITAR);
    SIM_Asset* axe = Get("axe");
    SetCash(10000.0f);
    for (int round = 1; round <= 3; ++round) {
        const float before = Cash();
        axe->Purchase(true);
        // This is the list price less the capped discount.
        EXPECT_FLOAT_EQ(before - Cash(), 1000.0f * (1.0f - SIM_Asset::MaxDiscount)) << round;
        axe->Purchase(true); // already owned: nothing
        EXPECT_FLOAT_EQ(before - Cash(), 1000.0f * (1.0f - SIM_Asset::MaxDiscount)) << round;
        EXPECT_EQ(CountOf(SIM_Asset::OwnedAssets, axe), 1);
        EXPECT_EQ(CountOf(guitarist->GetPossesions(), axe), 1);
        axe->Sell();
        axe->Sell(); // no longer owned: nothing
        EXPECT_LT(Cash(), before) << "a round trip costs money";
        // Paid 1000 * (1 - MaxDiscount), refunded 500, so the loss is 1000 * (0.5 - MaxDiscount).
        // It is positive only while MaxDiscount < 0.5, which the line above requires.
        EXPECT_FLOAT_EQ(before - Cash(), 1000.0f * (0.5f - SIM_Asset::MaxDiscount)) << round;
        EXPECT_EQ(CountOf(SIM_Asset::AvailableAssets, axe), 1) << round;
        EXPECT_EQ(EffectsNamed("axe"), 0) << round;
        EXPECT_FLOAT_EQ(Global("glob_cool"), 0.0f) << round;
    }
}

// One businessman at 10 % pays 900 from 0, giving -900. The sale pays half the list price, 500,
// not half of 900, so cash ends at -400.
TEST_F(AssetTest, SaleValueIsHalfThePriceWhateverWasPaid)
{
    Set("RS_BUSINESS_DISCOUNT", 10.0f);
    Hire(INSTRUMENT_BASS, 0.5f, {"businessman"});
    SIM_Asset* axe = Get("axe");
    SetCash(0.0f);
    axe->Purchase(true);
    EXPECT_FLOAT_EQ(Cash(), -900.0f) << "a purchase with too little cash still completes";
    axe->Sell();
    EXPECT_FLOAT_EQ(Cash(), -400.0f);
}

// The second-hand value is what the asset's window shows and what selling pays: the price
// in whole dollars, halved, in whole dollars.
TEST_F(AssetTest, SellingPaysTheSecondHandValueTheWindowShows)
{
    // The value is the price rounded down to whole dollars, halved, then rounded down again.
    // 999.99 → 999 → 499.5 → 499; 19.99 → 19 → 9.5 → 9; 1 → 0.5 → 0.
    const std::pair<const char*, float> cases[] = {
        {"999", 499.0f}, {"999.99", 499.0f}, {"12000", 6000.0f}, {"19.99", 9.0f}, {"1", 0.0f}, {"0", 0.0f},
    };
    std::string table = "Columns\n";
    for (const auto& [price, value] : cases)
        table += std::string("#,general,at ") + price + ",At,general,d,t.dds,,"+ price + ",0,0,0,g,BAND,SELLABLE,,,#\n";
    UseCatalogue(table);
    for (const auto& [price, value] : cases) {
        SIM_Asset* a = Get(std::string("at ") + price);
        EXPECT_FLOAT_EQ(a->GetSecondHandValue(), value) << price;
        // A gift purchase, then cash is set to 100 so the sale's payment alone is measured.
        a->Purchase(false);
        SetCash(100.0f);
        a->Sell();
        EXPECT_FLOAT_EQ(Cash(), 100.0f + value) << price;
    }
}

// The shop offers what is on sale and may be bought again, an instrument only for a part
// someone plays, and sells it at its full price within the cash (a hire with an upkeep
// only out of debt); merchandise stays on sale once owned. After a purchase every member
// chooses what he wants next.
TEST_F(AssetTest, TheShopSellsOnlyWhatIsOnSaleAndAffordable)
{
    SIM_Asset* axe = Get("axe");
    SetCash(5000.0f);
    // An instrument is offered only when a band member plays its part, and no guitarist is hired
    // yet.
    EXPECT_FALSE(axe->IsOffered()) << "nobody plays the guitar";
    EXPECT_FALSE(axe->CanBuy());
    EXPECT_FALSE(Get("van")->IsOffered()) << "not to be bought again";
    EXPECT_TRUE(Get("crew")->IsOffered());
    SIM_Musician* guitarist = Hire(INSTRUMENT_GUITAR);
    EXPECT_TRUE(axe->IsOffered());
    guitarist->ChooseDesiredAsset();
    ASSERT_EQ(guitarist->GetDesiredAsset(), axe);
    // One cent short of the price is refused and charges nothing.
    SetCash(999.99f);
    EXPECT_FALSE(axe->CanBuy());
    EXPECT_FALSE(axe->BuyFromShop());
    EXPECT_FALSE(axe->IsOwned());
    EXPECT_FLOAT_EQ(Cash(), 999.99f);
    SetCash(1000.0f);
    // Exactly the price succeeds and leaves 0.
    ASSERT_TRUE(axe->BuyFromShop());
    EXPECT_TRUE(axe->IsOwned());
    EXPECT_FLOAT_EQ(Cash(), 0.0f);
    // A shop purchase makes the guitarist choose his desired asset again.
    EXPECT_NE(guitarist->GetDesiredAsset(), axe) << "the bought guitar is no longer wished for";
    EXPECT_FALSE(axe->BuyFromShop()) << "no longer on sale";

    SIM_Asset* crew = Get("crew");
    SetCash(-1.0f);
    // The crew hire is free, but it is refused at any negative cash and accepted at exactly 0.
    EXPECT_FALSE(crew->BuyFromShop()) << "no hire in debt";
    SetCash(0.0f);
    EXPECT_TRUE(crew->BuyFromShop());

    auto* shirts = GetAs<SIM_Merchandise>("shirts");
    SetCash(200.0f);
    // Two batches of shirts at 100 each spend the 200, giving 20 + 20 = 40 units.
    ASSERT_TRUE(shirts->BuyFromShop());
    ASSERT_TRUE(shirts->BuyFromShop()) << "more stock of what is owned";
    EXPECT_EQ(shirts->GetQuantity(), 40);
    EXPECT_FLOAT_EQ(Cash(), 0.0f);
}

// The shop's rule says why it will not sell, in the order a player meets it: what it does
// not offer, then what is dearer than the cash, with both figures; what is bought or hired
// stays marked so. A step leaves the game as the next finds it.
TEST_F(AssetTest, TheShopsRuleSaysWhyItWillNotSell)
{
    // Each step changes the game before its check, so the order is part of the test. An empty
    // reason means the shop sells, and MayBuy's ok, its reason and CanBuy must all agree.
    const struct {
        const char* what;
        std::function<void()> then;
        const char* asset;
        std::string why; // empty: it sells
    } steps[] = {
        {"an instrument nobody plays", [] { SetCash(5000.0f); }, "axe", Worded("SHOP_GONE_TOOLTIP")},
        {"what is not sold again", [] {}, "van", Worded("SHOP_GONE_TOOLTIP")},
        {"a guitar a cent too dear",
         [this] {
             // Hire is a fixture member, hence the capture of this; the other lambdas call only
             // free or static helpers.
             Hire(INSTRUMENT_GUITAR);
             SetCash(999.99f);
         },
         "axe", Worded("TOO_DEAR_TOOLTIP", {{"<PRICE>", FormatMoney(1000.0f)}, {"<CASH>", FormatMoney(999.99f)}})},
        {"a guitar within the cash", [] { SetCash(1000.0f); }, "axe", ""},
        {"a guitar bought", [] { Get("axe")->BuyFromShop(); }, "axe", Worded("SHOP_BOUGHT_TOOLTIP")},
        {"a free hire in debt", [] { SetCash(-1.0f); }, "crew",
         Worded("SHOP_IN_DEBT_TOOLTIP", {{"<CASH>", FormatMoney(-1.0f)}})},
        {"a free hire out of debt", [] { SetCash(0.0f); }, "crew", ""},
        {"a hand hired", [] { Get("crew")->BuyFromShop(); }, "crew", Worded("SHOP_HIRED_TOOLTIP")},
        {"more of the merchandise owned",
         [] {
             SetCash(200.0f);
             Get("shirts")->BuyFromShop();
         },
         "shirts", ""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.then();
        const SIM_Asset* asset = Get(step.asset);
        const SIM_Permit may = asset->MayBuy();
        // ok must be true exactly when the reason is empty.
        EXPECT_EQ(may.ok, step.why.empty());
        EXPECT_EQ(may.why, step.why);
        EXPECT_EQ(asset->CanBuy(), may.ok);
    }
}

TEST_F(AssetTest, APurchaseAssignsTheAssetThanksForItAndRaisesItsFlag)
{
    // Without a guitarist an instrument is owned but nobody's.
    SIM_Asset* axe = Get("axe");
    // With no guitarist, the axe is owned but assigned to nobody.
    axe->Purchase(false);
    EXPECT_TRUE(axe->IsOwned());
    EXPECT_FALSE(axe->IsAssigned());
    // Purchase(false) leaves cash at the starting amount.
    EXPECT_FLOAT_EQ(Cash(), SIM_GetGlobalVariables()->Get("RS_STARTINGCASH")) << "a gift costs nothing";
    EXPECT_TRUE(screens.Has("PlaySound data/sounds/buy.ogg"));
    EXPECT_TRUE(screens.Has("RefreshAssets"));
    axe->Sell();

    // With one, he gets it and says thank you in the words of the shipped texts.
    UseCatalogue(kCatalogue + std::string("#,instrument,hollow body guitar,H,instruments,d,t.dds,,1,0,0,1,guitar,"
                                          "GUITAR,REBUYABLE,,0.8,,#\n"));
    SIM_Musician* guitarist = Hire(INSTRUMENT_GUITAR);
    SIM_Asset* hollow = Get("hollow body guitar");
    hollow->Purchase(true);
    EXPECT_TRUE(hollow->IsAssigned());
    EXPECT_EQ(guitarist->GetPossesions(), (std::vector<SIM_Asset*> {hollow}));
    // Exactly one timed comment, the thank-you: own text, score 1, not empty.
    const auto& timed = guitarist->GetCommenter()->GetTimedComments();
    ASSERT_EQ(timed.size(), 1u);
    EXPECT_EQ(timed.front()->type, SIM_Commenter::OWN_TEXT);
    EXPECT_FLOAT_EQ(timed.front()->score, 1.0f);
    EXPECT_FALSE(timed.front()->text.empty());
    EXPECT_EQ(guitarist->GetBestInstrument(), hollow);

    // A band asset joins the band's shared assets, once, and counts for everyone.
    SIM_Asset* van = Get("van");
    van->Purchase(true);
    // AutoAssign after the purchase must not add the van a second time.
    van->AutoAssign();
    EXPECT_EQ(SIM_GetBand()->GetCommunalAssets(), (std::vector<SIM_Asset*> {van}));
    guitarist->CalculateSatisfaction();
    // The hollow guitar's 1 plus the communal van's 5.
    EXPECT_FLOAT_EQ(guitarist->GetSatisfaction(), 1.0f + 5.0f);
    EXPECT_EQ(SIM_Asset::GetOwnedByName("van"), van);
    // crew is in the catalogue but not owned, so the owned lookup gives null.
    EXPECT_EQ(SIM_Asset::GetOwnedByName("crew"), nullptr);
    EXPECT_EQ(SIM_Asset::GetByName("no such thing"), nullptr);
}

TEST_F(AssetTest, TheDayPassChargesUpkeepOnceAndTakesAwayEveryRepossessedAsset)
{
    // Shirts are both owned and on sale, and they still pay their upkeep once.
    SIM_Asset* van = Get("van");    // 3 a day
    SIM_Asset* crew = Get("crew");  // 7 a day, a service
    SIM_Asset* axe = Get("axe");    // 5 a day, stays on sale
    auto* shirts = GetAs<SIM_Merchandise>("shirts"); // 2 a day
    van->Purchase(false);
    crew->Purchase(false);
    shirts->Purchase(false);
    SetCash(100.0f);
    SIM_Asset::ProcessAll();
    // 3 + 7 + 2 = 12 taken from 100; the axe, never bought, costs nothing.
    EXPECT_FLOAT_EQ(Cash(), 100.0f - 3.0f - 7.0f - 2.0f) << "merchandise on sale and owned pays once";
    EXPECT_FALSE(axe->IsOwned());

    // Both marked assets go in one pass, back on sale even when they cannot be rebought;
    // each says it has gone, a vehicle as well as a service.
    van->InsufficientUpkeep();
    // The message is shown when the asset is marked, before any day pass.
    EXPECT_TRUE(screens.Has("ShowTextureMessage asset_van.dds"));
    crew->InsufficientUpkeep();
    EXPECT_TRUE(screens.Has("ShowTextureMessage asset_crew.dds"));
    // A marked asset's flag already reads 0.
    EXPECT_FLOAT_EQ(Global("crew"), 0.0f);
    // One day pass removes every marked asset together and puts each back on sale.
    SIM_Asset::ProcessAll();
    EXPECT_FALSE(van->IsOwned());
    EXPECT_FALSE(crew->IsOwned());
    EXPECT_EQ(SIM_Asset::OwnedAssets, (std::vector<SIM_Asset*> {shirts}));
    EXPECT_EQ(CountOf(SIM_Asset::AvailableAssets, van), 1);
    EXPECT_EQ(CountOf(SIM_Asset::AvailableAssets, crew), 1);
    EXPECT_TRUE(SIM_GetBand()->GetCommunalAssets().empty());
    // The repossessed mark lasts until the asset is bought again.
    EXPECT_TRUE(van->IsRepossessed()) << "until it is bought again";
    van->Purchase(false);
    EXPECT_FALSE(van->IsRepossessed());
}

// Cash may go negative. A band that stays in debt loses what it pays upkeep for, one
// thing a day from the dearest upkeep down, each with a message; a day out of debt
// starts the count again.
TEST_F(AssetTest, OnlyLastingDebtTakesAssetsOneADayDearestUpkeepFirst)
{
    SIM_Asset* van = Get("van");    // 3 a day
    SIM_Asset* crew = Get("crew");  // 7 a day
    SIM_Asset* smoke = Get("smoke"); // no upkeep
    for (SIM_Asset* a : {van, crew, smoke})
        a->Purchase(false);
    // The number of days in debt allowed before the first repossession.
    const int grace = SIM_Asset::DebtDaysBeforeRepossession;
    auto pass = [](int days) {
        for (int d = 0; d < days; ++d)
            SIM_Asset::ProcessAll();
    };

    SetCash(-1000.0f);
    pass(grace - 1);
    // Upkeep is 3 + 7 + 0 = 10 a day, so the debt grows by 10 for each day passed.
    EXPECT_FLOAT_EQ(Cash(), -1000.0f - 10.0f * (grace - 1)) << "upkeep is still charged in debt";
    EXPECT_EQ(SIM_Asset::OwnedAssets.size(), 3u) << "a short spell of debt costs nothing";
    SetCash(50.0f);
    // One day with positive cash resets the count of debt days.
    pass(1);
    SetCash(-1000.0f);
    pass(grace - 1);
    EXPECT_EQ(SIM_Asset::OwnedAssets.size(), 3u) << "a day out of debt starts the count again";

    screens.Clear();
    // The day that reaches the grace count takes crew (7 a day) before van (3 a day), and takes
    // only one.
    pass(1);
    EXPECT_FALSE(crew->IsOwned()) << "the dearest upkeep goes first";
    EXPECT_TRUE(van->IsOwned()) << "one a day";
    EXPECT_TRUE(screens.Has("ShowTextureMessage asset_crew.dds"));
    screens.Clear();
    pass(1);
    EXPECT_FALSE(van->IsOwned());
    EXPECT_TRUE(screens.Has("ShowTextureMessage asset_van.dds"));
    // Smoke has no upkeep, so extra days of debt never take it.
    pass(5);
    EXPECT_TRUE(smoke->IsOwned()) << "what costs no upkeep is kept";
    // Repossession for debt shows messages and raises no alerts.
    EXPECT_TRUE(screens.Alerts().empty());
}

TEST_F(AssetTest, PerGigCostsSumTheOwnedAssetsAndAreSpentTimesTheFactor)
{
    // Per-gig cost sums over owned assets only.
    EXPECT_FLOAT_EQ(SIM_Asset::GetPerGigCosts(), 0.0f);
    Get("axe")->Purchase(false);   // 10
    Get("smoke")->Purchase(false); // 20
    EXPECT_FLOAT_EQ(SIM_Asset::GetPerGigCosts(), 30.0f);
    SetCash(100.0f);
    // 10 + 20 = 30, times the factor 2, is 60 taken from 100; a factor of 0 charges nothing.
    SIM_Asset::ApplyGigCosts(2.0f);
    EXPECT_FLOAT_EQ(Cash(), 40.0f);
    SIM_Asset::ApplyGigCosts(0.0f);
    EXPECT_FLOAT_EQ(Cash(), 40.0f);
}

TEST_F(AssetTest, MerchandiseStockIsAGlobalValueThatSalesNeverTakeBelowZero)
{
    auto* shirts = GetAs<SIM_Merchandise>("shirts");
    // With no counter set yet, the quantity reads 0.
    EXPECT_EQ(shirts->GetQuantity(), 0) << "no counter yet";
    SetCash(1000.0f);
    shirts->Purchase(true);
    shirts->Purchase(true);
    EXPECT_EQ(shirts->GetQuantity(), 40);
    // Two batches at 100 each: 1000 - 200 = 800.
    EXPECT_FLOAT_EQ(Cash(), 800.0f);
    EXPECT_EQ(CountOf(SIM_Asset::OwnedAssets, shirts), 1);
    EXPECT_EQ(CountOf(SIM_Asset::AvailableAssets, shirts), 1) << "the shop keeps offering it";
    // The asset's own global stays at -1 after a purchase, unlike the 1 that other assets get.
    EXPECT_FLOAT_EQ(Global("shirts"), -1.0f) << "a batch of stock raises no flag";
    EXPECT_FALSE(screens.Has("PlaySound data/sounds/buy.ogg"));

    // Zero and negative counts sell nothing and leave cash alone.
    EXPECT_FLOAT_EQ(shirts->SellUnits(0), 0.0f);
    EXPECT_FLOAT_EQ(shirts->SellUnits(-3), 0.0f);
    EXPECT_FLOAT_EQ(Cash(), 800.0f);
    // 5 units at the unit price of 12 earn 60, leaving 35.
    EXPECT_FLOAT_EQ(shirts->SellUnits(5), 60.0f);
    EXPECT_EQ(shirts->GetQuantity(), 35);
    EXPECT_FLOAT_EQ(Cash(), 860.0f);
    EXPECT_TRUE(screens.Alerts().empty());

    // More than the stock sells what there is, after a report.
    EXPECT_FLOAT_EQ(shirts->SellUnits(50), 35.0f * 12.0f);
    EXPECT_EQ(shirts->GetQuantity(), 0);
    EXPECT_FLOAT_EQ(Global("shirtstock"), 0.0f);
    EXPECT_EQ(screens.Alerts().size(), 1u);

    // The counter is a float, and the quantity truncates 12.7 to 12.
    SIM_NamedValueList::ForceGlobal("shirtstock", 12.7f);
    EXPECT_EQ(shirts->GetQuantity(), 12);

    // Restored from a saved game: owned and flagged, still on sale, stock untouched.
    SIM_Asset::Open();
    shirts = GetAs<SIM_Merchandise>("shirts");
    // After the reload, LoadAsOwned raises the flag to 1, unlike a purchase, and keeps the asset
    // on sale without touching the stock global.
    shirts->LoadAsOwned();
    EXPECT_TRUE(shirts->IsOwned());
    EXPECT_FLOAT_EQ(Global("shirts"), 1.0f);
    EXPECT_EQ(CountOf(SIM_Asset::AvailableAssets, shirts), 1);
    EXPECT_EQ(shirts->GetQuantity(), 12);
}

TEST_F(AssetTest, StageShowAndEncumbranceAddUpOverTheOwnedEquipment)
{
    // With nothing owned the total reads 0.01, yet smoke alone reads 0.3, not 0.31, so this value
    // is not added to owned equipment.
    EXPECT_FLOAT_EQ(SIM_StageEquipment::GetTotalStageShow(), 0.01f);
    EXPECT_FLOAT_EQ(SIM_StageEquipment::GetTotalEncumberence(), 0.0f);
    Get("smoke")->Purchase(false);
    Get("laser")->Purchase(false);
    EXPECT_FLOAT_EQ(SIM_StageEquipment::GetTotalStageShow(), 0.5f);
    // Encumbrance is 10 for smoke plus 5 for laser.
    EXPECT_FLOAT_EQ(SIM_StageEquipment::GetTotalEncumberence(), 15.0f);
    Get("laser")->Sell();
    EXPECT_FLOAT_EQ(SIM_StageEquipment::GetTotalStageShow(), 0.3f);
    EXPECT_FLOAT_EQ(SIM_StageEquipment::GetTotalEncumberence(), 10.0f);
}

TEST_F(AssetTest, AVideoRaisesTheHypeOnceWhenMade)
{
    // The dynamic_cast turns a missing or differently typed value into null, which stops the test.
    auto* hype = dynamic_cast<SIM_Attribute*>(SIM_GetBand()->GetAttributes().GetNamedValue("band_hype"));
    ASSERT_NE(hype, nullptr);
    const size_t before = hype->GetEffects().size();
    SIM_Asset* clip = Get("clip");
    clip->Purchase(true);
    // A second purchase of the owned clip adds no further effect.
    clip->Purchase(true);
    ASSERT_EQ(hype->GetEffects().size(), before + 1);
    EXPECT_EQ(hype->GetEffects().back()->GetDebugName(), "video");
    // The effect's strength is the clip's hype value, 0.2.
    EXPECT_FLOAT_EQ(hype->GetEffects().back()->GetEffect(), 0.2f);
    EXPECT_FLOAT_EQ(hype->GetEffects().back()->GetDegrade(), 0.9f);
}

TEST_F(AssetTest, ClickingOpensTheAssetsOwnWindow)
{
    Get("axe")->Clicked();
    Get("album")->Clicked();
    // An instrument opens the details window and a record opens its music window, in click order.
    EXPECT_EQ(screens.Without({}), (std::vector<std::string> {"OpenAssetDetails", "OpenAssetMusic"}));
}

// Open must drop every pointer into the old catalogue: possessions of band and non-band musicians,
// desired assets and communal assets. Satisfaction falls back to 0.
TEST_F(AssetTest, AReloadedCatalogueLeavesNoPointerToTheOldOne)
{
    SIM_Musician* guitarist = Hire(INSTRUMENT_GUITAR);
    SIM_Musician* candidate = Make(INSTRUMENT_GUITAR);
    Get("axe")->Purchase(false);
    Get("van")->Purchase(false);
    // The candidate is not in the band, yet Open must clear his possessions too.
    candidate->AddPossesion(Get("axe"));
    candidate->ChooseDesiredAsset();
    guitarist->ChooseDesiredAsset();
    ASSERT_EQ(guitarist->GetPossesions().size(), 1u);
    ASSERT_EQ(SIM_GetBand()->GetCommunalAssets().size(), 1u);

    SIM_Asset::Open();
    EXPECT_TRUE(guitarist->GetPossesions().empty());
    EXPECT_TRUE(candidate->GetPossesions().empty());
    EXPECT_EQ(guitarist->GetDesiredAsset(), nullptr);
    EXPECT_EQ(candidate->GetDesiredAsset(), nullptr);
    EXPECT_TRUE(SIM_GetBand()->GetCommunalAssets().empty());
    EXPECT_TRUE(SIM_Asset::OwnedAssets.empty());
    EXPECT_EQ(SIM_Asset::AvailableAssets.size(), SIM_Asset::All.size());
    EXPECT_FLOAT_EQ(guitarist->GetSatisfaction(), 0.0f);

    // A new game reads the shipped catalogue afresh and keeps nothing of this one.
    ForgetRiff();
    // Copying the shipped data and resetting loads the shipped catalogue. It has a roadie and no
    // axe, and buying the roadie sets HasRoadie.
    CopyShippedData();
    SIM_GetSim()->Reset();
    EXPECT_EQ(SIM_Asset::GetByName("axe"), nullptr);
    ASSERT_NE(SIM_Asset::GetByName("roadie"), nullptr);
    EXPECT_TRUE(SIM_Asset::OwnedAssets.empty());
    EXPECT_FALSE(SIM_GetBand()->HasRoadie());
    SIM_Asset::GetByName("roadie")->Purchase(true);
    EXPECT_TRUE(SIM_GetBand()->HasRoadie());
}

TEST_F(AssetTest, ALostAssetThatCannotBeBoughtAgainStaysOffSaleInARestoredGame)
{
    Get("van")->Purchase(true);   // cannot be bought again
    Get("smoke")->Purchase(true); // can
    Get("van")->Sell();
    Get("smoke")->Sell();
    ASSERT_EQ(CountOf(SIM_Asset::AvailableAssets, Get("van")), 0);

    // Restoring: the catalogue is read afresh and the global values come back.
    SIM_Asset::Open();
    // After the reload, the restored owned crew leaves sale. WithdrawLostAssets then takes off
    // sale only what was lost and cannot be bought again.
    Get("crew")->LoadAsOwned();
    SIM_Asset::WithdrawLostAssets();
    EXPECT_EQ(CountOf(SIM_Asset::AvailableAssets, Get("van")), 0);
    EXPECT_EQ(CountOf(SIM_Asset::AvailableAssets, Get("smoke")), 1);
    EXPECT_EQ(CountOf(SIM_Asset::AvailableAssets, Get("odd")), 1) << "never owned";
    EXPECT_EQ(CountOf(SIM_Asset::AvailableAssets, Get("crew")), 0);
    EXPECT_EQ(SIM_Asset::OwnedAssets, (std::vector<SIM_Asset*> {Get("crew")}));
    EXPECT_FLOAT_EQ(Global("crew"), 1.0f);
    // Starting cash, minus the van (2000) and smoke (500) at purchase, plus their half-price sales
    // (1000 and 250); the reload and restore charge nothing.
    EXPECT_FLOAT_EQ(Cash(), SIM_GetGlobalVariables()->Get("RS_STARTINGCASH") - 2000.0f - 500.0f + 1000.0f + 250.0f);
}

TEST_F(AssetTest, ALeavingMusiciansPossessionsGoBackWithoutBeingListedTwice)
{
    SIM_Musician* guitarist = Hire(INSTRUMENT_GUITAR);
    SIM_Asset* axe = Get("axe");
    // A candidate's own instrument is a catalogue asset that was never bought.
    guitarist->AddPossesion(axe);
    // Freeing an unbought possession must not list it on sale a second time.
    guitarist->FreeUpPossesions();
    EXPECT_EQ(CountOf(SIM_Asset::AvailableAssets, axe), 1);

    axe->Purchase(true);
    // Freeing an owned possession ends ownership, puts it back on sale once, lowers its flag and
    // removes its effects.
    guitarist->FreeUpPossesions();
    EXPECT_FALSE(axe->IsOwned());
    EXPECT_EQ(CountOf(SIM_Asset::AvailableAssets, axe), 1);
    EXPECT_FLOAT_EQ(Global("axe"), 0.0f);
    EXPECT_EQ(EffectsNamed("axe"), 0);
}
