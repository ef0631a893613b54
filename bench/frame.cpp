// The CPU that one whole frame of the real game costs (game code, GL driver and its worker
// threads, buffer swap), per scene, at the game's own pace of 30 frames a second.
//
// Runs on a display (xvfb-run -a -s "-screen 0 1280x1024x24" build/default/bench/bench_frame).
// The CPU column is the process's CPU time per frame, all threads counted; the Time column
// is the wall time of the frame itself (the wait for the next frame is not counted).
//   BM_Frame/<scene>       the scene at rest, as the game runs it: a frame the same as the
//                          one on screen is neither drawn nor presented.
// Scenes: MainMenu (idle), MainScreenDaysPage (a new game's main screen with the morning's
// page of daily options up, waiting for the player), Shop (the shop's first page over the
// main screen), Jigsaw (writing a new song), BackdropToolAllEffects (the gig stage at its
// heaviest: every stage effect on at the large venue; AMP_BENCH_CHEATS=CHEAT_LASERS,
// CHEAT_SKULL switches on only those named, to weigh one effect), Particles (every particle
// effect at once), MainMenuFullScreen (the main menu idle in full screen, where the game
// owns the pointer and draws it itself; last, as the scenes after it would run full screen).
//   BM_FrameDrawn/<scene>  every frame drawn and presented, as when something moves: the
//                          cost of the scene's drawing in the GL driver.
// The drawn counter says how many of the timed frames were drawn and presented.
// AMP_FRAME_DIR=<folder> also saves each scene's frame there as <scene>.png, to look at
// or to compare before and after a renderer change.
//
// Under callgrind (valgrind --tool=callgrind, LP_NUM_THREADS=0 to keep the driver's work on
// this thread) only the timed frames are counted: instruction counts per frame that do not
// depend on what else the machine is doing. The game's clock is the harness's, so every
// run draws the same frames.
//
// A new scene: one row in Scenes() with the steps that bring the game to it.
#include "harness/GameHarness.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/MainWindow.h"
#include "career/SIM_Song.h"
#include "mainscreen/GUI_DailyOptions.h"
#include "menus/GUI_MenuMain.h"
#include "port/sdl/FrameCapture.h"
#include "port/sdl/PortWindow.h"
#include "shell/GUI_Particles.h"
#include "show/GUI_JigSaw.h"
#include "show/Tool_Backdrop.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_SIM.h"
#include "windows/GUI_Shopping.h"

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS
#endif

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

