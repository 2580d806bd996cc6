#include "platform/base/atomicfile.h"

#include "support/qstringprinter.h"
#include "support/testutil.h"

#include "platform/posix/atomicfile.h"
#include "platform/posix/lockfile.h"
#include "platform/posix/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

using platform::AtomicFile;
using platform::WriteFileAtomically;

namespace {

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

mode_t modeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// tq_atomicprobe (atomicprobe/main.cpp) writing `bytes` bytes for `target`,
// run with `before` in front of it (another user's setpriv).
class Probe {
public:
    Probe(const QString& target, int bytes, const QStringList& options, const QStringList& before = {})
    {
        const QString program = tqtest::binaryDir() + QStringLiteral("/tests/tq_atomicprobe");
        const QStringList arguments = QStringList{target, QString::number(bytes)} + options;
        if (before.isEmpty())
            m_process.start(program, arguments);
        else
            m_process.start(before.front(), before.mid(1) + QStringList{program} + arguments);
    }
    ~Probe()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    // The next line it prints.
    QString line()
    {
        while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    void sendCommit()
    {
        m_process.write("commit\n");
        m_process.waitForBytesWritten();
    }
    QString commit()
    {
        sendCommit();
        return line();
    }
    // Ends it with `sig`: true when that signal ended it.
    bool end(int sig)
    {
        ::kill(pid_t(m_process.processId()), sig);
        return m_process.waitForFinished(10000) && m_process.exitStatus() == QProcess::CrashExit;
    }

private:
    QProcess m_process;
};

// The folder `dir` opened to the user without privileges, and that user's
// own cache folder in it (where a file is made whole before it is copied
// into a target in a folder that takes no new file): its path.
QString otherUsersCacheIn(const tqtest::TempDir& dir)
{
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QString cache = dir.file(QStringLiteral("cache"));
    QDir().mkpath(cache);
    EXPECT_EQ(::chown(QFile::encodeName(cache).constData(), tqtest::kOtherUser, tqtest::kOtherUser), 0);
    return cache;
}

ino_t inodeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_ino;
}

}  // namespace

TEST(AtomicFile, ReplacesAFileAndKeepsOrSetsItsPermissions)
{
    tqtest::TempDir dir;
    const QString path = dir.file("result.txt");
    tqtest::writeFile(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);

    EXPECT_EQ(WriteFileAtomically(path, "new"), 0);
    EXPECT_EQ(tqtest::readFile(path), QByteArray("new"));
    EXPECT_EQ(modeOf(path), mode_t(0640));

    EXPECT_EQ(WriteFileAtomically(path, "secret", 0600), 0);
    EXPECT_EQ(tqtest::readFile(path), QByteArray("secret"));
    EXPECT_EQ(modeOf(path), mode_t(0600));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("result.txt")});
}

TEST(AtomicFile, AFailureKeepsTheOldFileAndLeavesNothingBehind)
{
    tqtest::TempDir dir;
    EXPECT_EQ(WriteFileAtomically(dir.file("missing/result.txt"), "x"), ENOENT);

    const QString path = dir.file("result.txt");
    tqtest::writeFile(path, "old");
    {
        AtomicFile file;
        ASSERT_EQ(file.open(path, AtomicFile::kKeepPermissions, "part"), 0);
        ASSERT_EQ(file.write("half", 4), 0);
        // The file being written has no name yet.
        EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("result.txt")});
    }  // given up without a commit
    EXPECT_EQ(tqtest::readFile(path), QByteArray("old"));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("result.txt")});
}

TEST(AtomicFile, ANewFileNeverReplacesAnExistingOne)
{
    tqtest::TempDir dir;
    const QString path = dir.file("picture.jpg");
    tqtest::writeFile(path, "first");

    AtomicFile file;
    ASSERT_EQ(file.open(path), 0);
    ASSERT_EQ(file.write("second", 6), 0);
    EXPECT_EQ(file.commitNew(), EEXIST);
    EXPECT_EQ(tqtest::readFile(path), QByteArray("first"));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("picture.jpg")});

    const QString fresh = dir.file("fresh.jpg");
    ASSERT_EQ(file.open(fresh), 0);
    ASSERT_EQ(file.write("third", 5), 0);
    EXPECT_EQ(file.commitNew(), 0);
    EXPECT_EQ(tqtest::readFile(fresh), QByteArray("third"));
    EXPECT_EQ(entries(dir.path()).size(), 2);
}

