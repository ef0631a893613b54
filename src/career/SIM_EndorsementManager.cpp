/*
 * Decides each day whether a random still-available endorsement is offered, counting the days
 * since the last offer.
 */
#include "career/SIM_EndorsementManager.h"

#include "career/SIM_Endorsement.h"
#include "engine/GAssert.h"
#include "engine/GRandom.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_NamedValue.h"
#include "sim/SIM_Screens.h"

SIM_EndorsementManager* SIM_GetEndorsements()
{
    static SIM_EndorsementManager* instance = new SIM_EndorsementManager;
    return instance;
}

float SIM_EndorsementManager::DailyChance()
{
    int businessmen = 0;
    for (const SIM_Musician* m : SIM_GetBand()->GetMembers())
        if (m->HasPersonality("businessman"))
            ++businessmen;
    // Example: fame 250 with two businessman members gives 250 / 500 * 1.2 = 0.6.
    return SIM_GetFame()->GetFame() / 500.0f * (1.0f + 0.1f * float(businessmen));
}

void SIM_EndorsementManager::NextDay()
{
    ++days;
    // No offer is made within ten days of the last one, without the manager global, below 75 fame,
    // or with no deals left.
    if (days < 10 || !SIM_NamedValueList::Globals().IsTrue("manager") || SIM_GetFame()->GetFame() < 75.0f ||
        SIM_Endorsement::All.empty())
        return;
    if (GRandom::IsChance(DailyChance()))
        OfferEndorsement();
}

void SIM_EndorsementManager::OfferEndorsement()
{
    if (SIM_Endorsement::All.empty()) {
        GAssert(false, __FILE__, __LINE__);
        return;
    }
    SIM_Endorsement* offer = SIM_Endorsement::All[GRandom::RandIndex(SIM_Endorsement::All.size())];
    // The deal stays in All until it is answered, so it can be drawn again later; the ten-day wait
    // restarts here.
    days = 0;
    SIM_GetScreens()->OpenEndorsement(offer);
}
