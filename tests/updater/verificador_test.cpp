// The update checker against real servers on 127.0.0.1, with a fixture
// catalogue in a temporary data folder.  The result file's exact bytes are
// the contract with the catalogue program.
#include "updater/verificador.h"

#include "core/cipher.h"
#include "core/config.h"
#include "core/files.h"
#include "core/globals.h"
#include "platform/base/codepage.h"
#include "platform/base/language.h"
#include "platform/dao/dao.h"
#include "platform/desktop/proxycredentials.h"
#include "rig.h"
#include "support/fakemessagebox.h"
#include "support/qstringprinter.h"
#include "support/testutil.h"
#include "update/internet.h"
#include "update/verificacaoatualizacao.h"

#include <QDir>
#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace V = frmVerifAtualizDazadizeTQ;
using namespace platform::dao;

namespace {

class Checker : public ::testing::Test {
protected:
    // Gives each test a fresh temporary tree with program, data, user, system and result folders.
    // It points the module's user and system folders at that tree and routes anything the checker
    // would show into `shown`. catalogue() and check() depend on the paths filled here.
    void SetUp() override
    {
        // Clears the proxy variables so a proxy set on the machine cannot reroute the loopback
        // requests. Only ProxyCredentialsFromTheConfiguration sets http_proxy again.
        for (const char* v : {"http_proxy", "HTTP_PROXY", "no_proxy", "NO_PROXY"})
            qunsetenv(v);
        QDir(root.path()).mkpath(QStringLiteral("programa"));
        QDir(root.path()).mkpath(QStringLiteral("dados"));
        QDir(root.path()).mkpath(QStringLiteral("usuario"));
        QDir(root.path()).mkpath(QStringLiteral("sistema"));
        // The result folder's name holds a blank and a non-ASCII letter, so every check() carries
        // such a path through the "kind|file" command line into the result file.
        QDir(root.path()).mkpath(QStringLiteral("resultado com espaço"));
        // program and data keep a trailing "/" because file names are appended directly, as in
        // program + "Caminho.txt".
        program = root.file(QStringLiteral("programa/"));
        data = root.file(QStringLiteral("dados/"));
        Modulo::DefinePastaUsuario(root.file(QStringLiteral("usuario")));
        Modulo::DefinePastaSistema(root.file(QStringLiteral("sistema/")));
        // Caminho.txt in the program folder holds the data folder followed by CRLF, which is where
        // catalogue() builds the database the checker is expected to find.
        tqtest::writeFile(program + QStringLiteral("Caminho.txt"), (data + QStringLiteral("\r\n")).toUtf8());
        resultFile = root.file(QStringLiteral("resultado com espaço/r.txt"));
        env.pastaPrograma = program;
        // Results the checker shows instead of writing them are collected here;
        // WithoutAResultFileTheResultIsShown compares them.
        env.mostra = [this](const QString& t) { shown << t; };
        // ResultFileForEachReply expects this exact word in the user-agent header of the first
        // request.
        modInternet::DefinePalavraAgente(QStringLiteral("DazadizeDePecasTQ"));
        // Installs the fake prompt so a manual check gets fixed credentials and a counted call
        // instead of a window.
        platform::setProxyCredentialsDialog(&dialog);
    }
    // Folders, timeouts, agent word, prompt and proxy variable are process-wide, so each is reset
    // here or it would leak into later tests. The agent word is restored to a different value than
    // SetUp sets.
    void TearDown() override
    {
        Modulo::DefinePastaUsuario({});
        Modulo::DefinePastaSistema({});
        modInternet::DefineTempos({});
        modInternet::DefinePalavraAgente(QStringLiteral("DazadizeDePecasTQ_V"));
        platform::setProxyCredentialsDialog(nullptr);
        qunsetenv("http_proxy");
    }

