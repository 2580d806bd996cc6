// The HTTP client against real servers on 127.0.0.1: nginx for the update
// tree, tinyproxy for proxy authentication, and the scripted server for the
// misbehaviours and for looking at the requests themselves.
#include "update/internet.h"

#include "core/globals.h"
#include "platform/base/language.h"
#include "platform/desktop/proxycredentials.h"
#include "support/qstringprinter.h"
#include "rig.h"
#include "support/testutil.h"

#include <QDir>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTimer>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// Parses a scenario for the scripted server. Invalid JSON and an empty "{}" both yield an empty
// object, which is recorded as a non-fatal failure and still returned, so the test goes on to
// START with an empty scenario.
QJsonObject scenario(const char* json)
{
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    if (o.isEmpty())
        ADD_FAILURE() << "bad scenario " << json;
    return o;
}

// Runs a request and returns the description of the -104 it raised ("" when
// it succeeded, with the result in *result).
QString requestError(const QString& object, bool returnText = true, const QString& localFile = {},
                     QString* result = nullptr, bool dialog = false, const QString& user = {},
                     const QString& password = {}, const QString& kind = QStringLiteral("D"))
{
    // Only platform::Error is caught here; any other exception leaves the helper and fails the
    // test.
    try {
        const QString r =
            modInternet::ExecutaRequisicaoHttp(kind, dialog, object, returnText, localFile, {}, {}, user, password);
        // The reply is stored only when the request succeeds; a null result pointer simply
        // discards it.
        if (result)
            *result = r;
        return {};
    } catch (const platform::Error& e) {
        // A non-fatal check, so a wrong error number still lets the caller compare the
        // description.
        EXPECT_EQ(e.number(), modInternet::ErroRequisicao) << e.description().toStdString();
        return e.description();
    }
}

// What the curl program (libcurl's own client) makes of a request: its exit
// code is libcurl's code, its error line libcurl's English message.
struct CurlOutcome {
    // Stays -1 when curl did not finish within the 30 s wait, so comparing it with any libcurl
    // code fails.
    int code = -1;
    QString message;  // the error line without "curl: (N) "
};

CurlOutcome runCurl(const QString& url, const QStringList& options)
{
    QProcess curl;
    // -sS keeps errors while hiding the progress meter. --http1.0 matches the HTTP/1.0 request the
    // client sends. --noproxy "*" keeps proxy variables in the environment from routing the
    // request. -o /dev/null drops the body so only stderr matters. The URL goes last, after the
    // case's own options.
    curl.start(tqrig::findProgram(QStringLiteral("curl")),
               QStringList{QStringLiteral("-sS"), QStringLiteral("--http1.0"), QStringLiteral("--noproxy"),
                           QStringLiteral("*"), QStringLiteral("-o"), QStringLiteral("/dev/null")}
                   + options + QStringList{url});
    CurlOutcome o;
    if (!curl.waitForFinished(30000))
        return o;
    o.code = curl.exitCode();
    o.message = QString::fromUtf8(curl.readAllStandardError()).trimmed();
    // Strips only the leading "curl: (N) " so the rest can be searched for inside the client's own
    // error text.
    o.message.remove(QRegularExpression(QStringLiteral("^curl: \\(\\d+\\) ")));
    return o;
}

// Stands in for the proxy credentials prompt. It records what it was asked, answers with fixed
// credentials, and returns retry to say whether to try again.
class FakeProxyDialog : public platform::ProxyCredentialsDialog {
public:
    bool Ask(const QString& proxy, QString& user, QString& password) override
    {
        // Each call is logged, so tests count dialogs by proxies.size() and see which proxy URL
        // was named.
        proxies << proxy;
        // The user as proposed, before it is overwritten. This lets a test check that the stored
        // user was offered first.
        proposedUsers << user;
        user = answerUser;
        password = answerPassword;
        // Returning false is the cancel path; the request then ends with "Cancel Proxy Auth".
        return retry;
    }
    bool retry = true;
    QString answerUser, answerPassword;
    // These lists grow across calls and requests; tests clear them between cases.
    QStringList proxies, proposedUsers;
};

