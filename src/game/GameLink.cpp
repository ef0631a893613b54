#include "game/GameLink.h"

#include "show/GUI_JigSaw.h"
#include "show/GUI_MixingGame.h"
#include "show/GUI_Practice.h"
#include "sim/SIM_FunctionTable.h"
#include "sim/SIM_PlayerOptions.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_SIM.h"
#include "sim/SIM_Statistics.h"
#include "windows/GUI_BookGig.h"
#include "windows/GUI_EffectListWatcher.h"
#include "windows/GUI_NewAlbum.h"
#include "windows/GUI_Shopping.h"

GameLink* GetGameLink()
{
    static GameLink* link = new GameLink;
    return link;
}

void GameLink::EndDay() { SIM_GetSim()->EndDay(); }

std::string GameLink::PlayerForeName() { return SIM_GetRiza()->GetForeName(); }

void GameLink::CountClick() { SIM_GetStatistics()->ChangeCounter(1, SIM_Statistics::CLICKS); }

void GameLink::TriggerHook(const std::string& name) { SIM_GetFunctionTable()->Trigger(name); }

std::vector<std::string> GameLink::TimedHintsDue() { return SIM_GetSim()->TimedHintsDue(); }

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

void GameLink::OpenShop() { GUI_Shopping::Create(); }

void GameLink::OpenPractice() { GUI_Practice::Create(); }

void GameLink::OpenJigSaw(SIM_Song* song, bool checkClassic) { GUI_JigSaw::Create(song, checkClassic); }

void GameLink::OpenMixingGame() { GUI_MixingGame::Create(); }

void GameLink::OpenEffectListWatcher(const std::vector<SIM_Effect*>* effects, const char* title)
{
    GUI_EffectListWatcher::Create(effects, title);
}
