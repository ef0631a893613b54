#pragma once
// The engine's part of the reset before and after every test (support/TestResets.h).

// Puts the engine's process-wide state back as a fresh process has it: no debug log open,
// no string table or sections read, no reporter installed, the profile store unread, no
// daily process alive, both random sequences at their first number, and the platform's
// real clock, alerts and data folder.
void ResetEngine();
