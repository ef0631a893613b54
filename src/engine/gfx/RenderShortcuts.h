#pragma once
// Which of the renderer's shortcuts are in force: ways of drawing the same pixels for less
// work, each of which can be turned off to draw the frame the plain way, and what each
// saved in the last frame.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The renderer's shortcuts, one switch each.
enum class Shortcut : int {
    SameFrame,     // a frame the same as the one on screen is neither drawn nor presented
    KeptPicture,   // a frame that comes back is copied from its kept picture
    KeptLayer,     // a kept layer is drawn into its picture only when it changed
    Still,         // a drawing that stands is copied from its still
    Copy,          // an opaque picture shown texel for pixel is copied as memory
    Band,          // a clear leaves the rows copies cover to be painted in bands
    DriverPath,    // primitives go to the driver as arrays, and its own fast ways are left it
    ContentTrim,   // quads are drawn over their texture's content only (cut or clipped to it)
    Occluder,      // what a later opaque quad hides is not drawn
    OpaqueDraw,    // what replaces what is under it is drawn without blending
    TexelForPixel, // a picture shown texel for pixel is sampled nearest
    HiddenDrop,    // what a full-screen opaque picture hides is dropped
    Batch,         // primitives drawn alike go to the driver in one draw (counts draws spared)
    WindowStill,   // a full-screen window that stands is copied from its picture
    Count
};

// What a shortcut did in one frame: times it was taken and not taken, quads it spared.
struct ShortcutSavings {
    unsigned hits = 0;
    unsigned misses = 0;
    unsigned quadsSkipped = 0;
};

// The renderer's shortcut switches and counters, shared by its parts.
struct RenderShortcuts {
    static constexpr int kCount = int(Shortcut::Count);

    // Every shortcut at once (SetShortcuts: tests draw a scene with them and the plain way,
    // and compare the frames pixel for pixel). Off, none is taken whatever `enabled` says.
    bool on = true;
    // Each on its own, from the display settings.
    std::array<bool, kCount> enabled = Everything();
    // The display settings ask for the overlay of what each saved (key Overlay, off when
    // missing); the game draws it over every frame.
    bool overlay = false;

    bool Use(Shortcut s) const { return on && enabled[size_t(s)]; }
    void Hit(Shortcut s, unsigned quadsSkipped = 0)
    {
        ++frame[size_t(s)].hits;
        frame[size_t(s)].quadsSkipped += quadsSkipped;
    }
    void Miss(Shortcut s) { ++frame[size_t(s)].misses; }
    // The frame is over: its counts become the last frame's.
    void EndFrame()
    {
        last = frame;
        frame = {};
    }

    // The key of the shortcut in the display settings ("KeptPicture").
    static const char* Key(Shortcut s);
    // Reads the switches: each key of the display section (1 on, 0 off, on when missing),
    // then the environment variable AMP_SHORTCUTS_OFF, a list of keys separated by commas
    // (or "all") turned off whatever the settings say; and the overlay's key.
    using Reader = int (*)(const char* section, const char* key, int defaultValue);
    void Load(Reader reader, const char* environment);
    // A line a shortcut of what each saved in the last frame, for the debug overlay.
    std::vector<std::string> Lines() const;

    std::array<ShortcutSavings, kCount> frame {};
    std::array<ShortcutSavings, kCount> last {};

private:
    static std::array<bool, kCount> Everything()
    {
        std::array<bool, kCount> all {};
        all.fill(true);
        return all;
    }
};