TEST(AtomicFile, ANameNearTheSystemsLimitGetsItsFileBeside)
{
    // The hidden name repeats the start of the target's: it must stay within
    // the 255 bytes of a name when the target's is, whatever its characters.
    tqtest::TempDir dir;
    struct Row {
        const char* name;
        QString fileName;
    };
    const Row rows[] = {
        {"251 ASCII bytes", QString(247, QLatin1Char('a')) + QStringLiteral(".jpg")},
        {"84 characters of 3 bytes", QString(84, QChar(0x20AC))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = dir.file(row.fileName);
        ASSERT_LE(QFile::encodeName(row.fileName).size(), 255);
        EXPECT_EQ(WriteFileAtomically(path, "data"), 0);
        EXPECT_EQ(tqtest::readFile(path), QByteArray("data"));
        EXPECT_TRUE(QFile::remove(path));
    }
    EXPECT_TRUE(entries(dir.path()).isEmpty());
}

TEST(AtomicFile, AProgramEndedWhileWritingLeavesNothingBeside)
{
    // The file being written has no name: a program ended at that instant,
    // even by SIGKILL, leaves nothing.  On a file system without unnamed
    // files it has its hidden name, which the signals that end a program
    // remove (nothing can after SIGKILL).
    tqtest::TempDir dir;
    const QString path = dir.file("result.txt");
    tqtest::writeFile(path, "old");
    struct Row {
        bool named;
        int sig;
    };
    const Row rows[] = {{false, SIGKILL}, {false, SIGTERM}, {true, SIGTERM}, {true, SIGINT}, {true, SIGHUP}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.named ? "named, " : "unnamed, ") + strsignal(row.sig));
        Probe probe(path, 4 << 20, row.named ? QStringList{QStringLiteral("named")} : QStringList());
        ASSERT_EQ(probe.line(), QStringLiteral("written"));
        EXPECT_EQ(entries(dir.path()).size(), row.named ? 2 : 1);
        EXPECT_TRUE(probe.end(row.sig));
        EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("result.txt")});
        EXPECT_EQ(tqtest::readFile(path), QByteArray("old"));
    }
    // And one that goes on to the end puts its file in place.
    for (const bool named : {false, true}) {
        Probe probe(path, 1000, named ? QStringList{QStringLiteral("named")} : QStringList());
        ASSERT_EQ(probe.line(), QStringLiteral("written"));
        EXPECT_EQ(probe.commit(), QStringLiteral("committed 0"));
        EXPECT_EQ(tqtest::readFile(path), QByteArray(1000, 'n'));
        EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("result.txt")});
        tqtest::writeFile(path, "old");
    }
}

namespace {

// Runs `child` in a program of its own (a fork) that makes its files named
// from the start, as on a file system without unnamed files; once it says
// it is ready (a byte written to the descriptor it is given), ends it with
// SIGTERM.  Whether that signal ended it.
bool endedBySigterm(const std::function<void(int ready)>& child)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        platform::posix::useUnnamedFiles(false);
        child(ready[1]);
        ::_exit(2);
    }
    ::close(ready[1]);
    char c = 0;
    EXPECT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ::kill(pid, SIGTERM);
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
}

// Unfinished files "page1.jpg" to "page<n>.jpg" in `folder`, each holding
// `bytes`; ends the program where one cannot be had.
std::vector<std::unique_ptr<platform::posix::AtomicFile>> pages(const std::string& folder, int n, const char* bytes)
{
    std::vector<std::unique_ptr<platform::posix::AtomicFile>> files;
    for (int k = 1; k <= n; ++k) {
        files.push_back(std::make_unique<platform::posix::AtomicFile>());
        if (files.back()->open(folder + "/page" + std::to_string(k) + ".jpg") != 0
            || files.back()->write(bytes, std::strlen(bytes)) != 0)
            ::_exit(1);
    }
    return files;
}

void sayReady(int fd)
{
    if (::write(fd, "r", 1) != 1)
        ::_exit(1);
}

}  // namespace

TEST(AtomicFile, EveryFileOfAProgramWritingManyAtOnceIsRemovedWhenItIsEnded)
{
    // A program may hold many files unfinished at once (the pages of a
    // document, none put in place until the last is whole).  On a file
    // system without unnamed files each has its hidden name from the start:
    // SIGTERM removes every one of them, however many.
    tqtest::TempDir dir;
    const std::string folder = QFile::encodeName(dir.path()).toStdString();
    EXPECT_TRUE(endedBySigterm([&](int ready) {
        const auto files = pages(folder, 100, "");
        sayReady(ready);
        for (;;)
            ::pause();
    }));
    EXPECT_EQ(entries(dir.path()), QStringList());
}

TEST(AtomicFile, FilesPutInPlaceTogetherAreAllPutInPlaceBeforeSigtermEndsTheProgram)
{
    // Files that go in place one after another (the pages of a document)
    // while termination is held back: SIGTERM coming after the first waits
    // for the last, then ends the program as it would have, with every
    // file new and nothing left beside them; a file held for removal goes.
    tqtest::TempDir dir;
    const std::string folder = QFile::encodeName(dir.path()).toStdString();
    constexpr int kFiles = 20;
    QStringList names;
    for (int k = 1; k <= kFiles; ++k) {
        names << QStringLiteral("page%1.jpg").arg(k);
        tqtest::writeFile(dir.file(names.back()), "old");
    }
    EXPECT_TRUE(endedBySigterm([&](int ready) {
        const auto files = pages(folder, kFiles, "new");
        platform::posix::AtomicFile left;
        if (left.open(folder + "/unfinished.jpg") != 0)
            ::_exit(1);
        platform::posix::TerminationDeferred together;
        sayReady(ready);
        for (const auto& file : files) {
            ::usleep(5000);
            if (file->commit() != 0)
                ::_exit(1);
        }
    }));
    for (const QString& name : names)
        EXPECT_EQ(tqtest::readFile(dir.file(name)), QByteArray("new")) << name.toStdString();
    names.sort();
    EXPECT_EQ(entries(dir.path()), names);
}

