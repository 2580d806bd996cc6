/*
 * Runs plain HTTP GET exchanges on one libcurl easy handle, reused across requests and driven
 * through a multi handle so the calling thread can call the caller's onWait while a transfer
 * waits. open parses host:port, makes the handles with fixed headers and options, and takes the
 * proxy settings from the environment; get builds the URL, sets the per-request options and loops
 * between perform and poll until the transfer ends. The header and body callbacks share a Transfer
 * with get, filling the HttpExchange's status, byte count and stop flags and passing the reply and
 * its data to the Handler. m_busy marks a running exchange: get refuses a nested call, and close
 * only marks the handles to be dropped once the exchange returns. Failures come back as libcurl
 * codes, with text from httpErrorText in the language textInLanguage picks.
 */
#include "platform/http/httpconnection.h"

#include "platform/base/error.h"
#include "platform/base/language.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace platform {
namespace {

// Deleters that release each libcurl object with its own cleanup call when its unique_ptr lets go
// of it; a null pointer is skipped.
struct EasyCleanup {
    void operator()(CURL* h) const { if (h) curl_easy_cleanup(h); }
};
struct MultiCleanup {
    void operator()(CURLM* h) const { if (h) curl_multi_cleanup(h); }
};
struct SlistCleanup {
    void operator()(curl_slist* l) const { if (l) curl_slist_free_all(l); }
};

// libcurl's global initialization runs once per process, on the first successful parse in open,
// and call_once keeps two threads opening at the same time from running it twice.
void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// How often onWait runs at most, and how long one poll may block.
constexpr qint64 kWaitIntervalMs = 10;
// Each turn of get's loop blocks at most this long in curl_multi_poll; as onWait needs only
// kWaitIntervalMs elapsed, an idle transfer reaches onWait about once per poll.
constexpr int kPollMs = 20;

// The public codes equal libcurl's, so ex.code holds either kind and httpErrorText reads both; the
// build fails if the two ever differ.
static_assert(HttpConnection::kCodeBodyTooLarge == CURLE_FILESIZE_EXCEEDED);
static_assert(HttpConnection::kCodeBadHost == CURLE_URL_MALFORMAT);
static_assert(HttpConnection::kCodeOutOfMemory == CURLE_OUT_OF_MEMORY);
static_assert(HttpConnection::kCodeRecursiveCall == CURLE_RECURSIVE_API_CALL);

// The failure failNextHttpOperationForTesting asked for (0: none).
int g_failNext = 0;

// Reading clears the injected code, so it fails exactly one operation: open takes it after the
// host is parsed and before any handle exists, get after its options are set and before the
// transfer starts.
int takeFailNext()
{
    const int code = g_failNext;
    g_failNext = 0;
    return code;
}

// The system's error of the connection of `e` when `code` is a failure to
// connect, send or receive (0 otherwise, and when libcurl has none): only
// these set it, so it is never a leftover of an earlier transfer.
int connectionErrno(CURL* e, CURLcode code)
{
    // Only these three results take the system's error; any other code gives 0, so no older errno
    // from the handle is attached to an unrelated message.
    if (code != CURLE_COULDNT_CONNECT && code != CURLE_SEND_ERROR && code != CURLE_RECV_ERROR)
        return 0;
    long os = 0;
    if (curl_easy_getinfo(e, CURLINFO_OS_ERRNO, &os) != CURLE_OK)
        return 0;
    return static_cast<int>(os);
}

// The lower-case variable wins; the upper-case one is read only when it is unset or empty.
// Example: http_proxy empty and HTTP_PROXY " proxy:3128 " give "proxy:3128".
QString envValue(const char* lower, const char* upper)
{
    QByteArray v = qgetenv(lower);
    if (v.isEmpty())
        v = qgetenv(upper);
    return QString::fromLocal8Bit(v).trimmed();
}

}  // namespace

// Lives from a successful open to close. The header list stays owned here because libcurl keeps
// using the CURLOPT_HTTPHEADER list it was given for every transfer on the easy handle.
struct HttpConnection::Handles {
    std::unique_ptr<CURL, EasyCleanup> easy;
    std::unique_ptr<CURLM, MultiCleanup> multi;
    std::unique_ptr<curl_slist, SlistCleanup> headers;
    QByteArray userAgent;
    QByteArray proxyUser, proxyPassword;
    // Schemes the proxy offered in its last 407: with Basic alone the
    // credentials go with the first send, without a probe.
    long proxyAuth = static_cast<long>(CURLAUTH_ANY);
    // Set by close while an exchange runs; get calls close at its end when it finds this set.
    bool closeRequested = false;
};

