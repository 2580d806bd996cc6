#include "platform/posix/atomicfile.h"

#include "platform/posix/lockfile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <linux/magic.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform::posix {
namespace {

// Moves `from` to `to` unless something has that name: 0, EEXIST or errno.
int moveWithoutReplacing(const char* from, const char* to)
{
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;

    // File systems without an atomic no-replace rename: a hard link fails
    // on an existing name just as well.
    if (::link(from, to) == 0) {
        ::unlink(from);
        return 0;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EXDEV)
        return errno;

    // Neither is available: check, then rename.
    if (PathExists(to))
        return EEXIST;
    return ::rename(from, to) == 0 ? 0 : errno;
}

// 32 random bits for a file name; the clock stands in when the system has
// no entropy to give without waiting.
std::uint32_t randomWord()
{
    std::uint32_t value = 0;
    if (::getrandom(&value, sizeof value, GRND_NONBLOCK) == ssize_t(sizeof value))
        return value;
    static std::uint32_t counter = 0;
    const auto ticks = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    return std::uint32_t(ticks ^ (ticks >> 32)) ^ (std::uint32_t(::getpid()) << 16) ^ (++counter * 0x9E3779B9u);
}


std::atomic<bool> g_unnamedFiles{true};

// A name of 8 random hex digits and the tag, after `prefix`.
std::string randomName(const std::string& prefix, const std::string& tag)
{
    char word[9];
    std::snprintf(word, sizeof word, "%08x", unsigned(randomWord()));
    return prefix + word + '.' + tag;
}

// The folder `path` lies in, as a path.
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

// Whether the file system of `folder` keeps its files in memory.
bool inMemory(const std::string& folder)
{
    struct statfs fs {};
    return ::statfs(folder.c_str(), &fs) == 0 && (fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC);
}

// The folders, on disk, where a file that has to be made whole before it is
// copied into its target may be written: the user's cache folder (made
// when missing), then the system's folder for temporary files that outlive
// a restart.  A folder in memory is passed over: the file may be as large
// as the documents the program writes.
std::vector<std::string> scratchFolders()
{
    std::vector<std::string> folders;
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    if (cache && cache[0] == '/')
        folders.emplace_back(cache);
    else if (home && home[0] == '/')
        folders.push_back(std::string(home) + "/.cache");
    folders.emplace_back("/var/tmp");
    std::vector<std::string> onDisk;
    for (const std::string& folder : folders) {
        ::mkdir(folder.c_str(), 0700);
        if (!inMemory(folder))
            onDisk.push_back(folder);
    }
    return onDisk;
}

// Whether the unnamed file open at `fd` can be given a name later: through
// its entry in /proc (linkat by its descriptor alone needs a privilege).
bool canBeNamed(int fd)
{
    const std::string entry = "/proc/self/fd/" + std::to_string(fd);
    return ::access(entry.c_str(), F_OK) == 0;
}

}  // namespace

void useUnnamedFiles(bool use) { g_unnamedFiles = use; }

std::string HiddenNamePrefix(const std::string& target)
{
    constexpr std::size_t kKeep = 100;
    const std::size_t slash = target.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    std::size_t length = std::min(target.size() - start, kKeep);
    while (length > 0 && start + length < target.size()
           && (static_cast<unsigned char>(target[start + length]) & 0xC0) == 0x80)
        --length;
    return target.substr(0, start) + '.' + target.substr(start, length) + '.';
}

