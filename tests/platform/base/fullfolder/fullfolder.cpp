// A shared library that tests preload into a program to make the disk of
// some folders full, as a real full disk would: a write into a file that
// lies in one of the folders of TQ_FULL_FOLDERS (separated by ':') takes
// the bytes only up to TQ_FULL_AFTER bytes of the file (0 unless set), then
// fails with ENOSPC.  write, pwrite and sendfile are watched; everything
// else, and every other file, goes to the system.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Whether the file open at `fd` lies in a full folder.
bool inFullFolder(int fd)
{
    const char* folders = std::getenv("TQ_FULL_FOLDERS");
    if (!folders || !*folders)
        return false;
    char path[4096];
    const std::string entry = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(entry.c_str(), path, sizeof path - 1);
    if (n <= 0)
        return false;
    path[n] = '\0';
    for (const char* start = folders; *start;) {
        const char* end = std::strchr(start, ':');
        const std::size_t length = end ? std::size_t(end - start) : std::strlen(start);
        if (length > 0 && std::strncmp(path, start, length) == 0 && path[length] == '/')
            return true;
        if (!end)
            break;
        start = end + 1;
    }
    return false;
}

// How many of `count` bytes written at `offset` of the file at `fd` fit:
// all of them on a disk with room.
std::size_t room(int fd, off_t offset, std::size_t count)
{
    if (!inFullFolder(fd))
        return count;
    const char* after = std::getenv("TQ_FULL_AFTER");
    const off_t limit = after ? off_t(std::strtoll(after, nullptr, 10)) : 0;
    return offset >= limit ? 0 : std::size_t(std::min<off_t>(off_t(count), limit - offset));
}

ssize_t full()
{
    errno = ENOSPC;
    return -1;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* data, std::size_t count)
{
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    const std::size_t fits = at < 0 ? count : room(fd, at, count);
    if (count > 0 && fits == 0)
        return full();
    return ::syscall(SYS_write, fd, data, fits);
}

extern "C" ssize_t pwrite(int fd, const void* data, std::size_t count, off_t offset)
{
    const std::size_t fits = room(fd, offset, count);
    if (count > 0 && fits == 0)
        return full();
    return ::syscall(SYS_pwrite64, fd, data, fits, offset);
}

extern "C" ssize_t pwrite64(int fd, const void* data, std::size_t count, off_t offset)
{
    return pwrite(fd, data, count, offset);
}

extern "C" ssize_t sendfile(int to, int from, off_t* offset, std::size_t count)
{
    const off_t at = ::lseek(to, 0, SEEK_CUR);
    const std::size_t fits = at < 0 ? count : room(to, at, count);
    if (count > 0 && fits == 0)
        return full();
    return ::syscall(SYS_sendfile, to, from, offset, fits);
}

extern "C" ssize_t sendfile64(int to, int from, off_t* offset, std::size_t count)
{
    return sendfile(to, from, offset, count);
}
