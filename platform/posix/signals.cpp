#include "platform/posix/signals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace platform::posix {
namespace {

// The files to remove, in slots the handler reads without taking a lock:
// a slot is Free, being Written by the thread that holds it, or Ready.
constexpr int kSlots = 32;
constexpr std::size_t kLongestPath = 4096;
enum : int { Free = 0, Written = 1, Ready = 2 };

struct Slot {
    std::atomic<int> state{Free};
    char path[kLongestPath];
};

Slot g_slots[kSlots];

constexpr int kEnding[] = {SIGTERM, SIGINT, SIGHUP};

// The signals a failed write raises.
constexpr int kWriteSignals[] = {SIGPIPE, SIGXFSZ};

// The write that raised the signal fails with EPIPE or EFBIG: nothing to do.
void ignoreSignal(int) {}

void removeHeldFiles(int sig)
{
    const int saved = errno;
    for (Slot& slot : g_slots)
        if (slot.state.load(std::memory_order_acquire) == Ready)
            ::unlink(slot.path);
    // The program ends as the signal would have ended it.
    std::signal(sig, SIG_DFL);
    ::raise(sig);
    errno = saved;
}

void installHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int sig : kEnding) {
            struct sigaction now {};
            if (::sigaction(sig, nullptr, &now) != 0 || now.sa_handler != SIG_DFL || (now.sa_flags & SA_SIGINFO))
                continue;  // the program has its own way with this signal
            struct sigaction handler {};
            handler.sa_handler = removeHeldFiles;
            sigemptyset(&handler.sa_mask);
            for (const int other : kEnding)
                sigaddset(&handler.sa_mask, other);
            handler.sa_flags = SA_RESTART;
            ::sigaction(sig, &handler, nullptr);
        }
    });
}

}  // namespace

void ignoreWriteSignals()
{
    struct sigaction handler {};
    handler.sa_handler = ignoreSignal;
    sigemptyset(&handler.sa_mask);
    handler.sa_flags = SA_RESTART;
    for (const int sig : kWriteSignals)
        ::sigaction(sig, &handler, nullptr);
}

int defaultWriteSignalsOnSpawn(posix_spawnattr_t& attributes)
{
    sigset_t defaults;
    if (int rc = ::posix_spawnattr_getsigdefault(&attributes, &defaults); rc != 0)
        return rc;
    for (const int sig : kWriteSignals)
        sigaddset(&defaults, sig);
    short flags = 0;
    if (int rc = ::posix_spawnattr_getflags(&attributes, &flags); rc != 0)
        return rc;
    if (int rc = ::posix_spawnattr_setsigdefault(&attributes, &defaults); rc != 0)
        return rc;
    return ::posix_spawnattr_setflags(&attributes, static_cast<short>(flags | POSIX_SPAWN_SETSIGDEF));
}

void defaultWriteSignalsInChild()
{
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    for (const int sig : kWriteSignals)
        ::sigaction(sig, &defaults, nullptr);
}

void RemovedOnTermination::hold(const std::string& path)
{
    release();
    if (path.size() >= kLongestPath)
        return;
    installHandlers();
    for (int i = 0; i < kSlots; ++i) {
        int expected = Free;
        if (g_slots[i].state.compare_exchange_strong(expected, Written, std::memory_order_acq_rel)) {
            std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
            g_slots[i].state.store(Ready, std::memory_order_release);
            m_slot = i;
            return;
        }
    }
}

void RemovedOnTermination::release()
{
    if (m_slot >= 0)
        g_slots[m_slot].state.store(Free, std::memory_order_release);
    m_slot = -1;
}

}  // namespace platform::posix
