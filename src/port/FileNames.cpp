/*
 * Maps game names to UTF-8 disk names and back, falling back to the single-byte name for files
 * written under it.
 */
#include "port/FileNames.h"

#include "port/Cp1252.h"

#include <sys/stat.h>

namespace {

bool Exists(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

} // namespace

std::string DiskFileName(const std::string& gameName) { return Cp1252ToUtf8(gameName); }

bool GameFileName(const std::string& diskName, std::string& gameName)
{
    if (!IsValidUtf8(diskName)) {
        gameName = diskName;
        return true;
    }
    gameName = Utf8ToCp1252(diskName, kCp1252Undefined);
    // A character cp1252 lacks becomes the undefined byte, which converts back to U+FFFD, so the
    // round trip differs and the name is refused.
    return Cp1252ToUtf8(gameName) == diskName;
}

std::string ExistingDiskFileName(const std::string& folder, const std::string& gameName)
{
    const std::string utf8 = DiskFileName(gameName);
    const std::string old = OldDiskFileName(gameName);
    if (!old.empty() && !Exists(folder + "/" + utf8) && Exists(folder + "/" + old))
        return old;
    return utf8;
}

std::string OldDiskFileName(const std::string& gameName)
{
    return DiskFileName(gameName) == gameName ? std::string() : gameName;
}
