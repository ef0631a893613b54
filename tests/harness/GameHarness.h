#pragma once
// The GUI test harness: runs the real Game (real start-up, window and GL context) in a
// sandbox, with time, input, reports and sounds under the test's control.
//
// A screen test starts in the in-game screen of a new game (game mode 8, its fade done),
// so keys, clicks, hints and the frame reach the screen exactly as in play:
//
//   class MyScreenTest : public GameHarness {};
//   TEST_F(MyScreenTest, Opens) {
//       GUI_MyScreen::Create();
//       WaitFade();
//       ClickButton("MYSCREEN_OK");
//       EXPECT_EQ(GUI_MyScreen::PTheWindow, nullptr);
//   }
//
// Tests of the toolkit itself that need no game (input routing, mode switches, drawing
// primitives) start in the harness's stand-in mode instead (Start::StandIn), menu tests
// in the game's own first mode (Start::MainMenu).
//
// A test fails on any report it did not take (TakeReports), on a texture the renderer
// cannot find unless the test said so (ExpectMissingTexture), and on a texture of the
// shipped data that the code asked for but art/content.txt does not list.
//
// When a test fails (or AMP_SAVE_FRAMES is set) its last frame is saved as
// test-frames/<suite>.<test>.png in the build folder.
//
// The game's singletons live as long as the process: between the tests of one program the
// harness ends the game and the reset around every test (support/TestResets.h) puts the
// rest back, so each test starts as a fresh process would. Tests that use it are labelled
// "gl" and run under Xvfb.
#include "port/Rect.h"
#include "sim/SIM_InstrumentType.h"
#include "port/sdl/FrameCapture.h"
#include "shell/GUI_GameModeBase.h"
#include "game/Game.h"
#include "support/RecordingAudio.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

class GUI_BaseElement;
class GUI_ButtonBase;
class GUI_ButtonText;
class GUI_WindowBase;
class CInput;
class SIM_Gig;
class SIM_Musician;

// The harness's own first mode, standing in for the main menu in toolkit tests: it hands
// drawing, input and clicks to the window manager and the tool tips and records what it
// receives. It is not the in-game screen: Escape, hints and the click counter are not
// the game's here.
class HarnessMode : public GUI_GameModeBase {
public:
    void Draw() override;
    void HandleKey(unsigned int key) override;
    void ProcessInput() override;
    void CheckClick() override;
    void Activate() override { ++activations; }

    std::vector<unsigned int> keys;   // every key handled, in order
    std::vector<std::string> events;  // "key:<code>" and "click" in the order received
    int clicks = 0;
    int activations = 0;
    int draws = 0;
};

class GameHarness : public SandboxTest {
protected:
    // Where the test begins once the game has started.
    enum class Start {
        InGame,   // a new game, in the in-game screen; the main menu is the game's own
        StandIn,  // the stand-in mode (member `mode`) as the first mode, no game
        MainMenu, // the game's own first mode, no game
        // The next sitting of a test that called ContinueInNextSitting: a fresh process at
        // the game's own first mode, no game, the saves that test wrote in its saves folder.
        NextSitting,
    };
    explicit GameHarness(Start start = Start::InGame) : start_(start) {}

    void SetUp() override;
    void TearDown() override;

    // Runs before start-up, after the sandbox exists (install objects, write files).
    virtual void BeforeStart() {}

    // Frames. Each Step advances the clock, pumps the window's events (injected ones
    // included) and runs one Game::GameProc.
    void Step(int frames = 1, uint32_t msPerFrame = 33);
    // Steps until the screen fader is idle (at most 2 s of game time).
    void WaitFade();
    // Clicks the middle of a button or element.
    void ClickCentre(const GUI_BaseElement* element);
    // Saves the frame (the current one when none is given) as a test artifact, beside the
    // runnable tree in artifacts/, for a person to look at.
    void SaveArtifact(const std::string& name);
    void SaveArtifact(const RgbaImage& frame, const std::string& name);
    // A hint pop-up stays until it is closed: the player closes each by its button,
    // newest first, as it comes up.
    void CloseHints();
    // The news of a new career stage, told over the day's page, read; any hint closed: the
    // page as the player first gets to it.
    void UncoverDaysPage();
    // Every morning the day's page greets the player over the main screen (after the news
    // of a new career stage, which is read first); this presses its Continue, as a player does before picking an activity (nothing when it is down),
    // and closes the tips that waited for the main screen.
    void PutAwayDaysPage();

    // The way a player comes back to a career: from the main menu, Load Game, the save of
    // that name picked in the list; returns once the in-game screen is up and its fade is
    // done. A test that starts at the main menu (Start::MainMenu), run in a process of its
    // own (RunTestInFreshProcess), loads with nothing of a game set up before.
    void LoadFromMainMenu(const std::string& name);

    // Ends this sitting as a player ends one and goes on in a fresh process: the saves
    // written so far and whatever the test put in Handover() go to `nextSitting`, the full
    // name of a DISABLED_ test whose fixture starts with Start::NextSitting, which runs in
    // a process of its own. True when it passed.
    bool ContinueInNextSitting(const std::string& nextSitting);
    // The folder handed from one sitting to the next (the same folder in both).
    std::filesystem::path Handover() const;