namespace {

// The real game, started once for the whole run through the GUI test harness.
class FrameRunner : public GameHarness {
public:
    void TestBody() override {}
    void Start() { SetUp(); }
    void Frames(int count) { Step(count); }
    void Settle() { WaitFade(); }
    void ShowDaysPage() { UncoverDaysPage(); }
    void HideDaysPage() { PutAwayDaysPage(); }
    void DismissHints() { CloseHints(); }
    RgbaImage Capture() { return CaptureFrame(); }
    void Finish() { TearDown(); }

protected:
    // The game's own first mode (the main menu), not the harness's stand-in.
    void BeforeStart() override { GetGame()->SetModeObject(Game::MODE_MAINMENU, nullptr); }
};

// The game, once started; ended by main when the benchmarks are done.
FrameRunner* started = nullptr;

FrameRunner& Runner()
{
    if (!started) {
        started = new FrameRunner;
        started->Start();
    }
    return *started;
}

// Every shipped particle effect running at once on a dark stage, each burst started again
// as soon as it ends, the pyrotechnics drawn additively as the stage draws them: the most
// the particle system is asked to draw in one frame.
class ParticleStage : public GUI_GameModeBase {
public:
    void Draw() override
    {
        GetD3DEngine()->ClearScreen(PackColor(28, 22, 38, 255));
        struct Effect {
            const char* name;
            float x, y;
            bool additive;
        };
        static const Effect effects[] = {
            {"largevenue_smoke", 256, 700, false}, {"smallvenue_smoke", 768, 700, false},
            {"songnotes", 120, 200, false},        {"practicenotes", 260, 200, false},
            {"smoke_bang", 420, 420, false},       {"bang", 620, 420, true},
            {"blacksmoke", 820, 480, false},       {"flames", 900, 480, true},
            {"spark_shower", 512, 40, true},
        };
        for (const Effect& e : effects) {
            bool running = false;
            for (GUI_ParticleEmmiter* emitter : GUI_ParticleManager::Emmiters)
                running = running || emitter->GetConfigName() == e.name;
            if (!running)
                if (GUI_ParticleEmmiter* emitter = GUI_ParticleManager::CreateEmmiter(e.name, V2(e.x, e.y), 0.0f);
                    e.additive)
                    emitter->SetType(EMMITER_ADDITIVE);
        }
        GUI_ParticleManager::Draw();
    }
    void HandleKey(unsigned int) override {}
    void ProcessInput() override {}
    void CheckClick() override {}
};

struct Scene {
    const char* name;
    // Brings the started game to the scene and lets it come to rest.
    std::function<void(FrameRunner&)> enter;
    // Frames timed: enough for the scene's slowest cycle to come round once.
    int frames = 90;
};

const std::vector<Scene>& Scenes()
{
    static const std::vector<Scene> scenes = {
        {"MainMenu",
         [](FrameRunner& game) {
             Game::SwitchMode(Game::MODE_MAINMENU);
             game.Settle();
         }},
        {"MainScreenDaysPage",
         [](FrameRunner& game) {
             Game::SwitchMode(Game::MODE_GUI);
             game.Settle();
             // A new game opens on the bare main screen: the page comes with the next morning.
             if (!GUI_GetDailyOptions()->IsUp()) {
                 SIM_GetSim()->EndDay();
                 game.Settle();
             }
             game.ShowDaysPage();
             if (!GUI_GetDailyOptions()->IsUp())
                 std::fprintf(stderr, "the day's page is not up: the frame is of the bare main screen\n");
         }},
        {"Shop",
         [](FrameRunner& game) {
             Game::SwitchMode(Game::MODE_GUI);
             game.Settle();
             game.HideDaysPage();
             if (!GUI_Shopping::PTheWindow) {
                 GUI_Shopping::Create();
                 game.Settle();
             }
             game.DismissHints();
         }},
        {"Jigsaw",
         [](FrameRunner& game) {
             Game::SwitchMode(Game::MODE_GUI);
             game.Settle();
             GUI_WindowBase::CloseWin(GUI_Shopping::PTheWindow);
             game.HideDaysPage();
             if (!GUI_JigSaw::PTheWindow) {
                 GUI_JigSaw::Create(SIM_Song::CreateNew(SIM_GetRiza()->GetValue("inspiration")), true);
                 game.Settle();
             }
             game.DismissHints();
         }},
        {"BackdropToolAllEffects",
         [](FrameRunner& game) {
             // The heaviest stage: the viewer with every effect on at the large venue.
             const char* only = std::getenv("AMP_BENCH_CHEATS");
             for (const char* cheat : {"CHEAT_LASERS", "CHEAT_SMOKEMACHINE", "CHEAT_MAXLIGHTS", "CHEAT_SMALLPYRO",
                                       "CHEAT_LARGEPYRO", "CHEAT_COMPUTERLIGHTS", "CHEAT_STONEHENGE", "CHEAT_SKULL",
                                       "CHEAT_VIDEOSCREEN"})
                 if (!only || std::strstr(only, cheat))
                     SIM_GetGlobalVariables()->Set(cheat, 1.0f);
             GetGame()->SetModeObject(Game::MODE_CREDITS, Tool_GetBackdrop());
             Game::SwitchMode(Game::MODE_CREDITS);
             Tool_GetBackdrop()->HandleKey(126); // UP: the large venue
             game.Settle();
         },
         // Ten seconds: the lasers' fan opens, holds and scatters (their widest fan is the
         // dearest part) and every pyrotechnic fires at least twice.
         300},
        {"Particles",
         [](FrameRunner& game) {
             static ParticleStage stage;
             GetGame()->SetModeObject(Game::MODE_CREDITS, &stage);
             Game::SwitchMode(Game::MODE_CREDITS);
             game.Settle();
         }},
        {"MainMenuFullScreen",
         [](FrameRunner& game) {
             if (!GetMainWindow()->IsFullscreen())
                 GetGame()->ToggleFullscreen();
             Game::SwitchMode(Game::MODE_MAINMENU);
             game.Settle();
             if (!GetMainWindow()->IsFullscreen())
                 std::fprintf(stderr, "full screen did not come: the frame is of a window\n");
         }},
    };
    return scenes;
}

void SaveFrame(const char* scene, FrameRunner& game)
{
    const char* dir = std::getenv("AMP_FRAME_DIR");
    if (!dir || !*dir)
        return;
    std::string path = std::string(dir) + "/" + scene + ".png";
    if (!WritePng(path, game.Capture()))
        std::fprintf(stderr, "could not write %s\n", path.c_str());
}

void BM_Frame(benchmark::State& state, const Scene& scene, bool drawEveryFrame)
{
    FrameRunner& game = Runner();
    scene.enter(game);
    game.Frames(30); // textures loaded, text laid out, driver shaders compiled
    if (!drawEveryFrame)
        SaveFrame(scene.name, game);
    // A before-flip hook makes the renderer draw and present every frame.
    if (drawEveryFrame)
        SetBeforeFlipHook([] {});
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::microseconds(1000000 / 30);
    auto next = Clock::now();
    const unsigned unchangedBefore = GetD3DEngine()->GetUnchangedFrames();
    CALLGRIND_ZERO_STATS;
    for (auto _ : state) {
        game.Frames(1);
        // The game's frame loop sleeps until the next frame is due: so do we, untimed,
        // so that the driver's threads go idle between frames as they do in the game.
        state.PauseTiming();
        next += period;
        if (next < Clock::now())
            next = Clock::now();
        std::this_thread::sleep_until(next);
        state.ResumeTiming();
    }
    CALLGRIND_DUMP_STATS;
    SetBeforeFlipHook(nullptr);
    // How many of the timed frames were drawn and presented (the rest were the same as
    // the one on screen): what an idle scene's figure is made of.
    const unsigned unchanged = GetD3DEngine()->GetUnchangedFrames() - unchangedBefore;
    state.counters["drawn"] = double(state.iterations()) - double(unchanged);
}

const bool registered = [] {
    for (const Scene& scene : Scenes())
        for (bool drawn : {false, true})
            benchmark::RegisterBenchmark((std::string(drawn ? "BM_FrameDrawn/" : "BM_Frame/") + scene.name).c_str(),
                                         BM_Frame, scene, drawn)
                ->MeasureProcessCPUTime()
                ->UseRealTime()
                ->Iterations(scene.frames)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The game's sandbox (its copy of the data, its user folder) goes with it: left behind,
    // every run would leave tens of megabytes in the temporary folder.
    if (started) {
        started->Finish();
        delete started;
    }
    return 0;
}
