#pragma once
// What the questions that leave a career say about saving. Quitting the game (the window's
// close button, the main menu's Quit and Escape there) and going back to the main menu
// (the control panel's power button, Escape in the game) each ask; the words of every one
// come from the same answer of whether the career stands saved, so two questions asked at
// the same moment never disagree on whether the player should save first.
#include <string>

// How the career stands as a question to leave it is asked.
enum class GUI_CareerStanding {
    NONE,    // no game in progress
    SAVED,   // the game as it stands is in a save (the day's autosave counts)
    UNSAVED, // play since the last save would be lost
};

// Where the question leads.
enum class GUI_Leaving {
    QUIT,      // out of the game
    MAIN_MENU, // to the main menu, the career kept in memory until another is begun
};

// The one answer, read from the application now.
GUI_CareerStanding GUI_GetCareerStanding();

// The question's text for a career that stands so.
std::string GUI_LeaveQuestionText(GUI_Leaving leaving, GUI_CareerStanding standing);
// The same for the career as it stands now.
inline std::string GUI_LeaveQuestionText(GUI_Leaving leaving)
{
    return GUI_LeaveQuestionText(leaving, GUI_GetCareerStanding());
}
