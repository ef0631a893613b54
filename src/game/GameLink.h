#pragma once
// The game's side of the framework's and the screens' door up: the day's end, the
// player's name and avatar, the skin, the click count, named hooks, the timed hints and the sound
// options come from the simulation, and the screens of another screen folder open from here.
#include "shell/GUI_GameLink.h"

class GameLink : public GUI_GameLink {
public:
    void EndDay() override;
    std::string PlayerForeName() override;
    std::string PlayerAvatar() override;
    std::string SkinName() override;
    void CountClick() override;
    void TriggerHook(const std::string& name) override;
    std::vector<std::string> TimedHintsDue() override;
    std::vector<std::string> TimedHintsStillTrue() override;
    std::string HintText(const std::string& key) override;
    GUI_Sounds::Settings SoundSettings() override;

    void OpenBookGig() override;
    void OpenNewAlbum() override;
    void OpenJigSaw(int songId, bool checkClassic) override;
    void OpenMixingGame() override;
    void OpenEffectListWatcher(const std::string& list) override;
    void RefreshSongList() override;
    void PostponeDailyOptions(GUI_WindowBase* window) override;
    void ResumeDailyOptions(GUI_WindowBase* window) override;
    GUI_WindowBase* OpenRecordCompanyOffer() override;
    GUI_WindowBase* ShowCaption(const std::string& text, GUI_Callback whenRead) override;
};

// The game's link (installed by Game::InitApp).
GameLink* GetGameLink();
