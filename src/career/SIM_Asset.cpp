/*
 * Reads the asset catalogue, one asset per row, and moves each asset between the assets on sale
 * and the owned assets. Purchase applies the asset's modifiers, raises its global flag and assigns
 * it. Sell, Destroy and PrunePawned undo this through EndOwnership, Unassign and RemoveModifiers.
 * Each day ProcessAll charges upkeep, counts the days in debt and marks the owned asset with the
 * dearest upkeep, then prunes what is marked. The three static lists and DaysInDebt are shared by
 * every asset. RemoveModifiers gives back the global changes that ApplyPurchaseModifiers recorded,
 * so it must run after a purchase.
 */
#include "career/SIM_Asset.h"

#include "career/SIM_AssetKinds.h"
#include "career/SIM_AssetMusic.h"
#include "engine/CSpreadsheet.h"
#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "sim/SIM_Attribute.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Commenter.h"
#include "sim/SIM_Effect.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_NamedValue.h"
#include "sim/SIM_Screens.h"

#include <algorithm>
#include <cstdlib>

// Owns every asset; Close deletes through this list.
std::vector<SIM_Asset*> SIM_Asset::All;
std::vector<SIM_Asset*> SIM_Asset::AvailableAssets;
std::vector<SIM_Asset*> SIM_Asset::OwnedAssets;
int SIM_Asset::DaysInDebt = 0;

namespace {

// Indexed by ASSETFLAGS. Load sets flags[f] when a word equals kFlagWords[f], so this order must
// match the enum values.
const char* const kFlagWords[SIM_Asset::NumFlags] = {"DESIRABLE", "STEALABLE", "SELLABLE",
                                                      "SERVICE", "REBUYABLE", "EMPLOYEE"};

// Removes every occurrence of the asset, and does nothing when it is absent.
void Erase(std::vector<SIM_Asset*>& list, const SIM_Asset* asset)
{
    list.erase(std::remove(list.begin(), list.end(), asset), list.end());
}

bool Contains(const std::vector<SIM_Asset*>& list, const SIM_Asset* asset)
{
    return std::find(list.begin(), list.end(), asset) != list.end();
}

// Matches "glob_" anywhere in the name, not only at its start.
bool IsGlobalModifier(const SIM_Modifier& modifier)
{
    return modifier.GetName().find("glob_") != std::string::npos;
}

} // namespace

// A new asset is on sale at once; Purchase or LoadAsOwned later takes it off that list.
SIM_Asset::SIM_Asset()
{
    All.push_back(this);
    AvailableAssets.push_back(this);
}

// Because the asset erases itself from All here, the delete loop in Close always shrinks the list
// and ends.
SIM_Asset::~SIM_Asset()
{
    Erase(All, this);
    Erase(AvailableAssets, this);
    Erase(OwnedAssets, this);
    SIM_GetBand()->RemoveCommunalAsset(this);
    for (SIM_Musician* m : SIM_Musician::All)
        m->ForgetAsset(this);
}

// Always gives at least one piece: "" gives {""}, and "A,,B" gives {"A", "", "B"}. A trailing
// comma gives an empty last piece.
std::vector<std::string> SIM_Asset::SplitAtCommas(const std::string& cell)
{
    std::vector<std::string> words;
    size_t start = 0;
    for (size_t comma; (comma = cell.find(',', start)) != std::string::npos; start = comma + 1)
        words.push_back(cell.substr(start, comma - start));
    words.push_back(cell.substr(start));
    return words;
}

INSTRUMENT SIM_Asset::InstrumentFromWord(const std::string& word)
{
    if (word == "GUITAR")
        return INSTRUMENT_GUITAR;
    if (word == "BASS")
        return INSTRUMENT_BASS;
    if (word == "SAXOPHONE")
        return INSTRUMENT_SAXOPHONE;
    if (word == "KEYBOARD")
        return INSTRUMENT_KEYBOARD;
    if (word == "DRUMS")
        return INSTRUMENT_DRUMS;
    return INSTRUMENT_NONE;
}

