#include "platform/posix/signals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <new>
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

// How many TerminationDeferred live, and the ending signal that came while
// one did (0: none).
std::atomic<int> g_deferring{0};
std::atomic<int> g_deferred{0};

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

// A second ending signal while one is held back is not held: whoever sends
// it wants the program ended now, not once the work is done.
void removeHeldFiles(int sig)
{
    const int saved = errno;
    if (g_deferring.load() == 0 || g_deferred.exchange(sig) != 0)
        endAs(sig);
    else
        endAsDeferred();  // the section may have ended meanwhile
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
