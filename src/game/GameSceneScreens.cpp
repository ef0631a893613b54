/*
 * Gives the in-game screen the verdict and yearly review windows only while each is active, and
 * nullptr otherwise, so the caller can tell whether one of them has the screen. Drawing, the quit
 * question and clearing story screens are passed straight to the main-screen parts.
 */
#include "game/GameSceneScreens.h"

#include "mainscreen/GUI_Attribute.h"
#include "mainscreen/GUI_ControlPanel.h"
#include "mainscreen/GUI_Date.h"
#include "menus/GUI_EndGame.h"
#include "menus/GUI_StoryScreens.h"
#include "menus/GUI_YearlyReview.h"

GameSceneScreens* GetGameSceneScreens()
{
    // Made on the first call and never deleted, so the pointer stays valid for the rest of the
    // program.
    static GameSceneScreens* screens = new GameSceneScreens;
    return screens;
}

GUI_WindowBase* GameSceneScreens::Verdict()
{
    GUI_EndGame* verdict = GUI_GetEndGame();
    return verdict->IsActive() ? verdict : nullptr;
}

GUI_WindowBase* GameSceneScreens::YearlyReview()
{
    GUI_YearlyReview* review = GUI_GetYearlyReview();
    return review->IsActive() ? review : nullptr;
}

void GameSceneScreens::DrawUnderAvatar() { GUI_Relationship::DrawAll(); }

void GameSceneScreens::DrawOverAvatar() { GUI_GetDate()->Draw(); }

void GameSceneScreens::AskToQuit() { GUI_ControlPanel::AttemptQuitGame(0); }

void GameSceneScreens::ClearStoryScreens() { GUI_ClearStoryScreens(); }
