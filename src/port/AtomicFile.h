#pragma once
// Every user file (saves, options, hints, icon positions, the profile store) is written
// whole to a temporary file, flushed, and renamed over the old one: a crash mid-write
// never leaves a half-written file.
#include <cstddef>
#include <string>
#include <sys/types.h>

// Why a user file could not be written or removed, as the player can act on it.
enum class FileFault {
    NONE,
    DISK_FULL,   // no room left on the disk (or in the user's share of it)
    READ_ONLY,   // the folder cannot be written: its permissions, or a read-only disk
    NOT_ALLOWED, // the system forbids the change (a locked file, another's folder)
    OTHER,       // anything else: only the system's own words say what
};

// The fault a system error number (errno) stands for.
FileFault FileFaultOf(int error);

// A write or removal that failed: its fault, the folder it failed in (the nearest one that
// exists), and for the debug log what failed in the system's words. Fault NONE when
// nothing failed.
struct FileFailure {
    FileFault fault = FileFault::NONE;
    std::string folder;
    std::string detail;
    explicit operator bool() const { return fault != FileFault::NONE; }
};

// Creates missing parent folders. False (and the old file untouched) on any failure.
bool WriteFileAtomically(const std::string& path, const std::string& contents);
// The same; on failure `failure` (when given) says why. The temporary file is created
// exclusively beside the target and never through a symbolic link, every write is
// checked, the data is synced before the rename and the folder after it, and a failed
// attempt leaves no temporary file behind.
bool WriteFileAtomically(const std::string& path, const std::string& contents, FileFailure* failure);

// Removes a user file (a link itself, never what it points to). True when it is gone,
// also when it was not there; on failure `failure` (when given) says why.
bool RemoveUserFile(const std::string& path, FileFailure* failure);

// The name of this process's `n`-th temporary file for `path`, which WriteFileAtomically
// writes before its rename and RemoveStaleTemporaryFiles knows. A file that must not outlive
// a killed run takes such a name too.
std::string TemporaryFileName(const std::string& path, unsigned n);

// Removes the temporary files that WriteFileAtomically leaves when the game is killed
// mid-write, from `folder` (not its subfolders). Run at start, before anything is
// written. The number removed.
int RemoveStaleTemporaryFiles(const std::string& folder);

// The system call that writes the temporary file's bytes (write(2) by default). Tests
// replace it to simulate a full disk; nullptr restores the default.
using AtomicWriteCall = ssize_t (*)(int fd, const void* data, size_t size);
void SetAtomicWriteCall(AtomicWriteCall call);
// The system call that removes a user file (unlink(2) by default). Tests replace it to
// simulate a removal the system refuses; nullptr restores the default.
using RemoveFileCall = int (*)(const char* path);
void SetRemoveFileCall(RemoveFileCall call);

// Moves a user file the game cannot use out of the way, under the first free name of
// "<path>.bad", "<path>.bad2", "<path>.bad3"... so the game can start afresh and nothing
// is lost or overwritten. The new name, or empty when the file could not be moved.
std::string SetAsideFile(const std::string& path);