TEST(AtomicFile, ATargetThatMayBeWrittenButNotReplacedGetsTheWholeFileCopiedIn)
{
    // Run as a user without privileges, on files of another user's (root's
    // here): a folder that takes no new file, and a shared folder with the
    // sticky bit where the user may create files but not replace the other
    // user's.
    const QStringList user = tqtest::asOtherUser();
    if (user.isEmpty())
        GTEST_SKIP() << "no user without privileges to run as here";
    tqtest::TempDir dir;
    const QString cache = otherUsersCacheIn(dir);
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
    const QByteArray old("an earlier file\n");
    // Root's file "shared.pdf" holding `old`, of mode `fileMode`, in the
    // folder `name` of mode `folderMode`: its path.
    const auto sharedFile = [&](const QString& name, mode_t fileMode, mode_t folderMode) {
        const QString folder = dir.file(name), path = folder + QStringLiteral("/shared.pdf");
        QDir().mkpath(folder);
        tqtest::writeFile(path, old);
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), fileMode), 0);
        EXPECT_EQ(::chmod(QFile::encodeName(folder).constData(), folderMode), 0);
        return path;
    };
    // The folder of `path` opened again to the test.
    const auto reopen = [](const QString& path) { ::chmod(QFile::encodeName(QFileInfo(path).path()).constData(), 0755); };
    struct Row {
        const char* name;
        mode_t folder, file;
        const char* options;
        const char* answer;  // to "commit"; opening's error where it comes at once
        bool written;
    };
    const Row rows[] = {
        {"folder 555, file 666", 0555, 0666, "inplace", "committed 0", true},
        {"folder 555, file 666, nothing in place", 0555, 0666, "", "error 13", false},
        {"folder 555, file 666, no locks on the file system", 0555, 0666, "inplace nolocks", "committed 0", true},
        {"folder 555, file 444", 0555, 0444, "inplace", "error 13", false},
        {"folder 1777, file 666", 01777, 0666, "inplace", "committed 0", true},
        {"folder 1777, file 666, named", 01777, 0666, "inplace named", "committed 0", true},
        {"folder 1777, file 644", 01777, 0644, "inplace", "error 13", false},
        {"folder 1777, file 666, nothing in place", 01777, 0666, "", "committed 1", false},
        {"folder 1777, file 666, no locks on the file system", 01777, 0666, "inplace nolocks", "committed 0", true},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = sharedFile(QStringLiteral("f%1").arg(++n), row.file, row.folder);
        const QString folder = QFileInfo(path).path();
        const ino_t inode = inodeOf(path);
        const QStringList options = QString::fromLatin1(row.options).split(QLatin1Char(' '), Qt::SkipEmptyParts);

        // Ended before its file is put in place: the target is as it was.
        {
            Probe probe(path, 1 << 20, options, user);
            const QString first = probe.line();
            if (first == QLatin1String("written")) {
                EXPECT_TRUE(probe.end(options.contains(QStringLiteral("named")) ? SIGTERM : SIGKILL));
            }
            EXPECT_EQ(tqtest::readFile(path), old);
        }
        Probe probe(path, 1 << 20, options, user);
        const QString first = probe.line();
        const QString answer = first == QLatin1String("written") ? probe.commit() : first;
        EXPECT_EQ(answer, QLatin1String(row.answer));
        if (row.written) {
            EXPECT_EQ(tqtest::readFile(path), QByteArray(1 << 20, 'n'));
            EXPECT_EQ(inodeOf(path), inode);  // the same file, its owner and mode kept
            EXPECT_EQ(QFileInfo(path).ownerId(), 0u);
            EXPECT_EQ(QFileInfo(path).permissions() & QFileDevice::WriteOther, QFileDevice::WriteOther);
        } else {
            EXPECT_EQ(tqtest::readFile(path), old);
        }
        EXPECT_EQ(entries(folder), QStringList{QStringLiteral("shared.pdf")});
        EXPECT_EQ(entries(cache), QStringList());
        reopen(path);
    }

    // Killed while the whole file is copied into another user's file in a
    // sticky folder: whatever the instant, nothing is left beside it.  The
    // file never has a name there that a kill could leave: no entry comes
    // into the folder while it is written and put in place, also where the
    // file system has no unnamed files.
    {
        const QString path = sharedFile(QStringLiteral("sticky"), 0666, 01777);
        const QString folder = QFileInfo(path).path();
        for (const char* options : {"inplace", "inplace named"}) {
            SCOPED_TRACE(options);
            const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            ASSERT_GE(watch, 0);
            ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO), 0);
            Probe probe(path, 32 << 20, QString::fromLatin1(options).split(QLatin1Char(' ')), user);
            ASSERT_EQ(probe.line(), QStringLiteral("written"));
            EXPECT_EQ(probe.commit(), QStringLiteral("committed 0"));
            char events[4096];
            EXPECT_LT(::read(watch, events, sizeof events), 0) << "an entry came into the folder";
            ::close(watch);
            EXPECT_EQ(tqtest::readFile(path), QByteArray(32 << 20, 'n'));
            EXPECT_EQ(entries(cache), QStringList());
        }
        for (const int ms : {1, 5, 20, 60}) {
            SCOPED_TRACE(ms);
            Probe probe(path, 32 << 20, {QStringLiteral("inplace")}, user);
            ASSERT_EQ(probe.line(), QStringLiteral("written"));
            probe.sendCommit();
            QThread::msleep(ms);
            probe.end(SIGKILL);
            EXPECT_EQ(entries(folder), QStringList{QStringLiteral("shared.pdf")});
        }
        reopen(path);
    }

    // No folder on disk for the file to be made whole in (the user's cache
    // folder unusable, /var/tmp in memory): the target's folder's refusal
    // is the reason, never a missing folder.
    {
        const QString path = sharedFile(QStringLiteral("nocache"), 0666, 0555);
        qputenv("XDG_CACHE_HOME", "/proc/nowhere");
        const QStringList inNamespace{QStringLiteral("unshare"), QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                                      QStringLiteral("mount -t tmpfs tqtest /var/tmp && exec \"$@\""), QStringLiteral("sh")};
        if (QProcess::execute(inNamespace.front(), inNamespace.mid(1) << QStringLiteral("true")) == 0) {
            Probe probe(path, 1000, {QStringLiteral("inplace")}, inNamespace + user);
            EXPECT_EQ(probe.line(), QStringLiteral("error %1").arg(EACCES));
        }
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
        EXPECT_EQ(tqtest::readFile(path), old);
        reopen(path);
    }

    // One writer at a time: a target another holds is refused at once.
    const QString path = sharedFile(QStringLiteral("held"), 0666, 0555);
    const int held = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(platform::posix::lockWholeFile(held, false), 0);
    {
        Probe probe(path, 1000, {QStringLiteral("inplace")}, user);
        EXPECT_EQ(probe.line(), QStringLiteral("error %1").arg(EBUSY));
    }
    ::close(held);
    EXPECT_EQ(tqtest::readFile(path), old);
    reopen(path);
    qunsetenv("XDG_CACHE_HOME");
}

