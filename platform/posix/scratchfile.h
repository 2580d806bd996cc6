#pragma once
// A file of the program's own that nobody else sees, kept on disk in a
// scratch folder of the user's: the user's cache folder, then the system's
// folder for temporary files that outlive a restart.  A folder in memory is
// passed over: the file may be as large as the documents the program
// writes.  The file has no name where a folder's file system allows (such
// a folder is tried first), so that the system removes it with its last
// descriptor, even after SIGKILL or a crash; elsewhere it has a hidden name
// (hiddenname.h), removed also when the program is ended by SIGTERM, SIGINT
// or SIGHUP.  A folder that runs
// out of room hands the file, copied whole, on to the next one.
// Paths are the system's bytes; no Qt.

#include "platform/posix/hiddenname.h"
#include "platform/posix/uniquefd.h"

#include <cerrno>
#include <cstddef>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform::posix {

class ScratchFile {
public:
    ScratchFile() = default;
    ~ScratchFile() { close(); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Creates the file, mode 0600, in the first scratch folder that takes
    // it; a hidden name, where it needs one, is made of `name` (a file name,
    // no folder) and `tag`.  `lastResort`, where given, is the folder tried
    // after the scratch folders, also when they run out of room (where the
    // file's bytes are to go in the end).  Returns 0 or the errno of the
    // last folder tried (ENOENT when there is none); ENOSPC or EDQUOT name
    // that folder in folderWithoutRoom().
    int open(const std::string& name, const char* tag, const std::string& lastResort = {});
    // Writes the bytes at the file's offset.  Returns 0 or errno; ENOSPC or
    // EDQUOT when no folder had room, named by folderWithoutRoom().
    int write(const char* data, std::size_t size);
    // Closes and removes the file; nothing when none is open.
    void close();

    bool isOpen() const { return m_fd.valid(); }
    // The open file, for reading back and seeking; a write may move the
    // file to another folder: ask again after each.  -1 when none is open.
    int fd() const { return m_fd.get(); }
    // After an error for want of room: the last folder without it; else
    // empty.
    const std::string& folderWithoutRoom() const { return m_folderWithoutRoom; }

private:
    int moveToNextFolder(off_t offset);
    int createInNext();

    UniqueFd m_fd;
    HiddenName m_hidden;
    std::string m_name, m_tag;
    std::string m_folder;                // where the file is
    std::vector<std::string> m_folders;  // where it may go next
    std::string m_folderWithoutRoom;
};

// Creates a file in `folder` with the mode bits `mode` (less the umask):
// with no name where the file system allows (`name` stays empty), else
// under a hidden name made of the folder, `baseName` and `tag`, created
// exclusively and held in `name`.  Returns 0 or errno.
int createFileIn(const std::string& folder, const std::string& baseName, const std::string& tag, int mode,
                 UniqueFd& fd, HiddenName& name);

// Whether a file can be made in `folder`, looked at without making one
// that has a name: an unnamed file made and dropped, or where the file
// system has none, the system's answer to whether the user may add a file
// to the folder.  Returns 0 or errno.
int mayCreateFileIn(const std::string& folder);

// Copies the `size` first bytes of the file open at `from` to the start of
// the one open at `to`.  Returns 0 or errno.
int copyBytes(int from, int to, off_t size);

// Whether an errno says a disk or a quota has no room.
inline bool outOfRoom(int err) { return err == ENOSPC || err == EDQUOT; }

}  // namespace platform::posix
