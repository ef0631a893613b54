#pragma once
// A failing disk without filling one: while an object lives (one at a time), every write
// and removal of a user file fails as the system fails it, with the error number given
// (ENOSPC for a full disk). Once it is gone the disk answers again.
#include <cstddef>

class InjectedFileFault {
public:
    explicit InjectedFileFault(int error);
    ~InjectedFileFault();
    InjectedFileFault(const InjectedFileFault&) = delete;
    InjectedFileFault& operator=(const InjectedFileFault&) = delete;
    // The writes and removals refused so far.
    static int Refused();
};
