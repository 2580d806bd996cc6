#pragma once
// A new file of the program's own in a folder: with no name where the
// folder's file system allows (O_TMPFILE), so that the system removes it
// with its last descriptor, even after SIGKILL or a crash; elsewhere under
// a hidden name (hiddenname.h), made exclusively and removed also when the
// program is ended by SIGTERM, SIGINT or SIGHUP.
// Paths are the system's bytes; no Qt.

#include "platform/posix/hiddenname.h"
#include "platform/posix/uniquefd.h"

#include <cerrno>
#include <string>

namespace platform::posix {

// Creates a file in `folder` with the mode bits `mode` (less the umask):
// with no name where the file system allows (`name` stays empty), else
// under a hidden name made of the folder, `baseName` and `tag`, created
// exclusively and held in `name`.  Returns 0 or errno.
int createFileIn(const std::string& folder, const std::string& baseName, const std::string& tag, int mode,
                 UniqueFd& fd, HiddenName& name);

// Gives the unnamed file open at `fd` the hidden name made of `prefix` and
// `tag`, held in `name` (linkat through its entry in /proc).  0 or errno.
int nameUnnamedFile(int fd, const std::string& prefix, const std::string& tag, HiddenName& name);

// Whether a file can be made in `folder`, looked at without making one
// that has a name: an unnamed file made and dropped, or where the file
// system has none, the system's answer to whether the user may add a file
// to the folder.  Returns 0 or errno.
int mayCreateFileIn(const std::string& folder);

// Whether a file with no name, which can be given one later, can be made
// in `folder`.
bool takesUnnamedFiles(const std::string& folder);

// Whether an errno of making a file in a folder is the folder's refusal
// (or its absence) rather than something else keeping the file from being
// made (no descriptors, no memory, an I/O error).
inline bool refusedByFolder(int err)
{
    return err == EACCES || err == EPERM || err == EROFS || err == ENOENT || err == ENOTDIR;
}

// Whether files are made with no name where the file system allows (the
// default); off, every file is named from the start, as on a file system
// without unnamed files (tests).
void useUnnamedFiles(bool use);

}  // namespace platform::posix
