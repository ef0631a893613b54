/*
 * Validates the player and band names chosen on the new-game menu and holds the menu's choices in
 * a singleton that is created on first use.
 */
#include "sim/SIM_GameConfig.h"

#include "engine/GTranslation.h"

namespace {
// Only spaces and tabs count as blank, and an empty name is blank too.
bool IsBlank(const std::string& name) { return name.find_first_not_of(" \t") == std::string::npos; }
}

SIM_Permit SIM_GameConfig::MayStartWith(const std::string& playerName, const std::string& bandName)
{
    const bool player = IsBlank(playerName), band = IsBlank(bandName);
    // Both names missing get their own message before the single cases are checked.
    if (player && band)
        return SIM_Permit::No(GTranslation::GetString("MENU_START_NONAMES_TOOLTIP"));
    if (player)
        return SIM_Permit::No(GTranslation::GetString("MENU_START_NOPLAYERNAME_TOOLTIP"));
    if (band)
        return SIM_Permit::No(GTranslation::GetString("MENU_START_NOBANDNAME_TOOLTIP"));
    return SIM_Permit::Yes();
}

SIM_GameConfig* SIM_GetGameConfig()
{
    static SIM_GameConfig* config = new SIM_GameConfig;
    return config;
}
