/*
 * Builds the bottom row of buttons once, adds the panel to the GUI and registers hooks for the
 * tutorial. Each frame it works out which shown buttons are enabled. A click asks about tonight's
 * gig where needed and fades the screen out; the chosen activity opens only from the fader's
 * callback, with the Activity value carried through as the callback argument. The panel remembers
 * the hovered button for the hover sound, and each frame lets the daily page run a rebuild it had
 * put off.
 */
#include "mainscreen/GUI_ControlPanel.h"

#include "career/SIM_Album.h"
#include "career/SIM_Gig.h"
#include "career/SIM_Rehearsal.h"
#include "career/SIM_Song.h"
#include "engine/GTranslation.h"
#include "engine/gfx/D3DEngine.h"
#include "mainscreen/GUI_Auditions.h"
#include "mainscreen/GUI_DailyOptions.h"
#include "mainscreen/GUI_Rehearsal.h"
#include "shell/GUI_Application.h"
#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_GameLink.h"
#include "shell/GUI_LeaveQuestion.h"
#include "shell/GUI_ScreenFader.h"
#include "shell/GUI_Sounds.h"
#include "shell/GUI_WindowManager.h"
#include "shell/Input.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_FunctionTable.h"
#include "sim/SIM_Message.h"

namespace {

// These values travel as the intptr_t argument of each button's callback and come back into
// ActivateButton, so each must stay distinct and match its case there.
enum Activity : intptr_t {
    BOOKGIG = 0,
    REHEARSAL = 2,
    WRITESONG = 3,
    STUDIO = 4,
    SHOPPING = 5,
    PRACTICE = 6,
    TODAY = 7
};

} // namespace

GUI_ControlPanel* GUI_GetControlPanel()
{
    // Made on the first call and kept for the whole run.
    static GUI_ControlPanel* panel = new GUI_ControlPanel;
    return panel;
}

void GUI_CPButton::Process()
{
    CInput* input = GetInput();
    GUI_ControlPanel* panel = GUI_GetControlPanel();
    // The sound plays when the pointer is over an enabled button that is not the remembered one.
    // Leaving a button does not clear that memory, so going straight back to it plays nothing.
    if (GetEnabled() && PtInside(input->MouseX(), input->MouseY()) && panel->GetHovered() != this) {
        panel->SetHovered(this);
        GUI_GetSounds()->PlaySound("data/sounds/mouseover.ogg", false);
    }
    GUI_IconButton::Process();
}

GUI_ControlPanel::GUI_ControlPanel()
{
    SetCloseOnRestart(false);
    const float w = D3DEngine::W, h = D3DEngine::H;
    // The eight buttons before quit are 60 wide and touch. On a 1024-wide screen x is 345, they
    // fill 345..825, and quit sits apart at 934..994.
    const float x = w - 9.0f * BUTTONSIZE - 139.0f;
    studio = AddPanelButton("button_studio.dds", "button_studio_h.dds", "TOOLTIP_STUDIO", SelectButton, STUDIO, x, x + 60.0f);
    bookGig = AddPanelButton("button_bookgig.dds", "button_bookgig_h.dds", "TOOLTIP_BOOKGIG", SelectButton, BOOKGIG,
                             x + 60.0f, x + 120.0f);
    writeSong = AddPanelButton("button_writesong.dds", "button_writesong_h.dds", "TOOLTIP_WRITESONG", SelectButton,
                               WRITESONG, x + 120.0f, x + 180.0f);
    rehearsal = AddPanelButton("button_rehearsal.dds", "button_rehearsal_h.dds", "TOOLTIP_REHEARSAL", SelectButton,
                               REHEARSAL, x + 180.0f, x + 240.0f);
    auditions = AddPanelButton("button_auditions.dds", "button_auditions_h.dds", "TOOLTIP_AUDITIONS", Audition, 0,
                               x + 240.0f, x + 300.0f);
    auditions->SetName("audition_button");
    shopping = AddPanelButton("button_shopping.dds", "button_shopping_h.dds", "TOOLTIP_SHOPPING", SelectButton, SHOPPING,
                              x + 300.0f, x + 360.0f);
    practice = AddPanelButton("button_practice.dds", "button_practice_h.dds", "TOOLTIP_PRACTICE", SelectButton, PRACTICE,
                              x + 360.0f, x + 420.0f);
    today = AddPanelButton("button_today.dds", "button_today_h.dds", "TOOLTIP_TODAY", SelectButton, TODAY, x + 420.0f,
                           x + 480.0f);
    quit = AddPanelButton("button_quit.dds", "button_quit_h.dds", "TOOLTIP_QUITGAMEBUTTON", AttemptQuitGame, 0, w - 90.0f,
                          w - 30.0f);
    SetPosition(x, h - 65.0f, w, h - 10.0f);
    AddToGUI();
    // Registered by name, so the tutorial reaches them through the function table.
    SIM_GetFunctionTable()->AddHook("HideNonAuditionButtons", HideNonAuditionButtons);
    SIM_GetFunctionTable()->AddHook("UnhideNonAuditionButtons", UnhideNonAuditionButtons);
}

