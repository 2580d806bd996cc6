#include "platform/posix/newfile.h"

#include "platform/posix/paths.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform::posix {
namespace {

std::atomic<bool> g_unnamedFiles{true};

std::string procEntry(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Whether the unnamed file open at `fd` can be given a name later: through
// its entry in /proc (linkat by its descriptor alone needs a privilege).
bool canBeNamed(int fd) { return ::access(procEntry(fd).c_str(), F_OK) == 0; }

// An unnamed file made in `folder` with the mode bits `mode`: its
// descriptor, or none with `err` EOPNOTSUPP where the file system has no
// unnamed files (EISDIR or EINVAL from a system that does not know them;
// every file system while useUnnamedFiles is off), else the folder's errno.
UniqueFd unnamedFileIn(const std::string& folder, mode_t mode, int& err)
{
    if (!g_unnamedFiles) {
        err = EOPNOTSUPP;
        return UniqueFd();
    }
    UniqueFd fd(::open(folderOnTheWay(folder).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    err = fd ? 0 : errno == EISDIR || errno == EINVAL ? EOPNOTSUPP : errno;
    return fd;
}

}  // namespace

void useUnnamedFiles(bool use) { g_unnamedFiles = use; }

int createFileIn(const std::string& folder, const std::string& baseName, const std::string& tag, int mode,
                 UniqueFd& fd, HiddenName& name)
{
    int err = 0;
    UniqueFd unnamed = unnamedFileIn(folder, mode_t(mode), err);
    if (unnamed && canBeNamed(unnamed.get())) {
        fd = std::move(unnamed);
        return 0;
    }
    if (err != 0 && err != EOPNOTSUPP)
        return err;

    return name.make(HiddenNamePrefix(folder + '/' + baseName), tag, [&](const std::string& path) {
        fd.reset(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(mode)));
        return fd ? 0 : errno;
    });
}

int nameUnnamedFile(int fd, const std::string& prefix, const std::string& tag, HiddenName& name)
{
    const std::string entry = procEntry(fd);
    return name.make(prefix, tag, [&](const std::string& path) {
        return ::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    });
}

int mayCreateFileIn(const std::string& folder)
{
    int err = 0;
    if (unnamedFileIn(folder, 0600, err))
        return 0;
    if (err != EOPNOTSUPP)
        return err;
    return ::faccessat(AT_FDCWD, folderOnTheWay(folder).c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
}

bool takesUnnamedFiles(const std::string& folder)
{
    int err = 0;
    const UniqueFd probe = unnamedFileIn(folder, 0600, err);
    return probe && canBeNamed(probe.get());
}

}  // namespace platform::posix
