/*
 * Carries out the update's HTTP downloads over one shared connection held in g_conexao.
 * AbreConexaoInternet opens it, ExecutaRequisicaoHttp sends GET requests through it, and
 * FechaConexaoInternet releases it, deferring the release while a request waits. Each body goes to
 * a Destino, which keeps text in memory or writes a file through ArquivoParcial, replacing the
 * final name only once complete. Every chunk passes through the replaceable g_gancho, whose
 * default feeds the download bar only while gFaseAtualizacao is "P2". Any request failure, local
 * or remote, surfaces as one ErroRequisicao error naming the step, the transport code and the
 * inner error.
 */
#include "update/internet.h"

#include "core/files.h"
#include "core/globals.h"
#include "platform/base/atomicfile.h"
#include "platform/base/codepage.h"
#include "platform/base/doevents.h"
#include "platform/base/language.h"
#include "platform/desktop/proxycredentials.h"

#include <QFile>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>

namespace modInternet {

// Phase marker set by the caller; only "P2" enables the download bar.
QString gFaseAtualizacao;

namespace {

const QString kFonteInternet = QStringLiteral("modInternet");

std::unique_ptr<platform::HttpConnection> g_conexao;
QString g_agente;
bool g_agenteDefinido = false;
// Kept so that a connection opened later gets the same timeouts.
platform::HttpTimeouts g_tempos;
// Called with the size of each received chunk. It may throw to stop a download.
std::function<void(long)> g_gancho = &AtualizaProgressoDownload;
std::function<void(long)> g_barraDownload;

// System error text in the local 8-bit encoding, appended to file errors.
QString TextoErroSistema(int erro) { return QString::fromLocal8Bit(std::strerror(erro)); }

QString TextoRequisicaoEmAndamento()
{
    // The transport's text for a request started while another one is waiting.
    return platform::httpErrorText(platform::HttpConnection::kCodeRecursiveCall);
}

// The transport ran out of memory: the run time's error 7, as a failure to
// get memory anywhere else in a request is worded.
[[noreturn]] void FalhaSemMemoria()
{
    throw platform::Error(platform::errors::OutOfMemory, platform::runTimeErrorText(platform::errors::OutOfMemory),
                          kFonteInternet);
}

// A body being written: a file with no name in the final name's folder
// (platform/posix/atomicfile.h; ".name.XXXXXXXX.part" where the file system
// has no unnamed files), with the permissions the final file has or would
// get, renamed over the final name once complete.  Until then the final
// file is untouched; a body that is given up is removed.  The data are not
// forced to disk: a download that a crash interrupts is fetched again.
class ArquivoParcial {
public:
    void Abre(const QString& destino)
    {
        m_destino = destino;
        // A missing folder (ENOENT) maps to PathNotFound and any other open failure to error 75,
        // each with the destination and the system text.
        if (const int erro = m_arquivo.open(destino, platform::AtomicFile::kKeepPermissions, "part"))
            throw platform::Error(erro == ENOENT ? platform::errors::PathNotFound : 75,
                                  platform::runTimeErrorText(75, QStringLiteral("%1 (%2)").arg(destino, TextoErroSistema(erro))),
                                  kFonteInternet);
    }

    void Escreve(const char* dados, qint64 tamanho)
    {
        if (const int erro = m_arquivo.write(dados, static_cast<std::size_t>(tamanho)))
            FalhaEscrita(erro);
    }

    void Conclui()
    {
        // A failing rename is reported like a failing write.
        if (const int erro = m_arquivo.commit())
            FalhaEscrita(erro);
    }

    void Cancela() { m_arquivo.discard(); }

    bool Aberto() const { return m_arquivo.isOpen(); }

private:
    [[noreturn]] void FalhaEscrita(int erro)
    {
        // A full disk (ENOSPC) maps to error 61 and any other write failure to DeviceIOError.
        const long numero = erro == ENOSPC ? 61 : platform::errors::DeviceIOError;
        throw platform::Error(numero,
                              platform::runTimeErrorText(numero, QStringLiteral("%1 (%2)").arg(m_destino, TextoErroSistema(erro))),
                              kFonteInternet);
    }

    QString m_destino;
    platform::AtomicFile m_arquivo;
};

// The destination of one body: text in memory, or a file.
class Destino {
public:
    Destino(bool texto, QString arquivo) : m_texto(texto), m_arquivo(std::move(arquivo)) {}
    ~Destino() { Descarta(); }

