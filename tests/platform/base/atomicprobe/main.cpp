// Writes a file through platform::posix::AtomicFile from a program of its
// own, so that a test can end it at any instant or run it as another user.
//
//   tq_atomicprobe TARGET BYTES [named] [inplace] [nolocks]
//
// Opens the file for TARGET (as a file the user named with "inplace";
// with "named", as on a file system without unnamed files; with "nolocks",
// as on a network file system without its lock service: every lock is
// refused with ENOLCK, through this program's own fcntl), writes BYTES
// bytes of 'n' and prints "written"; then, for a line "commit" read from its
// input, forces the file to disk, puts it in place and prints "committed
// ERRNO", followed by the path the error is about where that is not the
// target; at the end of its input it drops the file and ends.  An error of
// opening or writing prints "error ERRNO", followed by the path the error is
// about where that is not the target (AtomicFile::errorPath).

#include "platform/posix/atomicfile.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {
bool g_noLocks = false;
}

extern "C" int fcntl(int fd, int cmd, ...)
{
    va_list args;
    va_start(args, cmd);
    const long arg = va_arg(args, long);
    va_end(args);
    if (g_noLocks && (cmd == F_OFD_SETLK || cmd == F_OFD_SETLKW || cmd == F_SETLK || cmd == F_SETLKW)) {
        errno = ENOLCK;
        return -1;
    }
    return int(::syscall(SYS_fcntl, fd, cmd, arg));
}

extern "C" int flock(int fd, int operation)
{
    if (g_noLocks) {
        errno = ENOLCK;
        return -1;
    }
    return int(::syscall(SYS_flock, fd, operation));
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: tq_atomicprobe TARGET BYTES [named] [inplace]\n");
        return 2;
    }
    using platform::posix::AtomicFile;
    bool inPlace = false;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "named") == 0)
            platform::posix::useUnnamedFiles(false);
        else if (std::strcmp(argv[i], "inplace") == 0)
            inPlace = true;
        else if (std::strcmp(argv[i], "nolocks") == 0)
            g_noLocks = true;
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    AtomicFile file;
    int err = file.open(argv[1], AtomicFile::kKeepPermissions, "tmp",
                        inPlace ? AtomicFile::Target::NamedByUser : AtomicFile::Target::Own);
    const std::vector<char> bytes(std::strtoul(argv[2], nullptr, 10), 'n');
    if (err == 0)
        err = file.write(bytes.data(), bytes.size());
    if (err != 0) {
        if (file.errorPath().empty())
            std::printf("error %d\n", err);
        else
            std::printf("error %d %s\n", err, file.errorPath().c_str());
        return 1;
    }
    std::printf("written\n");
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        if (std::strncmp(line, "commit", 6) == 0) {
            err = file.sync();
            if (err == 0)
                err = file.commit();
            if (err == 0 || file.errorPath().empty())
                std::printf("committed %d\n", err);
            else
                std::printf("committed %d %s\n", err, file.errorPath().c_str());
        }
    }
    return 0;
}
