// The window's close button and the system's quit: a career running is never ended
// without asking, from whatever screen (a screen that cannot show the question has it
// asked on the main menu, and no brings the player back); with none the game ends at once.
// Command-Return switches full screen from every screen.
#include "harness/GameHarness.h"

#include "engine/GTranslation.h"
#include "engine/gfx/MainWindow.h"
#include "game/Game.h"
#include "menus/GUI_MenuMain.h"
#include "menus/GUI_MenuOptions.h"
#include "port/sdl/PortWindow.h"
#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_GUI.h"

#include <SDL2/SDL.h>

namespace {

// The two ways a player or the system asks the game to end.
enum class Ending { CloseButton, SystemQuit };

void Ask(Ending ending)
{
    SDL_Event e {};
    if (ending == Ending::SystemQuit) {
        e.type = SDL_QUIT;
    } else {
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        e.window.windowID = SDL_GetWindowID(GetMainWindow()->Sdl());
    }
    SDL_PushEvent(&e);
}

const char* Name(Ending ending) { return ending == Ending::SystemQuit ? "system quit" : "close button"; }

bool QuitQuestionUp()
{
    return GUI_ConfirmDialog::PTheWindow &&
           GUI_ConfirmDialog::PTheWindow->GetText() == GTranslation::GetString("CONFIRM_APP_QUIT_TEXT");
}

int Occurrences(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class ClosingInGameTest : public GameHarness {};

class ClosingWithoutCareerTest : public GameHarness {
protected:
    ClosingWithoutCareerTest() : GameHarness(Start::MainMenu) {}
};

} // namespace

TEST_F(ClosingWithoutCareerTest, EitherEndingQuitsAtOnce)
{
    for (Ending ending : {Ending::CloseButton, Ending::SystemQuit}) {
        SCOPED_TRACE(Name(ending));
        ASSERT_FALSE(GetGame()->GetGameInProgress());
        Ask(ending);
        Step();
        EXPECT_TRUE(GetGame()->IsReleased());
        EXPECT_FALSE(QuitQuestionUp());
        // The second way finds the game already released, and does nothing more.
    }
}

TEST_F(ClosingInGameTest, EitherEndingAsksOnTheInGameScreenAndNoKeepsTheCareer)
{
    for (Ending ending : {Ending::CloseButton, Ending::SystemQuit}) {
        SCOPED_TRACE(Name(ending));
        Ask(ending);
        Step();
        EXPECT_FALSE(GetGame()->IsReleased());
        EXPECT_TRUE(QuitQuestionUp());
        EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetGUI());
        // Asked again while the question is up: still the one question.
        GUI_ConfirmDialog* question = GUI_ConfirmDialog::PTheWindow;
        Ask(ending);
        Step();
        EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, question);
        PressKey(kKeyEscape); // no
        Step(2);
        EXPECT_FALSE(QuitQuestionUp());
        EXPECT_FALSE(GetGame()->IsReleased());
        EXPECT_TRUE(GetGame()->GetGameInProgress());
    }
    Ask(Ending::CloseButton);
    Step();
    ASSERT_TRUE(QuitQuestionUp());
    PressKey(kKeyReturn); // yes
    Step(2);
    EXPECT_TRUE(GetGame()->IsReleased());
}

TEST_F(ClosingInGameTest, CommandReturnSwitchesTheDisplayFromEveryScreen)
{
    struct Screen {
        Game::GAMEMODE mode;
        const char* name;
    };
    for (const Screen& screen : {Screen {Game::MODE_GUI, "in-game"}, Screen {Game::MODE_MAINMENU, "main menu"},
                                 Screen {Game::MODE_OPTIONS, "options"}, Screen {Game::MODE_NEWGAME, "new game"},
                                 Screen {Game::MODE_LOAD, "load"}, Screen {Game::MODE_SAVE, "save"},
                                 Screen {Game::MODE_CREDITS, "credits"}}) {
        SCOPED_TRACE(screen.name);
        GetGame()->SetGameMode(screen.mode);
        WaitFade();
        GUI_GameModeBase* shown = GetGame()->GetCurrentMode();
        ASSERT_EQ(shown, GetGame()->GetModeObject(screen.mode));
        for (int press = 0; press < 2; ++press) { // there and back
            const int rebuilds = Occurrences(DebugLog(), "Rebuild Surfaces");
            PressKey(kKeyReturn, kModCommand);
            Step(2);
            EXPECT_EQ(Occurrences(DebugLog(), "Rebuild Surfaces"), rebuilds + 1) << "the display was not switched";
            EXPECT_EQ(GetGame()->GetCurrentMode(), shown);
        }
        EXPECT_FALSE(GetMainWindow()->IsFullscreen());
    }
}

