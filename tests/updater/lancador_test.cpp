// The launcher in a temporary program folder with a stand-in catalogue
// program (tq_fake_catalogue) that notes how it was started.
#include "updater/lancador.h"

#include "platform/process/process.h"
#include "support/qstringprinter.h"
#include "support/testutil.h"
#include "support/writesignalsprobe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace L = frmCallDazadizeTQ;

namespace {

// The stand-in program, padded so that the copies can be told apart by size.
QByteArray fakeProgram(int padding, bool failsAtStart = false)
{
    QByteArray bytes = tqtest::readFile(QStringLiteral(TQ_FAKE_CATALOGUE));
    EXPECT_FALSE(bytes.isEmpty());
    bytes.append(QByteArray(padding, 'p'));
    if (failsAtStart)
        bytes.append("FAIL-AT-START");
    return bytes;
}

class Launcher : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldProgram = fakeProgram(100);
        newProgram = fakeProgram(300);
        // pathSlash() gives the folder with a trailing separator, so the launcher can join file
        // names straight onto it.
        env.pasta = dir.pathSlash();
        // Every report the launcher makes lands here, so a test can check both how many reports
        // there were and their exact text.
        env.mensagem = [this](const QString& t) { messages << t; };
        // The limit in milliseconds for waiting on a given process. GivesUpWaitingAndStartsNothing
        // lowers it to 300 to force the timeout.
        env.limiteEspera = 5000;
        // Every stand-in ends by itself at once, and the launcher's wait for
        // a swapped-in program ends as soon as it does: a long window costs
        // nothing, and a slow start on a busy machine (or under the
        // sanitizers) still falls inside it.
        env.confirmacaoInicio = 60000;
    }

    // Full path of a file in the temporary program folder.
    QString path(const char* name) const { return dir.file(QString::fromLatin1(name)); }

    // Written beside and renamed into place: a program started by an earlier
    // step may still be running from the old file, which cannot be opened
    // for writing then ("text file busy").
    void put(const char* name, const QByteArray& bytes, QFile::Permissions perms)
    {
        // The ".novo" sibling sits in the same folder, so the rename below replaces the target in
        // one step. A process still running from the old file keeps its own copy of the data.
        const QString fresh = path(name) + QStringLiteral(".novo");
        tqtest::writeFile(fresh, bytes);
        QFile::setPermissions(fresh, perms);
        // An ASSERT in a void helper ends only this helper, not the calling test. Such a failure
        // still shows in the test result.
        ASSERT_EQ(::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path(name)).constData()), 0);
    }
    // The program gets execute bits, as an installed one would.
    void putOld() { put(L::kPrograma, oldProgram, exec); }
    // The pending file is written without execute bits. SwapsInThePendingProgramAndDropsTheBackup
    // therefore shows that the launcher makes the swapped-in program executable itself.
    void putPending(const QByteArray& bytes) { put(L::kPendente, bytes, plain); }

    // The lines the stand-in wrote, once `count` of them are there.
    QStringList started(int count = 1) const
    {
        // Polls the record file for up to five seconds. It returns whatever was read even when
        // fewer than `count` lines came, so the caller's comparison shows the shortfall.
        QStringList lines;
        (void)QTest::qWaitFor([&] {
            lines = QString::fromUtf8(tqtest::readFile(path("iniciado.txt"))).split('\n', Qt::SkipEmptyParts);
            return lines.size() >= count;
        }, 5000);
        return lines;
    }
    QString startedLine(qint64 size) const { return QStringLiteral("CallDazadizeTQ|%1").arg(size); }

    // Hidden files are listed too, and sorted by name, so any leftover file changes the comparison
    // in a predictable order.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    tqtest::TempDir dir;
    L::Ambiente env;
    QStringList messages;
    QByteArray oldProgram, newProgram;
    const QFile::Permissions exec = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    const QFile::Permissions plain = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
};

