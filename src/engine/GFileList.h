#pragma once
// Lists of files and folders found by wildcard, and the plain existence test for a file.
#include <string>
#include <vector>

// Whether a file can be found by the game's relative paths.
class GFile {
public:
    // True when Mac_fopen can open the path for reading and it is not a folder.
    static bool FileExists(const std::string& path);
};

// What the files or folders that a path of the game names looked like when they were read:
// the path as written and under the Resources folder (the two places the game looks), each
// its identity, size and time of last change. Two equal stamps mean the game would read the
// same thing there again, so a caller may keep what it read. One stat per place, nothing
// read. A place changed within the last moments is never taken as unchanged: the file
// system's clock is coarse, and a second change within the same tick would keep its time.
class GFileStamp {
public:
    GFileStamp() = default;
    // The stamp of a file that Mac_fopen would open.
    static GFileStamp OfFile(const std::string& path);
    // The stamp of the folders that GFileList::Add... would list for the search path (what
    // lies inside their sub-folders is not covered).
    static GFileStamp OfSearch(const std::string& searchPath);
    // Equal only when both were taken of the same, settled places.
    bool operator==(const GFileStamp& other) const;
    bool operator!=(const GFileStamp& other) const { return !(*this == other); }

private:
    struct Place {
        std::string path;
        bool exists = false;
        unsigned long long device = 0, inode = 0, size = 0;
        long long seconds = 0, nanoseconds = 0;
        bool operator==(const Place& o) const = default;
    };
    static GFileStamp Of(const std::string& path);
    Place places_[2];
    bool settled_ = false;
};

// An ordered list of names found by wildcard searches, each put behind a base folder.
class GFileList {
public:
    using iterator = std::vector<std::string>::iterator;
    using const_iterator = std::vector<std::string>::const_iterator;

    GFileList() = default;
    virtual ~GFileList() = default;

    iterator Begin() { return results_.begin(); }
    iterator End() { return results_.end(); }
    const_iterator Begin() const { return results_.begin(); }
    const_iterator End() const { return results_.end(); }
    bool Empty() const { return results_.empty(); }
    // Empties the names; the base folder stays.
    void Clear() { results_.clear(); }
    void SetBaseDir(const std::string& folder) { baseDir_ = folder; }
    const std::string& GetBaseDir() const { return baseDir_; }

    // Appends base folder + name for every file fitting the search path's pattern. The
    // path is tried as written, then (when that finds nothing) under the Resources folder.
    void AddFiles(const std::string& searchPath);
    // The same for folders, leaving out names that begin with "." (hidden folders).
    void AddDirectories(const std::string& searchPath);

private:
    void Add(const std::string& searchPath, bool folders);
    std::string baseDir_;
    std::vector<std::string> results_;
};