// ---- the catalogue ----

void SIM_Asset::Open()
{
    // Close runs first so that reopening the catalogue does not add a second copy of every asset.
    Close();
    DaysInDebt = 0;
    // The catalogue is read again at every new game and load: its rows are kept while the
    // file stays as it was.
    const std::shared_ptr<const CSpreadsheet> sheet = CSpreadsheet::Shared(File);
    // After Close, a missing file leaves every list empty.
    if (!sheet->WasRead()) {
        GError("Assets file not found", __FILE__, __LINE__);
        return;
    }
    // The first cell is the row marker and the second picks the kind; a one-cell row gives an
    // empty category and so a plain asset. Load then reads the whole row again from its first
    // cell.
    for (const std::string& row : *sheet) {
        CSV csv;
        csv.Initialise(row, ',');
        csv.GetNextToken();
        const std::string category = csv.Finished() ? std::string() : csv.GetNextToken();
        Create(category)->Load(row);
    }
}

void SIM_Asset::Close()
{
    // Each delete removes the front asset from All, so the next pass sees a new front.
    while (!All.empty())
        delete All.front();
    All.clear();
    OwnedAssets.clear();
    AvailableAssets.clear();
}

SIM_Asset* SIM_Asset::Create(const std::string& category)
{
    if (category == "stage_equipment")
        return new SIM_StageEquipment;
    if (category == "recorded_music")
        return new SIM_AssetMusic;
    if (category == "instrument")
        return new SIM_Instrument;
    if (category == "merchandise")
        return new SIM_Merchandise;
    if (category == "video")
        return new SIM_Video;
    return new SIM_Asset;
}

void SIM_Asset::Load(const std::string& text)
{
    CSV row;
    row.Initialise(text, ',');
    row.GetNextToken(); // the row marker
    // typeName is set only for "recorded_music"; any other kind keeps the typeName it already had.
    if (row.GetNextString() == "recorded_music")
        typeName = "recorded_music";
    name = row.GetNextString();
    debugname = name;
    guiName = row.GetNextString();
    storeName = row.GetNextString();
    description = row.GetNextString();
    textureName = row.GetNextString();
    purchaseSound = row.GetNextString();
    purchaseCost = row.GetNextFloat();
    dailyCost = row.GetNextFloat();
    perGigCost = row.GetNextFloat();
    satisfaction = row.GetNextFloat();
    // This category is a later cell, separate from the second cell that chose the kind in Open.
    category = row.GetNextString();
    assigneeName = row.GetNextToken();
    // "GUITAR" gives INSTRUMENT_GUITAR; "BAND" gives INSTRUMENT_NONE, and AutoAssign handles it by
    // name instead.
    assigneeInstrument = InstrumentFromWord(assigneeName);
    // Unknown words are ignored. The pieces are not trimmed, so " SELLABLE" with a leading space
    // sets no flag.
    for (const std::string& word : SplitAtCommas(row.GetNextToken()))
        for (int f = 0; f < NumFlags; ++f)
            if (word == kFlagWords[f])
                flags[f] = true;
    extraText = row.GetNextString();
    // Subclasses read their own cells here, before the spare cell and the modifiers.
    LoadAssetSpecificData(row);

    // One spare cell, then the modifiers up to the cell that ends the row. A row that
    // lacks its end cell is reported rather than read past its end.
    if (!row.Finished())
        row.GetNextToken();
    // When the row has no end cell, the modifiers read before the row ran out still stay.
    if (!ReadModifiers(row))
        GWarning(("Asset row has no end cell: " + name).c_str(), __FILE__, __LINE__);
}

// Stops at the first cell that starts with '#'. Each other cell, even an empty one, becomes a
// modifier cut to its first 127 characters.
bool SIM_Asset::ReadModifiers(CSV& row)
{
    while (!row.Finished()) {
        std::string cell = row.GetNextToken();
        if (!cell.empty() && cell[0] == '#')
            return true;
        AddModifier(cell.substr(0, 127).c_str());
    }
    return false;
}

