#pragma once
// Small helpers shared by the tests: temporary folders and file access.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace tqtest {

// Whether the tests run under the address sanitizer, where long runs are
// left out.
#if defined(__SANITIZE_ADDRESS__) || (defined(__has_feature) && __has_feature(address_sanitizer))
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// A fresh temporary folder for one test; removed when it goes out of scope.
// path() has no trailing slash; pathSlash() has one.
class TempDir {
public:
    TempDir();
    QString path() const { return m_dir.path(); }
    QString pathSlash() const { return m_dir.path() + QLatin1Char('/'); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// The user's temporary folder (TMPDIR) of one test alone while it lives,
// made at `path`: the folder every program of the user shares for its
// temporary files, where tests running at once would meet.  The one before
// comes back at the end.
class OwnTemporaryFolder {
public:
    explicit OwnTemporaryFolder(const QString& path);
    ~OwnTemporaryFolder();
    OwnTemporaryFolder(const OwnTemporaryFolder&) = delete;
    OwnTemporaryFolder& operator=(const OwnTemporaryFolder&) = delete;

private:
    const QByteArray m_before;
};

void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// Source and build folders, from the environment CTest sets (or the
// compiled-in defaults when a test binary is started by hand).
QString sourceDir();
QString binaryDir();

// Runs f and gives the number of the platform::Error it raises (0 when none).
long errorNumberOf(const std::function<void()>& f);

// Path of a program built by this project (bin/ folder of the build).
QString builtProgram(const QString& name);

// Sends the signal `sig` to the process `pid` and waits (10 s at most)
// until the process has taken it: a signal sent next comes second, whatever
// their numbers (of two pending at once, the system hands the lower first).
void sendSignalTaken(long pid, int sig);

// The user without privileges that tests run programs as, and the command
// that runs a program as that user (setpriv, every capability and group
// given up): empty where this process cannot (it is no root, or setpriv is
// missing).  The user must be able to reach what the program reads.
constexpr unsigned kOtherUser = 65534;
QStringList asOtherUser();

// Runs the test now running again, alone, in a new process of this test
// program started by the command `asUser` (asOtherUser()), in the
// environment `env`: the part of a test that must be played as that user.
// Returns whether it ended with status 0; `output` gets what it printed.
bool rerunCurrentTest(const QStringList& asUser, const QProcessEnvironment& env, int timeoutMs, QString& output);

}  // namespace tqtest
