#pragma once
// The save files' part of the reset before and after every test (support/TestResets.h).

// Puts the save writer and reader back as a fresh process has them (no failed autosave told
// yet, nothing of a last load kept), then the simulation's state and the engine's.
void ResetSaveGame();
