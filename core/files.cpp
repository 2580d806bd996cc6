/*
 * Wraps POSIX file calls and Qt path helpers to read, delete and test files, create nested
 * folders, locate the configuration, temporary and desktop folders, create unique temporary files
 * and run child programs. Failing system calls go through raiseErrno, which maps errno to a
 * run-time error number and throws platform::Error with kOrigem as its source. Folder lookups fall
 * back to the program folder from ObtemCaminhoApp when their source is empty or unusable. The
 * SYSTEM folder override is a function-local static: DefinePastaSistema writes it and
 * ObtemPastaSistema reads it.
 */
#include "core/files.h"

#include "core/globals.h"
#include "core/textosproprios.h"
#include "platform/base/codepage.h"
#include "platform/base/error.h"
#include "platform/base/language.h"
#include "platform/base/volumeserial.h"
#include "platform/posix/paths.h"
#include "platform/posix/signals.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Modulo {
namespace {

using platform::Error;

const QString kOrigem = QStringLiteral("Modulo");

// Adds a slash only when asked and when it is absent: "a/b" becomes "a/b/", and "a/b/" is left as
// it is.
QString comBarra(QString pasta, bool barra)
{
    if (barra && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

// Strips every trailing slash but keeps a lone "/", so the root is never emptied: "/a//" gives
// "/a", and "/" stays "/".
QString semBarra(QString pasta)
{
    while (pasta.size() > 1 && pasta.endsWith(QLatin1Char('/')))
        pasta.chop(1);
    return pasta;
}

// A function-local static exists before its first use, whatever the order of static
// initialization. An empty value means there is no override.
QString& pastaSistemaDefinida()
{
    static QString pasta;
    return pasta;
}

// Raises the run-time error that an errno value stands for.
[[noreturn]] void raiseErrno(int err, const QString& caminho, long padrao)
{
    // Every case below assigns numero, so padrao only decides between the two results of ENOENT.
    // An errno value not listed ends as 75.
    long numero = padrao;
    switch (err) {
    // With padrao FileNotFound and an existing parent folder, the result is FileNotFound. Any
    // other padrao, or a missing parent, gives PathNotFound.
    case ENOENT:
        // A missing file in an existing folder is "file not found"; a missing
        // folder on the way is "path not found".
        numero = padrao == platform::errors::FileNotFound &&
                         platform::posix::folderExists(QFile::encodeName(QFileInfo(caminho).path()).toStdString())
                     ? platform::errors::FileNotFound
                     : platform::errors::PathNotFound;
        break;
    case ENOTDIR:
        numero = platform::errors::PathNotFound;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        numero = platform::errors::PermissionDenied;
        break;
    case EEXIST:
        numero = platform::errors::FileAlreadyExists;
        break;
    case ENOSPC:
    case EDQUOT:
        numero = 61;  // disk full
        break;
    default:
        numero = 75;
        break;
    }
    // The message names the native path followed by the system's reason in parentheses.
    throw Error(numero, platform::runTimeErrorText(numero, QDir::toNativeSeparators(caminho) + QStringLiteral(" (") +
                                                    QString::fromLocal8Bit(std::strerror(err)) + QLatin1Char(')')),
                kOrigem);
}

// The user's private temporary folder: created with mode 0700, and accepted
// only when it is a real folder (not a link) owned by the user.
QString pastaTemporariaPrivada()
{
    // The numeric user id in the name gives each user a separate folder inside the shared
    // temporary folder.
    const QString pasta = QDir::tempPath() + QStringLiteral("/NorvaleInformatica-") + QString::number(::getuid());
    const QByteArray nativo = QFile::encodeName(pasta);
    // EEXIST is accepted because the folder may be left from an earlier run; the checks below then
    // decide whether it is used.
    if (::mkdir(nativo.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat st {};
    // lstat does not follow links, so a symbolic link at that name fails S_ISDIR. A folder owned
    // by another uid is refused too. The empty result makes ObtemPastaSistema fall back to the
    // program folder.
    if (::lstat(nativo.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return {};
    // Group and other permission bits on an existing folder are removed. If chmod fails, the
    // folder is refused.
    if ((st.st_mode & 0077) != 0 && ::chmod(nativo.constData(), 0700) != 0)
        return {};
    return pasta;
}

}  // namespace

QString ObtemCaminhoApp(bool ComBarra)
{
    // When the executable's folder comes back empty, the working folder is used instead.
    QString pasta = QCoreApplication::applicationDirPath();
    if (pasta.isEmpty())
        pasta = QDir::currentPath();
    return comBarra(pasta, ComBarra);
}

bool ArquivoExiste(const QString& Caminho)
{
    if (Caminho.isEmpty())
        return false;
    // A regular file only: a FIFO would hold the open below until some
    // program writes into it, and a device is no file of the catalogue's.
    const QFileInfo info(Caminho);
    // exists() and isFile() follow links, so a link to a regular file counts as a file.
    if (!info.exists() || !info.isFile())
        return false;
    QFile f(Caminho);
    // The open only tests readability; the QFile closes the file on return.
    return f.open(QIODevice::ReadOnly);
}

QByteArray LeArquivoBytes(const QString& Caminho)
{
    // Folders are refused before open, because open with O_RDONLY succeeds on a folder and only
    // the read would fail.
    if (QFileInfo(Caminho).isDir())
        throw Error(75,
                    platform::runTimeErrorText(
                        75, TextoNoIdioma("%1 é uma pasta", "%1 es una carpeta", "%1 is a folder").arg(Caminho)),
                    kOrigem);
    const QByteArray nativo = QFile::encodeName(Caminho);
    // O_CLOEXEC keeps this descriptor out of programs that ExecutaAguardando starts while it is
    // open.
    const int fd = ::open(nativo.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        raiseErrno(errno, Caminho, platform::errors::FileNotFound);
    QFile f;
    // AutoCloseHandle gives ownership of fd to f. fd is closed here only when that open fails, so
    // it is never closed twice.
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw Error(75, platform::runTimeErrorText(75, Caminho), kOrigem);
    }
    QByteArray bytes = f.readAll();
    // An empty file reads as empty bytes with no error. Only a read error reported by the device
    // raises DeviceIOError.
    if (f.error() != QFileDevice::NoError)
        throw Error(platform::errors::DeviceIOError,
                    platform::runTimeErrorText(platform::errors::DeviceIOError,
                                               Caminho + QStringLiteral(" (") + f.errorString() + QLatin1Char(')')),
                    kOrigem);
    return bytes;
}

QString LeArquivo(const QString& Caminho)
{
    return platform::fromWindows1252(LeArquivoBytes(Caminho));
}

void ExcluiArquivo(const QString& Caminho)
{
    // A missing or unreadable path returns without any attempt to delete it.
    if (!ArquivoExiste(Caminho))
        return;
    QFile f(Caminho);
    // A read-only file goes as well: make it writable first.
    f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
    const QByteArray nativo = QFile::encodeName(Caminho);
    if (::unlink(nativo.constData()) != 0)
        raiseErrno(errno, Caminho, 75);
}

bool PastaExiste(const QString& Caminho)
{
    if (Caminho.isEmpty())
        return false;
    // Trailing slashes are dropped first, so "a/b/" is tested as "a/b". exists() is true for a
    // file as well as for a folder.
    return QFileInfo::exists(Caminho.size() > 1 ? semBarra(Caminho) : Caminho);
}

void CriaPastas(const QString& Base, const QString& Relativo, bool UltimoEhArquivo)
{
    QString relativo = Relativo;
    // Backslashes become slashes before the checks, so "\x" is refused as absolute and "..\x"
    // splits into "..", "x".
    relativo.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relativo.startsWith(QLatin1Char('/')))
        throw Error(75,
                    platform::runTimeErrorText(75, TextoNoIdioma("%1 não é um caminho relativo",
                                                                 "%1 no es una ruta relativa", "%1 is not a relative path")
                                                       .arg(Relativo)),
                    kOrigem);
    QStringList elementos = relativo.split(QLatin1Char('/'));
    // The file name is removed before the loops, so "B/C/file.txt" leaves only "B" and "C" to
    // check and create.
    if (UltimoEhArquivo && !elementos.isEmpty())
        elementos.removeLast();
    for (const QString& e : elementos)
        if (e == QLatin1String(".."))
            throw Error(75,
                        platform::runTimeErrorText(75, TextoNoIdioma("%1 sai da sua pasta", "%1 sale de su carpeta",
                                                                     "%1 leaves its folder")
                                                           .arg(Relativo)),
                        kOrigem);

    QString atual = comBarra(Base, true);
    for (const QString& e : elementos) {
        // Empty elements, from doubled or trailing slashes, and "." elements are skipped:
        // "B//./C/" creates just B and then B/C.
        if (e.isEmpty() || e == QLatin1String("."))
            continue;
        const QString pasta = atual + e;
        if (!PastaExiste(pasta)) {
            const QByteArray nativo = QFile::encodeName(pasta);
            // EEXIST is tolerated in case another process creates the folder between the test and
            // mkdir. The mode 0777 is reduced by the process umask.
            if (::mkdir(nativo.constData(), 0777) != 0 && errno != EEXIST)
                raiseErrno(errno, pasta, 75);
        }
        atual = pasta + QLatin1Char('/');
    }
}

void DefinePastaSistema(const QString& pasta) { pastaSistemaDefinida() = pasta; }

QString ObtemPastaSistema(const QString& Tipo, bool ComBarra)
{
    // " system " and "System" both match "SYSTEM".
    const QString tipo = Tipo.trimmed().toUpper();
    QString pasta;
    // The order is: the value set by DefinePastaSistema, then TQ_SYSTEM_DIR, then the fixed path.
    if (tipo == QLatin1String("SYSTEM")) {
        pasta = pastaSistemaDefinida();
        if (pasta.isEmpty())
            pasta = qEnvironmentVariable("TQ_SYSTEM_DIR");
        if (pasta.isEmpty())
            pasta = QStringLiteral("/etc/xdg/NorvaleInformatica/");
    } else if (tipo == QLatin1String("TEMP")) {
        pasta = pastaTemporariaPrivada();
    }
    // An unknown Tipo, or a temporary folder refused by pastaTemporariaPrivada, leaves pasta empty
    // and gives the program folder.
    if (pasta.isEmpty())
        return ObtemCaminhoApp(ComBarra);
    return ComBarra ? comBarra(pasta, true) : semBarra(pasta);
}

QString LeValorRegistro(long HKey, const QString& SubChave, const QString& Valor)
{
    const QString shellFolders =
        QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");
    // Only this key and value, compared without case, get an answer. It is Qt's writable Desktop
    // location.
    if (HKey == HKEY_CURRENT_USER && SubChave.compare(shellFolders, Qt::CaseInsensitive) == 0 &&
        Valor.compare(QLatin1String("Desktop"), Qt::CaseInsensitive) == 0)
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return {};
}

QString ObtemPastaDesktop(bool ComBarra)
{
    const QString valor = LeValorRegistro(
        HKEY_CURRENT_USER, QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"),
        QStringLiteral("Desktop"));
    // A blank answer, or one that is not an existing folder, falls back to the program folder.
    if (valor.trimmed().isEmpty() || !QFileInfo(valor).isDir())
        return ObtemCaminhoApp(ComBarra);
    return ComBarra ? comBarra(valor, true) : valor;
}

void LevantaErroArquivo(int Erro, const QString& Caminho, long Padrao)
{
    raiseErrno(Erro, Caminho, Padrao);
}

namespace detail {

QString NomeTemporario(const QString& pasta, const QDateTime& momento, const QString& serie, int numero,
                       const QString& extensao)
{
    // In Qt's format, ss is seconds, hh the hour, yy a two-digit year, mm minutes, MM the month
    // and dd the day, giving twelve digits. With pasta "/d/", serial S, number 42 and extension
    // "tmp", the result is "/d/", the twelve digits, then "S42.tmp". No separator is added, so
    // pasta must end in "/".
    return pasta + momento.toString(QStringLiteral("sshhyymmMMdd")) + serie + QString::number(numero) +
           QLatin1Char('.') + extensao;
}

}  // namespace detail

QString ObtemSerieVolume(const QString& /*Raiz*/)
{
    const QString serie = platform::machineVolumeSerial();
    // A fixed serial stands in when the machine serial cannot be read, so generated names keep the
    // same shape.
    return serie.isEmpty() ? QStringLiteral("1A281CEC") : serie;
}

QString ObtemNomeArquivoTemporario(const QString& Extensao)
{
    // ObtemSerieVolume ignores the root it is given.
    const QString serie = ObtemSerieVolume(QStringLiteral("C:/"));
    auto* aleatorio = QRandomGenerator::global();
    // O_EXCL makes the test for the name and the creation one atomic step, so a name is never
    // handed out twice. Each try takes the current moment again and draws a new number.
    for (;;) {
        const QString nome = detail::NomeTemporario(gCaminhoDados, QDateTime::currentDateTime(), serie,
                                                    static_cast<int>(aleatorio->bounded(10000)), Extensao);
        const QByteArray nativo = QFile::encodeName(nome);
        const int fd = ::open(nativo.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return nome;
        }
        // Any error other than EEXIST, such as a missing data folder, ends the loop by raising.
        if (errno != EEXIST)
            raiseErrno(errno, nome, 75);
        // Taken by another program or an earlier run: draw another number.
    }
}

int ExecutaAguardando(const QString& Programa, const QStringList& Argumentos, int /*Estilo*/)
{
    QProcess processo;
    processo.setProgram(Programa);
    processo.setArguments(Argumentos);
    // The child's output goes straight to this program's stdout and stderr instead of into
    // QProcess buffers.
    processo.setProcessChannelMode(QProcess::ForwardedChannels);
    // The program starts with SIGPIPE and SIGXFSZ at the system's default,
    // whatever this program does with them.
    processo.setChildProcessModifier(platform::posix::defaultWriteSignalsInChild);
    processo.start();
    // -1 waits for the start with no time limit. Failing here means the program could not be
    // launched.
    if (!processo.waitForStarted(-1))
        throw Error(platform::errors::FileNotFound,
                    platform::runTimeErrorText(platform::errors::FileNotFound,
                                               TextoNoIdioma("não é possível iniciar %1", "no se puede iniciar %1",
                                                             "cannot start %1")
                                                       .arg(Programa) +
                                                   QStringLiteral(" (") + processo.errorString() + QLatin1Char(')')),
                    kOrigem);
    // The child sees end-of-file on its input at once, so a program that reads its input cannot
    // block forever.
    processo.closeWriteChannel();

    // Wait in an event loop: the windows keep handling their events, and the
    // thread sleeps until the process ends.
    if (processo.state() != QProcess::NotRunning) {
        QEventLoop espera;
        QObject::connect(&processo, &QProcess::finished, &espera, &QEventLoop::quit);
        if (processo.state() != QProcess::NotRunning)
            espera.exec();
    }
    // A crash or a kill gives -1 instead of an exit code.
    if (processo.exitStatus() != QProcess::NormalExit)
        return -1;
    return processo.exitCode();
}

}  // namespace Modulo
