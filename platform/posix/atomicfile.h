#pragma once
// Writing a file beside its final name and moving it into place once every
// byte is written, so that nobody ever sees a partial file and a failed write
// leaves the old file as it was.  Paths are the system's bytes; no Qt.
//
// The file has no name while it is written: an unnamed file in the target's
// own folder (O_TMPFILE), so that a program stopped at any instant, even by
// SIGKILL or a crash, leaves nothing, since the system removes such a file
// with its last descriptor.  Once whole it is given a hidden name
// (".name.XXXXXXXX.tmp", linkat) and renamed over the target, on one file
// system.  Where the file system has no unnamed files, the file is created
// under the hidden name from the start (O_EXCL), and removed also when the
// program is ended by SIGTERM, SIGINT or SIGHUP (signals.h).
//
// A writer may also take a target that can be written but not replaced
// (InPlace::WhereNotReplaceable): a folder that takes no new file, or a
// shared folder with the sticky bit holding another user's file.  Then the
// file is made whole first (beside the target where the folder takes it,
// else in the user's cache folder, on disk) and only then copied into the
// target, under a lock on it: the target is as it was until the new file is
// whole, and a program stopped during the copy leaves a file cut short,
// never a mix of the old and the new one.
//
// Errors are errno values: each caller turns them into its own run-time
// error.

#include "platform/posix/signals.h"
#include "platform/posix/uniquefd.h"

#include <cstddef>
#include <functional>
#include <string>

namespace platform::posix {

class AtomicFile {
public:
    // The file takes the permissions of an existing target; a new target
    // gets 0666 less the umask.
    static constexpr int kKeepPermissions = -1;

    enum class InPlace {
        Never,                // a target that cannot be replaced is an error
        WhereNotReplaceable,  // such a target is written into, once the file is whole
    };

    AtomicFile() = default;
    ~AtomicFile() { discard(); }
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the file for `target`.  `permissions`: the exact mode bits of
    // the file (the umask does not apply), or kKeepPermissions.  `tag` ends
    // the file's hidden name ("tmp", "part").  With InPlace::WhereNotReplaceable
    // and a folder that takes no new file, the target is opened for writing
    // and locked now: EBUSY while another writer holds it (a file system
    // without locks is written without).  Returns 0 or errno.
    int open(const std::string& target, int permissions = kKeepPermissions, const char* tag = "tmp",
             InPlace inPlace = InPlace::Never);
    // Appends the bytes.  Returns 0 or errno.
    int write(const char* data, std::size_t size);
    // Forces what was written to disk.  Returns 0 or errno.
    int sync();
    // Puts the file in place of the target: renamed over it, or copied into
    // it where it may be written in place (see open).  Returns 0 or errno;
    // on a failure before the copy begins the target is untouched, and a
    // copy that fails leaves the target empty; either way nothing is left
    // beside it.
    int commit();
    // Gives the file the target's name only when nothing has it yet, not
    // even for a moment: EEXIST when something has.
    int commitNew();
    // Closes and removes the file; nothing when none is open.
    void discard();

    bool isOpen() const { return m_fd.valid(); }
    // The open file, for reading back what was written (it is open for
    // reading and writing); -1 when none is open.
    int fd() const { return m_fd.get(); }
    // Whether the target itself will be written (opened at open()).
    bool writesInPlace() const { return m_inPlaceFd.valid(); }

private:
    int create(const std::string& folder, int permissions);
    int giveName();
    int takeHiddenName(const std::string& prefix, const std::function<int(const std::string&)>& make);
    int finish(bool replace);
    int copyIntoTarget(int from, int to);
    int openTargetInPlace(UniqueFd& target) const;

    std::string m_target;
    std::string m_tag;
    InPlace m_inPlace = InPlace::Never;
    UniqueFd m_fd;
    std::string m_name;  // the file's hidden name; empty while it has none
    RemovedOnTermination m_onTermination;
    UniqueFd m_inPlaceFd;  // the target, opened and locked, when it is written in place
};

// Whether files are made with no name where the file system allows (the
// default); off, every file is named from the start, as on a file system
// without unnamed files (tests).
void useUnnamedFiles(bool use);

// The start of the hidden names of the files written for `target`: its
// folder, a dot, the beginning of its own name (cut short, never inside a
// UTF-8 character) and a dot.  A name made of it and a few dozen bytes more
// stays a valid name whenever the target's is; for a writer that has to
// name its own file beside the target.
std::string HiddenNamePrefix(const std::string& target);

// Writes all `size` bytes to `fd`, going on after an interrupted or short
// write.  Returns 0 or errno (EIO for a write that takes nothing).
int writeAll(int fd, const char* data, std::size_t size);

// The path of the file that `path` names once the symbolic links at its end
// are followed, one after the other (a relative link from the folder it lies
// in), whether or not that last file exists yet: a link to a file still to
// be written names that file.  `path` itself when it is no link.  Sets
// `error` to 0, or to ELOOP after too many links, or to the errno of a link
// that cannot be read.
std::string followLinks(const std::string& path, int& error);

// Why the folder of `path` cannot take a file, as the system resolves the
// path (links followed, ".." taken from where a link leads): `error` ENOENT
// and the folder, from the last one on the way that is there, resolved; or
// ENOTDIR and the first name on the way that is no folder, resolved; or
// another errno and the name that could not be looked at; 0 and the folder
// when it is there.
std::string missingFolder(const std::string& path, int& error);

// True when anything has the name `path`: a file of any mode, a folder, a
// link (even a dangling one).
bool PathExists(const std::string& path);

}  // namespace platform::posix
