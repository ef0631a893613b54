/*
 * Tracks the career stage, from dreamer through amateur and gigging to signed, and gives each
 * stage's translated title and description. CheckForPromotion tests only the condition for the
 * next stage, so one call advances at most one stage, and Promote shows the stage screen. Any
 * stage number from outside is clamped into range before it is stored or used as an index.
 */
#include "sim/SIM_GameMode.h"

#include "career/SIM_RecordingStudio.h"
#include "career/SIM_Song.h"
#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Screens.h"

#include <algorithm>

namespace {
// Indexed by stage number, so their order must follow the stage numbering.
const char* const kTitleKeys[SIM_GameMode::NumModes] = {"GAMEMODE_DREAMER", "GAMEMODE_AMATEUR",
                                                        "GAMEMODE_GIGGING", "GAMEMODE_SIGNED"};
const char* const kTextKeys[SIM_GameMode::NumModes] = {"GAMEMODE_DREAMER_TEXT", "GAMEMODE_AMATEUR_TEXT",
                                                       "GAMEMODE_GIGGING_TEXT", "GAMEMODE_SIGNED_TEXT"};

int ClampStage(int stage)
{
    // Keeps every lookup into the key arrays within bounds.
    return std::clamp(stage, 0, SIM_GameMode::NumModes - 1);
}
}

SIM_GameMode* SIM_GetGameMode()
{
    static SIM_GameMode* instance = new SIM_GameMode;
    return instance;
}

const char* SIM_GameMode::TitleKey(int stage)
{
    return kTitleKeys[ClampStage(stage)];
}

const char* SIM_GameMode::TextKey(int stage)
{
    return kTextKeys[ClampStage(stage)];
}

void SIM_GameMode::Reset()
{
    mode = DREAMER;
}

void SIM_GameMode::SetCurrentMode(int stage)
{
    // An out-of-range stage is warned about, then stored at the nearest end.
    if (stage != ClampStage(stage))
        GWarning(("Career stage out of range: " + std::to_string(stage)).c_str(), __FILE__, __LINE__);
    mode = ClampStage(stage);
}

std::string SIM_GameMode::GetTitle() const
{
    return GTranslation::GetString(TitleKey(mode));
}

std::string SIM_GameMode::GetDescription() const
{
    return GTranslation::GetString(TextKey(mode));
}

void SIM_GameMode::CheckForPromotion()
{
    // Any mode other than the first three lands in the default branch.
    switch (mode) {
    case DREAMER: CheckForAmateur(); break;
    case AMATEUR: CheckForGigging(); break;
    case GIGGING: CheckForSigned(); break;
    default: CheckForStar(); break;
    }
}

void SIM_GameMode::CheckForAmateur()
{
    if (SIM_GetBand()->Valid())
        Promote(AMATEUR);
}

void SIM_GameMode::CheckForGigging()
{
    if (SIM_GetBand()->Valid() && SIM_Song::EnoughSongsToGig())
        Promote(GIGGING);
}

void SIM_GameMode::CheckForSigned()
{
    if (SIM_GetRecordCompany()->IsSigned())
        Promote(SIGNED);
}

void SIM_GameMode::CheckForStar()
{
    // Signed is the last stage: there is nothing further to reach.
}

void SIM_GameMode::Promote(MODE next)
{
    mode = next;
    // The stage screen is shown on every promotion, right after the mode changes.
    SIM_GetScreens()->ShowCareerStage();
}
