/*
 * Returns the installed game link, or a static do-nothing link while none is installed.
 */
#include "shell/GUI_GameLink.h"

namespace {
GUI_GameLink* installed = nullptr;
} // namespace

GUI_GameLink* GUI_GetGameLink()
{
    static GUI_GameLink nothing;
    return installed ? installed : &nothing;
}

void GUI_SetGameLink(GUI_GameLink* link) { installed = link; }
