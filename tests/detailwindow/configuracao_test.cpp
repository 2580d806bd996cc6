// The configuration screen: what OK writes to the per-user file (in a
// temporary folder), what Esc and Back leave alone, and the failures.

#include "detalhefixture.h"

#include "core/config.h"
#include "core/texts.h"
#include "mainwindow/frmInicial.h"
#include "support/destinonomeado.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using tqtest::DetalheFixture;

class ConfiguracaoTest : public DetalheFixture {
protected:
    QString Arquivo() const { return Modulo::ObtemPastaUsuario(true) + Modulo::NomeArquivoConfiguracao(); }
    QStringList Campos() const
    {
        return QString::fromLatin1(tqtest::readFile(Arquivo())).split(QLatin1Char('|'));
    }
    std::pair<QString, QString> Credenciais() const
    {
        QString u, s;
        Modulo::LeConfiguracao(QStringLiteral("USUARIO_SENHA"), u, s);
        return {u, s};
    }
};


namespace {

// The folder, in `raiz` (opened to every user), that a run as the user
// without privileges has as its home and temporary folder: its own, 0700.
// Empty where it cannot be made.
QString PastaDoUsuario(const tqtest::TempDir& raiz)
{
    ::chmod(QFile::encodeName(raiz.path()).constData(), 0755);
    const QString propria = raiz.file(QStringLiteral("usuario"));
    if (!QDir().mkpath(propria) || ::chown(QFile::encodeName(propria).constData(), tqtest::kOtherUser, tqtest::kOtherUser) != 0 ||
        ::chmod(QFile::encodeName(propria).constData(), 0700) != 0)
        return {};
    return propria;
}

// Gives `caminho` (a link itself, not what it leads to) to the user `uid`.
void dono(const QString& caminho, unsigned uid)
{
    ASSERT_EQ(::lchown(QFile::encodeName(caminho).constData(), uid, uid), 0);
}

}  // namespace

