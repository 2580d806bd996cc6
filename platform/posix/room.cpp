/*
 * Reads a file system's free room and unit through statvfs or fstatvfs, then rounds each file up
 * to whole units and subtracts it; lookAt must come first for take to count anything.
 */
#include "platform/posix/room.h"

#include "platform/posix/paths.h"

#include <sys/statvfs.h>

namespace platform::posix {
namespace {

bool fromVfs(int result, const struct statvfs& vfs, long long& free, long long& unit)
{
    if (result != 0 || vfs.f_frsize == 0)
        return false;
    unit = (long long)vfs.f_frsize;
    free = (long long)vfs.f_bavail * unit;
    return true;
}

}  // namespace

bool DiskRoom::lookAt(int fd)
{
    struct statvfs vfs {};
    // Reset first, so a failed look leaves the unit at 0 and take then accepts every file.
    m_unit = 0;
    return fromVfs(::fstatvfs(fd, &vfs), vfs, m_free, m_unit);
}

bool DiskRoom::lookAt(const std::string& folder)
{
    struct statvfs vfs {};
    m_unit = 0;
    return fromVfs(::statvfs(folderOnTheWay(folder).c_str(), &vfs), vfs, m_free, m_unit);
}

long long DiskRoom::taken(long long size) const
{
    if (m_unit <= 0 || size <= 0)
        return 0;
    // Rounds up to whole units: with unit 4096, size 5000 takes 8192.
    return (size + m_unit - 1) / m_unit * m_unit;
}

bool DiskRoom::take(long long size)
{
    if (m_unit <= 0)
        return true;
    const long long room = taken(size);
    if (room > m_free)
        return false;
    m_free -= room;
    return true;
}

}  // namespace platform::posix
