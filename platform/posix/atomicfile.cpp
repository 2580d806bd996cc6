#include "platform/posix/atomicfile.h"

#include "platform/posix/lockfile.h"
#include "platform/posix/paths.h"
#include "platform/posix/room.h"
#include "platform/posix/signals.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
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

// The whole file open at `from` copied into the target open at `to`.
int copyWholeInto(int from, UniqueFd& to)
{
    struct stat st {};
    if (::fstat(from, &st) != 0)
        return errno;
    return copyIntoTarget(from, 0, st.st_size, to);
}

}  // namespace

// Looks at the target `name` as what `target` says it is: the file the
// links at a name the user gave lead to, which the user must be able to
// write.  Sets m_target and m_existing; 0 or errno.
int AtomicFile::judge(const std::string& name, Target target)
{
    discard();
    m_target = name;
    m_kind = target;
    m_errorPath.clear();
    m_existing = {};
    if (target == Target::Own) {
        if (::stat(m_target.c_str(), &m_existing) != 0)
            m_existing = {};
        return 0;
    }
    int err = 0;
    // At a name the user was never asked about, another user's link leads
    // nowhere: it could lead into any file of the user's.
    struct stat link {};
    if (target == Target::NamedForUser && ::lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
        link.st_uid != ::geteuid())
        return EACCES;
    m_target = followLinks(name, err);
    if (err == 0)
        err = fileToWrite(m_target, m_existing, m_errorPath);
    if (err == 0 && target == Target::NamedForUser && S_ISREG(m_existing.st_mode) && writingRefused(m_target))
        err = EACCES;
    return err;
}

// Another user's file in a shared folder with the sticky bit, which the
// system will not let a new file replace: written in place, as in a folder
// that takes no new file, and never named beside it.
bool AtomicFile::inPlaceOnly() const
{
    return m_kind != Target::Own && S_ISREG(m_existing.st_mode) && replacingRefused(m_target);
}

// Whether `err`, the folder's refusal of a new file, leaves the target to
// be written in place: a file the user named that may be written.
bool AtomicFile::inPlaceOnRefusal(int err) const
{
    return (err == EACCES || err == EPERM) && m_kind != Target::Own && S_ISREG(m_existing.st_mode);
}

int AtomicFile::open(const std::string& name, int permissions, const char* tag, Target target)
{
    if (const int err = judge(name, target))
        return err;
    m_tag = tag;
    if (inPlaceOnly())
        return makeInScratchFolder(EPERM, folderOf(m_target));
    const int err = createBeside(permissions);
    if (inPlaceOnRefusal(err))
        return makeInScratchFolder(err);  // no new file in the folder: the target itself is written
    return err;
}

int AtomicFile::check(const std::string& name, Target target)
{
    // Nothing is made to write in: whether the folder takes a new file is
    // only asked, and a target written in place is opened alone.
    if (const int err = judge(name, target))
        return err;
    int err = inPlaceOnly() ? EPERM : mayCreateFileIn(folderOf(m_target));
    if (inPlaceOnRefusal(err)) {
        UniqueFd inPlace;
        err = openTargetInPlace(inPlace);
        if (err == 0)
            m_inPlaceFd = std::move(inPlace);
    }
    return err;
}

// Creates the file beside the target, unnamed where the file system allows,
// else under a hidden name, with the mode `permissions` asks for: 0 or
// errno.
int AtomicFile::createBeside(int permissions)
{
    const int err = createFileIn(folderOf(m_target), baseNameOf(m_target), m_tag,
                                 permissions >= 0 ? permissions : 0666, m_fd, m_name);
    const bool exists = m_existing.st_mode != 0;
    if (err != 0 || (permissions < 0 && !exists))
        return err;
    // The umask took its bits at creation: the mode is set as asked, an
    // existing target's kept as a copy would (at best).
    const mode_t mode = permissions >= 0 ? mode_t(permissions) : m_existing.st_mode & 07777;
    if (::fchmod(m_fd.get(), mode) != 0 && permissions >= 0) {
        const int chmodErr = errno;
        discard();
        return chmodErr;
    }
    return 0;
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

int AtomicFile::commitCopyOf(int from, off_t offset, off_t size)
{
    TerminationDeferred whole;
    int err = 0;
    if (m_inPlaceFd) {
        err = copyIntoTarget(from, offset, size, m_inPlaceFd);
    } else if (m_target.empty() || isOpen()) {
        err = EBADF;  // no check() before
    } else {
        err = createBeside(kKeepPermissions);
        if (err == 0)
            err = copyBytes(from, offset, m_fd.get(), size);
        if (err == 0)
            err = putInPlace(true);
    }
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
        return replace ? copyWholeInto(m_scratch.fd(), m_inPlaceFd) : EEXIST;
    // A target that became another user's file in a shared folder with the
    // sticky bit since open(): the file is copied into it, and never gets a
    // name on the way that a program killed meanwhile would leave beside it.
    if (replace && m_kind != Target::Own && replacingRefused(m_target))
        return copyIntoRefusingTarget();
    if (m_name.empty()) {
        // The unnamed file gets its hidden name beside the target.
        if (const int err = nameUnnamedFile(m_fd.get(), HiddenNamePrefix(m_target), m_tag, m_name))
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
    if ((err != EPERM && err != EACCES) || m_kind == Target::Own)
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
    return copyWholeInto(m_fd.get(), into);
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
    // Another user's file in a shared folder, where a name the user was
    // never asked about leads (also one put there since it was looked at).
    if (m_kind == Target::NamedForUser) {
        struct stat folder {};
        if (::stat(folderOnTheWay(folderOf(m_target)).c_str(), &folder) != 0)
            return errno;
        if (writingRefused(folder, st))
            return EACCES;
    }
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