class Internet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both spellings are cleared so a proxy configured in the environment cannot divert
        // requests meant for 127.0.0.1.
        for (const char* v : {"http_proxy", "HTTP_PROXY", "no_proxy", "NO_PROXY"})
            qunsetenv(v);
        // The data folder, with its trailing slash, is where requests without a named file create
        // their temporary files.
        Modulo::gCaminhoDados = data.pathSlash();
        // The dialog is a fixture member. It is unregistered in TearDown before the member is
        // destroyed.
        platform::setProxyCredentialsDialog(&dialog);
    }
    void TearDown() override
    {
        // TearDown puts back every module global the tests change. The progress hook goes back to
        // the module's own AtualizaProgressoDownload, not to nothing. Only the lowercase proxy
        // variables need unsetting, because the tests set only those.
        modInternet::FechaConexaoInternet();
        modInternet::DefineTempos({});
        modInternet::DefineGanchoProgresso(&modInternet::AtualizaProgressoDownload);
        modInternet::DefineProgressoDownload({});
        modInternet::gFaseAtualizacao.clear();
        platform::setProxyCredentialsDialog(nullptr);
        for (const char* v : {"http_proxy", "no_proxy"})
            qunsetenv(v);
    }

    // Starts nginx over an update tree with the version file and a few files.
    bool startTree()
    {
        // The update tree holds a version file, bytes outside ASCII, an empty file, a path with a
        // space and '#', and two binary files.
        QDir(tree.path()).mkpath(QStringLiteral("V/Figuras"));
        tqtest::writeFile(tree.file(QStringLiteral("V/Versao.asp")), "143");
        tqtest::writeFile(tree.file(QStringLiteral("V/acentos.txt")), "Atualiza\xe7\xe3o \x80 5");
        tqtest::writeFile(tree.file(QStringLiteral("V/vazio.txt")), "");
        tqtest::writeFile(tree.file(QStringLiteral("V/Figuras/Vista Explodida #1.jpg")), "JPEG");
        // 1 MiB drawn from a fixed seed (7), so every run serves the same bytes. Downloads are
        // compared with the tree's copy byte for byte.
        QByteArray big(1 << 20, Qt::Uninitialized);
        QRandomGenerator gen(7);
        for (auto& c : big)
            c = static_cast<char>(gen.bounded(256));
        tqtest::writeFile(tree.file(QStringLiteral("V/grande.bin")), big);
        tqtest::writeFile(tree.file(QStringLiteral("V/quatro.bin")), QByteArray(4096, 'q'));
        // When nginx cannot start, START_TREE skips the test with the rig's reason instead of
        // failing it.
        if (!web.start(tree.path()))
            return false;
        // Every later request goes to this host:port until the connection is reopened or closed.
        modInternet::AbreConexaoInternet(web.hostPort());
        return true;
    }

    // Hidden files are listed too, so a hidden partial file left in the data folder would still be
    // counted.
    QStringList dataFiles() const { return QDir(data.path()).entryList(QDir::Files | QDir::Hidden); }

    tqtest::TempDir data, tree;
    tqrig::Nginx web;
    FakeProxyDialog dialog;
};

// A macro, not a helper, because GTEST_SKIP returns from the function it appears in and must
// therefore sit in the test body. The do/while(0) makes it act as one statement.
#define START_TREE()                                                                                     \
    do {                                                                                                 \
        if (!startTree())                                                                                \
            GTEST_SKIP() << web.reason().toStdString();                                                  \
    } while (0)

// The scenario is parsed first; a bad JSON text is reported by scenario() and then handed to start
// as an empty object.
#define START(server, json)                                                                              \
    do {                                                                                                 \
        if (!(server).start(scenario(json)))                                                             \
            GTEST_SKIP() << (server).reason().toStdString();                                             \
    } while (0)

}  // namespace

TEST(InternetObjects, EncodesEachPathSegment)
{
    struct Case {
        const char* name;
        QString object;
        QByteArray path;
    } cases[] = {
        {"plain", QStringLiteral("V/Versao.asp"), "/V/Versao.asp"},
        {"backslashes become slashes", QStringLiteral("V\\Figuras\\A B.jpg"), "/V/Figuras/A%20B.jpg"},
        {"accents as UTF-8", QStringLiteral("V/Versão.txt"), "/V/Vers%C3%A3o.txt"},
        {"characters with a meaning in URLs", QStringLiteral("V/a#1?b%c&d.txt"), "/V/a%231%3Fb%25c%26d.txt"},
        {"leading slash kept once", QStringLiteral("/V/x"), "/V/x"},
        {"empty prefix", QStringLiteral("V/"), "/V/"},
    };
    // SCOPED_TRACE prints the case name with any failed comparison in the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(modInternet::CodificaObjeto(c.object), c.path);
    }
}

// The global phase decides whether a byte count reaches the callback. With "  " nothing is
// counted; with "P2" both calls add up, 100 + 28 = 128.
TEST(InternetObjects, ProgressHookMovesTheBarOnlyInTheDownloadStep)
{
    long total = 0;
    modInternet::DefineProgressoDownload([&](long bytes) { total += bytes; });
    modInternet::gFaseAtualizacao = QStringLiteral("  ");
    modInternet::AtualizaProgressoDownload(100);
    EXPECT_EQ(total, 0);
    modInternet::gFaseAtualizacao = QStringLiteral("P2");
    modInternet::AtualizaProgressoDownload(100);
    modInternet::AtualizaProgressoDownload(28);
    EXPECT_EQ(total, 128);
    // This TEST has no fixture TearDown, so it puts back the phase and callback itself.
    modInternet::gFaseAtualizacao.clear();
    modInternet::DefineProgressoDownload({});
}

