#pragma once
// The screens' part of the reset before and after every test (support/TestResets.h).

// Puts back what the game's screens keep for the whole process, as a fresh process has it
// before the game starts (no current mode, no game screen, full screen, hint, question or
// tip up, no particle running, no texture or sprite of the last renderer, no input held, no
// fade under way, no frame hook, event filter or sound backend of a test), then the save
// files', the simulation's and the engine's state. The game itself is ended by the test
// that started it, in its sandbox (GameHarness::TearDown): ending it writes the player's
// files.
void ResetScreens();
