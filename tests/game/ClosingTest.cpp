// The window's close button and the system's quit: a career running is never ended
// without asking. The question stands over whatever screen is up, which stays beneath it
// as it was (its own question too): no leaves it so, yes quits. It warns of a loss only
// when play is not in a save. With no career the game ends at once. Command-Return
// switches full screen from every screen.
#include "harness/GameHarness.h"

#include "engine/GTranslation.h"
#include "engine/gfx/MainWindow.h"
#include "game/Game.h"
#include "mainscreen/GUI_ControlPanel.h"
#include "menus/GUI_MenuLoad.h"
#include "menus/GUI_MenuMain.h"
#include "menus/GUI_MenuSave.h"
#include "menus/GUI_YearlyReview.h"
#include "port/sdl/PortWindow.h"
#include "savegame/SIM_SaveGame.h"
#include "savegame/SaveFormat.h"
#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_LeaveQuestion.h"
#include "shell/GUI_ScreenFader.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_PlayerOptions.h"
#include "sim/SIM_SIM.h"
#include "sim/SIM_Screens.h"

#include <SDL2/SDL.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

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

// The question whether to quit, standing over the whole screen.
GUI_ConfirmDialog* QuitQuestion()
{
    GUI_ConfirmDialog* question = GUI_ConfirmDialog::OverScreen();
    if (question && question->GetTitle() == GTranslation::GetString("CONFIRM_APP_QUIT_TITLE"))
        return question;
    return nullptr;
}

bool QuitQuestionUp() { return QuitQuestion() != nullptr; }

