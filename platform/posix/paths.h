#pragma once
// Paths as the system resolves them: the folder and the name a path is made
// of, the links at its end, the folder that keeps a file from being made.
// Paths are the system's bytes; no Qt.

#include <string>
#include <sys/stat.h>

namespace platform::posix {

// The folder `path` lies in ("." for a bare name, "/" for one at the root).
std::string folderOf(const std::string& path);

// The last name of `path`.
std::string baseNameOf(const std::string& path);

// The name of the folder `folder` that the system reaches as a folder on the
// way ("/." after it): a link there is followed as any link met as a folder
// on the way is, never judged as the link at the end of a name
// (fs.protected_symlinks), and anything there but a folder fails with
// ENOTDIR.  For a call that looks at a folder, or makes a file in it, by the
// folder's own name (stat, statvfs, open with O_TMPFILE, faccessat): another
// user's link to a folder in a shared folder leads there as it does on the
// way to a file in it.
std::string folderOnTheWay(const std::string& folder);

// The path of the file that `path` names once the symbolic links at its end
// are followed, one after the other (a relative link from the folder it lies
// in), whether or not that last file exists yet: a link to a file still to
// be written names that file, its folder as the system resolves it where
// that folder is there (no ".." a relative link brought).  `path` itself
// when it is no link.  Sets
// `error` to 0, or to ELOOP after too many links, or to the errno of a link
// that cannot be read or whose folder cannot be looked at (and gives that
// name), or to EACCES (and gives `path`) where one of the
// links it follows is one the system refuses to follow when it guards
// shared folders (fs.protected_symlinks), whatever the machine's setting: a
// link in a folder with the sticky bit that every user may write, owned
// neither by the user nor by the folder's owner.  As the system, it judges
// the links at the end of the name and of each link's text, not those met
// as folders on the way: each link is judged against its folder as the
// system reaches that folder, links on the way to it followed.
std::string followLinks(const std::string& path, int& error);

// Why the folder of `path` cannot take a file, as the system resolves the
// path (links followed, ".." taken from where a link leads): `error` ENOENT
// and the folder, from the last one on the way that is there, resolved; or
// ENOTDIR and the first name on the way that is no folder, resolved; or
// another errno and the name that could not be looked at; 0 and the folder
// when it is there.
std::string missingFolder(const std::string& path, int& error);

// Whether a file may be written at `path` (links there are not followed:
// see followLinks), looked at once and nothing opened, so that a FIFO or a
// device is never touched.  0 where a regular file the user may write has
// the name (`st` gets its status) or nothing has it yet in a folder that is
// there (`st.st_mode` 0).  Else EISDIR for a folder, EINVAL for anything
// else that is no regular file, access()'s errno for a regular file the
// user may not write (`st` its status), ENOENT or ENOTDIR with `where` the
// folder missing or the name on the way that is no folder (missingFolder),
// or the errno of looking.
int fileToWrite(const std::string& path, struct stat& st, std::string& where);

// Whether the system would refuse to let another file replace the one at
// `target` by a rename, to a user without privileges: in a folder with the
// sticky bit (a shared folder such as /tmp), a file owned neither by the
// user nor by the folder's owner.  False when either cannot be looked at:
// the rename then tells.
bool replacingRefused(const std::string& target);

// Whether the system refuses to open the existing file `target` to write
// where it guards shared folders (fs.protected_regular = 2), whatever the
// machine's setting: in a folder with the sticky bit that every user or
// the group may write, a file owned neither by the user nor by the
// folder's owner.  False when either cannot be looked at: the open then
// tells.
bool writingRefused(const std::string& target);
// The same for the file of status `file` in the folder of status `folder`.
bool writingRefused(const struct stat& folder, const struct stat& file);

// Whether the folder `folder` is there, looked at as the system reaches it
// on the way to a file in it (folderOnTheWay).
bool folderExists(const std::string& folder);

// True when anything has the name `path`: a file of any mode, a folder, a
// link (even a dangling one).
bool PathExists(const std::string& path);

}  // namespace platform::posix
