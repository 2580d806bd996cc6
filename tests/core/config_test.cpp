#include "core/cipher.h"
#include "core/config.h"
#include "core/files.h"
#include "core/globals.h"
#include "core/texts.h"
#include "platform/base/error.h"
#include "support/destinonomeado.h"
#include "support/fakemessagebox.h"
#include "support/testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/qstringprinter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Modulo;

namespace {

// A user folder and a system folder in a temporary folder, and the run's
// shared state restored afterwards.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(m_dir.path()).mkdir("sys");
        DefinePastaUsuario(m_dir.file("home/.config"));
        DefinePastaSistema(m_dir.file("sys"));
        gCaminhoDados = m_dir.pathSlash();
    }
    void TearDown() override
    {
        DefinePastaUsuario({});
        DefinePastaSistema({});
        DefineLinhaComando(QString());
        gIdioma = m_idioma;
        gVerificacaoAutomatica = m_verificacao;
        gCaminhoDados = m_dados;
    }

    QString userFile() const { return m_dir.file("home/.config/NorvaleInformatica/DazadizeTQConfig_V.txt"); }
    QString systemFile() const { return m_dir.file("sys/DazadizeTQConfig_V.txt"); }
    void writeUser(const QByteArray& content)
    {
        ObtemPastaUsuario(true);
        tqtest::writeFile(userFile(), content);
    }
    QByteArray user() const { return tqtest::readFile(userFile()); }

    void readLanguage()
    {
        QString u, s;
        LeConfiguracao("IDIOMA_VERIFICACAOAUTOMATICA", u, s);
    }

    tqtest::TempDir m_dir;
    QString m_idioma = gIdioma;
    bool m_verificacao = gVerificacaoAutomatica;
    QString m_dados = gCaminhoDados;
};

}  // namespace

TEST_F(ConfigTest, UserFolderIsCreatedBelowTheConfigurationLocation)
{
    EXPECT_EQ(ObtemPastaUsuario(true), m_dir.file("home/.config/NorvaleInformatica/"));
    EXPECT_EQ(ObtemPastaUsuario(false), m_dir.file("home/.config/NorvaleInformatica"));
    EXPECT_TRUE(QFileInfo(m_dir.file("home/.config/NorvaleInformatica")).isDir());
}

