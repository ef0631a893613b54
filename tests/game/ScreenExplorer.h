#pragma once
// The screen explorer: plays seeded random sessions of real input on the real game, from
// its main menu, as a wandering player would: clicks on whatever can be clicked and on
// random points, keys, drags, waits; new games, saves and loads come as the menus are
// reached. After every input it checks that nothing was reported, no texture went
// missing, the keys belong to a screen that shows, and no single input ended more than
// one day; every so often it checks that a few plain inputs (Escape, Continue, Finish,
// OK, Back) bring the game back to its main screen or main menu. A failure names the
// seed, prints the last inputs and keeps the frame.
#include "harness/GameHarness.h"

#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

class GUI_WindowBase;

class ScreenExplorer : public GameHarness {
public:
    struct Figures {
        int inputs = 0;
        int wayOuts = 0;     // bounded ways out walked
        int wayOutInputs = 0;
        int days = 0;        // days ended in play
        int newGames = 0;
        int saves = 0;
        int loads = 0;
        std::map<std::string, int> screens; // screen reached -> inputs made on it
        std::vector<std::string> failures;
    };

protected:
    ScreenExplorer() : GameHarness(Start::MainMenu) {}

    // Plays this many random inputs from the seed, stopping at the first failure. A way
    // out is walked every `wayOutEvery` inputs.
    void Explore(unsigned seed, int inputs, int wayOutEvery = 250);

    // Where the player stands: the game's main screen or main menu, nothing over it.
    bool AtRest() const;
    // The name of the screen in front, for the figures and the trail.
    std::string ScreenName() const;

    Figures figures;

private:
    // One thing the player may click (or drag).
    struct Target {
        float x = 0.0f, y = 0.0f;
        std::string what;
        bool draggable = false;
    };

    void RandomInput();
    void Key(int macKey, uint32_t modifiers, const std::string& what);
    void ClickAt(float x, float y, const std::string& what);
    // What can be clicked now, on the screens that take clicks.
    std::vector<Target> Targets() const;
    // Walks a bounded way out; false (and a failure) when it does not reach rest.
    bool WayOut();
    // One step of a way out: the button that leads on, else a key or a wait.
    void WayOutStep();
    // After each input: nothing reported, no texture missing, keys to a visible screen,
    // at most one day per input. False after recording a failure.
    bool Check();
    void Fail(const std::string& why);
    void Note(const std::string& input);
    int Turn() const;
    bool InGame() const;
    bool OnMainMenu() const;
    bool QuitQuestionUp() const;

    std::mt19937 rng_;
    unsigned seed_ = 0;
    std::deque<std::string> trail_;
    int turnBefore_ = 0;
    bool inGameBefore_ = false;
    bool failed_ = false;
    int fallback_ = 0;     // inputs without a button tried in this way out
    int turnOfEqual_ = 0;  // which of equally good buttons comes next
};
