#include "platform/posix/scratchfile.h"

#include "platform/posix/copy.h"
#include "platform/posix/newfile.h"
#include "platform/posix/room.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace platform::posix {
namespace {

// Whether the file system of `folder` keeps its files in memory.
bool inMemory(const std::string& folder)
{
    struct statfs fs {};
    return ::statfs(folder.c_str(), &fs) == 0 && (fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC);
}

// The scratch folders on disk, in the order they are tried (the user's
// cache folder made when missing).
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

}  // namespace

int ScratchFile::open(const std::string& name, const char* tag, const std::string& lastResort)
{
    close();
    m_folderWithoutRoom.clear();
    m_name = name;
    m_tag = tag;
    // Folders where the file can have no name come first: nothing is left
    // of it whatever ends the program.
    m_folders = scratchFolders();
    std::stable_partition(m_folders.begin(), m_folders.end(), takesUnnamedFiles);
    if (!lastResort.empty())
        m_folders.push_back(lastResort);
    return createInNext();
}

// Creates the file in the next folder that takes it: 0, or the errno of
// the last one tried (ENOENT when none was left).
int ScratchFile::createInNext()
{
    int err = ENOENT;
    while (!m_folders.empty()) {
        const std::string folder = m_folders.front();
        m_folders.erase(m_folders.begin());
        err = createFileIn(folder, m_name, m_tag, 0600, m_fd, m_hidden);
        if (err == 0) {
            m_folder = folder;
            return 0;
        }
        if (outOfRoom(err))
            m_folderWithoutRoom = folder;
    }
    return err;
}

int ScratchFile::write(const char* data, std::size_t size)
{
    if (!m_fd)
        return EBADF;
    const off_t offset = ::lseek(m_fd.get(), 0, SEEK_CUR);
    int err = writeAll(m_fd.get(), data, size);
    // A folder without room: the file goes on in the next one.
    while (outOfRoom(err)) {
        m_folderWithoutRoom = m_folder;
        if (offset < 0 || m_folders.empty())
            return err;
        if (const int moveErr = moveToNextFolder(offset))
            return moveErr;
        err = writeAll(m_fd.get(), data, size);
    }
    // A folder passed over is no error of the file's any more.
    if (err == 0)
        m_folderWithoutRoom.clear();
    return err;
}

// After the file's folder ran out of room: the file as it is, copied whole
// into the next folder that takes it and has room for it, is the file from
// now on, at `offset`.  Returns 0, or ENOSPC where no folder had room
// (folderWithoutRoom() names the last one) and the others refused the
// file, or the error that kept it from being made or copied elsewhere (no
// descriptors, no memory).
int ScratchFile::moveToNextFolder(off_t offset)
{
    struct stat st {};
    if (::fstat(m_fd.get(), &st) != 0)
        return errno;
    UniqueFd full = std::move(m_fd);
    m_hidden.remove();  // the file stays open at `full`
    int err = ENOSPC;
    while (!m_folders.empty()) {
        err = createInNext();
        if (err != 0) {
            if (refusedByFolder(err))
                err = ENOSPC;
            break;
        }
        err = copyBytes(full.get(), 0, m_fd.get(), st.st_size);
        if (err == 0 && ::lseek(m_fd.get(), offset, SEEK_SET) < 0)
            err = errno;
        if (err == 0)
            return 0;
        m_fd.reset();
        m_hidden.remove();
        if (!outOfRoom(err))
            break;
        m_folderWithoutRoom = m_folder;
    }
    m_fd = std::move(full);  // unnamed now: it goes with its descriptor
    return err;
}

int ScratchFile::keepClosed()
{
    if (!m_fd)
        return EBADF;
    if (m_hidden.empty()) {
        if (const int err = nameUnnamedFile(m_fd.get(), HiddenNamePrefix(m_folder + '/' + m_name), m_tag, m_hidden))
            return err;
    }
    m_fd.reset();
    return 0;
}

int ScratchFile::reopen()
{
    if (m_fd)
        return 0;
    if (m_hidden.empty())
        return EBADF;
    m_fd.reset(::open(m_hidden.path().c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    return m_fd ? 0 : errno;
}

int ScratchFile::cutTo(off_t size)
{
    if (!m_fd)
        return EBADF;
    return ::ftruncate(m_fd.get(), size) == 0 ? 0 : errno;
}

void ScratchFile::close()
{
    m_fd.reset();
    m_hidden.remove();
    m_folders.clear();
    m_folder.clear();
}

}  // namespace platform::posix
