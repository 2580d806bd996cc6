#pragma once
// A file that takes the place of its target only once it is whole, so that
// nobody ever sees a partial file, a failed write leaves the earlier file as
// it was, and a program stopped at any instant leaves nothing beside it.
// Paths are the system's bytes; no Qt.
//
// The file has no name while it is written: an unnamed file in the target's
// own folder (O_TMPFILE), which the system removes with its last descriptor,
// even after SIGKILL or a crash.  Once whole it is given a hidden name
// (hiddenname.h, linkat) and renamed over the target, on one file system.
// Where the file system has no unnamed files, the file is created under the
// hidden name from the start (O_EXCL), removed also when the program is
// ended by SIGTERM, SIGINT or SIGHUP.
//
// A file the user named (Target::NamedByUser) is written where the name
// leads: the links at the name are followed (paths.h) and the file they
// lead to is written, the links staying links.  Such a target may also be
// one that can be written but not replaced: a folder that takes no new file,
// or a shared folder with the sticky bit holding another user's file.  Then
// the file is made whole first, in a scratch folder of the user's on disk
// (scratchfile.h; in a shared folder, the target's own folder is the last
// resort: a file made whole on the target's disk would need room there for
// itself and its copy at once) and only then copied into the target, under a
// lock on it: the target is as it was until the new file is whole, and a
// program stopped during the copy leaves a file cut short, never a mix of
// the old and the new one.
//
// Errors are errno values: each caller turns them into its own run-time
// error.

#include "platform/posix/copy.h"
#include "platform/posix/hiddenname.h"
#include "platform/posix/newfile.h"
#include "platform/posix/scratchfile.h"
#include "platform/posix/uniquefd.h"

#include <cstddef>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform::posix {

class AtomicFile {
public:
    // The file takes the permissions of an existing target; a new target
    // gets 0666 less the umask.
    static constexpr int kKeepPermissions = -1;

    // What the name given to open() is.
    enum class Target {
        // One of the program's own files: whatever has the name is
        // replaced; a target that cannot be replaced is an error.
        Own,
        // A file the user named (a document, a page, an archive, a list,
        // the configuration): the file the links at the name lead to, which
        // must be a regular file the user may write, or nothing yet in a
        // folder that is there; written in place where it may be written
        // but not replaced.
        NamedByUser,
        // A file the program names for the user beside one the user named
        // (the pages after a document's first): as NamedByUser, except that
        // another user's link at the name is refused (EACCES), and so is
        // another user's file in a shared folder with the sticky bit, as
        // the system refuses to open it to write there where it guards
        // shared folders (fs.protected_regular), whatever the machine's
        // setting, also one put there after the name was looked at: the
        // user was never asked about that file.
        NamedForUser,
    };

    AtomicFile() = default;
    ~AtomicFile() { discard(); }
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the file for the target `name`.  `permissions`: the exact
    // mode bits of the file (the umask does not apply), or kKeepPermissions.
    // `tag` ends the file's hidden name ("tmp", "part").  For a file the
    // user named: ELOOP for links without end, EISDIR for a folder at the
    // name, EINVAL for what is no regular file (never opened), EACCES for a
    // file the user may not write or a link the system would not follow
    // (followLinks), ENOENT or ENOTDIR for a folder on the way that is
    // missing or is none (named by errorPath()); and where the target is
    // written in place, it is opened and locked now: EBUSY while another
    // writer holds it (a file system without locks is written without).
    // Returns 0 or errno.
    int open(const std::string& name, int permissions = kKeepPermissions, const char* tag = "tmp",
             Target target = Target::Own);
    // Looks at the target `name` as open() does, with no file made that
    // has a name and no scratch file: 0 or the error open() would give
    // (where the folder's file system has no unnamed files, the system is
    // asked whether the folder takes a new file); target(), writesInPlace()
    // and errorPath() tell as after open(), and a target to be written in
    // place stays opened and locked until commitCopyOf() or discard().
    int check(const std::string& name, Target target = Target::NamedByUser);
    // Writes the bytes at the file's offset.  Returns 0 or errno; ENOSPC or
    // EDQUOT of the last scratch folder with room is named by errorPath().
    int write(const char* data, std::size_t size);
    // Forces what was written to disk.  Returns 0 or errno.
    int sync();
    // Puts the file in place of the target: renamed over it, or copied into
    // it where it may be written in place (see open; copy.h tells what a
    // copy needs and leaves).  Returns 0 or errno; on a failure before the
    // copy begins the target is untouched, and nothing is left beside it.
    int commit();
    // After check(): puts `size` bytes of the file open at `from`, from
    // `offset`, in place of the target, as commit() does with a file that
    // holds them: copied straight into a target written in place, else
    // into a file made now beside the target and renamed over it.
    int commitCopyOf(int from, off_t offset, off_t size);
    // Gives the file the target's name only when nothing has it yet, not
    // even for a moment: EEXIST when something has.
    int commitNew();
    // Closes and removes the file; nothing when none is open.
    void discard();

    bool isOpen() const { return m_fd.valid() || m_scratch.isOpen(); }
    // The open file, for reading back what was written and for seeking (it
    // is open for reading and writing); -1 when none is open.  A write may
    // move the file to another scratch folder: ask again after each.
    int fd() const { return m_inPlaceFd ? m_scratch.fd() : m_fd.get(); }
    // Whether the target itself will be written (opened at open()).
    bool writesInPlace() const { return m_inPlaceFd.valid(); }
    // The file written: the name given, or the file the links there lead to.
    const std::string& target() const { return m_target; }
    // What the last error of open or write is about when that is not the
    // target: the missing folder or the name that is no folder (ENOENT,
    // ENOTDIR), the scratch folder without room (ENOSPC, EDQUOT); else empty.
    const std::string& errorPath() const { return m_errorPath; }

private:
    int judge(const std::string& name, Target target);
    bool inPlaceOnly() const;
    bool inPlaceOnRefusal(int err) const;
    int createBeside(int permissions);
    int makeInScratchFolder(int refusal, const std::string& lastResort = {});
    int putInPlace(bool replace);
    int copyIntoRefusingTarget();
    int openTargetInPlace(UniqueFd& target) const;

    std::string m_target;
    std::string m_tag = "tmp";
    Target m_kind = Target::Own;
    struct stat m_existing {};  // the target as judged (st_mode 0: none yet)
    UniqueFd m_fd;         // the file, beside the target
    HiddenName m_name;     // its hidden name; empty while it has none
    UniqueFd m_inPlaceFd;  // the target, opened and locked, when it is written in place
    ScratchFile m_scratch; // then the file, made whole away from the target
    std::string m_errorPath;
};

}  // namespace platform::posix
