// The printer surface's failures, told in the run's language, and the PDF
// file of a print to a file: whole, or the earlier file kept.

#include "reportfixture.h"

#include "core/globals.h"
#include "core/texts.h"
#include "output/report/superficieimpressora.h"
#include "platform/base/error.h"
#include "platform/desktop/printdialog.h"
#include "platform/posix/atomicfile.h"
#include "support/qstringprinter.h"
#include "support/testutil.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// What the link `caminho` holds, the system's bytes; empty for no link.
QByteArray LeLigacaoBytes(const QString& caminho)
{
    char alvo[4096];
    const ssize_t n = ::readlink(QFile::encodeName(caminho).constData(), alvo, sizeof alvo);
    return n < 0 ? QByteArray() : QByteArray(alvo, qsizetype(n));
}

// The error of printing a line to the PDF file `arquivo`; 0 for none.
platform::Error ErroAoImprimirEm(const QString& arquivo)
{
    auto impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impressora->setOutputFormat(QPrinter::PdfFormat);
    impressora->setOutputFileName(arquivo);
    saida::SuperficieImpressora s(std::move(impressora));
    try {
        s.Print(QStringLiteral("texto"), true);
    } catch (const platform::Error& e) {
        return e;
    }
    return platform::Error(0, QString());
}

