/*
 * Writes user files through a uniquely named temporary file beside the target: the file is
 * written, synced, closed and renamed over the target, then its folder is synced. Any failure is
 * reported as a FileFailure that Fail builds from errno, so errno carries the cause from step to
 * step and is saved and restored around calls that could change it. Tests can swap the write and
 * unlink calls through two function pointers. RemoveStaleTemporaryFiles recognises exactly the
 * names TemporaryFileName makes, and SetAsideFile moves an unusable file to the first free ".bad"
 * name.
 */
#include "port/AtomicFile.h"

#include <cstdio>
#include <filesystem>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
// A null pointer means the real system call is used.
AtomicWriteCall writeCall = nullptr;
RemoveFileCall removeCall = nullptr;

void SyncFolder(const std::string& folder)
{
    // Failure to open or sync the folder is ignored: the rename has already happened, so the write
    // still succeeds.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

ssize_t WriteCall(int fd, const void* data, size_t size)
{
    return writeCall ? writeCall(fd, data, size) : ::write(fd, data, size);
}

// The folder the player would have to look at: the file's own, or where that is missing,
// the nearest one above it that exists.
std::string NearestFolder(const std::filesystem::path& file)
{
    std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    // Climbs until it reaches an existing folder, or stops at a root (its own parent) or at a
    // relative path with no parent. For "saves/a/b.xml" where only "saves" exists, the result is
    // "saves".
    while (!std::filesystem::is_directory(folder, ec) && folder.has_parent_path() && folder.parent_path() != folder)
        folder = folder.parent_path();
    return folder.string();
}

// Fills in what failed, from errno, and answers false.
bool Fail(FileFailure* failure, const std::string& path, const std::string& what)
{
    // errno is read first because NearestFolder and the string building may change it, and it is
    // restored for the caller. An errno of 0 leaves the detail without the system's text.
    const int error = errno;
    if (failure) {
        failure->fault = FileFaultOf(error);
        failure->folder = NearestFolder(path);
        failure->detail = what + (error ? std::string(": ") + std::strerror(error) : std::string());
    }
    errno = error;
    return false;
}

// Writes every byte, going on after short writes and interruptions.
bool WriteAll(int fd, const std::string& contents)
{
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = WriteCall(fd, contents.data() + done, contents.size() - done);
        // An interrupted write retries the same chunk. A write of 0 bytes is reported as ENOSPC,
        // so a write call stuck at 0 ends as DISK_FULL instead of looping.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
}

FileFault FileFaultOf(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return FileFault::DISK_FULL;
    case EACCES:
    case EROFS:
        return FileFault::READ_ONLY;
    case EPERM:
        return FileFault::NOT_ALLOWED;
    default:
        return FileFault::OTHER;
    }
}

void SetAtomicWriteCall(AtomicWriteCall call)
{
    writeCall = call;
}

void SetRemoveFileCall(RemoveFileCall call)
{
    removeCall = call;
}

std::string TemporaryFileName(const std::string& path, unsigned n)
{
    // For "saves/a.xml" with pid 1234 and n 3 this gives "saves/a.xml.tmp1234_3", a name
    // IsTemporaryName accepts.
    return path + ".tmp" + std::to_string(getpid()) + "_" + std::to_string(n);
}

bool WriteFileAtomically(const std::string& path, const std::string& contents)
{
    return WriteFileAtomically(path, contents, nullptr);
}

bool WriteFileAtomically(const std::string& path, const std::string& contents, FileFailure* failure)
{
    namespace fs = std::filesystem;
    if (failure)
        *failure = FileFailure();
    // Cleared so that a failure without a system error leaves the detail without strerror text.
    errno = 0;
    fs::path target(path);
    if (target.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            // The error_code's value goes into errno so Fail can classify it like a system-call
            // error.
            errno = ec.value();
            return Fail(failure, path, "cannot make the folder " + target.parent_path().string());
        }
    }
    // A fresh name each try: a file or link planted under one name cannot be reused.
    static unsigned counter = 0;
    std::string temp;
    int fd = -1;
    // Up to 8 names are tried. Only a name that already exists (EEXIST) moves on to the next one;
    // any other error stops at once.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = TemporaryFileName(path, counter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return Fail(failure, path, "cannot create " + temp);
    bool ok = WriteAll(fd, contents);
    std::string what = ok ? "" : "cannot write " + temp;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        what = "cannot sync " + temp;
    }
    // close may change errno, so the cause of a failed write or sync is kept; a close that fails
    // after everything else succeeded reports its own errno.
    const int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        what = "cannot close " + temp;
    } else {
        errno = savedErrno;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        what = "cannot replace " + path;
    }
    if (!ok) {
        // unlink may change errno, so the cause of the failure is kept around it.
        const int error = errno;
        ::unlink(temp.c_str());
        errno = error;
        return Fail(failure, path, what);
    }
    // The rename itself reaches the disk only with its folder.
    SyncFolder(target.has_parent_path() ? target.parent_path().string() : std::string("."));
    return true;
}

bool RemoveUserFile(const std::string& path, FileFailure* failure)
{
    if (failure)
        *failure = FileFailure();
    const int result = removeCall ? removeCall(path.c_str()) : ::unlink(path.c_str());
    // A file that is already gone (ENOENT) counts as removed.
    if (result == 0 || errno == ENOENT)
        return true;
    return Fail(failure, path, "cannot remove " + path);
}

namespace {
// "<name>.tmp<pid>_<n>": the temporary names TemporaryFileName gives.
bool IsTemporaryName(const std::string& name)
{
    // rfind takes the last ".tmp", and a name that starts with it is rejected. Both the pid part
    // and the counter part must be non-empty digits: "a.xml.tmp1234_3" passes, "a.xml.tmp_3" does
    // not.
    const size_t at = name.rfind(".tmp");
    if (at == std::string::npos || at == 0)
        return false;
    const std::string tail = name.substr(at + 4);
    const size_t bar = tail.find('_');
    const auto digits = [](const std::string& s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    };
    return bar != std::string::npos && digits(tail.substr(0, bar)) && digits(tail.substr(bar + 1));
}
}

int RemoveStaleTemporaryFiles(const std::string& folder)
{
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        // Links, folders and other non-regular entries are skipped. A removal that fails is not
        // counted and does not stop the scan.
        if (it->symlink_status(typeError).type() != fs::file_type::regular ||
            !IsTemporaryName(it->path().filename().string()))
            continue;
        std::error_code removeError;
        removed += fs::remove(it->path(), removeError) ? 1 : 0;
    }
    return removed;
}

std::string SetAsideFile(const std::string& path)
{
    namespace fs = std::filesystem;
    // symlink_status makes even a dangling link count as a taken name. The first free candidate is
    // the only one tried: a failed rename, or all 1000 names taken, gives an empty string.
    for (int n = 1; n <= 1000; ++n) {
        std::string candidate = path + ".bad" + (n > 1 ? std::to_string(n) : std::string());
        std::error_code ec;
        if (fs::exists(fs::symlink_status(candidate, ec)))
            continue;
        fs::rename(path, candidate, ec);
        return ec ? std::string() : candidate;
    }
    return {};
}
