/*
 * Holds an exclusive, non-blocking flock on a file through one descriptor, which TryLock opens and
 * Unlock closes.
 */
#include "port/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FileLock::~FileLock() { Unlock(); }

FileLock::Result FileLock::TryLock(const std::string& path)
{
    Unlock();
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return Result::Unavailable;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which may change it.
        const bool busy = errno == EWOULDBLOCK;
        close(fd);
        return busy ? Result::Busy : Result::Unavailable;
    }
    fd_ = fd;
    return Result::Taken;
}

void FileLock::Unlock()
{
    if (fd_ < 0)
        return;
    flock(fd_, LOCK_UN);
    close(fd_);
    fd_ = -1;
}
