// SIGTERM and SIGINT (a shutdown, a logout, kill, Ctrl-C) end a career at once, with no
// question, from whatever the player was doing, and leave every save as it was: the game
// ends at the start of its next frame, before that frame's input, so a click that came
// with the signal begins no save.
#include "harness/GameHarness.h"

#include "engine/GTranslation.h"
#include "game/Game.h"
#include "menus/GUI_MenuSave.h"
#include "port/StopSignals.h"
#include "port/sdl/PortEvent.h"
#include "savegame/SIM_SaveGame.h"
#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_GUI.h"
#include "support/FolderSnapshot.h"

#include <SDL2/SDL.h>

#include <cctype>
#include <csignal>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// What the player was doing when the signal came.
enum class Doing {
    Playing,          // the in-game screen
    AskedToQuit,      // the close button's question up, unanswered
    ClickingSave,     // a click on the save menu's Save, come with the signal
};

struct Case {
    int signal;
    Doing doing;
};

std::string Describe(const Case& c)
{
    const char* doing = c.doing == Doing::Playing ? "playing" : c.doing == Doing::AskedToQuit ? "asked to quit"
                                                                                              : "clicking Save";
    return std::string(c.signal == SIGTERM ? "SIGTERM" : "SIGINT") + " while " + doing;
}

void PrintTo(const Case& c, std::ostream* out) { *out << Describe(c); }

void AskToClose()
{
    SDL_Event e {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

bool QuitQuestionUp()
{
    return GUI_ConfirmDialog::PTheWindow &&
           GUI_ConfirmDialog::PTheWindow->GetText() == GTranslation::GetString("CONFIRM_APP_QUIT_TEXT");
}

class StopSignalTest : public GameHarness, public ::testing::WithParamInterface<Case> {};

} // namespace

TEST_P(StopSignalTest, EndsTheCareerAtOnceUnaskedAndLeavesEverySave)
{
    const Case c = GetParam();
    SCOPED_TRACE(Describe(c));
    StopSignalCatcher catcher;
    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("before the signal"));
    const fs::path saves = GetGame()->GetSaveGamesDir();
    switch (c.doing) {
    case Doing::Playing:
        break;
    case Doing::AskedToQuit:
        AskToClose();
        Step();
        ASSERT_TRUE(QuitQuestionUp());
        break;
    case Doing::ClickingSave: {
        GetGame()->SetGameMode(Game::MODE_SAVE);
        WaitFade();
        ASSERT_EQ(GetGame()->GetCurrentMode(), GetGame()->GetModeObject(Game::MODE_SAVE));
        const GUI_ButtonText* save = GUI_GetMenuSave()->GetSaveButton();
        const float x = save->GetCenterX(), y = save->GetCenterY();
        MoveMouse(x, y);
        MouseDown(x, y);
        Step();
        // Released over the button: the click acts in the next frame's input.
        MouseUp(x, y);
        break;
    }
    }
    const auto before = SnapshotFolder(saves);

    std::raise(c.signal);
    Step();

    EXPECT_TRUE(GetGame()->IsReleased());
    EXPECT_NE(DebugLog().find("The system asked the game to end"), std::string::npos);
    EXPECT_EQ(SnapshotFolder(saves), before);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest,
                         ::testing::Values(Case {SIGTERM, Doing::Playing}, Case {SIGINT, Doing::AskedToQuit},
                                           Case {SIGTERM, Doing::ClickingSave}, Case {SIGINT, Doing::ClickingSave}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = Describe(info.param);
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });
