// Qt's global thread pool made ready at the start (platform/base/threadpool.h).
#include "platform/base/threadpool.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <sys/resource.h>

namespace {

int ThreadsOfTheProcess() { return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }

// The process's address space in use, in bytes.
rlim_t AddressSpace()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith("VmSize:"))
            return rlim_t(linha.mid(7).trimmed().split(' ').front().toULongLong()) * 1024;
    return 0;
}

}  // namespace

TEST(ThreadPool, EveryThreadIsMadeAtTheStartAndRunsTasksWhenNoThreadCanBeMade)
{
#if defined(__SANITIZE_ADDRESS__) || (defined(__has_feature) && __has_feature(address_sanitizer))
    GTEST_SKIP() << "the address sanitizer's shadow memory takes more address space than any limit";
#else
    // The start makes every thread of the pool at once, at little cost, and
    // returns without waiting for them.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int antes = ThreadsOfTheProcess();
    QElapsedTimer relogio;
    relogio.start();
    const int feitas = platform::prepareThreadPool();
    const qint64 custo = relogio.nsecsElapsed();
    std::printf("prepareThreadPool: %d threads in %.3f ms\n", feitas, double(custo) / 1e6);
    EXPECT_EQ(feitas, pool->maxThreadCount());
    EXPECT_LT(custo, 50'000'000);
    EXPECT_EQ(ThreadsOfTheProcess(), antes + feitas);
    EXPECT_EQ(pool->expiryTimeout(), -1);
    EXPECT_EQ(pool->stackSize(), uint(platform::kThreadPoolStackSize));
    // (Not waitForDone: it ends the pool's threads.)
    QElapsedTimer espera;
    espera.start();
    while (pool->activeThreadCount() > 0 && espera.elapsed() < 2 * platform::kThreadPoolGateWaitMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(pool->activeThreadCount(), 0);

    // Later, with no room left for one more thread's stack: as many tasks
    // as the pool has threads, each held until all of them run at the same
    // time, run on the threads made at the start (without them the pool
    // would try to make threads now, and the tasks it gives them would
    // never run).
    std::mutex m;
    std::condition_variable todas;
    std::atomic<int> correndo{0};
    std::atomic<int> juntas{0};
    struct rlimit limite {};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &limite), 0);
    const struct rlimit apertado {AddressSpace() + 512 * 1024, limite.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &apertado), 0);
    for (int i = 0; i < feitas; ++i)
        pool->start([&] {
            std::unique_lock<std::mutex> trava(m);
            if (++correndo == feitas)
                todas.notify_all();
            if (todas.wait_for(trava, std::chrono::seconds(5), [&] { return correndo == feitas; }))
                ++juntas;
        });
    espera.restart();
    while ((pool->activeThreadCount() > 0 || correndo < feitas) && espera.elapsed() < 15000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ::setrlimit(RLIMIT_AS, &limite);
    EXPECT_EQ(ThreadsOfTheProcess(), antes + feitas);
    ASSERT_TRUE(pool->waitForDone(15000));
    EXPECT_EQ(juntas.load(), feitas);
#endif
}