TEST(SuperficieImpressora, AFileInAMissingFolderNamesTheFolderInTheRunsLanguage)
{
    const QString idioma = Modulo::gIdioma;
    tqtest::TempDir pasta;
    struct Caso {
        const char* idioma;
        const char* texto;
    };
    const Caso casos[] = {
        {"P", "Caminho não encontrado: %1"},
        {"E", "No se encontró la ruta de acceso: %1"},
        {"I", "Path not found: %1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        Modulo::gIdioma = QString::fromLatin1(c.idioma);
        const platform::Error e = ErroAoImprimirEm(pasta.file(QStringLiteral("nenhuma/pasta/saida.pdf")));
        EXPECT_EQ(e.number(), platform::errors::PathNotFound);
        EXPECT_EQ(e.description(), QString::fromUtf8(c.texto).arg(pasta.file(QStringLiteral("nenhuma/pasta"))));
    }
    Modulo::gIdioma = idioma;
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    // The folder named is the one the system finds missing: ".." after a
    // link goes back from where the link leads; a name on the way that is a
    // file is named as such.
    QDir().mkpath(pasta.file(QStringLiteral("fundo/b")));
    ASSERT_TRUE(QFile::link(pasta.file(QStringLiteral("fundo/b")), pasta.file(QStringLiteral("bdir"))));
    tqtest::writeFile(pasta.file(QStringLiteral("arquivo")), "a file");
    struct Caminho {
        const char* nome;
        QString texto;
    };
    const Caminho caminhos[] = {
        {"bdir/../nenhuma/x.pdf", QStringLiteral("Caminho não encontrado: %1").arg(pasta.file(QStringLiteral("fundo/nenhuma")))},
        {"arquivo/x.pdf", QStringLiteral("Caminho não encontrado: %1 (%2)")
                              .arg(pasta.file(QStringLiteral("arquivo")), QString::fromLocal8Bit(std::strerror(ENOTDIR)))},
        {"arquivo/nenhuma/x.pdf", QStringLiteral("Caminho não encontrado: %1 (%2)")
                                      .arg(pasta.file(QStringLiteral("arquivo")), QString::fromLocal8Bit(std::strerror(ENOTDIR)))},
    };
    for (const Caminho& c : caminhos) {
        SCOPED_TRACE(c.nome);
        const platform::Error e = ErroAoImprimirEm(pasta.file(QString::fromLatin1(c.nome)));
        EXPECT_EQ(e.number(), platform::errors::PathNotFound);
        EXPECT_EQ(e.description(), c.texto);
    }
    EXPECT_EQ(QDir(pasta.file(QStringLiteral("fundo"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("b")});
}

TEST(SuperficieImpressora, ALinkToAFileWhoseNameIsNoUtf8WritesThatFile)
{
    // The link's own name is UTF-8; the file it names has a Latin-1 name,
    // which no QString holds: the name is kept as the system's bytes.
    tqtest::TempDir pasta;
    const QByteArray alvo = QFile::encodeName(pasta.path()) + "/caf\xe9.pdf";
    const QByteArray anterior("%PDF-1.4 an earlier printout\n");
    {
        const int fd = ::open(alvo.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, anterior.constData(), std::size_t(anterior.size())), ssize_t(anterior.size()));
        ::close(fd);
    }
    ASSERT_EQ(::symlink("caf\xe9.pdf", QFile::encodeName(pasta.file(QStringLiteral("ligação.pdf"))).constData()), 0);
    auto impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impressora->setOutputFormat(QPrinter::PdfFormat);
    impressora->setOutputFileName(pasta.file(QStringLiteral("ligação.pdf")));
    {
        saida::SuperficieImpressora s(std::move(impressora));
        s.Print(QStringLiteral("texto"), true);
        s.EndDoc();
    }
    // The named file holds the document; the link and nothing else beside.
    const int fd = ::open(alvo.constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(saida::PdfInteiro(fd));
    ::close(fd);
    EXPECT_EQ(LeLigacaoBytes(pasta.file(QStringLiteral("ligação.pdf"))), QByteArray("caf\xe9.pdf"));
    std::vector<std::string> nomes;
    if (DIR* d = ::opendir(QFile::encodeName(pasta.path()).constData())) {
        while (const dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                nomes.emplace_back(e->d_name);
        ::closedir(d);
    }
    std::sort(nomes.begin(), nomes.end());
    EXPECT_EQ(nomes, (std::vector<std::string>{"caf\xe9.pdf", "liga\xc3\xa7\xc3\xa3o.pdf"}));
    ::unlink(alvo.constData());
}

TEST(SuperficieImpressora, ADroppedPrintKeepsTheEarlierFileAndHoldsNothingOpen)
{
    // A print dropped half way (a failure of the run, or a failure that is
    // no lack of memory leaving the surface's owner) leaves the earlier
    // file, nothing beside it, and no descriptor of its own open: a program
    // that prints again and again does not run out of them.
    tqtest::TempDir pasta;
    const QString pdf = pasta.file(QStringLiteral("saida.pdf"));
    tqtest::writeFile(pdf, "earlier");
    const auto abertos = [] { return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(); };
    const qsizetype antes = abertos();
    for (const bool pelaExcecao : {false, true}) {
        for (int vez = 0; vez < 5; ++vez) {
            try {
                auto impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
                impressora->setOutputFormat(QPrinter::PdfFormat);
                impressora->setOutputFileName(pdf);
                saida::SuperficieImpressora s(std::move(impressora));
                s.Print(QStringLiteral("texto"), true);
                s.NewPage();
                s.Print(QStringLiteral("mais texto"), true);
                if (pelaExcecao)
                    throw std::runtime_error("another failure");
                s.KillDoc();
            } catch (const std::runtime_error&) {
            }
        }
        EXPECT_EQ(abertos(), antes) << (pelaExcecao ? "an exception through the owner" : "KillDoc");
    }
    EXPECT_EQ(tqtest::readFile(pdf), QByteArray("earlier"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("saida.pdf")});
}

TEST(ArquivoDocumento, ADocumentPastWhatOneFileCanHoldIsRefusedAndTheEarlierFileStays)
{
    // Offsets past 2 GiB - 1 cannot be written in the document's table: a
    // document that passes its limit (here a small one) stops being taken.
    tqtest::TempDir pasta;
    const QString pdf = pasta.file(QStringLiteral("grande.pdf"));
    tqtest::writeFile(pdf, "earlier");
    saida::ArquivoDocumento documento({}, 100000);
    ASSERT_EQ(documento.Abre(pdf), 0);
    {
        QFile motor(documento.NomeMotor());
        ASSERT_TRUE(motor.open(QIODevice::WriteOnly));
        const QByteArray pedaco(4096, 'x');
        for (int i = 0; i < 40; ++i)
            ASSERT_EQ(motor.write(pedaco), pedaco.size());
    }
    EXPECT_EQ(documento.Conclui(), EFBIG);
    EXPECT_EQ(tqtest::readFile(pdf), QByteArray("earlier"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("grande.pdf")});
}

using reporttest::CatalogoAberto;
using reporttest::PaginasPdf;

// A cart list of five pages, in a scratch database of a folder of its own.
struct ListaDeCincoPaginas {
    ListaDeCincoPaginas()
    {
        QStringList linhas;
        for (int i = 0; i < 150; ++i)
            linhas << QStringLiteral("INSERT INTO L VALUES ('0501 000 %1', 'PEÇA %1', %2, 'Componente', '\r')").arg(100 + i).arg(i + 1);
        lista = reporttest::Linhas(pasta,
                                   QStringLiteral("CREATE TABLE L (NumeroEmpresa TEXT(12), Descricao TEXT(50), Quantidade SHORT, "
                                                  "DescricaoTipo TEXT(30), Opcional TEXT(1))"),
                                   linhas, QStringLiteral("SELECT * FROM L ORDER BY NumeroEmpresa"), db);
    }
    tqtest::TempDir pasta;
    platform::dao::DatabasePtr db;  // keeps the list open
    platform::dao::RecordsetPtr lista;
};

// A comparison of one row, in the list's database.
platform::dao::RecordsetPtr ComparacaoDeUmaLinha(const platform::dao::DatabasePtr& db)
{
    db->Execute(QStringLiteral("CREATE TABLE C (NumeroEmpresaComponente TEXT(12), DescricaoComponente TEXT(50), "
                               "QuantidadeComponente1 TEXT(5), QuantidadeComponente2 TEXT(5), ImagensGrid TEXT(3))"));
    db->Execute(QStringLiteral("INSERT INTO C VALUES ('0501 112 648', 'CARCAÇA', '1', NULL, NULL)"));
    return db->OpenRecordset(QStringLiteral("SELECT * FROM C"), platform::dao::dbOpenSnapshot);
}

// What the link `caminho` holds; empty for no link.
QString LeLigacao(const QString& caminho) { return QFile::decodeName(LeLigacaoBytes(caminho)); }

TEST(SuperficieImpressora, ListAndComparisonThatCannotBeWrittenKeepTheEarlierFile)
{
    // A cart list of five pages and a comparison.
    ListaDeCincoPaginas dados;
    auto& [pasta, db, lista] = dados;
    const auto comparacao = ComparacaoDeUmaLinha(db);

    const QString destino = pasta.file(QStringLiteral("impresso"));
    QDir().mkpath(destino);
    const QString pdf = destino + QStringLiteral("/saida.pdf");
    const QByteArray anterior("%PDF-1.4 an earlier printout\n");
    struct Caso {
        const char* nome;
        bool comparacao;
        const char* idioma;
        int erro;
        qsizetype cabem;  // the bytes that fit before the write that fails
        long numero;
        const char* texto;
    };
    const Caso casos[] = {
        {"list, disk full", false, "P", ENOSPC, 0, 61, "Não foi possível gravar o documento \"%1\": %2"},
        {"list, disk full later", false, "P", ENOSPC, 20000, 61, "Não foi possível gravar o documento \"%1\": %2"},
        {"comparison, disk full", true, "E", ENOSPC, 0, 61, "No se pudo guardar el documento \"%1\": %2"},
        {"comparison, quota", true, "P", EDQUOT, 0, 61, "Não foi possível gravar o documento \"%1\": %2"},
        {"list, I/O error", false, "I", EIO, 5000, 57, "The document \"%1\" could not be written: %2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        CatalogoAberto cat(QStringLiteral("V"), QLatin1String(c.idioma));
        tqtest::FakeMessageBoxes caixas;
        tqtest::FakePrintDialogs dialogos(pdf, 300);
        tqtest::writeFile(pdf, anterior);
        QStringList arquivos;
        QByteArray documento;
        int depoisDaFalha = 0;
        bool falhou = false;
        saida::Saida s;
        s.GravadorDocumento = [&](const QString& arquivo, int fd, const char* dados, std::size_t n) {
            arquivos << arquivo;
            if (falhou)
                ++depoisDaFalha;
            const qsizetype cabe = std::min(qsizetype(n), c.cabem - documento.size());
            documento.append(dados, qsizetype(n));
            if (cabe > 0 && platform::posix::writeAll(fd, dados, std::size_t(cabe)) != 0)
                return EIO;
            falhou = cabe < qsizetype(n);
            return falhou ? c.erro : 0;
        };
        if (c.comparacao)
            s.ImprimeComparacao({comparacao, QStringLiteral("2"), QStringLiteral("Transmissão: 1269 104 729  /  1269 112 648"),
                                 QStringLiteral("1269 104 729"), QStringLiteral("1269 112 648")});
        else
            s.ImprimeLista(lista);
        // The document went to the file as it came, nothing after the
        // write that failed, and that failure is the one box.
        EXPECT_EQ(arquivos.size(), arquivos.count(pdf));
        EXPECT_GT(documento.size(), c.cabem);
        EXPECT_EQ(depoisDaFalha, 0);
        EXPECT_TRUE(documento.startsWith("%PDF-"));
        ASSERT_EQ(caixas.shown.size(), 1u);
        EXPECT_EQ(caixas.last().icon(), platform::vbCritical);
        EXPECT_EQ(caixas.last().text, Modulo::ObtemTexto(21) + QStringLiteral(": %1\r\n").arg(c.numero) +
                                          QString::fromUtf8(c.texto).arg(pdf, QString::fromLocal8Bit(std::strerror(c.erro))));
        EXPECT_TRUE(tqtest::readFile(pdf) == anterior) << QFileInfo(pdf).size() << " bytes";
        EXPECT_EQ(QDir(destino).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("saida.pdf")});
    }

    // The same document through the program's own writer: the file is
    // replaced, whole, with the list's five pages.
    CatalogoAberto cat(QStringLiteral("V"));
    tqtest::FakeMessageBoxes caixas;
    tqtest::FakePrintDialogs dialogos(pdf, 300);
    saida::Saida s;
    s.ImprimeLista(lista);
    EXPECT_TRUE(caixas.shown.empty());
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    const QString paginas = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(paginas.contains(QRegularExpression(QStringLiteral("Pages:\\s+5\n")))) << paginas.toStdString();
    EXPECT_EQ(QDir(destino).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("saida.pdf")});

    // Printed through a link, the file the link points to is replaced and
    // the link stays.
    const QString ligacao = pasta.file(QStringLiteral("ligacao.pdf"));
    ASSERT_TRUE(QFile::link(pdf, ligacao));
    tqtest::FakePrintDialogs viaLigacao(ligacao, 300);
    saida::Saida outra;
    outra.ImprimeComparacao({comparacao, QStringLiteral("2"), QString(), QString(), QString()});
    EXPECT_TRUE(caixas.shown.empty());
    EXPECT_TRUE(QFileInfo(ligacao).isSymLink());
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    const QString umaPagina = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(umaPagina.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\n")))) << umaPagina.toStdString();
}

TEST(SuperficieImpressora, ALinkAtTheNameIsFollowedToTheFileItNamesAndStaysALink)
{
    ListaDeCincoPaginas dados;
    auto& [pasta, db, lista] = dados;
    const QString a = pasta.file(QStringLiteral("a")), b = pasta.file(QStringLiteral("b"));
    QDir().mkpath(a);
    QDir().mkpath(b);
    const QByteArray anterior("%PDF-1.4 an earlier printout\n");
    tqtest::writeFile(a + QStringLiteral("/alvo1.pdf"), anterior);
    tqtest::writeFile(b + QStringLiteral("/alvo2.pdf"), anterior);

    struct Caso {
        const char* nome;
        // The links made in folder a: name and what it holds; the first is
        // the name printed to.
        std::vector<std::pair<QString, QString>> ligacoes;
        QString escrito;  // the file that gets the document; empty: none
        QString caixa;    // the box; empty: none
    };
    const QString voltas = QString::fromLocal8Bit(std::strerror(ELOOP));
    const std::vector<Caso> casos = {
        {"to a file in its folder", {{QStringLiteral("l1.pdf"), QStringLiteral("alvo1.pdf")}}, a + QStringLiteral("/alvo1.pdf"), {}},
        {"to a file in another folder", {{QStringLiteral("l2.pdf"), QStringLiteral("../b/alvo2.pdf")}}, b + QStringLiteral("/alvo2.pdf"), {}},
        {"dangling, in a folder that takes files", {{QStringLiteral("l3.pdf"), QStringLiteral("novo3.pdf")}}, a + QStringLiteral("/novo3.pdf"), {}},
        {"dangling, by its full path", {{QStringLiteral("l4.pdf"), b + QStringLiteral("/novo4.pdf")}}, b + QStringLiteral("/novo4.pdf"), {}},
        {"a chain ending in another folder",
         {{QStringLiteral("l5.pdf"), QStringLiteral("l5b.pdf")}, {QStringLiteral("l5b.pdf"), QStringLiteral("l5c.pdf")},
          {QStringLiteral("l5c.pdf"), QStringLiteral("../b/l5d.pdf")}},
         b + QStringLiteral("/novo5.pdf"), {}},
        {"into a missing folder", {{QStringLiteral("l6.pdf"), QStringLiteral("../nenhuma/x.pdf")}}, {},
         QStringLiteral("Erro Nº: 76\r\nCaminho não encontrado: ") + pasta.file(QStringLiteral("nenhuma"))},
        {"a loop", {{QStringLiteral("l7.pdf"), QStringLiteral("l7b.pdf")}, {QStringLiteral("l7b.pdf"), QStringLiteral("l7.pdf")}}, {},
         QStringLiteral("Erro Nº: 57\r\nNão foi possível gravar o documento \"%1\": %2").arg(a + QStringLiteral("/l7.pdf"), voltas)},
    };
    // The chain's last link, in folder b.
    ASSERT_TRUE(QFile::link(QStringLiteral("novo5.pdf"), b + QStringLiteral("/l5d.pdf")));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const auto& [nome, alvo] : c.ligacoes)
            ASSERT_EQ(::symlink(QFile::encodeName(alvo).constData(), QFile::encodeName(a + QLatin1Char('/') + nome).constData()), 0);
        CatalogoAberto cat(QStringLiteral("V"));
        tqtest::FakeMessageBoxes caixas;
        tqtest::FakePrintDialogs dialogos(a + QLatin1Char('/') + c.ligacoes.front().first, 300);
        saida::Saida s;
        s.ImprimeLista(lista);
        if (c.caixa.isEmpty()) {
            EXPECT_TRUE(caixas.shown.empty()) << caixas.last().text.toStdString();
            EXPECT_EQ(PaginasPdf(c.escrito), 5);
            EXPECT_FALSE(QFileInfo(c.escrito).isSymLink());
        } else {
            ASSERT_EQ(caixas.shown.size(), 1u);
            EXPECT_EQ(caixas.last().text, c.caixa);
        }
        // Every link is still the link it was, and nothing else is left in
        // either folder.
        for (const auto& [nome, alvo] : c.ligacoes)
            EXPECT_EQ(LeLigacao(a + QLatin1Char('/') + nome), alvo) << nome.toStdString();
        for (const QString& p : {a, b})
            for (const QString& nome : QDir(p).entryList(QDir::Files | QDir::Hidden | QDir::System))
                EXPECT_FALSE(nome.startsWith(QLatin1Char('.'))) << nome.toStdString();
    }
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

// Plays the user at the program's real print dialog (Qt's, offscreen),
// while it is shown: "Print to File (PDF)" chosen, `arquivo` typed in the
// file field and OK pressed.  A box Qt shows over the dialog is recorded in
// `qt` and answered Yes when `sim`, No otherwise; a dialog still open after
// OK is recorded in `aberto` and cancelled.  Qt's dialog that waits in the
// system for good (opening a FIFO) is let go after a few seconds by opening
// `fifo` to read: `preso` tells.
class UsuarioNoDialogo {
public:
    UsuarioNoDialogo(QString arquivo, bool sim, QString fifo) : m_arquivo(std::move(arquivo)), m_sim(sim), m_fifo(std::move(fifo))
    {
        QObject::connect(&m_vez, &QTimer::timeout, [this] { Age(); });
        m_vez.start(20);
        if (!m_fifo.isEmpty())
            m_vigia = std::thread([this] { Vigia(); });
    }
    ~UsuarioNoDialogo()
    {
        {
            std::lock_guard<std::mutex> trava(m_mutex);
            m_fim = true;
        }
        m_sinal.notify_all();
        if (m_vigia.joinable())
            m_vigia.join();
    }

    QStringList qt;
    bool ok = false;      // OK was pressed
    bool aberto = false;  // the dialog stayed open after it
    bool preso = false;

private:
    void Age()
    {
        QWidget* janela = QApplication::activeModalWidget();
        if (auto* caixa = qobject_cast<QMessageBox*>(janela)) {
            qt << caixa->text();
            if (QAbstractButton* b = caixa->button(m_sim ? QMessageBox::Yes : QMessageBox::No))
                b->click();
            else
                caixa->reject();
            return;
        }
        auto* dialogo = qobject_cast<QPrintDialog*>(janela);
        if (!dialogo)
            return;
        if (ok) {
            aberto = true;
            dialogo->reject();
            return;
        }
        auto* impressoras = dialogo->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* campo = dialogo->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* botoes = dialogo->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
        if (!impressoras || !campo || !botoes) {
            ADD_FAILURE() << "the print dialog has no printer list, file field or buttons";
            dialogo->reject();
            return;
        }
        impressoras->setCurrentIndex(impressoras->count() - 1);  // Print to File (PDF)
        EXPECT_TRUE(campo->isEnabled());
        campo->setText(m_arquivo);
        ok = true;
        // Pressed once this tick is over: what the button starts (a box of
        // Qt's, say) runs its own loop, in which the tick must come again.
        QMetaObject::invokeMethod(botoes->button(QDialogButtonBox::Ok), &QAbstractButton::click, Qt::QueuedConnection);
    }

    void Vigia()
    {
        std::unique_lock<std::mutex> trava(m_mutex);
        if (m_sinal.wait_for(trava, std::chrono::seconds(5), [this] { return m_fim; }))
            return;
        preso = true;
        const int fd = ::open(QFile::encodeName(m_fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_sinal.wait_for(trava, std::chrono::seconds(2), [this] { return m_fim; });
        if (fd >= 0)
            ::close(fd);
    }

    QString m_arquivo;
    bool m_sim;
    QString m_fifo;
    QTimer m_vez;
    std::thread m_vigia;
    std::mutex m_mutex;
    std::condition_variable m_sinal;
    bool m_fim = false;
};

// What the link `caminho` holds, the system's bytes; empty for no link.
QByteArray BytesLigacao(const QByteArray& caminho)
{
    char alvo[4096];
    const ssize_t n = ::readlink(caminho.constData(), alvo, sizeof alvo);
    return n < 0 ? QByteArray() : QByteArray(alvo, qsizetype(n));
}

// Qt's own texts in its print dialog, in the run's language (qtbase's
// translations): its question about replacing `arquivo`, and its warning
// that `arquivo` cannot be written.
QString PerguntaDoQt(const char* idioma, const QString& arquivo)
{
    const QString p = QStringLiteral("O %1 já existe.\nDeseja sobrescrevê-lo?"), e = QStringLiteral("%1 ya existe.\n¿Desea sobrescribirlo?"),
                  i = QStringLiteral("%1 already exists.\nDo you want to overwrite it?");
    return (*idioma == 'P' ? p : *idioma == 'E' ? e : i).arg(arquivo);
}

QString AvisoDoQt(const char* idioma, const QString& arquivo)
{
    const QString p = QStringLiteral("O arquivo %1 não é gravável.\nEscolha um nome diferente."),
                  e = QStringLiteral("No se puede escribir en el fichero %1.\nElija un nombre de fichero diferente."),
                  i = QStringLiteral("File %1 is not writable.\nPlease choose a different file name.");
    return (*idioma == 'P' ? p : *idioma == 'E' ? e : i).arg(arquivo);
}

TEST(SuperficieImpressora, TheRealPrintDialogPrintsThroughALinkAndNeverOpensAFifo)
{
    // Printed to a file through Qt's own dialog: a link at the name stays a
    // link and the file it leads to gets the document; a name that is no
    // file to write gets the program's box at once, without being opened;
    // Qt's question before a file is replaced and its warning where the
    // name cannot be written, in the run's language.
    ListaDeCincoPaginas dados;
    auto& [pasta, db, lista] = dados;
    const QByteArray anterior("%PDF-1.4 an earlier printout\n");
    const QString invalido = QString::fromLocal8Bit(std::strerror(EINVAL));
    struct Caso {
        const char* nome;
        const char* idioma;
        std::vector<QString> pastas;
        std::vector<std::pair<QString, QByteArray>> ligacoes;  // name, what it holds
        QString fifo;      // made, and the watch lets it go
        QByteArray anterior;  // a file there before, the system's bytes
        QString escolhido;  // typed in the dialog
        QByteArray escrito;  // the file that gets the document, the system's bytes; empty: none
        QString caixa;      // the program's box, "%1" the case's folder; empty: none
        QString pergunta;   // Qt's overwrite question names it; empty: no question
        QStringList ficam;  // everything in the case's folder at the end
        const char* aviso = nullptr;  // Qt's warning names it, "%1" the case's folder; the dialog stays open
        bool recusa = false;  // the question answered No; the dialog stays open
        // `anterior` is of this mode, and another user's, in the case's
        // folder, root's and shared with the sticky bit (as /tmp); the
        // dialog is used by a user without privileges, the kernel refusing
        // an open with O_CREAT of such a file (fs.protected_regular, played
        // by a preloaded library).
        mode_t deOutro = 0;
        bool semVerificacaoDoQt = false;  // a Qt whose dialog has no slot of its check
    };
    const std::vector<Caso> casos = {
        {"a dangling link in its folder", "P", {}, {{"l1", "x1.pdf"}}, {}, {}, "l1", "x1.pdf", {}, {}, {"l1", "x1.pdf"}},
        {"a chain of links across folders", "P", {"a", "b", "c"}, {{"a/l", "../b/l2"}, {"b/l2", "../c/x2.pdf"}}, {}, {},
         "a/l", "c/x2.pdf", {}, {}, {"a", "a/l", "b", "b/l2", "c", "c/x2.pdf"}},
        {"a link to a file that exists", "P", {}, {{"l3", "x3.pdf"}}, {}, "x3.pdf", "l3", "x3.pdf", {}, "x3.pdf", {"l3", "x3.pdf"}},
        {"a link across folders to a file that exists", "E", {"e", "f"}, {{"e/l", "../f/x11.pdf"}}, {}, "f/x11.pdf", "e/l",
         "f/x11.pdf", {}, "f/x11.pdf", {"e", "e/l", "f", "f/x11.pdf"}},
        {"a file that exists", "E", {}, {}, {}, "x4.pdf", "x4.pdf", "x4.pdf", {}, "x4.pdf", {"x4.pdf"}},
        {"a FIFO", "E", {}, {}, "p", {}, "p", {},
         QStringLiteral("No se pudo guardar el documento \"%1/p\": ") + invalido, {}, {"p"}},
        {"a link to a FIFO", "I", {}, {{"lp", "p"}}, "p", {}, "lp", {},
         QStringLiteral("The document \"%1/lp\" could not be written: ") + invalido, {}, {"lp", "p"}},
        {"a loop of links", "P", {}, {{"m1", "m2"}, {"m2", "m1"}}, {}, {}, "m1", {},
         QStringLiteral("Não foi possível gravar o documento \"%1/m1\": ") + QString::fromLocal8Bit(std::strerror(ELOOP)), {},
         {"m1", "m2"}},
        {"a missing folder", "P", {}, {}, {}, {}, "nenhuma/x.pdf", {}, QStringLiteral("Caminho não encontrado: %1/nenhuma"), {}, {}},
        {"a folder", "P", {"d"}, {}, {}, {}, "d", {},
         QStringLiteral("Não foi possível gravar o documento \"%1/d\": ") + QString::fromLocal8Bit(std::strerror(EISDIR)), {}, {"d"}},
        {"a dangling link to a name no QString holds", "I", {}, {{"l5", "\xff.pdf"}}, {}, {}, "l5", "\xff.pdf", {}, {},
         {"l5", QFile::decodeName(QByteArrayLiteral("\xff.pdf"))}},
        {"a link to a file that exists, whose name no QString holds", "P", {}, {{"l6", "\xfe.pdf"}}, {}, "\xfe.pdf", "l6", "\xfe.pdf",
         {}, "l6", {"l6", QFile::decodeName(QByteArrayLiteral("\xfe.pdf"))}},
        {"no name", "E", {}, {}, {}, {}, {}, {}, {}, {}, {}, ""},
        {"a file that exists, not to be replaced", "I", {}, {}, {}, "x7.pdf", "x7.pdf", {}, {}, "x7.pdf", {"x7.pdf"}, nullptr, true},
        {"another user's file that the user may write, in a shared folder", "E", {}, {}, {}, "x8.pdf", "x8.pdf", "x8.pdf", {},
         "x8.pdf", {"x8.pdf"}, nullptr, false, 0666},
        {"another user's file that the user may not write, in a shared folder", "I", {}, {}, {}, "x9.pdf", "x9.pdf", {}, {}, {},
         {"x9.pdf"}, "%1/x9.pdf", false, 0644},
        {"a file that exists, Qt's dialog without the slot of its check", "P", {}, {}, {}, "x10.pdf", "x10.pdf", "x10.pdf", {},
         "x10.pdf", {"x10.pdf"}, nullptr, false, 0, true},
    };

    const uid_t kTerceiro = tqtest::kOtherUser - 1;  // the owner of another user's file

    // The dialog of case `c` in the folder `caso`, and the boxes it gives.
    const auto imprime = [&](const Caso& c, const QString& caso) {
        const auto em = [&](const QString& nome) { return caso + QLatin1Char('/') + nome; };
        CatalogoAberto cat(QStringLiteral("V"), QLatin1String(c.idioma));
        tqtest::FakeMessageBoxes caixas;
        platform::setQtCheckSlotForTesting(c.semVerificacaoDoQt ? "_q_noSuchCheck()" : nullptr);
        {
            UsuarioNoDialogo usuario(c.escolhido.isEmpty() ? QString() : em(c.escolhido), !c.pergunta.isEmpty() && !c.recusa,
                                     c.fifo.isEmpty() ? QString() : em(c.fifo));
            saida::Saida s;
            s.ImprimeLista(dados.lista);  // not `lista`: clang 14 takes no structured binding into a lambda
            EXPECT_TRUE(usuario.ok);
            EXPECT_FALSE(usuario.preso) << "the dialog waited on the FIFO";
            EXPECT_EQ(usuario.aberto, c.aviso != nullptr || c.recusa);
            // Qt's own question, about the file that is replaced, or its
            // warning.
            QStringList qt;
            if (!c.pergunta.isEmpty())
                qt << PerguntaDoQt(c.idioma, em(c.pergunta));
            if (c.aviso)
                qt << AvisoDoQt(c.idioma, QString::fromUtf8(c.aviso).replace(QStringLiteral("%1"), caso));
            EXPECT_EQ(usuario.qt, qt);
        }
        platform::setQtCheckSlotForTesting(nullptr);
        if (c.caixa.isEmpty()) {
            EXPECT_TRUE(caixas.shown.empty()) << caixas.last().text.toStdString();
        } else {
            EXPECT_EQ(caixas.shown.size(), 1u);
            const long erro = c.caixa.startsWith(QStringLiteral("Caminho")) ? 76 : 57;
            if (!caixas.shown.empty()) {
                EXPECT_EQ(caixas.last().text, Modulo::ObtemTexto(21) + QStringLiteral(": %1\r\n").arg(erro) + c.caixa.arg(caso));
            }
        }
    };
    // The cases of a user without privileges run in this test's program
    // started again as that user, which does only those cases: a line
    // "number folder" each.
    const QByteArray pedidos = qgetenv("TQ_CASOS_DO_DIALOGO");
    if (!pedidos.isEmpty()) {
        for (const QByteArray& pedido : pedidos.split('\n')) {
            const qsizetype espaco = pedido.indexOf(' ');
            const Caso& c = casos.at(std::size_t(pedido.left(espaco).toUInt()));
            SCOPED_TRACE(c.nome);
            imprime(c, QFile::decodeName(pedido.mid(espaco + 1)));
        }
        return;
    }

    // What the case left in its folder, which is then removed.
    const auto confere = [&](const Caso& c, const QString& caso) {
        const auto em = [&](const QString& nome) { return caso + QLatin1Char('/') + nome; };
        if (!c.escrito.isEmpty()) {
            const QByteArray escrito = QFile::encodeName(caso) + '/' + c.escrito;
            struct stat st {};
            EXPECT_TRUE(::lstat(escrito.constData(), &st) == 0 && S_ISREG(st.st_mode));
            if (c.deOutro != 0) {
                EXPECT_EQ(st.st_uid, kTerceiro);  // written in place
            }
            const int fd = ::open(escrito.constData(), O_RDONLY | O_CLOEXEC);
            EXPECT_TRUE(fd >= 0 && saida::PdfInteiro(fd));
            if (fd >= 0)
                ::close(fd);
            if (QFile::encodeName(QFile::decodeName(escrito)) == escrito) {
                EXPECT_EQ(PaginasPdf(QFile::decodeName(escrito)), 5);
            }
        }
        for (const auto& [nome, alvo] : c.ligacoes)
            EXPECT_EQ(BytesLigacao(QFile::encodeName(em(nome))), alvo) << nome.toStdString();
        if (!c.fifo.isEmpty()) {
            struct stat st;
            EXPECT_TRUE(::lstat(QFile::encodeName(em(c.fifo)).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
        }
        if (!c.anterior.isEmpty() && c.escrito.isEmpty()) {
            EXPECT_TRUE(tqtest::readFile(em(QFile::decodeName(c.anterior))) == anterior);
        }
        // Nothing else: no empty file where a link pointed, no hidden file.
        QStringList ficam;
        const std::filesystem::path raiz(QFile::encodeName(caso).toStdString());
        for (const auto& entrada : std::filesystem::recursive_directory_iterator(raiz))
            ficam << QFile::decodeName(QByteArray::fromStdString(entrada.path().lexically_relative(raiz).native()));
        ficam.sort();
        EXPECT_EQ(ficam, c.ficam);
        std::filesystem::remove_all(raiz);  // names Qt's own removal cannot give back
    };

    const QStringList outroUsuario = tqtest::asOtherUser();
    const QString propria = pasta.file(QStringLiteral("usuario"));  // the user's home, cache and temporary folder
    if (!outroUsuario.isEmpty()) {
        ASSERT_EQ(::chmod(QFile::encodeName(pasta.path()).constData(), 0755), 0);
        ASSERT_TRUE(QDir().mkpath(propria));
        ASSERT_EQ(::chown(QFile::encodeName(propria).constData(), tqtest::kOtherUser, tqtest::kOtherUser), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(propria).constData(), 0700), 0);
    }
    QStringList doOutroUsuario;  // "number folder"
    for (std::size_t numero = 0; numero < casos.size(); ++numero) {
        const Caso& c = casos[numero];
        SCOPED_TRACE(c.nome);
        if (c.deOutro != 0 && outroUsuario.isEmpty())
            continue;  // no user without privileges to run as here
        const QString caso = pasta.file(QStringLiteral("caso%1").arg(numero));
        ASSERT_TRUE(QDir().mkpath(caso));
        const auto em = [&](const QString& nome) { return caso + QLatin1Char('/') + nome; };
        for (const QString& p : c.pastas)
            ASSERT_TRUE(QDir().mkpath(em(p)));
        for (const auto& [nome, alvo] : c.ligacoes)
            ASSERT_EQ(::symlink(alvo.constData(), QFile::encodeName(em(nome)).constData()), 0);
        if (!c.fifo.isEmpty()) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(em(c.fifo)).constData(), 0600), 0);
        }
        const QByteArray arquivoAnterior = QFile::encodeName(caso) + '/' + c.anterior;
        if (!c.anterior.isEmpty()) {
            const int fd = ::open(arquivoAnterior.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::write(fd, anterior.constData(), std::size_t(anterior.size())), ssize_t(anterior.size()));
            ::close(fd);
        }
        if (c.deOutro != 0) {
            ASSERT_EQ(::chmod(arquivoAnterior.constData(), c.deOutro), 0);
            ASSERT_EQ(::chown(arquivoAnterior.constData(), kTerceiro, kTerceiro), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(caso).constData(), 01777), 0);
            doOutroUsuario << QStringLiteral("%1 %2").arg(numero).arg(caso);
            continue;
        }
        imprime(c, caso);
        confere(c, caso);
    }
    if (doOutroUsuario.isEmpty())
        return;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TQ_ARQUIVO_PROTEGIDO));
    env.insert(QStringLiteral("TQ_CASOS_DO_DIALOGO"), doOutroUsuario.join(QLatin1Char('\n')));
    for (const char* variavel : {"HOME", "TMPDIR", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        env.insert(QLatin1String(variavel), propria);
    QString saida;
    EXPECT_TRUE(tqtest::rerunCurrentTest(outroUsuario, env, 60000, saida)) << saida.toStdString();
    for (const QString& pedido : doOutroUsuario) {
        const Caso& c = casos.at(std::size_t(pedido.section(QLatin1Char(' '), 0, 0).toUInt()));
        SCOPED_TRACE(c.nome);
        confere(c, pedido.section(QLatin1Char(' '), 1));
    }
}

TEST(SuperficieImpressora, ADocumentThatReachesTheFileCutShortIsNotPutInPlace)
{
    // The engine's document loses a piece between the engine and the file,
    // every write reporting success: the file is checked whole before it
    // takes the name, and the earlier file stays.
    ListaDeCincoPaginas dados;
    auto& [pasta, db, lista] = dados;
    const QString pdf = pasta.file(QStringLiteral("saida.pdf"));
    const QByteArray anterior("%PDF-1.4 an earlier printout\n");
    struct Caso {
        const char* nome;
        qint64 perde;        // where the lost bytes start: past the start, or, below 0, before the end
        qint64 quantos;
    };
    const Caso casos[] = {{"a piece in the middle", 20000, 100}, {"a byte in the middle", 9000, 1}, {"the last piece", 0, -1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        CatalogoAberto cat(QStringLiteral("V"));
        tqtest::FakeMessageBoxes caixas;
        tqtest::FakePrintDialogs dialogos(pdf, 300);
        tqtest::writeFile(pdf, anterior);
        qint64 vistos = 0;
        QByteArray pendente;
        saida::Saida s;
        s.GravadorDocumento = [&](const QString&, int fd, const char* dados, std::size_t n) {
            // The last piece: each piece is written only when the next comes.
            if (c.quantos < 0) {
                const QByteArray anteriores = std::exchange(pendente, QByteArray(dados, qsizetype(n)));
                return platform::posix::writeAll(fd, anteriores.constData(), std::size_t(anteriores.size()));
            }
            QByteArray pedaco(dados, qsizetype(n));
            const qint64 inicio = vistos;
            vistos += qint64(n);
            const qint64 de = std::max(c.perde, inicio), ate = std::min(c.perde + c.quantos, vistos);
            if (de < ate)
                pedaco.remove(qsizetype(de - inicio), qsizetype(ate - de));
            return platform::posix::writeAll(fd, pedaco.constData(), std::size_t(pedaco.size()));
        };
        s.ImprimeLista(lista);
        ASSERT_EQ(caixas.shown.size(), 1u);
        EXPECT_EQ(caixas.last().text, Modulo::ObtemTexto(21) + QStringLiteral(": 482\r\nErro de impressora: o documento não pôde ser enviado"));
        EXPECT_TRUE(tqtest::readFile(pdf) == anterior) << QFileInfo(pdf).size() << " bytes";
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("aux.mdb"), QStringLiteral("saida.pdf")}));
    }
}