TEST_F(ClosingInGameTest, ClosingOnAMenuAsksOnTheMainMenu)
{
    GetGame()->SetGameMode(Game::MODE_OPTIONS);
    WaitFade();
    ASSERT_EQ(GetGame()->GetCurrentMode(), GUI_GetMenuOptions());
    Ask(Ending::CloseButton);
    Step();
    WaitFade();
    EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetMenuMain());
    EXPECT_TRUE(QuitQuestionUp());
    EXPECT_FALSE(GetGame()->IsReleased());
    PressKey(kKeyReturn); // yes
    Step(2);
    EXPECT_TRUE(GetGame()->IsReleased());
}

TEST_F(ClosingInGameTest, NoToTheQuestionAskedForAnotherScreenReturnsThereAndYesQuits)
{
    struct Screen {
        Game::GAMEMODE mode;
        const char* name;
    };
    for (const Screen& screen : {Screen {Game::MODE_SAVE, "save"}, Screen {Game::MODE_OPTIONS, "options"},
                                 Screen {Game::MODE_LOAD, "load"}, Screen {Game::MODE_NEWGAME, "new game"},
                                 Screen {Game::MODE_CREDITS, "credits"}}) {
        SCOPED_TRACE(screen.name);
        GetGame()->SetGameMode(screen.mode);
        WaitFade();
        GUI_GameModeBase* shown = GetGame()->GetCurrentMode();
        ASSERT_EQ(shown, GetGame()->GetModeObject(screen.mode));
        CloseHints();
        Ask(Ending::CloseButton);
        Step();
        WaitFade();
        EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetMenuMain());
        ASSERT_TRUE(QuitQuestionUp());
        ASSERT_TRUE(ClickButton("CONFIRM_CANCEL"));
        Step();
        WaitFade();
        EXPECT_FALSE(QuitQuestionUp());
        EXPECT_EQ(GetGame()->GetCurrentMode(), shown) << "no left the player on the main menu";
        EXPECT_FALSE(GetGame()->IsReleased());
        EXPECT_TRUE(GetGame()->GetGameInProgress());
    }
    // Asked from the save screen, yes quits as before.
    GetGame()->SetGameMode(Game::MODE_SAVE);
    WaitFade();
    Ask(Ending::CloseButton);
    Step();
    WaitFade();
    ASSERT_TRUE(QuitQuestionUp());
    ASSERT_TRUE(ClickButton("CONFIRM_OK"));
    Step(2);
    EXPECT_TRUE(GetGame()->IsReleased());
}

TEST_F(ClosingInGameTest, NoToTheQuestionOnTheMainMenuStaysThere)
{
    // Closed as the main menu was on its way to the options: the question stands on the
    // main menu, and no leaves the player there.
    GetGame()->SetGameMode(Game::MODE_MAINMENU);
    WaitFade();
    GetGame()->SetGameMode(Game::MODE_OPTIONS);
    Step();
    Ask(Ending::CloseButton);
    Step();
    WaitFade();
    EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetMenuMain());
    ASSERT_TRUE(QuitQuestionUp());
    PressKey(kKeyEscape); // no
    Step();
    WaitFade();
    EXPECT_FALSE(QuitQuestionUp());
    EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetMenuMain());
    EXPECT_FALSE(GetGame()->IsReleased());
}