    // The environment of the checker program started alone on the test's
    // folders, with no proxy.
    QProcessEnvironment programEnvironment() const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        // The separate program gets the same user and system folders through these variables,
        // mirroring DefinePastaUsuario and DefinePastaSistema in SetUp.
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), root.file(QStringLiteral("usuario")));
        e.insert(QStringLiteral("TQ_SYSTEM_DIR"), root.file(QStringLiteral("sistema")));
        // Lets the child start without a display.
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const char* v : {"http_proxy", "HTTP_PROXY"})
            e.remove(QString::fromLatin1(v));
        return e;
    }

    // The catalogue of the data folder with one version record.
    void catalogue(const QString& url, const QString& version)
    {
        // Removing the file first rebuilds the catalogue from scratch, so one case's record never
        // survives into the next.
        const QString file = data + Modulo::NomeArquivoCatalogo();
        QFile::remove(file);
        DatabasePtr db = DBEngine::CreateDatabase(file);
        db->Execute(QStringLiteral("CREATE TABLE UMREGISTRO (UrlAtualizacao TEXT(255), Versao SHORT)"));
        // An empty version leaves the table without rows. A null url is written as SQL Null rather
        // than a quoted string. The version is inserted unquoted, so "Null" stores a Null version.
        // For example, catalogue(base, "141") inserts the quoted address and 141.
        if (!version.isEmpty())
            db->Execute(QStringLiteral("INSERT INTO UMREGISTRO (UrlAtualizacao, Versao) VALUES (%1, %2)")
                            .arg(url.isNull() ? QStringLiteral("Null") : QLatin1Char('\'') + url + QLatin1Char('\''),
                                 version));
        // Closes the database before the checker opens the same file.
        db->Close();
    }

    // Runs an automatic check into the result file and returns its bytes.
    QByteArray check(const QString& kind = QStringLiteral("1"))
    {
        // Removing first keeps bytes from an earlier case from being read as this case's result.
        QFile::remove(resultFile);
        // Kind "1" makes the command automatic and "0" manual, as ReadsItsCommandLine shows, e.g.
        // "1|<result file>".
        V::VerificaAtualizacao(V::LeComando(kind + QLatin1Char('|') + resultFile), env);
        return tqtest::readFile(resultFile);
    }

    // Stands in for the credentials prompt: each Ask adds one to `asked` and answers with the user
    // and password the test proxy accepts.
    struct FakeDialog : platform::ProxyCredentialsDialog {
        bool Ask(const QString&, QString& user, QString& password) override
        {
            ++asked;
            user = QStringLiteral("proxyuser");
            password = QStringLiteral("s3cret");
            return true;
        }
        int asked = 0;
    } dialog;

    tqtest::TempDir root;
    QString program, data, resultFile;
    V::Ambiente env;
    QStringList shown;
};

// Builds a ScriptedServer scenario with a single route; versionServer("143") answers 143 to a
// catalogue address ending in "/pasta".
QJsonObject versionServer(const char* reply)
{
    QJsonObject route;
    route.insert(QStringLiteral("body"), QString::fromLatin1(reply));
    QJsonObject routes;
    routes.insert(QStringLiteral("/pasta/V/Versao.asp"), route);
    QJsonObject s;
    s.insert(QStringLiteral("routes"), routes);
    return s;
}

}  // namespace

// Only kind "1" is automatic, and the file is the second field with outer blanks trimmed and any
// third field dropped. A line without "|" yields neither a file nor an automatic check.
TEST(CheckerParts, ReadsItsCommandLine)
{
    struct Case {
        const char* line;
        bool automatic, withFile;
        const char* file;
    } cases[] = {
        {"1|/tmp/a b/r.txt", true, true, "/tmp/a b/r.txt"},
        {"0|/tmp/r.txt", false, true, "/tmp/r.txt"},
        {"  1|/tmp/r.txt  ", true, true, "/tmp/r.txt"},
        {"1|/tmp/r.txt|extra", true, true, "/tmp/r.txt"},
        {"", false, false, ""},
        {"1", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const V::Comando k = V::LeComando(QString::fromUtf8(c.line));
        EXPECT_EQ(k.automatica, c.automatic);
        EXPECT_EQ(k.comArquivo, c.withFile);
        EXPECT_EQ(k.arquivoResultado, QString::fromUtf8(c.file));
    }
}

// Outer blanks and CRLF are accepted and -32768 parses. Empty text, letters, inner blanks,
// decimals, hex, a lone minus and the non-ASCII entry all raise 13.
TEST(CheckerParts, ConvertsVersions)
{
    EXPECT_EQ(V::ConverteInteiro(QStringLiteral("43")), 43);
    EXPECT_EQ(V::ConverteInteiro(QStringLiteral(" 43\r\n")), 43);
    EXPECT_EQ(V::ConverteInteiro(QStringLiteral("-32768")), -32768);
    for (const char* bad : {"", "abc", "4 3", "43.0", "0x2B", "-", "\xd9\xa3"}) {
        SCOPED_TRACE(bad);
        try {
            V::ConverteInteiro(QString::fromUtf8(bad));
            ADD_FAILURE();
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), 13);
        }
    }
    // 32768 is one past the largest 16-bit value, so it raises 6 instead of 13, with the standard
    // description.
    try {
        V::ConverteInteiro(QStringLiteral("32768"));
        ADD_FAILURE();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 6);
        EXPECT_EQ(e.description(), platform::runTimeErrorText(6));
    }
}