TEST(InternetObjects, UploadIsRefused)
{
    // FAIL() is reached only if the upload helper returns instead of throwing.
    try {
        modInternet::BodyPostFileUpload(QStringLiteral("a"), QStringLiteral("b"));
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), -107);
        EXPECT_EQ(e.description(), QStringLiteral("Não é Permitido UPLOAD"));
    }
}

TEST_F(Internet, OpeningRefusesAMalformedHostAndRequestsNeedAConnection)
{
    try {
        // A scheme with no host after it. The opening is refused with -100 and the description
        // starts with "InternetConnect:3 (".
        modInternet::AbreConexaoInternet(QStringLiteral("https:"));
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), -100);
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("InternetConnect:3 ("))) << e.description().toStdString();
    }
    // The failed opening leaves no connection, so a request is refused at the open-request step.
    EXPECT_TRUE(requestError(QStringLiteral("V/Versao.asp")).startsWith(QStringLiteral("HttpOpenRequest:2 (")));
    // Closing with no connection, and closing again, must not throw.
    modInternet::FechaConexaoInternet();
    modInternet::FechaConexaoInternet();
}

TEST_F(Internet, FetchesTextAndFilesFromTheUpdateTree)
{
    START_TREE();
    QString r;
    // An empty description means success; ASSERT stops the test before r is read on failure.
    ASSERT_EQ(requestError(QStringLiteral("V/Versao.asp"), true, {}, &r), QString());
    EXPECT_EQ(r, QStringLiteral("143"));
    ASSERT_EQ(requestError(QStringLiteral("V/acentos.txt"), true, {}, &r), QString());
    EXPECT_EQ(r, QStringLiteral("Atualização € 5"));
    ASSERT_EQ(requestError(QStringLiteral("V/vazio.txt"), true, {}, &r), QString());
    EXPECT_EQ(r, QString());
    EXPECT_TRUE(dataFiles().isEmpty()) << "text replies leave no file: " << dataFiles().join(',').toStdString();

    // Into a named file, replacing what was there.
    const QString target = data.file(QStringLiteral("figura.jpg"));
    // The old content is longer than the new, so a missing truncation would leave old bytes after
    // "JPEG".
    tqtest::writeFile(target, "old content, longer than the new one");
    const auto perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QFile::setPermissions(target, perms);
    ASSERT_EQ(requestError(QStringLiteral("V\\Figuras\\Vista Explodida #1.jpg"), false, target, &r), QString());
    EXPECT_EQ(r, target);
    EXPECT_EQ(tqtest::readFile(target), QByteArray("JPEG"));
    // The 0x0700 bits are left out because Qt fills them in from the running user's access, not
    // from the file's stored mode.
    EXPECT_EQ(QFile::permissions(target) & 0x7077, perms & 0x7077) << "the replaced file keeps its permissions";

    // Into a new temporary file of the data folder; an empty body gives an
    // empty file.
    ASSERT_EQ(requestError(QStringLiteral("V/grande.bin"), false, {}, &r), QString());
    // Without a named file, the reply goes to a new ".tmp" file in the data folder, and its path
    // is returned.
    EXPECT_TRUE(r.startsWith(data.pathSlash())) << r.toStdString();
    EXPECT_TRUE(r.endsWith(QStringLiteral(".tmp")));
    EXPECT_EQ(tqtest::readFile(r), tqtest::readFile(tree.file(QStringLiteral("V/grande.bin"))));
    ASSERT_EQ(requestError(QStringLiteral("V/vazio.txt"), false, {}, &r), QString());
    EXPECT_TRUE(QFileInfo(r).isFile());
    EXPECT_EQ(QFileInfo(r).size(), 0);
    // figura.jpg plus the two temporary files from grande.bin and vazio.txt make three.
    EXPECT_EQ(dataFiles().size(), 3);
}

