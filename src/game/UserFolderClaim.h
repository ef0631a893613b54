#pragma once
// One copy of the game per per-user folder: two copies on one folder would autosave over
// each other's career every day.
#include "port/FileLock.h"

#include <string>

// The per-user folder's lock, taken on construction (the folder made where it is missing)
// before anything in the folder is written, and held for the object's life. When another
// copy of the game holds it, the player is told so (a line on standard error, and a message
// box in a desktop session) and nothing in the folder has changed.
class UserFolderClaim {
public:
    // The lock file's name in the folder.
    static constexpr const char* kLockName = "running.lock";

    UserFolderClaim();
    // Another copy of the game has the folder: this one must end.
    bool Refused() const { return refused_; }

private:
    void TellRefused(const std::string& folder) const;

    FileLock lock_;
    bool refused_ = false;
};
