/*
 * Keeps the player's settings in a per-user ini-style file with three sections: [config] holds the
 * four 0..1 options, [toggles] holds the two switches as integers, and [ID] holds the player id.
 * The singleton builds its path at construction. Load either writes the first-run settings or
 * reads the settings and the id separately. Save rebuilds the whole text and writes it atomically.
 */
#include "sim/SIM_PlayerOptions.h"

#include "engine/FileFailureText.h"
#include "engine/GAssert.h"
#include "engine/IniLoader.h"
#include "engine/ParseNumber.h"
#include "port/AtomicFile.h"
#include "port/Clock.h"
#include "port/Paths.h"
#include "sim/SIM_Screens.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// These arrays are indexed by the OPTIONS and TOGGLES values, so their order, and that of
// kDefaultOptions, must follow the enums.
const char* const kOptionNames[SIM_PlayerOptions::NumOptions] = {"MASTERVOLUME", "MUSICVOLUME", "DIFFICULTY",
                                                                 "MOUSESPEED"};
const char* const kToggleNames[SIM_PlayerOptions::NumToggles] = {"ENABLEMUSIC", "ENABLEAUTOSAVE"};
// The first-run settings: full volumes, middle difficulty and mouse speed.
const float kDefaultOptions[SIM_PlayerOptions::NumOptions] = {1.0f, 1.0f, 0.5f, 0.5f};

// Strips blanks, tabs and carriage returns at both ends, so " 123456789\r" becomes "123456789";
// text that is all blanks gives "".
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

SIM_PlayerOptions* SIM_GetPlayerOptions()
{
    // The instance is built on the first call, and its constructor fills the path so GetPath is
    // usable before Load.
    static SIM_PlayerOptions* instance = new SIM_PlayerOptions;
    return instance;
}

SIM_PlayerOptions::SIM_PlayerOptions()
{
    RefreshPath();
}

void SIM_PlayerOptions::RefreshPath()
{
    path = GetUserFolder() + "/player_options.txt";
}

float SIM_PlayerOptions::Get(OPTIONS option) const
{
    return option >= 0 && option < NumOptions ? options[option] : 0.0f;
}

void SIM_PlayerOptions::Set(OPTIONS option, float value)
{
    if (option >= 0 && option < NumOptions)
        options[option] = value;
}

bool SIM_PlayerOptions::GetToggle(TOGGLES toggle) const
{
    return toggle >= 0 && toggle < NumToggles && toggles[toggle];
}

void SIM_PlayerOptions::SetToggle(TOGGLES toggle, bool on)
{
    if (toggle >= 0 && toggle < NumToggles)
        toggles[toggle] = on;
}

void SIM_PlayerOptions::SetDefaults()
{
    for (int i = 0; i < NumOptions; ++i)
        options[i] = kDefaultOptions[i];
    for (bool& toggle : toggles)
        toggle = true;
}

void SIM_PlayerOptions::Load()
{
    RefreshPath();
    std::error_code error;
    // Only a file that is not there counts as a first run, and a check that fails with an error is
    // treated the same way. A file that exists but cannot be read goes through ReadSettings, where
    // every key falls back on its own.
    if (!std::filesystem::exists(path, error)) {
        // The first run: the id stays empty until the next start makes one.
        SetDefaults();
        if (const FileFailure failure = Save())
            SIM_TellWriteFailure(writeFailureTold, FileFailureMessage("OPTIONS_FAILED_TEXT", failure));
        return;
    }
    ReadSettings();
    ReadID();
    SIM_GetScreens()->SetMouseSpeed(options[OPTION_MOUSESPEED]);
}

void SIM_PlayerOptions::ReadSettings()
{
    // Each key on its own: one damaged line costs only its own setting.
    const auto defaulted = [this](const char* name) {
        GWarning(("Player option " + std::string(name) + " unreadable, first-run setting used: " + path).c_str(),
                 __FILE__, __LINE__);
    };
    IniLoader ini;
    const bool haveOptions = ini.LoadUserSection("config", path);
    for (int i = 0; i < NumOptions; ++i) {
        float value = 0.0f;
        // A number beyond the float's range is held at its end, and brought into 0..1 below.
        const bool number = haveOptions && ini.HasValue(kOptionNames[i]) &&
                            (ParseNumber(ini.GetValue(kOptionNames[i]), value) || std::isinf(value));
        if (!number) {
            options[i] = kDefaultOptions[i];
            defaulted(kOptionNames[i]);
            continue;
        }
        // For example, a stored 1.7 becomes 1.0 and -0.2 becomes 0.0.
        options[i] = std::fmin(std::fmax(value, 0.0f), 1.0f);
    }
    const bool haveToggles = ini.LoadUserSection("toggles", path);
    for (int i = 0; i < NumToggles; ++i) {
        long long value = 0;
        if (!haveToggles || !ini.HasValue(kToggleNames[i]) || !ParseNumber(ini.GetValue(kToggleNames[i]), value)) {
            toggles[i] = true;
            defaulted(kToggleNames[i]);
            continue;
        }
        // Any nonzero number turns the switch on, so "2" is on and "0" is off.
        toggles[i] = value != 0;
    }
}

void SIM_PlayerOptions::ReadID()
{
    IniLoader ini;
    std::string id;
    if (ini.LoadUserSection("ID", path))
        id = Trimmed(ini.GetValue("id"));
    // The generator is seeded from the clock, so each start draws different digits.
    std::srand(timeGetTime());
    // For example, a saved "1234567" is kept, while "" from the first run or "12345" gets nine new
    // digits.
    if (id.size() > 6) {
        uniqueID = id;
        return;
    }
    uniqueID.clear();
    for (int i = 0; i < 9; ++i)
        uniqueID += char('0' + std::rand() % 9);
}

FileFailure SIM_PlayerOptions::Save()
{
    RefreshPath();
    std::string text = "[config]\n";
    char line[256];
    for (int i = 0; i < NumOptions; ++i) {
        // Only two decimals are kept, so 0.333 is written as 0.33 and that is the value the next
        // Load reads.
        std::snprintf(line, sizeof line, "%s = %.2f\n", kOptionNames[i], double(options[i]));
        text += line;
    }
    text += "\n[toggles]\n";
    for (int i = 0; i < NumToggles; ++i) {
        std::snprintf(line, sizeof line, "%s = %d\n", kToggleNames[i], toggles[i] ? 1 : 0);
        text += line;
    }
    // The id line is written even when the id is empty, so the first run's file holds "id = " and
    // the next ReadID replaces it.
    text += "\n[ID]\nid = " + uniqueID + "\n";
    FileFailure failure;
    if (!WriteFileAtomically(path, text, &failure))
        GWarning(("Failed to save variables: " + failure.detail).c_str(), __FILE__, __LINE__);
    return failure;
}
