#pragma once
// The choices the player made on the new-game menu. The avatar and the player's and the
// band's names are only what the next new game starts from: the game in progress keeps its
// own (the player character's portrait and name, the band's name). The skin is the game's
// own: a new game takes the menu's, a saved game carries it.
#include "sim/SIM_Permit.h"

#include <string>

class SIM_GameConfig {
public:
    void SetAvatarTexture(const std::string& texture) { avatarTexture = texture; }
    void SetAvatarName(const std::string& name) { avatarName = name; }
    void SetBandName(const std::string& name) { bandName = name; }
    void SetSkin(const std::string& name) { skin = name; }
    std::string GetAvatarTexture() const { return avatarTexture; }
    std::string GetAvatarName() const { return avatarName; }
    std::string GetBandName() const { return bandName; }
    std::string GetSkin() const { return skin; }

    // Whether a new game may start under these names: each holds more than blanks; when
    // not, which of them is missing.
    static SIM_Permit MayStartWith(const std::string& playerName, const std::string& bandName);

private:
    std::string avatarTexture;
    std::string avatarName;
    std::string bandName;
    std::string skin;
};

SIM_GameConfig* SIM_GetGameConfig();
