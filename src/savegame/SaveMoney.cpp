// Money and fame: the cash and what moved it, the fame effects and the career stage with
// its record deal.
#include "savegame/SIM_LoadGame.h"

#include "career/SIM_RecordingStudio.h"
#include "savegame/SIM_SaveGame.h"
#include "savegame/SaveChecks.h"
#include "savegame/SaveDomains.h"
#include "savegame/SaveFormat.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GameMode.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

using namespace SaveFormat;
using namespace SaveDomains;

namespace {

// The key of each kind of cash movement in a ledger year, in the order of the kinds. The
// file's own names, apart from the names the game shows, so that saves keep reading.
constexpr std::array<const char*, SIM_Finances::NUM_KINDS> kLedgerKeys = {
    "benefit",     "tickets",   "merchandise", "albums",    "endorsements", "gifts",   "second_hand",
    "venue_hire",  "gig_costs", "damage",      "rehearsal", "studio",       "shop",    "upkeep",
    "auditions",   "relaxing",  "socialising", "rival_gigs", "solo"};

// What one kind may have moved in a year, either way: no career comes near it.
constexpr SaveChecks::Range kLedgerRange = {-SaveChecks::kCash, SaveChecks::kCash};

// A career that is played on after its verdict still has a year to a block, but no more.
constexpr size_t kMaxLedgerYears = static_cast<size_t>(PlayOnYears) + 20;

constexpr size_t kMoneyFields = 5;
constexpr std::array<SaveChecks::Field, kMoneyFields + SIM_Finances::NUM_KINDS> MoneyFields()
{
    std::array<SaveChecks::Field, kMoneyFields + SIM_Finances::NUM_KINDS> fields = {{
        {"finances", "cash", {SIM_Finances::MinCash, SIM_Finances::MaxCash}},
        {"effect", "degrade", {0.0f, 1.0f}},
        {"effect", "effect", {-2.0f * SaveChecks::kMaxFame, 2.0f * SaveChecks::kMaxFame}},
        {"gamemode", "deal_royalty", {0.0f, 1.0f}},
        {"gamemode", "deal_marketing", {0.0f, 1.0f}},
    }};
    for (size_t kind = 0; kind < kLedgerKeys.size(); ++kind)
        fields[kMoneyFields + kind] = {Tag::LedgerYear, kLedgerKeys[kind], kLedgerRange};
    return fields;
}

// The shortest text that reads back as the same amount: the ledger's sums are doubles.
std::string FormatAmount(double v)
{
    if (!std::isfinite(v))
        return "0";
    char buffer[32];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return r.ec == std::errc() ? std::string(buffer, r.ptr) : "0";
}

} // namespace

namespace SaveDomains {

std::span<const SaveChecks::Field> MoneyRanges()
{
    static constexpr auto fields = MoneyFields();
    return fields;
}

}

void SIM_SaveGame::SaveFinances()
{
    Open(Tag::Finances);
    Value(Key::Cash, SIM_GetFinances()->GetCash());
    Close(Tag::Finances);

    // What moved the cash, so that a loaded career's income and costs by kind go on from
    // where they were. Only the kinds that moved; none at all before the first movement.
    const std::vector<SIM_Finances::ByKind>& years = SIM_GetFinances()->GetYears();
    if (years.empty())
        return;
    Open(Tag::Ledger);
    for (const SIM_Finances::ByKind& year : years) {
        Open(Tag::LedgerYear);
        for (size_t kind = 0; kind < year.size(); ++kind)
            if (year[kind] != 0.0)
                Value(kLedgerKeys[kind], FormatAmount(year[kind]));
        Close(Tag::LedgerYear);
    }
    Close(Tag::Ledger);
}

void SIM_SaveGame::SaveFame()
{
    Open(Tag::Fame);
    for (const SIM_Effect* e : SIM_GetFame()->GetEffects()) {
        Open(Tag::FameEffect);
        Value(Key::Degrade, e->GetDegrade());
        Value(Key::Effect, FormatEffectValue(e->GetEffect()));
        Value(Key::DebugName, e->GetDebugName());
        Close(Tag::FameEffect);
    }
    Close(Tag::Fame);
}

void SIM_SaveGame::SaveGameMode()
{
    const SIM_RecordCompany* company = SIM_GetRecordCompany();
    Open(Tag::GameMode);
    Value(Key::Mode, SIM_GetGameMode()->GetCurrentMode());
    // The record deal: not part of the described layout, so readers of that layout pass
    // over these lines; without them a loaded game would lose its deal.
    Value(Key::DealSigned, company->IsSigned());
    Value(Key::DealLabel, company->GetGUIName());
    Value(Key::DealRoyalty, company->GetRoyalty());
    Value(Key::DealMarketing, company->GetMarketing());
    Close(Tag::GameMode);
}

void SIM_LoadGame::LoadFinances(const Record& r, const Record& ledger)
{
    SIM_GetFinances()->Reset();
    SIM_GetFinances()->SetCash(r.Float(Key::Cash));
    // A save from before the ledger was kept has none: its career's ledger starts empty.
    // A text that is no number reads 0 and an amount outside the range is held at its
    // nearest end, each logged and counted, as for every number of the file.
    const auto amount = [](const Record& year, std::string_view key) {
        const std::string_view text = year.Raw(key);
        double v = 0.0;
        const bool number = ParseNumber(text, v) || std::isinf(v);
        const double kept = std::clamp(v, double {kLedgerRange.lo}, double {kLedgerRange.hi});
        if (!number && !text.empty())
            Corrected(year.Where(key) + " \"" + Record::Cut(text) + "\" is not a number: set to 0");
        else if (kept != v)
            Corrected(year.Where(key) + " " + Record::Cut(text) + " is outside " + FormatFloat(kLedgerRange.lo) +
                      ".." + FormatFloat(kLedgerRange.hi) + ": set to " + FormatAmount(kept));
        return kept;
    };
    std::vector<SIM_Finances::ByKind> years;
    for (const Record& year : Record::Capped(ledger.Blocks(Tag::LedgerYear), kMaxLedgerYears, "ledger years")) {
        SIM_Finances::ByKind amounts {};
        for (size_t kind = 0; kind < amounts.size(); ++kind)
            if (year.Has(kLedgerKeys[kind]))
                amounts[kind] = amount(year, kLedgerKeys[kind]);
        years.push_back(amounts);
    }
    SIM_GetFinances()->RestoreYears(std::move(years));
}

void SIM_LoadGame::LoadFame(const Record& r)
{
    SIM_Fame* fame = SIM_GetFame();
    fame->Clear();
    for (const Record& e : r.Blocks(Tag::FameEffect))
        fame->AddEffect(e.Float(Key::Effect), e.Float(Key::Degrade), e.Str(Key::DebugName));
    fame->CalculateValue();
}

void SIM_LoadGame::LoadGameMode(const Record& r)
{
    SIM_GetGameMode()->SetCurrentMode(r.Int(Key::Mode, 0, 3));
    if (r.Has(Key::DealSigned))
        SIM_GetRecordCompany()->Restore(r.Str(Key::DealLabel), r.Bool(Key::DealSigned), r.Float(Key::DealRoyalty),
                                        r.Float(Key::DealMarketing));
}
