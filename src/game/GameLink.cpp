/*
 * Joins the framework's and the screens' requests to the game: every method here either forwards
 * to a simulation singleton (the day's end, the player, the skin, statistics, hooks, hints, sound
 * options) or opens a window whose code lives in another screen folder. The link holds no state of
 * its own, so any call order works once it is installed.
 */
#include "game/GameLink.h"

#include "mainscreen/GUI_DailyOptions.h"
#include "menus/GUI_FMVScreen.h"
#include "show/GUI_JigSaw.h"
#include "show/GUI_MixingGame.h"
#include "career/SIM_Song.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_GameConfig.h"
#include "sim/SIM_FunctionTable.h"
#include "sim/SIM_PlayerOptions.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_SIM.h"
#include "sim/SIM_Statistics.h"
#include "windows/GUI_BookGig.h"
#include "windows/GUI_EffectListWatcher.h"
#include "windows/GUI_NewAlbum.h"
#include "windows/GUI_RecordCompanyOffer.h"
#include "windows/GUI_SongList.h"

GameLink* GetGameLink()
{
    // Built on the first call and never deleted, so every caller gets the same link for the whole
    // process.
    static GameLink* link = new GameLink;
    return link;
}

void GameLink::EndDay() { SIM_GetSim()->EndDay(); }

std::string GameLink::PlayerForeName() { return SIM_GetRiza()->GetForeName(); }

std::string GameLink::PlayerAvatar() { return SIM_GetRiza()->GetPortraitTexture(); }

std::string GameLink::SkinName() { return SIM_GetGameConfig()->GetSkin(); }

void GameLink::CountClick() { SIM_GetStatistics()->ChangeCounter(1, SIM_Statistics::CLICKS); }

void GameLink::TriggerHook(const std::string& name) { SIM_GetFunctionTable()->Trigger(name); }

std::vector<std::string> GameLink::TimedHintsDue() { return SIM_GetSim()->TimedHintsDue(); }

std::vector<std::string> GameLink::TimedHintsStillTrue() { return SIM_GetSim()->TimedHintsStillTrue(); }

std::string GameLink::HintText(const std::string& key) { return SIM_SIM::TimedHintText(key); }

GUI_Sounds::Settings GameLink::SoundSettings()
{
    const SIM_PlayerOptions* options = SIM_GetPlayerOptions();
    GUI_Sounds::Settings settings;
    settings.masterVolume = options->Get(SIM_PlayerOptions::OPTION_MASTERVOLUME);
    settings.musicVolume = options->Get(SIM_PlayerOptions::OPTION_MUSICVOLUME);
    settings.musicOn = options->GetToggle(SIM_PlayerOptions::TOGGLE_MUSIC);
    return settings;
}

void GameLink::OpenBookGig() { GUI_BookGig::Create(); }

void GameLink::OpenNewAlbum() { GUI_NewAlbum::Create(); }

void GameLink::OpenJigSaw(int songId, bool checkClassic)
{
    // A linear search of every song by its SLID; an id that matches no song opens nothing.
    for (SIM_Song* song : SIM_Song::All) {
        if (song->GetSLID() == songId) {
            GUI_JigSaw::Create(song, checkClassic);
            return;
        }
    }
}

void GameLink::OpenMixingGame() { GUI_MixingGame::Create(); }

void GameLink::OpenEffectListWatcher(const std::string& list)
{
    // Only the "fame" list is known; any other name opens nothing.
    if (list == "fame")
        GUI_EffectListWatcher::Create(&SIM_GetFame()->GetEffects(), "fame");
}

void GameLink::RefreshSongList() { GUI_GetSongList()->Refresh(); }

void GameLink::PostponeDailyOptions(GUI_WindowBase* window) { GUI_GetDailyOptions()->AddPostponeWindow(window); }

void GameLink::ResumeDailyOptions(GUI_WindowBase* window) { GUI_GetDailyOptions()->RemovePostponeWindow(window); }

GUI_WindowBase* GameLink::OpenRecordCompanyOffer()
{
    GUI_RecordCompanyOffer::Create();
    // The caller gets whatever window pointer the class's static holds after Create, which is the
    // window just opened.
    return GUI_RecordCompanyOffer::PTheWindow;
}

GUI_WindowBase* GameLink::ShowCaption(const std::string& text, GUI_Callback whenRead)
{
    // There is one FMV screen object, so each call initialises it again with the new text and the
    // new callback.
    GUI_FMVScreen* caption = GUI_GetFMV();
    caption->Initialise(text);
    caption->CallWhenRead(whenRead);
    return caption;
}