int Occurrences(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// How many pixels of the frame inside `r` differ from the other frame's.
int Differing(const RgbaImage& a, const RgbaImage& b, const tagRECT& r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += a.At(x, y) != b.At(x, y);
    return n;
}

class ClosingInGameTest : public GameHarness {
protected:
    // Clicks the quit question's yes or no.
    void Answer(bool yes)
    {
        GUI_ConfirmDialog* question = QuitQuestion();
        ASSERT_NE(question, nullptr);
        ClickCentre(yes ? question->GetOKButton() : question->GetCancelButton());
        Step(2);
    }
    void Open(Game::GAMEMODE mode)
    {
        GetGame()->SetGameMode(mode);
        WaitFade();
        ASSERT_EQ(GetGame()->GetCurrentMode(), GetGame()->GetModeObject(mode));
        CloseHints();
    }
};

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

// The player's complaint: asked on the save screen, the question came up over the main
// menu, as if the typed save were gone. Now it stands over the screen it is asked on, and
// no leaves that screen as it was, never passing through another.
TEST_F(ClosingInGameTest, TheQuestionStandsOverEveryScreenAndNoLeavesItThere)
{
    struct Screen {
        const char* name;
        Game::GAMEMODE mode;
        bool review; // the yearly review over the in-game screen
    };
    const Screen screens[] = {
        {"in-game", Game::MODE_GUI, false},
        {"yearly review", Game::MODE_GUI, true},
        {"main menu", Game::MODE_MAINMENU, false},
        {"options", Game::MODE_OPTIONS, false},
        {"new game", Game::MODE_NEWGAME, false},
        {"save", Game::MODE_SAVE, false},
        {"load", Game::MODE_LOAD, false},
        {"credits", Game::MODE_CREDITS, false},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        Open(screen.mode);
        if (screen.review) {
            SIM_GetScreens()->ActivateYearlyReview();
            WaitFade();
        }
        GUI_GameModeBase* shown = GetGame()->GetCurrentMode();
        const RgbaImage before = CaptureFrame();
        Ask(Ending::CloseButton);
        Step();
        ASSERT_TRUE(QuitQuestionUp());
        EXPECT_FALSE(GUI_GetFader()->IsFading()) << "the screen was left for the question";
        const RgbaImage asked = CaptureFrame();
        EXPECT_EQ(GetGame()->GetCurrentMode(), shown);
        EXPECT_GT(Differing(before, asked, QuitQuestion()->GetRect()), 1000) << "the question is not drawn";
        EXPECT_EQ(GUI_GetYearlyReview()->IsActive(), screen.review);
        Answer(false);
        EXPECT_FALSE(QuitQuestionUp());
        EXPECT_FALSE(GUI_GetFader()->IsFading());
        EXPECT_EQ(GetGame()->GetCurrentMode(), shown) << "no left the player on another screen";
        EXPECT_FALSE(GetGame()->IsReleased());
        EXPECT_TRUE(GetGame()->GetGameInProgress());
        EXPECT_EQ(GUI_GetYearlyReview()->IsActive(), screen.review);
        if (screen.review)
            GUI_YearlyReview::Continue(0);
    }
    // Yes quits from a screen that shows no question of its own.
    Open(Game::MODE_OPTIONS);
    Ask(Ending::CloseButton);
    Step();
    Answer(true);
    EXPECT_TRUE(GetGame()->IsReleased());
}

// On the save screen the question covers the typed name and the question whether to
// replace a save, if that is up; no brings both back as they were, and the replace
// question still answers.
TEST_F(ClosingInGameTest, OnTheSaveScreenNoBringsBackTheNameAndTheReplaceQuestion)
{
    fs::create_directories(SaveFormat::SaveGamesDir());
    GUI_MenuSave* menu = GUI_GetMenuSave();
    for (bool replaceUp : {false, true}) {
        SCOPED_TRACE(replaceUp ? "replace question up" : "no question up");
        std::ofstream(SaveFormat::SavePath("night bus"), std::ios::binary) << "old";
        Open(Game::MODE_SAVE);
        ClearField();
        TypeText("night bus");
        Step();
        GUI_ConfirmDialog* replace = nullptr;
        if (replaceUp) {
            ClickCentre(menu->GetSaveButton());
            Step();
            replace = GUI_ConfirmDialog::OnScreen();
            ASSERT_NE(replace, nullptr);
        }
        // The pictures are compared above the typed name: its caret blinks, and the buttons
        // under it are drawn another way while any question is up.
        const int nameTop = 768 / 2 + 160;
        // The pointer off every control, so that nothing shows a hover or a tip.
        MoveMouse(20, 20);
        Step(3);
        const RgbaImage before = CaptureFrame();

        Ask(Ending::CloseButton);
        Step();
        ASSERT_TRUE(QuitQuestionUp());
        const RgbaImage asked = CaptureFrame();
        SaveArtifact(asked, replaceUp ? "quit_question_over_replace.png" : "quit_question_over_save.png");
        EXPECT_EQ(GetGame()->GetCurrentMode(), menu);
        EXPECT_EQ(GUI_ConfirmDialog::OnScreen(), replace) << "the screen's own question is kept beneath";
        // Around the question, the save screen as it was: its title and its list. (The
        // question's drop shadow reaches a little beyond it.)
        const tagRECT q = QuitQuestion()->GetRect();
        EXPECT_EQ(Differing(before, asked, {0, 0, 1024, q.top - 40}), 0);
        EXPECT_EQ(Differing(before, asked, {0, q.bottom + 40, 1024, nameTop}), 0);
        EXPECT_GT(Differing(before, asked, q), 1000);
        // Typing goes nowhere while it is up.
        TypeText("xyz");
        Step();
        EXPECT_EQ(menu->NameField().GetText(), "night bus");

        Answer(false);
        EXPECT_FALSE(QuitQuestionUp());
        EXPECT_EQ(GetGame()->GetCurrentMode(), menu);
        EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, replace);
        EXPECT_EQ(menu->NameField().GetText(), "night bus");
        MoveMouse(20, 20);
        Step(3);
        EXPECT_EQ(Differing(before, CaptureFrame(), {0, 0, 1024, nameTop}), 0) << "the screen is not back as it was";
        if (replaceUp) {
            // The replace question answers as before: yes writes the save.
            ClickCentre(replace->GetOKButton());
            Step();
            WaitFade();
            EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetMenuMain());
            EXPECT_NE(ReadWholeFile(SaveFormat::SavePath("night bus")), "old");
        }
    }
    // Yes to the question over the replace question quits, and replaces nothing.
    std::ofstream(SaveFormat::SavePath("night bus"), std::ios::binary) << "old";
    Open(Game::MODE_SAVE);
    ClearField();
    TypeText("night bus");
    Step();
    ClickCentre(menu->GetSaveButton());
    Step();
    ASSERT_NE(GUI_ConfirmDialog::OnScreen(), nullptr);
    Ask(Ending::SystemQuit);
    Step();
    Answer(true);
    EXPECT_TRUE(GetGame()->IsReleased());
    EXPECT_EQ(ReadWholeFile(SaveFormat::SavePath("night bus")), "old");
}

