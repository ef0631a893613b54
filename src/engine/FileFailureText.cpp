#include "engine/FileFailureText.h"

#include "engine/GDebugEngine.h"
#include "engine/GTranslation.h"
#include "port/FileNames.h"

std::string FileFailureText(const FileFailure& failure)
{
    const char* key = nullptr;
    switch (failure.fault) {
    case FileFault::NONE:
        return {};
    case FileFault::DISK_FULL:
        key = "FILE_FAULT_DISK_FULL";
        break;
    case FileFault::READ_ONLY:
        key = "FILE_FAULT_READ_ONLY";
        break;
    case FileFault::NOT_ALLOWED:
        key = "FILE_FAULT_NOT_ALLOWED";
        break;
    case FileFault::OTHER:
        key = "FILE_FAULT_OTHER";
        break;
    }
    std::string text = GTranslation::GetString(key);
    // The path as the game's single-byte text shows it, where it can.
    std::string folder;
    if (!GameFileName(failure.folder, folder))
        folder = failure.folder;
    GTranslation::ReplaceToken(text, "<FOLDER>", folder);
    // Only the system's own words say what went wrong; the log holds them.
    GTranslation::ReplaceToken(text, "<LOG>", GetDebugLogPath());
    return text;
}

std::string FileFailureMessage(const char* key, const FileFailure& failure)
{
    std::string text = GTranslation::GetString(key);
    const std::string cause = FileFailureText(failure);
    // Without a cause the sentence goes with the space before it.
    if (cause.empty() && !GTranslation::ReplaceToken(text, " <CAUSE>", ""))
        GTranslation::ReplaceToken(text, "<CAUSE> ", "");
    GTranslation::ReplaceToken(text, "<CAUSE>", cause);
    return text;
}
