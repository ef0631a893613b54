// Start-up time and peak memory of the real game, each run a fresh process, weighed run by
// run against a bare GL window on the same machine.
//
// Runs on a display (SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24"
// build/default/bench/bench_startup).
//   BM_StartToMainMenu   the time from the spawn of a new game process to its first
//                        main-menu frame presented (the program loaded, the window and GL
//                        context made, the data read, the fonts built, the loading screen
//                        drawn, the first menu frame drawn and flipped). The Time column is
//                        the median of AMP_STARTUP_RUNS runs (7 unless set).
// Counters:
//   bare_window_ms       the median time from the spawn of bench_bare_window (a program that
//                        only opens an SDL2 window with a GL compatibility context, clears it
//                        once and presents it, on the driver settings the game uses) to that
//                        present, each run just before a game run
//   game_ms              the median of the game's runs, as the Time column
//   ratio                game_ms / bare_window_ms: what the game's start costs over the least
//                        a GL program pays on this machine, whatever else it is doing
//   main_to_menu_ms      the game's median from main's first line (the program's loading left out)
//   rss_menu_MB          peak resident memory (mean) when the first menu frame is on screen
//   rss_game_MB          peak resident memory (highest run) after the new-game menu, a new game and
//                        three seconds of the main screen at the game's own pace
//
// Each game run spawns this program again; the child (told by AMP_STARTUP_CHILD) starts the
// game as its entry does, in the runnable tree, with a user folder of its own, and writes its
// figures to the file named there.
#include "engine/gfx/MainWindow.h"
#include "port/Paths.h"
#include "game/Game.h"
#include "game/WinMain.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

int64_t NowNs() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count(); }

double PeakRssMB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

struct ChildFigures {
    int64_t menuAtNs = 0;  // steady clock when the first menu frame was presented
    double mainToMenuMs = 0.0;
    double rssMenuMB = 0.0;
    double rssGameMB = 0.0;
};

// The child: the game as its entry starts it, then a new game.
int RunChild(const char* resultPath)
{
    const int64_t mainAt = NowNs();
    if (chdir(AMP_GAME_DIR) != 0)
        return 2;
    // This program lives outside the game's folder: point the game at its own data, or
    // every picture in a subfolder goes missing and the start looks cheaper than it is.
    SetResourcesFolder(AMP_GAME_DIR);
    InstallInteractiveAlerts();
    if (!StartApplication())
        return 3;
    Game* game = GetGame();
    if (game->GetCurrentMode() != game->GetModeObject(Game::MODE_MAINMENU))
        return 4;
    TimerLoop(); // the frame loop's first tick, at once: the first menu frame
    ChildFigures f;
    f.menuAtNs = NowNs();
    f.mainToMenuMs = double(f.menuAtNs - mainAt) / 1e6;
    f.rssMenuMB = PeakRssMB();

    // Through the new-game menu into a new game and its main screen, at 30 frames a second.
    auto frames = [](int count) {
        for (int i = 0; i < count; ++i) {
            TimerLoop();
            std::this_thread::sleep_for(std::chrono::milliseconds(33));
        }
    };
    game->SetGameMode(Game::MODE_NEWGAME);
    frames(20);
    game->StartNewGame();
    frames(90);
    if (game->GetCurrentMode() != game->GetModeObject(Game::MODE_GUI))
        return 5;
    f.rssGameMB = PeakRssMB();

    std::ofstream out(resultPath);
    out << f.menuAtNs << ' ' << f.mainToMenuMs << ' ' << f.rssMenuMB << ' ' << f.rssGameMB << '\n';
    out.close();
    std::fflush(nullptr);
    _exit(out ? 0 : 6); // the game's singletons are never freed: no orderly exit needed
}

// The game logs a picture or sound it could not find and carries on: a start that missed
// some would be timed doing less than the game does. False (with the line) when one did.
bool LogIsClean(std::string& error)
{
    std::ifstream log(GetUserFolder() + "/debugdata/debug.txt");
    for (std::string line; std::getline(log, line);)
        if (line.find("Failed") != std::string::npos || line.find("error") != std::string::npos) {
            error = "the game child logged: " + line;
            return false;
        }
    return true;
}

// Runs a program to its end; its spawn time, or -1 (with the reason) when it failed.
int64_t Run(const char* path, char* const argv[], const char* what, std::string& error)
{
    // The display server is still letting go of the run before (its window, its shared
    // pictures) just after that run exits; a player's start does not wait on that.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    pid_t pid = 0;
    const int64_t spawnedAt = NowNs();
    if (posix_spawn(&pid, path, nullptr, nullptr, argv, environ) != 0) {
        error = std::string("posix_spawn failed for ") + what;
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = std::string(what) + " failed, status " + std::to_string(status);
        return -1;
    }
    return spawnedAt;
}

