#include "platform/base/threadpool.h"

#include <QThreadPool>

#include <malloc.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>

namespace platform {
namespace {

// Holds the starting tasks until every thread has been handed one.
class Gate {
public:
    void open()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
        }
        m_condition.notify_all();
    }
    void wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_condition.wait_for(lock, std::chrono::milliseconds(kThreadPoolGateWaitMs), [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_open = false;
};

}  // namespace

int prepareThreadPool()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!pool)
        return 0;
    // Every thread that allocates would otherwise get an allocator arena of
    // its own, each reserving 64 MB of address space: made at the start,
    // the pool's threads would take that room from the run.  All threads
    // share the main thread's arena (the pool's threads allocate little).
    ::mallopt(M_ARENA_MAX, kMallocArenas);
    pool->setExpiryTimeout(-1);
    pool->setStackSize(kThreadPoolStackSize);
    const int threads = pool->maxThreadCount();
    int asked = 0;
    try {
        const auto gate = std::make_shared<Gate>();
        // Opened however the loop ends.
        struct Opener {
            Gate& g;
            ~Opener() { g.open(); }
        } opener{*gate};
        // Each start finds every thread made so far busy, and makes one more.
        for (; asked < threads; ++asked)
            pool->start([gate] { gate->wait(); });
    } catch (const std::bad_alloc&) {
        // No memory even now: the threads not made are made when needed, as
        // Qt would without this call.
    }
    return asked;
}

}  // namespace platform
