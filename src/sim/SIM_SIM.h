#pragma once
// The root of the simulation: opens the tables that live for the whole run, starts a new
// game, closes everything at shutdown, and owns the day turn: it counts the day's
// activities and, when they are used up, runs the end-of-day pass in its fixed order.

#include "port/Version.h"

#include <functional>
#include <string>
#include <vector>

// Whether the day's simulation is running (0) or not (1); only saved and restored.
enum TURNMODE { TURNMODE_DAY = 0, TURNMODE_IDLE = 1 };

class SIM_SIM {
public:
    SIM_SIM() = default;
    SIM_SIM(const SIM_SIM&) = delete;
    SIM_SIM& operator=(const SIM_SIM&) = delete;
    virtual ~SIM_SIM() = default;

    // Opens the balance values, the player options, the random seed and the lasting
    // tables; does nothing when already open.
    void Open();
    // Starts a new game.
    void Reset();
    // Empties the career a game holds: stage, daily options and messages, gigs, the record deal,
    // the band, its musicians, songs, rehearsals and albums, the chosen studio; every portrait
    // is free again. A new game and a load start here.
    void ClearCareer();
    // Releases the tables at shutdown; a new Open may follow.
    void Close();
    // Counts one activity; ends the day once the day's activities are used up. Ignored
    // while the pass is running.
    void EndDay();
    // Runs the end-of-day pass at once, whatever the count.
    static void ReallyEndDay();
    // The end-of-day pass. A call made while a pass is running (from a step of the pass)
    // is ignored rather than nested.
    void Process();

    void CalculateMaxActivities() { max_acts = 1; }
    void SetMode(TURNMODE m) { mode = m; }
    TURNMODE GetMode() const { return mode; }
    int GetTurnCount() const { return turncount; }
    void SetTurnCount(int n) { turncount = n; }
    int GetActivitiesRemaining() const { return max_acts - acts; }
    int GetActivities() const { return acts; }
    void SetActivities(int n) { acts = n; }
    int GetMaxActivities() const { return max_acts; }
    void SetMaxActivities(int n) { max_acts = n; }
    bool IsEvening() const;
    bool IsTenYearsUp() const { return tenyearsup; }
    void SetTenYearsUp(bool up) { tenyearsup = up; }
    // The verdict on the career: the career's last day brings it up, and while it stands
    // days still pass but the day's simulation does not run. It stands until the player
    // plays on or leaves the game; a new or loaded game starts without it.
    void ActivateEndGame();
    void DeactivateEndGame() { endGameActive = false; }
    bool IsEndGameActive() const { return endGameActive; }
    bool IsOpened() const { return opened; }
    // The timed hints the game calls for now, checked at the end of each day's pass:
    // "timed_audition" on turn 4 with no musicians, "need_more_songs" on turn 20 with
    // fewer than five songs, "no_money" while the cash is below 5.
    std::vector<std::string> TimedHintsDue() const;
    // The timed hints whose news is still true, whatever the turn: a hint called for on its
    // turn and waiting for the main screen shows later only while the band is still empty,
    // the songs still few, the cash still low.
    std::vector<std::string> TimedHintsStillTrue() const;
    // What a band nearly broke can do about it, each as the game stands now.
    struct BrokeAdvice {
        bool playBookedGig = false; // a gig of its own lies ahead and the band can play it
        bool bookGig = false;       // a venue would take a gig the band can play, the hire paid
        bool sellGear = false;      // something owned sells second hand
        bool cutDailyCosts = false; // something owned costs money every day
    };
    static BrokeAdvice AdviseBroke();
    // The words of a timed hint that follow the game: the broke tip says only what the band
    // can do. Empty for a hint whose words are its row's own.
    static std::string TimedHintText(const std::string& key);

    // The seed Open gives srand; tests set it to replay a game exactly.
    static void SetSeed(unsigned seed);
    // Open seeds from the clock again, as when no seed was set.
    static void ClearSeed();
    // The day's benefit: (members + 1, the player character) x "GV_UNEMPLOYMENT_BENEFIT".
    static float DailyBenefit();
    // While a log is set, every step of the end-of-day pass (and the year end and game end
    // the date's step brings) appends its name to it just before it runs, so a test can
    // pin the order. Null, the default, records nothing.
    static void SetStepLog(std::vector<std::string>* log);
    static void LogStep(const char* step);

    // What the pass calls to write the autosave when the player has it on. The save
    // writer stands above the simulation, so the composition root installs it; with none
    // installed (an empty function, the default) the pass writes nothing.
    static void SetAutosaveWriter(std::function<void()> writer);

    // The version text saves and reports carry: the program's own until the game names
    // its build at start-up.
    void SetVersionString(const std::string& version) { versionString = version; }
    const std::string& GetVersionString() const { return versionString; }

private:
    // Steps 9 to 31 of the pass: the day's simulation, skipped once the game is over.
    void ProcessDay();
    // The timed hints called for: on their own turns only, or whatever the turn.
    std::vector<std::string> TimedHints(bool onTheirTurn) const;

    bool opened = false;
    bool tenyearsup = false;
    bool endGameActive = false;
    TURNMODE mode = TURNMODE_IDLE;
    int turncount = 0;
    std::string versionString = AmpVersionString();
    int max_acts = 1;
    int acts = 0;
    bool processing = false;
};

SIM_SIM* SIM_GetSim();
