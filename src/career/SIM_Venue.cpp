/*
 * Holds every venue read from the venues table in the static All list, which owns them:
 * construction joins it, destruction leaves it and tells SIM_Gig. Open refills All from the shared
 * table, keeping only rows that ReadRow accepts. Boredom stays between 0 and 1 and falls each day
 * by the global RS_VENUE_BOREDOM_DECREASE through ProcessAll; DaysUntilFresh predicts that same
 * fall. Bookable and Reachable answer from global flags whether the band may play there.
 */
#include "career/SIM_Venue.h"

#include "career/SIM_Gig.h"
#include "engine/CSpreadsheet.h"
#include "engine/GAssert.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_NamedValue.h"

#include <algorithm>
#include <cmath>
#include <memory>

std::vector<SIM_Venue*> SIM_Venue::All;

SIM_Venue::SIM_Venue()
{
    All.push_back(this);
}

SIM_Venue::~SIM_Venue()
{
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
    SIM_Gig::VenueDeleted(this);
}

void SIM_Venue::Open()
{
    Close();
    // Read again at every new game and load; the rows are kept while the file is unchanged.
    const std::shared_ptr<const CSpreadsheet> sheet = CSpreadsheet::Shared(File);
    for (const std::string& row : *sheet) {
        auto venue = std::make_unique<SIM_Venue>();
        // A rejected row lets the unique_ptr delete the venue, whose destructor takes it back out
        // of All; an accepted one stays in All, which frees it on Close.
        if (venue->ReadRow(row))
            venue.release(); // All owns it now
    }
}

void SIM_Venue::Close()
{
    // The destructor erases the venue from All, so the front is deleted until none remain.
    while (!All.empty())
        delete All.front();
}

SIM_Venue* SIM_Venue::GetByName(const std::string& name)
{
    for (SIM_Venue* venue : All)
        if (venue->name == name)
            return venue;
    GError("Failed to find venue", __FILE__, __LINE__);
    return nullptr;
}

void SIM_Venue::ProcessAll()
{
    for (SIM_Venue* venue : All)
        venue->Process();
}

bool SIM_Venue::ReadRow(const std::string& row)
{
    CSV csv;
    csv.Initialise(row, ',');
    csv.GetNextToken(); // the row marker
    name = csv.GetNextString();
    guiname = csv.GetNextString();
    const std::string typeName = csv.GetNextString();
    minFame = csv.GetNextFloat();
    minFameBoost = csv.GetNextFloat();
    maxFameBoost = csv.GetNextFloat();
    capacity = csv.GetNextInt();
    rental = csv.GetNextFloat();
    needsManager = csv.GetNextInt() != 0;
    ticketPrice = csv.GetNextFloat();
    qualityExpectation = csv.GetNextFloat();
    stageShowExpectation = csv.GetNextFloat();
    personHeight = csv.GetNextFloat();
    description = csv.GetNextString();
    sprite = csv.GetNextString();
    backdrop = csv.GetNextString();
    // An unknown type word is reported, but the venue still loads as LOCAL.
    type = LOCAL;
    if (typeName == "DISTANT")
        type = DISTANT;
    else if (typeName != "LOCAL")
        GError("Invalid venue type", __FILE__, __LINE__);
    // Negated comparisons refuse NaN too.
    if (!(capacity >= 1) || !(qualityExpectation >= 0.01f) || !(stageShowExpectation >= 0.01f)) {
        GError(("Invalid venue row (capacity or expectation): " + name).c_str(), __FILE__, __LINE__);
        return false;
    }
    return true;
}

float SIM_Venue::GetFameBoost(float q) const
{
    // Worked numbers: q 0.1 gives -0.2 * 0.1 / 0.2 = -0.1; with boosts 1 and 3, q 0.75 gives 1 + 2
    // * 2 * 0.25 = 2, and q 1 gives the full 3.
    if (q < 0.2f)
        return -0.2f * (0.2f - q) / 0.2f;
    if (q > 0.5f)
        return minFameBoost + (maxFameBoost - minFameBoost) * 2.0f * (q - 0.5f);
    return 0.0f;
}

void SIM_Venue::SetBoredom(float value)
{
    // Clamping keeps repeated daily decreases from driving boredom below 0.
    boredom = std::clamp(value, 0.0f, 1.0f);
}

void SIM_Venue::Process()
{
    SetBoredom(boredom - SIM_GetGlobalVariables()->Get("RS_VENUE_BOREDOM_DECREASE"));
}

int SIM_Venue::DaysUntilFresh() const
{
    if (!IsBored())
        return 0;
    const float perDay = SIM_GetGlobalVariables()->Get("RS_VENUE_BOREDOM_DECREASE");
    if (!(perDay > 0.0f))
        return -1;
    // A hair of allowance: 1.0 / 0.05 in floats must be 20 nights, not 21.
    return std::max(1, int(std::ceil(double(boredom) / double(perDay) - 1e-4)));
}

bool SIM_Venue::Bookable() const
{
    return !needsManager || SIM_NamedValueList::Globals().IsTrue("manager");
}

bool SIM_Venue::Reachable() const
{
    if (type == LOCAL)
        return true;
    if (type == DISTANT) {
        const SIM_NamedValueList& globals = SIM_NamedValueList::Globals();
        return globals.IsTrue("cheap van") || globals.IsTrue("tour bus");
    }
    return false;
}
