#include "platform/posix/paths.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::posix {

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOnTheWay(const std::string& folder)
{
    if (folder.empty())
        return ".";
    return folder.back() == '/' ? folder + '.' : folder + "/.";
}

bool replacingRefused(const std::string& target)
{
    const uid_t user = ::geteuid();
    struct stat folder {}, file {};
    if (user == 0 || ::stat(folderOnTheWay(folderOf(target)).c_str(), &folder) != 0 || ::lstat(target.c_str(), &file) != 0)
        return false;
    return (folder.st_mode & S_ISVTX) && file.st_uid != user && folder.st_uid != user;
}

bool writingRefused(const std::string& target)
{
    struct stat folder {}, file {};
    if (::stat(folderOnTheWay(folderOf(target)).c_str(), &folder) != 0 || ::lstat(target.c_str(), &file) != 0)
        return false;
    return writingRefused(folder, file);
}

bool writingRefused(const struct stat& folder, const struct stat& file)
{
    const uid_t user = ::geteuid();
    return (folder.st_mode & S_ISVTX) && (folder.st_mode & (S_IWOTH | S_IWGRP)) && file.st_uid != user &&
           file.st_uid != folder.st_uid;
}

namespace {

constexpr int kMaxLinks = 40;  // as the system's own limit

// The text of the link `name` in the folder open at `folder`, of status
// `st`, into `target`: 0 or errno.
int readLink(int folder, const std::string& name, const struct stat& st, std::string& target)
{
    // The size lstat gives may be 0 (some file systems) or stale:
    // a buffer the whole link fills is read again, twice as large.
    target.assign(std::size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    ssize_t n;
    while ((n = ::readlinkat(folder, name.c_str(), target.data(), target.size())) >= 0 && std::size_t(n) == target.size())
        target.resize(target.size() * 2);
    if (n < 0)
        return errno;
    target.resize(std::size_t(n));
    return 0;
}

// Whether the system refuses to follow a link of status `link` in the
// folder of status `folder`, where it guards shared folders
// (fs.protected_symlinks): a link in a folder with the sticky bit that
// every user may write, owned neither by the user following it nor by the
// folder's owner.  Another user's link in /tmp then never leads the user's
// writes into the user's own files, whatever the machine's setting.  As the
// system, it looks at the links at the end of a name (and at the end of
// where each leads), not at those met as folders on the way.
bool refusedLink(const struct stat& link, const struct stat& folder)
{
    return link.st_uid != ::geteuid() && (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH) &&
           link.st_uid != folder.st_uid;
}

// What has the name `path`, looked at from its folder, opened once as the
// system reaches it (links on the way followed, the folder's own name too:
// folderOnTheWay), so that the name, its folder and a link's text are all
// of that one folder.  `st` gets the name's status (a link not followed);
// for a link, `folder` gets the folder's status and `target` the link's
// text.  0; ENOENT or ENOTDIR where nothing has the name (its folder
// missing, or no folder); else the errno of looking.
int lookAt(const std::string& path, struct stat& st, struct stat& folder, std::string& target)
{
    const int fd = ::open(folderOnTheWay(folderOf(path)).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const std::string name = baseNameOf(path);
    int err = 0;
    if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        err = errno;
    else if (S_ISLNK(st.st_mode))
        err = ::fstat(fd, &folder) != 0 ? errno : readLink(fd, name, st, target);
    ::close(fd);
    return err;
}

// `path` with its folder as the system resolves it (links and ".." taken
// away), where that folder is there; else `path` itself.
std::string resolvedFolder(const std::string& path)
{
    char* real = ::realpath(folderOf(path).c_str(), nullptr);
    if (!real)
        return path;
    std::string folder = real;
    std::free(real);
    return (folder == "/" ? folder : folder + '/') + baseNameOf(path);
}

}  // namespace

std::string followLinks(const std::string& path, int& error)
{
    error = 0;
    std::string current = path;
    for (int links = 0;; ++links) {
        struct stat st {}, folder {};
        std::string target;
        const int looked = lookAt(current, st, folder, target);
        // Nothing at the name, or a link taken away since it was looked
        // at (its text then no link's): what is there now is for the
        // writer to find.
        if (looked == ENOENT || looked == ENOTDIR || looked == EINVAL || (looked == 0 && !S_ISLNK(st.st_mode)))
            return links == 0 ? current : resolvedFolder(current);
        // A name or a folder that cannot be looked at is never passed.
        if (looked != 0) {
            error = looked;
            return current;
        }
        if (links == kMaxLinks) {
            error = ELOOP;
            return current;
        }
        // The link judged is the one just looked at, against the folder it
        // was looked at in: one that comes after is never followed without
        // being judged.
        if (refusedLink(st, folder)) {
            error = EACCES;
            return path;
        }
        if (target.empty() || target[0] != '/') {
            const std::size_t slash = current.rfind('/');
            if (slash != std::string::npos)
                target = current.substr(0, slash + 1) + target;
        }
        current = target;
    }
}

std::string missingFolder(const std::string& path, int& error)
{
    const std::string folder = folderOf(path);
    std::string reached = folder[0] == '/' ? "/" : "";
    std::size_t start = 0;
    error = 0;
    // The resolved path of a folder that is there.
    const auto resolved = [](const std::string& there) {
        char* real = ::realpath(there.empty() ? "." : there.c_str(), nullptr);
        std::string name = real ? real : there;
        std::free(real);
        return name;
    };
    while (start <= folder.size()) {
        std::size_t end = folder.find('/', start);
        if (end == std::string::npos)
            end = folder.size();
        const std::string part = folder.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        const std::string next = reached + part;
        // Looked at as a folder on the way: another user's link to a
        // folder leads there as it does to a file in it.
        struct stat st {};
        if (::stat(folderOnTheWay(next).c_str(), &st) != 0) {
            error = errno;
            if (error == ENOTDIR)
                return resolved(next);
            if (error != ENOENT)
                return next;
            // The folder asked for, from where the system found it missing.
            const std::string base = resolved(reached);
            return (base == "/" ? base : base + '/') + folder.substr(end - part.size());
        }
        if (!S_ISDIR(st.st_mode)) {
            error = ENOTDIR;
            return resolved(next);
        }
        reached = next + '/';
    }
    return folder;
}

int fileToWrite(const std::string& path, struct stat& st, std::string& where)
{
    st = {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return EISDIR;
        if (!S_ISREG(st.st_mode))
            return EINVAL;
        return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
    }
    const int looking = errno;
    st = {};
    if (looking != ENOENT && looking != ENOTDIR)
        return looking;
    int err = 0;
    std::string folder = missingFolder(path, err);
    if (err != 0)
        where = std::move(folder);
    return err;
}

bool folderExists(const std::string& folder)
{
    struct stat st {};
    return ::stat(folderOnTheWay(folder).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PathExists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace platform::posix
