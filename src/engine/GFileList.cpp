#include "engine/GFileList.h"

#include "port/FileFind.h"
#include "port/MacFile.h"
#include "port/Paths.h"

#include <cstdio>
#include <ctime>
#include <sys/stat.h>

namespace {

// The search path moved under the Resources folder (leading dots and separators dropped).
std::string UnderResources(const std::string& searchPath)
{
    // Room for the Resources folder, two separators, the path and the terminator.
    std::vector<char> buffer(GetResourcesFolder().size() + searchPath.size() + 3);
    if (!BuildMacResourceDirPath(buffer.data(), buffer.size(), searchPath.c_str()))
        return {};
    std::string path = buffer.data();
    if (!path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

// The folder part of a search path ("data/bitmaps/skins" of "data/bitmaps/skins/*.*"),
// "" when it has none.
std::string FolderOf(const std::string& searchPath)
{
    const size_t slash = searchPath.find_last_of("/\\:");
    return slash == std::string::npos ? std::string() : searchPath.substr(0, slash);
}

// How long after a change a folder's time may still be the one it had before the change.
constexpr long long kSettleSeconds = 2;

} // namespace

GFileStamp GFileStamp::OfFile(const std::string& path)
{
    return Of(path);
}

GFileStamp GFileStamp::OfSearch(const std::string& searchPath)
{
    return Of(FolderOf(searchPath));
}

GFileStamp GFileStamp::Of(const std::string& path)
{
    GFileStamp stamp;
    stamp.settled_ = true;
    if (path.empty())
        return stamp;
    stamp.places_[0].path = NormaliseSeparators(path);
    stamp.places_[1].path = UnderResources(path);
    for (Place& place : stamp.places_) {
        struct stat info {};
        if (place.path.empty() || stat(place.path.c_str(), &info) != 0)
            continue;
        place.exists = true;
        place.device = static_cast<unsigned long long>(info.st_dev);
        place.inode = static_cast<unsigned long long>(info.st_ino);
        place.size = static_cast<unsigned long long>(info.st_size);
        place.seconds = static_cast<long long>(info.st_mtim.tv_sec);
        place.nanoseconds = static_cast<long long>(info.st_mtim.tv_nsec);
        timespec now {};
        clock_gettime(CLOCK_REALTIME, &now);
        if (static_cast<long long>(now.tv_sec) - place.seconds <= kSettleSeconds)
            stamp.settled_ = false;
    }
    return stamp;
}

bool GFileStamp::operator==(const GFileStamp& other) const
{
    return settled_ && other.settled_ && places_[0] == other.places_[0] && places_[1] == other.places_[1];
}

bool GFile::FileExists(const std::string& path)
{
    FILE* f = Mac_fopen(path.c_str(), "rb");
    if (!f)
        return false;
    // Reading mode opens a folder too, but a folder is no file to load.
    struct stat info {};
    bool isFile = fstat(fileno(f), &info) == 0 && !S_ISDIR(info.st_mode);
    std::fclose(f);
    return isFile;
}

void GFileList::AddFiles(const std::string& searchPath)
{
    Add(searchPath, false);
}

void GFileList::AddDirectories(const std::string& searchPath)
{
    Add(searchPath, true);
}

void GFileList::Add(const std::string& searchPath, bool folders)
{
    _WIN32_FIND_DATA data;
    CFileFind* find = FindFirstFile(searchPath, &data);
    if (!find) {
        std::string fallback = UnderResources(searchPath);
        if (!fallback.empty())
            find = FindFirstFile(fallback, &data);
    }
    if (!find)
        return;
    do {
        bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (folders && (!isFolder || data.cFileName[0] == '.'))
            continue;
        // A folder is never a file to load (a save, a texture, a picture).
        if (!folders && isFolder)
            continue;
        results_.push_back(baseDir_ + data.cFileName);
    } while (FindNextFile(find, &data));
    FindClose(find);
}