TEST(AtomicFile, AFileTheUserNamedIsTheOneTheLinksAtItsNameLeadTo)
{
    using Posix = platform::posix::AtomicFile;
    tqtest::TempDir dir;
    const QString a = dir.file(QStringLiteral("a")), b = dir.file(QStringLiteral("b"));
    QDir().mkpath(a);
    QDir().mkpath(b);
    const auto link = [](const QString& to, const QString& at) {
        ASSERT_EQ(::symlink(QFile::encodeName(to).constData(), QFile::encodeName(at).constData()), 0);
    };
    tqtest::writeFile(a + QStringLiteral("/f.txt"), "old");
    tqtest::writeFile(b + QStringLiteral("/far.txt"), "old");
    ASSERT_EQ(::mkfifo(QFile::encodeName(a + QStringLiteral("/fifo")).constData(), 0666), 0);
    link(QStringLiteral("f.txt"), a + QStringLiteral("/to-file"));
    link(QStringLiteral("new.txt"), a + QStringLiteral("/dangling"));
    link(QStringLiteral("../b/hop"), a + QStringLiteral("/chain"));
    link(b + QStringLiteral("/far.txt"), b + QStringLiteral("/hop"));
    link(QStringLiteral("fifo"), a + QStringLiteral("/to-fifo"));
    link(QStringLiteral("../b"), a + QStringLiteral("/to-folder"));
    link(QStringLiteral("../nowhere/x.txt"), a + QStringLiteral("/to-missing"));
    link(QStringLiteral("loop2"), a + QStringLiteral("/loop1"));
    link(QStringLiteral("loop1"), a + QStringLiteral("/loop2"));
    const QStringList links{QStringLiteral("to-file"), QStringLiteral("dangling"), QStringLiteral("chain"), QStringLiteral("to-fifo"),
                            QStringLiteral("to-folder"), QStringLiteral("to-missing"), QStringLiteral("loop1"), QStringLiteral("loop2")};
    QMap<QString, QString> before;
    for (const QString& name : links)
        before[name] = QFile::symLinkTarget(a + QLatin1Char('/') + name);

    struct Row {
        const char* name;  // in folder a
        int error;
        QString written;    // the file that gets the bytes
        QString errorPath;  // what the error names, when not the target
    };
    const Row rows[] = {
        {"to-file", 0, a + QStringLiteral("/f.txt"), {}},
        {"dangling", 0, a + QStringLiteral("/new.txt"), {}},
        {"chain", 0, b + QStringLiteral("/far.txt"), {}},
        {"to-fifo", EINVAL, {}, {}},
        {"to-folder", EISDIR, {}, {}},
        {"to-missing", ENOENT, {}, QFileInfo(dir.path()).canonicalFilePath() + QStringLiteral("/nowhere")},
        {"loop1", ELOOP, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Posix file;
        const int err = file.open(QFile::encodeName(a + QLatin1Char('/') + QLatin1String(row.name)).toStdString(),
                                  Posix::kKeepPermissions, "tmp", Posix::Target::NamedByUser);
        EXPECT_EQ(err, row.error);
        EXPECT_EQ(QString::fromStdString(file.errorPath()), row.errorPath);
        if (err == 0) {
            EXPECT_EQ(file.target(), QFile::encodeName(row.written).toStdString());
            EXPECT_EQ(file.write("new", 3), 0);
            EXPECT_EQ(file.commit(), 0);
            EXPECT_EQ(tqtest::readFile(row.written), QByteArray("new"));
        }
        for (const QString& name : links)
            EXPECT_EQ(QFile::symLinkTarget(a + QLatin1Char('/') + name), before[name]) << name.toStdString();
        EXPECT_TRUE(QFileInfo(a + QStringLiteral("/fifo")).isFile() == false && QFileInfo::exists(a + QStringLiteral("/fifo")));
        for (const QString& folder : {a, b})
            for (const QString& entry : entries(folder))
                EXPECT_FALSE(entry.startsWith(QLatin1Char('.'))) << entry.toStdString();
    }

    // The program's own files are replaced at their name, a link there too.
    ASSERT_EQ(WriteFileAtomically(a + QStringLiteral("/to-file"), "own"), 0);
    EXPECT_FALSE(QFileInfo(a + QStringLiteral("/to-file")).isSymLink());
    EXPECT_EQ(tqtest::readFile(a + QStringLiteral("/f.txt")), QByteArray("new"));
}

TEST(AtomicFile, ALinkInASharedFolderIsFollowedOnlyWhereTheSystemWouldFollowIt)
{
    // Links at the name, along a chain and as a folder on the way, owned by
    // the user (this process), by the shared folder's owner or by another
    // user: another user's link at the end of a name or of a chain, in a
    // folder with the sticky bit that every user may write, is refused,
    // whatever the machine's own setting; one met as a folder on the way is
    // followed, as the system follows it, also where the link at the end
    // is reached through another user's link to its folder (and a new file
    // there is made).
    if (::geteuid() != 0)
        GTEST_SKIP() << "links of other users cannot be made here";
    using Posix = platform::posix::AtomicFile;
    constexpr uid_t kFolderOwner = 65532, kOther = 65533;
    tqtest::TempDir dir;
    const QString home = dir.file(QStringLiteral("home")), notes = home + QStringLiteral("/notes.txt");
    const QString shared = dir.file(QStringLiteral("shared")), open = dir.file(QStringLiteral("open"));
    const QString plain = dir.file(QStringLiteral("plain")), pub = dir.file(QStringLiteral("pub"));
    for (const QString& folder : {home, shared, open, plain, pub})
        QDir().mkpath(folder);
    ::chmod(QFile::encodeName(pub).constData(), 01777);
    ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), kFolderOwner, kFolderOwner), 0);
    ::chmod(QFile::encodeName(shared).constData(), 01777);
    ::chmod(QFile::encodeName(open).constData(), 0777);
    const auto link = [](const QString& to, const QString& at, uid_t owner) {
        ASSERT_EQ(::symlink(QFile::encodeName(to).constData(), QFile::encodeName(at).constData()), 0);
        ASSERT_EQ(::lchown(QFile::encodeName(at).constData(), owner, owner), 0);
    };
    link(notes, shared + QStringLiteral("/own"), ::geteuid());
    link(notes, shared + QStringLiteral("/owners"), kFolderOwner);
    link(notes, shared + QStringLiteral("/others"), kOther);
    link(notes, open + QStringLiteral("/others"), kOther);
    link(QStringLiteral("../shared/others"), plain + QStringLiteral("/chain"), ::geteuid());
    link(home, shared + QStringLiteral("/to-home"), kOther);
    link(shared, pub + QStringLiteral("/to-shared"), kOther);

    const QString newFile = shared + QStringLiteral("/new.txt");
    const struct {
        const char* name;
        int error;
        QString written;  // where the file goes when it is written
    } rows[] = {
        {"shared/own", 0, notes},
        {"shared/owners", 0, notes},
        {"shared/others", EACCES, {}},
        {"open/others", 0, notes},
        {"plain/chain", EACCES, {}},
        {"shared/to-home/notes.txt", 0, notes},
        {"pub/to-shared/others", EACCES, {}},
        {"pub/to-shared/new.txt", 0, newFile},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tqtest::writeFile(notes, "old");
        const std::string name = QFile::encodeName(dir.file(QLatin1String(row.name))).toStdString();
        Posix file;
        const int err = file.open(name, Posix::kKeepPermissions, "tmp", Posix::Target::NamedByUser);
        EXPECT_EQ(err, row.error);
        if (err == 0) {
            EXPECT_EQ(file.write("new", 3), 0);
            EXPECT_EQ(file.commit(), 0);
            EXPECT_EQ(QFileInfo(QFile::decodeName(QByteArray::fromStdString(file.target()))).canonicalFilePath(),
                      QFileInfo(row.written).canonicalFilePath());
            EXPECT_EQ(tqtest::readFile(row.written), QByteArray("new"));
            QFile::remove(newFile);
        } else {
            EXPECT_EQ(file.target(), name);  // what the error names: the name given
            EXPECT_EQ(tqtest::readFile(notes), QByteArray("old"));
        }
        EXPECT_EQ(entries(home), QStringList{QStringLiteral("notes.txt")});
        EXPECT_EQ(entries(shared), (QStringList{QStringLiteral("others"), QStringLiteral("own"), QStringLiteral("owners"),
                                                QStringLiteral("to-home")}));
        EXPECT_TRUE(QFileInfo(shared + QStringLiteral("/own")).isSymLink());
    }
}

