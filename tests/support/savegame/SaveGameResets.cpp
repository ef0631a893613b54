// Linked whole into every test program of the save files and the layers above them.
#include "support/savegame/SaveGameResets.h"

#include "savegame/SIM_LoadGame.h"
#include "savegame/SIM_SaveGame.h"
#include "support/TestResets.h"
#include "support/sim/SimResets.h"

void ResetSaveGame()
{
    Renew(SIM_GetSaveGame());
    Renew(SIM_GetLoadGame());
    ResetSimulation();
}

namespace {
const bool installed = (InstallTestReset(TestLayer::SaveGame, ResetSaveGame), true);
}