// What the server answers, and what the result file then holds.
TEST_F(Checker, ResultFileForEachReply)
{
    // Routes not listed fall to the "default" 404, which the "/faltando" case relies on.
    tqrig::ScriptedServer server;
    QJsonObject scenario = QJsonDocument::fromJson(R"({"routes": {
            "/pasta/V/Versao.asp": {"body": "143"},
            "/crlf/V/Versao.asp": {"body": " 43\r\n"},
            "/html/V/Versao.asp": {"body": "<html><body>Manutencao</body></html>", "headers": {"Content-Type": "text/html"}},
            "/texto/V/Versao.asp": {"body": "abc"},
            "/grande/V/Versao.asp": {"body": "99999"},
            "/erro/V/Versao.asp": {"status": 500, "body": "x"},
            "/truncado/V/Versao.asp": {"body": "143", "content_length": 10},
            "/parado/V/Versao.asp": {"stall_before_headers": 30},
            "/laco/V/Versao.asp": {"redirect": "/laco/V/Versao.asp"},
            "/longa/V/Versao.asp": {"body_size": 1048576},
            "/sem-fim/V/Versao.asp": {"endless": true},
            "/V/Versao.asp": {"body": "150"}
        }, "default": {"status": 404}})").object();
    // A version line padded to exactly the longest reply taken, and one byte more.
    QJsonObject routes = scenario.value(QStringLiteral("routes")).toObject();
    // 4094 blanks plus "43" make a 4096-byte reply that must still parse ("1141|43"). 4095 blanks
    // make 4097 bytes, which must fail in InternetReadFile like the 1 MiB and endless replies.
    for (const auto& [path, blanks] : {std::pair{"/limite/V/Versao.asp", 4094}, std::pair{"/alem/V/Versao.asp", 4095}}) {
        QJsonObject reply;
        reply.insert(QStringLiteral("body"), QString(blanks, QLatin1Char(' ')) + QStringLiteral("43"));
        routes.insert(QString::fromLatin1(path), reply);
    }
    scenario.insert(QStringLiteral("routes"), routes);
    // Skips the test when the loopback server cannot start, instead of failing.
    if (!server.start(scenario))
        GTEST_SKIP() << server.reason().toStdString();
    // TearDown resets these timeouts with DefineTempos({}), so they apply only within this test.
    modInternet::DefineTempos({2000, 1000});
    const QString base = QStringLiteral("http://") + server.hostPort();
    // An error line: the run-time error's number and description in the
    // run's language, then `rest`.
    const auto erro = [](long number, const char* rest) {
        // The result file is Windows-1252, so the expected error text is converted the same way.
        // erro(13, " : abc") gives "013 ", the error's text, then " : abc". A leading "0" marks a
        // failure, where a success starts with "1".
        return platform::toWindows1252(QStringLiteral("0%1 ").arg(number) + platform::runTimeErrorText(number)
                                       + QString::fromUtf8(rest));
    };

    // A success reads "1", the catalogue version, "|", then the server's version, e.g. "1141|143".
    // A case sets result for an exact match or prefix when the tail carries a system message; the
    // loop picks by whether prefix is empty.
    struct Case {
        const char* name;
        QString url;
        QString version;
        QByteArray result;      // exact bytes, or
        QByteArray prefix;      // the bytes begin with this
    } cases[] = {
        {"newer version", base + QStringLiteral("/pasta"), QStringLiteral("141"), "1141|143", {}},
        {"same version", base + QStringLiteral("/pasta/"), QStringLiteral("143"), "1143|143", {}},
        {"upper-case scheme and blanks around the number", QStringLiteral("HTTP://") + server.hostPort()
         + QStringLiteral("/crlf"), QStringLiteral("41"), "141|43", {}},
        {"address without a path", base, QStringLiteral("141"), "1141|150", {}},
        {"an HTML page", base + QStringLiteral("/html"), QStringLiteral("141"),
         erro(13, " : <html><body>Manutencao</body></html>"), {}},
        {"text", base + QStringLiteral("/texto"), QStringLiteral("141"), erro(13, " : abc"), {}},
        {"out of range", base + QStringLiteral("/grande"), QStringLiteral("141"), erro(6, " : 99999"), {}},
        {"404", base + QStringLiteral("/faltando"), QStringLiteral("141"), "0-104 HttpQueryInfo:0;-103;Status=404", {}},
        {"500", base + QStringLiteral("/erro"), QStringLiteral("141"), "0-104 HttpQueryInfo:0;-103;Status=500", {}},
        {"truncated", base + QStringLiteral("/truncado"), QStringLiteral("141"), {}, "0-104 InternetReadFile:18 ("},
        {"a reply of the longest length taken", base + QStringLiteral("/limite"), QStringLiteral("141"), "1141|43", {}},
        {"a reply one byte longer", base + QStringLiteral("/alem"), QStringLiteral("141"), {},
         "0-104 InternetReadFile:63 ("},
        {"a reply of 1 MiB", base + QStringLiteral("/longa"), QStringLiteral("141"), {}, "0-104 InternetReadFile:63 ("},
        {"an endless reply", base + QStringLiteral("/sem-fim"), QStringLiteral("141"), {},
         "0-104 InternetReadFile:63 ("},
        {"stalled", base + QStringLiteral("/parado"), QStringLiteral("141"), {}, "0-104 HttpSendRequest:28 ("},
        {"redirect loop", base + QStringLiteral("/laco"), QStringLiteral("141"), {}, "0-104 HttpSendRequest:47 ("},
        {"another scheme", QStringLiteral("https://") + server.hostPort(), QStringLiteral("141"), {},
         "0-100 InternetConnect:3 ("},
        {"no version record", base, QString(), {}, "03021 "},
        {"a Null version", base, QStringLiteral("Null"), erro(94, ""), {}},
    };
    // "/pasta" and "/pasta/" both reach "/pasta/V/Versao.asp", and a bare address reaches
    // "/V/Versao.asp" (150).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        catalogue(c.url, c.version);
        const QByteArray r = check();
        if (c.prefix.isEmpty()) {
            EXPECT_EQ(r, c.result);
        } else {
            EXPECT_TRUE(r.startsWith(c.prefix)) << r.toStdString();
        }
        // No result, success or error, ends with a line break.
        EXPECT_FALSE(r.endsWith('\n'));
    }
    // Only the catalogue database may remain in the data folder after all cases.
    EXPECT_EQ(QDir(data).entryList(QDir::Files).size(), 1) << "the checker writes nothing into the data folder";
    EXPECT_EQ(server.requests().front().headers.value(QStringLiteral("user-agent")).toString(),
              QStringLiteral("DazadizeDePecasTQ"));
}

