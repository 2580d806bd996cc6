#pragma once
// The signals that end a program or stop its writes.  No Qt.
//
// A program writing files ignores SIGPIPE and SIGXFSZ: a write into a pipe
// nobody reads fails with EPIPE, and one past the user's file-size limit
// (ulimit -f) with EFBIG, each told as the error of that write, where the
// system's default would end the program without a word and leave its
// work half done.
//
// That is the program's own choice, not its children's: every program it
// starts begins with the system's default action for both signals, as a
// shell would start it (a pipeline whose reader leaves early ends, a write
// past the limit ends the writer).  A disposition of SIG_IGN would pass
// through exec, so the signals are caught by a handler that does nothing
// (a caught signal goes back to the default on exec); and since a library
// may still set SIG_IGN (Qt's QProcess does so for SIGPIPE when it first
// starts a program), each way of starting a program also restores the
// defaults in the child: defaultWriteSignalsOnSpawn for posix_spawn,
// defaultWriteSignalsInChild between fork and exec.
//
// A file that must not outlive the program if it is ended (logout,
// shutdown, kill, Ctrl+C) is named to a RemovedOnTermination: SIGTERM,
// SIGINT and SIGHUP remove every such file and then end the program as
// they would have.  Nothing removes a file after SIGKILL or a crash: files
// that must never be left behind have no name until they are whole
// (atomicfile.h).

#include <spawn.h>

#include <string>

namespace platform::posix {

struct RemovalSlot;

// Ignores SIGPIPE and SIGXFSZ for the whole program: a handler that does
// nothing, so that the write that raised one fails with its error.
void ignoreWriteSignals();

// Adds SIGPIPE and SIGXFSZ to the signals a program started with
// `attributes` has at the system's default action (POSIX_SPAWN_SETSIGDEF,
// the flags set before kept).  0, or the error of posix_spawnattr_*.
int defaultWriteSignalsOnSpawn(posix_spawnattr_t& attributes);

// In a child between fork and exec: SIGPIPE and SIGXFSZ back to the
// system's default action.  Async-signal-safe.
void defaultWriteSignalsInChild();

// Holds SIGTERM, SIGINT and SIGHUP back while it lives, where the program
// has left them their default action: one that comes meanwhile ends the
// program (its held files removed, as below) once the last such object
// goes, so that work that must not be cut short (files put in place one
// after another, a file copied into its target) ends whole.  A second one
// while it waits ends the program at once, as that signal would have
// without this object, its held files removed, only where someone means to
// hurry: a SIGINT or SIGTERM a second or more after the first (Ctrl+C
// pressed again, a kill sent again by an impatient user or by a shutdown
// that will not wait for a slow network share).  A SIGHUP never hurries the
// end (the terminal or the session went away; a logout sends it together
// with SIGTERM), nor does a signal within a second of the first (the same
// stop sent twice): those wait with the first for the end of the work, and
// the program then ends by the first, or by the SIGTERM or SIGINT that came
// with a SIGHUP (whichever the system handed over first: it hands the
// lower-numbered SIGHUP over first when both are pending).  Nothing holds
// SIGKILL back.
class TerminationDeferred {
public:
    TerminationDeferred();
    ~TerminationDeferred();
    TerminationDeferred(const TerminationDeferred&) = delete;
    TerminationDeferred& operator=(const TerminationDeferred&) = delete;
};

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
    RemovalSlot* m_slot = nullptr;
};

}  // namespace platform::posix
