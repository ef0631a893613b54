/*
 * Ending the day is put off while any InputScope is alive. Request ends the day at once at depth
 * zero and otherwise marks it pending. The last scope to close ends a pending day, and Drop
 * cancels it.
 */
#include "shell/GUI_DayEnd.h"

#include "shell/GUI_GameLink.h"

namespace {
int depth = 0;
bool pending = false;
} // namespace

void GUI_DayEnd::Request()
{
    if (depth > 0) {
        pending = true;
        return;
    }
    GUI_GetGameLink()->EndDay();
}

bool GUI_DayEnd::IsPending() { return pending; }

void GUI_DayEnd::Drop() { pending = false; }

GUI_DayEnd::InputScope::InputScope() { ++depth; }

GUI_DayEnd::InputScope::~InputScope()
{
    if (--depth > 0 || !pending)
        return;
    pending = false;
    GUI_GetGameLink()->EndDay();
}