GUI_CPButton* GUI_ControlPanel::AddPanelButton(const char* texture, const char* highlight, const char* tooltip,
                                               GUI_Callback callback, intptr_t argument, float left, float right)
{
    const float h = D3DEngine::H;
    auto* button = new GUI_CPButton(texture, callback, argument);
    button->SetHighlightTexture(highlight);
    // Every button spans from 65 to 10 pixels above the screen bottom, the same band the panel
    // occupies.
    button->SetPosition(left, h - BUTTONSIZE - 5.0f, right, h - 10.0f);
    button->SetTooltip(tooltip, 0);
    AddButton(button);
    return button;
}

void GUI_ControlPanel::Initialise()
{
    // Nothing of the last game's tutorial or pointer carries over.
    SetNonAuditionVisible(true);
    hovered_ = nullptr;
    AddToGUI();
    UpdateBookGigButton();
}

void GUI_ControlPanel::Draw()
{
    // Each frame the daily page gets its chance to run a rebuild it deferred until its postponing
    // windows closed.
    GUI_GetDailyOptions()->RunDueRebuild();
    // A hidden button stays out of reach: only shown buttons follow the simulation, greyed
    // by its rule and saying why in the rule's words (they change as members come and go).
    if (rehearsal->IsVisible())
        rehearsal->Follow(SIM_Rehearsal::MayRehearse());
    if (studio->IsVisible())
        studio->Follow(SIM_Album::MayStartAlbum());
    // Nothing to read today is the page's own state, not a rule.
    if (today->IsVisible())
        today->Follow(Permit::When(!SIM_DailyOption::All.empty() || !SIM_Message::All.empty(),
                                   GTranslation::GetString("TOOLTIP_TODAY_EMPTY")));
    DrawButtons();
}

void GUI_ControlPanel::UpdateBookGigButton()
{
    if (bookGig->IsVisible())
        bookGig->Follow(SIM_Gig::MayLookForGigs());
}

void GUI_ControlPanel::SelectButton(intptr_t activity)
{
    // Today only brings the page back, so it fades at once; every other activity goes through the
    // question first.
    if (activity == TODAY)
        FadeToActivity(activity);
    else
        GUI_ConfirmDialog::AskFirst(SIM_Gig::MissQuestion(), GTranslation::GetString("GIG_TONIGHT_MISS_TITLE"),
                                    FadeToActivity, activity);
}

void GUI_ControlPanel::FadeToActivity(intptr_t activity)
{
    // The activity opens only after the screen has faded out, from the fader's callback.
    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_OUT, ActivateButton, activity);
}

void GUI_ControlPanel::ActivateButton(intptr_t activity)
{
    switch (activity) {
    case BOOKGIG:
        GUI_GetGameLink()->OpenBookGig();
        break;
    case REHEARSAL:
        GUI_Rehearsal::Create();
        break;
    case WRITESONG: {
        // StartWriting may give no song, and then nothing opens after the fade.
        if (SIM_Song* song = SIM_Song::StartWriting())
            GUI_GetGameLink()->OpenJigSaw(song->GetSLID(), true);
        break;
    }
    case STUDIO:
        GUI_GetGameLink()->OpenNewAlbum();
        break;
    case SHOPPING:
        GUI_GetGameLink()->TriggerHook("shopping");
        break;
    case PRACTICE:
        GUI_GetGameLink()->TriggerHook("practice");
        break;
    case TODAY:
        // The page is shown only when today's option list is non-empty.
        if (!SIM_DailyOption::All.empty())
            GUI_GetDailyOptions()->Show();
        break;
    default:
        break;
    }
}

void GUI_ControlPanel::Audition(intptr_t)
{
    // Once the question is answered, auditions open without a fade.
    GUI_ConfirmDialog::AskFirst(SIM_Gig::MissQuestion(), GTranslation::GetString("GIG_TONIGHT_MISS_TITLE"),
                                OpenAuditions, 0);
}

void GUI_ControlPanel::OpenAuditions(intptr_t) { GUI_Auditions::Create(); }

void GUI_ControlPanel::AttemptQuitGame(intptr_t)
{
    // Says of saving what the quit question would say at this moment.
    GUI_ConfirmDialog::Create(GUI_LeaveQuestionText(GUI_Leaving::MAIN_MENU),
                              GTranslation::GetString("CONFIRM_ATTEMPT_QUIT_TITLE"), QuitGame);
}

void GUI_ControlPanel::QuitGame(intptr_t) { GUI_GetApplication()->SetGameMode(GUI_Application::MODE_MAINMENU); }

void GUI_ControlPanel::SetNonAuditionVisible(bool visible)
{
    // Auditions and quit are not in this list, so they stay visible throughout.
    for (GUI_CPButton* b : {shopping, practice, studio, rehearsal, writeSong, bookGig, today})
        b->SetVisible(visible);
    // Showing a button enables it: the book-gig state comes from the band again.
    if (visible)
        UpdateBookGigButton();
}

void GUI_ControlPanel::HideNonAuditionButtons() { GUI_GetControlPanel()->SetNonAuditionVisible(false); }

void GUI_ControlPanel::UnhideNonAuditionButtons() { GUI_GetControlPanel()->SetNonAuditionVisible(true); }
