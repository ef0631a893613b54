#pragma once
// The in-game scene's backdrop and the skins that pick it: a skin is a folder name, found
// in the game's skin folder and in the player's own mods folder, that names the backdrop
// and the two LCD panel textures.
#include "engine/gfx/BaseSprite.h"

#include <string>
#include <vector>

enum SKINTEXTURE { SKIN_BACKDROP = 0, SKIN_LCD = 1, SKIN_LCD_H = 2, SKIN_TEXTURE_COUNT = 3 };

// The leaf folder names matching each search pattern ("folder/*.*"), in pattern order and
// the listing's order within one folder; hidden folders are left out and a name found
// twice keeps its first place. A missing folder adds nothing.
std::vector<std::string> GUI_ListFolders(const std::vector<std::string>& searchPaths);

// The texture names of a skin: "skin_" + name + "_backdrop.bmp", "_lcd.bmp", "_lcd_h.bmp".
std::string GUI_SkinTexture(const std::string& skin, SKINTEXTURE which);

class GUI_Backdrop {
public:
    GUI_Backdrop();
    virtual ~GUI_Backdrop() = default;

    // Lists the skins of the game's folder, then those of the player's mods folder; the
    // chooser goes back to the first. An empty list is reported.
    void LoadList();
    // The skin shown: the game's, as the game link names it, or the chooser's while the
    // game names none. A skin not installed (a save from another machine) shows as the
    // first skin, with one warning per change; the game keeps the name it has.
    const std::string& GetCurrentSkin();
    // Stretches the backdrop over the whole screen.
    void Initialise();
    void Draw();
    const std::string& GetCurrentTexture(SKINTEXTURE which);
    const CTexturedSprite& GetSprite();

    // The new-game menu's chooser, which a new game takes its skin from.
    void NextSkin();
    void PreviousSkin();
    bool IsFirstSkin() const;
    bool IsLastSkin() const;
    // The chooser's skin ("" when none is installed).
    std::string GetChosenSkin() const;

    const std::vector<std::string>& GetSkins() const { return skins_; }
    int GetPosition() const { return position_; }

private:
    // Follows the skin named when it changed since last asked.
    void Follow();
    void Apply(const std::string& name);

    std::vector<std::string> skins_;
    int position_ = 0;
    std::string followed_;
    bool following_ = false;
    CTexturedSprite sprite_;
    std::string current_;
    std::string textures_[SKIN_TEXTURE_COUNT];
};

GUI_Backdrop* GUI_GetBackdrop();
