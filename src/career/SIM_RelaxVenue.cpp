/*
 * Loads the relax places from their table onto All, one per row in file order. A visit pays the
 * price per member times the current line-up and applies the place's modifiers at full weight.
 */
#include "career/SIM_RelaxVenue.h"

#include "career/SIM_RehearsalVenue.h"

#include "engine/CSpreadsheet.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Finances.h"

#include <algorithm>

std::vector<SIM_RelaxVenue*> SIM_RelaxVenue::All;

SIM_RelaxVenue::SIM_RelaxVenue()
{
    All.push_back(this);
}

SIM_RelaxVenue::~SIM_RelaxVenue()
{
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
}

void SIM_RelaxVenue::Open()
{
    Close();
    std::unique_ptr<CSpreadsheet> sheet = CSpreadsheet::Create(File);
    for (const std::string& row : *sheet)
        (new SIM_RelaxVenue)->ReadRow(row);
}

void SIM_RelaxVenue::Close()
{
    // The destructor erases the place from All, so deleting the front until All is empty removes
    // every place.
    while (!All.empty())
        delete All.front();
}

void SIM_RelaxVenue::ReadRow(const std::string& row)
{
    CSV csv;
    csv.Initialise(row, ',');
    csv.GetNextToken(); // the row marker
    name = csv.GetNextString();
    guiname = csv.GetNextString();
    description = csv.GetNextString();
    costPerMember = csv.GetNextFloat();
    texture = csv.GetNextString();
    icon = csv.GetNextString();
    debugname = name;
    SIM_ReadModifierCells(csv, *this);
}

float SIM_RelaxVenue::GetCost() const
{
    // A band with no members pays nothing; three members at 20 pay 60.
    return costPerMember * static_cast<float>(SIM_GetBand()->GetMembers().size());
}

void SIM_RelaxVenue::Use()
{
    SIM_GetFinances()->SpendCash(GetCost(), SIM_Finances::RELAXING);
    ApplyModifiers(1.0f);
}

// Checks the cost of the line-up as it stands at call time.
SIM_Permit SIM_RelaxVenue::MayUse() const { return SIM_GetFinances()->MayPay(GetCost()); }
