#include "game/UserFolderClaim.h"

#include "engine/GTranslation.h"
#include "port/Paths.h"
#include "port/Report.h"

#include <cstdio>
#include <filesystem>

UserFolderClaim::UserFolderClaim()
{
    const std::string folder = GetUserFolder();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    switch (lock_.TryLock(folder + "/" + kLockName)) {
    case FileLock::Result::Taken:
        return;
    case FileLock::Result::Unavailable:
        // A folder that takes no lock (read-only, a file system without locks): the game
        // runs as it did before there was one.
        std::fprintf(stderr, "Amplivance: cannot lock %s; a second copy would not be stopped\n", folder.c_str());
        return;
    case FileLock::Result::Busy:
        refused_ = true;
        TellRefused(folder);
        return;
    }
}

void UserFolderClaim::TellRefused(const std::string& folder) const
{
    std::string text = GTranslation::GetString("ALREADY_RUNNING_TEXT");
    GTranslation::ReplaceToken(text, "<FOLDER>", folder);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    // In a desktop session the player sees it too; with nobody to answer (CI, no display)
    // the line is all, and nothing waits.
    if (IsNonInteractive())
        return;
    AlertRequest alert;
    alert.title = GTranslation::GetString("ALREADY_RUNNING_TITLE");
    alert.message = text;
    alert.buttons = {GTranslation::GetString("OK")};
    ShowAlert(alert);
}
