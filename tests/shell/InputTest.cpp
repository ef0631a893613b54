// Keys and clicks reach the current mode once per frame: keys in ascending code order,
// then the click; nothing pressed between two frames is lost. A control acts on a press
// released on it, never on one begun on another screen; the pointer starts where the
// system's is and moves at the player's speed.
#include "harness/GameHarness.h"

#include "engine/gfx/MainWindow.h"
#include "port/sdl/PortEvent.h"
#include "port/sdl/PortWindow.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_WindowBase.h"
#include "shell/Input.h"
#include "game/WinMain.h"

class InputTest : public ToolkitHarness {};

TEST_F(InputTest, KeysInAscendingOrderThenTheClickThenTheKeysPressedAfterIt)
{
    MoveMouse(300, 300);
    KeyDown(14); // "e"
    KeyDown(0);  // "a"
    MouseDown(300, 300);
    KeyDown(kKeyEscape, kModShift); // after the click: for what the click brings up
    Step();
    EXPECT_EQ(mode.events, (std::vector<std::string> {"key:0", "key:14", "click"}));
    Step();
    EXPECT_EQ(mode.events, (std::vector<std::string> {"key:0", "key:14", "click", "key:53", "key:56"}));
}

TEST_F(InputTest, PressAndReleaseBetweenFramesIsStillDelivered)
{
    PressKey(3); // down and up before the frame
    EXPECT_EQ(mode.keys, std::vector<unsigned> {3});
    MoveMouse(200, 200);
    MouseDown(200, 200);
    MouseUp(200, 200);
    Step();
    EXPECT_EQ(mode.clicks, 1);
    EXPECT_FALSE(Input()->IsLeftButtonDown());
}

TEST_F(InputTest, HeldKeyGivesOnePress)
{
    KeyDown(5);
    Step(5);
    KeyUp(5);
    Step();
    EXPECT_EQ(mode.keys, std::vector<unsigned> {5});
}

TEST_F(InputTest, ShiftAndCommandComeFromEachEventsModifiers)
{
    KeyDown(0, kModShift);
    Step();
    EXPECT_EQ(mode.keys, (std::vector<unsigned> {0, kKeyShift}));
    mode.keys.clear();
    KeyUp(0);
    KeyDown(1, kModCommand);
    Step();
    EXPECT_EQ(mode.keys, (std::vector<unsigned> {1, kKeyCommand}));
}

TEST_F(InputTest, HigherKeysFlagIsStillSeenByALowerKeysHandler)
{
    // A screen asks KeyDown(55) while handling "s" (1).
    struct ProbeMode : HarnessMode {
        void HandleKey(unsigned key) override
        {
            if (key == 1)
                commandSeen = GetInput()->KeyDown(kKeyCommand);
        }
        bool commandSeen = false;
    } probe;
    GetGame()->SetModeObject(Game::MODE_MAINMENU, &probe);
    KeyDown(1, kModCommand);
    Step();
    EXPECT_TRUE(probe.commandSeen);
    GetGame()->SetModeObject(Game::MODE_MAINMENU, &mode);
}

TEST_F(InputTest, FocusLossClearsHeldKeysAndTheButton)
{
    MoveMouse(100, 100);
    Step();
    KeyDown(7);
    MouseDown(100, 100);
    KeyDown(9); // after the click: it would wait for the frame after
    PumpWindowEvents();
    WindowProc(GEvent {GEventKind::AppDeactivated});
    Step(2);
    EXPECT_TRUE(mode.keys.empty());
    EXPECT_EQ(mode.clicks, 0);
    // Events while in the background are dropped; the first after activation counts.
    KeyDown(8);
    Step();
    EXPECT_TRUE(mode.keys.empty());
    WindowProc(GEvent {GEventKind::AppActivated});
    PressKey(8);
    EXPECT_EQ(mode.keys, std::vector<unsigned> {8});
}

