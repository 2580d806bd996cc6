#pragma once
// The hidden name a file has beside its target while it is made: a dot, the
// target's own name, a random word and a tag (".doc.pdf.1a2b3c4d.tmp").  The
// name is held for removal (signals.h) from before the file has it, so that
// a program ended by SIGTERM, SIGINT or SIGHUP at any instant leaves nothing.
// Paths are the system's bytes; no Qt.

#include "platform/posix/signals.h"

#include <functional>
#include <string>

namespace platform::posix {

// The start of the hidden names of the files written for `target`: its
// folder, a dot, the beginning of its own name (cut short, never inside a
// UTF-8 character) and a dot.  A name made of it and a few dozen bytes more
// stays a valid name whenever the target's is; for a writer that has to
// name its own file beside the target.
std::string HiddenNamePrefix(const std::string& target);

class HiddenName {
public:
    HiddenName() = default;
    ~HiddenName() { remove(); }
    HiddenName(const HiddenName&) = delete;
    HiddenName& operator=(const HiddenName&) = delete;

    // Gives a file a name made of `prefix`, a random word and `tag`, through
    // `make` (it makes the file or the link at that name: 0 or errno); a
    // name something has already is tried again with another word.  Returns
    // 0 or errno; on an error no name is held.
    int make(const std::string& prefix, const std::string& tag, const std::function<int(const std::string&)>& make);

    const std::string& path() const { return m_path; }
    bool empty() const { return m_path.empty(); }

    // Removes the file that has the name, and forgets it.
    void remove();
    // Forgets the name without removing anything: the file has another name
    // now.
    void forget();

private:
    std::string m_path;
    RemovedOnTermination m_onTermination;
};

}  // namespace platform::posix
