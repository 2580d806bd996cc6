// SIGPIPE and SIGXFSZ are the program's own affair: every program it starts
// (spawnProgram, the mail program, the file opener) begins with the
// system's default action for both, so that a pipeline in it whose reader
// leaves early ends; and the program itself still gets a failed write, not
// its end.

#include "platform/desktop/desktopprogram.h"
#include "platform/desktop/fileopener.h"
#include "platform/desktop/mail.h"
#include "platform/posix/signals.h"
#include "platform/process/process.h"
#include "support/testutil.h"
#include "support/writesignalsprobe.h"

#include <QFile>
#include <QTest>

#include <functional>

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

TEST(StartedPrograms, BeginWithTheDefaultActionOfTheWriteSignals)
{
    tqtest::WriteSignalsProbe probe;
    // The desktop's programs are found on PATH: the probe under their names.
    tqtest::TempDir bin;
    for (const char* name : {"xdg-email", "xdg-open"})
        ASSERT_TRUE(QFile::copy(probe.script(), bin.file(QString::fromLatin1(name))));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    tqtest::TempDir files;
    const QString document = files.file(QStringLiteral("p.txt"));
    tqtest::writeFile(document, "x");

    const struct Starter {
        const char* name;
        std::function<void()> start;
    } starters[] = {
        {"spawnProgram",
         [&] {
             const platform::SpawnResult r = platform::spawnProgram(probe.script(), {});
             ASSERT_TRUE(r.ok()) << r.error;
             int status = 0;
             EXPECT_TRUE(platform::waitForChild(r.pid, 15000, &status));
         }},
        {"mail program", [&] { platform::mailer().SendDocuments({document}, {}); }},
        {"file opener", [&] { EXPECT_GT(platform::fileOpener().Open(document, {}), 32); }},
    };
    const struct State {
        const char* name;
        void (*install)();
    } states[] = {
        {"the program's own", platform::posix::ignoreWriteSignals},
        {"SIG_IGN", tqtest::IgnoredWriteSignals::sigIgn},
    };
    for (const State& state : states) {
        const tqtest::IgnoredWriteSignals ignored(state.install);
        for (const Starter& starter : starters) {
            SCOPED_TRACE(std::string(state.name) + ", " + starter.name);
            starter.start();
            const tqtest::WriteSignalsProbe::Seen seen = probe.seen();
            ASSERT_TRUE(seen.started);
            EXPECT_EQ(seen.ignored & tqtest::WriteSignalsProbe::kWriteSignalsMask, 0u)
                << "SigIgn " << std::hex << seen.ignored;
            EXPECT_TRUE(seen.pipelineEnded);
        }
    }
    // Programs still running after the desktop's wait give their late result.
    EXPECT_TRUE(QTest::qWaitFor([] { return platform::desktopProgramsRunning() == 0; }, 20000));
    qputenv("PATH", path);
}

// In a child process: the program's own dispositions, then a write into a
// pipe nobody reads or past a file-size limit of one block.  The child
// exits with the write's errno (0 when it was written), or dies of the
// signal.
int writeInChild(bool pipe, const QString& file)
{
    const QByteArray name = QFile::encodeName(file);
    const pid_t pid = ::fork();
    if (pid == 0) {
        platform::posix::ignoreWriteSignals();
        int fd = -1;
        if (pipe) {
            int ends[2];
            if (::pipe(ends) != 0)
                ::_exit(100);
            ::close(ends[0]);
            fd = ends[1];
        } else {
            const rlimit limit{512, 512};
            fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0 || ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(101);
        }
        static char block[4096];
        const ssize_t n = ::write(fd, block, sizeof block);
        ::_exit(n < 0 ? errno : (pipe ? 0 : (::write(fd, block, sizeof block) < 0 ? errno : 0)));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST(StartedPrograms, TheProgramItselfGetsAFailedWriteNotItsEnd)
{
    tqtest::TempDir dir;
    EXPECT_EQ(writeInChild(true, {}), EPIPE);
    EXPECT_EQ(writeInChild(false, dir.file(QStringLiteral("f"))), EFBIG);
}

}  // namespace