void SIM_Asset::LoadAssetSpecificData(CSV&)
{
}

// A linear search; when two assets share a name, the first in file order wins.
SIM_Asset* SIM_Asset::GetByName(const std::string& n)
{
    for (SIM_Asset* a : All)
        if (a->name == n)
            return a;
    return nullptr;
}

// Checks membership of OwnedAssets, not the owned field.
bool SIM_Asset::IsOwned(const SIM_Asset* asset)
{
    return asset && std::find(OwnedAssets.begin(), OwnedAssets.end(), asset) != OwnedAssets.end();
}

// Needs both membership of the list and the owned field.
SIM_Asset* SIM_Asset::GetOwnedByName(const std::string& n)
{
    for (SIM_Asset* a : OwnedAssets)
        if (a->owned && a->name == n)
            return a;
    return nullptr;
}

// ---- money ----

float SIM_Asset::GetPerGigCosts()
{
    // Sums over the whole owned list, including assets marked for repossession that have not yet
    // been pruned.
    float total = 0.0f;
    for (const SIM_Asset* a : OwnedAssets)
        total += a->perGigCost;
    return total;
}

float SIM_Asset::GetDailyCosts()
{
    float total = 0.0f;
    for (const SIM_Asset* a : OwnedAssets)
        total += a->dailyCost;
    return total;
}

bool SIM_Asset::SellableNow() const
{
    // Service assets are never sold, and neither is anything whose second-hand value rounds to 0.
    return owned && !assigned && flags[SELLABLE] && !flags[SERVICE] && GetSecondHandValue() > 0.0f;
}

bool SIM_Asset::AnySellableNow()
{
    return std::any_of(OwnedAssets.begin(), OwnedAssets.end(), [](const SIM_Asset* a) { return a && a->SellableNow(); });
}

float SIM_Asset::ApplyGigCosts(float factor)
{
    const float cost = GetPerGigCosts() * factor;
    // A zero cost makes no call to SpendCash. For example, per-gig costs of 200 and a factor of
    // 0.5 spend 100; a refused payment answers 0.
    if (cost != 0.0f && SIM_GetFinances()->SpendCash(cost, SIM_Finances::GIG_COSTS))
        return cost;
    return 0.0f;
}

void SIM_Asset::PayDiscounted() const
{
    // For example, a price of 1000 with a business discount of 0.6 is capped at 0.45, so 550 is
    // paid.
    const float discount = std::min(SIM_Finances::GetDiscount(), MaxDiscount);
    SIM_GetFinances()->SpendCash(purchaseCost - discount * purchaseCost, SIM_Finances::SHOP);
}

void SIM_Asset::Process()
{
    // Upkeep is charged at full price; free or unowned assets are skipped.
    if (!owned || dailyCost == 0.0f)
        return;
    SIM_GetFinances()->SpendCash(dailyCost, SIM_Finances::UPKEEP);
}

void SIM_Asset::ProcessAll()
{
    // Owned merchandise stays on sale too; it pays its upkeep once, with the owned assets.
    const std::vector<SIM_Asset*> onSale = AvailableAssets;
    // Both loops walk copies of the lists, so a virtual Process that changes them does not disturb
    // the walk. The base Process does nothing for an asset that is not owned, so only overrides
    // act in the first loop.
    for (SIM_Asset* a : onSale)
        if (!a->owned)
            a->Process();
    const std::vector<SIM_Asset*> owned = OwnedAssets;
    for (SIM_Asset* a : owned)
        a->Process();
    TakeForDebt();
    // PrunePawned takes away only one asset per call, so it is called until nothing marked is
    // left.
    while (PrunePawned()) {
    }
}

void SIM_Asset::TakeForDebt()
{
    // Cash may go negative: a bad week costs nothing yet. Only a band that stays in debt
    // loses what it pays upkeep for, one thing a day, the dearest upkeep first.
    DaysInDebt = SIM_GetFinances()->GetCash() < 0.0f ? DaysInDebt + 1 : 0;
    if (DaysInDebt < DebtDaysBeforeRepossession)
        return;
    SIM_Asset* dearest = nullptr;
    for (SIM_Asset* a : OwnedAssets)
        if (!a->repossess && a->dailyCost > 0.0f && (!dearest || a->dailyCost > dearest->dailyCost))
            dearest = a;
    if (dearest)
        dearest->InsufficientUpkeep();
}