// No catalogue was built, so the data folder is empty and the result starts "03024 ".
TEST_F(Checker, ReportsAMissingCatalogueAndAnUnwritableResult)
{
    const QByteArray r = check();
    EXPECT_TRUE(r.startsWith("03024 ")) << r.toStdString();
    // A result file in a missing folder: nothing is written, nothing breaks.
    const V::Comando c = V::LeComando(QStringLiteral("1|") + root.file(QStringLiteral("nao/existe.txt")));
    // With the result folder missing, the return value still carries the same result and no file
    // appears.
    EXPECT_TRUE(V::VerificaAtualizacao(c, env).startsWith(QStringLiteral("03024 ")));
    EXPECT_FALSE(QFile::exists(root.file(QStringLiteral("nao/existe.txt"))));
}

// An empty command line gives no result file, so the result goes through env.mostra into `shown`.
TEST_F(Checker, WithoutAResultFileTheResultIsShown)
{
    tqrig::ScriptedServer server;
    if (!server.start(versionServer("143")))
        GTEST_SKIP() << server.reason().toStdString();
    catalogue(QStringLiteral("http://") + server.hostPort() + QStringLiteral("/pasta"), QStringLiteral("141"));
    V::VerificaAtualizacao(V::LeComando(QString()), env);
    EXPECT_EQ(shown, QStringList{QStringLiteral("1141|143")});
}

