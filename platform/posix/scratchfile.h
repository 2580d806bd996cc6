#pragma once
// A file of the program's own that nobody else sees, kept on disk in a
// scratch folder of the user's: the user's cache folder, then the system's
// folder for temporary files that outlive a restart.  A folder in memory is
// passed over: the file may be as large as the documents the program
// writes.  The file has no name where a folder's file system allows (such
// a folder is tried first), so that the system removes it with its last
// descriptor, even after SIGKILL or a crash; elsewhere it has a hidden name
// (newfile.h), removed also when the program is ended by SIGTERM, SIGINT
// or SIGHUP.  A folder that runs out of room hands the file, copied whole,
// on to the next one.
// Paths are the system's bytes; no Qt.

#include "platform/posix/hiddenname.h"
#include "platform/posix/uniquefd.h"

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
    // Closes the file and keeps its bytes under its hidden name (given now
    // where it had none), to be opened again by reopen(): a file fewer
    // open.  Until close(), SIGTERM, SIGINT and SIGHUP remove it; SIGKILL
    // or a crash leave it in its folder.  Returns 0 or errno (the file
    // then stays open).
    int keepClosed();
    // Opens again the file keepClosed() closed.  Returns 0 or errno.
    int reopen();
    // Cuts the file short to its first `size` bytes, giving the room of
    // the rest back.  Returns 0 or errno.
    int cutTo(off_t size);
    // Closes and removes the file; nothing when none is open.
    void close();

    bool isOpen() const { return m_fd.valid(); }
    // The open file, for reading back and seeking; a write may move the
    // file to another folder: ask again after each.  -1 when none is open.
    int fd() const { return m_fd.get(); }
    // The folder the file is in.
    const std::string& folder() const { return m_folder; }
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

}  // namespace platform::posix
