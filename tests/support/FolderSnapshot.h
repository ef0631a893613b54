#pragma once
// What a folder holds, to tell afterwards that nothing in it changed: every file under it
// with its bytes and its time of last change, compared whole.
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

// One file as it was when the snapshot was taken.
struct FileState {
    std::string bytes;
    std::filesystem::file_time_type changed;
    bool operator==(const FileState&) const = default;
};

// A failed comparison names the file's size and time, not its whole contents.
void PrintTo(const FileState& state, std::ostream* out);

// Every regular file under the folder, by its path relative to the folder.
using FolderSnapshot = std::map<std::string, FileState>;

// The files under the folder and its subfolders; `leftOut` (a full path) is passed over,
// as a file another process goes on writing meanwhile is.
FolderSnapshot SnapshotFolder(const std::filesystem::path& folder, const std::filesystem::path& leftOut = {});

// The snapshot's file names, one after another, to say what a failed comparison held.
std::string FileNames(const FolderSnapshot& files);
