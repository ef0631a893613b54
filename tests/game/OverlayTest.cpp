// The display settings' overlay: the box of the renderer's counters and of what each of its
// shortcuts saved is drawn over the game's own frames when the shipped settings file asks
// for it, and not as the file is shipped.
#include "harness/GameHarness.h"

#include "engine/gfx/D3DEngine.h"

#include <fstream>
#include <regex>
#include <string>

namespace {

class OverlayTest : public GameHarness, public ::testing::WithParamInterface<bool> {
protected:
    OverlayTest() : GameHarness(Start::MainMenu) {}

    // The runnable tree's settings file, with the overlay's line as the player writes it.
    void BeforeStart() override
    {
        const std::string path = (resources.Path() / "data" / "config.muf").string();
        const std::string shipped = ReadWholeFile(path);
        const std::regex line("\nOverlay = 0\n");
        ASSERT_TRUE(std::regex_search(shipped, line)) << "the shipped file names the overlay, off";
        if (GetParam())
            std::ofstream(path, std::ios::binary) << std::regex_replace(shipped, line, "\nOverlay = 1\n");
    }

    // Pixels of the rectangle that are black.
    static int BlackPixels(const RgbaImage& frame, const tagRECT& r)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += (frame.At(x, y) & 0xFFFFFFu) == 0;
        return n;
    }
};

TEST_P(OverlayTest, TheBoxOfWhatTheShortcutsSavedIsDrawnWhenTheSettingsAskForIt)
{
    const bool wanted = GetParam();
    EXPECT_EQ(GetD3DEngine()->OverlayWanted(), wanted);
    WaitFade();
    Step(3);
    const RgbaImage frame = CaptureFrame();
    SaveArtifact(frame, wanted ? "overlay_on.png" : "overlay_off.png");
    // The box (32, 32) to (332, 256): three counters and a line per shortcut, white on black,
    // over the main menu.
    const int lines = 3 + RenderShortcuts::kCount;
    const tagRECT box {32, 32, 332, 32 + 20 + 12 * lines};
    const tagRECT rightOfText {312, 36, 328, box.bottom - 4};
    const tagRECT shortcutLines {42, 42 + 12 * 3, 300, 42 + 12 * lines};
    const int inside = (rightOfText.right - rightOfText.left) * (rightOfText.bottom - rightOfText.top);
    if (wanted) {
        EXPECT_EQ(BlackPixels(frame, rightOfText), inside);
        EXPECT_EQ(frame.At(box.left, 150) & 0xFFFFFFu, 0xFFFFFFu) << "the white frame";
        EXPECT_GT(LightPixels(frame, shortcutLines), 14 * 40) << "a line of text per shortcut";
    } else {
        EXPECT_LT(BlackPixels(frame, rightOfText), inside / 2) << "the main menu shows there";
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, OverlayTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "AsShipped"; });

} // namespace
