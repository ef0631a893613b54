/*
 * Loads personalities from a spreadsheet and keeps every live one in the static All list, which
 * the constructor joins and the destructor leaves. Open rebuilds the whole set and Close frees it.
 * Lookups by name or at random read All, so Open must run before them.
 */
#include "sim/SIM_Personality.h"

#include "engine/CSpreadsheet.h"
#include "engine/GAssert.h"
#include "engine/GDebugEngine.h"
#include "engine/GRandom.h"

#include <algorithm>

std::vector<SIM_Personality*> SIM_Personality::All;

SIM_Personality::SIM_Personality(const std::string& n, const std::string& gui, const std::string& desc)
    : guiname(gui), name(n), description(desc)
{
    All.push_back(this);
}

SIM_Personality::~SIM_Personality()
{
    auto it = std::find(All.begin(), All.end(), this);
    if (it != All.end())
        All.erase(it);
}

void SIM_Personality::Open()
{
    // Without this a second Open would add every personality again beside the first set.
    Close();
    std::unique_ptr<CSpreadsheet> sheet = CSpreadsheet::Create(File);
    for (const std::string& row : *sheet) {
        CSV csv;
        csv.Initialise(row, ',');
        csv.GetNextToken(); // the row marker
        std::string n = csv.GetNextString();
        std::string gui = csv.GetNextString();
        std::string desc = csv.GetNextString();
        new SIM_Personality(n, gui, desc);
    }
}

void SIM_Personality::Close()
{
    // The loop ends only because each destructor erases itself from All, so the next front is a
    // different personality.
    while (!All.empty())
        delete All.front();
}

SIM_Personality* SIM_Personality::GetByName(const std::string& name)
{
    GAssert(!All.empty(), __FILE__, __LINE__);
    for (SIM_Personality* personality : All)
        if (personality->name == name)
            return personality;
    DebugOutF("failed to find personality: (%s)", name.c_str());
    return nullptr;
}

SIM_Personality* SIM_Personality::GetRandom()
{
    if (All.empty()) {
        GAssert(false, __FILE__, __LINE__);
        return nullptr;
    }
    return All[GRandom::RandIndex(All.size())];
}