TEST_F(Internet, ProgressHookSeesEveryByteAndEventsRun)
{
    START_TREE();
    // The hook's counters outlive every request that can call it; the hook
    // is taken off before the requests below.
    qint64 sum = 0;
    int calls = 0;
    modInternet::DefineGanchoProgresso([&](long bytes) {
        // A call with zero or negative bytes would be counted as a call without moving the sum.
        EXPECT_GT(bytes, 0);
        sum += bytes;
        ++calls;
    });
    for (const char* name : {"V/quatro.bin", "V/grande.bin"}) {
        SCOPED_TRACE(name);
        // Counters are reset per file, so each sum is compared with that file's size alone.
        sum = 0;
        calls = 0;
        QString r;
        ASSERT_EQ(requestError(QString::fromLatin1(name), false, {}, &r), QString());
        // The sum equals the written file's size only if every chunk was reported exactly once.
        EXPECT_EQ(sum, QFileInfo(r).size());
        EXPECT_GE(calls, 1);
    }
    modInternet::DefineGanchoProgresso({});

    // A timer fires while the server keeps its reply back.
    tqrig::ScriptedServer slow;
    // The reply is held back for 0.6 s, well past the 50 ms timer, so the timer fires only if
    // events run while the request waits.
    START(slow, R"({"routes": {"/V/Versao.asp": {"stall_before_headers": 0.6, "body": "44"}}})");
    // Reopening outside a request replaces the nginx connection with one to the scripted server.
    modInternet::AbreConexaoInternet(slow.hostPort());
    bool fired = false;
    QTimer::singleShot(50, [&] { fired = true; });
    QString r;
    ASSERT_EQ(requestError(QStringLiteral("V/Versao.asp"), true, {}, &r), QString());
    EXPECT_EQ(r, QStringLiteral("44"));
    // Shows that the Qt event loop ran during the blocking request.
    EXPECT_TRUE(fired);
}

TEST_F(Internet, SendsAPlainHttp10GetThatBypassesCaches)
{
    tqrig::ScriptedServer server;
    START(server, R"({"default": {"body": "1"}})");
    // The agent is set before the request, and set to another value after it. The recorded header
    // shows the value in force when the request was sent; later tests run with the second value.
    modInternet::DefinePalavraAgente(QStringLiteral("DazadizeDePecasTQ"));
    modInternet::AbreConexaoInternet(server.hostPort());
    // A prefix folder, a backslash, an accent and a space all go through the object encoding into
    // the request line checked below.
    ASSERT_EQ(requestError(QStringLiteral("pasta/V\\Versão nova.asp")), QString());
    modInternet::DefinePalavraAgente(QStringLiteral("DazadizeDePecasTQ_V"));
    const auto reqs = server.requests();
    // Exactly one request means no retry or redirect followed.
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].line, QStringLiteral("GET /pasta/V/Vers%C3%A3o%20nova.asp HTTP/1.0"));
    EXPECT_EQ(reqs[0].headers.value(QStringLiteral("host")).toString(), server.hostPort());
    EXPECT_EQ(reqs[0].headers.value(QStringLiteral("user-agent")).toString(), QStringLiteral("DazadizeDePecasTQ"));
    EXPECT_EQ(reqs[0].headers.value(QStringLiteral("pragma")).toString(), QStringLiteral("no-cache"));
    EXPECT_EQ(reqs[0].headers.value(QStringLiteral("cache-control")).toString(), QStringLiteral("no-cache"));
}