// The proxy credentials: the user's file first, then the system folder's copy.
TEST_F(Checker, ProxyCredentialsFromTheConfiguration)
{
    // nginx serves the version file from a static tree. tinyproxy demands the credentials, and
    // http_proxy sends the checker through it.
    tqrig::Nginx web;
    tqrig::TinyProxy proxy;
    tqtest::TempDir tree;
    QDir(tree.path()).mkpath(QStringLiteral("pasta/V"));
    tqtest::writeFile(tree.file(QStringLiteral("pasta/V/Versao.asp")), "143");
    if (!web.start(tree.path()) || !proxy.start(QStringLiteral("proxyuser"), QStringLiteral("s3cret")))
        GTEST_SKIP() << (web.reason() + proxy.reason()).toStdString();
    qputenv("http_proxy", proxy.url().toUtf8());
    catalogue(QStringLiteral("http://") + web.hostPort() + QStringLiteral("/pasta"), QStringLiteral("141"));
    const QString userFile = root.file(QStringLiteral("usuario/NorvaleInformatica/DazadizeTQConfig_V.txt"));
    const QString systemFile = root.file(QStringLiteral("sistema/DazadizeTQConfig_V.txt"));
    QDir(root.path()).mkpath(QStringLiteral("usuario/NorvaleInformatica"));
    // A configuration line is "P|1|" followed by the user and the password, each encrypted with
    // CifraTexto and joined by "|", written as Latin-1.
    auto write = [](const QString& file, const QString& user, const QString& password) {
        tqtest::writeFile(file, (QStringLiteral("P|1|") + Modulo::CifraTexto(user, true) + QLatin1Char('|')
                                 + Modulo::CifraTexto(password, true))
                                    .toLatin1());
    };

    // The expected order: the user's file is read first. The system copy is used only when the
    // user's file is missing, holds empty credentials or is a dangling link. A wrong password in
    // the user's file is not overridden.
    struct Case {
        const char* name;
        // "good", "bad" or "" (no credentials) / "-" (no file) / "link" (into a folder that is gone)
        QString user, system;
        QByteArray result;
    } cases[] = {
        {"no credentials anywhere", QStringLiteral("-"), QStringLiteral("-"), "0-104 HttpQueryInfo:0;-103;Status=407"},
        {"the user's saved credentials", QStringLiteral("good"), QStringLiteral("bad"), "1141|143"},
        {"the system copy when the user saved none", QString(), QStringLiteral("good"), "1141|143"},
        {"the system copy when the user has no file", QStringLiteral("-"), QStringLiteral("good"), "1141|143"},
        {"the system copy when the user's file leads nowhere", QStringLiteral("link"), QStringLiteral("good"),
         "1141|143"},
        // tinyproxy answers refused credentials with 401.
        {"the user's credentials win over the system copy", QStringLiteral("bad"), QStringLiteral("good"),
         "0-104 HttpQueryInfo:0;-103;Status=401"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are removed before each case, so "-" really leaves no file and nothing
        // lingers from the previous case.
        for (const auto& [file, kind] : {std::pair{userFile, c.user}, std::pair{systemFile, c.system}}) {
            QFile::remove(file);
            if (kind == QLatin1String("good"))
                write(file, QStringLiteral("proxyuser"), QStringLiteral("s3cret"));
            else if (kind == QLatin1String("bad"))
                write(file, QStringLiteral("proxyuser"), QStringLiteral("wrong"));
            else if (kind.isEmpty())
                write(file, {}, {});
            else if (kind == QLatin1String("link"))
                QFile::link(root.file(QStringLiteral("gone/tq.txt")), file);
        }
        EXPECT_EQ(check(), c.result);
    }
    // All six cases ran as automatic checks, and none called the prompt, even the one refused with
    // 407.
    EXPECT_EQ(dialog.asked, 0) << "an automatic check never asks";

    // A manual check may ask for the credentials.
    QFile::remove(userFile);
    QFile::remove(systemFile);
    EXPECT_EQ(check(QStringLiteral("0")), QByteArray("1141|143"));
    EXPECT_EQ(dialog.asked, 1);
}

// The real program, started the way the catalogue starts it.
TEST_F(Checker, TheProgramWritesItsResultFile)
{
    // Runs the built checker binary copied into the program folder, beside the Caminho.txt that
    // SetUp wrote.
    tqrig::Nginx web;
    tqtest::TempDir tree;
    QDir(tree.path()).mkpath(QStringLiteral("pasta/V"));
    tqtest::writeFile(tree.file(QStringLiteral("pasta/V/Versao.asp")), "143");
    if (!web.start(tree.path()))
        GTEST_SKIP() << web.reason().toStdString();
    catalogue(QStringLiteral("http://") + web.hostPort() + QStringLiteral("/pasta"), QStringLiteral("141"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TQ_CHECKER),
                            program + QStringLiteral("VerifAtualizDazadizeTQ_V")));
    QProcess p;
    p.setProcessEnvironment(programEnvironment());
    p.start(program + QStringLiteral("VerifAtualizDazadizeTQ_V"), {QStringLiteral("1|") + resultFile});
    // waitForFinished takes milliseconds; a hang fails the test after 20 s instead of blocking the
    // run.
    ASSERT_TRUE(p.waitForFinished(20000));
    // On a mismatch the child's standard error is printed with the failure.
    EXPECT_EQ(tqtest::readFile(resultFile), QByteArray("1141|143")) << p.readAllStandardError().toStdString();
}

