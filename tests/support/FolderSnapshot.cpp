/*
 * Records every regular file under a folder, with its bytes and last-change time, in a map keyed
 * by relative path. Two snapshots compare equal only if they hold the same files with the same
 * contents and times.
 */
#include "support/FolderSnapshot.h"

#include "support/TestSupport.h"

#include <chrono>

namespace fs = std::filesystem;

// The time is printed as a raw nanosecond count since the clock's epoch.
void PrintTo(const FileState& state, std::ostream* out)
{
    *out << state.bytes.size() << " bytes, changed at "
         << std::chrono::duration_cast<std::chrono::nanoseconds>(state.changed.time_since_epoch()).count();
}

FolderSnapshot SnapshotFolder(const fs::path& folder, const fs::path& leftOut)
{
    FolderSnapshot files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // leftOut is compared to the path exactly as the iterator builds it (folder joined with
        // the rest), so it must be written the same way.
        if (!entry.is_regular_file() || entry.path() == leftOut)
            continue;
        files[fs::relative(entry.path(), folder).string()] = {ReadWholeFile(entry.path().string()),
                                                              fs::last_write_time(entry.path())};
    }
    return files;
}

std::string FileNames(const FolderSnapshot& files)
{
    std::string names;
    for (const auto& [name, state] : files)
        names += name + " ";
    return names;
}
