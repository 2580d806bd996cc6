#pragma once
// Copying bytes from one open file into another, and into a file written in
// place: the target emptied, then filled, so that whatever stops the copy
// leaves it cut short, never a mix of its old and new bytes.
// Paths are the system's bytes; no Qt.

#include "platform/posix/uniquefd.h"

#include <cstddef>
#include <sys/types.h>

namespace platform::posix {

// Writes all `size` bytes to `fd`, going on after an interrupted or short
// write.  Returns 0 or errno (EIO for a write that takes nothing).
int writeAll(int fd, const char* data, std::size_t size);

// Copies `size` bytes of the file open at `from`, from its offset `offset`,
// to the one open at `to`, at that one's own offset.  Returns 0 or errno.
int copyBytes(int from, off_t offset, int to, off_t size);

// Copies `size` bytes of the file open at `from`, from `offset`, into the
// target open at `to` in their place, and closes the target.  The target's
// disk must have room for the bytes once the target's own are given back
// (room.h), else ENOSPC and the target as it was; where the file system
// reserves room ahead (fallocate), the owner's quota must have it too, else
// EDQUOT and the target as it was.  The room is then reserved and stays so
// until the bytes are in.  A copy that fails past that leaves the target
// empty.  Returns 0 or errno.
int copyIntoTarget(int from, off_t offset, off_t size, UniqueFd& to);

}  // namespace platform::posix