// Every misbehaviour of a server ends in -104 with the reason inside, and
// leaves a named file as it was and no partial file in the data folder.
TEST_F(Internet, ServerMisbehavioursGiveTheirErrorsAndWriteNothing)
{
    tqrig::ScriptedServer server;
    // Each route provokes one failure: an error status, a body cut short, a stall before or during
    // the reply, or a redirect to itself.
    START(server, R"({"routes": {
        "/V/missing": {"status": 404, "body": "<html>not here</html>"},
        "/V/broken": {"status": 500, "body": "oops"},
        "/V/truncated": {"body_size": 20000, "close_after": 5000},
        "/V/empty-truncated": {"body_size": 100, "close_after": 0},
        "/V/stall-headers": {"stall_before_headers": 30},
        "/V/stall-body": {"body_size": 20000, "stall_after": 3000, "stall_seconds": 30},
        "/V/loop": {"redirect": "/V/loop"}
    }})");
    // Times far shorter than the scripted 30 s stalls, so those cases end in code 28 within
    // seconds.
    modInternet::DefineTempos({2000, 1000});
    modInternet::AbreConexaoInternet(server.hostPort());
    const QString target = data.file(QStringLiteral("alvo.bin"));

    struct Case {
        const char* name;
        const char* object;
        QString prefix;  // the error text starts with this
        QString suffix;  // and ends with this
        // Set to false for the two stall cases, so each waits for a timeout only once.
        bool newFileToo = true;  // also try with a new temporary file
    } cases[] = {
        {"404", "V/missing", QStringLiteral("HttpQueryInfo:0;-103;Status=404"), {}},
        {"500", "V/broken", QStringLiteral("HttpQueryInfo:0;-103;Status=500"), {}},
        {"body shorter than Content-Length", "V/truncated", QStringLiteral("InternetReadFile:18 ("),
         QStringLiteral(";-105;Ret=0")},
        {"no body at all", "V/empty-truncated", QStringLiteral("InternetReadFile:18 ("), QStringLiteral(";-105;Ret=0")},
        {"stalled before the reply", "V/stall-headers", QStringLiteral("HttpSendRequest:28 ("), QStringLiteral(")"),
         false},
        {"stalled in the body", "V/stall-body", QStringLiteral("InternetReadFile:28 ("), QStringLiteral(";-105;Ret=0"),
         false},
        {"redirect loop", "V/loop", QStringLiteral("HttpSendRequest:47 ("), QStringLiteral(")")},
    };
    for (const auto& c : cases) {
        // Each case runs into the named file and, where allowed, into a new temporary file.
        for (const bool toFile : {true, false}) {
            if (!toFile && !c.newFileToo)
                continue;
            SCOPED_TRACE(std::string(c.name) + (toFile ? " (named file)" : " (new file)"));
            // The target is rewritten before every run, so the check below sees only that run's
            // effect.
            tqtest::writeFile(target, "kept");
            const QString err = requestError(QString::fromLatin1(c.object), false, toFile ? target : QString());
            EXPECT_TRUE(err.startsWith(c.prefix)) << err.toStdString();
            EXPECT_TRUE(err.endsWith(c.suffix)) << err.toStdString();
            // An empty suffix would match any text through endsWith, so the whole description must
            // then equal the prefix.
            if (c.suffix.isEmpty()) {
                EXPECT_EQ(err, c.prefix);
            }
            EXPECT_EQ(tqtest::readFile(target), QByteArray("kept"));
            // Only alvo.bin may remain, so a failed request into a new file must also remove its
            // temporary file.
            EXPECT_EQ(dataFiles(), QStringList{QStringLiteral("alvo.bin")});
        }
    }
}

TEST_F(Internet, ConnectionRefusedAndUploadsFail)
{
    // A free port has nothing listening, so the connection is refused with libcurl code 7.
    const int port = tqrig::freePort();
    modInternet::AbreConexaoInternet(QStringLiteral("127.0.0.1:%1").arg(port));
    const QString err = requestError(QStringLiteral("V/Versao.asp"));
    EXPECT_TRUE(err.startsWith(QStringLiteral("HttpSendRequest:7 ("))) << err.toStdString();

    tqrig::ScriptedServer server;
    START(server, R"({"default": {"body": "1"}})");
    modInternet::AbreConexaoInternet(server.hostPort());
    // Kind "U", a lowercase "d" and an empty kind are all taken as uploads and refused; only "D"
    // downloads.
    for (const char* kind : {"U", "d", ""}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(requestError(QStringLiteral("V/up"), true, {}, nullptr, false, {}, {}, QString::fromLatin1(kind)),
                  QStringLiteral("BodyPostFileUpload:0;-107;Não é Permitido UPLOAD"));
    }
    // The refusal happens before anything is sent, so the server records no request.
    EXPECT_TRUE(server.requests().empty());
}

// An event handler that runs while a request waits cannot start a second
// request on the module's one connection, nor pull the connection away.
TEST_F(Internet, ReentryDuringARequestIsRefused)
{
    tqrig::ScriptedServer server;
    // The 0.5 s stall keeps the outer request waiting while the 50 ms timer runs its handler.
    START(server, R"({"routes": {"/slow": {"stall_before_headers": 0.5, "body": "ok"}}})");
    modInternet::AbreConexaoInternet(server.hostPort());
    QString inner;
    bool reopenRefused = false;
    QTimer::singleShot(50, [&] {
        // A second request while one is in progress is refused at the open-request step with code
        // 93.
        inner = requestError(QStringLiteral("other"));
        try {
            modInternet::AbreConexaoInternet(server.hostPort());
        } catch (const platform::Error& e) {
            reopenRefused = e.number() == -100;
        }
        // The close asked for here cannot happen during the outer request. It takes effect once
        // that request returns.
        modInternet::FechaConexaoInternet();
    });
    QString r;
    EXPECT_EQ(requestError(QStringLiteral("slow"), true, {}, &r), QString());
    EXPECT_EQ(r, QStringLiteral("ok"));
    EXPECT_TRUE(inner.startsWith(QStringLiteral("HttpOpenRequest:93 ("))) << inner.toStdString();
    EXPECT_TRUE(reopenRefused);
    // The close asked for meanwhile took effect afterwards.
    EXPECT_TRUE(requestError(QStringLiteral("slow")).startsWith(QStringLiteral("HttpOpenRequest:2 (")));
}

// --- Proxy ------------------------------------------------------------------