// The launcher catches SIGPIPE and SIGXFSZ for itself; the catalogue it
// starts begins with both at the system's default.
TEST(LauncherProgram, StartsTheCatalogueWithTheDefaultWriteSignals)
{
    // The real launcher is copied in under the program's name. The probe script takes the
    // catalogue's place and records the signal state it starts with.
    tqtest::TempDir dir;
    tqtest::WriteSignalsProbe probe;
    ASSERT_TRUE(QFile::copy(QStringLiteral(TQ_LAUNCHER), dir.file(QStringLiteral("DazadizeTQ_V"))));
    ASSERT_TRUE(QFile::copy(probe.script(), dir.file(QStringLiteral("Tavrix_V"))));

    QProcess launcher;
    // 99999999 names no process, so the launcher starts the catalogue without waiting.
    launcher.start(dir.file(QStringLiteral("DazadizeTQ_V")), {QString::number(99999999)});
    ASSERT_TRUE(launcher.waitForFinished(10000));
    EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().toStdString();
    const tqtest::WriteSignalsProbe::Seen seen = probe.seen();
    ASSERT_TRUE(seen.started);
    // Any bit of the write-signal mask set in the ignored set means the catalogue inherited an
    // ignored signal. The mask is printed in hex on failure.
    EXPECT_EQ(seen.ignored & tqtest::WriteSignalsProbe::kWriteSignalsMask, 0u) << std::hex << seen.ignored;
    EXPECT_TRUE(seen.pipelineEnded);
}

}  // namespace

TEST_F(Launcher, StartsTheCatalogueWithItsStartWord)
{
    putOld();
    // An empty argument means there is no process to wait for.
    EXPECT_EQ(L::Form_Load(QString(), env), L::Iniciado);
    EXPECT_EQ(started(), QStringList{startedLine(oldProgram.size())});
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Launcher, SwapsInThePendingProgramAndDropsTheBackup)
{
    // Both passes run in one folder. Each pass first removes the record and the program, so the
    // second pass starts without any program in place.
    for (const bool withOld : {true, false}) {
        SCOPED_TRACE(withOld ? "old program present" : "no old program");
        QFile::remove(path("iniciado.txt"));
        QFile::remove(path(L::kPrograma));
        if (withOld)
            putOld();
        putPending(newProgram);
        EXPECT_EQ(L::Form_Load(QString(), env), L::Iniciado);
        EXPECT_EQ(started(), QStringList{startedLine(newProgram.size())});
        // Only the program and the record remain. The pending file was consumed, and no backup
        // .tmp was left behind.
        EXPECT_EQ(files(), (QStringList{QStringLiteral("Tavrix_V"), QStringLiteral("iniciado.txt")}));
        EXPECT_EQ(tqtest::readFile(path(L::kPrograma)), newProgram);
        EXPECT_TRUE(QFileInfo(path(L::kPrograma)).isExecutable());
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
}

TEST_F(Launcher, RefusesAPendingFileThatIsNoProgramAndStartsTheOldOne)
{
    struct Case {
        const char* name;
        QByteArray pending;
        QString words;
    } cases[] = {
        {"empty", QByteArray(), QStringLiteral("está vazio")},
        {"a Windows program", QByteArray("MZ\x90\x00\x03\x00\x00\x00", 8) + QByteArray(600, '\0'),
         QStringLiteral("não é um programa deste sistema")},
        {"text", QByteArray("#!/bin/sh\necho hi\n"), QStringLiteral("não é um programa deste sistema")},
    };
    // The old program is put in place once. Every case must leave it untouched while the refused
    // pending file stays where it was.
    putOld();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        QFile::remove(path("iniciado.txt"));
        putPending(c.pending);
        EXPECT_EQ(L::Form_Load(QString(), env), L::Iniciado);
        ASSERT_EQ(messages.size(), 1);
        // The report names the pending file by its full path, followed by the reason for this
        // case.
        EXPECT_EQ(messages[0], QStringLiteral("Erro ao Atualizar Razovovu. O arquivo \"") + path(L::kPendente)
                                   + QStringLiteral("\" ") + c.words + QStringLiteral(" e não foi aplicado.\r\n\r\n")
                                   + QStringLiteral("O Razovovu TQ atual será iniciado."));
        EXPECT_EQ(started(), QStringList{startedLine(oldProgram.size())});
        EXPECT_EQ(tqtest::readFile(path(L::kPendente)), c.pending);
        EXPECT_EQ(tqtest::readFile(path(L::kPrograma)), oldProgram);
    }
}

