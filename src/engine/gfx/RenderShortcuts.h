#pragma once
// Which of the renderer's shortcuts are in force: ways of drawing the same pixels for less
// work, each of which can be turned off to draw the frame the plain way.

// The renderer's shortcut switches, shared by its parts.
struct RenderShortcuts {
    bool on = true;
};
