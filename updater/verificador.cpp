/*
 * Runs the update check. Verifica points Modulo::gCaminhoDados at the data folder, then reads the
 * update address and local version from the catalogue database. It opens a connection to the
 * update host and fetches the server's version with proxy credentials taken from the configuration
 * files. VerificaAtualizacao turns any exception into a "0" error line, then writes the one-line
 * result to the file or shows it.
 */
#include "updater/verificador.h"

#include "core/cipher.h"
#include "core/config.h"
#include "core/database.h"
#include "core/datapath.h"
#include "core/files.h"
#include "core/globals.h"
#include "platform/base/atomicfile.h"
#include "platform/base/codepage.h"
#include "platform/base/doevents.h"
#include "platform/base/language.h"
#include "update/internet.h"
#include "update/verificacaoatualizacao.h"

#include <QDir>
#include <QFileInfo>

namespace frmVerifAtualizDazadizeTQ {
namespace {

const QString kFonte = QStringLiteral("VerifAtualizDazadizeTQ");
// The version reply is one number: a longer reply is refused unread.
constexpr qint64 kMaiorResposta = 4096;

QString ComBarra(QString pasta)
{
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

// Fields 2 and 3 of a configuration file, deciphered; false when the file
// cannot be read.
bool LeCredenciais(const QString& arquivo, QString& usuario, QString& senha)
{
    usuario.clear();
    senha.clear();
    if (!Modulo::ArquivoExiste(arquivo))
        return false;
    QStringList campos;
    try {
        campos = Modulo::LeArquivo(arquivo).split(QLatin1Char('|'));
    } catch (const platform::Error&) {
        return false;
    }
    // A missing field, or one that fails to decipher, gives an empty string. A file with fewer
    // than four fields still counts as read and returns true.
    auto decifra = [&](int i) -> QString {
        if (i >= campos.size())
            return {};
        try {
            return Modulo::CifraTexto(campos[i], false);
        } catch (const platform::Error&) {
            return {};
        }
    };
    usuario = decifra(2);
    senha = decifra(3);
    return true;
}

// Writes the result beside its final name and renames it into place; a
// failure keeps the old result.
void GravaResultado(const QString& arquivo, const QString& texto)
{
    platform::WriteFileAtomically(arquivo, platform::toWindows1252(texto));
}

// The check itself (steps 3 to 13); errors reach VerificaAtualizacao.
QString Verifica(const Comando& comando, const Ambiente& ambiente)
{
    Modulo::gCaminhoDados = ObtemPastaDados(ambiente.pastaPrograma);

    platform::dao::WorkspacePtr ws;
    platform::dao::DatabasePtr db;
    // Fecha's destructor closes the database and the internet connection whenever Verifica leaves,
    // by return or by throw. It lets pending events run first.
    struct Fecha {
        platform::dao::WorkspacePtr& ws;
        platform::dao::DatabasePtr& db;
        ~Fecha()
        {
            platform::DoEvents();
            Modulo::FechaBanco(ws, db);
            modInternet::FechaConexaoInternet();
        }
    } fecha{ws, db};

    Modulo::AbreBancoDazadize(ws, QStringLiteral("wsVerificacao"), db, true);
    platform::dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT UrlAtualizacao, Versao FROM UMREGISTRO"),
                                                       platform::dao::dbOpenForwardOnly);
    const QVariant url = rs->Fields(QStringLiteral("UrlAtualizacao")).Value();
    const QVariant versao = rs->Fields(QStringLiteral("Versao")).Value();
    rs->Close();
    // Either field null raises error 94, which VerificaAtualizacao turns into the line "094 "
    // followed by the description.
    if (platform::dao::IsNull(url) || platform::dao::IsNull(versao))
        throw platform::Error(94, platform::runTimeErrorText(94), kFonte);

    QString endereco = url.toString();
    if (!endereco.endsWith(QLatin1Char('/')))
        endereco += QLatin1Char('/');
    if (endereco.left(7).toLower() == QLatin1String("http://"))
        endereco.remove(0, 7);
    const short versaoLocal = ConverteInteiro(versao.toString());

    const qsizetype barra = endereco.indexOf(QLatin1Char('/'));
    const QString host = endereco.left(barra);
    modInternet::AbreConexaoInternet(host);

    QString usuario, senha;
    ObtemUsuarioSenhaProxy(usuario, senha);

    const QString objeto = endereco.mid(barra + 1) + Modulo::LetraEdicaoDoArquivo(Modulo::NomeArquivoCatalogo())
        + QStringLiteral("/Versao.asp");
    // The second argument is true only for a manual check, so an automatic check never asks for
    // proxy credentials. The reply is cut off at kMaiorResposta.
    const QString resposta = modInternet::ExecutaRequisicaoHttp(QStringLiteral("D"), !comando.automatica, objeto, true,
                                                                {}, {}, {}, usuario, senha, kMaiorResposta);
    short versaoServidor = 0;
    // A reply that is not a number keeps its error number, but the reply text is appended to the
    // description after " : ".
    try {
        versaoServidor = ConverteInteiro(resposta);
    } catch (const platform::Error& e) {
        throw platform::Error(e.number(), e.description() + QStringLiteral(" : ") + resposta, kFonte);
    }
    // For example, local 141 and server 143 give "1141|143".
    return QStringLiteral("1%1|%2").arg(versaoLocal).arg(versaoServidor);
}

}  // namespace

Comando LeComando(const QString& linha)
{
    Comando c;
    // Without "|" the default Comando stands: a manual check with no file, so the result is shown
    // in the box.
    if (!linha.contains(QLatin1Char('|')))
        return c;
    const QStringList campos = linha.trimmed().split(QLatin1Char('|'));
    // Only a first field of exactly "1" makes the check automatic. Every other value, including an
    // empty one, is manual.
    c.automatica = campos.value(0) == QLatin1String("1");
    c.comArquivo = true;
    c.arquivoResultado = campos.value(1);
    return c;
}

QString IdiomaDoAmbiente()
{
    const QString letra = QString::fromLocal8Bit(qgetenv(Atualizacao::kVariavelIdioma)).trimmed().toUpper();
    if (letra == QLatin1String("E") || letra == QLatin1String("I"))
        return letra;
    return QStringLiteral("P");
}

QString ObtemPastaDados(const QString& pastaPrograma)
{
    // If the data folder cannot be found, the program folder is used instead, always with a
    // trailing slash.
    try {
        return Modulo::ObtemCaminhoDados(pastaPrograma);
    } catch (const platform::Error&) {
        return ComBarra(pastaPrograma);
    }
}

void ObtemUsuarioSenhaProxy(QString& Usuario, QString& Senha)
{
    const QString nome = Modulo::NomeArquivoConfiguracao();
    try {
        // The user's copy is kept only when it gives a non-empty user or password. Otherwise the
        // system copy is read, and LeCredenciais clears both values before reading.
        if (LeCredenciais(Modulo::ObtemPastaUsuario(true) + nome, Usuario, Senha)
            && (!Usuario.isEmpty() || !Senha.isEmpty()))
            return;
    } catch (const platform::Error&) {
        // No user folder: the system folder's copy is all there is.
    }
    LeCredenciais(Modulo::ObtemPastaSistema(QStringLiteral("SYSTEM"), true) + nome, Usuario, Senha);
}

short ConverteInteiro(const QString& texto)
{
    const QString t = texto.trimmed();
    // Only ASCII digits pass, with one sign allowed only in first place. For example, " +42 "
    // gives 42, "4 2" and a lone "-" are a type mismatch, and "40000" is an overflow.
    bool digitos = !t.isEmpty();
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'))))
            digitos = false;
    }
    if (!digitos || t == QLatin1String("-") || t == QLatin1String("+"))
        throw platform::Error(platform::errors::TypeMismatch, platform::runTimeErrorText(platform::errors::TypeMismatch),
                              kFonte);
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok || v < -32768 || v > 32767)
        throw platform::Error(platform::errors::Overflow, platform::runTimeErrorText(platform::errors::Overflow), kFonte);
    return static_cast<short>(v);
}

QString VerificaAtualizacao(const Comando& comando, const Ambiente& ambiente)
{
    platform::DoEvents();
    QString resultado;
    try {
        resultado = Verifica(comando, ambiente);
    } catch (const std::exception& e) {
        const platform::Error erro = platform::errorFromException(e);
        resultado = QStringLiteral("0%1 %2").arg(erro.number()).arg(erro.description());
    }
    // A "|" followed by an empty path also shows the box instead of writing a file.
    if (comando.arquivoResultado.isEmpty()) {
        if (ambiente.mostra)
            ambiente.mostra(resultado);
    } else {
        GravaResultado(comando.arquivoResultado, resultado);
    }
    return resultado;
}

}  // namespace frmVerifAtualizDazadizeTQ
