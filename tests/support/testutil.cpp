/*
 * Helpers the tests share: temporary folders, a per-test TMPDIR, plain file reading and writing,
 * and the source and build paths (taken from the environment, else compiled-in defaults). They
 * also turn a thrown platform::Error into its number, send a signal and wait until the target has
 * taken it, and run programs as the unprivileged user through setpriv. That user command lets
 * rerunCurrentTest start this same test binary again, filtered to the running test alone.
 */
#include "testutil.h"

#include "platform/base/error.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace tqtest {

TempDir::TempDir() : m_dir(QDir::tempPath() + QStringLiteral("/tqtest-XXXXXX"))
{
    // Stop the test here rather than let later paths point into a folder that was never made.
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

OwnTemporaryFolder::OwnTemporaryFolder(const QString& path) : m_before(qgetenv("TMPDIR"))
{
    QDir().mkpath(path);
    qputenv("TMPDIR", QFile::encodeName(path));
}

OwnTemporaryFolder::~OwnTemporaryFolder()
{
    // An unset TMPDIR (null QByteArray) is unset again, not left set to an empty value.
    if (m_before.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_before);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(("cannot write " + path).toStdString());
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, just as an empty file does.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString sourceDir()
{
    const QByteArray env = qgetenv("TQ_SOURCE_DIR");
    return env.isEmpty() ? QStringLiteral(TQ_SOURCE_DIR_DEFAULT) : QString::fromLocal8Bit(env);
}

QString binaryDir()
{
    const QByteArray env = qgetenv("TQ_BINARY_DIR");
    return env.isEmpty() ? QStringLiteral(TQ_BINARY_DIR_DEFAULT) : QString::fromLocal8Bit(env);
}

long errorNumberOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const platform::Error& e) {
        // Only platform::Error is caught; any other exception goes on to the caller.
        return e.number();
    }
    return 0;
}

QString builtProgram(const QString& name)
{
    return binaryDir() + QStringLiteral("/bin/") + name;
}

void sendSignalTaken(long pid, int sig)
{
    // Pending while its bit is set in the process's pending set (ShdPnd of
    // /proc/PID/status, in hexadecimal).
    const auto pending = [&] {
        const QByteArray status = readFile(QStringLiteral("/proc/%1/status").arg(pid));
        const int at = status.indexOf("\nShdPnd:");
        if (at < 0)
            return false;
        // The label "\nShdPnd:" is 8 bytes long, so the hex mask starts right after it; for
        // SIGPIPE (13) a mask of 0x1000 has bit 12 set, so the signal is pending.
        const QByteArray mask = status.mid(at + 8, status.indexOf('\n', at + 1) - at - 8).trimmed();
        return ((mask.toULongLong(nullptr, 16) >> (sig - 1)) & 1) != 0;
    };
    ::kill(pid_t(pid), sig);
    QElapsedTimer clock;
    clock.start();
    // If the process is gone, its status reads empty and counts as not pending, so the loop ends
    // at once.
    while (pending() && clock.elapsed() < 10000)
        ::usleep(100);
}

QStringList asOtherUser()
{
    if (::geteuid() != 0)
        return {};
    const QStringList command{QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(kOtherUser),
                              QStringLiteral("--regid=%1").arg(kOtherUser), QStringLiteral("--clear-groups"),
                              QStringLiteral("--inh-caps=-all")};
    // Static, so setpriv is tried only once per test process and later calls reuse the answer.
    static const bool works = QProcess::execute(command.front(), command.mid(1) << QStringLiteral("true")) == 0;
    return works ? command : QStringList();
}

bool rerunCurrentTest(const QStringList& asUser, const QProcessEnvironment& env, int timeoutMs, QString& output)
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(asUser.front(), asUser.mid(1) << QCoreApplication::applicationFilePath()
                                          << QStringLiteral("--gtest_filter=%1.%2")
                                                 .arg(QLatin1String(test->test_suite_name()), QLatin1String(test->name())));
    const bool finished = p.waitForFinished(timeoutMs);
    output = QString::fromLocal8Bit(p.readAll());
    // A timeout, crash or nonzero exit all count as failure.
    return finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace tqtest