TEST_F(ConfiguracaoTest, OkSavesTheTrimmedUserTheRawPasswordAndTheFlag)
{
    ASSERT_TRUE(Modulo::GravaConfiguracao(QStringLiteral("E"), QStringLiteral("1"), QStringLiteral("antigo"),
                                          QStringLiteral("velha"), true));
    Modulo::gIdioma = QStringLiteral("I");  // the run's language is not the file's
    Modulo::gVerificacaoAutomatica = true;
    frmTQ2& j = Abre(QStringLiteral("8"));
    ASSERT_EQ(j.mHistoricoTelas, QStringLiteral("8"));
    EXPECT_TRUE(j.chkVerificarAtualizacoesAuto->isChecked());
    EXPECT_EQ(j.txtUsuario->text(), QStringLiteral("antigo"));
    EXPECT_EQ(j.txtSenha->text(), QStringLiteral("velha"));
    EXPECT_EQ(j.txtSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(j.txtUsuario->maxLength(), 50);
    EXPECT_EQ(j.chkVerificarAtualizacoesAuto->text(), Modulo::ObtemTexto(81).toUpper());
    EXPECT_EQ(j.lblAutenticacaoProxy->text(), QStringLiteral("  ") + Modulo::ObtemTexto(104).toUpper() + QStringLiteral("  "));
    EXPECT_EQ(j.lblUsuario->text(), Modulo::ObtemTexto(82).toUpper());

    j.chkVerificarAtualizacoesAuto->setChecked(false);
    j.txtUsuario->setText(QStringLiteral("  maria  "));
    j.txtSenha->setText(QStringLiteral(" s3 cr3t "));
    Q_EMIT j.imgAvancar->clicado(1);
    EXPECT_TRUE(j.Descarregada());
    EXPECT_FALSE(Modulo::gVerificacaoAutomatica);
    const QStringList campos = Campos();
    ASSERT_EQ(campos.size(), 4);
    EXPECT_EQ(campos[0], QStringLiteral("E"));
    EXPECT_EQ(campos[1], QStringLiteral("0"));
    EXPECT_EQ(Credenciais(), std::make_pair(QStringLiteral("maria"), QStringLiteral(" s3 cr3t ")));
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(Arquivo()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ConfiguracaoTest, OkWritesTheFileALinkAtItsNameLeadsTo)
{
    // The user's file a link into a folder of the user's own settings: OK
    // writes the file there, private, and the link stays a link.
    tqtest::TempDir dotfiles;
    const QString alvo = dotfiles.file(QStringLiteral("tq.txt"));
    tqtest::writeFile(alvo, "E|1||");
    ASSERT_TRUE(QFile::link(alvo, Arquivo()));
    Modulo::gVerificacaoAutomatica = true;
    frmTQ2& j = Abre(QStringLiteral("8"));
    j.chkVerificarAtualizacoesAuto->setChecked(false);
    j.txtUsuario->setText(QStringLiteral("maria"));
    Q_EMIT j.imgAvancar->clicado(1);
    EXPECT_TRUE(m_caixas.shown.empty());
    EXPECT_TRUE(j.Descarregada());
    EXPECT_EQ(tqtest::TextoLink(Arquivo()), QFile::encodeName(alvo));
    const QStringList campos = QString::fromLatin1(tqtest::readFile(alvo)).split(QLatin1Char('|'));
    ASSERT_EQ(campos.size(), 4);
    EXPECT_EQ(campos[0], QStringLiteral("E"));
    EXPECT_EQ(campos[1], QStringLiteral("0"));
    EXPECT_EQ(Credenciais(), std::make_pair(QStringLiteral("maria"), QString()));
    EXPECT_EQ(tqtest::Estado(alvo).st_mode & 07777, 0600u);
    EXPECT_EQ(tqtest::NomesEm(dotfiles.path()), QStringList{QStringLiteral("tq.txt")});
    EXPECT_EQ(tqtest::NomesEm(Modulo::ObtemPastaUsuario(false)), QStringList{Modulo::NomeArquivoConfiguracao()});
}

TEST_F(ConfiguracaoTest, EmptyCredentialsAreSavedAndShownEmpty)
{
    ASSERT_TRUE(Modulo::GravaConfiguracao(QString(), QString(), QStringLiteral("u"), QStringLiteral("p"), true));
    frmTQ2& j = Abre(QStringLiteral("8"));
    j.txtUsuario->clear();
    j.txtSenha->clear();
    j.chkVerificarAtualizacoesAuto->setChecked(true);
    Q_EMIT j.imgAvancar->clicado(1);
    EXPECT_EQ(Credenciais(), std::make_pair(QString(), QString()));
    EXPECT_EQ(Campos().value(1), QStringLiteral("1"));
    EXPECT_TRUE(Modulo::gVerificacaoAutomatica);
    frmTQ2& de_novo = Abre(QStringLiteral("8"));
    EXPECT_TRUE(de_novo.txtUsuario->text().isEmpty());
    EXPECT_TRUE(de_novo.txtSenha->text().isEmpty());
}

TEST_F(ConfiguracaoTest, EscAndBackWriteNothing)
{
    ASSERT_TRUE(Modulo::GravaConfiguracao(QStringLiteral("P"), QStringLiteral("1"), QStringLiteral("u"),
                                          QStringLiteral("p"), true));
    const QByteArray antes = tqtest::readFile(Arquivo());
    Modulo::gVerificacaoAutomatica = true;
    {
        frmTQ2& j = AbreVisivel(QStringLiteral("8"));
        j.chkVerificarAtualizacoesAuto->setChecked(false);
        j.txtUsuario->setText(QStringLiteral("outro"));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(j.Descarregada());
    }
    {
        frmTQ2& j = Abre(QStringLiteral("8"));
        j.txtSenha->setText(QStringLiteral("outra"));
        Q_EMIT j.imgVoltar->clicado(1);
        EXPECT_TRUE(j.Descarregada());
    }
    EXPECT_EQ(tqtest::readFile(Arquivo()), antes);
    EXPECT_TRUE(Modulo::gVerificacaoAutomatica);
}

TEST_F(ConfiguracaoTest, AValueTheFileCannotHoldKeepsTheWindowAFailedWriteKeepsTheChoiceForTheRun)
{
    ASSERT_TRUE(Modulo::GravaConfiguracao(QStringLiteral("P"), QStringLiteral("1"), QString(), QString(), true));
    const QByteArray antes = tqtest::readFile(Arquivo());
    Modulo::gVerificacaoAutomatica = true;

    // A user name the file's code page cannot hold.
    frmTQ2& j = Abre(QStringLiteral("8"));
    j.chkVerificarAtualizacoesAuto->setChecked(false);
    j.txtUsuario->setText(QStringLiteral("用户"));
    Q_EMIT j.imgAvancar->clicado(1);
    ASSERT_EQ(m_caixas.shown.size(), 1u);
    EXPECT_FALSE(j.Descarregada());
    EXPECT_TRUE(Modulo::gVerificacaoAutomatica);
    EXPECT_EQ(tqtest::readFile(Arquivo()), antes);

    // A file that can no longer be read or replaced: the choice holds for
    // the run, the one box says it is not kept, and OK is done.
    j.txtUsuario->setText(QStringLiteral("ana"));
    QFile::remove(Arquivo());
    ASSERT_TRUE(QDir().mkdir(Arquivo()));
    Q_EMIT j.imgAvancar->clicado(1);
    ASSERT_EQ(m_caixas.shown.size(), 2u);
    EXPECT_TRUE(m_caixas.last().text.contains(QStringLiteral("75")));
    EXPECT_TRUE(m_caixas.last().text.endsWith(QStringLiteral(
        "\r\nA escolha de \"Verificar Atualizações Automaticamente\" vale apenas para esta execução.")))
        << m_caixas.last().text.toStdString();
    EXPECT_TRUE(j.Descarregada());
    EXPECT_FALSE(Modulo::gVerificacaoAutomatica);
    EXPECT_TRUE(QFileInfo(Arquivo()).isDir());
    EXPECT_TRUE(QDir(Arquivo()).isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ConfiguracaoTest, AnUnreadableFileShowsTheErrorAndWritesNothing)
{
    ASSERT_TRUE(QDir().mkpath(Arquivo()));  // a folder where the file should be
    frmTQ2& j = Abre(QStringLiteral("8"));
    EXPECT_EQ(m_caixas.shown.size(), 1u);
    EXPECT_TRUE(j.Descarregada());  // the screen never came up
    EXPECT_TRUE(QFileInfo(Arquivo()).isDir());
}

TEST_F(ConfiguracaoTest, ItsFailureBoxesAreInTheRunsLanguage)
{
    struct Case {
        const char* idioma;
        const char* caracteres;  // a user name the file's code page cannot hold
        const char* gravacao;    // a file that cannot be written
        const char* soNestaExecucao;
    };
    const Case cases[] = {
        {"P", "O texto tem caracteres que não podem ser gravados", "Não foi possível gravar o arquivo de configuração",
         "\r\nA escolha de \"Verificar Atualizações Automaticamente\" vale apenas para esta execução."},
        {"E", "El texto tiene caracteres que no se pueden guardar", "No se pudo guardar el archivo de configuración",
         "\r\nLa elección de \"Verificar Actualizaciones Automáticamente\" vale solo para esta ejecución."},
        {"I", "The text holds characters that cannot be stored", "The configuration file \"",
         "\r\nThe choice of \"Check for Updates Automatically\" holds for this run only."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idioma);
        QFile::remove(Arquivo());
        QDir().rmdir(Arquivo());
        ASSERT_TRUE(Modulo::GravaConfiguracao(QStringLiteral("P"), QStringLiteral("1"), QString(), QString(), true));
        Modulo::gIdioma = QString::fromLatin1(c.idioma);
        m_caixas.shown.clear();
        frmTQ2& j = Abre(QStringLiteral("8"));
        j.txtUsuario->setText(QStringLiteral("用户"));
        Q_EMIT j.imgAvancar->clicado(1);
        j.txtUsuario->setText(QStringLiteral("ana"));
        QFile::remove(Arquivo());
        ASSERT_TRUE(QDir().mkdir(Arquivo()));
        Q_EMIT j.imgAvancar->clicado(1);
        ASSERT_EQ(m_caixas.shown.size(), 2u);
        EXPECT_TRUE(m_caixas.shown[0].text.contains(QString::fromUtf8(c.caracteres))) << m_caixas.shown[0].text.toStdString();
        EXPECT_TRUE(m_caixas.shown[1].text.contains(QString::fromUtf8(c.gravacao))) << m_caixas.shown[1].text.toStdString();
        EXPECT_TRUE(m_caixas.shown[1].text.endsWith(QString::fromUtf8(c.soNestaExecucao)))
            << m_caixas.shown[1].text.toStdString();
    }
}

TEST_F(ConfiguracaoTest, AFileThatCannotBeWrittenNeitherStopsTheStartNorIsReplaced)
{
    // The configuration file as a user without privileges may find it: a
    // link that leads nowhere the file can be written, or a file the user
    // may not write.  The start window comes up with what can be read (the
    // defaults where nothing can), the screen's OK applies the choice for
    // the run and says in the run's language which file could not be
    // written, why, and that the choice holds for this run only; the link
    // and what it leads to stay as they were.  The cases run in this test's
    // program started again as that user: a line "number folder" each.
    struct Caso {
        const char* nome;
        const char* ligacao;   // where the link at the file's name leads, below the case's folder; nullptr: no link
        bool laco;             // that is a link back to the name
        mode_t pasta;          // the mode of a folder of root's made for the link to lead into; 0: none
        const char* conteudo;  // the file the name leads to; nullptr: none
        bool deRoot;           // that file root's (else the user's)
        mode_t modo;
        const char* nomeado;   // the file the box names, below the case's folder
        int motivo;
        const char* idioma;    // the run's language: what the file says, else the default
    };
    const char* const proprio = "cfg/NorvaleInformatica/DazadizeTQConfig_V.txt";
    const Caso casos[] = {
        {"a link into a folder that is gone", "dotfiles/tq.txt", false, 0, nullptr, false, 0, "dotfiles/tq.txt",
         ENOENT, "P"},
        {"a loop of links", "cfg/NorvaleInformatica/volta.txt", true, 0, nullptr, false, 0, proprio, ELOOP, "P"},
        {"a link into a folder the user may not search", "fechada/tq.txt", false, 0700, "I|0||", true, 0644,
         "fechada/tq.txt", EACCES, "P"},
        {"a link into a folder the user may not write", "leitura/tq.txt", false, 0755, nullptr, false, 0,
         "leitura/tq.txt", EACCES, "P"},
        {"a read-only file", nullptr, false, 0, "E|0||", false, 0400, proprio, EACCES, "E"},
        {"another user's file", nullptr, false, 0, "I|1||", true, 0644, proprio, EACCES, "I"},
    };
    const auto nomeDe = [proprio](const QString& caso) { return caso + QLatin1Char('/') + QLatin1String(proprio); };

    const QByteArray pedidos = qgetenv("TQ_CASOS_CONFIGURACAO");
    if (!pedidos.isEmpty()) {
        const QString formatos[] = {
            QStringLiteral("Não foi possível gravar o arquivo de configuração \"%1\": %2\r\n"
                           "A escolha de \"Verificar Atualizações Automaticamente\" vale apenas para esta execução."),
            QStringLiteral("No se pudo guardar el archivo de configuración \"%1\": %2\r\n"
                           "La elección de \"Verificar Actualizaciones Automáticamente\" vale solo para esta ejecución."),
            QStringLiteral("The configuration file \"%1\" could not be written: %2\r\n"
                           "The choice of \"Check for Updates Automatically\" holds for this run only."),
        };
        for (const QByteArray& pedido : pedidos.split('\n')) {
            const qsizetype espaco = pedido.indexOf(' ');
            const Caso& c = casos[pedido.left(espaco).toUInt()];
            const QString caso = QFile::decodeName(pedido.mid(espaco + 1));
            SCOPED_TRACE(c.nome);
            m_caixas.shown.clear();
            Modulo::DefinePastaUsuario(caso + QStringLiteral("/cfg"));
            // The start, as the launcher starts the program.
            Modulo::DefineLinhaComando(QStringLiteral("CallDazadizeTQ"));
            frmInicial::setPastaPrograma(resumo().dataFolder);
            {
                frmInicial inicial;
                EXPECT_TRUE(inicial.Form_Load());
            }
            frmInicial::setPastaPrograma(QString());
            Modulo::DefineLinhaComando(QString());
            EXPECT_TRUE(m_caixas.shown.empty()) << m_caixas.last().text.toStdString();
            EXPECT_EQ(Modulo::gIdioma, QString::fromLatin1(c.idioma));
            // The configuration screen and its OK.
            m_caixas.shown.clear();
            frmTQ2& j = Abre(QStringLiteral("8"));
            EXPECT_EQ(j.mHistoricoTelas, QStringLiteral("8"));
            j.txtUsuario->setText(QStringLiteral("maria"));
            const bool escolha = !Modulo::gVerificacaoAutomatica;
            j.chkVerificarAtualizacoesAuto->setChecked(escolha);
            Q_EMIT j.imgAvancar->clicado(1);
            EXPECT_EQ(Modulo::gVerificacaoAutomatica, escolha);
            EXPECT_EQ(m_caixas.shown.size(), 1u);
            const QString formato = formatos[QStringLiteral("PEI").indexOf(QLatin1String(c.idioma))];
            if (!m_caixas.shown.empty()) {
                EXPECT_EQ(m_caixas.last().text,
                          Modulo::ObtemTexto(21) + QStringLiteral(": 75\r\n")
                              + formato.arg(caso + QLatin1Char('/') + QLatin1String(c.nomeado),
                                            QString::fromLocal8Bit(std::strerror(c.motivo))));
            }
            EXPECT_TRUE(j.Descarregada());
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        }
        return;
    }

    const QStringList usuario = tqtest::asOtherUser();
    if (usuario.isEmpty())
        GTEST_SKIP() << "no user without privileges to run as here";
    tqtest::TempDir raiz;
    const QString propria = PastaDoUsuario(raiz);  // the user's home and temporary folder
    ASSERT_FALSE(propria.isEmpty());
    struct Antes {
        QString caso, alvo;
        QByteArray ligacao, conteudo;
        QStringList nomes;
    };
    std::vector<Antes> antes;
    QStringList linhas;
    for (std::size_t n = 0; n < std::size(casos); ++n) {
        const Caso& c = casos[n];
        const QString caso = raiz.file(QStringLiteral("caso%1").arg(n));
        const QString nome = nomeDe(caso);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(nome).path()));
        dono(QFileInfo(nome).path(), tqtest::kOtherUser);
        const QString alvo = c.ligacao ? caso + QLatin1Char('/') + QLatin1String(c.ligacao) : nome;
        if (c.ligacao) {
            ASSERT_TRUE(QFile::link(alvo, nome));
            dono(nome, tqtest::kOtherUser);
        }
        if (c.laco) {
            ASSERT_TRUE(QFile::link(nome, alvo));
            dono(alvo, tqtest::kOtherUser);
        }
        if (c.pasta) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(alvo).path()));
            ::chmod(QFile::encodeName(QFileInfo(alvo).path()).constData(), c.pasta);
        }
        if (c.conteudo) {
            tqtest::writeFile(alvo, c.conteudo);
            dono(alvo, c.deRoot ? 0u : tqtest::kOtherUser);
            ::chmod(QFile::encodeName(alvo).constData(), c.modo);
        }
        antes.push_back({caso, alvo, tqtest::TextoLink(nome), c.conteudo ? tqtest::readFile(alvo) : QByteArray(),
                         tqtest::NomesEm(caso)});
        linhas << QStringLiteral("%1 %2").arg(n).arg(caso);
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TQ_CASOS_CONFIGURACAO"), linhas.join(QLatin1Char('\n')));
    for (const char* variavel : {"HOME", "TMPDIR", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        env.insert(QLatin1String(variavel), propria);
    QString saida;
    EXPECT_TRUE(tqtest::rerunCurrentTest(usuario, env, 120000, saida)) << saida.toStdString();

    // Nothing replaced, nothing made, nothing left beside.
    for (std::size_t n = 0; n < antes.size(); ++n) {
        const Antes& a = antes[n];
        SCOPED_TRACE(casos[n].nome);
        EXPECT_EQ(tqtest::TextoLink(nomeDe(a.caso)), a.ligacao);
        if (casos[n].conteudo) {
            EXPECT_EQ(tqtest::readFile(a.alvo), a.conteudo);
        } else {
            EXPECT_FALSE(QFileInfo(a.alvo).isFile());
        }
        EXPECT_EQ(tqtest::NomesEm(a.caso), a.nomes);
    }
}

TEST_F(ConfiguracaoTest, AFileThatCannotBeReadStartsTheRunWithTheDefaultsAndStaysAsItIs)
{
    // What a user without privileges may find at the configuration file's
    // name and cannot read as a file: another user's private file, a folder,
    // a FIFO, a link to a device.  The start says in one box which file and
    // why, and the start window comes up with the defaults; nothing waits on
    // the FIFO (the run as that user has a time limit) and what is at the
    // name stays as it was.  The cases run in this test's program started
    // again as that user: a line "number folder" each.
    struct Caso {
        const char* nome;
        const char* motivo;  // nullptr: the system's reason for EACCES
    };
    const Caso casos[] = {
        {"another user's private file", nullptr},
        {"a folder", "é uma pasta"},
        {"a FIFO", "não é um arquivo comum"},
        {"a link to a device", "não é um arquivo comum"},
    };
    const auto nomeDe = [](const QString& caso) {
        return caso + QStringLiteral("/cfg/NorvaleInformatica/") + Modulo::NomeArquivoConfiguracao();
    };

    const QByteArray pedidos = qgetenv("TQ_CASOS_LEITURA");
    if (!pedidos.isEmpty()) {
        for (const QByteArray& pedido : pedidos.split('\n')) {
            const qsizetype espaco = pedido.indexOf(' ');
            const Caso& c = casos[pedido.left(espaco).toUInt()];
            const QString caso = QFile::decodeName(pedido.mid(espaco + 1));
            SCOPED_TRACE(c.nome);
            m_caixas.shown.clear();
            Modulo::gIdioma = QStringLiteral("E");
            Modulo::gVerificacaoAutomatica = false;
            Modulo::DefinePastaUsuario(caso + QStringLiteral("/cfg"));
            // The start, as the launcher starts the program.
            Modulo::DefineLinhaComando(QStringLiteral("CallDazadizeTQ"));
            frmInicial::setPastaPrograma(resumo().dataFolder);
            {
                frmInicial inicial;
                EXPECT_TRUE(inicial.Form_Load());
            }
            frmInicial::setPastaPrograma(QString());
            Modulo::DefineLinhaComando(QString());
            EXPECT_EQ(Modulo::gIdioma, QStringLiteral("P"));
            EXPECT_TRUE(Modulo::gVerificacaoAutomatica);
            ASSERT_EQ(m_caixas.shown.size(), 1u);
            const QString motivo = c.motivo ? QString::fromUtf8(c.motivo) : QString::fromLocal8Bit(std::strerror(EACCES));
            EXPECT_EQ(m_caixas.last().text, Modulo::ObtemTexto(21) + QStringLiteral(": 75\r\n")
                                                + QStringLiteral("Não foi possível ler o arquivo de configuração \"%1\": %2")
                                                      .arg(nomeDe(caso), motivo));
        }
        return;
    }

    const QStringList usuario = tqtest::asOtherUser();
    if (usuario.isEmpty())
        GTEST_SKIP() << "no user without privileges to run as here";
    tqtest::TempDir raiz;
    const QString propria = PastaDoUsuario(raiz);  // the user's home and temporary folder
    ASSERT_FALSE(propria.isEmpty());
    QStringList linhas;
    for (std::size_t n = 0; n < std::size(casos); ++n) {
        const QString caso = raiz.file(QStringLiteral("caso%1").arg(n));
        const QString nome = nomeDe(caso);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(nome).path()));
        dono(QFileInfo(nome).path(), tqtest::kOtherUser);
        const QByteArray nativo = QFile::encodeName(nome);
        switch (n) {
        case 0:
            tqtest::writeFile(nome, "E|0||");
            ::chmod(nativo.constData(), 0600);
            break;
        case 1:
            ASSERT_TRUE(QDir().mkdir(nome));
            dono(nome, tqtest::kOtherUser);
            break;
        case 2:
            ASSERT_EQ(::mkfifo(nativo.constData(), 0600), 0);
            dono(nome, tqtest::kOtherUser);
            break;
        default:
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), nome));
            dono(nome, tqtest::kOtherUser);
            break;
        }
        linhas << QStringLiteral("%1 %2").arg(n).arg(caso);
    }
    const auto estados = [&] {
        QStringList e;
        for (std::size_t n = 0; n < std::size(casos); ++n) {
            const QString caso = raiz.file(QStringLiteral("caso%1").arg(n));
            const struct stat st = tqtest::Estado(nomeDe(caso));
            e << QStringLiteral("%1 %2 %3 %4 [%5] [%6] [%7]")
                     .arg(st.st_ino)
                     .arg(st.st_mode, 0, 8)
                     .arg(st.st_uid)
                     .arg(st.st_size)
                     .arg(QString::fromLatin1(tqtest::TextoLink(nomeDe(caso))))
                     .arg(n == 0 ? QString::fromLatin1(tqtest::readFile(nomeDe(caso))) : QString())
                     .arg(tqtest::NomesEm(caso).join(QLatin1Char(',')));
        }
        return e;
    };
    const QStringList antes = estados();
    const struct stat nulo = tqtest::Estado(QStringLiteral("/dev/null"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TQ_CASOS_LEITURA"), linhas.join(QLatin1Char('\n')));
    for (const char* variavel : {"HOME", "TMPDIR", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        env.insert(QLatin1String(variavel), propria);
    QString saida;
    EXPECT_TRUE(tqtest::rerunCurrentTest(usuario, env, 60000, saida)) << saida.toStdString();

    // Nothing replaced, removed or made beside.
    EXPECT_EQ(estados(), antes);
    const struct stat nuloDepois = tqtest::Estado(QStringLiteral("/dev/null"));
    EXPECT_TRUE(S_ISCHR(nuloDepois.st_mode));
    EXPECT_EQ(nuloDepois.st_ino, nulo.st_ino);
}
