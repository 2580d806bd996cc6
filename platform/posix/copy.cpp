#include "platform/posix/copy.h"

#include "platform/posix/room.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform::posix {
namespace {

// Reserves room for `size` bytes in the file open at `fd` without changing
// its size: 0, or the errno of a disk or quota without room (a file system
// that reserves nothing ahead answers 0).
int reserve(int fd, off_t size)
{
    if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && outOfRoom(errno))
        return errno;
    return 0;
}

}  // namespace

int writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        data += n;
        size -= std::size_t(n);
    }
    return 0;
}

int copyBytes(int from, off_t offset, int to, off_t size)
{
    const off_t end = offset + size;
    while (offset < end) {
        const ssize_t n = ::sendfile(to, from, &offset, std::size_t(std::min<off_t>(end - offset, off_t(1) << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EINVAL || errno == ENOSYS))
            break;  // no sendfile between these two: a piece at a time below
        if (n <= 0)
            return n < 0 ? errno : EIO;
    }
    std::vector<char> piece;
    while (offset < end) {
        if (piece.empty())
            piece.resize(std::size_t(1) << 20);
        const ssize_t r = ::pread(from, piece.data(), std::size_t(std::min<off_t>(end - offset, off_t(piece.size()))), offset);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return r < 0 ? errno : EIO;
        if (const int err = writeAll(to, piece.data(), std::size_t(r)))
            return err;
        offset += r;
    }
    return 0;
}

int copyIntoTarget(int from, off_t offset, off_t size, UniqueFd& to)
{
    struct stat target {};
    if (::fstat(to.get(), &target) != 0)
        return errno;
    DiskRoom room;
    if (room.lookAt(to.get())) {
        room.give((long long)target.st_blocks * 512);
        if (!room.take(size))
            return ENOSPC;
    }
    // The room beyond the target's own, asked for while the target is
    // whole: a quota without it leaves the target as it was.  Emptying the
    // target gives everything back, so the room is reserved again after,
    // to hold until the bytes are in.
    if (const int err = reserve(to.get(), size))
        return err;
    if (::ftruncate(to.get(), 0) != 0 || ::lseek(to.get(), 0, SEEK_SET) != 0)
        return errno;
    int err = reserve(to.get(), size);
    if (err == 0)
        err = copyBytes(from, offset, to.get(), size);
    if (err == 0 && ::fsync(to.get()) != 0)
        err = errno;
    if (err != 0) {
        (void)::ftruncate(to.get(), 0);
        return err;
    }
    return to.close();
}

}  // namespace platform::posix
