// Random sessions of real input on the real game, from its main menu: no report, no
// missing texture, keys only for a screen that shows, at most one day per input, and a
// short way back to the main screen or menu from wherever the session stands.
//
// A few seeds run here; a longer run is asked for by hand:
//   AMP_EXPLORE_SEEDS=1-20 AMP_EXPLORE_INPUTS=10000 game_tests --gtest_filter='*ExplorerLongRun*'
// (each seed of the range in turn, in one process), or one seed of the range per process
// with AMP_EXPLORE_SEEDS=7-7. A failure prints the seed and the inputs before it.
#include "ScreenExplorer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class ExplorerTest : public ScreenExplorer, public ::testing::WithParamInterface<unsigned> {
protected:
    void Report(const char* what)
    {
        std::printf("%s: %d inputs, %d ways out (%d inputs), %d days, %d new games, %d saves, %d loads, "
                    "%zu screens, %zu failures\n",
                    what, figures.inputs, figures.wayOuts, figures.wayOutInputs, figures.days, figures.newGames,
                    figures.saves, figures.loads, figures.screens.size(), figures.failures.size());
        for (const auto& [screen, inputs] : figures.screens)
            std::printf("  %6d  %s\n", inputs, screen.c_str());
    }
};

// Seeds that once found a fault are kept among these: 1 met the new-game menu's tip
// holding every click, 2 and 3 a practice session with no bounded way out for the way
// out as first written.
constexpr unsigned kSeeds[] = {1, 2, 3};
// Enough for each seed to get from the menus into a game and play some days, under the
// sanitisers too (a shorter session never left the menus there).
constexpr int kInputs = 500;

TEST_P(ExplorerTest, ARandomSessionMeetsNoDeadEndAndNoReport)
{
    Explore(GetParam(), kInputs);
    Report(("seed " + std::to_string(GetParam())).c_str());
    EXPECT_GT(figures.newGames, 0) << "the session never got into a game";
}

INSTANTIATE_TEST_SUITE_P(Seeds, ExplorerTest, ::testing::ValuesIn(kSeeds));

class ExplorerLongRun : public ExplorerTest {};

TEST_F(ExplorerLongRun, SeedsAndInputsFromTheEnvironment)
{
    const char* seeds = std::getenv("AMP_EXPLORE_SEEDS");
    if (!seeds)
        GTEST_SKIP() << "set AMP_EXPLORE_SEEDS (first-last) and AMP_EXPLORE_INPUTS";
    unsigned first = 1, last = 1;
    if (std::sscanf(seeds, "%u-%u", &first, &last) < 2)
        last = first;
    const char* count = std::getenv("AMP_EXPLORE_INPUTS");
    const int inputs = count ? std::atoi(count) : 10000;
    for (unsigned seed = first; seed <= last && figures.failures.empty(); ++seed)
        Explore(seed, inputs);
    Report(("seeds " + std::string(seeds)).c_str());
}

} // namespace