// Spawns one game child and reads its figures; false (with the reason) when it failed.
bool SpawnOnce(const std::string& resultPath, int64_t& spawnedAtNs, ChildFigures& f, std::string& error)
{
    std::filesystem::remove(resultPath);
    setenv("AMP_STARTUP_CHILD", resultPath.c_str(), 1);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    spawnedAtNs = Run("/proc/self/exe", argv, "the game child", error);
    unsetenv("AMP_STARTUP_CHILD");
    if (spawnedAtNs < 0 || !LogIsClean(error))
        return false;
    std::ifstream in(resultPath);
    if (!(in >> f.menuAtNs >> f.mainToMenuMs >> f.rssMenuMB >> f.rssGameMB)) {
        error = "no figures from the game child";
        return false;
    }
    return true;
}

// Spawns the bare window once; the milliseconds from its spawn to its present, or a
// negative number (with the reason) when it failed.
double BareWindowMs(const std::string& resultPath, std::string& error)
{
    std::filesystem::remove(resultPath);
    char program[] = AMP_BARE_WINDOW;
    std::string result = resultPath;
    char* argv[] = {program, result.data(), nullptr};
    const int64_t spawnedAt = Run(AMP_BARE_WINDOW, argv, "the bare window", error);
    int64_t presentedAt = 0;
    std::ifstream in(resultPath);
    if (spawnedAt < 0 || !(in >> presentedAt)) {
        if (error.empty())
            error = "no figures from the bare window";
        return -1.0;
    }
    return double(presentedAt - spawnedAt) / 1e6;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

void BM_StartToMainMenu(benchmark::State& state)
{
    // A user folder of the runs' own, so that a player's options and saves play no part.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("amp_bench_startup_" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    setenv("AMP_NONINTERACTIVE", "1", 1);
    // The game has the software renderer draw on its own thread unless told otherwise; the
    // bare window gets the same driver, or it would be weighed down by starting a drawing
    // thread per core that the game never starts.
    setenv("LP_NUM_THREADS", "0", 0);
    const std::string resultPath = (home / "figures.txt").string();
    const std::string barePath = (home / "bare.txt").string();

    // One untimed run of each first: the user folder made, the files in the system's cache.
    int64_t spawnedAt = 0;
    ChildFigures f;
    std::string error;
    if (!SpawnOnce(resultPath, spawnedAt, f, error) || BareWindowMs(barePath, error) < 0.0) {
        state.SkipWithError(error.c_str());
        return;
    }
    const char* runsWanted = std::getenv("AMP_STARTUP_RUNS");
    const int runs = std::max(1, runsWanted ? std::atoi(runsWanted) : 7);
    std::vector<double> bare, game, mainToMenu;
    double rssMenu = 0.0, rssGame = 0.0;
    for (auto _ : state) {
        for (int run = 0; run < runs; ++run) {
            // Each game run right after a bare one, so that both meet the same load.
            const double bareMs = BareWindowMs(barePath, error);
            if (bareMs < 0.0 || !SpawnOnce(resultPath, spawnedAt, f, error)) {
                state.SkipWithError(error.c_str());
                break;
            }
            bare.push_back(bareMs);
            game.push_back(double(f.menuAtNs - spawnedAt) / 1e6);
            mainToMenu.push_back(f.mainToMenuMs);
            rssMenu += f.rssMenuMB;
            rssGame = std::max(rssGame, f.rssGameMB);
        }
        state.SetIterationTime(Median(game) / 1e3);
    }
    state.counters["bare_window_ms"] = Median(bare);
    state.counters["game_ms"] = Median(game);
    state.counters["ratio"] = Median(bare) > 0.0 ? Median(game) / Median(bare) : 0.0;
    state.counters["main_to_menu_ms"] = Median(mainToMenu);
    state.counters["rss_menu_MB"] = rssMenu / double(std::max<size_t>(game.size(), 1));
    state.counters["rss_game_MB"] = rssGame;
    std::filesystem::remove_all(home);
}

// One iteration of AMP_STARTUP_RUNS (7) pairs of runs; the Time column is their median.
BENCHMARK(BM_StartToMainMenu)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (const char* resultPath = std::getenv("AMP_STARTUP_CHILD"))
        return RunChild(resultPath);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
