#include "platform/posix/signals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <new>
#include <time.h>
#include <unistd.h>

namespace platform::posix {
namespace {

// The files to remove, in slots the handler reads without taking a lock:
// a slot is Free, being Written by the thread that holds it, or Ready.
// The slots come in blocks, a new block linked at the end when every slot
// is taken (a run may hold many files at once: the pages of a document
// until the last is whole); a block is never freed, so that the handler
// may walk them at any instant.
constexpr int kSlotsInBlock = 32;
constexpr std::size_t kLongestPath = 4096;
enum : int { Free = 0, Written = 1, Ready = 2 };

}  // namespace

struct RemovalSlot {
    std::atomic<int> state{Free};
    char path[kLongestPath];
};

namespace {

struct Block {
    RemovalSlot slots[kSlotsInBlock];
    std::atomic<Block*> next{nullptr};
};

Block g_firstBlock;

constexpr int kEnding[] = {SIGTERM, SIGINT, SIGHUP};

// The signals a failed write raises.
constexpr int kWriteSignals[] = {SIGPIPE, SIGXFSZ};

// The write that raised the signal fails with EPIPE or EFBIG: nothing to do.
void ignoreSignal(int) {}

// How many TerminationDeferred live, the ending signal that came while one
// did (0: none), and when it came (CLOCK_MONOTONIC, in nanoseconds).
std::atomic<int> g_deferring{0};
std::atomic<int> g_deferred{0};
std::atomic<long long> g_deferredAt{0};
static_assert(std::atomic<long long>::is_always_lock_free, "read and written by the signal handler");

// How long after the signal held back a second one is the same stop sent
// twice (a program that sends two at once, a user pressing twice).
constexpr long long kSameStop = 1000000000;

long long monotonicNow()
{
    struct timespec t {};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000 + t.tv_nsec;
}

// Removes every held file and ends the program as `sig` would have ended it.
void endAs(int sig)
{
    for (Block* block = &g_firstBlock; block; block = block->next.load(std::memory_order_acquire))
        for (RemovalSlot& slot : block->slots)
            if (slot.state.load(std::memory_order_acquire) == Ready)
                ::unlink(slot.path);
    std::signal(sig, SIG_DFL);
    ::raise(sig);
}

// Ends the program by the signal held back, if one was and nothing holds
// it back any more; of the handler and the last TerminationDeferred to go,
// whichever comes second takes it.
void endAsDeferred()
{
    if (g_deferring.load() > 0)
        return;
    if (const int sig = g_deferred.exchange(0))
        endAs(sig);
}

// The first ending signal while termination is held back waits for the end
// of the work.  A second one hurries the end only where someone means it
// so: a SIGINT or SIGTERM a second or more after the first (Ctrl+C pressed
// again, a kill sent again).  A SIGHUP never does (the terminal or the
// session went away, and a logout sends it together with SIGTERM), nor a
// signal within a second of the first (the same stop sent twice): those
// wait with the first, and the program ends by the first, or by the
// SIGTERM or SIGINT that came with a SIGHUP.
void removeHeldFiles(int sig)
{
    const int saved = errno;
    const long long at = monotonicNow();
    int first = g_deferred.load();
    if (first == 0 && g_deferring.load() == 0) {
        endAs(sig);  // nothing holds it back
    } else {
        if (first == 0) {
            // Held, unless another thread's handler has just held one: the
            // time is set before the signal, once.
            long long never = 0;
            g_deferredAt.compare_exchange_strong(never, at);
            g_deferred.compare_exchange_strong(first, sig);
        }
        if (first != 0 && sig != SIGHUP && at - g_deferredAt.load() >= kSameStop) {
            endAs(sig);
        } else {
            // A SIGTERM or SIGINT that comes with a held SIGHUP says what
            // was asked of the program, the SIGHUP only that the session
            // went away: a logout sends both, and the system hands the
            // lower-numbered SIGHUP over first when both are pending.
            if (first == SIGHUP && sig != SIGHUP)
                g_deferred.compare_exchange_strong(first, sig);
            endAsDeferred();  // the section may have ended meanwhile
        }
    }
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

TerminationDeferred::TerminationDeferred()
{
    installHandlers();
    g_deferring.fetch_add(1);
}

TerminationDeferred::~TerminationDeferred()
{
    g_deferring.fetch_sub(1);
    endAsDeferred();
}

void RemovedOnTermination::hold(const std::string& path)
{
    release();
    if (path.size() >= kLongestPath)
        return;
    installHandlers();
    for (Block* block = &g_firstBlock;;) {
        for (RemovalSlot& slot : block->slots) {
            int expected = Free;
            if (slot.state.compare_exchange_strong(expected, Written, std::memory_order_acq_rel)) {
                std::memcpy(slot.path, path.c_str(), path.size() + 1);
                slot.state.store(Ready, std::memory_order_release);
                m_slot = &slot;
                return;
            }
        }
        Block* next = block->next.load(std::memory_order_acquire);
        if (!next) {
            // Every slot taken: a block more, unless another thread has
            // just linked one.
            auto* added = new (std::nothrow) Block;
            if (!added)
                return;  // not kept, as a path too long
            if (block->next.compare_exchange_strong(next, added, std::memory_order_acq_rel))
                next = added;
            else
                delete added;
        }
        block = next;
    }
}

void RemovedOnTermination::release()
{
    if (m_slot)
        m_slot->state.store(Free, std::memory_order_release);
    m_slot = nullptr;
}

}  // namespace platform::posix
