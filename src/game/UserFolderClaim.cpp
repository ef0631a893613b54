#include "game/UserFolderClaim.h"

#include "engine/GTranslation.h"
#include "port/AtomicFile.h"
#include "port/Paths.h"
#include "port/Report.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace {

// Whether a new file can be made in the folder: one is made and removed at once, under the
// atomic writer's temporary name, which the next start clears away should this one be
// killed meanwhile.
bool TakesNewFiles(const std::string& folder)
{
    for (unsigned n = 0; n < 8; ++n) {
        const std::string probe = TemporaryFileName(folder + "/write-check", n);
        // "x": made here or not at all, never through a file or link already there.
        if (std::FILE* file = std::fopen(probe.c_str(), "wx")) {
            std::fclose(file);
            std::remove(probe.c_str());
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return true;
}

} // namespace

UserFolderClaim::UserFolderClaim()
{
    const std::string folder = GetUserFolder();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    switch (lock_.TryLock(folder + "/" + kLockName)) {
    case FileLock::Result::Taken:
        break;
    case FileLock::Result::Unavailable:
        // A folder that takes no lock (read-only, a file system without locks): the game
        // runs as it did before there was one, the player told.
        unlocked_ = true;
        break;
    case FileLock::Result::Busy:
        refused_ = true;
        Tell(folder, "ALREADY_RUNNING_TITLE", "ALREADY_RUNNING_TEXT");
        return;
    }
    // The careers go in the folder and in its saves' folder, where that is made already.
    const std::string saves = folder + "/savegames";
    unwritable_ = !TakesNewFiles(folder) || (std::filesystem::is_directory(saves, ignored) && !TakesNewFiles(saves));
    // Where nothing can be written, two copies cannot write over each other either.
    if (unwritable_)
        Tell(folder, "USER_FOLDER_TROUBLE_TITLE", "USER_FOLDER_UNWRITABLE_TEXT");
    else if (unlocked_)
        Tell(folder, "USER_FOLDER_TROUBLE_TITLE", "USER_FOLDER_UNLOCKED_TEXT");
}

void UserFolderClaim::Tell(const std::string& folder, const char* titleKey, const char* textKey) const
{
    std::string text = GTranslation::GetString(textKey);
    GTranslation::ReplaceToken(text, "<FOLDER>", folder);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    // In a desktop session the player sees it too; with nobody to answer (CI, no display)
    // the line is all, and nothing waits.
    if (IsNonInteractive())
        return;
    AlertRequest alert;
    alert.title = GTranslation::GetString(titleKey);
    alert.message = text;
    alert.buttons = {GTranslation::GetString("OK")};
    ShowAlert(alert);
}
