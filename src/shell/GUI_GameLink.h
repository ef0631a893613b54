#pragma once
// The one door from the framework and the screens up to the game built on them. The
// framework never includes the simulation, and no screen folder (menus, mainscreen,
// windows, show) includes another: what they need of the game or of another folder's
// screens goes through the GUI_GameLink that the game installs at start-up, as the
// simulation reaches the screens through SIM_Screens. Its signatures carry no simulation
// type. Until one is installed nothing of a game answers: no
// day ends, the player has no name, no screen opens and the sounds play at full volume.
#include "shell/GUI_Callback.h"
#include "shell/GUI_Sounds.h"

#include <string>
#include <vector>

class GUI_WindowBase;

class GUI_GameLink {
public:
    virtual ~GUI_GameLink() = default;

    // ---- The framework ----
    // A day's activity is over: the simulation counts it and may run the end-of-day pass.
    virtual void EndDay() {}
    // The player character's forename, as messages greet the player.
    virtual std::string PlayerForeName() { return ""; }
    // The player character's avatar picture as the game keeps it ("" when none is chosen).
    virtual std::string PlayerAvatar() { return ""; }
    // The game's skin ("" when the game names none).
    virtual std::string SkinName() { return ""; }
    // One more click of the player's, for the statistics.
    virtual void CountClick() {}
    // Runs the named hook (a hint's on-open or on-close); an unknown name is reported.
    virtual void TriggerHook(const std::string&) {}
    // The keys of the timed hints the game's state calls for now.
    virtual std::vector<std::string> TimedHintsDue() { return {}; }
    // The keys of the timed hints whose news is still true, whatever the turn.
    virtual std::vector<std::string> TimedHintsStillTrue() { return {}; }
    // The words of a hint that follow the game as it stands (the broke tip's advice); empty
    // for a hint whose words are its row's own text.
    virtual std::string HintText(const std::string& /*key*/) { return ""; }
    // The volumes and the music switch, from the player's options.
    virtual GUI_Sounds::Settings SoundSettings() { return {}; }

    // ---- Screens of another screen folder ----
    // The control panel's activities (the shop and the practice game are named hooks).
    virtual void OpenBookGig() {}
    virtual void OpenNewAlbum() {}
    // The song-writing jigsaw for the song of that save/load id; checkClassic: a new
    // song, which may be a classic. An id that names no song opens nothing.
    virtual void OpenJigSaw(int /*songId*/, bool /*checkClassic*/) {}
    // The studio's mixing game.
    virtual void OpenMixingGame() {}
    // The developer's watch over the effects of the named list ("fame"); an unknown name
    // opens nothing.
    virtual void OpenEffectListWatcher(const std::string& /*list*/) {}
    // The song list shows the songs as they are now.
    virtual void RefreshSongList() {}
    // The day's page waits while the window is open (an offer or a notice that came in
    // the night), until the window lets it go; the page is built then if it was due.
    virtual void PostponeDailyOptions(GUI_WindowBase*) {}
    virtual void ResumeDailyOptions(GUI_WindowBase*) {}
    // Opens the record company's offer; the window, or null when none opened.
    virtual GUI_WindowBase* OpenRecordCompanyOffer() { return nullptr; }
    // Shows a caption (queued behind one on screen); whenRead is called once the captions
    // waiting now are read. The caption screen, or null when there is none.
    virtual GUI_WindowBase* ShowCaption(const std::string&, GUI_Callback /*whenRead*/) { return nullptr; }
};

// The installed link; a GUI_GameLink that does nothing until something else is installed.
GUI_GameLink* GUI_GetGameLink();
// Installs a link (the caller keeps ownership); nullptr restores the one that does nothing.
void GUI_SetGameLink(GUI_GameLink* link);