// A new program that cannot start is reported; the old one is put back from
// the backup and started, and the new one waits again as the pending file.
TEST_F(Launcher, RollsBackWhenTheNewProgramCannotStart)
{
    // The 64-byte cut of newProgram gets past the launcher's check of the pending file, since the
    // report below is about calling the program, yet it cannot run. Only the prefix of the detail
    // is compared because the error number is not fixed here.
    struct Case {
        const char* name;
        QByteArray pending;
        QString detail;
    } cases[] = {
        {"ends at once", fakeProgram(300, true),
         QStringLiteral("Erro Nº: 127\r\nO programa terminou logo ao iniciar (código de saída 127).")},
        {"cannot be executed", newProgram.left(64), QStringLiteral("Erro Nº: ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        QFile::remove(path("iniciado.txt"));
        // Each case puts the old program back. The rollback must then restore exactly these bytes
        // from the backup.
        putOld();
        putPending(c.pending);
        EXPECT_EQ(L::Form_Load(QString(), env), L::Iniciado);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Erro ao Chamar \"") + path(L::kPrograma)
                                           + QStringLiteral("\"\r\n\r\n") + c.detail))
            << messages[0].toStdString();
        EXPECT_EQ(started(), QStringList{startedLine(oldProgram.size())});
        EXPECT_EQ(tqtest::readFile(path(L::kPrograma)), oldProgram);
        EXPECT_EQ(tqtest::readFile(path(L::kPendente)), c.pending);
        // The pending file is back under its own name. No backup name (digits, serial, .tmp)
        // remains in the listing.
        EXPECT_EQ(files(), (QStringList{QStringLiteral("NVTavrix_V.tmp"), QStringLiteral("Tavrix_V"),
                                        QStringLiteral("iniciado.txt")}));
    }
}

TEST_F(Launcher, ReportsAFailedRenameAndChangesNothing)
{
    // A folder in the program's place: the pending file cannot take its name.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Tavrix_V")));
    // The rename of the pending file onto the directory's name fails, so the launcher must stop
    // before starting anything.
    putPending(newProgram);
    EXPECT_EQ(L::Form_Load(QString(), env), L::ErroTroca);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Erro ao Renomear Arquivo \"") + path(L::kPendente)
                                       + QStringLiteral("\"\r\n\r\nErro Nº: ")))
        << messages[0].toStdString();
    EXPECT_EQ(tqtest::readFile(path(L::kPendente)), newProgram);
    EXPECT_FALSE(QFile::exists(path("iniciado.txt")));
}

TEST_F(Launcher, ReportsABackupThatCannotBeMade)
{
    // Directory permissions do not stop root, so the read-only folder would not cause the failure
    // under test.
    if (::geteuid() == 0)
        GTEST_SKIP() << "a read-only folder does not stop root";
    putOld();
    putPending(newProgram);
    // With only read and execute on the folder, no file can be created or renamed in it, so the
    // backup step fails.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(L::Form_Load(QString(), env), L::ErroTroca);
    // Write access is restored before any ASSERT can end the test, so the temporary folder can
    // still be removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(messages.size(), 1);
    const QString program = path(L::kPrograma);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Erro ao Atualizar Razovovu. O Razovovu TQ (") + program
                                       + QStringLiteral(") não pode estar em uso.\r\n\r\nCertifique-se que ninguém "
                                                        "esteja utilizando \"")
                                       + program + QStringLiteral("\" e entre no Razovovu novamente.\r\n\r\nErro Nº: 70")))
        << messages[0].toStdString();
    EXPECT_EQ(tqtest::readFile(program), oldProgram);
    EXPECT_EQ(tqtest::readFile(path(L::kPendente)), newProgram);
}

