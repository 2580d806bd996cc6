#include "core/config.h"

#include "core/cipher.h"
#include "core/files.h"
#include "core/globals.h"
#include "core/texts.h"
#include "core/textosproprios.h"
#include "platform/base/atomicfile.h"
#include "platform/base/codepage.h"
#include "platform/base/error.h"
#include "platform/desktop/messagebox.h"
#include "platform/posix/paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Modulo {
namespace {

const QString kPastaEmpresa = QStringLiteral("NorvaleInformatica");
const QString kConteudoPadrao = QStringLiteral("P|1||");

QString& pastaUsuarioDefinida()
{
    static QString pasta;
    return pasta;
}

QString& linhaComandoDefinida()
{
    static QString linha;
    return linha;
}

// The configuration location the settings folder is made below, ending in
// "/"; empty when the system has none.
QString baseUsuario()
{
    QString base = pastaUsuarioDefinida();
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base;
}

QString arquivoConfiguracao() { return ObtemPastaUsuario(true) + NomeArquivoConfiguracao(); }

// The name the file has in a settings folder that could not be had: the
// folder named, for the user to look at.
QString arquivoPretendido()
{
    const QString base = baseUsuario();
    return base.isEmpty() ? NomeArquivoConfiguracao()
                          : base + kPastaEmpresa + QLatin1Char('/') + NomeArquivoConfiguracao();
}

// Whether a file of that name is there at all, readable or not: a file that
// exists but cannot be read is never replaced by a seed or the defaults.
bool presente(const QString& caminho) { return QFileInfo::exists(caminho); }

// Reads the file at `caminho` (links followed) into `bytes` when it is a
// regular file; otherwise the reason for the user, in the run's language or
// the system's words.  Anything else at the name (a folder, a FIFO, a device)
// is looked at and never read: a FIFO would hold the start until someone
// writes into it, a device would give what is no configuration.  The file
// is opened without waiting and checked again once open, so that a FIFO put
// at the name between the look and the open is not read either.
QString leArquivoComum(const QString& caminho, QByteArray& bytes)
{
    const auto naoComum = [](mode_t modo) {
        return S_ISDIR(modo) ? TextoNoIdioma("é uma pasta", "es una carpeta", "is a folder")
                             : TextoNoIdioma("não é um arquivo comum", "no es un archivo normal",
                                             "is not a regular file");
    };
    const auto doSistema = [](int erro) { return QString::fromLocal8Bit(std::strerror(erro)); };
    const QByteArray nativo = QFile::encodeName(caminho);
    struct stat st {};
    if (::stat(nativo.constData(), &st) != 0)
        return doSistema(errno);
    if (!S_ISREG(st.st_mode))
        return naoComum(st.st_mode);
    const int fd = ::open(nativo.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return doSistema(errno);
    QString motivo;
    if (::fstat(fd, &st) != 0) {
        motivo = doSistema(errno);
    } else if (!S_ISREG(st.st_mode)) {
        motivo = naoComum(st.st_mode);
    } else {
        bytes.clear();
        char bloco[4096];
        for (;;) {
            const ssize_t lidos = ::read(fd, bloco, sizeof bloco);
            if (lidos > 0) {
                bytes.append(bloco, lidos);
            } else if (lidos == 0) {
                break;
            } else if (errno != EINTR) {
                motivo = doSistema(errno);
                break;
            }
        }
    }
    ::close(fd);
    return motivo;
}

// The text of a read of the file `arquivo` that failed for `motivo`.
QString textoFalhaLeitura(const QString& arquivo, const QString& motivo)
{
    return TextoNoIdioma("Não foi possível ler o arquivo de configuração \"%1\": %2",
                         "No se pudo leer el archivo de configuración \"%1\": %2",
                         "The configuration file \"%1\" could not be read: %2")
        .arg(arquivo, motivo);
}

// The content of the configuration file `arquivo`; a file that cannot be
// read raises "path/file access error" naming it and the reason.
QString leConfiguracaoArquivo(const QString& arquivo)
{
    QByteArray bytes;
    const QString motivo = leArquivoComum(arquivo, bytes);
    if (!motivo.isEmpty())
        throw platform::Error(75, textoFalhaLeitura(arquivo, motivo), QStringLiteral("LeConfiguracao"));
    return platform::fromWindows1252(bytes);
}

// The fields of a configuration file's content.  A line end after the one
// line (left by a text editor) is not part of the last field.
QStringList campos(QString conteudo)
{
    while (conteudo.endsWith(QLatin1Char('\n')) || conteudo.endsWith(QLatin1Char('\r')))
        conteudo.chop(1);
    return conteudo.split(QLatin1Char('|'));
}

// Replaces the file atomically with mode 0600 (it holds credentials).  A
// link at its name (a folder of the user's own settings) is followed and
// stays a link.  0 or errno, with the old file untouched.
int gravaAtomico(const QString& caminho, const QByteArray& bytes)
{
    return platform::WriteFileAtomically(caminho, bytes, 0600, platform::AtomicFile::Target::NamedByUser);
}

// The file the links at `caminho` lead to (`caminho` itself when it is no
// link): the file a write was meant for.
QString arquivoApontado(const QString& caminho)
{
    int erro = 0;
    return QFile::decodeName(
        QByteArray::fromStdString(platform::posix::followLinks(QFile::encodeName(caminho).toStdString(), erro)));
}

// The text of a write of the file `arquivo` that failed for `motivo`.
QString textoFalhaGravacao(const QString& arquivo, const QString& motivo)
{
    return TextoNoIdioma("Não foi possível gravar o arquivo de configuração \"%1\": %2",
                         "No se pudo guardar el archivo de configuración \"%1\": %2",
                         "The configuration file \"%1\" could not be written: %2")
        .arg(arquivo, motivo);
}

}  // namespace

QString NomeArquivoConfiguracao() { return QStringLiteral("DazadizeTQConfig_V.txt"); }

void DefinePastaUsuario(const QString& base) { pastaUsuarioDefinida() = base; }

QString ObtemPastaUsuario(bool ComBarra)
{
    const QString base = baseUsuario();
    if (base.isEmpty())
        return ObtemPastaSistema(QStringLiteral("SYSTEM"), ComBarra);
    if (!PastaExiste(base + kPastaEmpresa)) {
        // The base itself may be missing on a fresh account (~/.config).
        if (!PastaExiste(base))
            CriaPastas(QStringLiteral("/"), base.mid(1), false);
        CriaPastas(base, kPastaEmpresa, false);
    }
    return base + kPastaEmpresa + (ComBarra ? QStringLiteral("/") : QString());
}

void LeConfiguracao(const QString& Chave, QString& Usuario, QString& Senha)
{
    // A settings folder that cannot be had (a link to a folder that is gone,
    // a folder closed to the user) stops nothing either: the run goes on
    // with what a first start would write there.
    QString arquivo;
    try {
        arquivo = arquivoConfiguracao();
    } catch (const platform::Error&) {
    }
    QString conteudo;
    if (!arquivo.isEmpty() && presente(arquivo)) {
        conteudo = leConfiguracaoArquivo(arquivo);
    } else {
        // What a first start writes: the system folder's copy, else the
        // defaults.  A seed that cannot be read gives the defaults.
        QByteArray inicial = kConteudoPadrao.toLatin1();
        const QString semente = ObtemPastaSistema(QStringLiteral("SYSTEM"), true) + NomeArquivoConfiguracao();
        if (semente.toUpper() != arquivo.toUpper()) {
            QByteArray bytes;
            if (leArquivoComum(semente, bytes).isEmpty())
                inicial = bytes;
        }
        // A name that leads nowhere the file can be written (a link into a
        // folder that is gone or closed to the user, a loop of links) is left
        // as it is, and the run goes on with that content.
        if (!arquivo.isEmpty())
            gravaAtomico(arquivo, inicial);
        conteudo = !arquivo.isEmpty() && presente(arquivo) ? leConfiguracaoArquivo(arquivo)
                                                            : platform::fromWindows1252(inicial);
    }

    const QStringList c = campos(conteudo);
    bool reparar = false;

    if (Chave == QLatin1String("IDIOMA_VERIFICACAOAUTOMATICA")) {
        const QString letra = c.value(0).trimmed().toUpper().left(1);
        if (letra == QLatin1String("P") || letra == QLatin1String("E") || letra == QLatin1String("I")) {
            gIdioma = letra;
        } else {
            gIdioma = QStringLiteral("P");
            reparar = true;
        }
        if (c.size() > 1) {
            gVerificacaoAutomatica = c[1] == QLatin1String("1");
        } else {
            gVerificacaoAutomatica = true;
            reparar = true;
        }
        if (reparar)
            GravaConfiguracao(gIdioma, gVerificacaoAutomatica ? QStringLiteral("1") : QStringLiteral("0"), QString(),
                              QString(), false);
    } else if (Chave == QLatin1String("USUARIO_SENHA")) {
        auto decifra = [&](int campo, QString& valor) {
            valor.clear();
            if (c.size() <= campo) {
                reparar = true;
                return;
            }
            try {
                valor = CifraTexto(c[campo], false);
            } catch (const platform::Error&) {
                valor.clear();
                reparar = true;
            }
        };
        decifra(2, Usuario);
        decifra(3, Senha);
        if (reparar)
            GravaConfiguracao(QString(), QString(), Usuario, Senha, true);
    }
}

bool GravaConfiguracao(const QString& Idioma, const QString& Verificacao, const QString& Usuario,
                       const QString& Senha, bool GravaCredenciais, QString* Falha)
{
    QString arquivo;
    try {
        arquivo = arquivoConfiguracao();
    } catch (const platform::Error& e) {
        // No folder: the box names the file that was to be in it, the reason
        // the folder.
        if (Falha)
            *Falha = textoFalhaGravacao(arquivoPretendido(), e.description());
        return false;
    }
    QStringList c = kConteudoPadrao.split(QLatin1Char('|'));
    if (presente(arquivo)) {
        // A file that cannot be read (or is no file) is left as it is.
        QByteArray bytes;
        const QString motivo = leArquivoComum(arquivo, bytes);
        if (!motivo.isEmpty()) {
            if (Falha)
                *Falha = textoFalhaGravacao(arquivo, motivo);
            return false;
        }
        c = campos(platform::fromWindows1252(bytes));
    }

    // Pad a short file with the defaults of the fields it lacks.
    const QStringList padrao = kConteudoPadrao.split(QLatin1Char('|'));
    while (c.size() < padrao.size())
        c.append(padrao[c.size()]);

    if (!Idioma.isEmpty())
        c[0] = Idioma;
    if (!Verificacao.isEmpty())
        c[1] = Verificacao;
    if (GravaCredenciais) {
        // Raises for a value the cipher cannot hold, before anything is written.
        const QString usuario = CifraTexto(Usuario, true);
        const QString senha = CifraTexto(Senha, true);
        c[2] = usuario;
        c[3] = senha;
    }
    const int erro = gravaAtomico(arquivo, platform::toWindows1252(c.join(QLatin1Char('|'))));
    if (erro != 0 && Falha)
        *Falha = textoFalhaGravacao(arquivoApontado(arquivo), QString::fromLocal8Bit(std::strerror(erro)));
    return erro == 0;
}

QString LinhaComando()
{
    if (!linhaComandoDefinida().isNull())
        return linhaComandoDefinida();
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();
    return args.join(QLatin1Char(' '));
}

void DefineLinhaComando(const QString& linha) { linhaComandoDefinida() = linha; }

QString MensagemModoLimitado()
{
    return QStringLiteral("Função Indisponível, pois o Razovovu está sendo executado no Modo Limitado.");
}

bool ModoLimitado(bool Avisar)
{
    bool limitado = LinhaComando().trimmed().toUpper().left(22) == QLatin1String("CALLDAZADIZETQLIMITADO");
    if (!limitado)
        limitado = ArquivoExiste(gCaminhoDados + QStringLiteral("ML.txt"));
    if (limitado && Avisar)
        platform::MsgBox(MensagemModoLimitado(), platform::vbInformation, ObtemTexto(19, QString()));
    return limitado;
}

bool EmAmbienteDesenvolvimento()
{
#ifdef TQ_DEVELOPMENT_ENVIRONMENT
    return true;
#else
    return false;
#endif
}

}  // namespace Modulo
