// The confirm dialog (yes, no, its close button, a missing callback, over a full screen),
// the texture message's layout, and the keys every kind of dialog answers.
#include "harness/GameHarness.h"

#include "mainscreen/GUI_DailyOptions.h"
#include "menus/GUI_GameMode.h"
#include "shell/GUI_Dialog.h"
#include "shell/GUI_GUI.h"
#include "port/sdl/PortEvent.h"
#include "engine/gfx/GDIText.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_Message.h"
#include "shell/GUI_WindowManager.h"
#include "sim/SIM_GameConfig.h"
#include "sim/SIM_Riza.h"

namespace {

int answers = 0;

std::string LongText()
{
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "many words ";
    return text;
}
void Answer(intptr_t) { ++answers; }
// Asks again from inside the answer.
void AskAgain(intptr_t)
{
    ++answers;
    GUI_ConfirmDialog::Create("Again?", "Again", Answer);
}

class DialogsTest : public GameHarness {
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        answers = 0;
    }
    void TearDown() override
    {
        GUI_ConfirmDialog::Close(0);
        GUI_GetWindowManager()->CloseOnRestart();
        GameHarness::TearDown();
    }
};

} // namespace

TEST_F(DialogsTest, ConfirmAnsweredByYesNoAndItsCloseButton)
{
    GUI_ConfirmDialog::Create("Leave now?", "Leave", Answer);
    GUI_ConfirmDialog* d = GUI_ConfirmDialog::PTheWindow;
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->IsModal());
    EXPECT_EQ(d->GetWidth(), 360);
    EXPECT_EQ(d->rect.left, (1024 - 360) / 2);
    // The buttons sit at the client area's bottom corners: cancel left, OK right.
    EXPECT_EQ(d->GetOKButton()->rect.right, d->GetClientArea().right - 15);
    EXPECT_EQ(d->GetCancelButton()->rect.left, d->GetClientArea().left + 15);

    ClickCentre(d->GetCancelButton());
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_EQ(answers, 0);

    GUI_ConfirmDialog::Create("Leave now?", "Leave", Answer);
    ASSERT_TRUE(ClickButton("CONFIRM_OK"));
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(GUI_GetWindowManager()->ModalWindowsActive());

    GUI_ConfirmDialog::Create("Leave now?", "Leave", Answer);
    d = GUI_ConfirmDialog::PTheWindow;
    Step(); // the close button is placed when the dialog is drawn
    Click(float(d->rect.right - 22), float(d->rect.top + 22)); // its close button
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(ScreenWindows().empty());
}

TEST_F(DialogsTest, AQuestionGrowsUntilItsTextEndsAboveTheButtons)
{
    struct Case {
        std::string text;
        bool grows;
    };
    const Case cases[] = {
        {"Leave now?", false},
        {"Do you really want to quit? Any progress you have not saved will be lost.", true},
        {LongText(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 30));
        GUI_ConfirmDialog::Create(c.text, "Question", Answer);
        GUI_ConfirmDialog* d = GUI_ConfirmDialog::PTheWindow;
        const tagRECT& client = d->GetClientArea();
        GDIText::SetFont(kBoldFontName, 16, false);
        const int textBottom = client.top + 10 + GDIText::GetTextHeight(c.text.c_str(), float(client.right - client.left - 40));
        EXPECT_LE(textBottom, d->GetOKButton()->rect.top - 4);
        EXPECT_EQ(d->GetCancelButton()->rect.top, d->GetOKButton()->rect.top);
        EXPECT_EQ(d->GetWidth(), 360);
        EXPECT_EQ(d->GetHeight() > 140, c.grows);
        EXPECT_NEAR(d->rect.top + d->GetHeight() / 2, 768 / 2, 1); // still centred
        ASSERT_TRUE(ClickButton("CONFIRM_CANCEL"));
    }
}

TEST_F(DialogsTest, ASecondQuestionReplacesTheFirstAndAnAnswerMayAskAgain)
{
    GUI_ConfirmDialog::Create("First?", "First", Answer);
    GUI_ConfirmDialog::Create("Second?", "Second", AskAgain);
    ASSERT_EQ(GUI_GetWindowManager()->Modals().size(), 1u);
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow->GetText(), "Second?");
    ASSERT_TRUE(ClickButton("CONFIRM_OK"));
    EXPECT_EQ(answers, 1);
    // The question the answer asked stays open for its own answer.
    ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow->GetText(), "Again?");
    EXPECT_EQ(GUI_GetWindowManager()->Modals().size(), 1u);
    Step();
    ASSERT_TRUE(ClickButton("CONFIRM_OK"));
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_TRUE(GUI_GetWindowManager()->Modals().empty());
}

TEST_F(DialogsTest, QuestionWithoutAnAnswerIsReportedAndOnlyCloses)
{
    GUI_ConfirmDialog::Create("Nothing?", "Nothing", nullptr);
    EXPECT_EQ(TakeReports().size(), 1u);
    ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    ASSERT_TRUE(ClickButton("CONFIRM_OK"));
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
}

