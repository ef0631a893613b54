// Keys typed while the screen changes to the new-game menu: from the frame of the click on
// New Game until the menu has faded in, every one of them reaches the menu's name field,
// in order; none is lost to the main menu or to the fades.
#include "harness/GameHarness.h"
#include "menus/GUI_MenuMain.h"
#include "menus/GUI_MenuNew.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_ScreenFader.h"

namespace {

class TypingThroughFadesTest : public GameHarness {
protected:
    TypingThroughFadesTest() : GameHarness(Start::MainMenu) {}
};

} // namespace

TEST_F(TypingThroughFadesTest, KeysTypedBeforeTheNewGameMenuHasFadedInAllArrive)
{
    WaitFade();
    GUI_MenuNew* menu = GUI_GetMenuNewGame();
    menu->BandName().SetText("B"); // room in the field for everything typed
    GUI_ButtonText* newGame = FindButton("MENU_STARTGAME");
    ASSERT_NE(newGame, nullptr);

    // Typed right after the click, within the same frame: a quick hand.
    MoveMouse(newGame->GetCenterX(), newGame->GetCenterY());
    Step();
    MouseDown(newGame->GetCenterX(), newGame->GetCenterY());
    MouseUp(newGame->GetCenterX(), newGame->GetCenterY());
    TypeText("ab", true);
    std::string typed = "ab";
    // Then a key a frame while the main menu fades out and the new-game menu fades in.
    int outFrames = 0, inFrames = 0;
    for (char c = 'c'; GUI_GetFader()->IsFading() && c <= 'z'; ++c) {
        (GetGame()->GetCurrentMode() == menu ? inFrames : outFrames) += 1;
        TypeText(std::string(1, c));
        typed += c;
    }
    ASSERT_GT(outFrames, 0);
    ASSERT_GT(inFrames, 0);
    WaitFade();
    ASSERT_EQ(GetGame()->GetCurrentMode(), menu);
    EXPECT_EQ(menu->BandName().GetText(), "B" + typed);
}
