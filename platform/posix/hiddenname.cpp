/*
 * Builds hidden names beside a target and holds one for removal on termination: HiddenNamePrefix
 * keeps the target's folder and the start of its name, and HiddenName::make adds a random hex word
 * and the tag, holds the path, then calls `make`.
 */
#include "platform/posix/hiddenname.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <sys/random.h>
#include <unistd.h>

namespace platform::posix {
namespace {

// 32 random bits for a file name; the clock stands in when the system has
// no entropy to give without waiting.
std::uint32_t randomWord()
{
    std::uint32_t value = 0;
    if (::getrandom(&value, sizeof value, GRND_NONBLOCK) == ssize_t(sizeof value))
        return value;
    // The counter changes the word on each call, so names drawn within one clock tick still
    // differ.
    static std::uint32_t counter = 0;
    const auto ticks = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    return std::uint32_t(ticks ^ (ticks >> 32)) ^ (std::uint32_t(::getpid()) << 16) ^ (++counter * 0x9E3779B9u);
}

}  // namespace

std::string HiddenNamePrefix(const std::string& target)
{
    constexpr std::size_t kKeep = 100;
    const std::size_t slash = target.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    std::size_t length = std::min(target.size() - start, kKeep);
    // Steps back while the byte after the cut is a UTF-8 continuation byte: for "ä" (0xC3 0xA4), a
    // cut after 0xC3 drops it too.
    while (length > 0 && start + length < target.size()
           && (static_cast<unsigned char>(target[start + length]) & 0xC0) == 0x80)
        --length;
    return target.substr(0, start) + '.' + target.substr(start, length) + '.';
}

int HiddenName::make(const std::string& prefix, const std::string& tag,
                     const std::function<int(const std::string&)>& make)
{
    remove();
    for (int attempt = 0; attempt < 100; ++attempt) {
        char word[9];
        std::snprintf(word, sizeof word, "%08x", unsigned(randomWord()));
        m_path = prefix + word + '.' + tag;
        // Held before `make` runs, so a signal just after the file appears still removes it.
        m_onTermination.hold(m_path);
        const int err = make(m_path);
        if (err == 0)
            return 0;
        // Only EEXIST tries another word, at most 100 in all.
        forget();
        if (err != EEXIST)
            return err;
    }
    return EEXIST;
}

void HiddenName::remove()
{
    if (!m_path.empty())
        ::unlink(m_path.c_str());
    forget();
}

void HiddenName::forget()
{
    m_path.clear();
    m_onTermination.release();
}

}  // namespace platform::posix
