#include "platform/posix/lockfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::posix {

int lockWholeFile(int fd, bool wait)
{
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    for (;;) {
        if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &whole) == 0)
            return 0;
        if (errno == EINTR)
            continue;
        if (!wait && (errno == EAGAIN || errno == EACCES))
            return EWOULDBLOCK;
        if (errno != EINVAL)
            return errno;
        // A system without descriptor locks.
        while (::flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB) != 0)
            if (errno != EINTR)
                return errno;
        return 0;
    }
}

namespace {

// Whether the file locked through `fd` is still the one named `path`: a file
// the holder before removed (a stale handle on a network file system says
// the same) is no longer the lock.  0, ESTALE or errno.
int stillNamed(int fd, const std::string& path)
{
    struct stat held, named;
    if (::fstat(fd, &held) != 0)
        return errno;
    if (::lstat(path.c_str(), &named) != 0)
        return errno == ENOENT ? ESTALE : errno;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino ? 0 : ESTALE;
}

}  // namespace

int LockFile::lock(const std::string& path)
{
    unlock();
    // Each new round means another holder has come and gone; the bound only
    // keeps a file system whose file numbers change from looping for ever.
    for (int attempt = 0; attempt < 100; ++attempt) {
        UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (!fd)
            return errno;
        int err = lockWholeFile(fd.get(), true);
        // A file that lost its name meanwhile: wait on the one that has it now.
        if (err == 0)
            err = stillNamed(fd.get(), path);
        if (err == 0) {
            hold(std::move(fd), path);
            return 0;
        }
        if (err != ESTALE)
            return err;
    }
    return ESTALE;
}

int LockFile::tryLock(const std::string& path)
{
    unlock();
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (!fd)
        return errno;
    int err = lockWholeFile(fd.get(), false);
    if (err == 0)
        err = stillNamed(fd.get(), path);
    if (err != 0)
        return err;
    hold(std::move(fd), path);
    return 0;
}

void LockFile::hold(UniqueFd fd, const std::string& path)
{
    m_path = path;
    m_fd = std::move(fd);
}

void LockFile::unlock()
{
    if (!m_fd)
        return;
    ::unlink(m_path.c_str());
    m_fd.reset();
    m_path.clear();
}

}  // namespace platform::posix
