/*
 * Replaces the write and remove calls of the atomic file layer with functions that fail, setting
 * errno to the chosen error and counting each refusal.
 */
#include "support/InjectedFileFault.h"

#include "port/AtomicFile.h"

#include <cerrno>

namespace {

// File-level state shared by both failing calls; the constructor resets the count.
int injected = 0;
int refused = 0;

ssize_t RefuseWrite(int, const void*, size_t)
{
    ++refused;
    errno = injected;
    return -1;
}

int RefuseRemoval(const char*)
{
    ++refused;
    errno = injected;
    return -1;
}

} // namespace

InjectedFileFault::InjectedFileFault(int error)
{
    injected = error;
    refused = 0;
    SetAtomicWriteCall(RefuseWrite);
    SetRemoveFileCall(RefuseRemoval);
}

InjectedFileFault::~InjectedFileFault()
{
    // Passing null brings back the system's own calls.
    SetAtomicWriteCall(nullptr);
    SetRemoveFileCall(nullptr);
}

int InjectedFileFault::Refused() { return refused; }
