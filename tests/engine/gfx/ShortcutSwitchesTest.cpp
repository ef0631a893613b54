// The renderer's shortcut switches as the display settings and the environment set them.
#include "engine/gfx/RenderShortcuts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

// Display settings that Read serves; each case replaces them, and each test clears them at the end
// so the next one starts empty.
std::map<std::string, int> settings;

int Read(const char* section, const char* key, int defaultValue)
{
    // Only the "display" section is answered; another section, or a key missing from settings,
    // gets the caller's default back.
    if (std::string(section) != "display")
        return defaultValue;
    auto found = settings.find(key);
    return found == settings.end() ? defaultValue : found->second;
}

} // namespace

TEST(ShortcutSwitchesTest, SettingsAndTheEnvironmentTurnEachOffAndTheRestStayOn)
{
    struct Case {
        std::map<std::string, int> settings;
        const char* environment;
        std::vector<Shortcut> off;
        bool overlay = false;
    };
    // The environment is a comma list of keys to turn off: an unknown key such as NoSuchKey is
    // skipped, a setting of 1 leaves its shortcut on, and naming Overlay there neither turns the
    // overlay on nor turns any shortcut off.
    const Case cases[] = {
        {{}, nullptr, {}},
        {{{"Still", 0}, {"Copy", 1}}, nullptr, {Shortcut::Still}},
        {{}, "KeptPicture,Band", {Shortcut::KeptPicture, Shortcut::Band}},
        {{{"Occluder", 0}}, "SameFrame,NoSuchKey", {Shortcut::Occluder, Shortcut::SameFrame}},
        {{{"Overlay", 1}}, nullptr, {}, true},
        {{{"Overlay", 0}, {"Batch", 0}}, "Overlay", {Shortcut::Batch}, false},
    };
    for (const Case& c : cases) {
        settings = c.settings;
        RenderShortcuts s;
        s.Load(Read, c.environment);
        for (int i = 0; i < RenderShortcuts::kCount; ++i) {
            // A shortcut should be off exactly when its case lists it; the streamed key names the
            // one that failed.
            const bool off = std::find(c.off.begin(), c.off.end(), Shortcut(i)) != c.off.end();
            EXPECT_EQ(s.Use(Shortcut(i)), !off) << RenderShortcuts::Key(Shortcut(i));
        }
        EXPECT_EQ(s.overlay, c.overlay);
    }
    settings.clear();
    RenderShortcuts all;
    // "all" turns every shortcut off even with no settings at all.
    all.Load(Read, "all");
    for (int i = 0; i < RenderShortcuts::kCount; ++i)
        EXPECT_FALSE(all.Use(Shortcut(i))) << RenderShortcuts::Key(Shortcut(i));
}

// The switch of them all (tests draw a scene with the shortcuts and the plain way): off, not
// one shortcut is taken, whatever each one's own switch says; on again, each is as it was.
TEST(ShortcutSwitchesTest, AllOffTurnsEveryShortcutOffAndOnGivesEachItsOwnSwitchBack)
{
    settings = {{"Copy", 0}};
    RenderShortcuts s;
    s.Load(Read, nullptr);
    // With on false, Use is false for every shortcut and every line of the overlay is marked off.
    s.on = false;
    for (int i = 0; i < RenderShortcuts::kCount; ++i)
        EXPECT_FALSE(s.Use(Shortcut(i))) << RenderShortcuts::Key(Shortcut(i));
    for (const std::string& line : s.Lines())
        EXPECT_NE(line.find(" (off): "), std::string::npos) << line;
    s.on = true;
    for (int i = 0; i < RenderShortcuts::kCount; ++i)
        EXPECT_EQ(s.Use(Shortcut(i)), Shortcut(i) != Shortcut::Copy) << RenderShortcuts::Key(Shortcut(i));
    settings.clear();
}

TEST(ShortcutSwitchesTest, TheOverlayShowsWhatEachSavedInTheLastFrame)
{
    RenderShortcuts s;
    // One Hit adds one hit and its 3 quads, so the closed frame shows "1 hit 1 miss 3 quads".
    s.Hit(Shortcut::Copy, 3);
    s.Miss(Shortcut::Copy);
    EXPECT_EQ(s.Lines()[size_t(Shortcut::Copy)], "Copy: 0 hit 0 miss 0 quads") << "counts show once the frame is over";
    s.EndFrame();
    // Switching one off marks its line "(off)" and leaves its counts as they are.
    s.enabled[size_t(Shortcut::Band)] = false;
    const auto lines = s.Lines();
    ASSERT_EQ(lines.size(), size_t(RenderShortcuts::kCount));
    EXPECT_EQ(lines[size_t(Shortcut::Copy)], "Copy: 1 hit 1 miss 3 quads");
    EXPECT_EQ(lines[size_t(Shortcut::Band)], "Band (off): 0 hit 0 miss 0 quads");
    s.EndFrame();
    EXPECT_EQ(s.Lines()[size_t(Shortcut::Copy)], "Copy: 0 hit 0 miss 0 quads") << "each frame counts afresh";
}
