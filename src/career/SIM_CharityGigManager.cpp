/*
 * Creates and tracks charity-gig offers and owns the charities table, which is read lazily from
 * File. Each day GenerateGigs drops unbooked offers and then, on a random chance, builds a gig at
 * the venue SelectVenue picks for a random charity and posts it as a daily option. A gig's
 * destructor calls GigDeleted to leave the offer list. ReloadCharities swaps the table, repoints
 * or deletes every gig still holding an old charity, and only then frees the old charities.
 */
#include "career/SIM_CharityGigManager.h"

#include "career/SIM_Gig.h"
#include "career/SIM_Song.h"
#include "career/SIM_Venue.h"
#include "engine/CSpreadsheet.h"
#include "engine/GAssert.h"
#include "engine/GRandom.h"
#include "engine/GTranslation.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_GlobalVariable.h"

#include <algorithm>
#include <memory>

SIM_CharityGigManager* SIM_GetCharityGigManager()
{
    static SIM_CharityGigManager* instance = new SIM_CharityGigManager;
    return instance;
}

SIM_CharityGigManager::~SIM_CharityGigManager()
{
    // Booked gigs survive; only unbooked offers and the charities, which this manager owns, are
    // freed.
    PurgeUnbookedGigs();
    for (SIM_Charity* c : charities)
        delete c;
}

void SIM_CharityGigManager::GenerateGigs()
{
    // Purging comes first, so yesterday's offer is gone even on days that make no new one.
    PurgeUnbookedGigs();
    if (!SIM_GetBand()->Valid() || !SIM_Song::EnoughSongsToGig() || GetCharities().empty())
        return;
    if (!GRandom::IsChance(SIM_GetGlobalVariables()->Get("RS_CHARITY_GIG_CHANCE")))
        return;
    // None when every room the band's fame reaches already has it booked.
    SIM_Venue* venue = SelectVenue();
    if (!venue)
        return;
    if (SIM_Charity* charity = PickRandom())
        Offer(venue, charity);
}

void SIM_CharityGigManager::Offer(SIM_Venue* venue, SIM_Charity* charity)
{
    auto* gig = new SIM_Gig(venue, SIM_Gig::CHARITY);
    gigs.push_back(gig);
    gig->SetCharity(charity);
    std::string title = GTranslation::GetString("DAILY_OPTIONS_CHARITYGIG_TITLE");
    GTranslation::ReplaceToken(title, "<NAME>", charity->guiname);
    SIM_DailyOption::Create(SIM_DailyOption::CHARITYGIG, gig, title, GTranslation::GetString("DAILY_OPTIONS_CHARITYGIG_TEXT"),
                            charity->picture, SIM_Permit::Yes());
}

const std::vector<SIM_Charity*>& SIM_CharityGigManager::GetCharities()
{
    if (!read)
        LoadCharities();
    return charities;
}

SIM_Charity* SIM_CharityGigManager::GetByName(const std::string& name)
{
    for (SIM_Charity* c : GetCharities())
        if (c->name == name)
            return c;
    GError("failed to find charity", __FILE__, __LINE__);
    return nullptr;
}

SIM_Venue* SIM_CharityGigManager::SelectVenue() const
{
    // Example: at fame 30 only venues needing at most 60 fame qualify, and the strict comparison
    // below keeps the first of equal capacities.
    const float limit = 2.0f * SIM_GetFame()->GetFame();
    SIM_Venue* best = nullptr;
    for (SIM_Venue* v : SIM_Venue::All) {
        // A venue where the band is already booked is not asked again: the offer would be
        // the one it has taken.
        if (v->GetGUIName() == "TEST VENUE" || v->GetMinFame() > limit || v->GetCapacity() <= 0 ||
            SIM_Gig::AlreadyBooked(v))
            continue;
        if (!best || v->GetCapacity() > best->GetCapacity())
            best = v;
    }
    return best;
}

SIM_Charity* SIM_CharityGigManager::PickRandom()
{
    // An empty table is read from the file once more, appending to the empty list, before the
    // assertion.
    if (GetCharities().empty())
        LoadCharities();
    GAssert(!charities.empty(), __FILE__, __LINE__);
    if (charities.empty())
        return nullptr;
    return charities[GRandom::RandIndex(charities.size())];
}

void SIM_CharityGigManager::PurgeUnbookedGigs()
{
    // A copy is walked because each delete would otherwise touch the list being iterated; booked
    // offers are dropped from the list without being freed.
    const std::vector<SIM_Gig*> offers = gigs;
    gigs.clear(); // the destructors below find nothing left to remove
    for (SIM_Gig* g : offers)
        if (!g->Booked())
            delete g;
}

void SIM_CharityGigManager::LoadCharities()
{
    // Set before reading, so an empty file is not reread by every GetCharities call; rows are
    // appended to whatever is already listed.
    read = true;
    std::unique_ptr<CSpreadsheet> sheet = CSpreadsheet::Create(File);
    for (const std::string& row : *sheet) {
        CSV csv;
        csv.Initialise(row, ',');
        csv.GetNextToken(); // the row marker
        auto* c = new SIM_Charity;
        c->name = csv.GetNextString();
        c->guiname = csv.GetNextString();
        c->picture = csv.GetNextString();
        c->description = csv.GetNextString();
        charities.push_back(c);
    }
}

void SIM_CharityGigManager::ReloadCharities()
{
    std::vector<SIM_Charity*> old;
    // The old charities stay alive until the end, so gigs can be compared against them by pointer
    // and matched by name.
    old.swap(charities);
    LoadCharities();
    // Every gig (offered or booked) still pointing at an old charity is moved to the new
    // charity of that name, or dropped with a report when there is none.
    auto rebind = [this, &old](std::vector<SIM_Gig*>& list) {
        // Walks a copy because deleting a gig removes it from the very list being walked; a name
        // with no match is reported by GetByName before the delete.
        const std::vector<SIM_Gig*> snapshot = list;
        for (SIM_Gig* g : snapshot) {
            SIM_Charity* c = g->GetCharity();
            if (!c || std::find(old.begin(), old.end(), c) == old.end())
                continue;
            if (SIM_Charity* now = GetByName(c->name))
                g->SetCharity(now);
            else
                delete g;
        }
    };
    rebind(gigs);
    rebind(SIM_Gig::BookedGigs);
    // Played and cancelled gigs are left with no charity rather than being rebound.
    for (SIM_Gig* g : SIM_Gig::PlayedGigs)
        if (std::find(old.begin(), old.end(), g->GetCharity()) != old.end())
            g->SetCharity(nullptr);
    for (SIM_Gig* g : SIM_Gig::CancelledGigs)
        if (std::find(old.begin(), old.end(), g->GetCharity()) != old.end())
            g->SetCharity(nullptr);
    for (SIM_Charity* c : old)
        delete c;
}

void SIM_CharityGigManager::GigDeleted(const SIM_Gig* gig)
{
    gigs.erase(std::remove(gigs.begin(), gigs.end(), gig), gigs.end());
}
