/*
 * Keeps endorsement deals in two registries: All holds the deals still available and Offered those
 * already answered. Open rebuilds All from the shared spreadsheet rows. Accept or Reject moves a
 * deal to Offered, and Accept also pays the amount, may cut fame and renames the band with the
 * sponsor. Each destructor removes its deal from both lists.
 */
#include "career/SIM_Endorsement.h"

#include "engine/CSpreadsheet.h"
#include "engine/GRandom.h"
#include "engine/GTranslation.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Screens.h"

#include <algorithm>

std::vector<SIM_Endorsement*> SIM_Endorsement::All;
std::vector<SIM_Endorsement*> SIM_Endorsement::Offered;

namespace {
void Remove(std::vector<SIM_Endorsement*>& list, SIM_Endorsement* e)
{
    list.erase(std::remove(list.begin(), list.end(), e), list.end());
}
}

SIM_Endorsement::SIM_Endorsement()
{
    All.push_back(this);
}

SIM_Endorsement::~SIM_Endorsement()
{
    Remove(All, this);
    Remove(Offered, this);
}

void SIM_Endorsement::Open()
{
    Close();
    // Read again at every new game and load; the rows are kept while the file is unchanged.
    const std::shared_ptr<const CSpreadsheet> sheet = CSpreadsheet::Shared(File);
    for (const std::string& row : *sheet)
        (new SIM_Endorsement)->ReadRow(row);
}

void SIM_Endorsement::Close()
{
    // These loops end only because each destructor takes its deal off the list.
    while (!All.empty())
        delete All.front();
    while (!Offered.empty())
        delete Offered.front();
}

SIM_Endorsement* SIM_Endorsement::GetByName(const std::string& n)
{
    for (SIM_Endorsement* e : All)
        if (e->name == n)
            return e;
    return nullptr;
}

bool SIM_Endorsement::MarkOffered(const std::string& n)
{
    SIM_Endorsement* e = GetByName(n);
    // Returns false when no deal of that name is still in All.
    return e && e->MoveToOffered();
}

void SIM_Endorsement::ReadRow(const std::string& row)
{
    // Short rows keep their defaults rather than reading past the row's end.
    CSV csv;
    csv.Initialise(row, ',');
    csv.GetNextToken(); // the row marker
    if (!csv.Finished())
        name = csv.GetNextString();
    if (!csv.Finished())
        amount = csv.GetNextFloat();
    if (!csv.Finished())
        text = "\"" + csv.GetNextString() + "\"";
    if (!csv.Finished())
        fameHitChance = csv.GetNextFloat();
}

bool SIM_Endorsement::MoveToOffered()
{
    auto it = std::find(All.begin(), All.end(), this);
    // Fails for a deal already answered, so a deal moves only once.
    if (it == All.end())
        return false;
    All.erase(it);
    Offered.push_back(this);
    return true;
}

bool SIM_Endorsement::IsAnswered() const
{
    return std::find(Offered.begin(), Offered.end(), this) != Offered.end();
}

float SIM_Endorsement::Accept()
{
    // An answered deal pays nothing again and returns a zero hit.
    if (IsAnswered())
        return 0.0f;
    SIM_GetFinances()->AddCash(amount, SIM_Finances::ENDORSEMENTS);
    const float fame = SIM_GetFame()->GetFame();
    // With over 3000 cash and over 100 fame the chance grows by half, so 0.2 becomes 0.3.
    if (SIM_GetFinances()->GetCash() > 3000.0f && fame > 100.0f)
        fameHitChance *= 1.5f;
    float hit = 0.0f;
    if (GRandom::IsChance(fameHitChance)) {
        // Example: at fame 200 a hit of 0.2 adds an effect of -40 fame; when no hit happens, the
        // returned hit is 0.
        hit = GRandom::RandReal(0.15f, 0.32f);
        SIM_GetFame()->AddEffect(-(fame * hit), SIM_GetGlobalVariables()->Get("RS_ENDORSEMENT_FAMEHIT_DEGRADE"), name);
        SIM_GetScreens()->PlaySound("data/sounds/crowd_small_boo2.ogg");
    }
    MoveToOffered();
    std::string sponsored = GTranslation::GetString("SPONSORED_NAME");
    GTranslation::ReplaceToken(sponsored, "<BANDNAME>", SIM_GetBand()->GetName());
    GTranslation::ReplaceToken(sponsored, "<SPONSOR>", name);
    // The sponsored name is cut to its first 1023 characters.
    SIM_GetBand()->SetSponsoredname(sponsored.substr(0, 1023));
    return hit;
}

void SIM_Endorsement::Reject()
{
    MoveToOffered();
}