TEST(AtomicFile, ALinkThatComesWhileTheNameIsLookedAtIsJudgedBeforeItIsFollowed)
{
    // Another user makes and removes a link at a name in a shared folder
    // with the sticky bit, over and over, while the name is followed: at no
    // instant does the name lead to the user's file.
    if (::geteuid() != 0)
        GTEST_SKIP() << "links of other users cannot be made here";
    constexpr uid_t kOther = 65533;
    tqtest::TempDir dir;
    const std::string notes = QFile::encodeName(dir.file(QStringLiteral("notes.txt"))).toStdString();
    const QString shared = dir.file(QStringLiteral("shared"));
    QDir().mkpath(shared);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    ::chmod(QFile::encodeName(shared).constData(), 01777);
    const std::string at = QFile::encodeName(shared + QStringLiteral("/l.txt")).toStdString();
    const pid_t other = ::fork();
    if (other == 0) {
        if (::setresgid(kOther, kOther, kOther) != 0 || ::setresuid(kOther, kOther, kOther) != 0)
            ::_exit(1);
        for (int n = 0; n < 2000000; ++n) {
            (void)::symlink(notes.c_str(), at.c_str());
            (void)::unlink(at.c_str());
        }
        ::_exit(0);
    }
    ASSERT_GT(other, 0);
    int followed = 0, seen = 0;
    for (int n = 0; n < 200000 && followed == 0; ++n) {
        int err = 0;
        const std::string target = platform::posix::followLinks(at, err);
        followed += err == 0 && target == notes;
        seen += err == EACCES;
    }
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    EXPECT_EQ(followed, 0);
    EXPECT_GT(seen, 0) << "the link was never there when looked at";
}

