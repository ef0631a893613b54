/*
 * Test code that makes folder permissions apply to root as well: while an ObeyFilePermissions
 * object lives, the calling thread drops CAP_DAC_OVERRIDE from its effective capabilities, and its
 * destructor turns it back on. CanMakeFileIn checks whether a folder accepts a new file.
 * ReadOnlyFoldersHold combines the two: it makes a folder read-only, checks it from inside such a
 * scope, then deletes it.
 */
#include "support/FilePermissions.h"

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The calling thread's effective capabilities, as the system keeps them (two words).
struct Capabilities {
    // Version 3 of the capability interface uses two 32-bit data words, so the array has two
    // entries.
    __user_cap_header_struct header {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] {};
};

bool Read(Capabilities& caps) { return syscall(SYS_capget, &caps.header, caps.data) == 0; }
bool Write(Capabilities& caps) { return syscall(SYS_capset, &caps.header, caps.data) == 0; }

// CAP_DAC_OVERRIDE is below 32, so its bit is in the first word, data[0].
constexpr unsigned kOverrideBit = 1u << CAP_DAC_OVERRIDE;

} // namespace

ObeyFilePermissions::ObeyFilePermissions()
{
    Capabilities caps;
    // If reading fails, or the override is not in use (as for any ordinary user), nothing changes
    // and dropped_ stays false, so the destructor also does nothing.
    if (!Read(caps) || !(caps.data[0].effective & kOverrideBit))
        return;
    caps.data[0].effective &= ~kOverrideBit;
    // dropped_ is true only when the kernel accepted the change.
    dropped_ = Write(caps);
}

ObeyFilePermissions::~ObeyFilePermissions()
{
    Capabilities caps;
    if (!dropped_ || !Read(caps))
        return;
    // Still permitted: only its use was set aside.
    caps.data[0].effective |= kOverrideBit;
    Write(caps);
}

void ObeyFilePermissionsInProgramsStarted()
{
    // Out of the bounding set, root's next program starts without it.
    prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
}

bool CanMakeFileIn(const char* folder)
{
    // The process id in the name keeps test processes running at the same time from using the same
    // probe file.
    const std::string probe = std::string(folder) + "/can-make-file-" + std::to_string(getpid());
    // The "x" in the mode makes fopen fail if the file already exists, so a leftover file is never
    // mistaken for one just made.
    std::FILE* file = std::fopen(probe.c_str(), "wx");
    if (!file)
        return false;
    std::fclose(file);
    std::remove(probe.c_str());
    return true;
}

bool ReadOnlyFoldersHold(const char* trial)
{
    namespace fs = std::filesystem;
    const fs::perms writes = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::create_directories(trial);
    fs::permissions(trial, writes, fs::perm_options::remove);
    bool holds = false;
    {
        // The scope closes before the cleanup below, so root gets its override back before
        // deleting the folder.
        const ObeyFilePermissions obey;
        holds = !CanMakeFileIn(trial);
    }
    // Owner write is given back so that remove_all can empty and delete the folder as any user.
    fs::permissions(trial, fs::perms::owner_write, fs::perm_options::add);
    fs::remove_all(trial);
    return holds;
}
