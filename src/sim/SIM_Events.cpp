/*
 * Decides each day whether a struggling, still little-known band gets a random helping event, and
 * carries that event out. NextTurn counts days and, after the quiet period, asks the balance
 * reader whether the player is stuck. ChoosePositiveEvent gathers every event IsValid allows, and
 * TriggerEvent marks the chosen one fired and dispatches it. The balance reader defaults to one
 * backed by the play balancer, and SetBalance installs another whose lifetime stays with the
 * caller.
 */
#include "sim/SIM_Events.h"

#include "career/SIM_Asset.h"
#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "sim/GAM_PlayBalancer.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_Screens.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// Reads the play balancer's judgement and the player's net worth.
class PlayBalancerReader : public SIM_EventsBalance {
public:
    int GetStatus() override { return GAM_GetBalancer()->GetStatus(); }
    float GetNetWorth() override { return GAM_PlayBalancer::GetNetWorth(); }
};

SIM_EventsBalance*& InstalledBalance()
{
    // A function-local static holds the installed reader; null means none, and GetBalance then
    // falls back to the play balancer reader.
    static SIM_EventsBalance* balance = nullptr;
    return balance;
}

void ShowStory(const std::string& text)
{
    SIM_GetScreens()->ShowCaption(text);
}
}

SIM_Events* SIM_GetEvents()
{
    static SIM_Events* instance = new SIM_Events;
    return instance;
}

void SIM_Events::SetBalance(SIM_EventsBalance* balance)
{
    InstalledBalance() = balance;
}

SIM_EventsBalance* SIM_Events::GetBalance()
{
    static PlayBalancerReader playBalancer;
    return InstalledBalance() ? InstalledBalance() : &playBalancer;
}

void SIM_Events::Reset()
{
    dayCounter = 0;
    for (bool& f : fired)
        f = false;
}

void SIM_Events::SetFired(int id, bool isFired)
{
    if (InRange(id))
        fired[id] = isFired;
}

void SIM_Events::NextTurn()
{
    // The test uses the count from before this call: calls 1 to 10 see 0..9 and stay quiet, so the
    // eleventh call is the first that can bring an event.
    const int before = dayCounter++;
    // A lucky break is for a band that has not got going: once it is known, a flat spell
    // is its own doing.
    const bool unknown = SIM_GetFame()->GetFame() < SIM_GetGlobalVariables()->Get("RS_HELPING_EVENT_MAX_FAME");
    if (before > QuietDays && unknown && GetBalance()->GetStatus() == SIM_EventsBalance::StatusStuck)
        ChoosePositiveEvent();
}

void SIM_Events::ChoosePositiveEvent()
{
    std::vector<EVENTID> valid;
    for (int id = 0; id < NumEvents; ++id)
        if (IsValid(EVENTID(id)))
            valid.push_back(EVENTID(id));
    if (valid.empty())
        return;
    // rand modulo the count picks one valid event; with two valid events, an even rand gives the
    // first.
    TriggerEvent(valid[static_cast<size_t>(std::rand()) % valid.size()]);
}

bool SIM_Events::IsValid(EVENTID id) const
{
    // A fired event is never chosen again, and an id outside the three is rejected before fired is
    // indexed.
    if (!InRange(id) || fired[id])
        return false;
    switch (id) {
    case WEALTHY_RELATIVE: return true;
    case ROCKSTAR_MENTION: return SIM_GetFame()->GetFame() > 4.0f;
    case GIVEN_INSTRUMENT: return CanGiveInstrument();
    }
    return false;
}

void SIM_Events::TriggerEvent(EVENTID id)
{
    GAssert(InRange(id), __FILE__, __LINE__);
    if (!InRange(id))
        return;
    // The band may have no one to give an instrument to: the gift waits for a later day.
    if (id == GIVEN_INSTRUMENT && !CanGiveInstrument()) {
        GAssert(false, __FILE__, __LINE__);
        return;
    }
    fired[id] = true;
    switch (id) {
    case WEALTHY_RELATIVE: TriggerWealthyRelative(); break;
    case ROCKSTAR_MENTION: TriggerRockStarMention(); break;
    case GIVEN_INSTRUMENT: GiveInstrument(); break;
    }
}

