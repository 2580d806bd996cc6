#pragma once
// How a started program finds SIGPIPE and SIGXFSZ, seen as its user meets
// them: a shell script that notes the SigIgn mask of its own
// /proc/self/status and whether a loop piped into "head -1" ends (with
// SIGPIPE ignored the loop's writes fail and it never ends; "timeout"
// bounds it), in report() beside itself.
//
//   tqtest::WriteSignalsProbe probe;
//   ... the code under test starts probe.script() ...
//   const auto seen = probe.seen();
//   EXPECT_EQ(seen.ignored & probe.kWriteSignalsMask, 0u);
//   EXPECT_TRUE(seen.pipelineEnded);
//
// IgnoredWriteSignals puts the test program itself in the state of the
// system's programs for its lifetime (the two signals caught or ignored) and
// restores the dispositions after.

#include "support/testutil.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QThread>

#include <csignal>

namespace tqtest {

class WriteSignalsProbe {
public:
    // SIGPIPE (13) and SIGXFSZ (25) in a /proc status mask.
    static constexpr quint64 kWriteSignalsMask = (quint64(1) << (SIGPIPE - 1)) | (quint64(1) << (SIGXFSZ - 1));

    WriteSignalsProbe()
    {
        writeFile(script(),
                  QStringLiteral("#!/bin/sh\n"
                                 "ign=\n"
                                 "while read -r k v; do [ \"$k\" = SigIgn: ] && ign=$v; done < /proc/self/status\n"
                                 "timeout 5 sh -c 'while :; do echo x; done | head -1' > /dev/null 2>&1\n"
                                 "rc=$?\n"
                                 "printf '%s %s\\n' \"$ign\" \"$rc\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                      .arg(report())
                      .toLocal8Bit());
        QFile::setPermissions(script(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString script() const { return m_dir.file(QStringLiteral("probe.sh")); }
    QString report() const { return m_dir.file(QStringLiteral("report")); }

    struct Seen {
        bool started = false;        // a report was written
        quint64 ignored = 0;         // the SigIgn mask
        bool pipelineEnded = false;  // the loop into "head -1" ended by itself
    };

    // The report of the last start, waited for at most `ms`; the report is
    // taken away, for the next start.
    Seen seen(int ms = 15000) const
    {
        Seen s;
        for (QDeadlineTimer deadline(ms); !QFile::exists(report()) && !deadline.hasExpired();)
            QThread::msleep(5);
        const QList<QByteArray> fields = readFile(report()).trimmed().split(' ');
        QFile::remove(report());
        if (fields.size() != 2)
            return s;
        s.started = true;
        s.ignored = fields[0].toULongLong(nullptr, 16);
        s.pipelineEnded = fields[1] == "0";
        return s;
    }

private:
    TempDir m_dir;
};

class IgnoredWriteSignals {
public:
    // `install` sets the two signals as a system's program has them.
    template <typename Install>
    explicit IgnoredWriteSignals(Install install)
    {
        ::sigaction(SIGPIPE, nullptr, &m_pipe);
        ::sigaction(SIGXFSZ, nullptr, &m_size);
        install();
    }
    ~IgnoredWriteSignals()
    {
        ::sigaction(SIGPIPE, &m_pipe, nullptr);
        ::sigaction(SIGXFSZ, &m_size, nullptr);
    }
    IgnoredWriteSignals(const IgnoredWriteSignals&) = delete;
    IgnoredWriteSignals& operator=(const IgnoredWriteSignals&) = delete;

    // Both signals at SIG_IGN, as a library may leave them (Qt's QProcess
    // does so for SIGPIPE).
    static void sigIgn()
    {
        std::signal(SIGPIPE, SIG_IGN);
        std::signal(SIGXFSZ, SIG_IGN);
    }

private:
    struct sigaction m_pipe {};
    struct sigaction m_size {};
};

}  // namespace tqtest
