/*
 * Builds the names and save-dialog filters of output files, and turns a failed write's errno into
 * a run-time error number and a message in the run's language. TextoErroArquivo words the message
 * about the file itself, or about the folder in onde when that is set; its second overload takes
 * that folder from the atomic file.
 */
#include "output/report/arquivos.h"

#include "platform/base/atomicfile.h"
#include "platform/base/error.h"
#include "platform/base/language.h"

#include <cerrno>
#include <cstring>

namespace saida {

QString MontaNomeArquivo(const QString& sTipo, const QString& sEdicao, const QDateTime& sMomento)
{
    QString nome = QStringLiteral("CAT_TQ");
    if (sEdicao == QLatin1String("D"))
        nome += QStringLiteral("SD");
    return nome + QLatin1Char('_') + sMomento.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + QLatin1Char('.') +
           sTipo.toLower();
}

QString NumeraNomeArquivo(const QString& sNome, int sNumero)
{
    // Page 1 keeps the name unchanged, so a one-page document carries no number in its name.
    if (sNumero == 1)
        return sNome;
    const QString marca = QStringLiteral("__") + QString::number(sNumero);
    // The dot of the file name itself: a dot in a folder's name does not count.
    const int ponto = sNome.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder: for "x.y/z" and 2, ponto is 1 and the slash
    // is at 3, so the result is "x.y/z__2".
    if (ponto < 0 || ponto < sNome.lastIndexOf(QLatin1Char('/')))
        return sNome + marca;
    return sNome.left(ponto) + marca + sNome.mid(ponto);
}

QString FiltroArquivo(const QString& sTipo)
{
    if (sTipo == QLatin1String("TXT"))
        return QStringLiteral("TXT (*.txt)|*.txt");
    if (sTipo == QLatin1String("JPG"))
        return QStringLiteral("JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg");
    if (sTipo == QLatin1String("ZIP"))
        return QStringLiteral("ZIP (*.zip)|*.zip");
    return {};
}

long NumeroErroArquivo(int e)
{
    switch (e) {
    case ENOENT:
    case ENOTDIR: return platform::errors::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return platform::errors::PermissionDenied;
    case ENOSPC:
    // A full disk and an exhausted quota both report as disk full.
    case EDQUOT: return 61;
    case ENAMETOOLONG: return 52;
    default: return platform::errors::DeviceIOError;
    }
}

QString TextoErroGravacao(const QString& arquivo, const QString& motivo)
{
    return platform::textInLanguage("Não foi possível gravar \"%1\": %2", "No se pudo guardar \"%1\": %2",
                                    "Cannot write \"%1\": %2")
        .arg(arquivo, motivo);
}

QString TextoSemEspaco(const QString& pasta, const QString& motivo)
{
    return platform::textInLanguage("Não foi possível gravar em \"%1\": %2", "No se pudo guardar en \"%1\": %2",
                                    "Cannot write to \"%1\": %2")
        .arg(pasta, motivo);
}

QString TextoErroArquivo(const QString& nome, const QString& onde, int e, const QString& motivo)
{
    // An empty motivo falls back to the system's text for e.
    const QString razao = motivo.isEmpty() ? QString::fromLocal8Bit(std::strerror(e)) : motivo;
    if (onde.isEmpty())
        return TextoErroGravacao(nome, razao);
    // A missing folder is named alone, and a name that is no folder also carries the reason. Any
    // other error with onde set is about a scratch folder without room.
    if (e == ENOENT)
        return platform::runTimeErrorText(platform::errors::PathNotFound, onde);
    if (e == ENOTDIR)
        return platform::runTimeErrorText(platform::errors::PathNotFound, QStringLiteral("%1 (%2)").arg(onde, razao));
    return TextoSemEspaco(onde, razao);
}

QString TextoErroArquivo(const QString& nome, const platform::AtomicFile& arquivo, int e, const QString& motivo)
{
    return TextoErroArquivo(nome, arquivo.errorPath(), e, motivo);
}

}  // namespace saida
