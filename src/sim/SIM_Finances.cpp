/*
 * Keeps the player's cash and a ledger of every movement of money by kind, for the whole career
 * and for each year of it. AddCash, SpendCash and SpendDiscountedCash are the only paths that both
 * change the cash and record the change, through the private Count. SetCash, Reset and
 * RestoreYears set state directly for a new or loaded game and record nothing. The singleton is
 * created on first use and never deleted, so every caller shares one ledger.
 */
#include "sim/SIM_Finances.h"

#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_NamedValue.h"
#include "sim/SIM_SIM.h"
#include "sim/SIM_Statistics.h"

#include <algorithm>
#include <cmath>
#include <utility>

SIM_Finances* SIM_GetFinances()
{
    // Created on the first call; every later call returns the same object.
    static SIM_Finances* finances = new SIM_Finances;
    return finances;
}

const char* SIM_Finances::KindName(Kind kind)
{
    // Indexed by Kind, so the order here must follow the enum's order.
    static const char* const kNames[NUM_KINDS] = {
        "benefit",     "tickets",   "merchandise", "albums", "endorsements", "gifts",    "second-hand",
        "venue hire",  "gig costs", "damage",      "rehearsal", "studio",    "shop",     "upkeep",
        "auditions",   "relaxing",  "socialising", "rival gigs", "solo"};
    // Any value outside 0..NUM_KINDS-1 names no kind and reads "?".
    return kind >= 0 && kind < NUM_KINDS ? kNames[kind] : "?";
}

void SIM_Finances::Reset()
{
    // Zeroes every kind; the per-year rows are dropped entirely, not zeroed.
    totals = {};
    years.clear();
    // Goes through SetCash, so a starting value beyond the limits or not finite is clamped or read
    // as 0.
    SetCash(SIM_GetGlobalVariables()->Get("RS_STARTINGCASH"));
}

void SIM_Finances::RestoreYears(std::vector<ByKind> restored)
{
    years = std::move(restored);
    // The totals are rebuilt from the restored years, so they always equal the sum of the year
    // rows.
    totals = {};
    for (const ByKind& year : years)
        for (size_t kind = 0; kind < totals.size(); ++kind)
            totals[kind] += year[kind];
}

void SIM_Finances::SetCash(float amount)
{
    // An infinite or NaN amount becomes 0 instead of being clamped to a limit.
    cash = std::isfinite(amount) ? std::clamp(amount, MinCash, MaxCash) : 0.0f;
}

void SIM_Finances::Count(double signedAmount, Kind kind)
{
    // An unknown kind is dropped without a trace, so the caller's cash change is then missing from
    // the ledger.
    if (kind < 0 || kind >= NUM_KINDS)
        return;
    totals[kind] += signedAmount;
    // The year is the turn count divided by SIM_Date::DaysPerYear; a negative turn count falls
    // into year 0. A turn count equal to DaysPerYear lands in year 1.
    const size_t year = static_cast<size_t>(std::max(SIM_GetSim()->GetTurnCount(), 0) / SIM_Date::DaysPerYear);
    if (years.size() <= year)
        years.resize(year + 1, ByKind {});
    years[year][kind] += signedAmount;
}

bool SIM_Finances::AddCash(float amount, Kind kind)
{
    if (!std::isfinite(amount) || amount < 0.0f)
        return false;
    const float before = cash;
    cash = std::min(cash + amount, MaxCash);
    // Only what the MaxCash limit let through is counted: with cash 10 below MaxCash, adding 50
    // records 10.
    const float added = cash - before;
    Count(added, kind);
    SIM_Statistics* statistics = SIM_GetStatistics();
    statistics->CheckHighest(cash, SIM_Statistics::HIGHEST_CASH);
    statistics->ChangeCounter(added, SIM_Statistics::TOTAL_INCOME);
    return true;
}

bool SIM_Finances::SpendCash(float amount, Kind kind)
{
    if (!std::isfinite(amount) || amount < 0.0f || cash - amount < MinCash)
        return false;
    const float before = cash;
    cash -= amount;
    // The change is recorded as negative, as new cash less old cash.
    Count(static_cast<double>(cash) - before, kind);
    return true;
}

float SIM_Finances::GetDiscount()
{
    float businessmen = float(SIM_GetBand()->CountPersonalities("businessman"));
    // Two businessmen with "RS_BUSINESS_DISCOUNT" at 10 give 2 x 10 / 100 = 0.2, a fifth off.
    float discount = businessmen * SIM_GetGlobalVariables()->Get("RS_BUSINESS_DISCOUNT") / 100.0f;
    // A discount above 1 would turn a payment into income, one below 0 into a surcharge.
    return SIM_ClampValue(discount, 0.0f, 1.0f);
}

bool SIM_Finances::CanAfford(float price, float upkeep) const
{
    // Free with no upkeep is always affordable. A zero price with an upkeep falls through to cash
    // >= 0, so it waits until the band is out of debt.
    if (price <= 0.0f && !(upkeep > 0.0f))
        return true;
    return cash >= price;
}

float SIM_Finances::DiscountedPrice(float price)
{
    // To the cent: the cash moves by exactly the figure a result shows.
    return static_cast<float>(std::round((static_cast<double>(price) - GetDiscount() * static_cast<double>(price)) * 100.0) /
                              100.0);
}

SIM_Permit SIM_Finances::MayPay(float price) const
{
    // Asks with no upkeep, so the message is only about the price.
    if (CanAfford(price))
        return SIM_Permit::Yes();
    // The tooltip text takes the price and the current cash in place of its <PRICE> and <CASH>
    // tokens.
    std::string why = GTranslation::GetString("TOO_DEAR_TOOLTIP");
    GTranslation::ReplaceToken(why, "<PRICE>", FormatMoney(price));
    GTranslation::ReplaceToken(why, "<CASH>", FormatMoney(cash));
    return SIM_Permit::No(why);
}

bool SIM_Finances::SpendDiscountedCash(float price, Kind kind)
{
    // Refused on the same terms as SpendCash; the discounted figure is what is spent and recorded.
    return SpendCash(DiscountedPrice(price), kind);
}
