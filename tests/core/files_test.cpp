/*
 * Checks the file and process helpers by what they leave behind. Each test builds files, folders,
 * FIFOs or links in a TempDir, calls a helper, and checks one of three things: the value it
 * returns, the error number `tqtest::errorNumberOf` catches, or the state of the disk. Tests that
 * change the data folder, the system folder setting or `TQ_SYSTEM_DIR` put them back themselves. A
 * few checks depend on the effective user id, since root reads files whose permissions are 0.
 */
#include "core/files.h"
#include "core/globals.h"
#include "platform/base/error.h"
#include "platform/base/volumeserial.h"
#include "platform/posix/signals.h"
#include "support/testutil.h"
#include "support/writesignalsprobe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTimer>

#include "support/qstringprinter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Modulo;
using tqtest::TempDir;

namespace {

// Restores gCaminhoDados after a test changes it.
struct DataFolderGuard {
    // The folder is copied when the guard is built, so the guard has to be declared before the
    // test changes `gCaminhoDados`.
    QString saved = gCaminhoDados;
    // Restoring in the destructor also covers an ASSERT that leaves the test early.
    ~DataFolderGuard() { gCaminhoDados = saved; }
};

}  // namespace

TEST(Files, ProgramFolderWithAndWithoutBar)
{
    const QString app = QCoreApplication::applicationDirPath();
    EXPECT_EQ(ObtemCaminhoApp(false), app);
    // With true, exactly one '/' is appended to the program folder.
    EXPECT_EQ(ObtemCaminhoApp(true), app + QLatin1Char('/'));
}

TEST(Files, ArquivoExisteOnlyForReadableFiles)
{
    TempDir dir;
    // An empty file still counts as existing, so `ArquivoExiste` is not checking the size.
    tqtest::writeFile(dir.file("empty.txt"), {});
    tqtest::writeFile(dir.file("locked.txt"), "x");
    ::chmod(QFile::encodeName(dir.file("locked.txt")).constData(), 0);
    QDir(dir.path()).mkdir("folder");

    EXPECT_TRUE(ArquivoExiste(dir.file("empty.txt")));
    // A folder is not a file, with or without a trailing slash.
    EXPECT_FALSE(ArquivoExiste(dir.file("folder")));
    EXPECT_FALSE(ArquivoExiste(dir.file("folder") + "/"));
    EXPECT_FALSE(ArquivoExiste(dir.file("missing.txt")));
    EXPECT_FALSE(ArquivoExiste(QString()));
    // Neither a FIFO (opening it to read would wait for a writer) nor a
    // device is a file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.file("fifo")).constData(), 0600), 0);
    EXPECT_FALSE(ArquivoExiste(dir.file("fifo")));
    EXPECT_FALSE(ArquivoExiste(QStringLiteral("/dev/null")));
    // Permissions of 0 do not stop root, so the locked file only fails for other users.
    if (::geteuid() != 0) {  // root reads anything
        EXPECT_FALSE(ArquivoExiste(dir.file("locked.txt")));
    }

    EXPECT_TRUE(PastaExiste(dir.file("folder")));
    EXPECT_TRUE(PastaExiste(dir.file("folder") + "/"));
    // `PastaExiste` is expected to be true for a plain file as well, not only for a folder.
    EXPECT_TRUE(PastaExiste(dir.file("empty.txt")));
    EXPECT_FALSE(PastaExiste(dir.file("missing")));
}

TEST(Files, LeArquivoReturnsTheWholeContentAsWindows1252)
{
    TempDir dir;
    tqtest::writeFile(dir.file("cfg.txt"), "P|1||\r\n");
    EXPECT_EQ(LeArquivo(dir.file("cfg.txt")), QStringLiteral("P|1||\r\n"));
    tqtest::writeFile(dir.file("acc.txt"), "Vedac\xE3o \x80 5\n\n");
    // Under Windows-1252 the byte 0xE3 reads as 'ã' and 0x80 reads as '€', and the blank lines at
    // the end are kept.
    EXPECT_EQ(LeArquivo(dir.file("acc.txt")), QStringLiteral("Vedacão € 5\n\n"));
    // The bytes come back exactly as written, with no decoding.
    EXPECT_EQ(LeArquivoBytes(dir.file("acc.txt")), QByteArray("Vedac\xE3o \x80 5\n\n"));
}