TEST_F(Launcher, WaitsForTheProcessItIsGiven)
{
    putOld();
    // A child that lives about 0.4 s gives the launcher something to wait on.
    const auto sleeper = platform::spawnProgram(QStringLiteral("/bin/sleep"), {QStringLiteral("0.4")});
    ASSERT_TRUE(sleeper.ok());
    QElapsedTimer clock;
    clock.start();
    // Spaces around the process id are accepted.
    EXPECT_EQ(L::Form_Load(QStringLiteral("  %1  ").arg(sleeper.pid), env), L::Iniciado);
    // The check is for at least 300 ms rather than the full 400, leaving a margin for timer and
    // start-up differences.
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_FALSE(platform::processRunning(sleeper.pid));
    EXPECT_EQ(started().size(), 1);
    // Reaps the finished child so the same id can serve below as one that names no process.
    platform::waitForChild(sleeper.pid, 1000, nullptr);

    // A process id that names no process does not delay the start.
    clock.restart();
    // The same id, now reaped, is treated like any absent process: no wait.
    EXPECT_EQ(L::Form_Load(QString::number(sleeper.pid), env), L::Iniciado);
    EXPECT_LT(clock.elapsed(), 300);
    // The record file keeps growing, so the second start adds a second line.
    EXPECT_EQ(started(2).size(), 2);
}

TEST_F(Launcher, GivesUpWaitingAndStartsNothing)
{
    putOld();
    putPending(newProgram);
    env.limiteEspera = 300;
    const auto sleeper = platform::spawnProgram(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(sleeper.ok());
    // The launcher gives up while the sleeper still runs and reports ErroEspera, without touching
    // the program files.
    EXPECT_EQ(L::Form_Load(QString::number(sleeper.pid), env), L::ErroEspera);
    ::kill(static_cast<pid_t>(sleeper.pid), SIGKILL);
    // Reaps the killed child so it does not outlive the test.
    platform::waitForChild(sleeper.pid, 2000, nullptr);
    ASSERT_EQ(messages.size(), 1);
    // The 300 ms limit is reported as 1 second.
    EXPECT_EQ(messages[0], QStringLiteral("Erro ao Atualizar Razovovu. O Razovovu TQ (processo %1) ainda está em "
                                          "execução após 1 segundos de espera.\r\n\r\nFeche o Razovovu TQ e entre no "
                                          "Razovovu novamente.")
                               .arg(sleeper.pid));
    // The pending file is kept for the next attempt, and no catalogue was started.
    EXPECT_EQ(tqtest::readFile(path(L::kPendente)), newProgram);
    EXPECT_FALSE(QFile::exists(path("iniciado.txt")));
}

TEST_F(Launcher, RefusesACommandLineThatIsNoProcessId)
{
    putOld();
    // Refused: letters, a minus sign, trailing text, a fraction, a plus sign, zero, and a number
    // with too many digits. Each gets the same report, quoting the argument.
    for (const char* arg : {"abc", "-5", "12abc", "1.5", "+7", "0", "99999999999"}) {
        SCOPED_TRACE(arg);
        messages.clear();
        EXPECT_EQ(L::Form_Load(QString::fromLatin1(arg), env), L::ErroArgumento);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0], QStringLiteral("Erro ao Acessar Razovovu. Parâmetro inválido: \"%1\".\r\n\r\n"
                                              "O parâmetro deve ser o número do processo a aguardar, ou nenhum.")
                                   .arg(QString::fromLatin1(arg)));
    }
    // No refused argument leads to a start.
    EXPECT_FALSE(QFile::exists(path("iniciado.txt")));
}

