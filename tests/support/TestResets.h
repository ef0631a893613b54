#pragma once
// Every test starts from one known state, whatever ran before it in the same process: the
// state a fresh process has. Each layer of the game that keeps state for the whole process
// has a reset in tests/support/<layer> that puts its own back and then calls the reset of
// the layer below it; a program runs the reset of the highest layer it links, once before
// each test (before its fixture is made) and once after it (after its fixture is gone), so
// neither a test that leaves something behind nor one that uses no shared fixture can
// change the next one's result.
#include <new>

// The layers that keep process-wide state, lowest first.
enum class TestLayer { Engine = 1, Simulation, SaveGame, Screens };

using TestReset = void (*)();

// Makes `reset` the program's reset unless a reset of a higher layer is already installed.
// Called as the program starts, by the layer's own unit.
void InstallTestReset(TestLayer layer, TestReset reset);
// Runs the program's reset now (nothing in a program of no layer's).
void ResetProcessState();

// Builds a singleton afresh where it stands, as a fresh process builds it at its first use:
// for objects that keep private state and cannot be assigned. The object must be of
// exactly that type, and nothing may keep a pointer into what it owned.
template <class T>
void Renew(T* object)
{
    object->~T();
    new (object) T;
}
