#include "menus/GUI_SaveList.h"

#include "port/AtomicFile.h"
#include "port/FileNames.h"
#include "savegame/SaveFormat.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kExtension = ".xml";

bool HasExtension(const std::string& name)
{
    const size_t n = std::char_traits<char>::length(kExtension);
    return name.size() > n && name.compare(name.size() - n, n, kExtension) == 0;
}

bool LessNoCase(const std::string& a, const std::string& b)
{
    const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
    // Names equal but for case keep one steady order.
    const bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
    return less || (!greater && a < b);
}

// A file name that is a loadable save of the folder (the entry itself is checked apart).
bool IsSaveFileName(const std::string& name)
{
    return HasExtension(name) && SaveFormat::IsValidSaveName(GUI_SaveNameOf(name));
}

} // namespace

std::string GUI_SaveNameOf(const std::string& fileName)
{
    return HasExtension(fileName) ? fileName.substr(0, fileName.size() - 4) : fileName;
}

std::vector<std::string> GUI_ListSaveGames()
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(SaveFormat::SaveGamesDir(), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name;
        if (!GameFileName(it->path().filename().string(), name))
            continue; // a name the game's text cannot hold
        std::error_code typeError;
        // The entry itself must be a regular file: a link is not followed.
        if (IsSaveFileName(name) && it->symlink_status(typeError).type() == fs::file_type::regular)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), LessNoCase);
    // A save under both its UTF-8 name and its single-byte one of before is one save.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool GUI_RemoveSaveGame(const std::string& fileName, FileFailure* failure)
{
    if (failure)
        *failure = FileFailure();
    const fs::path path = SaveFormat::SavePath(GUI_SaveNameOf(fileName));
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(path, ec).type();
    if (type == fs::file_type::not_found)
        return true; // gone already
    if (!IsSaveFileName(fileName) || type != fs::file_type::regular) {
        // Nothing the list shows: a save is a regular file of the saves folder.
        if (failure)
            *failure = {FileFault::OTHER, SaveFormat::SaveGamesDir(), path.string() + " is not a save file"};
        return false;
    }
    return RemoveUserFile(path.string(), failure);
}

std::string GUI_SaveDateText(const std::string& saved)
{
    int day = 0, month = 0, year = 0, hour = 0, minute = 0;
    char label[16] = {};
    if (std::sscanf(saved.c_str(), "%d/%d/%d (%15[^)]) - %d:%d", &day, &month, &year, label, &hour, &minute) == 6 &&
        day >= 1 && day <= 31 && month >= 1 && month <= 12 && year >= 0 && year <= 9999 && hour >= 0 && hour <= 23 &&
        minute >= 0 && minute <= 59) {
        char text[32];
        std::snprintf(text, sizeof text, "%02d/%02d/%d - %02d:%02d", day, month, year, hour, minute);
        return text;
    }
    std::string shown = saved;
    const std::string formatLabel = " (DD-MM-YYYY)";
    if (const size_t at = shown.find(formatLabel); at != std::string::npos)
        shown.erase(at, formatLabel.size());
    return shown;
}