TEST_F(DialogsTest, QuestionOverAFullScreenIsDrawnAndClickable)
{
    auto* full = new GUI_WindowBase;
    full->MakeFullScreenWindow();
    const uint32_t before = CaptureFrame().At(512, 384);
    GUI_ConfirmDialog::Create("Leave now?", "Leave", Answer);
    const uint32_t after = CaptureFrame().At(512, 384);
    EXPECT_NE(before & 0xFFFFFFu, after & 0xFFFFFFu);
    ASSERT_TRUE(ClickButton("CONFIRM_OK"));
    EXPECT_EQ(answers, 1);
    GUI_GetWindowManager()->RemoveFullscreen(full);
    delete full;
}

TEST_F(DialogsTest, TextureMessageFitsItsTextAndShortensItsTitle)
{
    // The game in play names its player; the new-game menu's last name is another's.
    SIM_GetRiza()->SetForename("Dana Vesper");
    SIM_GetGameConfig()->SetAvatarName("Robin Hale");
    ExpectMissingTexture("no_such_picture.dds");
    const std::string title29(29, 't');
    auto* shortOne = GUI_TextureMessage::Create("no_such_picture.dds", "Hi <MILOSNAME>, <MILOSNAME>!", title29);
    auto* longOne = GUI_TextureMessage::Create("button.dds", LongText(), title29 + "x");
    EXPECT_EQ(shortOne->GetText(), "Hi Dana, Dana!");
    EXPECT_EQ(shortOne->GetTitle(), title29);
    EXPECT_EQ(longOne->GetTitle(), title29 + "...");
    EXPECT_EQ(shortOne->GetHeight(), 220); // until the first draw
    Step(); // a missing picture draws nothing and breaks nothing
    EXPECT_EQ(shortOne->GetHeight(), 140);
    EXPECT_GT(longOne->GetHeight(), 140);
    // Clicks beside the messages are refused; Escape closes the newest as its close button
    // would, Return acknowledges the next.
    Click(20, 20);
    EXPECT_EQ(audio.Count("data/sounds/error.ogg"), 1);
    PressKey(kKeyEscape);
    EXPECT_EQ(GUI_GetWindowManager()->Modals(), GUI_WindowManager::List {shortOne});
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr); // nor is quitting asked
    PressKey(kKeyReturn);
    EXPECT_TRUE(GUI_GetWindowManager()->Modals().empty());
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
}

TEST_F(DialogsTest, EveryKindOfDialogAnswersEscapeAndReturn)
{
    PutAwayDaysPage();
    struct Case {
        const char* kind;
        int key;
        bool staysOpen;
        int answers;
    };
    // Escape is no (or close); Return the default answer: yes, read, or nothing where a
    // dialog has none.
    for (const Case& c : {Case {"confirm", kKeyEscape, false, 0}, Case {"confirm", kKeyReturn, false, 1},
                          Case {"message", kKeyEscape, false, 0}, Case {"message", kKeyReturn, false, 0},
                          Case {"dialog", kKeyEscape, false, 0}, Case {"dialog", kKeyReturn, true, 0}}) {
        answers = 0;
        GUI_WindowBase* window = nullptr;
        const std::string kind = c.kind;
        if (kind == "confirm") {
            GUI_ConfirmDialog::Create("Sure?", "Sure", Answer);
            window = GUI_ConfirmDialog::PTheWindow;
        } else if (kind == "message") {
            window = GUI_TextureMessage::Create("button.dds", "Read me", "News");
        } else {
            auto* dialog = new GUI_Dialog(true);
            dialog->SetSize(300, 200);
            dialog->PlaceCentral();
            window = dialog;
        }
        Step();
        PressKey(c.key);
        EXPECT_EQ(GUI_GetWindowManager()->IsRegistered(window), c.staysOpen) << c.kind << " " << c.key;
        EXPECT_EQ(answers, c.answers) << c.kind << " " << c.key;
        if (c.staysOpen)
            delete window;
    }
    // With nothing up, Escape asks whether to go back to the main menu; Escape again says no.
    PressKey(kKeyEscape);
    ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow->GetTitle(), "Back to the main menu?");
    PressKey(kKeyEscape);
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_EQ(GetGame()->GetCurrentMode(), GetGame()->GetModeObject(Game::MODE_GUI));
}

TEST_F(DialogsTest, AQuestionOverTheScreenHoldingTheKeysTakesThem)
{
    // The day's page holds the keys; a question opened over it answers them.
    GUI_DailyOptions* page = GUI_GetDailyOptions();
    page->Show();
    WaitFade();
    CloseHints();
    ASSERT_EQ(GUI_GetGUI()->GetInputHandler(), page);
    GUI_ConfirmDialog::Create("Sure?", "Sure", Answer);
    PressKey(kKeyEscape);
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_EQ(answers, 0);
    WaitFade();
    EXPECT_TRUE(page->IsUp()) << "Escape reached the page under the question";
}

TEST_F(DialogsTest, ReturnAndEscapeInOneFrameDoNotSkipTheDaysPage)
{
    // The news of a career stage over the day's page.
    GUI_GetDailyOptions()->Show();
    WaitFade();
    CloseHints();
    GUI_GetGameMode()->Initialise();
    WaitFade();
    ASSERT_TRUE(GUI_GetGameMode()->IsUp());
    KeyDown(kKeyReturn);
    KeyDown(kKeyEscape);
    KeyUp(kKeyReturn);
    KeyUp(kKeyEscape);
    Step();
    WaitFade();
    Step();
    EXPECT_FALSE(GUI_GetGameMode()->IsUp());
    EXPECT_TRUE(GUI_GetDailyOptions()->IsUp()) << "the Escape meant for the news put the day's page away";
}
