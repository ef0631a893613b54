// The renderer's shortcuts (pictures copied as memory instead of shaded, ...) must not change
// a pixel: each scene the benchmarks time is drawn with them and without them, from the same
// state, and the frames are compared pixel for pixel. The drawing code is what is compared,
// not stored pictures, so new art or texts change nothing here.
#include "harness/GameHarness.h"

#include "career/SIM_Song.h"
#include "engine/gfx/D3DEngine.h"
#include "mainscreen/GUI_DailyOptions.h"
#include "shell/GUI_ButtonTypes.h"
#include "show/GUI_JigSaw.h"
#include "show/Tool_Backdrop.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_SIM.h"
#include "windows/GUI_Shopping.h"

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
        Step(1, 0);
        SetBeforeFlipHook(nullptr);
        return image;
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
         true},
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
        GetD3DEngine()->SetShortcuts(false);
        const RgbaImage plain = CaptureStill(plainVertices);
        GetD3DEngine()->SetShortcuts(true);
        std::string where;
        // Two frames in a row of the standing scene are the same: the method holds.
        ASSERT_EQ(Differences(fast, again, where), 0) << "the scene does not stand still, first at " << where;
        EXPECT_EQ(Differences(fast, plain, where), 0) << "first at " << where;
        if (scene.shortcutTaken) {
            EXPECT_LT(fastVertices, plainVertices) << "no shortcut was taken";
        }
        SaveArtifact(fast, std::string("same_frames_") + scene.id + ".png");
    }
}

// Where only what changed is drawn again, over what the back buffer kept, every frame must
// come out as the same frame drawn whole: through fades, screen changes, a window dragged,
// tips and an animated stage. Each frame is read back as drawn, then drawn again whole.
TEST_F(SameFramesTest, FramesDrawnInPartsComeOutAsFramesDrawnWhole)
{
    D3DEngine* e = GetD3DEngine();
    if (!e->DrawsParts())
        GTEST_SKIP() << "the driver keeps no back buffer between frames here: every frame is drawn whole";
    int frames = 0, inParts = 0;
    const long whole = 1024L * 768L;
    const auto checked = [&](int count, const char* what) {
        for (int i = 0; i < count; ++i) {
            RgbaImage drawn;
            SetBeforeFlipHook([&] { drawn = ReadBackFrame(); });
            Step(1);
            SetBeforeFlipHook(nullptr);
            ASSERT_GT(drawn.width, 0) << what;
            ++frames;
            inParts += e->GetLastDrawnPixels() < whole;
            e->RedrawShown();
            const RgbaImage full = ReadBackFrame();
            std::string where;
            const int differ = Differences(drawn, full, where);
            if (differ) {
                SaveArtifact(drawn, "parts_drawn.png");
                SaveArtifact(full, "parts_whole.png");
            }
            ASSERT_EQ(differ, 0) << what << ", frame " << i << ", first at " << where;
        }
    };
    checked(5, "main menu");
    Hover(512, 420, 1);
    checked(20, "main menu, pointer on a button");
    GetGame()->StartNewGame();
    checked(25, "new game fading in");
    WaitFade();
    SIM_GetSim()->EndDay();
    checked(25, "next day");
    WaitFade();
    UncoverDaysPage();
    checked(20, "day's page");
    PutAwayDaysPage();
    GUI_Shopping::Create();
    checked(20, "shop fading in");
    WaitFade();
    ASSERT_NE(GUI_Shopping::PTheWindow, nullptr);
    const tagRECT r = GUI_Shopping::PTheWindow->rect;
    MouseDown(float(r.left + 40), float(r.top + 8));
    for (int i = 1; i <= 6; ++i) {
        MoveMouse(float(r.left + 40 - 9 * i), float(r.top + 8 + 5 * i));
        checked(1, "shop dragged");
    }
    MouseUp(float(r.left + 40 - 54), float(r.top + 8 + 30));
    checked(3, "shop dropped");
    const auto* finish = GUI_Shopping::PTheWindow->GetFinishButton();
    MoveMouse(finish->GetCenterX(), finish->GetCenterY());
    checked(90, "pointer resting on the shop's finish button");
    MoveMouse(20, 20);
    checked(5, "tip gone");
    GUI_WindowBase::CloseWin(GUI_Shopping::PTheWindow);
    checked(20, "shop fading out");
    CloseHints();
    GUI_JigSaw::Create(SIM_Song::CreateNew(SIM_GetRiza()->GetValue("inspiration")), true);
    checked(20, "jigsaw fading in");
    PressKey(53);
    checked(20, "jigsaw left");
    for (const char* cheat : {"CHEAT_LASERS", "CHEAT_SMALLPYRO", "CHEAT_COMPUTERLIGHTS"})
        SIM_GetGlobalVariables()->Set(cheat, 1.0f);
    GetGame()->SetModeObject(Game::MODE_CREDITS, Tool_GetBackdrop());
    Game::SwitchMode(Game::MODE_CREDITS);
    checked(30, "stage");
    EXPECT_GT(inParts, 0) << "of " << frames << " frames, none was drawn in parts";
}

} // namespace
