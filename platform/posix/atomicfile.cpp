#include "platform/posix/atomicfile.h"

#include "platform/posix/lockfile.h"
#include "platform/posix/paths.h"
#include "platform/posix/signals.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform::posix {
namespace {

std::atomic<bool> g_unnamedFiles{true};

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

// Whether the file system of `folder` keeps its files in memory.
bool inMemory(const std::string& folder)
{
    struct statfs fs {};
    return ::statfs(folder.c_str(), &fs) == 0 && (fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC);
}

// The folders, on disk, where a file that has to be made whole before it is
// copied into its target may be written, in the order they are tried: the
// user's cache folder (made when missing), then the system's folder for
// temporary files that outlive a restart.  A folder in memory is passed
// over: the file may be as large as the documents the program writes.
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

bool outOfRoom(int err) { return err == ENOSPC || err == EDQUOT; }

// Copies the `size` first bytes of the file open at `from` to the start of
// the one open at `to`.  Returns 0 or errno.
int copyBytes(int from, int to, off_t size)
{
    off_t offset = 0;
    while (offset < size) {
        const ssize_t n = ::sendfile(to, from, &offset, std::size_t(std::min<off_t>(size - offset, off_t(1) << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EINVAL || errno == ENOSYS))
            break;  // no sendfile between these two: a piece at a time below
        if (n <= 0)
            return n < 0 ? errno : EIO;
    }
    std::vector<char> piece;
    while (offset < size) {
        if (piece.empty())
            piece.resize(std::size_t(1) << 20);
        const ssize_t r = ::pread(from, piece.data(), std::size_t(std::min<off_t>(size - offset, off_t(piece.size()))), offset);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return r < 0 ? errno : EIO;
        if (::lseek(to, offset, SEEK_SET) < 0)
            return errno;
        if (const int err = writeAll(to, piece.data(), std::size_t(r)))
            return err;
        offset += r;
    }
    return 0;
}

// Copies the whole file open at `from` into the target open at `to`, and
// closes the target: the target is emptied first, so that whatever stops
// the copy leaves the new file cut short, never a mix with the old one; a
// copy that fails leaves it empty.  A target whose disk has no room for the
// file is left as it was.
int copyIntoTarget(int from, UniqueFd& to)
{
    struct stat source {}, target {};
    if (::fstat(from, &source) != 0 || ::fstat(to.get(), &target) != 0)
        return errno;
    struct statvfs disk {};
    if (::fstatvfs(to.get(), &disk) == 0 && disk.f_frsize > 0) {
        const unsigned long long room =
            (unsigned long long)disk.f_bavail * disk.f_frsize + (unsigned long long)target.st_blocks * 512u;
        if ((unsigned long long)source.st_size > room)
            return ENOSPC;
    }
    if (::ftruncate(to.get(), 0) != 0 || ::lseek(to.get(), 0, SEEK_SET) != 0)
        return errno;
    int err = copyBytes(from, to.get(), source.st_size);
    if (err == 0 && ::fsync(to.get()) != 0)
        err = errno;
    if (err != 0) {
        (void)::ftruncate(to.get(), 0);
        return err;
    }
    return to.close();
}

}  // namespace

void useUnnamedFiles(bool use) { g_unnamedFiles = use; }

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

int AtomicFile::open(const std::string& name, int permissions, const char* tag, Target target)
{
    discard();
    m_target = name;
    m_tag = tag;
    m_kind = target;
    m_errorPath.clear();
    struct stat existing {};
    if (target == Target::NamedByUser) {
        // The file the links lead to, which must be one the user may write.
        int err = 0;
        m_target = followLinks(name, err);
        if (err == 0)
            err = fileToWrite(m_target, existing, m_errorPath);
        if (err != 0)
            return err;
    } else if (::stat(m_target.c_str(), &existing) != 0) {
        existing = {};
    }
    const bool exists = existing.st_mode != 0;

    const int err = create(folderOf(m_target), permissions >= 0 ? permissions : 0666);
    if ((err == EACCES || err == EPERM) && target == Target::NamedByUser && exists && S_ISREG(existing.st_mode))
        return makeInScratchFolder(err);  // no new file in the folder: the target itself is written
    if (err != 0)
        return err;
    if (permissions < 0 && !exists)
        return 0;
    // The umask took its bits at creation: the mode is set as asked, an
    // existing target's kept as a copy would (at best).
    const mode_t mode = permissions >= 0 ? mode_t(permissions) : existing.st_mode & 07777;
    if (::fchmod(m_fd.get(), mode) != 0 && permissions >= 0) {
        const int chmodErr = errno;
        discard();
        return chmodErr;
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
        return 0;
    }
    // EOPNOTSUPP: a file system without unnamed files (EISDIR from a
    // system that does not know them); anything else is the folder's.
    if (!unnamed && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return errno;

    return m_name.make(HiddenNamePrefix(folder + '/' + baseNameOf(m_target)), m_tag, [&](const std::string& path) {
        m_fd.reset(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(mode)));
        return m_fd ? 0 : errno;
    });
}

// For a target in a folder that takes no new file (`refusal`, its error):
// the target is opened and locked to be written into once the file is
// whole, and the file is made in the first scratch folder that takes it.
// With none, the folder's refusal is the reason.
int AtomicFile::makeInScratchFolder(int refusal)
{
    UniqueFd target;
    if (const int err = openTargetInPlace(target))
        return err;
    m_inPlaceFd = std::move(target);
    m_scratchFolders = scratchFolders();
    while (!m_scratchFolders.empty()) {
        const std::string folder = m_scratchFolders.front();
        m_scratchFolders.erase(m_scratchFolders.begin());
        if (create(folder, 0600) == 0) {
            m_scratchFolder = folder;
            return 0;
        }
    }
    m_inPlaceFd.reset();
    return refusal;
}

// After the scratch folder of the file ran out of room: the file as it is,
// copied whole into the next scratch folder that takes it and has room for
// it, is the file from now on, at `offset`.  Returns 0, or ENOSPC where no
// folder had room (errorPath() names the last one), or another error.
int AtomicFile::moveToNextScratchFolder(off_t offset)
{
    struct stat st {};
    if (::fstat(m_fd.get(), &st) != 0)
        return errno;
    UniqueFd full = std::move(m_fd);
    m_name.remove();  // the file stays open at `full`
    while (!m_scratchFolders.empty()) {
        const std::string folder = m_scratchFolders.front();
        m_scratchFolders.erase(m_scratchFolders.begin());
        if (create(folder, 0600) != 0)
            continue;
        int err = copyBytes(full.get(), m_fd.get(), st.st_size);
        if (err == 0 && ::lseek(m_fd.get(), offset, SEEK_SET) < 0)
            err = errno;
        if (err == 0) {
            m_scratchFolder = folder;
            return 0;
        }
        m_fd.reset();
        m_name.remove();
        if (!outOfRoom(err)) {
            m_fd = std::move(full);
            return err;
        }
        m_errorPath = folder;
    }
    m_fd = std::move(full);  // unnamed now: it goes with its descriptor
    return ENOSPC;
}

int AtomicFile::write(const char* data, std::size_t size)
{
    if (!m_fd)
        return EBADF;
    const off_t offset = ::lseek(m_fd.get(), 0, SEEK_CUR);
    int err = writeAll(m_fd.get(), data, size);
    // A scratch folder without room: the file goes on in the next one.
    while (outOfRoom(err) && m_inPlaceFd) {
        m_errorPath = m_scratchFolder;
        if (offset < 0 || m_scratchFolders.empty())
            return err;
        if (const int moveErr = moveToNextScratchFolder(offset))
            return moveErr;
        err = writeAll(m_fd.get(), data, size);
    }
    // A folder passed over is no error of the file's any more: what fails
    // later (the target's own disk full at the copy) is the target's.
    if (!outOfRoom(err))
        m_errorPath.clear();
    return err;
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

int AtomicFile::commit()
{
    // A signal that would end the program while the file is put in place
    // (a copy into the target may take a while) ends it once the file is.
    TerminationDeferred whole;
    const int err = putInPlace(true);
    discard();
    return err;
}

int AtomicFile::commitNew()
{
    TerminationDeferred whole;
    const int err = putInPlace(false);
    discard();
    return err;
}

int AtomicFile::putInPlace(bool replace)
{
    if (!m_fd)
        return EBADF;
    if (m_inPlaceFd)
        return replace ? copyIntoTarget(m_fd.get(), m_inPlaceFd) : EEXIST;
    if (m_name.empty()) {
        // The unnamed file gets its hidden name beside the target.
        const std::string entry = "/proc/self/fd/" + std::to_string(m_fd.get());
        const int err = m_name.make(HiddenNamePrefix(m_target), m_tag, [&](const std::string& path) {
            return ::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
        });
        if (err != 0)
            return err;
    }
    if (const int err = m_fd.close())
        return err;
    if (!replace) {
        const int err = moveWithoutReplacing(m_name.path().c_str(), m_target.c_str());
        if (err == 0)
            m_name.forget();
        return err;
    }
    if (::rename(m_name.path().c_str(), m_target.c_str()) == 0) {
        m_name.forget();
        return 0;
    }
    const int err = errno;
    if ((err != EPERM && err != EACCES) || m_kind != Target::NamedByUser)
        return err;
    // The folder takes the file but will not let it replace the target (a
    // shared folder with the sticky bit, the target another user's).
    const int copyErr = copyIntoRefusingTarget();
    return copyErr == EACCES || copyErr == EPERM ? err : copyErr;
}

// Copies the named file into a target that would not be replaced by it,
// where the target may be written.  The file loses its name before the copy
// begins: a program stopped during the copy leaves nothing beside the
// target.
int AtomicFile::copyIntoRefusingTarget()
{
    UniqueFd into;
    if (const int err = openTargetInPlace(into))
        return err;
    UniqueFd written(::open(m_name.path().c_str(), O_RDONLY | O_CLOEXEC));
    if (!written)
        return errno;
    m_name.remove();
    return copyIntoTarget(written.get(), into);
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

void AtomicFile::discard()
{
    m_fd.reset();
    m_name.remove();
    m_inPlaceFd.reset();
    m_scratchFolders.clear();
    m_scratchFolder.clear();
}

}  // namespace platform::posix
