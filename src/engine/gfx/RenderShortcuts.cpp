/*
 * Maps each shortcut to its settings key by position, reads the switches through a reader callback
 * and an environment list, and formats the last frame's counts.
 */
#include "engine/gfx/RenderShortcuts.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

constexpr const char* kSection = "display";
constexpr const char* kOverlayKey = "Overlay";

// Must follow the Shortcut enum's order, because a shortcut's value indexes this array.
constexpr const char* kKeys[RenderShortcuts::kCount] = {
    "SameFrame", "KeptPicture", "KeptLayer",  "Still",    "Copy",          "Band",
    "DriverPath", "ContentTrim", "Occluder", "OpaqueDraw", "TexelForPixel", "HiddenDrop",
    "Batch",      "WindowStill",
};

} // namespace

const char* RenderShortcuts::Key(Shortcut s)
{
    const int i = int(s);
    // An out-of-range value gives an empty key.
    return i >= 0 && i < kCount ? kKeys[i] : "";
}

void RenderShortcuts::Load(Reader reader, const char* environment)
{
    for (int i = 0; i < kCount; ++i)
        enabled[size_t(i)] = !reader || reader(kSection, kKeys[i], 1) != 0;
    overlay = reader && reader(kSection, kOverlayKey, 0) != 0;
    if (!environment)
        return;
    std::istringstream list(environment);
    // Keys are split on commas and matched exactly, with no trimming: " Band" matches nothing, and
    // unknown keys are ignored.
    for (std::string key; std::getline(list, key, ',');) {
        for (int i = 0; i < kCount; ++i)
            if (key == "all" || key == kKeys[i])
                enabled[size_t(i)] = false;
    }
}

std::vector<std::string> RenderShortcuts::Lines() const
{
    std::vector<std::string> lines;
    for (int i = 0; i < kCount; ++i) {
        const ShortcutSavings& s = last[size_t(i)];
        char line[96];
        // snprintf cuts a longer line at 95 characters.
        std::snprintf(line, sizeof line, "%s%s: %u hit %u miss %u quads", kKeys[i], Use(Shortcut(i)) ? "" : " (off)",
                      s.hits, s.misses, s.quadsSkipped);
        lines.push_back(line);
    }
    return lines;
}