class InternetProxy : public Internet {
protected:
    bool startProxy()
    {
        // The tree is started first because the proxy forwards to nginx. The credentials given
        // here are the ones tinyproxy requires.
        if (!startTree() || !proxy.start(QStringLiteral("proxyuser"), QStringLiteral("s3cret")))
            return false;
        // The connection is opened again after http_proxy is set; startTree opened one before the
        // variable existed.
        qputenv("http_proxy", proxy.url().toUtf8());
        modInternet::AbreConexaoInternet(web.hostPort());
        return true;
    }
    tqrig::TinyProxy proxy;
};

#define START_PROXY()                                                                                    \
    do {                                                                                                 \
        if (!startProxy())                                                                               \
            GTEST_SKIP() << (web.reason() + proxy.reason()).toStdString();                               \
    } while (0)

TEST_F(InternetProxy, StoredCredentialsGetThroughWithoutTheDialog)
{
    START_PROXY();
    QString r;
    // The dialog is allowed, but the stored credentials get through, so it is never asked.
    ASSERT_EQ(requestError(QStringLiteral("V/Versao.asp"), true, {}, &r, true, QStringLiteral("proxyuser"),
                           QStringLiteral("s3cret")),
              QString());
    EXPECT_EQ(r, QStringLiteral("143"));
    // The next request of the series keeps the credentials.
    ASSERT_EQ(requestError(QStringLiteral("V/acentos.txt"), true, {}, &r, false), QString());
    EXPECT_TRUE(dialog.proxies.isEmpty());
}

TEST_F(InternetProxy, WithoutCredentialsOrDialogTheRequestEndsWith407)
{
    START_PROXY();
    EXPECT_EQ(requestError(QStringLiteral("V/Versao.asp")), QStringLiteral("HttpQueryInfo:0;-103;Status=407"));
    EXPECT_TRUE(dialog.proxies.isEmpty());
}

TEST_F(InternetProxy, TheDialogSuppliesCredentialsOrCancels)
{
    START_PROXY();
    // Cancelling on the first 407 ends the request with -106, after exactly one dialog naming the
    // proxy URL.
    dialog.retry = false;
    EXPECT_EQ(requestError(QStringLiteral("V/Versao.asp"), true, {}, nullptr, true),
              QStringLiteral("InternetErrorDlg:0;-106;Cancel Proxy Auth"));
    ASSERT_EQ(dialog.proxies.size(), 1);
    EXPECT_EQ(dialog.proxies[0], proxy.url());

    dialog.retry = true;
    dialog.answerUser = QStringLiteral("proxyuser");
    dialog.answerPassword = QStringLiteral("s3cret");
    const QString target = data.file(QStringLiteral("grande.bin"));
    QString r;
    // With the dialog's answers, a 1 MiB download through the proxy arrives whole in the named
    // file.
    ASSERT_EQ(requestError(QStringLiteral("V/grande.bin"), false, target, &r, true), QString());
    EXPECT_EQ(tqtest::readFile(target), tqtest::readFile(tree.file(QStringLiteral("V/grande.bin"))));
    EXPECT_EQ(dialog.proxies.size(), 2);
}

TEST_F(Internet, NoProxyHostsBypassTheProxy)
{
    START_TREE();
    // The proxy points at a port with nothing listening, so only a request that bypasses it can
    // succeed.
    qputenv("http_proxy", QStringLiteral("http://127.0.0.1:%1").arg(tqrig::freePort()).toUtf8());
    qputenv("no_proxy", "localhost,127.0.0.1");
    modInternet::AbreConexaoInternet(web.hostPort());
    QString r;
    ASSERT_EQ(requestError(QStringLiteral("V/Versao.asp"), true, {}, &r), QString());
    EXPECT_EQ(r, QStringLiteral("143"));
}