TEST(AtomicFile, ANameIsLookedAtAsOpenLooksAtItWithoutAFileThatHasANameBeingMade)
{
    // check() answers as open() for every kind of name a user without
    // privileges may give, and no name comes into the folders meanwhile,
    // also where the file system has no unnamed files: a crash at that
    // instant can leave nothing.
    if (::geteuid() != 0)
        GTEST_SKIP() << "no user without privileges to run as here";
    tqtest::TempDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QString open = dir.file(QStringLiteral("open")), closed = dir.file(QStringLiteral("closed"));
    QDir().mkpath(open);
    QDir().mkpath(closed);
    tqtest::writeFile(closed + QStringLiteral("/theirs.txt"), "old");
    tqtest::writeFile(closed + QStringLiteral("/kept.txt"), "old");
    ::chmod(QFile::encodeName(closed + QStringLiteral("/theirs.txt")).constData(), 0666);
    ::chmod(QFile::encodeName(closed + QStringLiteral("/kept.txt")).constData(), 0644);
    ::chmod(QFile::encodeName(open).constData(), 0777);
    ::chmod(QFile::encodeName(closed).constData(), 0555);
    struct Row {
        const char* name;
        QString path;
        int error;
        bool inPlace;
    };
    const Row rows[] = {
        {"a new file in a folder open to the user", open + QStringLiteral("/new.txt"), 0, false},
        {"another's file the user may write, in a closed folder", closed + QStringLiteral("/theirs.txt"), 0, true},
        {"another's file the user may not write", closed + QStringLiteral("/kept.txt"), EACCES, false},
        {"a new file in a closed folder", closed + QStringLiteral("/new.txt"), EACCES, false},
        {"a folder that is not there", dir.file(QStringLiteral("gone/new.txt")), ENOENT, false},
    };
    // What `look` gives as a user without privileges: the errno, and 100
    // more where the target is written in place.
    const auto asTheUser = [](bool unnamed, const std::function<int()>& look) {
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setresgid(tqtest::kOtherUser, tqtest::kOtherUser, tqtest::kOtherUser) != 0 ||
                ::setresuid(tqtest::kOtherUser, tqtest::kOtherUser, tqtest::kOtherUser) != 0)
                ::_exit(255);
            platform::posix::useUnnamedFiles(unnamed);
            ::_exit(look());
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    for (const bool unnamed : {true, false}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (unnamed ? "" : ", no unnamed files"));
            const std::string path = QFile::encodeName(row.path).toStdString();
            const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            ASSERT_GE(watch, 0);
            for (const QString& folder : {open, closed})
                ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO), 0);
            const int checked = asTheUser(unnamed, [&] {
                platform::posix::AtomicFile file;
                const int err = file.check(path);
                return err + (file.writesInPlace() ? 100 : 0);
            });
            char events[4096];
            EXPECT_LT(::read(watch, events, sizeof events), 0) << "a name came into a folder";
            ::close(watch);
            EXPECT_EQ(checked, row.error + (row.inPlace ? 100 : 0));
            const int opened = asTheUser(unnamed, [&] {
                platform::posix::AtomicFile file;
                const int err = file.open(path, platform::posix::AtomicFile::kKeepPermissions, "tmp",
                                          platform::posix::AtomicFile::Target::NamedByUser);
                return err + (file.writesInPlace() ? 100 : 0);
            });
            EXPECT_EQ(opened, checked);
        }
    }
    EXPECT_EQ(entries(open), QStringList());
    EXPECT_EQ(entries(closed), (QStringList{QStringLiteral("kept.txt"), QStringLiteral("theirs.txt")}));
    ::chmod(QFile::encodeName(closed).constData(), 0755);
}

