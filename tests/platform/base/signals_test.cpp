// The ending signals while termination is held back: a second one does not
// wait.  (One alone waits for the work: atomicfile_test.cpp.)

#include "platform/posix/signals.h"

#include "support/qstringprinter.h"
#include "support/testutil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(TerminationDeferred, ASecondEndingSignalEndsTheProgramAtOnce)
{
    // A program putting files in place with termination held back, on a
    // share so slow that the work takes long; it holds a hidden file for
    // removal.  The first ending signal waits for the work; a second one,
    // of any of the three, ends the program at once as that signal would
    // have, the hidden file removed.
    struct Row {
        int first, second;
    };
    const Row rows[] = {{SIGTERM, SIGTERM}, {SIGTERM, SIGINT}, {SIGINT, SIGHUP}, {SIGHUP, SIGTERM}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(strsignal(row.first)) + ", then " + strsignal(row.second));
        tqtest::TempDir dir;
        const std::string hidden = QFile::encodeName(dir.file(QStringLiteral(".page1.jpg.tmp"))).toStdString();
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            const int fd = ::open(hidden.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0)
                ::_exit(1);
            ::close(fd);
            platform::posix::RemovedOnTermination held;
            held.hold(hidden);
            {
                platform::posix::TerminationDeferred slowCopy;
                if (::write(ready[1], "r", 1) != 1)
                    ::_exit(1);
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (std::chrono::steady_clock::now() < end)
                    ::usleep(10000);
            }
            ::_exit(3);
        }
        ::close(ready[1]);
        char c = 0;
        EXPECT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);

        ::kill(pid, row.first);
        ::usleep(200000);
        int status = 0;
        EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "the first signal did not wait for the work";
        EXPECT_EQ(::access(hidden.c_str(), F_OK), 0);

        QElapsedTimer clock;
        clock.start();
        ::kill(pid, row.second);
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_LT(clock.elapsed(), 3000);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == row.second)
            << (WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "exit status " + std::to_string(WEXITSTATUS(status)));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList());
    }
}

}  // namespace
