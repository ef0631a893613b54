// The renderer's shortcuts (pictures copied as memory instead of shaded, frames that come
// back copied from kept pictures, ...) must not change
// a pixel: each scene the benchmarks time is drawn with them and without them, from the same
// state, and the frames are compared pixel for pixel. The drawing code is what is compared,
// not stored pictures, so new art or texts change nothing here.
#include "harness/GameHarness.h"

#include "career/SIM_Song.h"
#include "engine/GRandom.h"
#include "engine/gfx/D3DEngine.h"
#include "mainscreen/GUI_DailyOptions.h"
#include "show/GUI_JigSaw.h"
#include "show/Tool_Backdrop.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_SIM.h"
#include "windows/GUI_Shopping.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

class SameFramesTest : public GameHarness {
protected:
    SameFramesTest() : GameHarness(Start::MainMenu) {}

    // The next frame with time standing still and the same random numbers, so that two
    // captures in a row are of the same scene however much of it moves; with the number of
    // vertices the frame recorded.
    RgbaImage CaptureStill(size_t& vertices)
    {
        RgbaImage image;
        SetBeforeFlipHook([&] {
            image = ReadBackFrame();
            vertices = GetD3DEngine()->GetRecordedVertices();
        });
        std::srand(56);
        EffectRandom::Seed(56);
        Step(1, 0);
        SetBeforeFlipHook(nullptr);
        return image;
    }

    // Every frame presented over the given number of frames of the game's pace.
    std::vector<RgbaImage> Presented(int frames, uint32_t msPerFrame)
    {
        std::vector<RgbaImage> images;
        SetBeforeFlipHook([&] { images.push_back(ReadBackFrame()); });
        Step(frames, msPerFrame);
        SetBeforeFlipHook(nullptr);
        return images;
    }

    // A scene going back and forth between pictures (a blinking caret): the frames copied
    // from kept pictures are each one of the pictures drawn afresh without the shortcuts.
    void CheckFramesComingBack()
    {
        D3DEngine* engine = GetD3DEngine();
        engine->SetShortcuts(false);
        std::vector<RgbaImage> plain;
        std::string where;
        for (const RgbaImage& image : Presented(8, 100))
            if (std::none_of(plain.begin(), plain.end(),
                             [&](const RgbaImage& p) { return Differences(p, image, where) == 0; }))
                plain.push_back(image);
        engine->SetShortcuts(true);
        ASSERT_EQ(plain.size(), 2u) << "the scene does not go back and forth between two pictures";
        const unsigned keptBefore = engine->GetKeptFrames();
        // (A window that stands is copied from its own picture first: the frames come back
        // as kept pictures once both of its pictures are kept.)
        const std::vector<RgbaImage> fast = Presented(24, 100);
        EXPECT_GE(engine->GetKeptFrames() - keptBefore, 2u) << "no frame was copied from a kept picture";
        for (size_t i = 0; i < fast.size(); ++i) {
            int fewest = fast[i].width * fast[i].height;
            for (const RgbaImage& p : plain)
                fewest = std::min(fewest, Differences(p, fast[i], where));
            EXPECT_EQ(fewest, 0) << "frame " << i << " is neither picture";
        }
    }

    // How many pixels differ, and where the first is.
    static int Differences(const RgbaImage& a, const RgbaImage& b, std::string& first)
    {
        if (a.width != b.width || a.height != b.height) {
            first = "the frames differ in size";
            return a.width * a.height;
        }
        int n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                if ((a.At(x, y) & 0xFFFFFFu) != (b.At(x, y) & 0xFFFFFFu) && n++ == 0)
                    first = std::to_string(x) + "," + std::to_string(y);
        return n;
    }
};