TEST_F(ClosingInGameTest, ASwitchUnderWayGoesOnUnderTheQuestion)
{
    // Closed as the main menu was on its way to the options: the options come up with
    // the question over them, and no leaves the player there.
    Open(Game::MODE_MAINMENU);
    GetGame()->SetGameMode(Game::MODE_OPTIONS);
    Step();
    Ask(Ending::CloseButton);
    Step();
    WaitFade();
    EXPECT_EQ(GetGame()->GetCurrentMode(), GetGame()->GetModeObject(Game::MODE_OPTIONS));
    ASSERT_TRUE(QuitQuestionUp());
    PressKey(kKeyEscape); // no
    Step();
    EXPECT_FALSE(QuitQuestionUp());
    EXPECT_EQ(GetGame()->GetCurrentMode(), GetGame()->GetModeObject(Game::MODE_OPTIONS));
    EXPECT_FALSE(GetGame()->IsReleased());
}

// The question says progress will be lost only when there is play that no save holds.
TEST_F(ClosingInGameTest, TheQuestionWarnsOfALossOnlyWhenPlayIsNotInASave)
{
    const std::string unsaved = GTranslation::GetString("CONFIRM_APP_QUIT_TEXT");
    const std::string saved = GTranslation::GetString("CONFIRM_APP_QUIT_SAVED_TEXT");
    const auto saveAs = [this](const std::string& name) {
        Open(Game::MODE_SAVE);
        ClearField();
        TypeText(name);
        Step();
        ClickCentre(GUI_GetMenuSave()->GetSaveButton());
        Step();
        WaitFade();
        ASSERT_EQ(GetGame()->GetCurrentMode(), GUI_GetMenuMain());
    };
    const auto dayPasses = [this](bool autosave) {
        SIM_GetPlayerOptions()->SetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE, autosave);
        Open(Game::MODE_GUI);
        SIM_GetSim()->EndDay();
        WaitFade();
    };
    struct Moment {
        const char* name;
        std::function<void()> play;
        const std::string& text;
    };
    // Each step goes on from the one before.
    const Moment moments[] = {
        {"a new band, never saved", [] {}, unsaved},
        {"just saved", [&] { saveAs("tour diary"); }, saved},
        {"back in the game, clicking about and waiting", [&] {
             Open(Game::MODE_GUI);
             GUI_GetGUI()->CheckRightClick(); // counted among the statistics, which are no play
             Step(60);
         }, saved},
        {"a day played with no autosave", [&] { dayPasses(false); }, unsaved},
        {"a day played and autosaved", [&] { dayPasses(true); }, saved},
        {"the band renamed since", [] { SIM_GetBand()->SetName("The Tin Harbour Again"); }, unsaved},
        {"the save loaded back", [&] {
             Open(Game::MODE_MAINMENU);
             LoadFromMainMenu("tour diary");
         }, saved},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        moment.play();
        Ask(Ending::CloseButton);
        Step();
        ASSERT_TRUE(QuitQuestionUp());
        EXPECT_EQ(QuitQuestion()->GetText(), moment.text);
        Answer(false);
    }
}

