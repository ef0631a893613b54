#pragma once
// A read-only folder stops a player's process, but not root's: root passes over permissions
// (CAP_DAC_OVERRIDE), and the tests may run as root (in a container, on CI). These set that
// power aside, so a folder's permissions hold for the test as for a player; for any other
// user they change nothing.

// While an object lives, the calling thread obeys file permissions.
class ObeyFilePermissions {
public:
    ObeyFilePermissions();
    ~ObeyFilePermissions();
    ObeyFilePermissions(const ObeyFilePermissions&) = delete;
    ObeyFilePermissions& operator=(const ObeyFilePermissions&) = delete;

private:
    bool dropped_ = false;
};

// For a child process about to start another program: that program obeys file permissions,
// for good.
void ObeyFilePermissionsInProgramsStarted();

// Whether the calling thread can make a new file in the folder (made and removed at once).
bool CanMakeFileIn(const char* folder);

// Whether a read-only folder keeps the calling thread from making files in it, while it
// obeys file permissions (root passes over them unless it can set that power aside): tried
// once on `trial`, a folder made for the trial and removed after it.
bool ReadOnlyFoldersHold(const char* trial);
