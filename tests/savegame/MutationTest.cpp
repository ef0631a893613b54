// Random byte and line mutations of real saves, read through the loader and the load
// menu's summary: never a crash, a sanitizer report, a hang or a second report, and
// every save that loads leaves a state that holds the game's invariants.
#include "player/ScriptedPlayer.h"
#include "savegame/SaveGameFixture.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace {
std::string Mutate(std::string text, std::mt19937& rng)
{
    const auto pick = [&rng](size_t n) { return n ? static_cast<size_t>(rng() % n) : 0; };
    static const char interesting[] = "<>/\n&;#0123456789-.,e";
    const int count = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < count && !text.empty(); ++i) {
        const size_t at = pick(text.size());
        switch (rng() % 8) {
        case 0: text[at] = static_cast<char>(rng()); break;
        case 1: text[at] = interesting[pick(sizeof interesting - 1)]; break;
        case 2: text.erase(at, 1 + pick(8)); break;
        case 3: text.insert(at, 1, interesting[pick(sizeof interesting - 1)]); break;
        case 4: text.resize(at); break;
        default: {
            // Whole lines: dropped, repeated or moved.
            const size_t start = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
            const size_t end = text.find('\n', at);
            if (end == std::string::npos)
                break;
            const std::string line = text.substr(start, end - start + 1);
            const int op = static_cast<int>(rng() % 3);
            if (op == 0) {
                text.erase(start, line.size());
            } else if (op == 1) {
                text.insert(start, line);
            } else {
                text.erase(start, line.size());
                const size_t to = text.find('\n', pick(text.size()));
                text.insert(to == std::string::npos ? text.size() : to + 1, line);
            }
        }
        }
    }
    return text;
}
}

TEST_F(SaveGameTest, RandomMutationsOfRealSavesNeverHarmTheGame)
{
    BuildCareer(11);
    const std::string good = Compose();
    std::filesystem::create_directories(SaveFormat::SaveGamesDir());
    // A fixed number of seeded mutations, never bounded by the clock, so that every
    // machine and build reads the same files: a few seconds in the optimised build, well
    // within the test's limit under the sanitizers on a two-core machine.
    std::mt19937 rng(20261211);
    const int kRuns = 2500;
    int runs = 0;
    int loaded = 0;
    for (; runs < kRuns; ++runs) {
        const std::string text = Mutate(good, rng);
        std::ofstream(SaveFormat::SavePath("mutant"), std::ios::binary) << text;
        screens.Clear();
        const bool ok = SIM_GetLoadGame()->LoadGame("mutant");
        loaded += ok;
        SIM_GetLoadGame()->GetLoadConfig("mutant");
        ASSERT_LE(screens.Alerts().size(), 1u) << "run " << runs << ": " << screens.Alerts().back();
        if (!ok)
            continue;
        // What was loaded is a game that saves and loads again.
        const std::string again = Compose();
        ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(again)) << "run " << runs;
    }
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, runs);
}

namespace {

// A career the scripted player has played into its fifth year: every kind of record a
// long career holds.
class PlayedSaveMutationTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        CopyShippedData();
    }
};

} // namespace

TEST_F(PlayedSaveMutationTest, EveryMutatedYearFiveSaveIsRefusedOrLoadsASoundGame)
{
    ScriptedPlayer player({19, PlayerStrategy::Sensible, 8.0f});
    ASSERT_TRUE(player.PlayDay());
    const int firstYear = SIM_Date::PPresentDay->GetYear();
    while (SIM_Date::PPresentDay->GetYear() < firstYear + 4 && player.PlayDay()) {
    }
    ASSERT_EQ(SIM_Date::PPresentDay->GetYear(), firstYear + 4) << "the career ended before its fifth year";
    SIM_GetPlayerOptions()->SetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE, false);
    const std::string good = SIM_GetSaveGame()->Compose();
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(good));
    // A played career's save is used whole: the game's ranges hold every value it made.
    ASSERT_EQ(SIM_GetLoadGame()->GetDroppedNotice(), "");
    // What the file itself does not keep (played gigs) is no fault of a mutation.
    const std::vector<std::string> baseline = CheckInvariants();

    // A fixed number of seeded mutations, so a failure replays the same way on any
    // machine, however loaded.
    std::mt19937 rng(20261212);
    const int kRuns = 300;
    int runs = 0, loaded = 0;
    for (; runs < kRuns; ++runs) {
        const std::string text = Mutate(good, rng);
        if (!SIM_GetLoadGame()->LoadFromText(text)) {
            EXPECT_FALSE(SIM_GetLoadGame()->GetFailure().empty());
            continue;
        }
        ++loaded;
        for (const std::string& b : CheckInvariants())
            ASSERT_TRUE(std::find(baseline.begin(), baseline.end(), b) != baseline.end()) << "run " << runs << ": " << b;
    }
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, runs);
}
