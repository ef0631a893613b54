#pragma once
// The simulation's part of the reset before and after every test (support/TestResets.h).

// Puts the simulation's process-wide state back as a fresh process has it, then the
// engine's: no table open and no career (no daily options, messages, musicians, band,
// relationships, effects, songs, albums, gigs, venues, assets, events, offers), every
// singleton as first built, the date and the ids at their start, no seed set and none of
// the screens, writers and hooks a test installs. Reads and writes no file and reaches no
// screen, so it may run outside any test's sandbox.
void ResetSimulation();