TEST(SuperficieImpressora, AWholePdfAndOneThatLostAPiece)
{
    // Three pages of text and a picture, as the engine writes them.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(300);
        QPainter p(&pdf);
        QImage figura(400, 300, QImage::Format_RGB32);
        for (int y = 0; y < figura.height(); ++y)
            for (int x = 0; x < figura.width(); ++x)
                figura.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x * y) % 256));
        for (int pagina = 0; pagina < 3; ++pagina) {
            if (pagina > 0)
                pdf.newPage();
            p.drawImage(QRectF(0, 400, 1600, 1200), figura);
            for (int linha = 0; linha < 40; ++linha)
                p.drawText(QPointF(0, 50 * linha + 50), QStringLiteral("Página %1, linha %2 — ÇÃÕ").arg(pagina + 1).arg(linha));
        }
    }
    const QByteArray inteiro = buffer.data();
    ASSERT_TRUE(saida::PdfInteiro(inteiro));
    ASSERT_GT(inteiro.size(), 3 * 16384);
    const qsizetype tabela = inteiro.lastIndexOf("\nxref\n") + 1;
    const qsizetype trailer = inteiro.lastIndexOf("trailer");
    struct Caso {
        const char* nome;
        qsizetype inicio, quantos;  // the bytes lost
    };
    const Caso casos[] = {
        {"the last byte of %%EOF", inteiro.size() - 2, 1},
        {"the trailer", trailer, inteiro.size() - trailer},
        {"the end from the table on", tabela, inteiro.size() - tabela},
        {"half the document", inteiro.size() / 2, inteiro.size() - inteiro.size() / 2},
        {"a block at the start", 0, 4096},
        {"a buffer's worth in the middle", 16384, 16384},
        {"a byte in the middle", inteiro.size() / 3, 1},
        {"the byte before the table", tabela - 1, 1},
        {"a byte of the table", tabela + 40, 1},
        {"a byte of the trailer's size", inteiro.indexOf("/Size", trailer) + 6, 1},
        {"the trailer's close", inteiro.indexOf(">>", trailer), 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QByteArray cortado = inteiro;
        cortado.remove(c.inicio, c.quantos);
        EXPECT_FALSE(saida::PdfInteiro(cortado));
    }
    EXPECT_FALSE(saida::PdfInteiro(QByteArray()));
}