    // Input through the platform's real event path (SDL_PushEvent), at points of the game's
    // picture (placed where the window shows them when it shows the picture scaled).
    void MoveMouse(float x, float y);
    void MouseDown(float x, float y);
    void MouseUp(float x, float y);
    // The system's pointer moved to this point of the window, in the window's points.
    void MovePointerInWindow(int x, int y);
    // The mouse moved by this many window points (what reaches the game where it owns the
    // pointer, full screen).
    void MoveMouseBy(int dx, int dy);
    // Move, press, one frame, release, one frame.
    void Click(float x, float y);
    // Two clicks in quick succession, the second marked by the system as a double click's.
    void DoubleClick(float x, float y) { ClickBurst(x, y, 2); }
    // Clicks in quick succession, each after the first marked by the system as the next
    // click of a burst (a triple click is three).
    void ClickBurst(float x, float y, int clicks);
    // Two clicks, the second pressed in the frame of the first's release, before any frame
    // has answered that click (not marked as a burst by the system).
    void ClickAgainInReleaseFrame(float x, float y);
    void Drag(float fromX, float fromY, float toX, float toY, int steps = 4);
    // Moves to the point and keeps the mouse still for some frames.
    void Hover(float x, float y, int frames);
    // Press and release of a Mac key code, with Mac modifier bits (kModShift, kModCommand).
    void PressKey(int macKey, uint32_t modifiers = 0);
    void KeyDown(int macKey, uint32_t modifiers = 0);
    void KeyUp(int macKey, uint32_t modifiers = 0);
    // Types UTF-8 text as a keyboard does: for each character its key press (with Shift
    // for capitals and shifted symbols) around the platform's text event for it; "\b" is
    // Backspace, "\x7f" forward delete. One frame per character, or the whole burst within one frame.
    void TypeText(const std::string& text, bool oneFrame = false);
    // Empties the name field that has the typing: Backspace within one frame, as often as
    // the longest name has characters.
    void ClearField() { TypeText(std::string(80, '\b'), true); }
    // Types W, the widest letter, one at a time until the field takes no more; returns the
    // text it kept (read through `text`).
    std::string TypeWidest(const std::function<std::string()>& text, int most = 130);
    // Clicks the centre of the visible text button translated from this key (searched in
    // the registered windows, top first, and their children). False when none is found.
    bool ClickButton(const std::string& key);
    GUI_ButtonText* FindButton(const std::string& key);

    // The registered windows that are screens, leaving out the main screen's furniture:
    // its permanent windows (those a new game keeps, such as the player panel) and the
    // desktop's icons (band, albums, assets); top last.
    std::vector<GUI_WindowBase*> ScreenWindows() const;

    // A candidate for the instrument, as an audition brings one (a real row of the
    // auditionees table: name, portrait, personalities, gear), joins the band as a hire from
    // the audition screen does; with these personalities added. Fails the test and gives
    // nothing when no candidate is left.
    static SIM_Musician* Hire(INSTRUMENT instrument, std::initializer_list<const char*> personalities = {});
    // A gig booked at the first venue, its crowd not yet bored, with songs written until the
    // band has as many as a gig asks. Fails the test and gives nothing when it is refused.
    static SIM_Gig* BookGigAtFirstVenue();

    // What would show cut by the picture's edge or astray from its window now: a tool tip
    // (with its frame) or a hint pop-up not wholly inside the picture, a dialog's title or
    // a close button outside its window or the picture, a window with two close buttons, a
    // close button close beside a hint pop-up (it would seem the hint's). One text each;
    // empty when all is in place.
    std::vector<std::string> OutsideThePicture() const;
    // Rests the pointer, a frame each, on two opposite corners of each shown button that has
    // a tip, as a player pointing at it there, and gathers what OutsideThePicture finds
    // after each, named with the point.
    std::vector<std::string> WalkTips(const std::vector<GUI_ButtonBase*>& buttons);

    // The input object, for writing the raw state directly.
    CInput* Input();

    // The next frame as read back just before its flip.
    RgbaImage CaptureFrame();
    // The pixels inside the rectangle with every channel above 150: light letters on a
    // dark box such as a tool tip's.
    static int LightPixels(const RgbaImage& frame, const tagRECT& r);

    // Reports: a test fails on any report it did not take. TakeReports empties the record.
    std::vector<AlertRequest> TakeReports();
    std::string DebugLog() const;

    // Textures. The test expects the renderer to miss this name (as the code writes it).
    void ExpectMissingTexture(const std::string& name);
    // Every texture problem so far, one text each: a missing texture not expected, an
    // expected one never missed, a shipped texture asked for but not in the content list.
    // Textures the test itself wrote into the sandbox need no listing. The teardown fails
    // the test on each.
    std::vector<std::string> TextureProblems() const;
    // The content list that texture names are checked against (art/content.txt).
    std::filesystem::path contentList;
    // The request names (".dds" as ".png") the test expects to be missing.
    std::set<std::string> expectedMissingTextures;

    RecordingAudioBackend audio;
    HarnessMode mode;

private:
    void SaveFailureFrame();
    // The renderer's own log: the name of every texture it loads and every one it misses.
    std::vector<std::string> RendererLog() const;

    Start start_;
    TempDir handover_;
    std::filesystem::path oldCwd_;
    FILE* rendererLog_ = nullptr;
    char* rendererLogText_ = nullptr;
    size_t rendererLogSize_ = 0;
};

// The harness for tests of the toolkit itself that need no game: the stand-in first mode.
class ToolkitHarness : public GameHarness {
protected:
    ToolkitHarness() : GameHarness(Start::StandIn) {}
};