// State of one running exchange, seen by the libcurl callbacks.
namespace {
// Lives on get's stack; the callbacks reach it through CURLOPT_HEADERDATA and CURLOPT_WRITEDATA,
// which get points at it before each transfer, so it is valid throughout the perform loop.
struct Transfer {
    CURL* easy = nullptr;
    const HttpConnection::Handler* handler = nullptr;
    HttpExchange* ex = nullptr;
    bool replyCalled = false;
    bool bodyTooLarge = false;
    bool sawLocation = false;
    long lastStatus = 0;
    long offeredAuth = 0;   // schemes of the Proxy-Authenticate lines of the last reply
};

// Maps the first word of a Proxy-Authenticate value to libcurl's scheme bit, case-insensitively;
// an unknown scheme gives 0 and adds nothing. Example: " Basic realm=\"x\"\r\n" trims to "Basic
// realm=..." whose first word "basic" gives CURLAUTH_BASIC.
long authScheme(const char* value, size_t n)
{
    const QByteArray word = QByteArray(value, static_cast<qsizetype>(n)).trimmed().split(' ').value(0).toLower();
    if (word == "basic")
        return static_cast<long>(CURLAUTH_BASIC);
    if (word == "digest")
        return static_cast<long>(CURLAUTH_DIGEST);
    if (word == "ntlm")
        return static_cast<long>(CURLAUTH_NTLM);
    if (word == "negotiate")
        return static_cast<long>(CURLAUTH_NEGOTIATE);
    return 0;
}

// libcurl calls this with each header line of every reply in the chain, status line and closing
// blank line included, so an interim 1xx reply and each redirect that is followed pass through
// here before the final reply.
size_t onHeader(char* data, size_t size, size_t nitems, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * nitems;
    // The status line clears what belonged to the previous reply, so a Location or
    // Proxy-Authenticate seen there does not carry over.
    if (n >= 5 && qstrncmp(data, "HTTP/", 5) == 0) {
        // A new reply begins (after a redirect or an interim reply).
        t->sawLocation = false;
        t->offeredAuth = 0;
        t->ex->replyStarted = false;
    } else if (n >= 9 && qstrnicmp(data, "location:", 9) == 0) {
        t->sawLocation = true;
    } else if (n >= 19 && qstrnicmp(data, "proxy-authenticate:", 19) == 0) {
        // The value starts after the 19 characters of the name; several lines OR together, so a
        // proxy offering Basic and NTLM gives both bits.
        t->offeredAuth |= authScheme(data + 19, n - 19);
    } else if ((n == 2 && data[0] == '\r' && data[1] == '\n') || (n == 1 && data[0] == '\n')) {
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        t->lastStatus = status;
        const bool interim = status / 100 == 1;
        const bool followed = status / 100 == 3 && t->sawLocation;
        t->ex->replyStarted = !interim && !followed;
    }
    // Returning the full count takes the line; any other count would end the transfer with an
    // error.
    return n;
}

// The first call hands the final status to onReply before any data; each call then checks the size
// limit before onData, so the caller never receives bytes past maxBodyBytes.
size_t onBody(char* data, size_t size, size_t nmemb, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * nmemb;
    if (!t->replyCalled) {
        t->replyCalled = true;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &t->ex->status);
        t->ex->replyStarted = true;
        if (t->handler->onReply && !t->handler->onReply(t->ex->status)) {
            t->ex->stoppedByCaller = true;
            return 0;  // any other count than n makes libcurl stop the transfer
        }
    }
    // With zero bytes, returning 0 equals the count, so the transfer goes on.
    if (n == 0)
        return 0;
    const qint64 max = t->handler->maxBodyBytes;
    // A maxBodyBytes of 0 or less sets no limit. The room left is compared rather than adding n
    // first. Example: limit 1000, 900 bytes taken, 200 arriving: 200 > 100, so the limit trips and
    // libcurl ends the transfer with a write error, which get reports as kCodeBodyTooLarge.
    if (max > 0 && static_cast<qint64>(n) > max - t->ex->bodyBytes) {
        t->bodyTooLarge = true;
        return 0;
    }
    if (t->handler->onData && !t->handler->onData(data, static_cast<qint64>(n))) {
        t->ex->stoppedByCaller = true;
        return 0;
    }
    t->ex->bodyBytes += static_cast<qint64>(n);
    return n;
}

}  // namespace