// A printer surface whose memory runs out at its `falha`-th text; it counts
// the jobs dropped.
class SuperficieSemMemoria final : public saida::Superficie {
public:
    explicit SuperficieSemMemoria(int falha) : m_falha(falha), m_device(1, 1, QImage::Format_Grayscale8) {}
    void PaintPicture(const QImage&, double, double, double, double) override {}
    void NewPage() override {}
    void EndDoc() override {}
    void KillDoc() override { ++cancelados; }
    int Page() const override { return 1; }
    double TwipsPerPixelX() const override { return 1440.0 / 300; }
    int cancelados = 0;

protected:
    void DrawText(double, double, const QString&, const QFont&, const QColor&) override
    {
        if (++m_textos == m_falha)
            throw std::bad_alloc();
    }
    QPaintDevice* MeasureDevice() override { return &m_device; }

private:
    int m_falha;
    int m_textos = 0;
    QImage m_device;
};

TEST(SuperficieImpressora, ListAndComparisonOutOfMemoryGiveOneBoxSeven)
{
    // Out of memory on the first page and on a later one of the cart list
    // and of the comparison: the job dropped, one box 7 in the run's
    // language.
    ListaDeCincoPaginas dados;
    auto& [pasta, db, lista] = dados;
    const auto comparacao = ComparacaoDeUmaLinha(db);
    struct Caso {
        bool comparacao;
        int falha;
        const char* idioma;
        const char* texto;
    };
    const Caso casos[] = {
        {false, 1, "P", "Memória insuficiente"},
        {false, 400, "E", "Memoria insuficiente"},
        {true, 3, "I", "Out of memory"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.falha);
        CatalogoAberto cat(QStringLiteral("V"), QLatin1String(c.idioma));
        tqtest::FakeMessageBoxes caixas;
        tqtest::FakePrintDialogs dialogos(pasta.file(QStringLiteral("saida.pdf")), 300);
        SuperficieSemMemoria* superficie = nullptr;
        saida::Saida s;
        s.FabricaSuperficieImpressora = [&](int) {
            auto nova = std::make_unique<SuperficieSemMemoria>(c.falha);
            superficie = nova.get();
            return nova;
        };
        if (c.comparacao)
            s.ImprimeComparacao({comparacao, QStringLiteral("2"), QString(), QString(), QString()});
        else
            s.ImprimeLista(lista);
        ASSERT_NE(superficie, nullptr);
        EXPECT_EQ(superficie->cancelados, 1);
        ASSERT_EQ(caixas.shown.size(), 1u);
        EXPECT_EQ(caixas.last().text, Modulo::ObtemTexto(21) + QStringLiteral(": 7\r\n") + QString::fromUtf8(c.texto));
    }
}