    void Abre()
    {
        // Text needs no preparation. With no file name given, a temporary name is taken and marked
        // as reserved, so that discarding removes it.
        if (m_texto)
            return;
        if (m_arquivo.isEmpty()) {
            m_arquivo = Modulo::ObtemNomeArquivoTemporario(QStringLiteral("tmp"));
            m_reservado = true;
        }
        m_saida = std::make_unique<ArquivoParcial>();
        m_saida->Abre(m_arquivo);
    }

    void Escreve(const char* dados, qint64 tamanho)
    {
        // Text is accumulated as raw bytes and decoded from Windows-1252 only once complete.
        if (m_texto)
            m_corpo.append(dados, tamanho);
        else
            m_saida->Escreve(dados, tamanho);
    }

    // The result of a complete body: the text, or the path of the file.
    QString Conclui()
    {
        if (m_texto)
            return platform::fromWindows1252(m_corpo);
        if (!m_saida)
            Abre();  // an empty body still gives its (empty) file
        m_saida->Conclui();
        m_saida.reset();
        // The file now belongs to the caller, so Descarta no longer deletes it.
        m_reservado = false;
        return m_arquivo;
    }

    // Text destinations always count as open.
    bool Aberto() const { return m_texto || m_saida != nullptr; }

    // Drops what was received: the partial body and a reserved file name.
    void Descarta()
    {
        // Called before each attempt and on failure, so a retried request starts from an empty
        // body.
        m_saida.reset();
        if (m_reservado) {
            QFile::remove(m_arquivo);
            m_reservado = false;
        }
        m_corpo.clear();
    }

private:
    bool m_texto;
    QString m_arquivo;
    bool m_reservado = false;
    std::unique_ptr<ArquivoParcial> m_saida;
    QByteArray m_corpo;
};

QString ProxySemCredenciais(const QString& proxy)
{
    // User and password are removed before the proxy address is shown in the credentials dialog.
    // An address that does not parse is shown as given.
    QUrl url = QUrl::fromUserInput(proxy);
    return url.isValid() ? url.toString(QUrl::RemoveUserInfo | QUrl::StripTrailingSlash) : proxy;
}

}  // namespace

// ---------------------------------------------------------------------------

void DefinePalavraAgente(const QString& agente)
{
    g_agente = agente;
    g_agenteDefinido = true;
}

QString PalavraAgente()
{
    // Once set, even to an empty text, the stored agent is used; otherwise the default is built
    // from the edition.
    return g_agenteDefinido ? g_agente : QStringLiteral("DazadizeDePecasTQ_") + Modulo::gEdicao;
}

void DefineGanchoProgresso(std::function<void(long)> gancho)
{
    g_gancho = std::move(gancho);
}

void DefineTempos(const platform::HttpTimeouts& tempos)
{
    // Kept for connections opened later and applied at once to an open one.
    g_tempos = tempos;
    if (g_conexao)
        g_conexao->setTimeouts(tempos);
}

void DefineProgressoDownload(std::function<void(long)> barra) { g_barraDownload = std::move(barra); }

void AtualizaProgressoDownload(long Bytes)
{
    // Byte counts reach the bar only during step 2, and only when a bar callback is set.
    if (gFaseAtualizacao == QLatin1String("P2") && g_barraDownload)
        g_barraDownload(Bytes);
}

QByteArray CodificaObjeto(const QString& sObjeto)
{
    QString caminho = sObjeto;
    caminho.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (caminho.startsWith(QLatin1Char('/')))
        caminho.remove(0, 1);
    QByteArray resultado;
    const QStringList partes = caminho.split(QLatin1Char('/'));
    for (const QString& parte : partes)
        resultado += '/' + QUrl::toPercentEncoding(parte);
    return resultado;
}

QString BodyPostFileUpload(const QString&, const QString&)
{
    // Uploads are refused: any request type other than "D" ends here with ErroUpload.
    throw platform::Error(ErroUpload, QStringLiteral("Não é Permitido UPLOAD"),
                          QStringLiteral("modInternet.BodyPostFileUpload"));
}

void AbreConexaoInternet(const QString& sServidor)
{
    QString passo = QStringLiteral("InternetOpen");
    // A connection still waiting on a request cannot be replaced; the call fails with code 93.
    if (g_conexao && g_conexao->busy()) {
        throw platform::Error(ErroConexao, passo + QStringLiteral(":93 (%1)").arg(TextoRequisicaoEmAndamento()),
                              QStringLiteral("modInternet.AbreConexaoInternet"));
    }
    // Any previous connection goes first. The new one replaces it only once open, so a failed open
    // leaves no connection.
    FechaConexaoInternet();
    auto conexao = std::make_unique<platform::HttpConnection>();
    QString motivo;
    int codigo = 0;
    passo = QStringLiteral("InternetConnect");
    if (!conexao->open(sServidor, PalavraAgente(), &motivo, &codigo)) {
        // Out of memory is reported with the run time's out-of-memory error and its text; other
        // failures carry the transport code and reason.
        if (codigo == platform::HttpConnection::kCodeOutOfMemory)
            throw platform::Error(ErroConexao,
                                  QStringLiteral("%1:%2;%3;%4")
                                      .arg(passo)
                                      .arg(codigo)
                                      .arg(platform::errors::OutOfMemory)
                                      .arg(platform::runTimeErrorText(platform::errors::OutOfMemory)),
                                  QStringLiteral("modInternet.AbreConexaoInternet"));
        throw platform::Error(ErroConexao, QStringLiteral("%1:%2 (%3)").arg(passo).arg(codigo).arg(motivo),
                              QStringLiteral("modInternet.AbreConexaoInternet"));
    }
    conexao->setTimeouts(g_tempos);
    g_conexao = std::move(conexao);
}

void FechaConexaoInternet()
{
    if (!g_conexao)
        return;
    if (g_conexao->busy()) {
        // An event handler closes the series while a request waits: the
        // connection goes once that request has returned.
        g_conexao->close();
        return;
    }
    g_conexao.reset();
}

QString ExecutaRequisicaoHttp(const QString& sTipo, bool sPermiteDialogoProxy, const QString& sObjeto,
                              bool sRetornaConteudo, const QString& sArquivoLocal,
                              const QString& sDadosUpload1, const QString& sDadosUpload2,
                              const QString& sUsuarioProxy, const QString& sSenhaProxy,
                              qint64 sLimiteCorpo)
{
    QString passo = QStringLiteral("HttpOpenRequest");
    int codigo = 0;       // transport code of the last operation
    QString motivo;       // its text when it failed
    QString textoErro;
    QString resultado;
    // The body's destination: text when sRetornaConteudo is set, otherwise sArquivoLocal or a
    // temporary file.
    Destino destino(sRetornaConteudo, sArquivoLocal);

    auto codigoTexto = [&] {
        return motivo.isEmpty() ? QString::number(codigo) : QStringLiteral("%1 (%2)").arg(codigo).arg(motivo);
    };

    // Keeps a reference to the connection for the whole request, so that an
    // event handler that closes the series cannot pull it away midway.
    platform::HttpConnection* conexao = g_conexao.get();
    try {
        // Without an open, idle connection no request is sent: code 2 means no connection, and 93
        // means one is already waiting.
        if (!conexao || !conexao->isOpen() || conexao->busy()) {
            codigo = conexao && conexao->busy() ? 93 : 2;
            motivo = codigo == 93 ? TextoRequisicaoEmAndamento()
                                  : platform::textInLanguage("nenhuma conexão aberta", "ninguna conexión abierta",
                                                             "no open connection");
            textoErro = passo + QLatin1Char(':') + codigoTexto();
        } else {
            // Only "D" passes; any other type throws and becomes the request's error.
            if (sTipo != QLatin1String("D")) {
                passo = QStringLiteral("HttpAddRequestHeaders");
                passo = QStringLiteral("BodyPostFileUpload");
                BodyPostFileUpload(sDadosUpload1, sDadosUpload2);
            }
            passo = QStringLiteral("InternetSetOption_TimeOut");
            conexao->setTimeouts(g_tempos);
            const QByteArray caminho = CodificaObjeto(sObjeto);

            // Exceptions thrown inside the transport callbacks are stored in pendente rather than
            // let through the transport, and the callback returns false instead.
            std::exception_ptr pendente;
            auto guarda = [&pendente](auto&& f) -> bool {
                try {
                    return f();
                } catch (...) {
                    pendente = std::current_exception();
                    return false;
                }
            };
            platform::HttpConnection::Handler h;
            h.maxBodyBytes = sLimiteCorpo;
            // Only a 200 reply opens the destination.
            h.onReply = [&](long status) {
                return guarda([&] {
                    if (status != 200)
                        return false;  // the body of a failed request is not read
                    destino.Abre();
                    return true;
                });
            };
            // Each chunk is written and then reported to g_gancho, which may throw, as the
            // update's size limit does; the error is kept in pendente.
            h.onData = [&](const char* dados, qint64 tamanho) {
                return guarda([&] {
                    destino.Escreve(dados, tamanho);
                    if (g_gancho)
                        g_gancho(static_cast<long>(tamanho));
                    return true;
                });
            };
            // Events are pumped while the transport waits, so an event handler can run during a
            // request.
            h.onWait = [&] {
                return guarda([] {
                    platform::DoEvents();
                    return true;
                });
            };

            int contadorProxy = 0;
            platform::HttpExchange troca;
            for (;;) {
                passo = QStringLiteral("HttpSendRequest");
                // Every attempt, proxy retries included, starts with an empty destination.
                destino.Descarta();
                troca = conexao->get(caminho, h);
                codigo = troca.code;
                motivo = troca.error;
                // A callback error from before any reply is rethrown at once.
                if (pendente && !troca.replyStarted)
                    std::rethrow_exception(pendente);
                if (codigo == platform::HttpConnection::kCodeOutOfMemory) {
                    motivo.clear();
                    if (troca.replyStarted)
                        passo = QStringLiteral("InternetReadFile");
                    FalhaSemMemoria();
                }
                // No reply at all: the transport's code and reason become the error text, and the
                // loop ends.
                if (!troca.replyStarted) {
                    textoErro = passo + QLatin1Char(':') + codigoTexto();
                    break;
                }
                passo = QStringLiteral("HttpQueryInfo");
                if (troca.status != 200) {
                    // Refused by its status before the body: the query itself worked.
                    codigo = 0;
                    motivo.clear();
                }
                // Anything but a proxy authentication request (407) ends the loop.
                if (troca.status != 407)
                    break;

                // Proxy retries: the first 407 uses the credentials passed in, if any, and later
                // ones ask the user when allowed. The count is checked after the dialog, so the
                // seventh 407 ends the request with ErroProxyTentativas even if the user answers.
                ++contadorProxy;
                if (contadorProxy == 1 && (!sUsuarioProxy.isEmpty() || !sSenhaProxy.isEmpty())) {
                    passo = QStringLiteral("InternetSetOptionStr_ProxyUsername");
                    passo = QStringLiteral("InternetSetOptionStr_ProxyPassword");
                    conexao->setProxyCredentials(sUsuarioProxy, sSenhaProxy);
                    continue;
                }
                if (!sPermiteDialogoProxy)
                    break;
                passo = QStringLiteral("InternetErrorDlg");
                QString usuario = sUsuarioProxy;
                QString senha;
                const bool repetir = platform::proxyCredentialsDialog().Ask(
                    ProxySemCredenciais(conexao->proxy().url), usuario, senha);
                if (!repetir)
                    throw platform::Error(ErroProxyCancelado, QStringLiteral("Cancel Proxy Auth"), kFonteInternet);
                if (contadorProxy > 6)
                    throw platform::Error(ErroProxyTentativas, QStringLiteral("Cont=%1").arg(contadorProxy), kFonteInternet);
                conexao->setProxyCredentials(usuario, senha);
            }

            // Reached with a reply. A status other than 200, including a 407 with no dialog
            // allowed, fails with ErroStatus before any local error is looked at.
            if (textoErro.isEmpty()) {
                if (troca.status != 200)
                    throw platform::Error(ErroStatus, QStringLiteral("Status=%1").arg(troca.status), kFonteInternet);
                if (pendente) {
                    // A local failure (the file could not be opened or written).
                    codigo = 0;
                    motivo.clear();
                    if (destino.Aberto())
                        passo = QStringLiteral("InternetReadFile");
                    std::rethrow_exception(pendente);
                }
                // An exchange that did not finish cleanly after a 200 reply is a read failure.
                if (!troca.ok()) {
                    passo = QStringLiteral("InternetReadFile");
                    throw platform::Error(ErroLeitura, QStringLiteral("Ret=0"), kFonteInternet);
                }
                passo = QStringLiteral("Data Return");
                // Either the text or the file's path, the file now renamed into place.
                resultado = destino.Conclui();
            }
        }
    } catch (const std::exception& e) {
        // Every exception becomes text of the form step:code;number;description. The update's size
        // limit thus arrives as "InternetReadFile:0;" followed by the Overflow number and its
        // text.
        const platform::Error erro = platform::errorFromException(e);
        textoErro = passo + QLatin1Char(':') + codigoTexto() + QLatin1Char(';') + QString::number(erro.number())
            + QLatin1Char(';') + erro.description();
    }

    // On failure the partial body is dropped, and the error carries the single number
    // ErroRequisicao whatever went wrong.
    if (!textoErro.isEmpty()) {
        destino.Descarta();
        // A connection closed by FechaConexaoInternet during this request is released now that the
        // request has returned.
        if (g_conexao.get() == conexao && conexao && !conexao->isOpen())
            g_conexao.reset();
        throw platform::Error(ErroRequisicao, textoErro, QStringLiteral("modInternet.ExecutaRequisicaoHttp"));
    }
    if (g_conexao.get() == conexao && conexao && !conexao->isOpen())
        g_conexao.reset();
    return resultado;
}

}  // namespace modInternet