// The reading cases: content of the user file (or none), of the system
// folder's copy (or none), what the run reads and what the file holds after.
TEST_F(ConfigTest, ReadingLanguageAndCheckTable)
{
    const QString cred = CifraTexto("proxyuser", true) + "|" + CifraTexto("secret", true);
    struct Row {
        const char* name;
        QByteArray user;     // null: no user file
        const char* system;  // nullptr: no system copy
        const char* language;
        bool check;
        QByteArray after;
    };
    const QByteArray credBytes = cred.toLatin1();
    const Row rows[] = {
        {"no file anywhere", QByteArray(), nullptr, "P", true, "P|1||"},
        {"seeded from the system folder", QByteArray(), "E|0||", "E", false, "E|0||"},
        {"bad language repaired", "X|1||", nullptr, "P", true, "P|1||"},
        {"bad language repaired, credentials kept", "X|0|" + credBytes, nullptr, "P", false,
         "P|0|" + credBytes},
        {"lower-case language read as is", "e|0||", nullptr, "E", false, "e|0||"},
        {"first letter counts", "PT|1||", nullptr, "P", true, "PT|1||"},
        {"blanks around the language", " i |0||", nullptr, "I", false, " i |0||"},
        {"check field other than 1 is off", "P|yes||", nullptr, "P", false, "P|yes||"},
        {"language alone: padded, not reset", "E", nullptr, "E", true, "E|1||"},
        {"P alone", "P", nullptr, "P", true, "P|1||"},
        {"empty file", QByteArray(""), nullptr, "P", true, "P|1||"},
        {"language and check only", "I|0", nullptr, "I", false, "I|0"},
        {"line end of an editor", "E|0||\r\n", nullptr, "E", false, "E|0||\r\n"},
        {"user file wins over the system copy", "I|1||", "E|0||", "I", true, "I|1||"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QFile::remove(userFile());
        QFile::remove(systemFile());
        if (!r.user.isNull())
            writeUser(r.user);
        if (r.system)
            tqtest::writeFile(systemFile(), r.system);
        gIdioma = "?";
        gVerificacaoAutomatica = !r.check;
        readLanguage();
        EXPECT_EQ(gIdioma, QString::fromLatin1(r.language));
        EXPECT_EQ(gVerificacaoAutomatica, r.check);
        EXPECT_EQ(user(), r.after);
        if (r.system) {
            EXPECT_EQ(tqtest::readFile(systemFile()), QByteArray(r.system)) << "the system copy is never changed";
        }
    }
}

TEST_F(ConfigTest, ReadingCredentialsTable)
{
    const QString name = CifraTexto("proxyuser", true);
    const QString pass = CifraTexto("s3cr3t|x", true);
    struct Row {
        const char* name;
        QString content;
        QString user;
        QString pass;
        QString after;
    };
    const Row rows[] = {
        {"both fields good", "E|0|" + name + "|" + pass, "proxyuser", "s3cr3t|x", "E|0|" + name + "|" + pass},
        {"both empty", "E|0||", "", "", "E|0||"},
        {"user not hex: emptied, password kept", "E|1|ZZZZ|" + pass, "", "s3cr3t|x", "E|1||" + pass},
        {"odd length", "E|1|" + name.left(31) + "|" + pass, "", "s3cr3t|x", "E|1||" + pass},
        {"wrong length prefix (another key)", "P|1|" + name + "|" + QString(32, '0'), "proxyuser", "",
         "P|1|" + name + "|"},
        {"lower-case hex accepted", "P|1|" + name.toLower() + "|", "proxyuser", "", "P|1|" + name.toLower() + "|"},
        {"credentials missing: padded, language and check kept", "I|0", "", "", "I|0||"},
        {"password missing", "I|0|" + name, "proxyuser", "", "I|0|" + name + "|"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        writeUser(r.content.toLatin1());
        QString u = "stale", s = "stale";
        LeConfiguracao("USUARIO_SENHA", u, s);
        EXPECT_EQ(u, r.user);
        EXPECT_EQ(s, r.pass);
        EXPECT_EQ(QString::fromLatin1(user()), r.after);
    }
}

TEST_F(ConfigTest, OtherKeysOnlyMakeSureTheFileExists)
{
    QString u = "u", s = "s";
    gIdioma = "I";
    LeConfiguracao("ANYTHING", u, s);
    EXPECT_EQ(user(), QByteArray("P|1||"));
    EXPECT_EQ(gIdioma, "I");
    EXPECT_EQ(u, "u");
}

TEST_F(ConfigTest, WritingKeepsWhatItIsNotAskedToChange)
{
    writeUser("E|0||");
    EXPECT_TRUE(GravaConfiguracao("", "1", "", "", false));
    EXPECT_EQ(user(), QByteArray("E|1||"));
    EXPECT_TRUE(GravaConfiguracao("", "", "proxy user", "pa ss ção", true));
    const QList<QByteArray> f = user().split('|');
    ASSERT_EQ(f.size(), 4);
    EXPECT_EQ(f[0], "E");
    EXPECT_EQ(f[1], "1");
    EXPECT_FALSE(user().contains("proxy")) << "credentials are never stored in plain";
    QString u, s;
    LeConfiguracao("USUARIO_SENHA", u, s);
    EXPECT_EQ(u, "proxy user");
    EXPECT_EQ(s, "pa ss ção");
    EXPECT_TRUE(GravaConfiguracao("I", "", "", "", false));
    EXPECT_TRUE(user().startsWith("I|1|" + f[2] + "|" + f[3]));
    // Empty credentials are written as empty fields.
    EXPECT_TRUE(GravaConfiguracao("", "", "", "", true));
    EXPECT_EQ(user(), QByteArray("I|1||"));
    // Extra fields of a newer version are kept.
    writeUser("E|0|||future");
    EXPECT_TRUE(GravaConfiguracao("P", "", "", "", false));
    EXPECT_EQ(user(), QByteArray("P|0|||future"));
}

TEST_F(ConfigTest, FileIsPrivateAndReplacedAtomically)
{
    writeUser("E|0||");
    ::chmod(QFile::encodeName(userFile()).constData(), 0644);
    ASSERT_TRUE(GravaConfiguracao("", "", "u", "p", true));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(userFile()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(ObtemPastaUsuario(false)).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(ConfigTest, ALinkAtTheFileIsFollowedAndStaysALink)
{
    // The user's file as a link into a folder of the user's own settings
    // (or a chain of links across folders): each write of the program, the
    // screen's and those at start (the seed copied, the defaults, a repair),
    // goes into the file the links lead to, private; the links stay links
    // and nothing is left beside any of them.
    const QString dotfiles = m_dir.file("home/dotfiles");
    const QString outra = m_dir.file("outra");
    struct Row {
        const char* name;
        QByteArray before;  // null: nothing where the links lead
        const char* system;
        bool chain;
        std::function<void()> run;
        QByteArray after;
    };
    const auto screen = [] { ASSERT_TRUE(GravaConfiguracao("I", "1", "", "", false)); };
    const auto start = [this] { readLanguage(); };
    const Row rows[] = {
        {"written", "E|0||", nullptr, false, screen, "I|1||"},
        {"repaired at start", "X|0||", nullptr, false, start, "P|0||"},
        {"dangling, seeded from the system folder", QByteArray(), "E|0||", false, start, "E|0||"},
        {"dangling, the defaults", QByteArray(), nullptr, false, start, "P|1||"},
        {"chain across folders, written", "E|0||", nullptr, true, screen, "I|1||"},
        {"chain across folders, dangling", QByteArray(), nullptr, true, start, "P|1||"},
    };
    ObtemPastaUsuario(true);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (const QString& dir : {dotfiles, outra})
            QDir(dir).removeRecursively();
        QDir().mkpath(dotfiles);
        QDir().mkpath(outra);
        QFile::remove(userFile());
        QFile::remove(systemFile());
        if (r.system)
            tqtest::writeFile(systemFile(), r.system);
        // The relative link is read from the user's folder.
        const QByteArray link = "../../dotfiles/DazadizeTQConfig_V.txt";
        ASSERT_TRUE(QFile::link(QString::fromLatin1(link), userFile()));
        QString alvo = dotfiles + "/DazadizeTQConfig_V.txt";
        if (r.chain) {
            ASSERT_TRUE(QFile::link(outra + "/tq.txt", alvo));
            alvo = outra + "/tq.txt";
        }
        if (!r.before.isNull()) {
            tqtest::writeFile(alvo, r.before);
            ::chmod(QFile::encodeName(alvo).constData(), 0644);
        }
        r.run();
        EXPECT_EQ(tqtest::TextoLink(userFile()), link);
        if (r.chain) {
            EXPECT_EQ(tqtest::TextoLink(dotfiles + "/DazadizeTQConfig_V.txt"), QFile::encodeName(alvo));
        }
        EXPECT_EQ(tqtest::readFile(alvo), r.after);
        const struct stat st = tqtest::Estado(alvo);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(tqtest::NomesEm(ObtemPastaUsuario(false)), QStringList{"DazadizeTQConfig_V.txt"});
        EXPECT_EQ(tqtest::NomesEm(dotfiles), QStringList{"DazadizeTQConfig_V.txt"});
        EXPECT_EQ(tqtest::NomesEm(outra), r.chain ? QStringList{"tq.txt"} : QStringList());
    }
}

TEST_F(ConfigTest, AnotherUsersLinkAtTheFileInASharedFolderIsNotFollowed)
{
    // The user's folder shared with the sticky bit (as /tmp), the file
    // there a link to the user's own settings: another user's link is
    // refused as the system refuses it, the file it leads to as it was and
    // nothing left; the user's own link is followed.
    if (::geteuid() != 0)
        GTEST_SKIP() << "links of other users cannot be made here";
    const QString folder = ObtemPastaUsuario(false), dotfiles = m_dir.file("home/dotfiles");
    ::chmod(QFile::encodeName(folder).constData(), 01777);
    QDir().mkpath(dotfiles);
    const QString alvo = dotfiles + "/DazadizeTQConfig_V.txt";
    tqtest::writeFile(alvo, "E|0||");
    ::chmod(QFile::encodeName(alvo).constData(), 0600);
    ASSERT_TRUE(QFile::link(alvo, userFile()));
    for (const unsigned owner : {tqtest::kSecondUser, unsigned(::geteuid())}) {
        SCOPED_TRACE(owner);
        ASSERT_EQ(::lchown(QFile::encodeName(userFile()).constData(), owner, owner), 0);
        const bool followed = owner == ::geteuid();
        EXPECT_EQ(GravaConfiguracao("I", "1", "", "", false), followed);
        EXPECT_EQ(tqtest::readFile(alvo), followed ? QByteArray("I|1||") : QByteArray("E|0||"));
        EXPECT_EQ(tqtest::TextoLink(userFile()), QFile::encodeName(alvo));
        EXPECT_EQ(tqtest::NomesEm(folder), QStringList{"DazadizeTQConfig_V.txt"});
        EXPECT_EQ(tqtest::NomesEm(dotfiles), QStringList{"DazadizeTQConfig_V.txt"});
    }
}

TEST_F(ConfigTest, ASettingsFolderThatCannotBeHadStopsNothing)
{
    // The settings folder itself a link into a folder that is gone (a
    // dotfiles folder moved or not yet mounted): the settings are read as
    // on a first start, from the system folder's copy; a write names the
    // file in the folder that cannot be had, and why; the link stays as it
    // was and nothing is made.
    const QString config = m_dir.file("home/.config");
    QDir().mkpath(m_dir.file("home"));
    ASSERT_TRUE(QFile::link(m_dir.file("dotfiles/.config"), config));
    tqtest::writeFile(systemFile(), "E|0||");
    gIdioma = "P";
    readLanguage();
    EXPECT_EQ(gIdioma, "E");
    EXPECT_FALSE(gVerificacaoAutomatica);
    QString falha;
    EXPECT_FALSE(GravaConfiguracao("I", "1", "", "", false, &falha));
    EXPECT_TRUE(falha.startsWith("No se pudo guardar el archivo de configuración \"" + config
                                 + "/NorvaleInformatica/DazadizeTQConfig_V.txt\": "))
        << falha.toStdString();
    EXPECT_TRUE(falha.contains(config + "/NorvaleInformatica") && falha.contains(QString::fromLocal8Bit(std::strerror(ENOENT))))
        << falha.toStdString();
    EXPECT_EQ(tqtest::TextoLink(config), QFile::encodeName(m_dir.file("dotfiles/.config")));
    EXPECT_EQ(tqtest::NomesEm(m_dir.file("home")), QStringList{".config"});
    EXPECT_FALSE(QFileInfo::exists(m_dir.file("dotfiles")));
}

TEST_F(ConfigTest, TextOutsideTheCodePageIsRefusedAndNothingWritten)
{
    writeUser("E|0||");
    EXPECT_THROW(GravaConfiguracao("", "", QStringLiteral("us\u4E2Der"), "p", true), platform::Error);
    EXPECT_EQ(user(), QByteArray("E|0||"));
}

TEST_F(ConfigTest, FailedWriteKeepsTheOldFileAndSaysSo)
{
    writeUser("E|0||");
    // A disk that takes no more than a few bytes: the write fails half-way.
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = GravaConfiguracao("I", "1", "someone", "secret", true);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(user(), QByteArray("E|0||"));
    EXPECT_EQ(QDir(ObtemPastaUsuario(false)).entryList(QDir::Files | QDir::Hidden).size(), 1);

    if (::geteuid() != 0) {  // root writes into read-only folders
        const QString folder = ObtemPastaUsuario(false);
        ::chmod(QFile::encodeName(folder).constData(), 0500);
        EXPECT_FALSE(GravaConfiguracao("I", "1", "", "", false));
        ::chmod(QFile::encodeName(folder).constData(), 0700);
        EXPECT_EQ(user(), QByteArray("E|0||"));
    }
}

TEST_F(ConfigTest, UnreadableFileReachesTheReader)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads anything";
    writeUser("E|0||");
    ::chmod(QFile::encodeName(userFile()).constData(), 0);
    // A file that exists but cannot be read is an error for the caller; it is
    // neither seeded over nor replaced by the defaults.
    QString u, s;
    tqtest::writeFile(systemFile(), "I|1||");
    EXPECT_THROW(LeConfiguracao("IDIOMA_VERIFICACAOAUTOMATICA", u, s), platform::Error);
    EXPECT_FALSE(GravaConfiguracao("I", "", "", "", false));
    ::chmod(QFile::encodeName(userFile()).constData(), 0600);
    EXPECT_EQ(user(), QByteArray("E|0||"));
}

TEST_F(ConfigTest, WhatIsNoRegularFileAtTheNameIsNeverRead)
{
    // A folder, a FIFO or a link to a FIFO where the file should be: the
    // reader says which file and why, a write refuses with the same, and
    // neither waits on a FIFO nor replaces what is there.  A read held in a
    // FIFO is let go (a writer opened and closed there) and fails the case.
    struct Caso {
        const char* nome;
        bool pasta;    // else a FIFO
        bool ligacao;  // the name a link to it
        const char* motivo;
    };
    const Caso casos[] = {
        {"a folder", true, false, "é uma pasta"},
        {"a FIFO", false, false, "não é um arquivo comum"},
        {"a link to a FIFO", false, true, "não é um arquivo comum"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        tqtest::TempDir outra;
        QDir(ObtemPastaUsuario(false)).removeRecursively();
        ObtemPastaUsuario(true);
        const QString alvo = c.ligacao ? outra.file("tq.txt") : userFile();
        if (c.pasta)
            ASSERT_TRUE(QDir().mkdir(alvo));
        else
            ASSERT_EQ(::mkfifo(QFile::encodeName(alvo).constData(), 0600), 0);
        if (c.ligacao)
            ASSERT_TRUE(QFile::link(alvo, userFile()));
        const struct stat antes = tqtest::Estado(alvo);
        gIdioma = "P";

        bool esperou = false;
        const auto semEsperar = [&](const std::function<void()>& f) {
            auto feito = std::async(std::launch::async, f);
            while (feito.wait_for(std::chrono::seconds(esperou ? 1 : 5)) != std::future_status::ready) {
                esperou = true;
                const int fd = ::open(QFile::encodeName(alvo).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
            feito.get();
        };
        QString lido, falha;
        bool gravou = true;
        semEsperar([&] {
            try {
                readLanguage();
            } catch (const platform::Error& e) {
                lido = QString::number(e.number()) + " " + e.description();
            }
        });
        semEsperar([&] { gravou = GravaConfiguracao("E", "0", "", "", false, &falha); });
        EXPECT_FALSE(esperou);
        const QString motivo = QString::fromUtf8(c.motivo);
        EXPECT_EQ(lido, "75 Não foi possível ler o arquivo de configuração \"" + userFile() + "\": " + motivo);
        EXPECT_FALSE(gravou);
        EXPECT_EQ(falha, "Não foi possível gravar o arquivo de configuração \"" + userFile() + "\": " + motivo);

        const struct stat depois = tqtest::Estado(alvo);
        EXPECT_EQ(depois.st_ino, antes.st_ino);
        EXPECT_EQ(depois.st_mode, antes.st_mode);
        if (c.ligacao) {
            EXPECT_EQ(tqtest::TextoLink(userFile()), QFile::encodeName(alvo));
        }
        EXPECT_EQ(tqtest::NomesEm(ObtemPastaUsuario(false)),
                  c.pasta ? QStringList() : QStringList{"DazadizeTQConfig_V.txt"});
    }
}

TEST_F(ConfigTest, LimitedMode)
{
    tqtest::FakeMessageBoxes boxes;
    struct Row {
        const char* commandLine;
        bool marker;
        bool limited;
    };
    const Row rows[] = {
        {"CALLDAZADIZETQ", false, false},
        {"CALLDAZADIZETQLIMITADO", false, true},
        {"  calldazadizetqlimitado  ", false, true},
        {"CALLDAZADIZETQLIMITADOX", false, true},
        {"CALLDAZADIZETQLIMITAD", false, false},
        {"CALLDAZADIZETQ", true, true},
        {"", true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.commandLine);
        DefineLinhaComando(QString::fromLatin1(r.commandLine));
        QFile::remove(m_dir.file("ML.txt"));
        if (r.marker)
            tqtest::writeFile(m_dir.file("ML.txt"), {});
        boxes.shown.clear();
        EXPECT_EQ(ModoLimitado(false), r.limited);
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(ModoLimitado(true), r.limited);
        ASSERT_EQ(boxes.shown.size(), r.limited ? 1u : 0u);
        if (r.limited) {
            EXPECT_EQ(boxes.last().text,
                      QStringLiteral("Função Indisponível, pois o Razovovu está sendo executado no Modo Limitado."));
            EXPECT_EQ(boxes.last().icon(), platform::vbInformation);
            EXPECT_EQ(boxes.last().title, ObtemTexto(19, ""));
        }
    }
    EXPECT_FALSE(EmAmbienteDesenvolvimento());
}