TEST(AtomicFile, AScratchFolderOutOfRoomHandsTheFileOnToTheNext)
{
    // A target in a folder that takes no new file is made whole in the
    // user's cache folder, then in /var/tmp; a disk made full there (a
    // preloaded library) passes the file on to the next folder with room,
    // and where none has any, the error names the last folder without; a
    // next folder that cannot take the file for another reason gives that
    // reason.
    const QStringList user = tqtest::asOtherUser();
    if (user.isEmpty())
        GTEST_SKIP() << "no user without privileges to run as here";
    tqtest::TempDir dir;
    const QString cache = otherUsersCacheIn(dir), folder = dir.file(QStringLiteral("shared"));
    // A name of this run's own: /var/tmp is every program's.
    const QString name = QStringLiteral("shared-%1.pdf").arg(::getpid());
    const QString path = folder + QLatin1Char('/') + name;
    QDir().mkpath(folder);
    const QByteArray old("an earlier file\n");
    tqtest::writeFile(path, old);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    const auto ours = [&] {
        QStringList left;
        for (const QString& entry : entries(QStringLiteral("/var/tmp")))
            if (entry.startsWith(QLatin1Char('.') + name + QLatin1Char('.')))
                left << entry;
        return left;
    };
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
    qputenv("LD_PRELOAD", TQ_FULL_FOLDER);
    qputenv("TQ_FULL_AFTER", "300000");
    struct Row {
        const char* name;
        QString full;
        const char* options;
        QString answer;
    };
    const QString fullCache = QFileInfo(cache).absoluteFilePath();
    const Row rows[] = {
        {"cache full", fullCache, "inplace", QStringLiteral("committed 0")},
        {"cache full, named", fullCache, "inplace named", QStringLiteral("committed 0")},
        {"cache and /var/tmp full", fullCache + QStringLiteral(":/var/tmp"), "inplace",
         QStringLiteral("error %1 /var/tmp").arg(ENOSPC)},
        // /var/tmp takes no file (the program is out of descriptors): that
        // is the reason, not the cache folder's want of room.
        {"cache full, /var/tmp takes no file", fullCache, "inplace nofiles", QStringLiteral("error %1").arg(EMFILE)},
        // Made whole in /var/tmp, the file meets a full disk at its target:
        // the error is the target's, not the cache folder's passed over.
        {"cache and the target's disk full", fullCache + QLatin1Char(':') + QFileInfo(folder).absoluteFilePath(),
         "inplace", QStringLiteral("committed %1").arg(ENOSPC)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        qputenv("TQ_FULL_FOLDERS", QFile::encodeName(row.full));
        if (QByteArray(row.options).contains("nofiles"))
            qputenv("TQ_NO_FILES_IN", "/var/tmp");
        else
            qunsetenv("TQ_NO_FILES_IN");
        Probe probe(path, 1 << 20, QString::fromLatin1(row.options).split(QLatin1Char(' ')), user);
        const QString first = probe.line();
        EXPECT_EQ(first == QLatin1String("written") ? probe.commit() : first, row.answer);
        if (row.answer == QLatin1String("committed 0")) {
            EXPECT_EQ(tqtest::readFile(path), QByteArray(1 << 20, 'n'));
        } else if (first != QLatin1String("written")) {
            EXPECT_EQ(tqtest::readFile(path), old);
        }
        EXPECT_EQ(entries(folder), QStringList{name});
        EXPECT_EQ(entries(cache), QStringList());
        EXPECT_EQ(ours(), QStringList());
        tqtest::writeFile(path, old);
    }
    qunsetenv("LD_PRELOAD");
    qunsetenv("TQ_FULL_FOLDERS");
    qunsetenv("TQ_FULL_AFTER");
    qunsetenv("TQ_NO_FILES_IN");
    qunsetenv("XDG_CACHE_HOME");
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

TEST(AtomicFile, ANameNamedForTheUserNeverLeadsIntoAnotherUsersFile)
{
    // A name the program gives for the user (a page after the first): as a
    // user without privileges, another user's link there is refused, even
    // in a folder where the system would follow it, and so is another
    // user's file every user may write in a shared folder with the sticky
    // bit, also one put there after the name was looked at (between
    // check() and commitCopyOf()).  The user's own link is followed, and
    // another user's file at a name the user gave is written in place.
    if (::geteuid() != 0)
        GTEST_SKIP() << "no user without privileges to run as here";
    constexpr uid_t kOther = 65533;
    using Target = platform::posix::AtomicFile::Target;
    tqtest::TempDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QString pub = dir.file(QStringLiteral("pub")), theirs = dir.file(QStringLiteral("theirs")),
                  home = dir.file(QStringLiteral("home"));
    for (const QString& folder : {pub, theirs, home})
        QDir().mkpath(folder);
    ::chmod(QFile::encodeName(pub).constData(), 01777);
    ::chown(QFile::encodeName(theirs).constData(), kOther, kOther);
    ::chmod(QFile::encodeName(theirs).constData(), 0555);
    ::chown(QFile::encodeName(home).constData(), tqtest::kOtherUser, tqtest::kOtherUser);
    const QString secret = home + QStringLiteral("/secret");
    tqtest::writeFile(secret, "private");
    ::chown(QFile::encodeName(secret).constData(), tqtest::kOtherUser, tqtest::kOtherUser);
    ::chmod(QFile::encodeName(secret).constData(), 0600);
    // A link at `path` to the user's secret, owned by `owner`.
    const auto link = [&](const QString& path, uid_t owner) {
        ASSERT_EQ(::symlink(QFile::encodeName(secret).constData(), QFile::encodeName(path).constData()), 0);
        ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), owner, owner), 0);
    };
    // Another user's file every user may write at `path`.
    const auto plant = [&](const QString& path) {
        tqtest::writeFile(path, "theirs");
        ::chown(QFile::encodeName(path).constData(), kOther, kOther);
        ::chmod(QFile::encodeName(path).constData(), 0666);
    };
    link(theirs + QStringLiteral("/r__5.jpg"), kOther);
    link(pub + QStringLiteral("/own__5.jpg"), tqtest::kOtherUser);
    plant(pub + QStringLiteral("/r__2.jpg"));
    plant(pub + QStringLiteral("/r.jpg"));
    struct Row {
        const char* name;
        QString path;
        Target target;
        bool plantAfterCheck;
        int error;
    };
    const Row rows[] = {
        {"another user's link in their folder", theirs + QStringLiteral("/r__5.jpg"), Target::NamedForUser, false, EACCES},
        {"the user's own link", pub + QStringLiteral("/own__5.jpg"), Target::NamedForUser, false, 0},
        {"another user's file in a shared folder", pub + QStringLiteral("/r__2.jpg"), Target::NamedForUser, false, EACCES},
        {"another user's file put there after the look", pub + QStringLiteral("/r__3.jpg"), Target::NamedForUser, true, EACCES},
        {"another user's file at the name the user gave", pub + QStringLiteral("/r.jpg"), Target::NamedByUser, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QFileInfo before(row.path);
        int go[2], looked[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(looked), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setresgid(tqtest::kOtherUser, tqtest::kOtherUser, tqtest::kOtherUser) != 0 ||
                ::setresuid(tqtest::kOtherUser, tqtest::kOtherUser, tqtest::kOtherUser) != 0)
                ::_exit(255);
            platform::posix::AtomicFile file;
            const int checked = file.check(QFile::encodeName(row.path).toStdString(), row.target);
            char c = 0;
            if (::write(looked[1], "l", 1) != 1 || ::read(go[0], &c, 1) != 1)
                ::_exit(254);
            if (checked != 0)
                ::_exit(checked);
            FILE* page = ::tmpfile();
            if (!page || ::fputs("new page", page) < 0 || ::fflush(page) != 0)
                ::_exit(253);
            ::_exit(file.commitCopyOf(::fileno(page), 0, 8));
        }
        char c = 0;
        ASSERT_EQ(::read(looked[0], &c, 1), 1);
        if (row.plantAfterCheck)
            plant(row.path);
        ASSERT_EQ(::write(go[1], "g", 1), 1);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        for (int fd : {go[0], go[1], looked[0], looked[1]})
            ::close(fd);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), row.error);
        // The file written: where the user's own link leads, or the name.
        const QString written = QFileInfo(row.path).isSymLink() ? secret : row.path;
        if (row.error != 0) {
            EXPECT_EQ(tqtest::readFile(secret), "private");
            EXPECT_EQ(tqtest::readFile(written), written == secret ? "private" : "theirs");
        } else {
            EXPECT_EQ(tqtest::readFile(written), "new page");
        }
        tqtest::writeFile(secret, "private");
    }
}