// Started alone, the program speaks Portuguese; started by the catalogue,
// the language the catalogue gives it in the environment.
TEST_F(Checker, TheProgramWritesItsErrorsInTheLanguageItIsGiven)
{
    // The catalogue points at a free loopback port, so the connection is expected to be refused.
    // The expected message ends in the system's text for ECONNREFUSED.
    const int refused = tqrig::freePort();
    ASSERT_GT(refused, 0);
    catalogue(QStringLiteral("http://127.0.0.1:%1/pasta").arg(refused), QStringLiteral("141"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TQ_CHECKER), program + QStringLiteral("VerifAtualizDazadizeTQ_V")));
    const QString reason = QString::fromLocal8Bit(std::strerror(ECONNREFUSED));
    // With no variable or the unknown "X", the text stays Portuguese. " i " gives English, so
    // surrounding blanks in the value are ignored.
    struct Case {
        const char* language;  // nullptr: no variable
        const char* words;
    } cases[] = {
        {nullptr, "não foi possível conectar ao servidor"},
        {"X", "não foi possível conectar ao servidor"},
        {" i ", "could not connect to the server"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language ? c.language : "none");
        QProcess p;
        QProcessEnvironment e = programEnvironment();
        const QString variable = QString::fromLatin1(Atualizacao::kVariavelIdioma);
        // Removed before any insert so the child never inherits a language value from the
        // environment running the tests.
        e.remove(variable);
        if (c.language)
            e.insert(variable, QString::fromLatin1(c.language));
        p.setProcessEnvironment(e);
        QFile::remove(resultFile);
        p.start(program + QStringLiteral("VerifAtualizDazadizeTQ_V"), {QStringLiteral("0|") + resultFile});
        ASSERT_TRUE(p.waitForFinished(20000));
        // Converts the file from Windows-1252 before comparing, so the accented Portuguese words
        // compare as text.
        EXPECT_EQ(platform::fromWindows1252(tqtest::readFile(resultFile)),
                  QStringLiteral("0-104 HttpSendRequest:7 (%1: %2)").arg(QString::fromUtf8(c.words), reason))
            << p.readAllStandardError().toStdString();
    }
}
