/*
 * Works out how the player's career stands (no game, saved or unsaved) and picks the translated
 * question asked before leaving, either quitting the application or going to the main menu.
 */
#include "shell/GUI_LeaveQuestion.h"

#include "engine/GTranslation.h"
#include "shell/GUI_Application.h"

GUI_CareerStanding GUI_GetCareerStanding()
{
    GUI_Application* application = GUI_GetApplication();
    // Without an application or a game in progress there is nothing to lose, so unsaved progress
    // is never checked.
    if (!application || !application->GetGameInProgress())
        return GUI_CareerStanding::NONE;
    return application->HasUnsavedProgress() ? GUI_CareerStanding::UNSAVED : GUI_CareerStanding::SAVED;
}

std::string GUI_LeaveQuestionText(GUI_Leaving leaving, GUI_CareerStanding standing)
{
    // By where the question leads, then by how the career stands: none, saved, unsaved.
    static const char* const keys[2][3] = {
        {"CONFIRM_APP_QUIT_NOGAME_TEXT", "CONFIRM_APP_QUIT_SAVED_TEXT", "CONFIRM_APP_QUIT_TEXT"},
        {"CONFIRM_ATTEMPT_QUIT_NOGAME_TEXT", "CONFIRM_ATTEMPT_QUIT_SAVED_TEXT", "CONFIRM_ATTEMPT_QUIT_TEXT"},
    };
    // Any leaving other than MAIN_MENU takes row 0. The column is the standing's integer value, so
    // the enum's order must match the columns.
    return GTranslation::GetString(keys[leaving == GUI_Leaving::MAIN_MENU][int(standing)]);
}
