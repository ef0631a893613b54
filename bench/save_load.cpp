// Saving and loading a game ten years into a busy career.
#include "BenchBand.h"
#include "career/SIM_Album.h"
#include "career/SIM_Song.h"
#include "port/Paths.h"
#include "savegame/SIM_LoadGame.h"
#include "savegame/SIM_SaveGame.h"
#include "savegame/SaveFormat.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_Personality.h"
#include "sim/SIM_SIM.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {
// Data from the build's runnable tree; saves in a throw-away folder.
void Year10Career()
{
    // All four benchmarks share one career, built on the first call and kept for the rest of the
    // process; later calls return at once.
    static bool built = false;
    if (built)
        return;
    built = true;
    // A user folder of the bench's own in the temporary folder, so the saves written below go
    // there and not into a player's folder.
    const std::string userHome = (std::filesystem::temp_directory_path() / "amp-bench-config").string();
    std::filesystem::create_directories(userHome);
    setenv("XDG_CONFIG_HOME", userHome.c_str(), 1);
    SetResourcesFolder(AMP_GAME_DIR);
    // A fixed seed, so each run builds the same career and its figures compare run to run.
    SIM_SIM::SetSeed(7);
    SIM_GetSim()->Open();
    SIM_GetGlobalVariables()->Set("GAME_DURATION_YEARS", 1000000.0f);
    SIM_GetSim()->Reset();
    HireBenchBand();
    // Ten years: a song a week, an album of eight a year.
    for (int day = 0; day < 10 * 84; ++day) {
        SIM_GetFinances()->AddCash(100.0f, SIM_Finances::GIFTS);
        if (day % 7 == 0)
            SIM_Song::CreateNew(0.6f)->SetName("Song " + std::to_string(day));
        // With the loop's songs alone, day 0 holds one song and is skipped; albums come on days 84
        // to 756, nine in all.
        if (day % 84 == 0 && SIM_Song::All.size() >= 8) {
            SIM_Album* album = SIM_Album::Create();
            album->SetTitle("Album " + std::to_string(day / 84));
            size_t added = 0;
            // Takes the first eight songs in All that are on no album yet, in All's order.
            for (SIM_Song* s : SIM_Song::All)
                if (!s->GetAlbum() && added < 8) {
                    album->AddTrack(s);
                    ++added;
                }
            album->Release();
        }
        SIM_GetSim()->EndDay();
    }
    // The save named bench, which BM_LoadGameYear10 loads and BM_SaveGameYear10 writes again.
    SIM_GetSaveGame()->SaveGame("bench");
    std::printf("year-10 save: %zu bytes\n", SIM_GetSaveGame()->Compose().size());
}

void BM_ComposeYear10(benchmark::State& state)
{
    Year10Career();
    for (auto _ : state)
        benchmark::DoNotOptimize(SIM_GetSaveGame()->Compose());
}
BENCHMARK(BM_ComposeYear10)->Unit(benchmark::kMillisecond);

void BM_SaveGameYear10(benchmark::State& state)
{
    Year10Career();
    for (auto _ : state)
        benchmark::DoNotOptimize(SIM_GetSaveGame()->SaveGame("bench"));
}
BENCHMARK(BM_SaveGameYear10)->Unit(benchmark::kMillisecond);

void BM_ParseYear10(benchmark::State& state)
{
    Year10Career();
    // Composed once, outside the loop, so only the parse is timed.
    const std::string text = SIM_GetSaveGame()->Compose();
    for (auto _ : state) {
        // A fresh document each iteration, so no parse starts from the one before.
        SaveFormat::Document doc;
        benchmark::DoNotOptimize(doc.Parse(text));
    }
}
BENCHMARK(BM_ParseYear10)->Unit(benchmark::kMillisecond);

void BM_LoadGameYear10(benchmark::State& state)
{
    Year10Career();
    for (auto _ : state)
        benchmark::DoNotOptimize(SIM_GetLoadGame()->LoadGame("bench"));
}
BENCHMARK(BM_LoadGameYear10)->Unit(benchmark::kMillisecond);
}
