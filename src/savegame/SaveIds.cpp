// Ids: the save/load id counter, and the ids the loader hands out and looks up.
#include "savegame/SIM_LoadGame.h"

#include "career/SIM_Song.h"
#include "savegame/SIM_SaveGame.h"
#include "savegame/SaveDomains.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_SLIDBase.h"

using namespace SaveFormat;
using namespace SaveDomains;

int SIM_SaveGame::CreateSLID()
{
    return SIM_SLIDBase::CreateSLID();
}

void SIM_SaveGame::SetSLID(int id)
{
    SIM_SLIDBase::SetTopSLID(id);
}

bool SIM_LoadGame::ClaimId(int id, const char* what, bool leftOut)
{
    if (id < 0 || id >= SIM_SLIDBase::MaxSLID || usedIds.count(id)) {
        const std::string text = std::string(what) + " with a bad or repeated id " + std::to_string(id);
        if (leftOut)
            Drop(what, text + " skipped");
        else
            Problem(text + ": another id is given");
        return false;
    }
    usedIds[id] = true;
    return true;
}

SIM_Musician* SIM_LoadGame::FindMusician(int id) const
{
    auto it = musicians.find(id);
    if (it == musicians.end()) {
        Problem("no musician has id " + std::to_string(id));
        return nullptr;
    }
    return it->second;
}

SIM_Song* SIM_LoadGame::FindSong(int id) const
{
    auto it = songs.find(id);
    if (it == songs.end()) {
        Problem("no song has id " + std::to_string(id));
        return nullptr;
    }
    return it->second;
}
