#pragma once
// The world the save fuzzer and its seed writer run in: the game's shipped data copied into
// a temporary Resources folder, a temporary per-user folder, a manual clock, alerts and
// reports recorded instead of shown, and a new game opened on the shipped values.
#include "port/Paths.h"
#include "sim/RecordingScreens.h"
#include "sim/SIM_PlayerOptions.h"
#include "sim/SIM_SIM.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>

class FuzzSandbox {
public:
    FuzzSandbox()
    {
        std::filesystem::current_path(work_.Path());
        std::filesystem::copy(std::filesystem::path(GameDir()) / "data", resources_.Path() / "data",
                              std::filesystem::copy_options::recursive);
        SetResourcesFolder(resources_.Str());
        setenv("XDG_CONFIG_HOME", config_.Str().c_str(), 1);
        SetClockSource(&clock_);
        SetReportSink(&alerts_);
    }
    ~FuzzSandbox()
    {
        SetReportSink(nullptr);
        SetClockSource(nullptr);
        SetResourcesFolder("");
    }
    FuzzSandbox(const FuzzSandbox&) = delete;
    FuzzSandbox& operator=(const FuzzSandbox&) = delete;

    // Opens the simulation on a new game; no day pass writes an autosave.
    static void NewGame(unsigned seed)
    {
        SIM_SIM::SetSeed(seed);
        SIM_GetSim()->Open();
        SIM_GetSim()->Reset();
        SIM_GetPlayerOptions()->SetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE, false);
    }

private:
    TempDir work_;
    TempDir resources_;
    TempDir config_;
    GManualClock clock_ {1000};
    RecordingReportSink alerts_;
};