TEST(Files, LeArquivoOfAMissingFileRaisesAndCreatesNothing)
{
    TempDir dir;
    const QString missing = dir.file("nothing.txt");
    EXPECT_EQ(tqtest::errorNumberOf([&] { LeArquivo(missing); }), platform::errors::FileNotFound);
    // Opening for reading must not create the missing file.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(tqtest::errorNumberOf([&] { LeArquivo(dir.file("no/such/folder.txt")); }), platform::errors::PathNotFound);
    // For a folder, only a non-zero error is expected; the exact number is not pinned.
    EXPECT_NE(tqtest::errorNumberOf([&] { LeArquivo(dir.path()); }), 0);
    // The folder reached through another user's link in a shared folder
    // with the sticky bit (which the system refuses to follow as the end of
    // a name where it guards shared folders) is there: the file is missing.
    if (::geteuid() == 0) {
        const QString pub = dir.file("pub"), link = pub + "/link";
        QDir().mkpath(dir.file("real"));
        QDir().mkpath(pub);
        ::chmod(QFile::encodeName(pub).constData(), 01777);
        ASSERT_EQ(::symlink("../real", QFile::encodeName(link).constData()), 0);
        // `lchown` changes the owner of the link itself, which makes it another user's link in the
        // sticky folder.
        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 65533, 65533), 0);
        EXPECT_EQ(tqtest::errorNumberOf([&] { LeArquivo(link + "/nothing.txt"); }), platform::errors::FileNotFound);
    }
}

TEST(Files, ExcluiArquivoRemovesReadOnlyFilesAndIgnoresMissingOnes)
{
    TempDir dir;
    const QString f = dir.file("ro.txt");
    tqtest::writeFile(f, "x");
    // The file is readable only by its owner, and `ExcluiArquivo` still has to remove it.
    QFile::setPermissions(f, QFileDevice::ReadOwner);
    ExcluiArquivo(f);
    EXPECT_FALSE(QFileInfo::exists(f));
    // Deleting a file that is already gone, or that never existed, raises nothing.
    EXPECT_NO_THROW(ExcluiArquivo(f));
    EXPECT_NO_THROW(ExcluiArquivo(dir.file("never.txt")));
}

TEST(Files, CriaPastasCreatesTheFoldersOfARelativePath)
{
    TempDir dir;
    QDir(dir.path()).mkdir("A");
    const QString base = dir.file("A/");

    // With true, the last component is a file name: its folders are made but it is not.
    CriaPastas(base, "B/C/file.txt", true);
    EXPECT_TRUE(QFileInfo(dir.file("A/B")).isDir());
    EXPECT_TRUE(QFileInfo(dir.file("A/B/C")).isDir());
    EXPECT_FALSE(QFileInfo::exists(dir.file("A/B/C/file.txt")));

    // With false, every component becomes a folder, and backslashes split the path like slashes.
    CriaPastas(base, "B\\C\\file.txt", false);  // backslashes of stored names
    EXPECT_TRUE(QFileInfo(dir.file("A/B/C/file.txt")).isDir());

    // A relative path never leaves its base.
    EXPECT_EQ(tqtest::errorNumberOf([&] { CriaPastas(base, "../escape/x", false); }), 75);
    // A ".." that climbs above the base after first going down is refused with 75, just as an
    // absolute path is.
    EXPECT_EQ(tqtest::errorNumberOf([&] { CriaPastas(base, "B/../../escape", false); }), 75);
    EXPECT_EQ(tqtest::errorNumberOf([&] { CriaPastas(base, "/tmp/abs", false); }), 75);
    // The refusal happens before any folder is made.
    EXPECT_FALSE(QFileInfo::exists(dir.file("escape")));

    // A file in the way of a folder is an error that reaches the caller.
    tqtest::writeFile(dir.file("A/plain"), "x");
    // A plain file where a folder is needed gives a non-zero error instead of being skipped.
    EXPECT_NE(tqtest::errorNumberOf([&] { CriaPastas(base, "plain/sub", false); }), 0);
}