// ---- ownership ----

void SIM_Asset::RaiseFlag() const
{
    SIM_NamedValueList& globals = SIM_NamedValueList::Globals();
    if (SIM_NamedValue* flag = globals.GetNamedValue(name))
        flag->SetValue(1.0f);
    else
        globals.AddValue(new SIM_NamedValue(name, guiName, 1.0f));
}

void SIM_Asset::LowerFlag() const
{
    // Unlike RaiseFlag, this never creates the value.
    if (SIM_NamedValue* flag = SIM_NamedValueList::Globals().GetNamedValue(name))
        flag->SetValue(0.0f);
}

void SIM_Asset::PutOnSale()
{
    // The asset is appended at the end of the list, and only when it is not already there.
    if (!Contains(AvailableAssets, this))
        AvailableAssets.push_back(this);
}

// Only the lists and the owned field change; callers handle the flag, the assignment and the
// modifiers.
void SIM_Asset::EndOwnership(bool backOnSale)
{
    owned = false;
    Erase(OwnedAssets, this);
    if (backOnSale)
        PutOnSale();
}

void SIM_Asset::Purchase(bool pay)
{
    // Returning early keeps a second purchase from paying twice or applying the modifiers twice.
    if (owned)
        return;
    Erase(AvailableAssets, this);
    owned = true;
    repossess = false;
    OwnedAssets.push_back(this);
    if (pay)
        PayDiscounted();
    RaiseFlag();
    if (!purchaseSound.empty())
        SIM_GetScreens()->PlaySound(purchaseSound);
    if (!assigneeName.empty())
        AutoAssign();
    SIM_GetScreens()->RefreshAssets();
    // Modifiers come last, after the assignment, so that effects aimed at a member can find the
    // new owner.
    ApplyPurchaseModifiers();
}

void SIM_Asset::ApplyPurchaseModifiers()
{
    SIM_NamedValueList& globals = SIM_NamedValueList::Globals();
    // Holds one slot per modifier; non-global modifiers keep 0.
    globalChanges.assign(modifiers.size(), 0.0f);
    for (size_t i = 0; i < modifiers.size(); ++i) {
        const SIM_Modifier& modifier = modifiers[i];
        if (!IsGlobalModifier(modifier)) {
            modifier.Apply(1.0f);
            continue;
        }
        const SIM_NamedValue* before = globals.GetNamedValue(modifier.GetName());
        const float old = before ? before->GetValue() : 0.0f;
        modifier.Apply(1.0f);
        // The change is measured, not taken from the modifier. For example, a global value that
        // goes from 3 to 5 records 2, and RemoveModifiers later subtracts just 2, keeping any
        // other change made since.
        globalChanges[i] = globals.GetNamedValue(modifier.GetName())->GetValue() - old;
    }
}

void SIM_Asset::AutoAssign()
{
    SIM_Band* band = SIM_GetBand();
    // "BAND" makes the asset communal. The assigned field then stays false, so SellableNow still
    // allows selling it.
    if (assigneeName == "BAND") {
        if (!Contains(band->GetCommunalAssets(), this))
            band->AddCommunalAsset(this);
        return;
    }
    SIM_Musician* m = assigneeInstrument == INSTRUMENT_NONE ? nullptr : band->GetFirstMember(assigneeInstrument);
    // When no member plays the instrument, nobody gets the asset and it stays unassigned.
    if (!m)
        return;
    assigned = true;
    if (!Contains(m->GetPossesions(), this))
        m->AddPossesion(this);
    const std::string thanks = GTranslation::GetRandomString(name + "_THANKS");
    // An empty random string means the member makes no comment.
    if (!thanks.empty())
        m->GetCommenter()->AddTimedComment(SIM_Commenter::OWN_TEXT, 1.0f, thanks);
}

