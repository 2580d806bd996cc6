#pragma once
// The room files take on a disk and the room the disk has for them, counted
// one way wherever the program asks whether files will fit: in the file
// system's own unit (f_frsize, the unit of its free room f_bavail), a file
// taking whole units, and a file emptied or removed giving back the blocks
// it had.  Room the system does not tell beforehand (a quota, a disk that
// another program fills meanwhile) is not counted: the write then fails
// with its own error.  Paths are the system's bytes; no Qt.

#include <cerrno>
#include <string>
#include <sys/types.h>

namespace platform::posix {

// Whether an errno says a disk or a quota has no room.
inline bool outOfRoom(int err) { return err == ENOSPC || err == EDQUOT; }

// The free room of one file system, as files are added to it and taken
// away one after the other.
class DiskRoom {
public:
    // The room free to the user on the file system of the open file `fd`,
    // or of the folder `folder`: false where the system cannot tell, and
    // then every file fits.
    bool lookAt(int fd);
    bool lookAt(const std::string& folder);

    // The room a file of `size` bytes takes on this file system.
    long long taken(long long size) const;
    // A file of `size` bytes added: false (and nothing counted) where it
    // does not fit.
    bool take(long long size);
    // Room given back: `bytes` (a file's st_blocks times 512).
    void give(long long bytes) { m_free += bytes; }
    // The room given back when a file is cut from `size` bytes to `to`.
    void giveCut(long long size, long long to) { m_free += taken(size) - taken(to); }

private:
    long long m_free = 0;
    long long m_unit = 0;  // 0 while the file system is not known
};

}  // namespace platform::posix