std::string followLinks(const std::string& path, int& error)
{
    constexpr int kMaxLinks = 40;  // as the system's own limit
    error = 0;
    std::string current = path;
    for (int links = 0;; ++links) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        if (links == kMaxLinks) {
            error = ELOOP;
            return current;
        }
        // The size lstat gives may be 0 (some file systems) or stale:
        // a buffer the whole link fills is read again, twice as large.
        std::string target(std::size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        ssize_t n;
        while ((n = ::readlink(current.c_str(), target.data(), target.size())) >= 0 && std::size_t(n) == target.size())
            target.resize(target.size() * 2);
        if (n < 0) {
            error = errno;
            return current;
        }
        target.resize(std::size_t(n));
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
        struct stat st {};
        if (::stat(next.c_str(), &st) != 0) {
            error = errno;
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

bool PathExists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

int AtomicFile::open(const std::string& target, int permissions, const char* tag, InPlace inPlace)
{
    discard();
    m_target = target;
    m_tag = tag;
    m_inPlace = inPlace;
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;

    int err = create(folderOf(target), permissions >= 0 ? permissions : 0666);
    if ((err == EACCES || err == EPERM) && inPlace == InPlace::WhereNotReplaceable && exists && S_ISREG(existing.st_mode)) {
        // No new file in the folder: the target itself is written, once
        // the file is whole in a folder of the user's.
        UniqueFd into;
        if (const int intoErr = openTargetInPlace(into))
            return intoErr;
        for (const std::string& folder : scratchFolders()) {
            if (create(folder, 0600) == 0) {
                m_inPlaceFd = std::move(into);
                return 0;
            }
        }
        // No folder on disk takes the file either: the target's folder's
        // refusal is the reason.
        return err;
    }
    if (err != 0)
        return err;
    if (permissions >= 0 || exists) {
        // The umask took its bits at creation: the mode is set as asked,
        // an existing target's kept as a copy would (at best).
        const mode_t mode = permissions >= 0 ? mode_t(permissions) : existing.st_mode & 07777;
        if (::fchmod(m_fd.get(), mode) != 0 && permissions >= 0) {
            err = errno;
            discard();
            return err;
        }
    }
    return 0;
}

// Creates the file in `folder` with the mode bits `mode` (less the umask):
// unnamed where the file system allows, else under a hidden name.
int AtomicFile::create(const std::string& folder, int mode)
{
    UniqueFd unnamed(g_unnamedFiles ? ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode_t(mode)) : -1);
    if (!g_unnamedFiles)
        errno = EOPNOTSUPP;
    if (unnamed && canBeNamed(unnamed.get())) {
        m_fd = std::move(unnamed);
        m_name.clear();
        return 0;
    }
    // EOPNOTSUPP: a file system without unnamed files (EISDIR from a
    // system that does not know them); anything else is the folder's.
    if (!unnamed && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return errno;

    // Held before the file exists, so that no instant leaves it behind.
    return takeHiddenName(HiddenNamePrefix(folder + '/' + baseNameOf(m_target)), [&](const std::string& name) {
        m_fd.reset(::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(mode)));
        return m_fd ? 0 : errno;
    });
}

// Gives the unnamed file its hidden name beside the target.
int AtomicFile::giveName()
{
    const std::string entry = "/proc/self/fd/" + std::to_string(m_fd.get());
    return takeHiddenName(HiddenNamePrefix(m_target), [&](const std::string& name) {
        return ::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    });
}

// Makes the file's hidden name, `prefix` and a random word, through `make`
// (0 or errno); a name that something has already is tried again with
// another word.  The name is held for removal before it is made.
int AtomicFile::takeHiddenName(const std::string& prefix, const std::function<int(const std::string&)>& make)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_name = randomName(prefix, m_tag);
        m_onTermination.hold(m_name);
        const int err = make(m_name);
        if (err == 0)
            return 0;
        m_onTermination.release();
        m_name.clear();
        if (err != EEXIST)
            return err;
    }
    return EEXIST;
}