void SIM_Asset::Unassign()
{
    assigned = false;
    SIM_GetBand()->RemoveCommunalAsset(this);
    // Every member is checked, not only the one AutoAssign chose.
    for (SIM_Musician* m : SIM_GetBand()->GetMembers())
        if (Contains(m->GetPossesions(), this))
            m->RemovePossesion(this);
}

void SIM_Asset::Sell()
{
    if (!owned)
        return;
    repossess = false;
    // Runs in this order: the repossession mark is cleared, ownership ends (back on sale only when
    // it can be bought again), the cash is paid, the flag drops, the assignments end, and the
    // effects go last.
    EndOwnership(ReBuyable());
    SIM_GetFinances()->AddCash(GetSecondHandValue(), SIM_Finances::SECOND_HAND);
    LowerFlag();
    if (purchaseCost > 0.0f)
        SIM_GetScreens()->PlaySound("data/sounds/cash.ogg");
    Unassign();
    SIM_GetScreens()->RefreshAssets();
    RemoveModifiers();
}

bool SIM_Asset::IsOffered() const
{
    // Owned merchandise stays on the sale list, so being on sale alone does not mean unowned.
    if (std::find(AvailableAssets.begin(), AvailableAssets.end(), this) == AvailableAssets.end() || !ReBuyable())
        return false;
    // An instrument is only offered for a part that someone in the band plays.
    return assigneeInstrument == INSTRUMENT_NONE || SIM_GetBand()->GetFirstMember(assigneeInstrument) != nullptr;
}

SIM_Permit SIM_Asset::MayBuy() const
{
    // The store name decides whether the refusal reads as hired or bought.
    const bool staff = storeName == "staff";
    if (!IsOffered()) {
        // Merchandise stays on sale once owned: only what is owned and off sale is done with.
        if (IsOwned(this))
            return SIM_Permit::No(GTranslation::GetString(staff ? "SHOP_HIRED_TOOLTIP" : "SHOP_BOUGHT_TOOLTIP"));
        return SIM_Permit::No(GTranslation::GetString("SHOP_GONE_TOOLTIP"));
    }
    const SIM_Finances* finances = SIM_GetFinances();
    // Affordability uses the full price; the discount applies only when PayDiscounted pays.
    if (finances->CanAfford(purchaseCost, dailyCost))
        return SIM_Permit::Yes();
    if (purchaseCost > 0.0f)
        return finances->MayPay(purchaseCost);
    // A hire that costs nothing today still costs every day: nobody joins a band in debt.
    std::string why = GTranslation::GetString("SHOP_IN_DEBT_TOOLTIP");
    GTranslation::ReplaceToken(why, "<CASH>", FormatMoney(finances->GetCash()));
    return SIM_Permit::No(why);
}

bool SIM_Asset::BuyFromShop()
{
    if (!CanBuy())
        return false;
    Purchase(true);
    SIM_GetBand()->RechooseDesiredAssets();
    return true;
}

float SIM_Asset::GetSecondHandValue() const
{
    return float(WholeNumber(double(WholeNumber(purchaseCost)) / 2.0));
}

void SIM_Asset::Destroy()
{
    // Unlike Sell, no cash is paid, no sound plays and the screens are not refreshed.
    repossess = false;
    EndOwnership(ReBuyable());
    LowerFlag();
    RemoveModifiers();
}

void SIM_Asset::LoadAsOwned()
{
    RaiseFlag();
    owned = true;
    Erase(AvailableAssets, this);
    // Erasing first keeps an asset that is loaded twice from appearing twice in the owned list.
    Erase(OwnedAssets, this);
    OwnedAssets.push_back(this);
}

void SIM_Asset::InsufficientUpkeep()
{
    // Ownership ends only when PrunePawned runs; the flag drops at once.
    repossess = true;
    LowerFlag();
    std::string text = GTranslation::GetString("ASSET_INSUFFICIENTUPKEEP_TEXT");
    GTranslation::ReplaceToken(text, "<ASSETNAME>", guiName);
    SIM_GetScreens()->ShowTextureMessage(textureName, text,
                                         GTranslation::GetString("ASSET_INSUFFICIENTUPKEEP_TITLE"));
}

