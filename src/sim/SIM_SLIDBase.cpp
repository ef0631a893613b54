/*
 * Gives every SIM_SLIDBase a save/load id from a rising counter and keeps a list of live objects,
 * so a saved id can be turned back into its object. Construction registers and numbers the object,
 * and destruction removes it from the list.
 */
#include "sim/SIM_SLIDBase.h"

#include "engine/GAssert.h"
#include "engine/GDebugEngine.h"

#include <algorithm>
#include <set>

std::vector<SIM_SLIDBase*> SIM_SLIDBase::All;
int SIM_SLIDBase::TopSLID = 0;

namespace {
// Ids already reported as unresolved in this round.
std::set<int>& ReportedIds()
{
    static std::set<int> ids;
    return ids;
}
} // namespace

SIM_SLIDBase::SIM_SLIDBase()
{
    All.push_back(this);
    SLID = CreateSLID();
}

SIM_SLIDBase::~SIM_SLIDBase()
{
    auto it = std::find(All.begin(), All.end(), this);
    if (it != All.end())
        All.erase(it);
}

SIM_SLIDBase* SIM_SLIDBase::GetBySLID(int id)
{
    for (SIM_SLIDBase* object : All)
        if (object->SLID == id)
            return object;
    DebugOutF("Failure to find Save/Load ID %d", id);
    // The debug line is written on every miss, but each id raises the error only once until
    // ForgetUnresolved empties the set.
    if (ReportedIds().insert(id).second)
        GError("Failure to find Save/Load ID", __FILE__, __LINE__);
    return nullptr;
}

void SIM_SLIDBase::ForgetUnresolved()
{
    ReportedIds().clear();
}

int SIM_SLIDBase::CreateSLID()
{
    GAssert(TopSLID >= 0 && TopSLID < MaxSLID, __FILE__, __LINE__);
    // Post-increment: with TopSLID at 7 this object gets 7 and the next gets 8.
    return TopSLID++;
}

void SIM_SLIDBase::SetTopSLID(int id)
{
    GAssert(id >= 0 && id < MaxSLID, __FILE__, __LINE__);
    TopSLID = id;
}
