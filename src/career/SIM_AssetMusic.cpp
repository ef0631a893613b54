/*
 * Keeps every record in All, reads the song element it unlocks and its track titles, and tracks
 * progress as tracks heard over titles. Listen adds a track, inspires the player character and
 * opens the listening window. SetTracksListenedTo recomputes the fraction and unlocks the element
 * once it reaches 1.
 */
#include "career/SIM_AssetMusic.h"

#include "career/SIM_SongElement.h"
#include "engine/CSpreadsheet.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_NamedValue.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_Screens.h"

#include <algorithm>

std::vector<SIM_AssetMusic*> SIM_AssetMusic::All;

SIM_AssetMusic::SIM_AssetMusic()
{
    typeName = "recorded_music";
    All.push_back(this);
}

SIM_AssetMusic::~SIM_AssetMusic()
{
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
}

void SIM_AssetMusic::LoadAssetSpecificData(CSV& row)
{
    // A missing element is reported once, here, by the lookup; the record then unlocks
    // nothing.
    unlock = SIM_SongElement::GetByName(row.GetNextString());
    // Titles are trimmed at the end only and wrapped in double quotes, and empty pieces are
    // skipped, so "a,,b" gives two titles.
    for (const std::string& piece : SplitAtCommas(row.GetNextToken())) {
        const std::string title = TrimEnd(piece);
        if (!title.empty()) // an empty cell is a record without titles
            trackTitles.push_back("\"" + title + "\"");
    }
}

void SIM_AssetMusic::Clicked()
{
    SIM_GetScreens()->OpenAssetMusic(this);
}

void SIM_AssetMusic::Listen()
{
    // This is read before the progress changes, because reaching the last track unlocks the
    // element and would make it count as known. Example: with 4 titles and 3 heard, the fourth
    // listen sets 1.0, and the flag is true only if the element was usable before.
    const bool knownBefore = unlock && unlock->IsAvailable();
    SetTracksListenedTo(tracksListenedTo + 1);
    taughtKnownIdea = knownBefore && listenedPercentage >= 1.0f;
    SIM_GlobalVariable* values = SIM_GetGlobalVariables();
    SIM_GetRiza()->ApplyEffect("inspiration", values->Get("RS_LISTEN_ALBUM_INSPIRATION"),
                               values->Get("RS_LISTEN_ALBUM_INSPIRATION_DEGRADE"), "listen to album");
    SIM_GetScreens()->OpenAlbumListen(this);
}

SIM_Permit SIM_AssetMusic::MayListen(const SIM_AssetMusic* record)
{
    if (!IsOwned(record))
        return SIM_Permit::No(GTranslation::GetString("ASSETMUSIC_LISTEN_NOTOWNED_TOOLTIP"));
    if (record->listenedPercentage >= 1.0f)
        return SIM_Permit::No(GTranslation::GetString("ASSETMUSIC_LISTEN_DONE_TOOLTIP"));
    return SIM_Permit::Yes();
}

void SIM_AssetMusic::SetTracksListenedTo(int count)
{
    // Negative counts become 0 and the fraction is clamped, so 6 heard of 4 titles still reads
    // 1.0; each call at 1.0 unlocks the element again.
    tracksListenedTo = std::max(count, 0);
    listenedPercentage = trackTitles.empty()
        ? 0.0f
        : SIM_ClampValue(static_cast<float>(tracksListenedTo) / static_cast<float>(trackTitles.size()), 0.0f, 1.0f);
    if (listenedPercentage >= 1.0f && unlock) {
        unlock->UnlockElement(nullptr);
        SIM_GetScreens()->RefreshAssets();
    }
}

bool SIM_AssetMusic::IdeaKnown() const
{
    return !unlock || unlock->IsAvailable();
}

const char* SIM_AssetMusic::UnlockLabelKey() const
{
    // With no element IdeaKnown is true, yet the window still uses the unlock label while the shop
    // card shows the known label.
    return unlock && IdeaKnown() ? "LISTENALBUM_KNOWN_IDEA" : "ASSETMUSIC_UNLOCKS";
}

const char* SIM_AssetMusic::CardIdeaKey() const
{
    return IdeaKnown() ? "LISTENALBUM_KNOWN_IDEA" : "RS_LISTEN_ALBUM_UNLOCKED";
}