// A proxy that answers 407 whatever it gets: the stored credentials go once,
// then the dialog, at most seven 407 replies in all.
TEST_F(Internet, AProxyThatRefusesForeverEndsTheRetries)
{
    tqrig::ScriptedServer proxy;
    // The challenge header makes each 407 an authentication request, answered by the stored
    // credentials or the dialog.
    START(proxy, R"({"default": {"status": 407, "headers": {"Proxy-Authenticate": "Basic realm=\"x\""}}})");
    qputenv("http_proxy", proxy.url().toUtf8());
    // A .invalid host never resolves, so any request that is answered must have gone through the
    // proxy.
    modInternet::AbreConexaoInternet(QStringLiteral("updates.invalid"));
    dialog.answerUser = QStringLiteral("u");
    dialog.answerPassword = QStringLiteral("p");

    struct Case {
        const char* name;
        QString user, password;
        int dialogs;
        // With stored credentials, one of the seven 407s is answered by them and not by the
        // dialog: 6 dialogs against 7.
        int sends;
    } cases[] = {
        {"no stored credentials", {}, {}, 7, 7},
        {"stored credentials refused", QStringLiteral("stored"), QStringLiteral("pw"), 6, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.proxies.clear();
        dialog.proposedUsers.clear();
        // The proxy's request log accumulates over both cases, so only this case's growth is
        // counted.
        const size_t before = proxy.requests().size();
        EXPECT_EQ(requestError(QStringLiteral("V/Versao.asp"), true, {}, nullptr, true, c.user, c.password),
                  QStringLiteral("InternetErrorDlg:0;-102;Cont=7"));
        EXPECT_EQ(dialog.proxies.size(), c.dialogs);
        EXPECT_EQ(proxy.requests().size() - before, static_cast<size_t>(c.sends));
        // value(0) gives an empty string when the dialog was never asked. The first proposal must
        // be the stored user, or empty when there is none.
        EXPECT_EQ(dialog.proposedUsers.value(0), c.user);
    }
    // The credentials went with the requests, in basic form, from the second send.
    const auto reqs = proxy.requests();
    // The very first send of the test carries no credentials. The last carries the dialog's
    // answers in basic form.
    EXPECT_FALSE(reqs.front().headers.contains(QStringLiteral("proxy-authorization")));
    EXPECT_EQ(reqs.back().headers.value(QStringLiteral("proxy-authorization")).toString(), QStringLiteral("Basic dTpw"));
    // Through a proxy, the request target is the absolute URL with the connection's host name.
    EXPECT_EQ(reqs.back().target, QStringLiteral("http://updates.invalid/V/Versao.asp"));
}

// --- The transport's failures in the run's language ----------------------

// What a request that the transport ends shows: the step word and libcurl's
// code as they were, then the transport's reason in the run's language (with
// the system's reason where the failure was the system's), never libcurl's
// English.  curl itself, run against the same server, says which code each
// failure is and what libcurl's English for it would be.
TEST_F(Internet, TransportFailuresSpeakTheRunsLanguage)
{
    if (tqrig::findProgram(QStringLiteral("curl")).isEmpty())
        GTEST_SKIP() << "curl is not installed";
    tqrig::ScriptedServer server;
    // The cut comes after 3246 bytes. The empty route closes without replying, and the long body
    // of 5000 bytes exceeds the 4096 limit given below.
    START(server, R"({"routes": {
        "/V/truncated": {"body_size": 20000, "close_after": 3246},
        "/V/empty": {"no_reply": true},
        "/V/long": {"body_size": 5000},
        "/V/loop": {"redirect": "/V/loop"}
    }})");
    const QString refused = QStringLiteral("127.0.0.1:%1").arg(tqrig::freePort());
    // Where the system refused the connection, its own reason follows the translated words, in the
    // locale's encoding.
    const QString connectionRefused = QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(ECONNREFUSED));
    // The guard puts back the language even when an ASSERT ends the test early.
    const auto restoreLanguage = qScopeGuard([language = Modulo::gIdioma] { Modulo::gIdioma = language; });

    struct Case {
        const char* name;
        QString host;
        const char* object;
        qint64 limit;
        QStringList curlOptions;
        int code;
        const char* format;  // the description, %1 the reason
        const char* portuguese;
        const char* spanish;
        const char* english;
        QString systemReason = {};
    } cases[] = {
        {"refused connection", refused, "V/x", 0, {}, 7, "HttpSendRequest:7 (%1)",
         "não foi possível conectar ao servidor", "no se pudo conectar con el servidor",
         "could not connect to the server", connectionRefused},
        {"body cut short", server.hostPort(), "V/truncated", 0, {}, 18, "InternetReadFile:18 (%1);-105;Ret=0",
         "a transferência terminou antes do fim da resposta", "la transferencia terminó antes del final de la respuesta",
         "the transfer ended before the end of the reply"},
        {"empty reply", server.hostPort(), "V/empty", 0, {}, 52, "HttpSendRequest:52 (%1)",
         "o servidor não enviou resposta", "el servidor no envió ninguna respuesta", "the server sent no reply"},
        {"reply over the limit", server.hostPort(), "V/long", 4096, {QStringLiteral("--max-filesize"), QStringLiteral("4096")},
         63, "InternetReadFile:63 (%1);-105;Ret=0", "a resposta tem mais de 4096 bytes",
         "la respuesta tiene más de 4096 bytes", "the reply is longer than 4096 bytes"},
        {"redirect loop", server.hostPort(), "V/loop", 0, {QStringLiteral("-L"), QStringLiteral("--max-redirs"), QStringLiteral("10")},
         47, "HttpSendRequest:47 (%1)", "redirecionamentos demais", "demasiadas redirecciones", "too many redirects"},
    };
    for (const Case& c : cases) {
        const CurlOutcome curl = runCurl(QStringLiteral("http://%1/%2").arg(c.host, QString::fromLatin1(c.object)),
                                         c.curlOptions);
        // If curl does not see the same code, the server does not provoke this failure here, and
        // the language checks would be meaningless.
        ASSERT_EQ(curl.code, c.code) << c.name << ": " << curl.message.toStdString();
        ASSERT_FALSE(curl.message.isEmpty()) << c.name;
        // libcurl's own English text for the code; it must appear nowhere in the client's
        // description.
        const QString libcurlText = QString::fromUtf8(curl_easy_strerror(static_cast<CURLcode>(c.code)));
        for (const char* language : {"P", "E", "I"}) {
            SCOPED_TRACE(std::string(c.name) + " in " + language);
            Modulo::gIdioma = QString::fromLatin1(language);
            // The connection is reopened for each language and case, so every request starts from
            // an open connection to that case's host.
            modInternet::AbreConexaoInternet(c.host);
            QString err;
            try {
                modInternet::ExecutaRequisicaoHttp(QStringLiteral("D"), false, QString::fromLatin1(c.object), true, {},
                                                   {}, {}, {}, {}, c.limit);
                ADD_FAILURE() << "the request succeeded";
            } catch (const platform::Error& e) {
                EXPECT_EQ(e.number(), modInternet::ErroRequisicao);
                err = e.description();
            }
            // The expected text is chosen by the same language code the run uses, then placed into
            // the step's format with any system reason.
            const QString words = platform::textForLanguage(Modulo::gIdioma, c.portuguese, c.spanish, c.english);
            EXPECT_EQ(err, QString::fromLatin1(c.format).arg(words + c.systemReason));
            EXPECT_FALSE(err.contains(curl.message, Qt::CaseInsensitive)) << curl.message.toStdString();
            EXPECT_FALSE(err.contains(libcurlText, Qt::CaseInsensitive)) << libcurlText.toStdString();
        }
    }
}

