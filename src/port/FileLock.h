#pragma once
// An advisory lock on a file, held for as long as the object lives (or until Unlock): the
// way copies of the game running at once tell which of the files they share is taken.
// The lock goes with the process, so a copy that crashed holds nothing.
#include <string>

class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    enum class Result {
        Taken,      // the lock is this object's now
        Busy,       // another holder has it
        Unavailable // the file cannot be opened or locked at all
    };
    // Creates the file if needed and takes the lock without waiting; a lock held before is
    // let go first.
    Result TryLock(const std::string& path);
    void Unlock();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
