#pragma once
// The debug log, "debugdata/debug.txt" in the per-user folder (an installed game's own
// folder is not writable), and the debug flags.
#include "port/FileLock.h"

#include <cstdio>
#include <string>
#include <vector>

// Writes one line per message, flushed at once, so the log is whole up to a crash.
class GDebugEngine {
public:
    // Copies of the game running at once that each get a log of their own.
    static constexpr int kMostCopies = 4;

    virtual ~GDebugEngine();
    // Opens the log; the previous run's log is kept as "debug.old.txt" beside it. A copy
    // started while another runs writes "debug2.txt" (and keeps "debug2.old.txt"), and so
    // on; past kMostCopies it writes none.
    virtual void Initialise();
    virtual void DebugOut(const char* text);
    void DebugOut(const std::string& text) { DebugOut(text.c_str()); }
    virtual void Shutdown();
    virtual void ResetFile();
    void SetFlag(const char* name);
    bool IsSet(const char* name) const;
    bool IsOpen() const { return log_ != nullptr; }
    // The log this run writes, empty before Initialise or when it writes none.
    const std::string& Path() const { return path_; }

private:
    void Open();
    std::string path_; // the file opened at Initialise, so a reset reopens the same one
    std::vector<std::string> flags_;
    FILE* log_ = nullptr;
    // Held while the log is open: the log is this copy's.
    FileLock lock_;
    bool keepsNoLog_ = false;
};

GDebugEngine* GetDebug();

// The log this run writes: "<user folder>/debugdata/debug.txt" (before Initialise too), or
// the log of its own a second copy of the game writes.
std::string GetDebugLogPath();
// Where Initialise keeps the previous run's log of that name.
std::string GetPreviousDebugLogPath();

// printf-style convenience over GetDebug()->DebugOut.
void DebugOutF(const char* format, ...) __attribute__((format(printf, 1, 2)));
