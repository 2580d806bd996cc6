#include "platform/posix/scratchfile.h"

#include "platform/posix/atomicfile.h"
#include "platform/posix/paths.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace platform::posix {
namespace {

std::atomic<bool> g_unnamedFiles{true};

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

// Whether the unnamed file open at `fd` can be given a name later: through
// its entry in /proc (linkat by its descriptor alone needs a privilege).
bool canBeNamed(int fd)
{
    const std::string entry = "/proc/self/fd/" + std::to_string(fd);
    return ::access(entry.c_str(), F_OK) == 0;
}

// An unnamed file made in `folder` with the mode bits `mode`: its
// descriptor, or none with `err` EOPNOTSUPP where the file system has no
// unnamed files (EISDIR or EINVAL from a system that does not know them;
// every file system while useUnnamedFiles is off), else the folder's errno.
UniqueFd unnamedFileIn(const std::string& folder, mode_t mode, int& err)
{
    if (!g_unnamedFiles) {
        err = EOPNOTSUPP;
        return UniqueFd();
    }
    UniqueFd fd(::open(folderOnTheWay(folder).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    err = fd ? 0 : errno == EISDIR || errno == EINVAL ? EOPNOTSUPP : errno;
    return fd;
}

// Whether a file with no name can be made in `folder`.
bool takesUnnamedFiles(const std::string& folder)
{
    int err = 0;
    const UniqueFd probe = unnamedFileIn(folder, 0600, err);
    return probe && canBeNamed(probe.get());
}

}  // namespace

void useUnnamedFiles(bool use) { g_unnamedFiles = use; }

int createFileIn(const std::string& folder, const std::string& baseName, const std::string& tag, int mode,
                 UniqueFd& fd, HiddenName& name)
{
    int err = 0;
    UniqueFd unnamed = unnamedFileIn(folder, mode_t(mode), err);
    if (unnamed && canBeNamed(unnamed.get())) {
        fd = std::move(unnamed);
        return 0;
    }
    if (err != 0 && err != EOPNOTSUPP)
        return err;

    return name.make(HiddenNamePrefix(folder + '/' + baseName), tag, [&](const std::string& path) {
        fd.reset(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(mode)));
        return fd ? 0 : errno;
    });
}

int mayCreateFileIn(const std::string& folder)
{
    int err = 0;
    if (unnamedFileIn(folder, 0600, err))
        return 0;
    if (err != EOPNOTSUPP)
        return err;
    return ::faccessat(AT_FDCWD, folderOnTheWay(folder).c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
}

int copyBytes(int from, int to, off_t size)
{
    off_t offset = 0;
    while (offset < size) {
        const ssize_t n = ::sendfile(to, from, &offset, std::size_t(std::min<off_t>(size - offset, off_t(1) << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EINVAL || errno == ENOSYS))
            break;  // no sendfile between these two: a piece at a time below
        if (n <= 0)
            return n < 0 ? errno : EIO;
    }
    std::vector<char> piece;
    while (offset < size) {
        if (piece.empty())
            piece.resize(std::size_t(1) << 20);
        const ssize_t r = ::pread(from, piece.data(), std::size_t(std::min<off_t>(size - offset, off_t(piece.size()))), offset);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return r < 0 ? errno : EIO;
        if (::lseek(to, offset, SEEK_SET) < 0)
            return errno;
        if (const int err = writeAll(to, piece.data(), std::size_t(r)))
            return err;
        offset += r;
    }
    return 0;
}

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
// (folderWithoutRoom() names the last one), or another error.
int ScratchFile::moveToNextFolder(off_t offset)
{
    struct stat st {};
    if (::fstat(m_fd.get(), &st) != 0)
        return errno;
    UniqueFd full = std::move(m_fd);
    m_hidden.remove();  // the file stays open at `full`
    while (!m_folders.empty()) {
        if (const int err = createInNext())
            break;
        int err = copyBytes(full.get(), m_fd.get(), st.st_size);
        if (err == 0 && ::lseek(m_fd.get(), offset, SEEK_SET) < 0)
            err = errno;
        if (err == 0)
            return 0;
        m_fd.reset();
        m_hidden.remove();
        if (!outOfRoom(err)) {
            m_fd = std::move(full);
            return err;
        }
        m_folderWithoutRoom = m_folder;
    }
    m_fd = std::move(full);  // unnamed now: it goes with its descriptor
    return ENOSPC;
}

void ScratchFile::close()
{
    m_fd.reset();
    m_hidden.remove();
    m_folders.clear();
    m_folder.clear();
}

}  // namespace platform::posix
