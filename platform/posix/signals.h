#pragma once
// The signals that end a program or stop its writes.  No Qt.
//
// A program writing files ignores SIGPIPE and SIGXFSZ: a write into a pipe
// nobody reads fails with EPIPE, and one past the user's file-size limit
// (ulimit -f) with EFBIG, each told as the error of that write, where the
// system's default would end the program without a word and leave its
// work half done.
//
// A file that must not outlive the program if it is ended (logout,
// shutdown, kill, Ctrl+C) is named to a RemovedOnTermination: SIGTERM,
// SIGINT and SIGHUP remove every such file and then end the program as
// they would have.  Nothing removes a file after SIGKILL or a crash: files
// that must never be left behind have no name until they are whole
// (atomicfile.h).

#include <string>

namespace platform::posix {

// Ignores SIGPIPE and SIGXFSZ for the whole program.
void ignoreWriteSignals();

// Removes the file `path` if the program is ended by SIGTERM, SIGINT or
// SIGHUP while this object holds it.  The handlers are installed the first
// time, for those signals that still have the system's default action.
// A path too long to be kept for the handler is not kept.
class RemovedOnTermination {
public:
    RemovedOnTermination() = default;
    ~RemovedOnTermination() { release(); }
    RemovedOnTermination(const RemovedOnTermination&) = delete;
    RemovedOnTermination& operator=(const RemovedOnTermination&) = delete;

    // Holds `path` (in place of the one held before).
    void hold(const std::string& path);
    // Lets the path go: the file is no longer removed.
    void release();

private:
    int m_slot = -1;
};

}  // namespace platform::posix
