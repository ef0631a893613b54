// The save reader under coverage-guided fuzzing: each input is read as a saved game into a
// game in progress. After each: a refused file has one report and a reason in the
// player's words; a loaded one leaves every id naming one object, and every value the
// loader holds within a range is within it when the game is written again. Any break
// stops the run with the input kept, as a crash or a sanitizer report does.
#include "fuzz/savegame/SaveFuzzSandbox.h"
#include "savegame/SIM_LoadGame.h"
#include "savegame/SIM_SaveGame.h"
#include "savegame/SaveChecks.h"
#include "savegame/SaveFormat.h"
#include "savegame/SaveProbe.h"
#include "engine/ParseNumber.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

FuzzSandbox* sandbox = nullptr;
RecordingScreens* screens = nullptr;

[[noreturn]] void Broken(const std::string& what)
{
    std::fprintf(stderr, "save fuzz: %s\n", what.c_str());
    std::abort();
}

// The first value of the written game that lies outside the loader's range for it, or "".
std::string OutOfRange(const SaveFormat::Document& doc, const SaveFormat::Node& block)
{
    for (int c = block.firstChild; c >= 0; c = doc.At(c).next) {
        const SaveFormat::Node& n = doc.At(c);
        if (!n.leaf) {
            if (std::string found = OutOfRange(doc, n); !found.empty())
                return found;
            continue;
        }
        const SaveChecks::Range range = SaveChecks::RangeOf(block.tag, n.tag);
        if (range.lo <= -SaveChecks::kAnyNumber && range.hi >= SaveChecks::kAnyNumber)
            continue; // no range of its own: a text, or a number the loader bounds itself
        float v = 0.0f;
        if (!ParseNumber(n.value, v) || !std::isfinite(v) || v < range.lo || v > range.hi)
            return "<" + std::string(block.tag) + "> " + std::string(n.tag) + " = " + std::string(n.value);
    }
    return "";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sandbox = new FuzzSandbox;
    screens = new RecordingScreens;
    screens->keepDrawCalls = false;
    SIM_SetScreens(screens);
    FuzzSandbox::NewGame(1234);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    screens->Clear();
    SIM_LoadGame* loader = SIM_GetLoadGame();
    const bool loaded = loader->LoadFromText(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!loaded) {
        const std::string& why = loader->GetFailure();
        if (why.empty() || why.find('<') != std::string::npos || why.back() != '.')
            Broken("a refused file is not told in plain words: \"" + why + "\"");
        if (screens->reports.size() != 1)
            Broken("a refused file gave " + std::to_string(screens->reports.size()) + " reports");
        return 0;
    }
    if (screens->Alerts().size() > 1)
        Broken("a loaded file gave " + std::to_string(screens->Alerts().size()) + " alerts");
    if (const std::vector<std::string> clashes = IdClashes(); !clashes.empty())
        Broken("after a load " + clashes.front());
    SaveFormat::Document written;
    if (!written.Parse(SIM_GetSaveGame()->Compose()))
        Broken("the loaded game writes a file its reader cannot parse: " + written.error);
    if (const std::string outside = OutOfRange(written, written.Root()); !outside.empty())
        Broken("the loaded game holds a value outside the loader's range: " + outside);
    return 0;
}
