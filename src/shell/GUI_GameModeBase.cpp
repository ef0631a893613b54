/*
 * On destruction, a mode asks the application, when one exists, to forget it.
 */
#include "shell/GUI_GameModeBase.h"

#include "shell/GUI_Application.h"

GUI_GameModeBase::~GUI_GameModeBase()
{
    if (GUI_Application* application = GUI_GetApplication())
        application->ForgetMode(this);
}