// Failures no server can provoke, through the transport's test seam: libcurl
// out of memory is the run time's error 7 in the run's language, at the
// opening and at a request; a code the transport does not name gets a
// neutral text with its number.
TEST_F(Internet, TransportOutOfMemoryAndUnknownCodesSpeakTheRunsLanguage)
{
    tqrig::ScriptedServer server;
    START(server, R"({"default": {"body": "1"}})");
    const auto restoreLanguage = qScopeGuard([language = Modulo::gIdioma] {
        Modulo::gIdioma = language;
        // Clearing the injected failure here means an early ASSERT cannot leave it pending for
        // another test.
        platform::failNextHttpOperationForTesting(0);
    });
    struct Case {
        const char* language;
        const char* outOfMemory;
        const char* unknown;
    } cases[] = {
        {"P", "Memória insuficiente", "erro 81 da conexão"},
        {"E", "Memoria insuficiente", "error 81 de la conexión"},
        {"I", "Out of memory", "connection error 81"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Modulo::gIdioma = QString::fromLatin1(c.language);
        const QString outOfMemory = QString::fromUtf8(c.outOfMemory);

        // The injected failure hits the next HTTP operation, which here is the opening. Opening
        // failures carry ErroConexao, not the request error.
        platform::failNextHttpOperationForTesting(platform::HttpConnection::kCodeOutOfMemory);
        try {
            modInternet::AbreConexaoInternet(server.hostPort());
            ADD_FAILURE() << "the connection opened";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), modInternet::ErroConexao);
            EXPECT_EQ(e.description(), QStringLiteral("InternetConnect:27;7;") + outOfMemory);
        }

        // The injection was used up by the failed opening, so this opening succeeds.
        modInternet::AbreConexaoInternet(server.hostPort());
        platform::failNextHttpOperationForTesting(platform::HttpConnection::kCodeOutOfMemory);
        EXPECT_EQ(requestError(QStringLiteral("V/Versao.asp")), QStringLiteral("HttpSendRequest:27;7;") + outOfMemory);
        // 81 is a code the transport has no text for, so it gets the neutral text with the number.
        platform::failNextHttpOperationForTesting(81);
        EXPECT_EQ(requestError(QStringLiteral("V/Versao.asp")),
                  QStringLiteral("HttpSendRequest:81 (%1)").arg(QString::fromUtf8(c.unknown)));
        // The next request is not affected.
        QString r;
        // Both injected failures have been consumed, so a plain request right afterwards succeeds.
        EXPECT_EQ(requestError(QStringLiteral("V/Versao.asp"), true, {}, &r), QString());
        EXPECT_EQ(r, QStringLiteral("1"));
    }
}