TEST_F(InputTest, MouseStillFramesAndEatenMoves)
{
    MoveMouse(400, 300);
    Step();
    EXPECT_EQ(Input()->StillFrames(), 0);
    Step(3);
    EXPECT_EQ(Input()->StillFrames(), 3);
    EXPECT_FLOAT_EQ(Input()->MouseX(), 400.0f);
    EXPECT_FLOAT_EQ(Input()->MouseY(), 300.0f);
    tagRECT inside {400, 300, 410, 310};
    tagRECT outside {401, 300, 410, 310};
    EXPECT_TRUE(Input()->MouseInRect(&inside));
    EXPECT_FALSE(Input()->MouseInRect(&outside));
    Input()->EatMouseMoves();
    EXPECT_TRUE(Input()->IsMouseMovesEaten());
    Step();
    EXPECT_FALSE(Input()->IsMouseMovesEaten());
}

namespace {

int actions = 0;

// A list of three rows; picking a row rebuilds the list, new rows in the same places.
class RowList : public GUI_WindowBase {
public:
    explicit RowList(bool rebuilds) : rebuilds_(rebuilds)
    {
        GUI_BaseElement::SetPosition(100, 100, 400, 400);
        AddToGUI();
        Rebuild();
    }
    void Rebuild()
    {
        ClearButtons();
        for (int i = 0; i < 3; ++i) {
            auto* row = new GUI_ButtonText("ROW", Picked, reinterpret_cast<intptr_t>(this));
            row->SetPosition(100.0f, 100.0f + 40.0f * float(i), 400.0f, 130.0f + 40.0f * float(i));
            AddButton(row);
        }
    }
    static void Picked(intptr_t list)
    {
        ++actions;
        auto* self = reinterpret_cast<RowList*>(list);
        if (self->rebuilds_)
            self->Rebuild();
    }

private:
    bool rebuilds_;
};

} // namespace

TEST_F(InputTest, AControlActsOnlyWhenPressedAndReleasedOnIt)
{
    auto* list = new RowList(false);
    struct Case {
        const char* what;
        float releaseY;
        bool screenChangesWhileHeld;
        int actions;
    };
    for (const Case& c : {Case {"released on it", 120.0f, false, 1}, Case {"released beside it", 300.0f, false, 0},
                          Case {"released on the next row", 150.0f, false, 0},
                          Case {"a window opened while held", 120.0f, true, 0}}) {
        actions = 0;
        MoveMouse(150, 110);
        MouseDown(150, 110);
        Step();
        GUI_WindowBase* opened = nullptr;
        if (c.screenChangesWhileHeld) {
            opened = new GUI_WindowBase;
            opened->AddToGUI();
        }
        MoveMouse(150, c.releaseY);
        MouseUp(150, c.releaseY);
        Step();
        EXPECT_EQ(actions, c.actions) << c.what;
        delete opened;
        Step(20); // no double click with the next case
    }
    delete list;
}

TEST_F(InputTest, ABurstOfClicksActsAgainOnlyWhileNothingChangedUnderThePointer)
{
    struct Case {
        const char* what;
        bool rebuilds; // each pick rebuilds the list, a new row in the same place
        int clicks;
        bool burst;    // marked by the system as one burst, else separate clicks
        int actions;
    };
    for (const Case& c : {Case {"a double click on a list that stays", false, 2, true, 2},
                          Case {"a double click on a list that rebuilds", true, 2, true, 1},
                          Case {"a triple click on a list that rebuilds", true, 3, true, 1},
                          Case {"five quick clicks on a list that rebuilds", true, 5, true, 1},
                          Case {"a triple click on a list that stays", false, 3, true, 3},
                          Case {"separate clicks on a list that rebuilds", true, 3, false, 3}}) {
        auto* list = new RowList(c.rebuilds);
        actions = 0;
        if (c.burst)
            ClickBurst(150, 110, c.clicks);
        else
            for (int i = 0; i < c.clicks; ++i)
                Click(150, 110);
        EXPECT_EQ(actions, c.actions) << c.what;
        delete list;
        Step(20); // no burst with the next case
    }
}

TEST_F(InputTest, TheCursorStartsWhereTheSystemPointerIs)
{
    GetMainWindow()->WarpPointer(300.0f, 200.0f);
    // What start-up (and a switch of the display) does: no mouse event needed.
    Input()->Initialise(nullptr, GetMainWindow());
    Input()->SetPointerWarp(nullptr);
    EXPECT_NEAR(Input()->MouseX(), 300.0f, 1.0f);
    EXPECT_NEAR(Input()->MouseY(), 200.0f, 1.0f);
}