TEST(Files, SystemAndTemporaryFolders)
{
    const QString app = ObtemCaminhoApp(true);
    // Both "WINDOWS" and an empty name resolve to the program folder.
    EXPECT_EQ(ObtemPastaSistema("WINDOWS", true), app);
    EXPECT_EQ(ObtemPastaSistema("", false), ObtemCaminhoApp(false));

    TempDir dir;
    DefinePastaSistema(dir.path());
    // The name is matched with surrounding spaces trimmed and in any case. `DefinePastaSistema`
    // takes precedence, then `TQ_SYSTEM_DIR`, then the fixed default.
    EXPECT_EQ(ObtemPastaSistema(" system ", true), dir.pathSlash());
    EXPECT_EQ(ObtemPastaSistema("SYSTEM", false), dir.path());
    DefinePastaSistema({});
    qputenv("TQ_SYSTEM_DIR", QFile::encodeName(dir.path()));
    EXPECT_EQ(ObtemPastaSistema("SYSTEM", true), dir.pathSlash());
    qunsetenv("TQ_SYSTEM_DIR");
    EXPECT_EQ(ObtemPastaSistema("SYSTEM", true), QStringLiteral("/etc/xdg/NorvaleInformatica/"));

    const QString temp = ObtemPastaSistema("temp", true);
    ASSERT_TRUE(temp.endsWith('/'));
    ASSERT_NE(temp, app);
    struct stat st {};
    // `lstat` ensures the temporary folder is a real folder, not a link. It must have mode 0700
    // and belong to the real user.
    ASSERT_EQ(::lstat(QFile::encodeName(temp).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
}

TEST(Files, DesktopFolderFallsBackToTheProgramFolder)
{
    const QString desktop = ObtemPastaDesktop(true);
    EXPECT_TRUE(desktop.endsWith('/'));
    EXPECT_TRUE(QFileInfo(desktop).isDir());
    // An unknown registry key returns an empty string rather than raising.
    EXPECT_EQ(LeValorRegistro(HKEY_CURRENT_USER, "Software\\Other", "Desktop"), QString());
}

TEST(Files, VolumeSerialFromMachineId)
{
    // The first 8 hex digits are kept and uppercased.
    EXPECT_EQ(platform::volumeSerialFromMachineId("0a1b2c3d4e5f60718293a4b5c6d7e8f9\n"), QStringLiteral("0A1B2C3D"));
    // A shorter id is left-padded to 8 digits: "1a2b" becomes "00001A2B".
    EXPECT_EQ(platform::volumeSerialFromMachineId("1a2b\n"), QStringLiteral("00001A2B"));
    // An empty or non-hex id gives an empty serial.
    EXPECT_EQ(platform::volumeSerialFromMachineId(""), QString());
    EXPECT_EQ(platform::volumeSerialFromMachineId("zz"), QString());

    const QString serial = ObtemSerieVolume("C:/");
    // The serial is always 8 uppercase hex digits, whatever folder is named.
    ASSERT_EQ(serial.size(), 8);
    EXPECT_EQ(serial, serial.toUpper());
    bool hex = false;
    serial.toUInt(&hex, 16);
    EXPECT_TRUE(hex);
}

TEST(Files, TemporaryNamePattern)
{
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9));
    // The name is the folder, then seconds 09, hour 14, two-digit year 24, minute 07, month 03 and
    // day 05, then the serial, the number 42 and the extension.
    EXPECT_EQ(detail::NomeTemporario("/data/", moment, "0A1B2C3D", 42, "tmp"),
              QStringLiteral("/data/0914240703050A1B2C3D42.tmp"));
}

