/*
 * Builds the skin list from the game's skin folder and the player's mods folder, and keeps the
 * backdrop sprite and the three skin texture names in step with the skin the game link names.
 * Every reader (GetCurrentSkin, Draw, GetCurrentTexture, GetSprite, Initialise) first calls
 * Follow. Follow applies a skin again only when the link's name, or the chooser's skin while the
 * link names none, differs from the last name it followed. NextSkin and PreviousSkin only move the
 * chooser's position, which Follow picks up on its next call.
 */
#include "shell/GUI_Backdrop.h"

#include "engine/GAssert.h"
#include "engine/GFileList.h"
#include "engine/gfx/D3DEngine.h"
#include "port/Paths.h"
#include "shell/GUI_GameLink.h"

#include <algorithm>

namespace {

const char* const kGameSkins = "data/bitmaps/skins/*.*";

} // namespace

// Example: the game folder lists {rock, jazz} and the mods folder {jazz, punk}, giving {rock,
// jazz, punk}.
std::vector<std::string> GUI_ListFolders(const std::vector<std::string>& searchPaths)
{
    std::vector<std::string> names;
    for (const std::string& path : searchPaths) {
        GFileList list;
        list.AddDirectories(path);
        for (auto it = list.Begin(); it != list.End(); ++it) {
            // The listing gives leaf names already; a stray separator would make the name
            // a path that no texture is named after.
            std::string name = *it;
            const size_t slash = name.find_last_of("/\\");
            if (slash != std::string::npos)
                name = name.substr(slash + 1);
            if (name.empty() || name[0] == '.')
                continue;
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
    }
    return names;
}

std::string GUI_SkinTexture(const std::string& skin, SKINTEXTURE which)
{
    // A kind outside the enum falls back to the backdrop suffix. Example: skin "rock" with
    // SKIN_LCD gives "skin_rock_lcd.bmp".
    static const char* const kSuffix[SKIN_TEXTURE_COUNT] = {"_backdrop.bmp", "_lcd.bmp", "_lcd_h.bmp"};
    const int i = which >= 0 && which < SKIN_TEXTURE_COUNT ? which : 0;
    return "skin_" + skin + kSuffix[i];
}

GUI_Backdrop* GUI_GetBackdrop()
{
    // Created on the first call; every later call returns the same instance.
    static GUI_Backdrop* backdrop = new GUI_Backdrop;
    return backdrop;
}

GUI_Backdrop::GUI_Backdrop()
{
    // following_ is still false here, so the first Follow decides afresh even when it names this
    // same first skin.
    LoadList();
    if (!skins_.empty())
        Apply(skins_.front());
}

void GUI_Backdrop::LoadList()
{
    skins_ = GUI_ListFolders({kGameSkins, GetUserFolder() + "/mods/skins/*.*"});
    GAssert(!skins_.empty(), __FILE__, __LINE__);
    position_ = 0;
    // Forgetting the followed name makes the next Follow apply a skin even if the name is
    // unchanged.
    following_ = false;
}

std::string GUI_Backdrop::GetChosenSkin() const
{
    return position_ >= 0 && position_ < int(skins_.size()) ? skins_[size_t(position_)] : std::string();
}

void GUI_Backdrop::Follow()
{
    std::string name = GUI_GetGameLink()->SkinName();
    if (name.empty())
        name = GetChosenSkin();
    // Example: skins {a, b}, the link names "c". The first call warns and shows "a"; later calls
    // with "c" return here, so the warning is not repeated.
    if (following_ && name == followed_)
        return;
    following_ = true;
    followed_ = name;
    if (!skins_.empty() && std::find(skins_.begin(), skins_.end(), name) == skins_.end()) {
        const std::string note = "Skin not installed, using " + skins_.front() + ": " + name;
        GWarning(note.c_str(), __FILE__, __LINE__);
        Apply(skins_.front());
        return;
    }
    Apply(name);
}

void GUI_Backdrop::Apply(const std::string& name)
{
    current_ = name;
    for (int i = 0; i < SKIN_TEXTURE_COUNT; ++i)
        textures_[i] = GUI_SkinTexture(name, SKINTEXTURE(i));
    // No skin at all was reported when the list was made: the backdrop stays blank then
    // rather than asking the renderer for a texture that cannot exist.
    // The sprite finds its texture when it is next drawn, so choosing skins (the new-game
    // menu steps through them) loads no picture.
    sprite_.SetTextureWhenDrawn(current_.empty() ? std::string() : textures_[SKIN_BACKDROP]);
}

const std::string& GUI_Backdrop::GetCurrentSkin()
{
    Follow();
    return current_;
}

void GUI_Backdrop::Initialise()
{
    Follow();
    D3DEngine* d3d = GetD3DEngine();
    sprite_.width = float(d3d->GetScreenWidth());
    sprite_.height = float(d3d->GetScreenHeight());
    sprite_.PlaceLocal(sprite_.width / 2.0f, sprite_.height / 2.0f);
}

void GUI_Backdrop::Draw()
{
    Follow();
    if (sprite_.GetTextureName().empty())
        return;
    sprite_.Draw();
}

const std::string& GUI_Backdrop::GetCurrentTexture(SKINTEXTURE which)
{
    Follow();
    return textures_[which >= 0 && which < SKIN_TEXTURE_COUNT ? which : 0];
}

const CTexturedSprite& GUI_Backdrop::GetSprite()
{
    Follow();
    return sprite_;
}

void GUI_Backdrop::NextSkin()
{
    if (!IsLastSkin())
        ++position_;
}

void GUI_Backdrop::PreviousSkin()
{
    if (!IsFirstSkin())
        --position_;
}

bool GUI_Backdrop::IsFirstSkin() const { return position_ <= 0; }

// An empty list counts as the last skin, so NextSkin leaves position_ at 0.
bool GUI_Backdrop::IsLastSkin() const { return skins_.empty() || position_ >= int(skins_.size()) - 1; }
