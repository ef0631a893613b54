#pragma once
// The story screens and main-screen parts that the in-game screen draws and asks for: the
// verdict and the yearly review, which take the whole screen while they are up, the
// relationship lines under the avatar, the date read-out over it, and the quit question.
#include "shell/GUI_GUI.h"

class GameSceneScreens : public GUI_SceneScreens {
public:
    GUI_WindowBase* Verdict() override;
    GUI_WindowBase* YearlyReview() override;
    void DrawUnderAvatar() override;
    void DrawOverAvatar() override;
    void AskToQuit() override;
    void ClearStoryScreens() override;
};

// The game's own (installed by Game::InitApp).
GameSceneScreens* GetGameSceneScreens();