TEST_F(SameFramesTest, EveryTimedSceneLooksTheSameDrawnWithoutTheShortcuts)
{
    struct Scene {
        const char* id;
        const char* name;
        std::function<void()> enter;
        bool shortcutTaken; // the frame records fewer vertices with the shortcuts
        bool comesBack = false; // the scene goes back and forth between two pictures
    };
    const std::vector<Scene> scenes = {
        {"main_menu", "main menu", [] {}, true},
        {"days_page", "day's page",
         [this] {
             GetGame()->StartNewGame();
             WaitFade();
             SIM_GetSim()->EndDay(); // a new game opens on the bare main screen
             WaitFade();
             UncoverDaysPage();
             ASSERT_TRUE(GUI_GetDailyOptions()->IsUp());
         },
         true},
        {"shop", "shop",
         [this] {
             PutAwayDaysPage();
             GUI_Shopping::Create();
             WaitFade();
             CloseHints();
         },
         true},
        {"jigsaw", "jigsaw",
         [this] {
             GUI_WindowBase::CloseWin(GUI_Shopping::PTheWindow);
             GUI_JigSaw::Create(SIM_Song::CreateNew(SIM_GetRiza()->GetValue("inspiration")), true);
             WaitFade();
             CloseHints();
         },
         true, true}, // the name's caret blinks
        {"stage", "stage with every effect at the large venue",
         [this] {
             for (const char* cheat : {"CHEAT_LASERS", "CHEAT_SMOKEMACHINE", "CHEAT_MAXLIGHTS", "CHEAT_SMALLPYRO",
                                       "CHEAT_LARGEPYRO", "CHEAT_COMPUTERLIGHTS", "CHEAT_STONEHENGE", "CHEAT_SKULL",
                                       "CHEAT_VIDEOSCREEN"})
                 SIM_GetGlobalVariables()->Set(cheat, 1.0f);
             GetGame()->SetModeObject(Game::MODE_CREDITS, Tool_GetBackdrop());
             Game::SwitchMode(Game::MODE_CREDITS);
             Tool_GetBackdrop()->HandleKey(126); // UP: the large venue
             WaitFade();
             Step(60); // lasers fanned out, pyrotechnics fired
         },
         false},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        scene.enter();
        Step(10);
        size_t fastVertices = 0, againVertices = 0, plainVertices = 0;
        const RgbaImage fast = CaptureStill(fastVertices);
        const RgbaImage again = CaptureStill(againVertices);
        D3DEngine* engine = GetD3DEngine();
        engine->SetShortcuts(false);
        const RgbaImage plain = CaptureStill(plainVertices);
        engine->SetShortcuts(true);
        std::string where;
        // Two frames in a row of the standing scene are the same: the method holds.
        ASSERT_EQ(Differences(fast, again, where), 0) << "the scene does not stand still, first at " << where;
        EXPECT_EQ(Differences(fast, plain, where), 0) << "first at " << where;
        // Each shortcut off alone, as the display settings can set it, then every one of
        // them off at once.
        size_t vertices = 0;
        for (int i = 0; i < RenderShortcuts::kCount; ++i) {
            engine->SetShortcut(Shortcut(i), false);
            EXPECT_EQ(Differences(fast, CaptureStill(vertices), where), 0)
                << RenderShortcuts::Key(Shortcut(i)) << " off, first at " << where;
            engine->SetShortcut(Shortcut(i), true);
        }
        engine->SetShortcuts(false);
        for (int i = 0; i < RenderShortcuts::kCount; ++i)
            engine->SetShortcut(Shortcut(i), false);
        EXPECT_EQ(Differences(fast, CaptureStill(vertices), where), 0) << "every shortcut off, first at " << where;
        engine->SetShortcuts(true);
        for (int i = 0; i < RenderShortcuts::kCount; ++i)
            engine->SetShortcut(Shortcut(i), true);
        if (scene.shortcutTaken) {
            EXPECT_LT(fastVertices, plainVertices) << "no shortcut was taken";
        }
        SaveArtifact(fast, std::string("same_frames_") + scene.id + ".png");
        if (scene.comesBack)
            CheckFramesComingBack();
    }
}

} // namespace
