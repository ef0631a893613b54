// A question or a message over a full screen is answered as it is over the main screen:
// the pointer resting on its button lights it (and shows the button's tip, where it has
// one), no control of the screen beneath lights or shows a tip, and a click there answers
// it. Each full screen that raises one, through its own way of raising it. The question
// whether to quit, over a screen that has a question of its own, lights its buttons and
// holds every input too.
#include "harness/GameHarness.h"

#include "career/SIM_Album.h"
#include "career/SIM_Asset.h"
#include "career/SIM_Gig.h"
#include "career/SIM_Song.h"
#include "career/SIM_Venue.h"
#include "engine/GTranslation.h"
#include "engine/gfx/MainWindow.h"
#include "game/Game.h"
#include "mainscreen/GUI_DailyOptions.h"
#include "menus/GUI_MenuSave.h"
#include "port/sdl/PortEvent.h"
#include "port/sdl/PortWindow.h"
#include "savegame/SaveFormat.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_Message.h"
#include "shell/GUI_Tooltip.h"
#include "shell/GUI_WindowManager.h"
#include "shell/Input.h"
#include "show/GUI_JigSaw.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_Screens.h"
#include "windows/GUI_BookGig.h"
#include "windows/GUI_NewAlbum.h"
#include "windows/GUI_Shopping.h"
#include "windows/GUI_Studio.h"

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// A full screen, and what raises a question or a message over it there.
struct Screen {
    const char* name;
    std::function<void()> open;
    std::function<void()> raise;
};

// The box a day's end brings over whatever screen is up, as the simulation opens it.
void DayEndMessage()
{
    SIM_GetScreens()->ShowTextureMessage("notset.dds", "The van's insurance is due.", "A letter");
}

// The harness, with the shop's question as the player raises it.
class QuestionsHarness : public GameHarness {
protected:
    // On the open shop's staff page, Hire on the roadie: the shop asks whether to hire.
    void AskToHireARoadie()
    {
        GUI_Shopping* shop = GUI_Shopping::PTheWindow;
        shop->GetTabButton(GUI_Shopping::STAFF)->Click();
        Step();
        for (GUI_AssetWindow* cell : shop->CurrentStore()->Cells())
            if (cell->GetAsset() == SIM_Asset::GetByName("roadie"))
                ClickCentre(cell->GetBuyButton());
    }
};

class QuestionsOverScreensTest : public QuestionsHarness, public ::testing::WithParamInterface<size_t> {
protected:
    void SetUp() override
    {
        QuestionsHarness::SetUp();
        PutAwayDaysPage();
        SIM_GetFinances()->SetCash(100000.0f);
    }

    std::vector<Screen> Screens()
    {
        return {
            {"the shop's question whether to hire staff", [] { GUI_Shopping::Create(); },
             [this] { AskToHireARoadie(); }},
            {"the song-writing page's question whether to leave",
             [] { GUI_JigSaw::Create(SIM_Song::CreateNew(SIM_GetRiza()->GetValue("inspiration")), true); },
             [this] { ClickCentre(GUI_JigSaw::PTheWindow->GetLeaveButton()); }},
            {"the day's page's question whether to miss tonight's gig",
             [this] {
                 SIM_Gig* gig = BookGigAtFirstVenue();
                 ASSERT_NE(gig, nullptr);
                 gig->GetDate().Set(SIM_Date::PPresentDay);
                 SIM_DailyOption::ClearAll();
                 SIM_DailyOption::Create(SIM_DailyOption::RELAX, std::monostate {}, "Night off", "Rest.", "relax.jpg",
                                         SIM_Permit::Yes());
                 GUI_GetDailyOptions()->Initialise();
             },
             [this] {
                 for (GUI_WindowBase* child : GUI_GetDailyOptions()->Children())
                     if (auto* row = dynamic_cast<GUI_DailyOption*>(child);
                         row && row->GetType() == SIM_DailyOption::RELAX)
                         ClickCentre(row->GetOKButton());
             }},
            {"a message over the gig booking", [] { GUI_BookGig::Create(); }, DayEndMessage},
            {"a message over the recording studio", [] { GUI_Studio::Create(SIM_Album::Create()); }, DayEndMessage},
            {"a message over the new album", [] { GUI_NewAlbum::Create(); }, DayEndMessage},
        };
    }
};

// The button a player answers the box with: a question's OK, a message's close button.
GUI_ButtonBase* AnswerButton(GUI_WindowBase* box)
{
    if (auto* question = dynamic_cast<GUI_ConfirmDialog*>(box))
        return question->GetOKButton();
    if (auto* message = dynamic_cast<GUI_Message*>(box))
        return message->GetCloseButton();
    return nullptr;
}

// The tips of a window's controls and of its panels'.
void TipsOf(const GUI_WindowBase* window, std::vector<const GUI_Tooltip*>& out)
{
    for (const GUI_ButtonBase* b : window->Buttons())
        if (b->GetTooltip())
            out.push_back(b->GetTooltip());
    for (const GUI_WindowBase* child : window->Children())
        TipsOf(child, out);
}

} // namespace