float SIM_Events::WealthyRelativeAmount(float netWorth)
{
    float amount = 0.25f * netWorth;
    if (!std::isfinite(amount) || amount < WealthyRelativeFloor)
        amount = WealthyRelativeFloor;
    // trunc, not round: net worth 333 gives 83.25, 16 fives, 80; net worth 100 gives 25, raised to
    // the floor 60; a negative or non-finite net worth also gives 60.
    return std::trunc(amount / 5.0f) * 5.0f;
}

float SIM_Events::MentionFame(float fame)
{
    const float boost = 0.25f * fame;
    // Fame 40 adds 10; fame 8 would add 2, so the floor 5 is used; a non-finite fame also gives 5.
    return std::isfinite(boost) && boost > MentionFameFloor ? boost : MentionFameFloor;
}

void SIM_Events::TriggerWealthyRelative()
{
    const float amount = WealthyRelativeAmount(GetBalance()->GetNetWorth());
    SIM_GetFinances()->AddCash(amount, SIM_Finances::GIFTS);
    std::string text = GTranslation::GetString("EVENT_WEALTHYRELATIVE");
    GTranslation::ReplaceToken(text, "<CASH>", FormatMoney(amount));
    ShowStory(text);
    SIM_GetScreens()->PlaySound("data/sounds/cash.ogg");
}

void SIM_Events::TriggerRockStarMention()
{
    SIM_GetFame()->AddEffect(MentionFame(SIM_GetFame()->GetFame()),
                             SIM_GetGlobalVariables()->Get("RS_MENTION_FAME_DEGRADE"), "rock star mention");
    std::string text = GTranslation::GetString("EVENT_ROCKSTARMENTION");
    GTranslation::ReplaceToken(text, "<BANDNAME>", SIM_GetBand()->GetName());
    ShowStory(text);
}

void SIM_Events::GiveInstrument()
{
    if (SIM_GetBand()->GetMembers().empty()) {
        GAssert(false, __FILE__, __LINE__);
        return;
    }
    SIM_Musician* musician = SIM_GetBand()->GetMostTalented();
    // Nothing is purchased when there is no musician or no matching instrument.
    SIM_Asset* instrument = musician ? GetGivenInstrument(musician) : nullptr;
    GAssert(instrument != nullptr, __FILE__, __LINE__);
    if (!instrument)
        return;
    instrument->Purchase(false);
    std::string text = GTranslation::GetString("EVENT_GIVENINSTRUMENT");
    GTranslation::ReplaceToken(text, "<NAME>", musician->GetFullName());
    GTranslation::ReplaceToken(text, "<INSTRUMENT>", GetInstrumentName(musician->GetInstrument()));
    ShowStory(text);
}

bool SIM_Events::CanGiveInstrument() const
{
    if (SIM_GetBand()->GetMembers().empty())
        return false;
    SIM_Musician* musician = SIM_GetBand()->GetMostTalented();
    GAssert(musician != nullptr, __FILE__, __LINE__);
    return musician && GetGivenInstrument(musician) != nullptr;
}

SIM_Asset* SIM_Events::GetGivenInstrument(const SIM_Musician* musician)
{
    if (!musician)
        return nullptr;
    SIM_Asset* cheapest = nullptr;
    for (SIM_Asset* asset : SIM_Asset::All) {
        // Only unowned, desirable instruments played by the musician's own instrument are
        // candidates.
        if (asset->IsOwned() || !asset->GetFlag(SIM_Asset::DESIRABLE) || asset->GetTypeName() != "instrument"
            || asset->GetAssigneeInstrument() != musician->GetInstrument())
            continue;
        const float cost = asset->GetPurchaseCost();
        // Items at or above Priceless are skipped, so a store holding only those yields null.
        if (cost >= Priceless)
            continue;
        // Strict less-than keeps the first one found among equal prices.
        if (!cheapest || cost < cheapest->GetPurchaseCost())
            cheapest = asset;
    }
    return cheapest;
}