TEST(Files, TemporaryNamesAreCreatedExclusively)
{
    DataFolderGuard guard;
    TempDir dir;
    gCaminhoDados = dir.pathSlash();
    QSet<QString> names;
    // Each call creates its file empty, and 50 calls give 50 distinct names.
    for (int i = 0; i < 50; ++i) {
        const QString name = ObtemNomeArquivoTemporario("tmp");
        ASSERT_TRUE(name.startsWith(dir.pathSlash()));
        ASSERT_TRUE(name.endsWith(".tmp"));
        EXPECT_TRUE(QFileInfo(name).isFile());
        EXPECT_EQ(QFileInfo(name).size(), 0);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 50);

    gCaminhoDados = dir.file("missing/");
    // A data folder that does not exist makes the call raise instead of returning a name.
    EXPECT_NE(tqtest::errorNumberOf([] { ObtemNomeArquivoTemporario("tmp"); }), 0);
}

TEST(Files, ExecutaAguardandoWaitsWithEventsRunning)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    // A 20 ms timer has to tick at least 3 times during the 0.3 s wait, which proves events keep
    // running while it waits.
    timer.start(20);
    // The program's exit code is returned as is.
    const int code = ExecutaAguardando("/bin/sh", {"-c", "sleep 0.3; exit 3"});
    EXPECT_EQ(code, 3);
    EXPECT_GE(ticks, 3) << "events were not processed while waiting";

    // Arguments reach the program unchanged: no shell splits or expands them.
    TempDir dir;
    const QString out = dir.file("out.txt");
    // Each list item is one argv entry, so the space, the ';' and "$HOME" reach `$1` literally.
    EXPECT_EQ(ExecutaAguardando("/bin/sh", {"-c", "printf '%s' \"$1\" > \"$2\"", "sh", "a b;$HOME", out}), 0);
    EXPECT_EQ(tqtest::readFile(out), QByteArray("a b;$HOME"));
}

// A program the update's script starts ("S:") begins with SIGPIPE and
// SIGXFSZ at the system's default, whatever the catalogue does with them.
TEST(Files, ExecutaAguardandoStartsTheProgramWithTheDefaultWriteSignals)
{
    tqtest::WriteSignalsProbe probe;
    // Each of the two ways of ignoring the write signals is tried in turn, and the child must see
    // neither signal ignored.
    for (void (*install)() : {platform::posix::ignoreWriteSignals, tqtest::IgnoredWriteSignals::sigIgn}) {
        const tqtest::IgnoredWriteSignals ignored(install);
        EXPECT_EQ(ExecutaAguardando(probe.script()), 0);
        const tqtest::WriteSignalsProbe::Seen seen = probe.seen();
        ASSERT_TRUE(seen.started);
        EXPECT_EQ(seen.ignored & tqtest::WriteSignalsProbe::kWriteSignalsMask, 0u) << std::hex << seen.ignored;
        EXPECT_TRUE(seen.pipelineEnded);
    }
}

TEST(Files, ExecutaAguardandoRaisesWhenTheProgramCannotStart)
{
    TempDir dir;
    // Both a missing program and a file without execute permission are reported as `FileNotFound`.
    EXPECT_EQ(tqtest::errorNumberOf([&] { ExecutaAguardando(dir.file("no-such-program")); }), platform::errors::FileNotFound);
    tqtest::writeFile(dir.file("not-executable"), "#!/bin/sh\n");
    EXPECT_EQ(tqtest::errorNumberOf([&] { ExecutaAguardando(dir.file("not-executable")); }), platform::errors::FileNotFound);
}