TEST(LauncherNames, BackupNamesFollowThePatternAndAreFree)
{
    tqtest::TempDir dir;
    // The volume serial must be exactly eight upper-case hex digits.
    const QString serial = L::ObtemSerieVolume();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}$")).match(serial).hasMatch()) << serial.toStdString();
    // The expected name is the folder, 12 digits, the serial, 1 to 4 digits and ".tmp". The folder
    // path is escaped so its characters match literally.
    const QRegularExpression pattern(QStringLiteral("^%1/\\d{12}%2\\d{1,4}\\.tmp$")
                                         .arg(QRegularExpression::escape(dir.path()), serial));
    for (int i = 0; i < 20; ++i) {
        const QString name = L::ObtemNomeArquivoTemporario(dir.path());
        EXPECT_TRUE(pattern.match(name).hasMatch()) << name.toStdString();
        EXPECT_FALSE(QFile::exists(name));
        // Creating each name before the next call means every later call must avoid all earlier
        // names. Twenty rounds check this.
        tqtest::writeFile(name, "x");
    }
}

TEST(LauncherNames, RecognisesProgramsOfThisSystem)
{
    tqtest::TempDir dir;
    // The running test binary is an ELF file built for this system, so it serves as the accepted
    // case.
    QByteArray self = tqtest::readFile(QStringLiteral("/proc/self/exe"));
    QByteArray otherMachine = self.left(4096);
    // Byte 18 of an ELF header begins the machine field. XOR with 0x55 always changes it.
    otherMachine[18] = static_cast<char>(otherMachine[18] ^ 0x55);
    QByteArray otherSize = self.left(4096);
    // Byte 4 of an ELF header is the class, 1 for 32-bit and 2 for 64-bit. It is swapped to the
    // other value.
    otherSize[4] = static_cast<char>(otherSize[4] == 2 ? 1 : 2);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool program;
    } cases[] = {
        {"this test program", self, true},
        {"empty", {}, false},
        {"ELF of another machine", otherMachine, false},
        {"ELF of another word size", otherSize, false},
        {"short file", QByteArray("\x7f" "ELF"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case is written over the same file, so each check sees only that case's bytes.
        tqtest::writeFile(dir.file(QStringLiteral("p")), c.bytes);
        EXPECT_EQ(L::EhProgramaDoSistema(dir.file(QStringLiteral("p"))), c.program);
    }
    // A directory does not count as an existing file.
    EXPECT_FALSE(L::ArquivoExiste(dir.path()));
    EXPECT_FALSE(L::ArquivoExiste(dir.file(QStringLiteral("missing"))));
}

// The real program, copied into a program folder beside the stand-in.
TEST(LauncherProgram, SwapsAndStartsFromItsOwnFolder)
{
    tqtest::TempDir dir;
    ASSERT_TRUE(QFile::copy(QStringLiteral(TQ_LAUNCHER), dir.file(QStringLiteral("DazadizeTQ_V"))));
    tqtest::writeFile(dir.file(QStringLiteral("Tavrix_V")), fakeProgram(100));
    // The installed program has owner-only permissions here. The launcher must still start what it
    // swaps in.
    QFile::setPermissions(dir.file(QStringLiteral("Tavrix_V")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray fresh = fakeProgram(300);
    // The pending copy is 200 bytes larger, so the size in the record shows which one ran.
    tqtest::writeFile(dir.file(QStringLiteral("NVTavrix_V.tmp")), fresh);

    QProcess launcher;
    launcher.setProgram(dir.file(QStringLiteral("DazadizeTQ_V")));
    launcher.setArguments({QString::number(99999999)});  // names no process: nothing to wait for
    launcher.start();
    ASSERT_TRUE(launcher.waitForFinished(10000));
    EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().toStdString();
    QStringList lines;
    (void)QTest::qWaitFor([&] {
        // The same polling as the fixture's started(), here without the fixture.
        lines = QString::fromUtf8(tqtest::readFile(dir.file(QStringLiteral("iniciado.txt")))).split('\n', Qt::SkipEmptyParts);
        return !lines.isEmpty();
    }, 5000);
    EXPECT_EQ(lines, QStringList{QStringLiteral("CallDazadizeTQ|%1").arg(fresh.size())});
    EXPECT_EQ(tqtest::readFile(dir.file(QStringLiteral("Tavrix_V"))), fresh);
    // After a successful swap, the pending file no longer exists.
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("NVTavrix_V.tmp"))));
}
