// The ending signals while termination is held back: which second signal
// hurries the end, and which waits with the first.  (One alone waits for the
// work: atomicfile_test.cpp.)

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

std::string endOf(int status)
{
    return WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "exit status " + std::to_string(WEXITSTATUS(status));
}

TEST(TerminationDeferred, OnlyALaterInterruptOrTerminateHurriesTheEnd)
{
    // A program putting files in place with termination held back, on a
    // share so slow that the work takes until the test lets it finish; it
    // holds a hidden file for removal.  The first ending signal waits for
    // the work.  A SIGINT or SIGTERM two seconds after it ends the program at
    // once, as that signal would have, the hidden file removed.  A SIGHUP
    // (a logout sends it with its SIGTERM), or any signal that comes at once
    // after the first, waits with it: the work ends whole, then the program
    // ends by the first signal, or by the SIGTERM that came with a SIGHUP
    // (also where both were pending together: the system hands SIGHUP over
    // first), the hidden file removed.
    struct Row {
        int first, second;
        int afterMs;  // between the first taken and the second sent; -1: both pending together
        bool hurries;
        int endsBy;
    };
    const Row rows[] = {
        {SIGTERM, SIGHUP, 0, false, SIGTERM},   {SIGHUP, SIGTERM, 0, false, SIGTERM},  {SIGTERM, SIGHUP, -1, false, SIGTERM},
        {SIGTERM, SIGTERM, 0, false, SIGTERM},  {SIGINT, SIGINT, 0, false, SIGINT},    {SIGTERM, SIGINT, 2000, true, SIGINT},
        {SIGHUP, SIGTERM, 2000, true, SIGTERM}, {SIGTERM, SIGHUP, 2000, false, SIGTERM},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(strsignal(row.first)) + ", then " + strsignal(row.second) + " after " +
                     std::to_string(row.afterMs) + " ms");
        tqtest::TempDir dir;
        const std::string hidden = QFile::encodeName(dir.file(QStringLiteral(".page1.jpg.tmp"))).toStdString();
        const std::string done = QFile::encodeName(dir.file(QStringLiteral("page1.jpg"))).toStdString();
        int ready[2], finish[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(finish), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            ::close(finish[1]);
            ::fcntl(finish[0], F_SETFL, O_NONBLOCK);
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
                char c = 0;
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (::read(finish[0], &c, 1) != 1 && std::chrono::steady_clock::now() < end)
                    ::usleep(10000);
                const int whole = ::open(done.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
                if (whole < 0)
                    ::_exit(1);
                ::close(whole);
            }
            ::_exit(3);
        }
        ::close(ready[1]);
        ::close(finish[0]);
        char c = 0;
        EXPECT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);

        if (row.afterMs < 0) {
            // Both pending at once, as a logout leaves them to a process
            // that was not running.
            ::kill(pid, SIGSTOP);
            ::kill(pid, row.first);
            ::kill(pid, row.second);
            ::kill(pid, SIGCONT);
            ::usleep(300000);
        } else {
            tqtest::sendSignalTaken(pid, row.first);
            ::usleep(row.afterMs * 1000);
        }
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) != 0) {
            ADD_FAILURE() << "the first signal did not wait for the work: " << endOf(status);
            ::close(finish[1]);
            continue;
        }
        EXPECT_EQ(::access(hidden.c_str(), F_OK), 0);

        QElapsedTimer clock;
        clock.start();
        if (row.afterMs >= 0)
            tqtest::sendSignalTaken(pid, row.second);
        if (row.hurries) {
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            EXPECT_LT(clock.elapsed(), 3000);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == row.endsBy) << endOf(status);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                      QStringList());
        } else {
            ::usleep(300000);
            if (::waitpid(pid, &status, WNOHANG) != 0) {
                ADD_FAILURE() << "the second signal cut the work short: " << endOf(status);
            } else {
                EXPECT_EQ(::write(finish[1], "f", 1), 1);
                ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            }
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == row.endsBy) << endOf(status);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                      QStringList{QStringLiteral("page1.jpg")});
        }
        ::close(finish[1]);
    }
}

}  // namespace