// The test that is running, run again as the user without privileges in
// this program, alone: its outcome is that run's (skipped where root cannot
// give its privileges up).  For tests that run as such a user, where this
// process is root.
void RodaSemPrivilegios()
{
    const QStringList usuario = tqtest::asOtherUser();
    if (usuario.isEmpty())
        GTEST_SKIP() << "no user without privileges to run as here";
    // A temporary folder of that user's.
    tqtest::TempDir temporaria;
    ::chown(QFile::encodeName(temporaria.path()).constData(), tqtest::kOtherUser, tqtest::kOtherUser);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TMPDIR"), temporaria.path());
    QString saida;
    const bool passou = tqtest::rerunCurrentTest(usuario, ambiente, 60000, saida);
    EXPECT_TRUE(passou && saida.contains(QLatin1String("[  PASSED  ] 1 test"))) << saida.toStdString();
}

// What this process holds: its open descriptors and its threads.
std::pair<qsizetype, qsizetype> Recursos()
{
    const auto entradas = [](const char* pasta) {
        return QDir(QLatin1String(pasta)).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
    };
    return {entradas("/proc/self/fd"), entradas("/proc/self/task")};
}

// A list of one row and one of none, in a scratch database.
struct ListasDeUmaENenhumaLinha {
    ListasDeUmaENenhumaLinha()
    {
        umaLinha = reporttest::Linhas(pasta,
                                      QStringLiteral("CREATE TABLE L (NumeroEmpresa TEXT(12), Descricao TEXT(50), Quantidade SHORT, "
                                                     "DescricaoTipo TEXT(30), Opcional TEXT(1))"),
                                      {QStringLiteral("INSERT INTO L VALUES ('0501 000 100', 'PEÇA ÚNICA', 2, 'Componente', '\r')")},
                                      QStringLiteral("SELECT * FROM L"), db);
        nenhuma = db->OpenRecordset(QStringLiteral("SELECT * FROM L WHERE Quantidade > 9"), platform::dao::dbOpenSnapshot);
    }
    tqtest::TempDir pasta;
    platform::dao::DatabasePtr db;
    platform::dao::RecordsetPtr umaLinha, nenhuma;
};