// Every way out of a career says the same of saving at the same moment, and what it says
// is so: "saved" is a save that loads back to the very day and cash, "not saved" is play
// that loading the newest save does lose.
TEST_F(ClosingInGameTest, EveryWayOutSaysTheSameOfSavingAndItIsTrue)
{
    struct Way {
        const char* name;
        GUI_Leaving leaving;
        const char* title;
        std::function<void()> ask;
    };
    const auto inGame = [this] {
        Open(Game::MODE_GUI);
        PutAwayDaysPage();
    };
    const Way ways[] = {
        {"close button", GUI_Leaving::QUIT, "CONFIRM_APP_QUIT_TITLE", [] { Ask(Ending::CloseButton); }},
        {"power button", GUI_Leaving::MAIN_MENU, "CONFIRM_ATTEMPT_QUIT_TITLE",
         [&, this] {
             inGame();
             ClickCentre(GUI_GetControlPanel()->quit);
         }},
        {"Escape in the game", GUI_Leaving::MAIN_MENU, "CONFIRM_ATTEMPT_QUIT_TITLE",
         [&, this] {
             inGame();
             PressKey(kKeyEscape);
         }},
        {"Quit", GUI_Leaving::QUIT, "CONFIRM_APP_QUIT_TITLE",
         [this] {
             Open(Game::MODE_MAINMENU);
             ASSERT_TRUE(ClickButton("MENU_QUITGAME"));
         }},
        {"Escape on the main menu", GUI_Leaving::QUIT, "CONFIRM_APP_QUIT_TITLE",
         [this] {
             Open(Game::MODE_MAINMENU);
             PressKey(kKeyEscape);
         }},
    };
    const auto dayPasses = [this](bool autosave) {
        SIM_GetPlayerOptions()->SetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE, autosave);
        Open(Game::MODE_GUI);
        SIM_GetSim()->EndDay();
        WaitFade();
    };
    struct Moment {
        const char* name;
        std::function<void()> play;
        GUI_CareerStanding standing;
        const char* newestSave; // what a player who heeds the words loads next time
    };
    // Each moment goes on from the one before.
    const Moment moments[] = {
        {"just saved", [this] {
             Open(Game::MODE_SAVE);
             ClearField();
             TypeText("tour diary");
             Step();
             ClickCentre(GUI_GetMenuSave()->GetSaveButton());
             Step();
             WaitFade();
         }, GUI_CareerStanding::SAVED, "tour diary"},
        {"a day played since, autosaved", [&] { dayPasses(true); }, GUI_CareerStanding::SAVED, "autosave"},
        {"a day played with autosave off", [&] { dayPasses(false); }, GUI_CareerStanding::UNSAVED, "autosave"},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        moment.play();
        const int day = SIM_Date::PPresentDay->DayCount();
        const float cash = SIM_GetFinances()->GetCash();
        for (const Way& way : ways) {
            SCOPED_TRACE(way.name);
            way.ask();
            Step();
            GUI_ConfirmDialog* question = GUI_ConfirmDialog::PTheWindow;
            ASSERT_NE(question, nullptr);
            EXPECT_EQ(question->GetTitle(), GTranslation::GetString(way.title));
            EXPECT_EQ(question->GetText(), GUI_LeaveQuestionText(way.leaving, moment.standing));
            if (way.leaving == GUI_Leaving::MAIN_MENU) {
                std::string picture = std::string("leave_question_") + way.name + "_" + moment.name;
                for (char& c : picture)
                    c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                SaveArtifact(picture + ".png");
            }
            ClickCentre(question->GetCancelButton());
            Step(2);
            WaitFade();
            EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
            EXPECT_FALSE(GetGame()->IsReleased());
        }
        // What the words said, tried: the newest save loaded.
        Open(Game::MODE_MAINMENU);
        LoadFromMainMenu(moment.newestSave);
        const bool same = SIM_Date::PPresentDay->DayCount() == day && SIM_GetFinances()->GetCash() == cash;
        EXPECT_EQ(same, moment.standing == GUI_CareerStanding::SAVED)
            << "day " << SIM_Date::PPresentDay->DayCount() << " (was " << day << "), cash "
            << SIM_GetFinances()->GetCash() << " (was " << cash << ")";
    }
}