bool SIM_Asset::PrunePawned()
{
    auto it = std::find_if(OwnedAssets.begin(), OwnedAssets.end(), [](const SIM_Asset* a) { return a->repossess; });
    if (it == OwnedAssets.end())
        return false;
    SIM_Asset* asset = *it;
    // The asset goes back on sale whether or not it can be bought again. Its repossess mark stays
    // until a later Purchase clears it.
    asset->EndOwnership(true);
    asset->Unassign();
    SIM_GetScreens()->RefreshAssets();
    // Bought again later, it applies its effects again: none may stay behind.
    asset->RemoveModifiers();
    return true;
}

void SIM_Asset::WithdrawLostAssets()
{
    const SIM_NamedValueList& globals = SIM_NamedValueList::Globals();
    const std::vector<SIM_Asset*> onSale = AvailableAssets;
    for (SIM_Asset* a : onSale) {
        const SIM_NamedValue* flag = globals.GetNamedValue(a->name);
        // A flag that exists but is 0 was raised by a purchase and later lowered. With no flag at
        // all, the asset was never owned and stays on sale.
        if (!a->ReBuyable() && !a->owned && flag && flag->GetValue() == 0.0f)
            Erase(AvailableAssets, a);
    }
}

void SIM_Asset::RestoreOwnedOrder(const std::vector<SIM_Asset*>& order)
{
    std::vector<SIM_Asset*> sorted;
    // For example, owned [A,B,C] and order [C,X,A,C] give [C,A,B]: names not owned are dropped,
    // and repeats are kept once.
    for (SIM_Asset* a : order)
        if (Contains(OwnedAssets, a) && !Contains(sorted, a))
            sorted.push_back(a);
    for (SIM_Asset* a : OwnedAssets)
        if (!Contains(sorted, a))
            sorted.push_back(a);
    OwnedAssets = sorted;
}

void SIM_Asset::Clicked()
{
    SIM_GetScreens()->OpenAssetDetails(this);
}

void SIM_Asset::RemoveModifiers()
{
    // Every effect the purchase left carries the asset's name: on the members and the
    // band, on the player character, on the fame. Each goes, and only what held one is
    // recomputed: the rest keeps the values it has, as it would had the asset never come.
    std::vector<SIM_Attribute*> touched;
    // The touched attributes are found before the effects are deleted, because afterwards
    // HasEffectFrom can no longer see them.
    for (SIM_Attribute* a : SIM_Attribute::All)
        if (a->HasEffectFrom(debugname))
            touched.push_back(a);
    std::vector<SIM_Effect*> mine;
    for (SIM_Effect* e : SIM_Effect::All)
        if (e->GetDebugName() == debugname)
            mine.push_back(e);
    bool fame = false;
    for (SIM_Effect* e : mine) {
        // The list is read before the delete, while the effect still exists.
        fame = fame || e->GetList() == &SIM_GetFame()->GetEffects();
        delete e; // leaves its list
    }
    for (SIM_Attribute* a : touched)
        a->CalculateValue();
    if (fame)
        SIM_GetFame()->CalculateValue();

    // Global values take no effects: give back what the purchase added.
    SIM_NamedValueList& globals = SIM_NamedValueList::Globals();
    // Bounded by both sizes. A zero change, or a global value that no longer exists, is skipped.
    for (size_t i = 0; i < globalChanges.size() && i < modifiers.size(); ++i)
        if (SIM_NamedValue* value = globals.GetNamedValue(modifiers[i].GetName()))
            if (globalChanges[i] != 0.0f)
                value->ProcOperator("-=", globalChanges[i]);
    // Clearing the changes makes a second call give nothing back twice.
    globalChanges.clear();

    // Last, the band's figures from all of the above.
    SIM_GetBand()->RemoveModifiers(this);
}
