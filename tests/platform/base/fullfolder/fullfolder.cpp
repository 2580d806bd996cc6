// A shared library that tests preload into a program to make the disk of
// some folders full, as a real full disk would: a write into a file that
// lies in one of the folders of TQ_FULL_FOLDERS (separated by ':') takes
// the bytes only up to TQ_FULL_AFTER bytes of the file (0 unless set), then
// fails with ENOSPC.  write, pwrite and sendfile are watched; everything
// else, and every other file, goes to the system.  And where TQ_NO_FILES_IN
// names a folder, a file can no more be made or opened there (open with
// O_CREAT or O_TMPFILE) than by a program out of descriptors: EMFILE.
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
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

namespace {

// Whether a file to be made at `path` (or an unnamed one in the folder
// `path`) lies in the folder of TQ_NO_FILES_IN.
bool noFilesAt(const char* path, int flags)
{
    const char* folder = std::getenv("TQ_NO_FILES_IN");
    if (!folder || !*folder || (flags & (O_CREAT | O_TMPFILE)) == 0)
        return false;
    const std::size_t length = std::strlen(folder);
    return std::strncmp(path, folder, length) == 0 && (path[length] == '/' || path[length] == '\0');
}

}  // namespace

extern "C" int open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    if (noFilesAt(path, flags)) {
        errno = EMFILE;
        return -1;
    }
    return int(::syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

// The same function under its other name: the system's open64 is open.
extern "C" int open64(const char* path, int flags, ...) __attribute__((alias("open")));