HttpProxySettings HttpProxySettings::fromEnvironment()
{
    HttpProxySettings p;
    p.url = envValue("http_proxy", "HTTP_PROXY");
    p.noProxy = envValue("no_proxy", "NO_PROXY");
    return p;
}

// Accepts a name of letters, digits, '_', '.' and '-', or an IPv6 address in brackets, with an
// optional port from 1 to 65535; without a port it gives 80. Example: "[::1]:8080" gives host
// "[::1]" and port 8080; "host:0", "host:70000" and an empty text fail.
bool splitHostPort(const QString& text, QString* host, int* port)
{
    static const QRegularExpression re(
        QStringLiteral("^(?:([A-Za-z0-9_.-]+)|\\[([0-9A-Fa-f:.]+)\\])(?::([0-9]{1,5}))?$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    int p = 80;
    if (m.capturedLength(3) > 0) {
        p = m.captured(3).toInt();
        if (p < 1 || p > 65535)
            return false;
    } else if (text.endsWith(QLatin1Char(':'))) {
        return false;
    }
    if (host)
        *host = m.capturedLength(1) > 0 ? m.captured(1) : QLatin1Char('[') + m.captured(2) + QLatin1Char(']');
    if (port)
        *port = p;
    return true;
}

HttpConnection::HttpConnection() = default;

// m_busy is cleared first so close releases the handles now instead of only marking them.
HttpConnection::~HttpConnection()
{
    m_busy = false;
    close();
}

bool HttpConnection::isOpen() const { return m_h && m_h->easy; }

QString HttpConnection::hostPort() const
{
    return m_host + QLatin1Char(':') + QString::number(m_port);
}

void HttpConnection::close()
{
    if (m_busy) {
        // Called from an event handler that ran while an exchange waits:
        // the handles are dropped once the exchange has returned.
        if (m_h)
            m_h->closeRequested = true;
        return;
    }
    // The easy handle leaves the multi handle before either is cleaned up.
    if (m_h && m_h->multi && m_h->easy)
        curl_multi_remove_handle(m_h->multi.get(), m_h->easy.get());
    m_h.reset();
}

// Any earlier connection is closed first; on every failure fail drops the new handles, so a failed
// open leaves isOpen false and the previous host and port values unchanged.
bool HttpConnection::open(const QString& hostPort, const QString& userAgent, QString* error, int* code)
{
    close();
    auto fail = [&](int c, const QString& why) {
        m_h.reset();
        if (error)
            *error = why;
        if (code)
            *code = c;
        return false;
    };
    QString host;
    int port = 80;
    if (!splitHostPort(hostPort.trimmed(), &host, &port))
        return fail(kCodeBadHost, textInLanguage("nome de servidor ou porta inválido: \"%1\"",
                                                 "nombre de servidor o puerto no válido: \"%1\"",
                                                 "invalid host name or port \"%1\"")
                                      .arg(hostPort));
    if (const int injected = takeFailNext())
        return fail(injected, httpErrorText(injected));

    globalInit();
    auto h = std::make_unique<Handles>();
    h->easy.reset(curl_easy_init());
    h->multi.reset(curl_multi_init());
    if (!h->easy || !h->multi)
        return fail(CURLE_FAILED_INIT, httpErrorText(CURLE_FAILED_INIT));
    h->userAgent = userAgent.toUtf8();
    curl_slist* list = nullptr;
    // HTTP/1.0 closes after each reply unless keep-alive is asked for, and the no-cache lines ask
    // any proxy on the way for a fresh answer.
    for (const char* line : {"Connection: keep-alive", "Pragma: no-cache", "Cache-Control: no-cache",
                             "Accept: */*"}) {
        curl_slist* next = curl_slist_append(list, line);
        // curl_slist_append leaves the list as it was when it fails, so the lines built so far are
        // freed here.
        if (!next) {
            curl_slist_free_all(list);
            return fail(CURLE_OUT_OF_MEMORY, httpErrorText(CURLE_OUT_OF_MEMORY));
        }
        list = next;
    }
    h->headers.reset(list);

    CURL* e = h->easy.get();
    CURLcode rc = CURLE_OK;
    // Keeps the first option's failure and skips the options after it.
    auto set = [&](CURLoption opt, auto value) {
        if (rc == CURLE_OK)
            rc = curl_easy_setopt(e, opt, value);
    };
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_USERAGENT, h->userAgent.constData());
    set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    set(CURLOPT_HTTPHEADER, h->headers.get());
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_HEADERFUNCTION, &onHeader);
    set(CURLOPT_WRITEFUNCTION, &onBody);
    if (rc != CURLE_OK)
        return fail(rc, httpErrorText(rc));

    // The handles take effect only once every option is set.
    m_h = std::move(h);
    m_host = host;
    m_port = port;
    m_proxy = HttpProxySettings::fromEnvironment();
    return true;
}