TEST(SuperficieImpressora, OutputsThatDrawNothingLetTheFileGoBetweenPrintsFromOneOutput)
{
    // A user's prints from one output, as the detail window keeps it, into
    // a file of a folder that takes no new file (written in place, one run
    // at a time): outputs that draw nothing (a list without rows) between
    // ones that print.  Each run ends with no box, the file as it was after
    // one that drew nothing and the whole document after one that printed,
    // the same file all along, and nothing of the run held: descriptors and
    // threads as before it.
    if (::geteuid() == 0)
        return RodaSemPrivilegios();
    ListasDeUmaENenhumaLinha listas;
    const QString dir = listas.pasta.file(QStringLiteral("compartilhada")), pdf = dir + QStringLiteral("/saida.pdf");
    QDir().mkpath(dir);
    QByteArray esperado("%PDF-1.4 an earlier printout\n");
    tqtest::writeFile(pdf, esperado);
    ::chmod(QFile::encodeName(pdf).constData(), 0666);
    ::chmod(QFile::encodeName(dir).constData(), 0555);
    struct stat antes {};
    ASSERT_EQ(::stat(QFile::encodeName(pdf).constData(), &antes), 0);

    tqtest::FakeMessageBoxes caixas;
    tqtest::FakePrintDialogs dialogos(pdf, 300);
    saida::Saida s;
    const std::pair<qsizetype, qsizetype> inicio = Recursos();
    for (const bool desenha : {false, true, false, false, true}) {
        SCOPED_TRACE(desenha ? "one row" : "nothing drawn");
        s.ImprimeLista(desenha ? listas.umaLinha : listas.nenhuma);
        EXPECT_EQ(Recursos(), inicio) << "descriptors, threads";
        EXPECT_TRUE(caixas.shown.empty()) << caixas.last().text.toStdString();
        caixas.shown.clear();
        if (desenha) {
            const int fd = ::open(QFile::encodeName(pdf).constData(), O_RDONLY | O_CLOEXEC);
            EXPECT_TRUE(fd >= 0 && saida::PdfInteiro(fd));
            if (fd >= 0)
                ::close(fd);
            EXPECT_TRUE(reporttest::TextoPdf(pdf).contains(QLatin1String("0501 000 100")));
            esperado = tqtest::readFile(pdf);
        } else {
            EXPECT_TRUE(tqtest::readFile(pdf) == esperado) << QFileInfo(pdf).size() << " bytes";
        }
        struct stat depois {};
        ASSERT_EQ(::stat(QFile::encodeName(pdf).constData(), &depois), 0);
        EXPECT_EQ(depois.st_ino, antes.st_ino);
        EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("saida.pdf")});
    }
    ::chmod(QFile::encodeName(dir).constData(), 0755);
}

