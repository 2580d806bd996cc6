#pragma once
// Qt's global thread pool, made ready at the program's start.
//
// Qt splits the conversion and smooth scaling of a large picture (drawing a
// picture onto a page, QImage::convertToFormat, QImage::scaled) into
// segments, hands them to QThreadPool::globalInstance() and waits for all
// of them.  A pool thread is made the first time one is needed; when it
// cannot be made (its stack is reserved out of the address space, 8 MB by
// default, and a run limited to little address space has no room left for
// it), Qt drops the segment given to it and the wait never ends: the
// program hangs for good instead of reporting out of memory.
//
// prepareThreadPool() is called once, right after the application object is
// made, by every program that draws pictures:
//   - the pool keeps its threads for the program's life (no expiry), so that
//     a later conversion reuses threads that exist and never has to make one;
//   - each thread gets a stack of kThreadPoolStackSize bytes (Qt's image
//     code needs a few tens of kilobytes on them);
//   - the C library's allocator keeps one arena for the whole program
//     (mallopt M_ARENA_MAX): each further arena reserves 64 MB of address
//     space, and the threads made at the start would otherwise take one
//     each out of a limited run's room;
//   - all maxThreadCount() threads are made at once, while memory is
//     plentiful: each is handed a task that holds it until the last one has
//     been handed out (so that none is reused for the next), then ends.  The
//     tasks are let go in every case, at once when the threads have been
//     made, and on their own after kThreadPoolGateWaitMs at the latest; the
//     call does not wait for them, its cost is that of making the threads
//     (2 to 4 ms for eight, against some 35 ms for the start of tqsaida).
// A thread that cannot be made even then is not retried later: it counts as
// busy in the pool for good, and the others do its share.

namespace platform {

constexpr int kThreadPoolStackSize = 1024 * 1024;
constexpr int kThreadPoolGateWaitMs = 5000;
constexpr int kMallocArenas = 1;

// Returns the number of threads asked for (fewer than maxThreadCount()
// only when memory ran out even then).
int prepareThreadPool();

}  // namespace platform