TEST_P(QuestionsOverScreensTest, ThePointerOnTheBoxsButtonLightsItAndAClickAnswers)
{
    const Screen screen = Screens()[GetParam()];
    SCOPED_TRACE(screen.name);
    screen.open();
    WaitFade();
    CloseHints();
    GUI_WindowManager* manager = GUI_GetWindowManager();
    ASSERT_TRUE(manager->Holds(GUI_WindowManager::LAYER_FULLSCREEN)) << "not a full screen";
    screen.raise();
    Step();
    GUI_WindowBase* box = manager->TopShown(GUI_WindowManager::LAYER_MODAL);
    ASSERT_NE(box, nullptr) << "nothing was asked";
    GUI_ButtonBase* button = AnswerButton(box);
    ASSERT_NE(button, nullptr);
    Step(15); // the box fades in

    // The pointer comes to the button and rests there, as the player reads.
    Hover(button->GetCenterX() - 20.0f, button->GetCenterY(), 2);
    Hover(button->GetCenterX(), button->GetCenterY(), 40);
    SaveArtifact("box_over_full_screen_" + std::to_string(GetParam()) + ".png");
    EXPECT_EQ(button->GetState(), GUI_ButtonBase::HIGHLIGHTED);
    if (const GUI_Tooltip* tip = button->GetTooltip()) {
        EXPECT_GT(tip->GetShownLevel(), 0.9f) << "its own tip";
    }
    std::vector<const GUI_Tooltip*> under;
    for (const GUI_WindowBase* full : manager->Fullscreens())
        TipsOf(full, under);
    ASSERT_FALSE(under.empty());
    for (const GUI_Tooltip* tip : under)
        EXPECT_EQ(tip->GetShownLevel(), 0.0f) << "a tip from under the box: " << tip->GetText();

    // Answered where the pointer rests: the box goes, the screen stays.
    const int refused = audio.Count("data/sounds/error.ogg");
    if (auto* question = dynamic_cast<GUI_ConfirmDialog*>(box))
        ClickCentre(question->GetCancelButton());
    else
        ClickCentre(button);
    EXPECT_EQ(manager->TopShown(GUI_WindowManager::LAYER_MODAL), nullptr);
    EXPECT_TRUE(manager->Holds(GUI_WindowManager::LAYER_FULLSCREEN));
    EXPECT_EQ(audio.Count("data/sounds/error.ogg"), refused);
}

std::string ScreenName(const ::testing::TestParamInfo<size_t>& info)
{
    static const char* const names[] = {"ShopHire", "SongWritingLeave", "DaysPageMissTheGig",
                                        "BookingMessage", "StudioMessage", "NewAlbumMessage"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EachFullScreen, QuestionsOverScreensTest, ::testing::Range<size_t>(0, 6), ScreenName);

namespace {

class QuitQuestionOverAQuestionTest : public QuestionsHarness {
protected:
    // The window's close button, as the player clicks it.
    void AskToQuit()
    {
        SDL_Event e {};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        e.window.windowID = SDL_GetWindowID(GetMainWindow()->Sdl());
        SDL_PushEvent(&e);
        Step();
    }
};

} // namespace

// The quit question asked over a screen that has a question of its own up: its buttons
// light under the pointer as any question's do; a click beside it is refused, and reaches
// nothing beneath; Escape answers it, and leaves the screen's own question as it was.
TEST_F(QuitQuestionOverAQuestionTest, ItLightsItsButtonsAndHoldsEveryInput)
{
    struct Case {
        const char* what;
        std::function<void()> ask; // leaves the screen with a question of its own up
    };
    const Case cases[] = {
        {"the save menu, asking whether to replace a save",
         [this] {
             std::filesystem::create_directories(SaveFormat::SaveGamesDir());
             std::ofstream(SaveFormat::SavePath("night bus"), std::ios::binary) << "old";
             GetGame()->SetGameMode(Game::MODE_SAVE);
             WaitFade();
             ClearField();
             TypeText("night bus");
             ClickCentre(GUI_GetMenuSave()->GetSaveButton());
         }},
        {"the shop, asking whether to hire staff",
         [this] {
             PutAwayDaysPage();
             SIM_GetFinances()->SetCash(100000.0f);
             GUI_Shopping::Create();
             WaitFade();
             CloseHints();
             AskToHireARoadie();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.ask();
        Step();
        GUI_ConfirmDialog* own = GUI_ConfirmDialog::OnScreen();
        ASSERT_NE(own, nullptr);
        AskToQuit();
        GUI_ConfirmDialog* quit = GUI_ConfirmDialog::OverScreen();
        ASSERT_NE(quit, nullptr);
        for (GUI_ButtonBase* button : {static_cast<GUI_ButtonBase*>(quit->GetOKButton()),
                                       static_cast<GUI_ButtonBase*>(quit->GetCancelButton())}) {
            Hover(button->GetCenterX(), button->GetCenterY(), 3);
            EXPECT_EQ(button->GetState(), GUI_ButtonBase::HIGHLIGHTED);
        }
        EXPECT_EQ(own->GetOKButton()->GetState(), GUI_ButtonBase::NORMAL);
        SaveArtifact(std::string("quit_question_lit_over_") + (GetGame()->GetCurrentMode() == GUI_GetMenuSave()
                                                                      ? "replace_question.png"
                                                                      : "hire_question.png"));

        const int refused = audio.Count("data/sounds/error.ogg");
        Click(20, 20);
        GetInput()->RightMouseDown();
        EXPECT_EQ(audio.Count("data/sounds/error.ogg"), refused + 2);
        EXPECT_EQ(GUI_ConfirmDialog::OverScreen(), quit);
        EXPECT_EQ(GUI_ConfirmDialog::OnScreen(), own);

        PressKey(kKeyEscape);
        EXPECT_EQ(GUI_ConfirmDialog::OverScreen(), nullptr);
        EXPECT_EQ(GUI_ConfirmDialog::OnScreen(), own) << "the screen's own question is kept";
        EXPECT_FALSE(GetGame()->IsReleased());
        ClickCentre(own->GetCancelButton());
        EXPECT_EQ(GUI_ConfirmDialog::OnScreen(), nullptr);
        GetGame()->SetGameMode(Game::MODE_GUI);
        WaitFade();
    }
}