TEST(SuperficieImpressora, AWriterThreadRefusedByTheUsersProcessLimitIsToldWithTheSystemsReason)
{
    // The user's processes at their limit, so that the document's writing
    // thread cannot be started (ulimit -u): the print gives one box with
    // the file's name and the system's reason in the run's language (not
    // "Out of memory"), and the earlier file stays; the limit lifted, the
    // same output prints.
    if (::geteuid() == 0)
        return RodaSemPrivilegios();
    ListasDeUmaENenhumaLinha listas;
    const QString pdf = listas.pasta.file(QStringLiteral("saida.pdf"));
    const QByteArray anterior("%PDF-1.4 an earlier printout\n");
    tqtest::writeFile(pdf, anterior);
    const QString idioma = Modulo::gIdioma;
    Modulo::gIdioma = QStringLiteral("E");
    tqtest::FakeMessageBoxes caixas;
    tqtest::FakePrintDialogs dialogos(pdf, 300);
    saida::Saida s;
    rlimit limite {};
    ASSERT_EQ(::getrlimit(RLIMIT_NPROC, &limite), 0);
    const rlimit nenhum{0, limite.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_NPROC, &nenhum), 0);
    s.ImprimeLista(listas.umaLinha);
    ASSERT_EQ(::setrlimit(RLIMIT_NPROC, &limite), 0);
    ASSERT_EQ(caixas.shown.size(), 1u);
    EXPECT_EQ(caixas.last().text, Modulo::ObtemTexto(21) + QStringLiteral(": 57\r\nNo se pudo guardar el documento \"%1\": %2")
                                                              .arg(pdf, QString::fromLocal8Bit(std::strerror(EAGAIN))));
    EXPECT_TRUE(tqtest::readFile(pdf) == anterior);
    caixas.shown.clear();
    s.ImprimeLista(listas.umaLinha);
    EXPECT_TRUE(caixas.shown.empty()) << caixas.last().text.toStdString();
    EXPECT_EQ(reporttest::PaginasPdf(pdf), 1);
    Modulo::gIdioma = idioma;
}

}  // namespace
