#pragma once
// One copy of the game per per-user folder: two copies on one folder would autosave over
// each other's career every day.
#include "port/FileLock.h"

#include <string>

// The per-user folder's lock, taken on construction (the folder made where it is missing)
// before anything in the folder is written, and held for the object's life. When another
// copy of the game holds it, the player is told so (a line on standard error, and a message
// box in a desktop session) and nothing in the folder has changed. When the folder takes no
// lock, or no new file (in it or in its saves' folder), the player is told so the same way
// and the game goes on.
class UserFolderClaim {
public:
    // The lock file's name in the folder.
    static constexpr const char* kLockName = "running.lock";

    UserFolderClaim();
    // Another copy of the game has the folder: this one must end.
    bool Refused() const { return refused_; }
    // The folder took no lock: a second copy would not be stopped.
    bool Unlocked() const { return unlocked_; }
    // Nothing new can be written there: no save, no autosave, no options.
    bool Unwritable() const { return unwritable_; }

private:
    // A line on standard error, and in a desktop session a message box, with the folder
    // named in the text.
    void Tell(const std::string& folder, const char* titleKey, const char* textKey) const;

    FileLock lock_;
    bool refused_ = false;
    bool unlocked_ = false;
    bool unwritable_ = false;
};
