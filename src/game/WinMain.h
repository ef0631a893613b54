#pragma once
// The program's entry and the main window's event handler.
#include "port/sdl/PortEvent.h"

class Game;

// Catches the system's requests to end, installs the interactive alerts, claims the
// per-user folder, creates the main window and the Game, runs start-up, then the 30 Hz
// frame loop until the application quits. Returns 0; 1 at once when another copy of the
// game has the folder. Asked by the system to end (SIGTERM, SIGINT), it lets go of
// everything as Quit does and then ends the process by that signal, without returning.
int WinMain(int argc, char** argv);

// The part of WinMain between the folder's claim and the frame loop: the window, the Game
// and its start-up. Answers whether the application runs (BActive).
bool StartApplication();

// One tick of the frame loop: one Game::GameProc.
void TimerLoop();

// The main window's event handler: records keys and the mouse into the input object.
void WindowProc(const GEvent& event);