TEST_F(InputTest, MouseSpeedScalesOnlyThePointerTheGameOwns)
{
    struct Case {
        float option;
        bool owned;  // full screen: the game's own pointer, moved by distances
        float moved; // for a move of 10 pixels
    };
    for (const Case& c : {Case {0.1f, false, 10.0f}, Case {1.0f, false, 10.0f}, Case {0.1f, true, 8.5f},
                          Case {0.16f, true, 10.0f}, Case {1.0f, true, 31.0f}}) {
        Input()->SetMouseSpeed(c.option);
        GetMainWindow()->SetRelativePointer(c.owned);
        MoveMouse(500, 400);
        Step();
        const float before = Input()->MouseX(), level = Input()->MouseY();
        if (c.owned)
            MoveMouseBy(10, 0);
        else
            MoveMouse(510, 400);
        Step();
        EXPECT_NEAR(Input()->MouseX() - before, c.moved, 0.01f) << c.option << (c.owned ? " owned" : "");
        EXPECT_FLOAT_EQ(Input()->MouseY(), level);
        // No move, no motion: the pointer stays where it is, frame after frame.
        Step(30);
        EXPECT_NEAR(Input()->MouseX() - before, c.moved, 0.01f) << c.option << (c.owned ? " owned" : "");
    }
    // The game's own pointer stays on its picture, and a press lands where it is.
    MoveMouseBy(1000, 0);
    Step();
    EXPECT_FLOAT_EQ(Input()->MouseX(), 1023.0f);
    GetMainWindow()->SetRelativePointer(false);
}

namespace {

int steps = 0;
GUI_WindowBase* openedByStep = nullptr;

// A list's arrow beside rows that each step builds anew; the first step may also open a
// window elsewhere, as a message coming up would.
class SteppedList : public RowList {
public:
    SteppedList(bool stepper, bool opensWindow) : RowList(false), opensWindow_(opensWindow)
    {
        arrow_ = new GUI_ButtonText("DOWN", Step, reinterpret_cast<intptr_t>(this));
        arrow_->SetPosition(350.0f, 300.0f, 390.0f, 330.0f);
        arrow_->SetStepper(stepper);
        AddButton(arrow_);
    }
    static void Step(intptr_t list)
    {
        auto* self = reinterpret_cast<SteppedList*>(list);
        ++steps;
        // The rows go and come back, the arrow stays.
        for (GUI_ButtonBase* row : std::vector<GUI_ButtonBase*>(self->Buttons()))
            if (row != self->arrow_) {
                self->RemoveButton(row);
                delete row;
            }
        for (int i = 0; i < 3; ++i) {
            auto* row = new GUI_ButtonText("ROW", RowList::Picked, list);
            row->SetPosition(100.0f, 100.0f + 40.0f * float(i), 300.0f, 130.0f + 40.0f * float(i));
            self->AddButton(row);
        }
        if (self->opensWindow_ && !openedByStep) {
            openedByStep = new GUI_WindowBase;
            openedByStep->SetPosition(600, 600, 700, 700);
            openedByStep->AddToGUI();
        }
    }

private:
    GUI_ButtonText* arrow_ = nullptr;
    bool opensWindow_;
};

} // namespace

TEST_F(InputTest, EveryClickOfABurstOnAListsArrowStepsWhileNoWindowCameOrWent)
{
    struct Case {
        const char* what;
        bool stepper;
        bool opensWindow;
        int steps;
    };
    for (const Case& c : {Case {"an arrow", true, false, 3}, Case {"an arrow whose first step opens a window", true, true, 1},
                          Case {"a button that rebuilds the list", false, false, 1}}) {
        auto* list = new SteppedList(c.stepper, c.opensWindow);
        steps = 0;
        ClickBurst(370, 315, 3);
        EXPECT_EQ(steps, c.steps) << c.what;
        delete list;
        delete openedByStep;
        openedByStep = nullptr;
        Step(20); // no burst with the next case
    }
}