// Does nothing before open; the credentials stay until close, and get sends an empty one as no
// value.
void HttpConnection::setProxyCredentials(const QString& user, const QString& password)
{
    if (!m_h)
        return;
    m_h->proxyUser = user.toUtf8();
    m_h->proxyPassword = password.toUtf8();
}

HttpExchange HttpConnection::get(const QByteArray& path, const Handler& handler)
{
    HttpExchange ex;
    if (!isOpen()) {
        ex.code = CURLE_FAILED_INIT;
        ex.error = textInLanguage("nenhuma conexão aberta", "ninguna conexión abierta", "no open connection");
        return ex;
    }
    // A Handler callback that calls get on its own connection lands here, while the outer exchange
    // goes on.
    if (m_busy) {
        ex.code = CURLE_RECURSIVE_API_CALL;
        ex.error = httpErrorText(CURLE_RECURSIVE_API_CALL);
        return ex;
    }
    Handles& h = *m_h;
    CURL* e = h.easy.get();

    Transfer t;
    t.easy = e;
    t.handler = &handler;
    t.ex = &ex;

    const QByteArray url = QByteArrayLiteral("http://") + m_host.toUtf8() + ':' + QByteArray::number(m_port)
        + (path.startsWith('/') ? path : '/' + path);
    const QByteArray proxy = m_proxy.url.toUtf8();
    const QByteArray noProxy = m_proxy.noProxy.toUtf8();
    // The receive timeout rounded up to whole seconds, at least 1: 2500 ms gives 3 s, 0 gives 1 s.
    // With a limit of 1 byte per second, a transfer that stalls that long ends with a timeout.
    const long lowSpeedSeconds = std::max(1L, static_cast<long>((m_timeouts.receiveMs + 999) / 1000));

    CURLcode rc = CURLE_OK;
    auto set = [&](CURLoption opt, auto value) {
        if (rc == CURLE_OK)
            rc = curl_easy_setopt(e, opt, value);
    };
    set(CURLOPT_URL, url.constData());
    // An explicit empty proxy keeps libcurl from reading the environment on
    // its own: the settings of this object are the only source.
    set(CURLOPT_PROXY, proxy.constData());
    set(CURLOPT_NOPROXY, noProxy.isEmpty() ? nullptr : noProxy.constData());
    set(CURLOPT_PROXYUSERNAME, h.proxyUser.isEmpty() ? nullptr : h.proxyUser.constData());
    set(CURLOPT_PROXYPASSWORD, h.proxyPassword.isEmpty() ? nullptr : h.proxyPassword.constData());
    set(CURLOPT_PROXYAUTH, h.proxyAuth);
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_timeouts.connectMs));
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, lowSpeedSeconds);
    set(CURLOPT_BUFFERSIZE, m_bufferSize);
    set(CURLOPT_HEADERDATA, &t);
    set(CURLOPT_WRITEDATA, &t);
    // An injected failure stands in for an option's failure, before the handle joins the multi
    // handle.
    if (rc == CURLE_OK)
        rc = static_cast<CURLcode>(takeFailNext());
    if (rc != CURLE_OK) {
        ex.code = rc;
        ex.error = httpErrorText(rc);
        return ex;
    }

    // A failure of the multi interface itself: out of memory, or a fault
    // of this layer's use of it.
    auto multiCode = [](CURLMcode mc) { return mc == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_FAILED_INIT; };
    CURLM* m = h.multi.get();
    // On failure here m_busy is still clear and the handle was never added, so nothing needs
    // undoing.
    if (CURLMcode mc = curl_multi_add_handle(m, e); mc != CURLM_OK) {
        ex.code = multiCode(mc);
        ex.error = httpErrorText(ex.code);
        return ex;
    }

    m_busy = true;
    QElapsedTimer sinceWait;
    sinceWait.start();
    CURLcode result = CURLE_OK;
    bool done = false;
    while (!done) {
        int running = 0;
        CURLMcode mc = curl_multi_perform(m, &running);
        // No transfer left running: the done message of this easy handle holds the result.
        if (mc == CURLM_OK && running == 0) {
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == e)
                    result = msg->data.result;
            }
            done = true;
        } else if (mc != CURLM_OK) {
            result = multiCode(mc);
            done = true;
        } else {
            curl_multi_poll(m, nullptr, 0, kPollMs, nullptr);
        }
        // onWait runs only while the transfer is still on and at least kWaitIntervalMs have
        // passed; returning false stops the transfer as aborted by the caller.
        if (!done && handler.onWait && sinceWait.elapsed() >= kWaitIntervalMs) {
            if (!handler.onWait()) {
                ex.stoppedByCaller = true;
                result = CURLE_ABORTED_BY_CALLBACK;
                done = true;
            }
            sinceWait.restart();
        }
    }
    // Removing the handle lets the next get add it again.
    curl_multi_remove_handle(m, e);
    m_busy = false;

    // A reply with an empty body never reaches onBody, so onReply is called here with the status
    // once the transfer has succeeded.
    if (result == CURLE_OK && !t.replyCalled) {
        // Empty body: the reply is complete without any body callback.
        t.replyCalled = true;
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &ex.status);
        ex.replyStarted = ex.status > 0;
        if (handler.onReply && !handler.onReply(ex.status))
            ex.stoppedByCaller = true;
    } else if (!t.replyCalled) {
        // A failed transfer that delivered no body keeps a status only when a final reply's
        // headers were complete, e.g. a connection reset after the headers of a 200 gives 200;
        // otherwise 0.
        ex.status = ex.replyStarted ? t.lastStatus : 0;
    }
    if (t.bodyTooLarge) {
        ex.code = kCodeBodyTooLarge;
        ex.error = textInLanguage("a resposta tem mais de %1 bytes", "la respuesta tiene más de %1 bytes",
                                  "the reply is longer than %1 bytes")
                       .arg(handler.maxBodyBytes);
    }
    // The schemes of a 407 are kept for the next get, so a proxy offering Basic alone gets the
    // credentials on the first send.
    if (ex.status == 407 && t.offeredAuth != 0)
        h.proxyAuth = t.offeredAuth;
    // A stop by the caller or by the size limit keeps its own report instead of libcurl's result.
    if (result != CURLE_OK && !ex.stoppedByCaller && !t.bodyTooLarge) {
        ex.code = result;
        ex.error = httpErrorText(result, connectionErrno(e, result));
    }
    // Honours a close called from a callback during the exchange; ex is already complete.
    if (h.closeRequested)
        close();
    return ex;
}

