/*
 * Loads the rehearsal rooms from their table onto All, one per row in file order, and rates a room
 * for a musician by comparing its level with the level of the room that his fame-times-ego value
 * falls in. Open must run before GetMotivation, because GetMotivation scans every room on All.
 */
#include "career/SIM_RehearsalVenue.h"

#include "engine/CSpreadsheet.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Musician.h"

#include <algorithm>

std::vector<SIM_RehearsalVenue*> SIM_RehearsalVenue::All;

namespace {
// The longest modifier text a row may give.
const size_t kMaxModifier = 127;
}

void SIM_ReadModifierCells(CSV& csv, SIM_ModifierContainer& row)
{
    // Takes every remaining cell, so it has to be the last read of a row.
    while (!csv.Finished())
        row.AddModifier(csv.GetNextString().substr(0, kMaxModifier).c_str());
}

SIM_RehearsalVenue::SIM_RehearsalVenue()
{
    All.push_back(this);
}

SIM_RehearsalVenue::~SIM_RehearsalVenue()
{
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
}

void SIM_RehearsalVenue::Open()
{
    Close();
    std::unique_ptr<CSpreadsheet> sheet = CSpreadsheet::Create(File);
    for (const std::string& row : *sheet)
        (new SIM_RehearsalVenue)->ReadRow(row);
}

void SIM_RehearsalVenue::Close()
{
    // Each destructor erases its room from All, so the front changes on every pass and the loop
    // ends with All empty.
    while (!All.empty())
        delete All.front();
}

void SIM_RehearsalVenue::ReadRow(const std::string& row)
{
    CSV csv;
    csv.Initialise(row, ',');
    csv.GetNextToken(); // the row marker
    name = csv.GetNextString();
    guiname = csv.GetNextString();
    description = csv.GetNextString();
    level = csv.GetNextInt();
    minimum = csv.GetNextFloat();
    maximum = csv.GetNextFloat();
    cost = csv.GetNextFloat();
    image = csv.GetNextString();
    csv.GetNextToken(); // not used
    debugname = name;
    SIM_ReadModifierCells(csv, *this);
}

float SIM_RehearsalVenue::GetMotivation(SIM_Musician* musician) const
{
    if (!musician)
        return 0.0f;
    SIM_GlobalVariable* gv = SIM_GetGlobalVariables();
    // Truncated toward zero: a product of 2.7 gives 2.0.
    const float e = static_cast<float>(static_cast<int>(SIM_GetFame()->GetFame() * musician->GetEgo()));
    // The last room whose range holds the expectation sets it.
    int expected = 0;
    // When no range holds the value, expected stays 0 and the room's own level alone sets the
    // change.
    for (const SIM_RehearsalVenue* room : All)
        if (room->minimum <= e && e <= room->maximum)
            expected = room->level;
    float effect = static_cast<float>(level - expected) * gv->Get("RS_MOTIVE_EFFECT_REHEARSAL");
    // The minimum is applied before the maximum, so if the limits cross, the maximum wins. For
    // example, level 3 against an expected 1 with a factor of 0.1 gives 0.2 before clamping.
    if (effect < gv->Get("RS_MOTIVE_EFFECT_REHEARSAL_MIN"))
        effect = gv->Get("RS_MOTIVE_EFFECT_REHEARSAL_MIN");
    if (effect > gv->Get("RS_MOTIVE_EFFECT_REHEARSAL_MAX"))
        effect = gv->Get("RS_MOTIVE_EFFECT_REHEARSAL_MAX");
    return effect;
}

void SIM_RehearsalVenue::Use()
{
    SIM_GetBand()->CalculateRehearsal();
}

SIM_Permit SIM_RehearsalVenue::MayUse() const { return SIM_GetFinances()->MayPay(cost); }
