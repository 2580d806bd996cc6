#include "platform/posix/atomicfile.h"

#include "platform/posix/lockfile.h"
#include "platform/posix/paths.h"
#include "platform/posix/scratchfile.h"
#include "platform/posix/signals.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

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

// Whether an errno of making a file in a folder is the folder's refusal
// (or its absence) rather than something else keeping the file from being
// made (no descriptors, no memory, an I/O error).
bool refusedByFolder(int err)
{
    return err == EACCES || err == EPERM || err == EROFS || err == ENOENT || err == ENOTDIR;
}

// Copies the whole file open at `from` into the target open at `to`, and
// closes the target: the target is emptied first, so that whatever stops
// the copy leaves the new file cut short, never a mix with the old one; a
// copy that fails leaves it empty.  A target whose disk has no room for the
// file is left as it was, and so is one whose owner's quota has none, where
// the file system reserves room ahead (fallocate): the room the file takes
// beyond the target's is reserved before the target is emptied.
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
    if (source.st_size > 0 && ::fallocate(to.get(), FALLOC_FL_KEEP_SIZE, 0, source.st_size) != 0 && outOfRoom(errno))
        return errno;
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
    // Another user's file in a shared folder with the sticky bit, which the
    // system will not let a new file replace: written in place, as in a
    // folder that takes no new file, and never named beside it.
    if (target == Target::NamedByUser && exists && S_ISREG(existing.st_mode) && replacingRefused(m_target))
        return makeInScratchFolder(EPERM, folderOf(m_target));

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
    if (m_fd && ::fchmod(m_fd.get(), mode) != 0 && permissions >= 0) {
        const int chmodErr = errno;
        discard();
        return chmodErr;
    }
    return 0;
}

int AtomicFile::check(const std::string& name, Target target)
{
    // Nothing is opened to write: create() only asks, and a target written
    // in place is opened alone, without a scratch file.
    m_checkOnly = true;
    const int err = open(name, kKeepPermissions, "tmp", target);
    m_checkOnly = false;
    return err;
}

// Creates the file in `folder` with the mode bits `mode` (less the umask):
// unnamed where the file system allows, else under a hidden name.  For
// check(), only whether it could be made.
int AtomicFile::create(const std::string& folder, int mode)
{
    if (m_checkOnly)
        return mayCreateFileIn(folder);
    return createFileIn(folder, baseNameOf(m_target), m_tag, mode, m_fd, m_name);
}

// For a target that may be written but not replaced (`refusal`, the
// error of making or renaming a file there): the target is opened and
// locked to be written into once the file is whole, and the file is made
// in a scratch folder, else in `lastResort` where given.  Where every
// folder refuses it too, `refusal` is the reason; anything else is told as
// it is (no room is named by errorPath()).
int AtomicFile::makeInScratchFolder(int refusal, const std::string& lastResort)
{
    UniqueFd target;
    if (const int err = openTargetInPlace(target))
        return err;
    if (m_checkOnly) {
        m_inPlaceFd = std::move(target);
        return 0;
    }
    const int err = m_scratch.open(baseNameOf(m_target), m_tag.c_str(), lastResort);
    if (err != 0) {
        m_errorPath = outOfRoom(err) ? m_scratch.folderWithoutRoom() : std::string();
        return refusedByFolder(err) ? refusal : err;
    }
    m_inPlaceFd = std::move(target);
    return 0;
}

int AtomicFile::write(const char* data, std::size_t size)
{
    if (!isOpen())
        return EBADF;
    if (!m_inPlaceFd)
        return writeAll(m_fd.get(), data, size);
    // A scratch folder without room hands the file on to the next; where
    // none has room, the last one is named.
    const int err = m_scratch.write(data, size);
    m_errorPath = outOfRoom(err) ? m_scratch.folderWithoutRoom() : std::string();
    return err;
}

int AtomicFile::sync()
{
    if (!isOpen())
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
    if (!isOpen())
        return EBADF;
    if (m_inPlaceFd)
        return replace ? copyIntoTarget(m_scratch.fd(), m_inPlaceFd) : EEXIST;
    // A target that became another user's file in a shared folder with the
    // sticky bit since open(): the file is copied into it, and never gets a
    // name on the way that a program killed meanwhile would leave beside it.
    if (replace && m_kind == Target::NamedByUser && replacingRefused(m_target))
        return copyIntoRefusingTarget();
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
    // The folder takes the file but will not let it replace the target,
    // though the look above did not foresee it (the target changed hands
    // meanwhile, a security module's rule).
    m_fd.reset(::open(m_name.path().c_str(), O_RDONLY | O_CLOEXEC));
    if (!m_fd)
        return errno;
    const int copyErr = copyIntoRefusingTarget();
    return copyErr == EACCES || copyErr == EPERM ? err : copyErr;
}

// Copies the file into a target that would not be replaced by it, where
// the target may be written.  A file with a name loses it before the copy
// begins: a program stopped during the copy leaves nothing beside the
// target.
int AtomicFile::copyIntoRefusingTarget()
{
    UniqueFd into;
    if (const int err = openTargetInPlace(into))
        return err;
    m_name.remove();
    return copyIntoTarget(m_fd.get(), into);
}

// Opens the target to be written into and takes its lock: one writer at a
// time, since two would mix their bytes.
int AtomicFile::openTargetInPlace(UniqueFd& target) const
{
    // The target is the file the links at the name lead to: a link found
    // there now was put in its place since, and is refused, not followed.
    target.reset(::open(m_target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    if (!target)
        return errno == ELOOP ? EACCES : errno;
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
    m_scratch.close();
}

}  // namespace platform::posix