// The system's error, when given, follows the words, except for lack of memory. Example:
// CURLE_COULDNT_CONNECT with ECONNREFUSED reads "could not connect to the server: " followed by
// strerror's text for it.
QString httpErrorText(int code, int osErrno)
{
    const auto words = [code]() -> QString {
        switch (code) {
        case CURLE_OUT_OF_MEMORY:
            return runTimeErrorText(errors::OutOfMemory);
        case CURLE_UNSUPPORTED_PROTOCOL:
            return textInLanguage("o servidor não respondeu em HTTP ou o protocolo não é suportado",
                                  "el servidor no respondió en HTTP o el protocolo no se admite",
                                  "the server did not answer in HTTP, or the protocol is not supported");
        case CURLE_FAILED_INIT:
            return textInLanguage("não foi possível iniciar a conexão", "no se pudo iniciar la conexión",
                                  "the connection could not be started");
        case CURLE_URL_MALFORMAT:
            return textInLanguage("endereço inválido", "dirección no válida", "invalid address");
        case CURLE_COULDNT_RESOLVE_PROXY:
            return textInLanguage("o nome do proxy não foi encontrado", "no se encontró el nombre del proxy",
                                  "the proxy's name was not found");
        case CURLE_COULDNT_RESOLVE_HOST:
            return textInLanguage("o nome do servidor não foi encontrado", "no se encontró el nombre del servidor",
                                  "the server's name was not found");
        case CURLE_COULDNT_CONNECT:
            return textInLanguage("não foi possível conectar ao servidor", "no se pudo conectar con el servidor",
                                  "could not connect to the server");
        case CURLE_WEIRD_SERVER_REPLY:
            return textInLanguage("resposta inválida do servidor", "respuesta no válida del servidor",
                                  "invalid reply from the server");
        case CURLE_PARTIAL_FILE:
            return textInLanguage("a transferência terminou antes do fim da resposta",
                                  "la transferencia terminó antes del final de la respuesta",
                                  "the transfer ended before the end of the reply");
        case CURLE_WRITE_ERROR:
            return textInLanguage("os dados recebidos não puderam ser gravados",
                                  "no se pudieron grabar los datos recibidos", "the data received could not be written");
        case CURLE_OPERATION_TIMEDOUT:
            return textInLanguage("o servidor não respondeu a tempo", "el servidor no respondió a tiempo",
                                  "the server did not answer in time");
        case CURLE_ABORTED_BY_CALLBACK:
            return textInLanguage("a transferência foi interrompida", "la transferencia fue interrumpida",
                                  "the transfer was interrupted");
        case CURLE_TOO_MANY_REDIRECTS:
            return textInLanguage("redirecionamentos demais", "demasiadas redirecciones", "too many redirects");
        case CURLE_GOT_NOTHING:
            return textInLanguage("o servidor não enviou resposta", "el servidor no envió ninguna respuesta",
                                  "the server sent no reply");
        case CURLE_SEND_ERROR:
            return textInLanguage("falha ao enviar dados ao servidor", "error al enviar datos al servidor",
                                  "sending data to the server failed");
        case CURLE_RECV_ERROR:
            return textInLanguage("falha ao receber dados do servidor", "error al recibir datos del servidor",
                                  "receiving data from the server failed");
        case CURLE_BAD_CONTENT_ENCODING:
            return textInLanguage("a resposta veio numa codificação inválida",
                                  "la respuesta llegó en una codificación no válida", "the reply came in an invalid encoding");
        case CURLE_FILESIZE_EXCEEDED:
            return textInLanguage("a resposta é longa demais", "la respuesta es demasiado larga", "the reply is too long");
        case CURLE_PEER_FAILED_VERIFICATION:
            return textInLanguage("o certificado do servidor não pôde ser verificado",
                                  "no se pudo verificar el certificado del servidor",
                                  "the server's certificate could not be verified");
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CLIENTCERT:
            return textInLanguage("falha na conexão segura (TLS)", "falló la conexión segura (TLS)",
                                  "the secure (TLS) connection failed");
        case CURLE_PROXY:
            return textInLanguage("o proxy recusou a conexão", "el proxy rechazó la conexión",
                                  "the proxy refused the connection");
        case CURLE_AUTH_ERROR:
        case CURLE_LOGIN_DENIED:
            return textInLanguage("a autenticação falhou", "falló la autenticación", "authentication failed");
        case CURLE_RECURSIVE_API_CALL:
            return textInLanguage("já há uma requisição em andamento nesta conexão",
                                  "ya hay una solicitud en curso en esta conexión",
                                  "a request is already running on this connection");
        default:
            return textInLanguage("erro %1 da conexão", "error %1 de la conexión", "connection error %1").arg(code);
        }
    };
    QString text = words();
    if (osErrno != 0 && code != CURLE_OUT_OF_MEMORY)
        text += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(osErrno));
    return text;
}

// Arms a one-shot failure with `code` for the next open or get.
void failNextHttpOperationForTesting(int code) { g_failNext = code; }

}  // namespace platform