// Opens the target to be written into and takes its lock: one writer at a
// time, since two would mix their bytes.
int AtomicFile::openTargetInPlace(UniqueFd& target) const
{
    target.reset(::open(m_target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
    if (!target)
        return errno;
    struct stat st {};
    if (::fstat(target.get(), &st) != 0)
        return errno;
    if (!S_ISREG(st.st_mode))
        return EINVAL;
    ::fcntl(target.get(), F_SETFL, 0);
    const int err = lockWholeFile(target.get(), false);
    if (err == EWOULDBLOCK)
        return EBUSY;
    // A file system without locks (a network one without its lock
    // service) is written all the same.
    return err == ENOLCK ? 0 : err;
}

// Copies the whole file open at `from` into the target open at `to`: the
// target is emptied first, so that whatever stops the copy leaves the new
// file cut short, never a mix with the old one; a copy that fails leaves it
// empty.  A target whose disk has no room for the file is left as it was.
int AtomicFile::copyIntoTarget(int from, int to)
{
    struct stat source {}, target {};
    if (::fstat(from, &source) != 0 || ::fstat(to, &target) != 0)
        return errno;
    struct statvfs disk {};
    if (::fstatvfs(to, &disk) == 0 && disk.f_frsize > 0) {
        const unsigned long long room =
            (unsigned long long)disk.f_bavail * disk.f_frsize + (unsigned long long)target.st_blocks * 512u;
        if ((unsigned long long)source.st_size > room)
            return ENOSPC;
    }
    if (::ftruncate(to, 0) != 0 || ::lseek(to, 0, SEEK_SET) != 0)
        return errno;
    int err = 0;
    off_t offset = 0;
    while (err == 0 && offset < source.st_size) {
        const ssize_t n = ::sendfile(to, from, &offset, std::size_t(std::min<off_t>(source.st_size - offset, off_t(1) << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EINVAL || errno == ENOSYS)) {
            // No sendfile between these two: a piece at a time.
            std::vector<char> piece(std::size_t(1) << 20);
            while (err == 0 && offset < source.st_size) {
                const ssize_t r = ::pread(from, piece.data(), piece.size(), offset);
                if (r < 0 && errno == EINTR)
                    continue;
                err = r < 0 ? errno : r == 0 ? EIO : writeAll(to, piece.data(), std::size_t(r));
                offset += r > 0 ? r : 0;
            }
            break;
        }
        err = n < 0 ? errno : n == 0 ? EIO : 0;
    }
    if (err == 0 && ::fsync(to) != 0)
        err = errno;
    if (err != 0)
        (void)::ftruncate(to, 0);
    return err;
}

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

int AtomicFile::write(const char* data, std::size_t size)
{
    return m_fd ? writeAll(m_fd.get(), data, size) : EBADF;
}

int AtomicFile::sync()
{
    if (!m_fd)
        return EBADF;
    // A file copied into its target is forced to disk there.
    if (m_inPlaceFd)
        return 0;
    return ::fsync(m_fd.get()) == 0 ? 0 : errno;
}

int AtomicFile::commit() { return finish(true); }
int AtomicFile::commitNew() { return finish(false); }

int AtomicFile::finish(bool replace)
{
    if (!m_fd)
        return EBADF;
    int err = 0;
    if (m_inPlaceFd) {
        err = replace ? copyIntoTarget(m_fd.get(), m_inPlaceFd.get()) : EEXIST;
        if (err == 0)
            err = m_inPlaceFd.close();
        discard();
        return err;
    }
    if (m_name.empty())
        err = giveName();
    if (err == 0)
        err = m_fd.close();
    if (err == 0)
        err = replace ? (::rename(m_name.c_str(), m_target.c_str()) == 0 ? 0 : errno)
                      : moveWithoutReplacing(m_name.c_str(), m_target.c_str());
    if ((err == EPERM || err == EACCES) && replace && m_inPlace == InPlace::WhereNotReplaceable) {
        // The folder takes the file but will not let it replace the target
        // (a shared folder with the sticky bit, the target another user's):
        // copied into the target where that may be written.
        UniqueFd into;
        const int intoErr = openTargetInPlace(into);
        if (intoErr == 0) {
            // The file loses its name before the copy begins: a program
            // stopped during the copy leaves nothing beside the target.
            UniqueFd written(::open(m_name.c_str(), O_RDONLY | O_CLOEXEC));
            ::unlink(m_name.c_str());
            err = written ? copyIntoTarget(written.get(), into.get()) : errno;
            if (err == 0)
                err = into.close();
        } else if (intoErr != EACCES && intoErr != EPERM) {
            err = intoErr;
        }
    }
    if (err != 0 && !m_name.empty())
        ::unlink(m_name.c_str());
    m_name.clear();
    m_onTermination.release();
    m_fd.reset();
    return err;
}

void AtomicFile::discard()
{
    m_fd.reset();
    if (!m_name.empty()) {
        ::unlink(m_name.c_str());
        m_name.clear();
    }
    m_onTermination.release();
    m_inPlaceFd.reset();
}

}  // namespace platform::posix
