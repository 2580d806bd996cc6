// The figure and table run, end to end: page order and progress steps,
// printing to PDF (pdfinfo, pdftotext as oracles), JPEG pages (djpeg), the
// ZIP file (unzip -t) and the e-mail through a stand-in xdg-email, run
// through the built tqsaida program.
#include "reportfixture.h"

#include "support/destinonomeado.h"
#include "support/fakemail.h"
#include "support/fakesavedialog.h"

#include "output/report/arquivos.h"
#include "output/report/compactacao.h"
#include "output/report/figuras.h"
#include "output/report/superficie.h"
#include "output/report/superficieimpressora.h"
#include "platform/base/language.h"
#include "platform/posix/lockfile.h"
#include "core/files.h"
#include "core/globals.h"
#include "core/texts.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <new>
#include <stdexcept>
#include <system_error>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace reporttest;
using saida::Operacao;

namespace {

struct Resultado {
    int codigo = -1;
    QString saida;
    QString erros;  // the standard error stream
};

Resultado Executa(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(programa, argumentos);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

Resultado Saida(const QStringList& argumentos, const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment())
{
    return Executa(tqtest::builtProgram(QStringLiteral("tqsaida")), argumentos, ambiente);
}

QString InfoPdf(const QString& pdf) { return Executa(QStringLiteral("pdfinfo"), {pdf}).saida; }

}  // namespace

TEST(ReportRun, PageOrderAndNothingChosen)
{
    CatalogoAberto cat(QStringLiteral("V"));
    tqtest::FakeMessageBoxes caixas;
    tqtest::FakePrintDialogs dialogos(QString(), 600);
    AmbienteTeste ambiente;
    saida::Saida s(ambiente);
    saida::SuperficieGravacao* g = nullptr;
    s.FabricaSuperficieImpressora = [&](int dpi) {
        auto r = std::make_unique<saida::SuperficieGravacao>(dpi);
        g = r.get();
        return r;
    };

    // Neither option, or no part: text 16 and no dialog.
    s.CodigoPecaSaida = cat.s.outputAssembly23;
    EscolhaSaida e = Escolha(cat.s.outputAssembly23, QStringLiteral("*"), 0);
    e.Figura = e.Tabela = false;
    EXPECT_FALSE(s.GeraFiguraTabela(e));
    e = Escolha(cat.s.outputAssemblyNoParts, QStringLiteral("*"), 255);
    EXPECT_TRUE(e.Partes.empty());
    EXPECT_FALSE(s.GeraFiguraTabela(e));
    ASSERT_EQ(caixas.shown.size(), 2u);
    EXPECT_EQ(caixas.last().text, Modulo::ObtemTexto(16) + QStringLiteral("."));
    EXPECT_EQ(dialogos.shown, 0);
    EXPECT_TRUE(ambiente.janela.isEmpty());

    // Both options, parts 1 and 2 of 23: figure 1, table 1, figure 2, table 2,
    // the window disabled while the run draws.
    e = Escolha(cat.s.outputAssembly23, QStringLiteral("*"), 0);
    ASSERT_EQ(e.Partes.size(), 23u);
    EXPECT_TRUE(e.Partes[6].Descricao.isEmpty());  // a Null description
    e.Partes[1].Selecionada = true;
    EXPECT_TRUE(s.GeraFiguraTabela(e));
    EXPECT_EQ(ambiente.janela, (QStringList{QStringLiteral("off"), QStringLiteral("on")}));
    ASSERT_NE(g, nullptr);
    QStringList titulos;
    for (int p = 1; p <= g->Paginas(); ++p)
        titulos << g->Textos(p).at(1)->texto;
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Figura"), QStringLiteral("Tabela"), QStringLiteral("Figura"),
                                    QStringLiteral("Tabela")}));
    EXPECT_EQ(g->Operacoes().back().tipo, Operacao::FimDocumento);
    EXPECT_EQ(caixas.shown.size(), 2u);

    // Table only, every part: the parts' tables, the undrawn items, then the
    // kit and note sections.
    e = Escolha(cat.s.outputAssembly23, QStringLiteral("T"), 255);
    EXPECT_TRUE(s.GeraFiguraTabela(e));
    EXPECT_NE(g->Procura(Modulo::ObtemTexto(4)), nullptr);
    EXPECT_NE(g->Procura(Modulo::ObtemTexto(8)), nullptr);
    EXPECT_EQ(g->Procura(QStringLiteral("Figura")), nullptr);
}

TEST(ReportRun, ProgressStepsAndJpegPages)
{
    CatalogoAberto cat(QStringLiteral("V"));
    tqtest::FakeMessageBoxes caixas;
    tqtest::TempDir pasta;
    tqtest::FakeSaveDialogs dialogos;
    dialogos.answers = {pasta.file(QStringLiteral("pecas.jpg")), pasta.file(QStringLiteral("pecas.jpg"))};
    AmbienteTeste ambiente;
    saida::Saida s(ambiente);
    s.mModoSaida = QStringLiteral("G");
    s.CodigoPecaSaida = cat.s.showcaseAssembly;
    // Figure only, parts 1 and 3 of a four-part figure or more: three steps.
    EscolhaSaida e = Escolha(cat.s.showcaseAssembly, QStringLiteral("F"), 0);
    ASSERT_GE(e.Partes.size(), 4u);
    e.Partes[2].Selecionada = true;
    EXPECT_TRUE(s.GeraFiguraTabela(e));
    EXPECT_EQ(ambiente.status, (QStringList{QStringLiteral("Gerando... 0.00 %"), QStringLiteral("Gerando... 33.33 %"),
                                            QStringLiteral("Gerando... 66.67 %"), QStringLiteral("Gerando... 100.00 %"),
                                            QString()}));
    ASSERT_EQ(dialogos.requests.size(), 1u);
    EXPECT_EQ(dialogos.requests[0].fileName, QStringLiteral("CAT_TQ_2024-05-01_14-03-09.jpg"));
    EXPECT_EQ(dialogos.requests[0].filter, QStringLiteral("JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg"));
    EXPECT_EQ(dialogos.requests[0].folder, platform::saveDialogFolder());
    ASSERT_EQ(caixas.shown.size(), 1u);
    EXPECT_EQ(caixas.last().icon(), platform::vbInformation);
    EXPECT_TRUE(caixas.last().text.contains(pasta.file(QStringLiteral("pecas.jpg"))));
    EXPECT_EQ(s.ContadorPaginas(), 2);
    for (const QString& nome : {QStringLiteral("pecas.jpg"), QStringLiteral("pecas__2.jpg")}) {
        SCOPED_TRACE(nome.toStdString());
        QProcess djpeg;
        djpeg.start(QStringLiteral("djpeg"), {QStringLiteral("-pnm"), pasta.file(nome)});
        ASSERT_TRUE(djpeg.waitForFinished(30000));
        EXPECT_EQ(djpeg.exitCode(), 0);
        EXPECT_TRUE(djpeg.readAllStandardOutput().startsWith("P5\n840 630\n255\n"));  // greyscale
    }
    EXPECT_FALSE(QFileInfo::exists(pasta.file(QStringLiteral("pecas__3.jpg"))));
    // A second run replaces the pages; a read-only page is replaced too.
    tqtest::writeFile(pasta.file(QStringLiteral("pecas.jpg")), "older");
    QFile(pasta.file(QStringLiteral("pecas.jpg"))).setPermissions(QFileDevice::ReadOwner);
    e.Partes[2].Selecionada = false;
    EXPECT_TRUE(s.GeraFiguraTabela(e));
    EXPECT_TRUE(tqtest::readFile(pasta.file(QStringLiteral("pecas.jpg"))).startsWith("\xFF\xD8"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 2u);  // no temporary file left
}

TEST(ReportRun, UnwritablePagesStopTheRunWithOneBox)
{
    CatalogoAberto cat(QStringLiteral("V"));
    tqtest::TempDir pasta;
    tqtest::writeFile(pasta.file(QStringLiteral("arquivo")), "not a folder");
    // Every figure page of 23 parts: the first page that cannot be written
    // or printed ends the run.
    struct Caso { QString modo; QString caminho; long erro; };
    for (const Caso& c : {Caso{QStringLiteral("G"), pasta.file(QStringLiteral("falta/p.jpg")), platform::errors::PathNotFound},
                          Caso{QStringLiteral("G"), pasta.file(QStringLiteral("arquivo/p.jpg")), platform::errors::PathNotFound},
                          Caso{QStringLiteral("P"), pasta.file(QStringLiteral("falta/p.pdf")), platform::errors::PathNotFound},
                          Caso{QStringLiteral("P"), pasta.file(QStringLiteral("arquivo/p.pdf")), platform::errors::PathNotFound}}) {
        SCOPED_TRACE((c.modo + QLatin1Char(' ') + c.caminho).toStdString());
        tqtest::FakeMessageBoxes caixas;
        tqtest::FakeSaveDialogs salvar;
        salvar.answers = {c.caminho};
        tqtest::FakePrintDialogs imprimir(c.caminho, 300);
        AmbienteTeste ambiente;
        saida::Saida s(ambiente);
        s.mModoSaida = c.modo;
        s.CodigoPecaSaida = cat.s.outputAssembly23;
        EXPECT_FALSE(s.GeraFiguraTabela(Escolha(cat.s.outputAssembly23, QStringLiteral("F"), 255)));
        ASSERT_EQ(caixas.shown.size(), 1u);
        EXPECT_EQ(caixas.last().icon(), platform::vbCritical);
        EXPECT_TRUE(caixas.last().text.startsWith(Modulo::ObtemTexto(21) + QStringLiteral(": %1\r\n").arg(c.erro)))
            << caixas.last().text.toStdString();
        // A PDF file that cannot be written is told as soon as the print
        // dialog closes, before the run takes the window.
        EXPECT_EQ(ambiente.janela, c.modo == QLatin1String("P") ? QStringList() : (QStringList{QStringLiteral("off"), QStringLiteral("on")}));
        EXPECT_FALSE(QFileInfo::exists(c.caminho));
    }
}

TEST(ReportRun, AnyPageErrorStopsTheRunAndRemovesItsTemporaryFiles)
{
    CatalogoAberto cat(QStringLiteral("V"));
    tqtest::TempDir pasta;
    tqtest::OwnTemporaryFolder tmp(pasta.file(QStringLiteral("tmp")));
    const QString destino = pasta.file(QStringLiteral("destino"));
    QDir().mkpath(destino);
    // 23 figure pages; the 4th page file cannot be written (0: every page
    // can, and the archive's folder is missing).  The pages made whole
    // before are not put in place either; nothing is left.
    struct Caso { QString modo; bool zip; int errno_; long erro; QString arquivo; QStringList ficam; };
    for (const Caso& c : {Caso{QStringLiteral("G"), false, ENOSPC, 61, QStringLiteral("p.jpg"), {}},
                          Caso{QStringLiteral("G"), false, EACCES, 70, QStringLiteral("p.jpg"), {}},
                          Caso{QStringLiteral("E"), false, ENOSPC, 61, QString(), {}},
                          Caso{QStringLiteral("E"), false, EACCES, 70, QString(), {}},
                          Caso{QStringLiteral("E"), true, EROFS, 70, QString(), {}},
                          Caso{QStringLiteral("G"), true, EIO, 57, QStringLiteral("p.zip"), {}},
                          Caso{QStringLiteral("G"), true, 0, platform::errors::PathNotFound, QStringLiteral("falta/p.zip"), {}}}) {
        SCOPED_TRACE((c.modo + QStringLiteral(" zip %1 errno %2").arg(c.zip).arg(c.errno_)).toStdString());
        tqtest::FakeMessageBoxes caixas;
        tqtest::FakeMailer correio;
        tqtest::FakeSaveDialogs salvar;
        salvar.answers = {destino + QLatin1Char('/') + c.arquivo};
        AmbienteTeste ambiente;
        saida::Saida s(ambiente);
        s.mModoSaida = c.modo;
        s.UnicoArquivoCompactado = c.zip;
        s.CodigoPecaSaida = cat.s.outputAssembly23;
        int gravadas = 0;
        s.GravadorPagina = [&](const QString& arquivo, const QByteArray& bytes) {
            return ++gravadas >= 4 && c.errno_ ? c.errno_ : s.GravaPaginaPendente(arquivo, bytes);
        };
        EXPECT_FALSE(s.GeraFiguraTabela(Escolha(cat.s.outputAssembly23, QStringLiteral("F"), 255)));
        // One box, the error of the page that failed (or of the archive),
        // and no other: no success text, no mail.
        ASSERT_EQ(caixas.shown.size(), 1u);
        EXPECT_EQ(caixas.last().icon(), platform::vbCritical);
        const QString caixa = caixas.last().text;
        EXPECT_TRUE(caixa.startsWith(Modulo::ObtemTexto(21) + QStringLiteral(": %1\r\n").arg(c.erro))) << caixa.toStdString();
        if (c.errno_) {
            EXPECT_EQ(gravadas, 4);
            EXPECT_EQ(caixa.mid(caixa.indexOf(QLatin1Char('\n')) + 1),
                      QStringLiteral("Não foi possível gravar \"%1\": %2")
                          .arg(saida::NumeraNomeArquivo(s.ArquivoBase(), 4), QString::fromLocal8Bit(std::strerror(c.errno_))));
        } else {
            EXPECT_EQ(gravadas, 23);
        }
        EXPECT_TRUE(correio.sent.empty());
        EXPECT_EQ(ambiente.janela, (QStringList{QStringLiteral("off"), QStringLiteral("on")}));
        EXPECT_EQ(QDir(Modulo::ObtemPastaSistema(QStringLiteral("TEMP"), false)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{});
        EXPECT_EQ(QDir(destino).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), c.ficam);
        for (const QString& pagina : c.ficam)
            QFile::remove(destino + QLatin1Char('/') + pagina);
    }
}

TEST(ReportRun, LongFileNamesWriteEveryPage)
{
    CatalogoAberto cat(QStringLiteral("V"));
    tqtest::TempDir pasta;
    tqtest::OwnTemporaryFolder tmp(pasta.file(QStringLiteral("tmp")));
    // 240 bytes, two to a character: the page names, up to "__23", are
    // valid names as well.  The pages, and an archive of that name.
    const QString base = QString(118, QChar(0xE3));
    for (const QString& tipo : {QStringLiteral(".jpg"), QStringLiteral(".zip")}) {
        SCOPED_TRACE(tipo.toStdString());
        const QString nome = base + tipo;
        ASSERT_EQ(nome.toUtf8().size(), 240);
        const QString saida = pasta.file(tipo.mid(1));
        QDir().mkpath(saida);
        tqtest::FakeMessageBoxes caixas;
        tqtest::FakeSaveDialogs salvar;
        salvar.answers = {saida + QLatin1Char('/') + nome};
        AmbienteTeste ambiente;
        saida::Saida s(ambiente);
        s.mModoSaida = QStringLiteral("G");
        s.UnicoArquivoCompactado = tipo == QLatin1String(".zip");
        s.CodigoPecaSaida = cat.s.outputAssembly23;
        EXPECT_TRUE(s.GeraFiguraTabela(Escolha(cat.s.outputAssembly23, QStringLiteral("F"), 255)));
        ASSERT_EQ(caixas.shown.size(), 1u);
        EXPECT_EQ(caixas.last().icon(), platform::vbInformation) << caixas.last().text.toStdString();
        QStringList paginas;
        for (int k = 1; k <= 23; ++k)
            paginas << saida::NumeraNomeArquivo(base + QStringLiteral(".jpg"), k);
        if (s.UnicoArquivoCompactado) {
            EXPECT_EQ(QDir(saida).entryList(QDir::Files | QDir::Hidden), QStringList{nome});
            EXPECT_EQ(Executa(QStringLiteral("unzip"), {QStringLiteral("-Z1"), saida + QLatin1Char('/') + nome}).saida,
                      paginas.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        } else {
            paginas.sort();
            EXPECT_EQ(QDir(saida).entryList(QDir::Files | QDir::Hidden, QDir::Name), paginas);
            for (const QString& pagina : {paginas.first(), paginas.last()})
                EXPECT_TRUE(tqtest::readFile(saida + QLatin1Char('/') + pagina).startsWith("\xFF\xD8\xFF"));
        }
    }
}

TEST(ReportRun, OutputsOfTheSameSecondKeepTheirOwnFiles)
{
    CatalogoAberto cat(QStringLiteral("V"));
    tqtest::FakeMessageBoxes caixas;
    tqtest::FakeMailer correio;
    tqtest::TempDir pasta;
    // The user's temporary folder of this test alone.
    const QByteArray tmpAntes = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(pasta.file(QStringLiteral("tmp"))));
    QDir().mkpath(pasta.file(QStringLiteral("tmp")));
    const QString zip = pasta.file(QStringLiteral("CAT_TQ_2024-05-01_14-03-09.zip"));
    tqtest::FakeSaveDialogs salvar;
    salvar.answers = {zip};
    EscolhaSaida e = Escolha(cat.s.outputAssembly23, QStringLiteral("F"), 0);
    e.Partes[1].Selecionada = true;
    // Two e-mails, an archive of the same base name and an e-mailed archive,
    // all at 14:03:09.
    struct Caso { QString modo; bool zip; };
    for (const Caso& c : {Caso{QStringLiteral("E"), false}, Caso{QStringLiteral("E"), false}, Caso{QStringLiteral("G"), true},
                          Caso{QStringLiteral("E"), true}}) {
        AmbienteTeste ambiente;
        saida::Saida s(ambiente);
        s.mModoSaida = c.modo;
        s.UnicoArquivoCompactado = c.zip;
        s.CodigoPecaSaida = cat.s.outputAssembly23;
        EXPECT_TRUE(s.GeraFiguraTabela(e));
    }
    // Every file handed to the mail program is still there, and is no other
    // message's file.
    ASSERT_EQ(correio.sent.size(), 3u);
    EXPECT_EQ(correio.sent[0].size(), 2);
    QStringList vistos;
    for (const QStringList& anexos : correio.sent)
        for (const QString& anexo : anexos) {
            SCOPED_TRACE(anexo.toStdString());
            EXPECT_TRUE(QFileInfo(anexo).fileName().startsWith(QStringLiteral("CAT_TQ_2024-05-01_14-03-09")));
            EXPECT_TRUE(QFileInfo::exists(anexo));
            EXPECT_FALSE(vistos.contains(anexo));
            vistos << anexo;
        }
    EXPECT_EQ(Executa(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip}).saida,
              QStringLiteral("CAT_TQ_2024-05-01_14-03-09.jpg\nCAT_TQ_2024-05-01_14-03-09__2.jpg\n"));
    // Nothing left of the archives' pages: only the folders of the e-mails.
    const QString tmp = Modulo::ObtemPastaSistema(QStringLiteral("TEMP"), false);
    EXPECT_TRUE(tmp.startsWith(pasta.path()));
    EXPECT_EQ(QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 3);
    EXPECT_TRUE(caixas.shown.size() == 1u && caixas.last().icon() == platform::vbInformation);
    if (tmpAntes.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpAntes);
}

TEST(ReportFiles, NamesAndNumberedPages)
{
    const QDateTime t(QDate(2024, 5, 1), QTime(14, 3, 9));
    EXPECT_EQ(saida::MontaNomeArquivo(QStringLiteral("JPG"), QStringLiteral("V"), t), QStringLiteral("CAT_TQ_2024-05-01_14-03-09.jpg"));
    EXPECT_EQ(saida::MontaNomeArquivo(QStringLiteral("ZIP"), QStringLiteral("D"), t), QStringLiteral("CAT_TQSD_2024-05-01_14-03-09.zip"));
    struct Caso { QString nome; int n; QString esperado; };
    // The file name's own dot counts, never one in a folder's name.
    for (const Caso& c : {Caso{QStringLiteral("/o/B.jpg"), 1, QStringLiteral("/o/B.jpg")},
                          Caso{QStringLiteral("/o/B.jpg"), 12, QStringLiteral("/o/B__12.jpg")},
                          Caso{QStringLiteral("/o/report"), 2, QStringLiteral("/o/report__2")},
                          Caso{QStringLiteral("/o/saida.v2/relatorio"), 2, QStringLiteral("/o/saida.v2/relatorio__2")},
                          Caso{QStringLiteral("/o/saida.v2/relatorio.jpg"), 3, QStringLiteral("/o/saida.v2/relatorio__3.jpg")},
                          Caso{QStringLiteral("/o.d/p.q/B.x.jpg"), 2, QStringLiteral("/o.d/p.q/B.x__2.jpg")},
                          Caso{QStringLiteral("relatorio"), 2, QStringLiteral("relatorio__2")}})
        EXPECT_EQ(saida::NumeraNomeArquivo(c.nome, c.n), c.esperado);
}

TEST(ReportFiles, ZipIsCompleteOrNotThere)
{
    tqtest::TempDir pasta;
    QStringList paginas;
    for (const char* n : {"P.jpg", "P__2.jpg", "P__10.jpg"}) {
        paginas << pasta.file(QLatin1String(n));
        tqtest::writeFile(paginas.back(), QByteArray(1000, n[3]));
    }
    const QString zip = pasta.file(QStringLiteral("P.zip"));
    tqtest::writeFile(zip, "older");
    saida::CompactaArquivos(zip, paginas);
    EXPECT_EQ(Executa(QStringLiteral("unzip"), {QStringLiteral("-tq"), zip}).codigo, 0);
    const QString lista = Executa(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip}).saida;
    EXPECT_EQ(lista, QStringLiteral("P.jpg\nP__2.jpg\nP__10.jpg\n"));
    // A missing page: error 53, the old archive kept, nothing left behind.
    tqtest::writeFile(zip, "older");
    EXPECT_EQ(tqtest::errorNumberOf([&] { saida::CompactaArquivos(zip, {pasta.file(QStringLiteral("nada.jpg"))}); }), 53);
    EXPECT_EQ(tqtest::readFile(zip), QByteArray("older"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 4u);
}

class ReportProgram : public ::testing::Test {
protected:
    void SetUp() override { dados = Catalogo(QStringLiteral("V")).dataFolder; }

    // The command that mounts a tmpfs of 200 KB on the folder "$1".
    static QString Montagem() { return QStringLiteral("mount -t tmpfs -o size=200k tqteste \"$1\""); }
    // A folder of the test for a tmpfs: empty where none can be mounted in
    // a mount namespace of the run's own (only root with the privilege to).
    QString PastaDisco()
    {
        const QString disco = pasta.file(QStringLiteral("disco"));
        QDir().mkpath(disco);
        return ::geteuid() == 0 && NoDisco(Montagem(), disco, {}).codigo == 0 ? disco : QString();
    }
    // tqsaida as a user's run without the power to pass over the modes of
    // files and folders (root gives it up through setpriv): the program and
    // what comes before tqsaida's own arguments; empty where root cannot
    // give it up here.
    static QStringList SaidaDeUsuario()
    {
        const QStringList saida{tqtest::builtProgram(QStringLiteral("tqsaida"))};
        if (::geteuid() != 0)
            return saida;
        const QStringList setpriv{QStringLiteral("setpriv"), QStringLiteral("--bounding-set=-dac_override,-dac_read_search")};
        return Executa(setpriv.front(), setpriv.mid(1) << QStringLiteral("true")).codigo == 0 ? setpriv + saida : QStringList();
    }
    // Runs the shell `script` in a mount namespace of its own, with $1 the
    // folder `disco`, $2 tqsaida, $3 the catalogue, $4 its 23-part
    // assembly, and `mais` after them.
    Resultado NoDisco(const QString& script, const QString& disco, const QStringList& mais,
                      const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment())
    {
        return Executa(QStringLiteral("unshare"),
                       QStringList{QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"), disco,
                                   tqtest::builtProgram(QStringLiteral("tqsaida")), dados,
                                   QString::number(Catalogo(QStringLiteral("V")).outputAssembly23)}
                           + mais,
                       ambiente);
    }

    // The user PaginasNumDiscoSo runs tqsaida as, the test's folder opened
    // to that user: empty where there is none, or no bindfs, or no tmpfs
    // can be mounted here.
    QStringList UsuarioDeDiscoSo()
    {
        const QStringList usuario = tqtest::asOtherUser();
        if (usuario.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("bindfs")).isEmpty() || PastaDisco().isEmpty())
            return {};
        ::chmod(QFile::encodeName(pasta.path()).constData(), 0755);
        return usuario;
    }

    QString dados;
    tqtest::TempDir pasta;
};

TEST_F(ReportProgram, PrintsToPdfAt300And600Dpi)
{
    const auto& s = Catalogo(QStringLiteral("V"));
    for (int dpi : {300, 600}) {
        SCOPED_TRACE(dpi);
        const QString pdf = pasta.file(QStringLiteral("f%1.pdf").arg(dpi));
        const Resultado r = Saida({dados, QString::number(s.outputAssembly23), QStringLiteral("P"), QStringLiteral("FT"),
                                   QStringLiteral("0"), pdf, QStringLiteral("--dpi"), QString::number(dpi)});
        EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
        EXPECT_TRUE(r.saida.isEmpty()) << r.saida.toStdString();
        // Figure and table of part 1; the kit and note sections follow the
        // table on its page.
        EXPECT_EQ(PaginasPdf(pdf), 2);
        EXPECT_TRUE(InfoPdf(pdf).contains(QStringLiteral("842 x 595 pts (A4)")));  // landscape
        const QString p1 = TextoPdf(pdf, 1), p2 = TextoPdf(pdf, 2), p3 = p2;
        const QString cabecalho = QRegularExpression::escape(Modulo::ObtemTexto(19, QStringLiteral("P"), QStringLiteral("V"))) +
                                  QStringLiteral("\\s+3\\.2\\s+15-MAR-2024 R2");
        EXPECT_TRUE(QRegularExpression(cabecalho).match(p1).hasMatch()) << p1.left(300).toStdString();
        EXPECT_TRUE(p1.contains(QStringLiteral("Figura")));
        EXPECT_TRUE(p1.contains(QStringLiteral("Transmissão: TRANSMISSÃO NV-2400")));
        EXPECT_TRUE(p1.contains(s.outputItemWithoutComponent));
        EXPECT_TRUE(p2.contains(QStringLiteral("Tabela")));
        EXPECT_TRUE(p2.contains(QStringLiteral("Jogos de Reparo")));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("(?m)^\\s*2\\s*$")).match(p2).hasMatch());  // page number
        EXPECT_TRUE(p3.contains(QStringLiteral("Jogo de Reparo")));
        EXPECT_TRUE(p3.contains(QStringLiteral("Observação")));
        EXPECT_TRUE(p3.contains(QStringLiteral("Aplicar vedante na rosca.")));
    }
}

TEST_F(ReportProgram, PrintsOnlyThePageRangeThePrinterComesBackWith)
{
    CatalogoAberto cat(QStringLiteral("V"));
    tqtest::FakeMessageBoxes caixas;
    EscolhaSaida e = Escolha(cat.s.outputAssembly23, QStringLiteral("F"), 0);
    e.Partes[1].Selecionada = e.Partes[2].Selecionada = true;
    // Three figure pages; the page numbers printed are those of the run.
    struct Caso { std::pair<int, int> intervalo; QStringList numeros; };
    for (const Caso& c : {Caso{{2, 2}, {QStringLiteral("2")}}, Caso{{2, 3}, {QStringLiteral("2"), QStringLiteral("3")}},
                          Caso{{0, 0}, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}}}) {
        SCOPED_TRACE(c.intervalo.first);
        const QString pdf = pasta.file(QStringLiteral("r%1-%2.pdf").arg(c.intervalo.first).arg(c.intervalo.second));
        tqtest::FakePrintDialogs dialogos(pdf, 300);
        dialogos.range = c.intervalo;
        saida::Saida s;
        s.CodigoPecaSaida = cat.s.outputAssembly23;
        EXPECT_TRUE(s.GeraFiguraTabela(e));
        ASSERT_EQ(PaginasPdf(pdf), c.numeros.size());
        for (int p = 1; p <= c.numeros.size(); ++p) {
            const QString texto = TextoPdf(pdf, p);
            EXPECT_TRUE(texto.contains(QStringLiteral("Figura")));
            EXPECT_TRUE(QRegularExpression(QStringLiteral("(?m)^\\s*%1\\s*$").arg(c.numeros[p - 1])).match(texto).hasMatch())
                << texto.toStdString();
        }
    }
    EXPECT_TRUE(caixas.shown.empty());
}

TEST_F(ReportProgram, CancelledDialogPrintsNothing)
{
    CatalogoAberto cat(QStringLiteral("V"));
    tqtest::FakeMessageBoxes caixas;
    tqtest::FakePrintDialogs dialogos(pasta.file(QStringLiteral("x.pdf")));
    dialogos.cancel = true;
    saida::Saida s;
    s.CodigoPecaSaida = cat.s.outputAssembly23;
    EXPECT_FALSE(s.GeraFiguraTabela(Escolha(cat.s.outputAssembly23, QStringLiteral("*"), 255)));
    EXPECT_EQ(dialogos.shown, 1);
    EXPECT_TRUE(caixas.shown.empty());
    EXPECT_FALSE(QFileInfo::exists(pasta.file(QStringLiteral("x.pdf"))));
}

TEST_F(ReportProgram, PdfOnAFullDiskIsWholeOrTheEarlierFileStays)
{
    // Real file systems: a tmpfs mounted in a mount namespace of its own
    // (only where this process may mount one: root with the privilege to),
    // holding an earlier file at the PDF's path and, to leave just so many
    // blocks free, a file that takes the rest.
    const QString disco = PastaDisco();
    if (disco.isEmpty())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const auto& s = Catalogo(QStringLiteral("V"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), pasta.path());
    env.insert(QStringLiteral("QT_HASH_SEED"), QStringLiteral("0"));
    const QString anterior = pasta.file(QStringLiteral("anterior.pdf"));
    tqtest::writeFile(anterior, QByteArray("%PDF-1.4 an earlier printout\n") + QByteArray(5000, 'x'));
    const QString copia = pasta.file(QStringLiteral("copia.pdf"));

    // The whole printout of every figure and table of the 23-part assembly,
    // and its size on a disk with room, in each language.
    QMap<QString, qint64> tamanhos;
    for (const QString& idioma : {QStringLiteral("P"), QStringLiteral("E"), QStringLiteral("I")}) {
        const QString pdf = pasta.file(QStringLiteral("medida-%1.pdf").arg(idioma));
        const Resultado r = Executa(tqtest::builtProgram(QStringLiteral("tqsaida")),
                                    {dados, QString::number(s.outputAssembly23), QStringLiteral("P"), QStringLiteral("FT"),
                                     QStringLiteral("255"), pdf, QStringLiteral("--idioma"), idioma},
                                    env);
        ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
        tamanhos[idioma] = QFileInfo(pdf).size();
    }
    const int paginas = PaginasPdf(pasta.file(QStringLiteral("medida-P.pdf")));
    ASSERT_GT(paginas, 23);

    // $5 the tmpfs's size, $6 the blocks left free for the printout (empty:
    // whatever the earlier file leaves), $7 the run's language, $8 "ro" for a
    // read-only file system, $9 the earlier file, ${11} "555" for a folder
    // that takes no new file (the run then a user's without the power to
    // pass over it).  Prints the run's boxes, "--" and the names on the
    // disk; the PDF at the path is copied out to ${10}.
    const QString script = QStringLiteral(
        "mount -t tmpfs -o size=$5 tqteste \"$1\" || exit 99; cp \"$9\" \"$1/p.pdf\" || exit 98; "
        "if [ -n \"$6\" ]; then b=$(stat -f -c %S \"$1\"); l=$(stat -f -c %a \"$1\"); "
        "head -c $(( (l - $6) * b )) /dev/zero > \"$1/ocupado\"; [ \"$(stat -f -c %a \"$1\")\" = \"$6\" ] || exit 97; fi; "
        "[ \"$8\" != ro ] || mount -o remount,ro \"$1\" || exit 96; "
        "c=; if [ -n \"${11}\" ]; then chmod 666 \"$1/p.pdf\"; chmod 555 \"$1\"; c=\"setpriv --bounding-set=-dac_override,-dac_read_search\"; fi; "
        "$c \"$2\" \"$3\" \"$4\" P FT 255 \"$1/p.pdf\" --idioma \"$7\"; r=$?; echo --; ls -A \"$1\"; cp \"$1/p.pdf\" \"${10}\"; exit $r");
    const qint64 bloco = 4096;
    const auto blocos = [&](const QString& idioma) { return QString::number((tamanhos[idioma] + bloco - 1) / bloco); };
    const auto menos1 = [&](const QString& idioma) { return QString::number((tamanhos[idioma] + bloco - 1) / bloco - 1); };
    struct Caso {
        const char* nome;
        QString tamanho, livres, idioma, somenteLeitura;
        QString caixa;  // "": a complete printout
        QString emLugar = {};
    };
    const QString cheio = QString::fromLocal8Bit(std::strerror(ENOSPC));
    const auto erro = [](const char* idioma, int numero) {
        return Modulo::ObtemTexto(21, QLatin1String(idioma), QStringLiteral("V")) + QStringLiteral(": %1\n").arg(numero);
    };
    const QString caminho = disco + QStringLiteral("/p.pdf");
    const std::vector<Caso> casos = {
        // 200 KB: full long before the end, in each language.
        {"full P", QStringLiteral("200k"), QString(), QStringLiteral("P"), QString(),
         erro("P", 61) + QStringLiteral("Não foi possível gravar o documento \"%1\": %2\n").arg(caminho, cheio)},
        {"full E", QStringLiteral("200k"), QString(), QStringLiteral("E"), QString(),
         erro("E", 61) + QStringLiteral("No se pudo guardar el documento \"%1\": %2\n").arg(caminho, cheio)},
        {"full I", QStringLiteral("200k"), QString(), QStringLiteral("I"), QString(),
         erro("I", 61) + QStringLiteral("The document \"%1\" could not be written: %2\n").arg(caminho, cheio)},
        // Room for all but the last block: the disk fills in the document's
        // last bytes (the end of the cross-reference table, the trailer).
        {"one block short", QStringLiteral("2m"), menos1(QStringLiteral("P")), QStringLiteral("P"), QString(),
         erro("P", 61) + QStringLiteral("Não foi possível gravar o documento \"%1\": %2\n").arg(caminho, cheio)},
        {"one block short I", QStringLiteral("2m"), menos1(QStringLiteral("I")), QStringLiteral("I"), QString(),
         erro("I", 61) + QStringLiteral("The document \"%1\" could not be written: %2\n").arg(caminho, cheio)},
        // Exactly the room the document takes: it is written whole.
        {"exact room", QStringLiteral("2m"), blocos(QStringLiteral("P")), QStringLiteral("P"), QString(), QString()},
        {"exact room E", QStringLiteral("2m"), blocos(QStringLiteral("E")), QStringLiteral("E"), QString(), QString()},
        // A read-only file system: the file cannot be written, and why.
        {"read-only", QStringLiteral("2m"), QString(), QStringLiteral("P"), QStringLiteral("ro"),
         erro("P", 70) + QStringLiteral("Não foi possível gravar o documento \"%1\": %2\n")
                             .arg(caminho, QString::fromLocal8Bit(std::strerror(EROFS)))},
        // A folder that takes no new file: the whole document is copied into
        // the file itself; a disk without room for it leaves it as it was.
        {"in place", QStringLiteral("2m"), QString(), QStringLiteral("P"), QString(), QString(), QStringLiteral("555")},
        {"in place, full", QStringLiteral("200k"), QString(), QStringLiteral("E"), QString(),
         erro("E", 61) + QStringLiteral("No se pudo guardar el documento \"%1\": %2\n").arg(caminho, cheio), QStringLiteral("555")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(copia);
        const Resultado r =
            NoDisco(script, disco, {c.tamanho, c.livres, c.idioma, c.somenteLeitura, anterior, copia, c.emLugar}, env);
        const QString nomes = c.livres.isEmpty() ? QStringLiteral("p.pdf\n") : QStringLiteral("ocupado\np.pdf\n");
        if (c.caixa.isEmpty()) {
            EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
            EXPECT_EQ(r.saida, QStringLiteral("--\n") + nomes);
            EXPECT_EQ(QFileInfo(copia).size(), tamanhos[c.idioma]);
            EXPECT_EQ(PaginasPdf(copia), paginas) << InfoPdf(copia).toStdString();
            EXPECT_EQ(Executa(QStringLiteral("pdftotext"), {copia, QStringLiteral("-")}).codigo, 0);
        } else {
            // One box, no success, the earlier file as it was and nothing
            // left beside it.
            EXPECT_EQ(r.codigo, 1) << r.saida.toStdString();
            EXPECT_EQ(r.saida, c.caixa + QStringLiteral("--\n") + nomes);
            EXPECT_TRUE(tqtest::readFile(copia) == tqtest::readFile(anterior)) << QFileInfo(copia).size() << " bytes";
        }
    }
}

TEST_F(ReportProgram, PdfPastTheFileSizeLimitIsNotWritten)
{
    // A limit on the size of the files a user's programs write (ulimit -f,
    // SIGXFSZ at the system's default as a user's shell leaves it) cuts the
    // writing of the document: the program ignores the signal, so that the
    // write fails and gives the file's box with the system's reason; the
    // earlier file stays as it was, also where it would be written in place
    // (a folder that takes no new file), and nothing is left.
    const auto& s = Catalogo(QStringLiteral("V"));
    const QByteArray anterior("%PDF-1.4 an earlier printout\n");
    for (const bool emLugar : {false, true}) {
        SCOPED_TRACE(emLugar ? "in place" : "replaced");
        const QStringList programa = emLugar ? SaidaDeUsuario() : QStringList{tqtest::builtProgram(QStringLiteral("tqsaida"))};
        if (programa.isEmpty())
            continue;
        const QString dir = pasta.file(emLugar ? QStringLiteral("emlugar") : QStringLiteral("substituido"));
        QDir().mkpath(dir);
        const QString pdf = dir + QStringLiteral("/p.pdf");
        tqtest::writeFile(pdf, anterior);
        ::chmod(QFile::encodeName(pdf).constData(), 0666);
        ::chmod(QFile::encodeName(dir).constData(), emLugar ? 0555 : 0755);
        const QString script = QStringLiteral("trap - XFSZ; ulimit -f 200 || exit 99; exec \"$@\"");
        const Resultado r = Executa(QStringLiteral("sh"), QStringList{QStringLiteral("-c"), script, QStringLiteral("sh")} + programa +
                                                              QStringList{dados, QString::number(s.outputAssembly23), QStringLiteral("P"),
                                                                          QStringLiteral("FT"), QStringLiteral("255"), pdf});
        ::chmod(QFile::encodeName(dir).constData(), 0755);
        EXPECT_EQ(r.codigo, 1) << r.saida.toStdString();
        EXPECT_EQ(r.saida, Modulo::ObtemTexto(21, QStringLiteral("P"), QStringLiteral("V")) +
                               QStringLiteral(": 57\nNão foi possível gravar o documento \"%1\": %2\n")
                                   .arg(pdf, QString::fromLocal8Bit(std::strerror(EFBIG))));
        EXPECT_TRUE(tqtest::readFile(pdf) == anterior) << QFileInfo(pdf).size() << " bytes";
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("p.pdf")});
    }
}

TEST_F(ReportProgram, AFolderThatTakesNoNewFileHasItsFileWrittenInPlace)
{
    const QStringList programa = SaidaDeUsuario();
    if (programa.isEmpty())
        GTEST_SKIP() << "setpriv cannot drop the capabilities here";
    const auto& s = Catalogo(QStringLiteral("V"));
    const QByteArray anterior("%PDF-1.4 an earlier printout\n");
    struct Caso {
        const char* nome;
        int pasta, arquivo;  // the modes; 0: no file
        const char* idioma;
        const char* texto;   // the box after "Erro Nº: 70"; nullptr: the file is written
        bool mesmoArquivo;   // written in place (the same file), not replaced
    };
    const Caso casos[] = {
        {"folder 555, file 666", 0555, 0666, "P", nullptr, true},
        {"folder 555, file 222", 0555, 0222, "P", nullptr, true},
        {"folder 755, file 666", 0755, 0666, "P", nullptr, false},
        {"folder 555, file 444", 0555, 0444, "P", "Não foi possível gravar o documento \"%1\": %2", false},
        {"folder 755, file 444", 0755, 0444, "E", "No se pudo guardar el documento \"%1\": %2", false},
        {"folder 555, no file", 0555, 0, "I", "The document \"%1\" could not be written: %2", false},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString dir = pasta.file(QStringLiteral("p%1").arg(++n));
        QDir().mkpath(dir);
        const QString pdf = dir + QStringLiteral("/saida.pdf");
        if (c.arquivo) {
            tqtest::writeFile(pdf, anterior);
            ::chmod(QFile::encodeName(pdf).constData(), mode_t(c.arquivo));
        }
        ::chmod(QFile::encodeName(dir).constData(), mode_t(c.pasta));
        struct stat antes {};
        ::stat(QFile::encodeName(pdf).constData(), &antes);
        const Resultado r = Executa(programa.front(), programa.mid(1) << dados << QString::number(s.outputAssembly23)
                                                                      << QStringLiteral("P") << QStringLiteral("F") << QStringLiteral("1")
                                                                      << pdf << QStringLiteral("--idioma") << QLatin1String(c.idioma));
        ::chmod(QFile::encodeName(dir).constData(), 0755);
        const QStringList nomes = QDir(dir).entryList(QDir::Files | QDir::Hidden);
        if (!c.texto) {
            EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
            EXPECT_EQ(r.saida, QString());
            EXPECT_EQ(PaginasPdf(pdf), 1);
            struct stat depois {};
            ::stat(QFile::encodeName(pdf).constData(), &depois);
            EXPECT_EQ(depois.st_ino == antes.st_ino, c.mesmoArquivo);
            EXPECT_EQ(depois.st_mode & 07777, mode_t(c.arquivo));
            EXPECT_EQ(nomes, QStringList{QStringLiteral("saida.pdf")});
        } else {
            EXPECT_EQ(r.codigo, 1);
            EXPECT_EQ(r.saida, Modulo::ObtemTexto(21, QLatin1String(c.idioma), QStringLiteral("V")) + QStringLiteral(": 70\n") +
                                   QString::fromUtf8(c.texto).arg(pdf, QString::fromLocal8Bit(std::strerror(EACCES))) +
                                   QLatin1Char('\n'));
            if (c.arquivo) {
                EXPECT_TRUE(tqtest::readFile(pdf) == anterior);
                EXPECT_EQ(nomes, QStringList{QStringLiteral("saida.pdf")});
            } else {
                EXPECT_EQ(nomes, QStringList());
            }
        }
    }
}

TEST_F(ReportProgram, AScratchFolderWithoutRoomPassesTheDocumentOnAndIsNamedWhenNoneHasRoom)
{
    // A PDF printed, or an archive made, in place into a folder that takes
    // no new file is made whole in the user's cache folder first; with that
    // folder's disk full (a preloaded library) it goes on in /var/tmp and is
    // written; with both full, the box names the folder without room, not
    // the target.
    const QStringList programa = SaidaDeUsuario();
    if (programa.isEmpty())
        GTEST_SKIP() << "setpriv cannot drop the capabilities here";
    const auto& s = Catalogo(QStringLiteral("V"));
    const QString dir = pasta.file(QStringLiteral("semespaco"));
    const QString cache = pasta.file(QStringLiteral("cache-cheio"));
    QDir().mkpath(dir);
    QDir().mkpath(cache);
    const QByteArray anterior("an earlier file\n");
    const QStringList nomes{QStringLiteral("saida.pdf"), QStringLiteral("saida.zip")};
    for (const QString& nome : nomes) {
        tqtest::writeFile(dir + QLatin1Char('/') + nome, anterior);
        ::chmod(QFile::encodeName(dir + QLatin1Char('/') + nome).constData(), 0666);
    }
    ::chmod(QFile::encodeName(dir).constData(), 0555);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TQ_FULL_FOLDER));
    env.insert(QStringLiteral("TQ_FULL_AFTER"), QStringLiteral("20000"));
    const struct Caso {
        const char* idioma;
        bool zip;
        bool nenhuma;    // no scratch folder has room
        const char* texto;  // the box's text: after the number, %1 the system's reason; else %1 the archive
    } casos[] = {
        {"P", false, false, ""},
        {"I", false, true, "Cannot write to \"/var/tmp\": %1\n"},
        {"P", true, false, "Arquivo \"%1\" gerado com sucesso.\n"},
        {"E", true, true, "No se pudo guardar en \"/var/tmp\": %1\n"},
    };
    for (const Caso& c : casos) {
        const QString alvo = dir + QLatin1Char('/') + (c.zip ? nomes[1] : nomes[0]);
        SCOPED_TRACE(std::string(c.idioma) + (c.zip ? " zip" : " pdf") + (c.nenhuma ? ", no room anywhere" : ""));
        env.insert(QStringLiteral("TQ_FULL_FOLDERS"), c.nenhuma ? cache + QStringLiteral(":/var/tmp") : cache);
        const QByteArray antes = tqtest::readFile(alvo);
        QStringList argumentos = programa.mid(1) << dados << QString::number(s.outputAssembly23)
                                                 << (c.zip ? QStringLiteral("G") : QStringLiteral("P")) << QStringLiteral("F")
                                                 << QStringLiteral("1") << alvo << QStringLiteral("--idioma")
                                                 << QLatin1String(c.idioma);
        if (c.zip)
            argumentos << QStringLiteral("--zip");
        const Resultado r = Executa(programa.front(), argumentos, env);
        if (c.nenhuma) {
            EXPECT_EQ(r.codigo, 1);
            EXPECT_EQ(r.saida, Modulo::ObtemTexto(21, QLatin1String(c.idioma), QStringLiteral("V")) + QStringLiteral(": 61\n") +
                                   QString::fromUtf8(c.texto).arg(QString::fromLocal8Bit(std::strerror(ENOSPC))));
            EXPECT_TRUE(tqtest::readFile(alvo) == antes);
        } else {
            EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
            EXPECT_EQ(r.saida, c.zip ? QString::fromUtf8(c.texto).arg(alvo) : QString());
            if (c.zip)
                EXPECT_TRUE(tqtest::readFile(alvo).startsWith("PK\x03\x04"));
            else
                EXPECT_EQ(PaginasPdf(alvo), 1);
        }
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), nomes);
        EXPECT_EQ(QDir(cache).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
    ::chmod(QFile::encodeName(dir).constData(), 0755);
}

TEST_F(ReportProgram, RunsThatPrintIntoOneFileInPlaceTakeItInTurn)
{
    // A folder that takes no new file, its PDF written in place: a run that
    // finds another one writing the file says so and leaves it to that one;
    // the file ends as the whole document of a run that succeeded.
    const QStringList programa = SaidaDeUsuario();
    if (programa.isEmpty())
        GTEST_SKIP() << "setpriv cannot drop the capabilities here";
    const auto& s = Catalogo(QStringLiteral("V"));
    const QString dir = pasta.file(QStringLiteral("compartilhada")), pdf = dir + QStringLiteral("/saida.pdf");
    QDir().mkpath(dir);
    const QByteArray anterior("%PDF-1.4 an earlier printout\n");
    tqtest::writeFile(pdf, anterior);
    ::chmod(QFile::encodeName(pdf).constData(), 0666);
    ::chmod(QFile::encodeName(dir).constData(), 0555);
    const auto argumentos = [&](const char* conteudo, const char* partes, const char* idioma = "P") {
        return programa.mid(1) << dados << QString::number(s.outputAssembly23) << QStringLiteral("P") << QLatin1String(conteudo)
                               << QLatin1String(partes) << pdf << QStringLiteral("--idioma") << QLatin1String(idioma);
    };
    // The box of a run in Portuguese or Spanish that finds the file busy.
    const auto ocupado = [&](const QString& idioma) {
        const QString texto = idioma == QLatin1String("P") ? QStringLiteral("Não foi possível gravar o documento \"%1\": %2")
                                                           : QStringLiteral("No se pudo guardar el documento \"%1\": %2");
        return Modulo::ObtemTexto(21, idioma, QStringLiteral("V")) + QStringLiteral(": 57\n") +
               texto.arg(pdf, QString::fromLocal8Bit(std::strerror(EBUSY))) + QLatin1Char('\n');
    };

    // While another holds the file, the run gives one box and the file keeps
    // what it had.
    {
        const int fd = ::open(QFile::encodeName(pdf).constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(platform::posix::lockWholeFile(fd, false), 0);
        const Resultado r = Executa(programa.front(), argumentos("F", "1"));
        ::close(fd);
        EXPECT_EQ(r.codigo, 1);
        EXPECT_EQ(r.saida, ocupado(QStringLiteral("P")));
        EXPECT_TRUE(tqtest::readFile(pdf) == anterior) << QFileInfo(pdf).size() << " bytes";
    }

    // Two runs started together, the whole printout in Portuguese and in
    // Spanish (documents of about one size, unlike in every page), a few
    // times: each is written whole or says the file is busy, and the file is
    // the document of one that was written, word for word.
    QMap<QString, QString> textos;
    for (const char* idioma : {"P", "E"}) {
        const Resultado r = Executa(programa.front(), argumentos("FT", "255", idioma));
        ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
        textos[QLatin1String(idioma)] = TextoPdf(pdf);
    }
    ASSERT_NE(textos[QStringLiteral("P")], textos[QStringLiteral("E")]);
    for (int vez = 0; vez < 4; ++vez) {
        SCOPED_TRACE(vez);
        QProcess a, b;
        a.start(programa.front(), argumentos("FT", "255", "P"));
        b.start(programa.front(), argumentos("FT", "255", "E"));
        ASSERT_TRUE(a.waitForFinished(120000) && b.waitForFinished(120000));
        QStringList escritos;
        for (auto [p, idioma] : {std::pair<QProcess*, QString>{&a, QStringLiteral("P")}, {&b, QStringLiteral("E")}}) {
            const QString saida = QString::fromUtf8(p->readAllStandardOutput());
            if (p->exitCode() == 0) {
                EXPECT_EQ(saida, QString());
                escritos << textos[idioma];
            } else {
                EXPECT_EQ(p->exitCode(), 1);
                EXPECT_EQ(saida, ocupado(idioma));
            }
        }
        ASSERT_FALSE(escritos.isEmpty());
        EXPECT_TRUE(escritos.contains(TextoPdf(pdf))) << PaginasPdf(pdf) << " pages";
    }
    ::chmod(QFile::encodeName(dir).constData(), 0755);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("saida.pdf")});
}

TEST_F(ReportProgram, APrintoutLargerThanTheRunsAddressSpaceIsWrittenWhole)
{
#if defined(__SANITIZE_ADDRESS__) || (defined(__has_feature) && __has_feature(address_sanitizer))
    GTEST_SKIP() << "the address sanitizer's shadow memory takes more address space than any limit";
#else
    // The 23-part assembly's figure made 70 parts, each drawn on a 2800 x
    // 1660 picture of noise: a PDF of about 350 MB, printed by a run that
    // may take no more than 300 MB of address space (it needs about half of
    // that): the document never is in memory whole.
    constexpr qint64 kLimite = 300ll * 1000 * 1024;
    struct statvfs disco;
    if (::statvfs(QFile::encodeName(pasta.path()).constData(), &disco) == 0 && qint64(disco.f_bavail) * qint64(disco.f_frsize) < 3 * kLimite)
        GTEST_SKIP() << "no room for a document of the size";
    tqtest::TempDir propria;
    const demo::Summary s = demo::GenerateDataFolder(demo::Options::Fixture(QStringLiteral("V"), propria.file(QStringLiteral("dados"))));
    demo::WriteLongFigure(s, 70, 2800, 1660);
    const QString pdf = pasta.file(QStringLiteral("longo.pdf"));
    const QString script = QStringLiteral("ulimit -v %1 || exit 99; exec \"$@\"").arg(kLimite / 1024);
    const Resultado r = Executa(QStringLiteral("sh"), {QStringLiteral("-c"), script, QStringLiteral("sh"),
                                                       tqtest::builtProgram(QStringLiteral("tqsaida")), s.dataFolder,
                                                       QString::number(s.outputAssembly23), QStringLiteral("P"), QStringLiteral("F"),
                                                       QStringLiteral("255"), pdf});
    EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
    EXPECT_EQ(r.saida, QString());
    EXPECT_GT(QFileInfo(pdf).size(), kLimite);
    EXPECT_EQ(PaginasPdf(pdf), 70);
    const QString ultima = TextoPdf(pdf, 70);
    EXPECT_TRUE(ultima.contains(QStringLiteral("Figura")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("(?m)^\\s*70\\s*$")).match(ultima).hasMatch()) << ultima.toStdString();
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("longo.pdf")});
#endif
}

// A catalogue that every user may read, its 23-part assembly's figure made
// 40 parts each drawn on a picture of noise: a printout of 40 pages of
// about 5 MB each, which takes a run some seconds.
const demo::Summary& CatalogoLongoDeTodos()
{
    static tqtest::TempDir propria;
    static const demo::Summary s = [] {
        ::chmod(QFile::encodeName(propria.path()).constData(), 0755);
        demo::Summary feito = demo::GenerateDataFolder(demo::Options::Fixture(QStringLiteral("V"), propria.file(QStringLiteral("dados"))));
        demo::WriteLongFigure(feito, 40, 2800, 1660);
        return feito;
    }();
    return s;
}

TEST_F(ReportProgram, APrintStoppedAtAnyInstantLeavesTheEarlierFileAndNothingElse)
{
#if defined(__SANITIZE_ADDRESS__) || (defined(__has_feature) && __has_feature(address_sanitizer))
    GTEST_SKIP() << "a long printout under the address sanitizer takes too long";
#else
    // A user's long print to a PDF file ended by SIGTERM (logout, shutdown,
    // kill) or SIGKILL at several instants, into a folder of the user's and
    // into a file of a shared folder that takes no new file: the earlier
    // file is as it was, byte for byte, and nothing is left beside it or in
    // the user's cache folder; a print that runs to its end then writes the
    // whole document.
    const QStringList usuario = tqtest::asOtherUser();
    if (usuario.isEmpty())
        GTEST_SKIP() << "no user without privileges to run as here";
    const demo::Summary& s = CatalogoLongoDeTodos();
    ::chmod(QFile::encodeName(pasta.path()).constData(), 0755);
    const QString cache = pasta.file(QStringLiteral("cache"));
    QDir().mkpath(cache);
    ::chown(QFile::encodeName(cache).constData(), tqtest::kOtherUser, tqtest::kOtherUser);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    const QByteArray anterior = QByteArray("%PDF-1.4 an earlier printout\n") + QByteArray(300000, 'x');
    const QStringList programa = QStringList(usuario) << tqtest::builtProgram(QStringLiteral("tqsaida"));

    for (const bool emLugar : {false, true}) {
        SCOPED_TRACE(emLugar ? "in place" : "replaced");
        const QString dir = pasta.file(emLugar ? QStringLiteral("compartilhada") : QStringLiteral("propria"));
        const QString pdf = dir + QStringLiteral("/saida.pdf");
        QDir().mkpath(dir);
        tqtest::writeFile(pdf, anterior);
        ::chmod(QFile::encodeName(pdf).constData(), 0666);
        if (emLugar)
            ::chmod(QFile::encodeName(dir).constData(), 0555);
        else
            ::chown(QFile::encodeName(dir).constData(), tqtest::kOtherUser, tqtest::kOtherUser);
        const QStringList argumentos = programa.mid(1) << s.dataFolder << QString::number(s.outputAssembly23) << QStringLiteral("P")
                                                       << QStringLiteral("F") << QStringLiteral("255") << pdf;
        const auto restos = [&] {
            return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System) + QDir(cache).entryList(QDir::Files | QDir::Hidden | QDir::System);
        };
        for (const int sinal : {SIGTERM, SIGKILL}) {
            for (const int ms : {300, 1200, 2500}) {
                SCOPED_TRACE(std::string(strsignal(sinal)) + " after " + std::to_string(ms) + " ms");
                QProcess p;
                p.setProcessEnvironment(env);
                p.start(programa.front(), argumentos);
                ASSERT_TRUE(p.waitForStarted());
                QThread::msleep(ms);
                ASSERT_EQ(p.state(), QProcess::Running) << "the print ended before it could be stopped";
                ::kill(pid_t(p.processId()), sinal);
                ASSERT_TRUE(p.waitForFinished(30000));
                EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
                EXPECT_TRUE(tqtest::readFile(pdf) == anterior) << QFileInfo(pdf).size() << " bytes";
                EXPECT_EQ(restos(), QStringList{QStringLiteral("saida.pdf")});
            }
        }
        const Resultado r = Executa(programa.front(), argumentos, env);
        EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
        EXPECT_EQ(PaginasPdf(pdf), 40);
        EXPECT_EQ(restos(), QStringList{QStringLiteral("saida.pdf")});
        ::chmod(QFile::encodeName(dir).constData(), 0755);
    }
#endif
}

TEST_F(ReportProgram, AnotherUsersFileInASharedFolderIsWrittenInPlace)
{
    // A shared folder with the sticky bit (as /tmp) holding another user's
    // PDF that every user may write: the user's print is written into it,
    // its owner and mode kept, nothing left beside it; a file the user may
    // not write is refused at once, before anything is printed.
    const QStringList usuario = tqtest::asOtherUser();
    if (usuario.isEmpty())
        GTEST_SKIP() << "no user without privileges to run as here";
    const demo::Summary& s = CatalogoLongoDeTodos();
    ::chmod(QFile::encodeName(pasta.path()).constData(), 0755);
    const QString dir = pasta.file(QStringLiteral("publica"));
    QDir().mkpath(dir);
    ::chmod(QFile::encodeName(dir).constData(), 01777);
    const QByteArray anterior("%PDF-1.4 an earlier printout\n");
    const QStringList programa = QStringList(usuario) << tqtest::builtProgram(QStringLiteral("tqsaida"));
    for (const mode_t modo : {mode_t(0666), mode_t(0644)}) {
        SCOPED_TRACE(modo);
        const QString pdf = dir + QStringLiteral("/saida.pdf");
        tqtest::writeFile(pdf, anterior);
        ::chmod(QFile::encodeName(pdf).constData(), modo);
        struct stat antes {};
        ::stat(QFile::encodeName(pdf).constData(), &antes);
        const Resultado r = Executa(programa.front(), programa.mid(1) << s.dataFolder << QString::number(s.outputAssembly23)
                                                                      << QStringLiteral("P") << QStringLiteral("F") << QStringLiteral("1")
                                                                      << pdf << QStringLiteral("--idioma") << QStringLiteral("E"));
        struct stat depois {};
        ::stat(QFile::encodeName(pdf).constData(), &depois);
        if (modo == 0666) {
            EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
            EXPECT_EQ(r.saida, QString());
            EXPECT_EQ(PaginasPdf(pdf), 1);
            EXPECT_EQ(depois.st_ino, antes.st_ino);
            EXPECT_EQ(depois.st_uid, 0u);
            EXPECT_EQ(depois.st_mode & 07777, modo);
        } else {
            EXPECT_EQ(r.codigo, 1);
            EXPECT_EQ(r.saida, Modulo::ObtemTexto(21, QStringLiteral("E"), QStringLiteral("V")) +
                                   QStringLiteral(": 70\nNo se pudo guardar el documento \"%1\": %2\n")
                                       .arg(pdf, QString::fromLocal8Bit(std::strerror(EACCES))));
            EXPECT_TRUE(tqtest::readFile(pdf) == anterior);
        }
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("saida.pdf")});
        QFile::remove(pdf);
    }
}

TEST_F(ReportProgram, PagesAndArchivesInFoldersThatTakeNoNewFileAreWrittenInPlace)
{
    // A user's JPEG page and archive into a file every user may write: in a
    // shared folder with the sticky bit (as /tmp) where the file is
    // another user's, and in a folder that takes no new file.  The file is
    // written (djpeg and unzip -t read it whole), its inode, owner and mode
    // kept, nothing left beside it or in the user's cache folder.
    const QStringList usuario = tqtest::asOtherUser();
    if (usuario.isEmpty())
        GTEST_SKIP() << "no user without privileges to run as here";
    const demo::Summary& s = CatalogoLongoDeTodos();
    ::chmod(QFile::encodeName(pasta.path()).constData(), 0755);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* propria : {"cache", "tmp"}) {
        const QString dir = pasta.file(QLatin1String(propria));
        QDir().mkpath(dir);
        ::chown(QFile::encodeName(dir).constData(), tqtest::kOtherUser, tqtest::kOtherUser);
    }
    env.insert(QStringLiteral("XDG_CACHE_HOME"), pasta.file(QStringLiteral("cache")));
    env.insert(QStringLiteral("TMPDIR"), pasta.file(QStringLiteral("tmp")));
    const QStringList programa = QStringList(usuario) << tqtest::builtProgram(QStringLiteral("tqsaida"));
    const struct {
        const char* nome;
        mode_t pasta;
        bool zip;
    } casos[] = {
        {"page, sticky shared folder", 01777, false},
        {"archive, sticky shared folder", 01777, true},
        {"page, folder that takes no new file", 0555, false},
        {"archive, folder that takes no new file", 0555, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString dir = pasta.file(QStringLiteral("compartilhada"));
        QDir().mkpath(dir);
        ::chmod(QFile::encodeName(dir).constData(), 0755);
        const QString nome = c.zip ? QStringLiteral("p.zip") : QStringLiteral("p.jpg");
        const QString alvo = dir + QLatin1Char('/') + nome;
        tqtest::writeFile(alvo, "an earlier file");
        ::chmod(QFile::encodeName(alvo).constData(), 0666);
        ::chmod(QFile::encodeName(dir).constData(), c.pasta);
        struct stat antes {};
        ::stat(QFile::encodeName(alvo).constData(), &antes);
        QStringList argumentos = programa.mid(1) << s.dataFolder << QString::number(s.outputAssembly23) << QStringLiteral("G")
                                                 << QStringLiteral("T") << QStringLiteral("1") << alvo;
        if (c.zip)
            argumentos << QStringLiteral("--zip");
        const Resultado r = Executa(programa.front(), argumentos, env);
        EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
        const Resultado oraculo = c.zip ? Executa(QStringLiteral("unzip"), {QStringLiteral("-tq"), alvo})
                                        : Executa(QStringLiteral("djpeg"), {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), alvo});
        EXPECT_EQ(oraculo.codigo, 0) << oraculo.erros.toStdString();
        if (c.zip) {
            EXPECT_EQ(Executa(QStringLiteral("unzip"), {QStringLiteral("-Z1"), alvo}).saida, QStringLiteral("p.jpg\n"));
        }
        struct stat depois {};
        ::stat(QFile::encodeName(alvo).constData(), &depois);
        EXPECT_EQ(depois.st_ino, antes.st_ino);
        EXPECT_EQ(depois.st_uid, 0u);
        EXPECT_EQ(depois.st_mode & 07777, 0666u);
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{nome});
        EXPECT_EQ(QDir(pasta.file(QStringLiteral("cache"))).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
        ::chmod(QFile::encodeName(dir).constData(), 0755);
        QFile::remove(alvo);
    }
}

namespace {

// The environment of a user's run: the user's own cache and temporary
// folders, made empty below `pasta` (which every user may pass).
QProcessEnvironment AmbienteDoUsuario(const QString& pasta)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* propria : {"cache", "tmp"}) {
        const QString dir = pasta + QLatin1Char('/') + QLatin1String(propria);
        QDir().mkpath(dir);
        ::chown(QFile::encodeName(dir).constData(), tqtest::kOtherUser, tqtest::kOtherUser);
    }
    env.insert(QStringLiteral("XDG_CACHE_HOME"), pasta + QStringLiteral("/cache"));
    env.insert(QStringLiteral("TMPDIR"), pasta + QStringLiteral("/tmp"));
    return env;
}

// What is left in the user's cache and temporary folders of the run.
QStringList RestosDoUsuario(const QString& pasta)
{
    return tqtest::NomesEm(pasta + QStringLiteral("/cache")) + tqtest::NomesEm(pasta + QStringLiteral("/tmp"));
}

// The demo catalogue, made readable by every user (the fixture's folder is
// the test program's user's alone).
const QString& DadosDeTodos()
{
    const demo::Summary& s = Catalogo(QStringLiteral("V"));
    ::chmod(QFile::encodeName(QFileInfo(QDir::cleanPath(s.dataFolder)).path()).constData(), 0755);
    return s.dataFolder;
}

// tqsaida run as a user without privileges, in the folder `pasta` (opened
// to every user) with its own cache and temporary folders, on the demo
// catalogue every user may read, and its 23-part assembly.
struct SaidaComoUsuario {
    QStringList programa;  // empty where no such user can be had
    QString dados, conjunto;
    QProcessEnvironment env;
};

SaidaComoUsuario ComoUsuario(const QString& pasta)
{
    const QStringList usuario = tqtest::asOtherUser();
    if (usuario.isEmpty())
        return {};
    ::chmod(QFile::encodeName(pasta).constData(), 0755);
    return {QStringList(usuario) << tqtest::builtProgram(QStringLiteral("tqsaida")), DadosDeTodos(),
            QString::number(Catalogo(QStringLiteral("V")).outputAssembly23), AmbienteDoUsuario(pasta)};
}

}  // namespace

TEST_F(ReportProgram, PagesArchivesAndPdfsGoWhereTheNameTheUserGaveLeads)
{
    // A user's JPEG pages (figure and table of part 1: two pages) and
    // archive of them under a name that is a link, a dangling link or a
    // chain of links across folders, or that is another user's file every
    // user may write in a shared folder with the sticky bit or in a folder
    // that takes no new file; the printout through the chain, as they.  The
    // file goes into the file the links lead to, the links staying links,
    // in place where it cannot be replaced; the pages after the first are
    // named from the name given, beside it; nothing is left anywhere.
    const SaidaComoUsuario u = ComoUsuario(pasta.path());
    if (u.programa.isEmpty())
        GTEST_SKIP() << "no user without privileges to run as here";
    using tqtest::Destino;
    const std::vector<Destino> todos{Destino::LinkExistente, Destino::LinkPendente, Destino::Cadeia, Destino::Pegajosa, Destino::Fechada};
    struct Escritor {
        const char* nome;
        QString arquivo, modo;
        QStringList opcoes, vizinhos;
        std::vector<Destino> destinos;
    };
    const Escritor escritores[] = {
        {"pages", QStringLiteral("saida.jpg"), QStringLiteral("G"), {}, {QStringLiteral("saida__2.jpg")}, todos},
        {"archive", QStringLiteral("saida.zip"), QStringLiteral("G"), {QStringLiteral("--zip")}, {}, todos},
        {"printout", QStringLiteral("saida.pdf"), QStringLiteral("P"), {}, {}, {Destino::Cadeia}},
    };
    int n = 0;
    for (const Escritor& e : escritores) {
        for (const Destino d : e.destinos) {
            SCOPED_TRACE(std::string(e.nome) + ", " + tqtest::NomeDestino(d));
            const tqtest::DestinoNomeado destino(pasta.file(QStringLiteral("caso%1").arg(++n)), d, e.arquivo, e.vizinhos);
            const Resultado r = Executa(u.programa.front(), u.programa.mid(1) << u.dados << u.conjunto << e.modo << QStringLiteral("FT")
                                                                          << QStringLiteral("0") << destino.Nome() << e.opcoes,
                                        u.env);
            EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
            // The pages' and the archive's box names the file as the user did.
            const QString caixa = Modulo::ObtemTexto(32, QStringLiteral("P"), QStringLiteral("V")).replace(QStringLiteral("|1|"), destino.Nome());
            EXPECT_EQ(r.saida, e.modo == QLatin1String("G") ? caixa + QStringLiteral(".\n") : QString());
            if (e.arquivo.endsWith(QLatin1String(".jpg"))) {
                for (const QString& pagina : {destino.Alvo(), destino.Vizinho(QStringLiteral("saida__2.jpg"))}) {
                    const Resultado djpeg =
                        Executa(QStringLiteral("djpeg"), {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), pagina});
                    EXPECT_EQ(djpeg.codigo, 0) << pagina.toStdString() << ": " << djpeg.erros.toStdString();
                }
            } else if (e.arquivo.endsWith(QLatin1String(".zip"))) {
                const Resultado unzip = Executa(QStringLiteral("unzip"), {QStringLiteral("-tq"), destino.Alvo()});
                EXPECT_EQ(unzip.codigo, 0) << unzip.saida.toStdString();
                EXPECT_EQ(Executa(QStringLiteral("unzip"), {QStringLiteral("-Z1"), destino.Alvo()}).saida,
                          QStringLiteral("saida.jpg\nsaida__2.jpg\n"));
            } else {
                EXPECT_EQ(PaginasPdf(destino.Alvo()), 2);
            }
            destino.VerificaEscrito();
            EXPECT_EQ(RestosDoUsuario(pasta.path()), QStringList());
        }
    }
}

TEST_F(ReportProgram, AnotherUsersLinkInASharedFolderIsRefusedAsTheSystemRefusesIt)
{
    // Another user's link in a shared folder with the sticky bit, leading
    // to the user's own private file, at the name the user gives, at the
    // name of the second JPEG page: the system would not follow it, and
    // neither does the run: one box 70 in the run's language naming the
    // name, the user's file as it was and nothing new anywhere.  The user's
    // own link there is followed, and so is another user's link met as the
    // folder of the name, as the system follows it: through a third user's
    // link to a shared folder, another user's link there is refused and a
    // new file there is written.  The system itself is asked each place
    // too, and answers as the run.
    const SaidaComoUsuario u = ComoUsuario(pasta.path());
    if (u.programa.isEmpty())
        GTEST_SKIP() << "no user without privileges to run as here";
    using tqtest::Destino;
    const QString paginasE = QStringLiteral("No se pudo guardar \"%1\": %2");
    struct Caso {
        const char* nome;
        Destino destino;
        QString modo, arquivo;  // `arquivo`: where the place is made; the user names saida.EXT beside it
        QStringList opcoes;
        const char* idioma;
        QString caixa;  // "": written
    };
    const Caso casos[] = {
        {"pages", Destino::LinkAlheio, QStringLiteral("G"), QStringLiteral("saida.jpg"), {}, "E", paginasE},
        {"second page", Destino::LinkAlheio, QStringLiteral("G"), QStringLiteral("saida__2.jpg"), {}, "E", paginasE},
        {"archive", Destino::LinkAlheio, QStringLiteral("G"), QStringLiteral("saida.zip"), {QStringLiteral("--zip")}, "I",
         QStringLiteral("Cannot write \"%1\": %2")},
        {"printout", Destino::LinkAlheio, QStringLiteral("P"), QStringLiteral("saida.pdf"), {}, "P",
         QStringLiteral("Não foi possível gravar o documento \"%1\": %2")},
        {"printout", Destino::PastaAlheia, QStringLiteral("P"), QStringLiteral("saida.pdf"), {}, "I", QString()},
        {"pages", Destino::LinkPorPasta, QStringLiteral("G"), QStringLiteral("saida.jpg"), {}, "P", QStringLiteral("Não foi possível gravar \"%1\": %2")},
        {"second page", Destino::LinkPorPasta, QStringLiteral("G"), QStringLiteral("saida__2.jpg"), {}, "I", QStringLiteral("Cannot write \"%1\": %2")},
        {"archive", Destino::LinkPorPasta, QStringLiteral("G"), QStringLiteral("saida.zip"), {QStringLiteral("--zip")}, "P",
         QStringLiteral("Não foi possível gravar \"%1\": %2")},
        {"printout", Destino::LinkPorPasta, QStringLiteral("P"), QStringLiteral("saida.pdf"), {}, "E",
         QStringLiteral("No se pudo guardar el documento \"%1\": %2")},
        {"pages", Destino::NovoPorPasta, QStringLiteral("G"), QStringLiteral("saida.jpg"), {}, "P", QString()},
        {"archive", Destino::NovoPorPasta, QStringLiteral("G"), QStringLiteral("saida.zip"), {QStringLiteral("--zip")}, "P", QString()},
        {"printout", Destino::NovoPorPasta, QStringLiteral("P"), QStringLiteral("saida.pdf"), {}, "P", QString()},
        {"pages", Destino::LinkProprio, QStringLiteral("G"), QStringLiteral("saida.jpg"), {}, "P", QString()},
        {"printout", Destino::LinkProprio, QStringLiteral("P"), QStringLiteral("saida.pdf"), {}, "P", QString()},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nome) + ", " + tqtest::NomeDestino(c.destino));
        const QStringList vizinhos = c.caixa.isEmpty() && c.modo == QLatin1String("G") ? QStringList{QStringLiteral("saida__2.jpg")} : QStringList();
        tqtest::ConfereComOSistema(pasta.file(QStringLiteral("sistema")), c.destino, c.arquivo, c.caixa.isEmpty());
        const bool zip = c.arquivo.endsWith(QLatin1String(".zip"));
        const tqtest::DestinoNomeado destino(pasta.file(QStringLiteral("caso%1").arg(++n)), c.destino, c.arquivo,
                                             zip ? QStringList() : vizinhos);
        const QString nome = destino.Vizinho(QStringLiteral("saida.") + QFileInfo(c.arquivo).suffix());
        const Resultado r = Executa(u.programa.front(), u.programa.mid(1) << u.dados << u.conjunto << c.modo << QStringLiteral("FT")
                                                                      << QStringLiteral("0") << nome << c.opcoes << QStringLiteral("--idioma")
                                                                      << QLatin1String(c.idioma),
                                    u.env);
        if (c.caixa.isEmpty()) {
            EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
            if (c.modo == QLatin1String("P")) {
                EXPECT_EQ(PaginasPdf(destino.Alvo()), 2);
            } else if (zip) {
                EXPECT_EQ(Executa(QStringLiteral("unzip"), {QStringLiteral("-Z1"), destino.Alvo()}).saida,
                          QStringLiteral("saida.jpg\nsaida__2.jpg\n"));
            } else {
                EXPECT_EQ(Executa(QStringLiteral("djpeg"), {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), destino.Alvo()}).codigo, 0);
            }
            destino.VerificaEscrito();
        } else {
            // The name of the refused link: the one given, or the second page's.
            EXPECT_EQ(r.codigo, 1);
            EXPECT_EQ(r.saida, Modulo::ObtemTexto(21, QLatin1String(c.idioma), QStringLiteral("V")) + QStringLiteral(": 70\n") +
                                   c.caixa.arg(destino.Nome(), QString::fromLocal8Bit(std::strerror(EACCES))) + QLatin1Char('\n'));
            destino.VerificaIntacto();
        }
        EXPECT_EQ(RestosDoUsuario(pasta.path()), QStringList());
    }
}

TEST_F(ReportProgram, PagesThatCannotAllBeWrittenLeaveTheEarlierOnesAsTheyWere)
{
    // Two JPEG pages over another user's page every user may write: where
    // the second page cannot be written (no new file in a folder that
    // takes none; another user's file the user may not write in a shared
    // folder), the run fails with one box in its language, and the first
    // page is as it was, byte for byte, with nothing left beside it.
    const SaidaComoUsuario u = ComoUsuario(pasta.path());
    if (u.programa.isEmpty())
        GTEST_SKIP() << "no user without privileges to run as here";
    struct Caso {
        tqtest::Destino destino;
        const char* idioma;
        const char* texto;
    };
    int n = 0;
    for (const Caso& c : {Caso{tqtest::Destino::Fechada, "E", "No se pudo guardar \"%1\": %2"},
                          Caso{tqtest::Destino::Pegajosa, "I", "Cannot write \"%1\": %2"}}) {
        SCOPED_TRACE(tqtest::NomeDestino(c.destino));
        const tqtest::DestinoNomeado destino(pasta.file(QStringLiteral("caso%1").arg(++n)), c.destino, QStringLiteral("g.jpg"));
        const QString segunda = destino.Vizinho(QStringLiteral("g__2.jpg"));
        QStringList mais;
        if (c.destino == tqtest::Destino::Pegajosa) {
            tqtest::writeFile(segunda, "another user's page");
            ::chmod(QFile::encodeName(segunda).constData(), 0644);
            mais << QStringLiteral("pub/g__2.jpg");
        }
        const Resultado r = Executa(u.programa.front(), u.programa.mid(1) << u.dados << u.conjunto << QStringLiteral("G") << QStringLiteral("FT")
                                                                      << QStringLiteral("0") << destino.Nome() << QStringLiteral("--idioma")
                                                                      << QLatin1String(c.idioma),
                                    u.env);
        EXPECT_EQ(r.codigo, 1);
        EXPECT_EQ(r.saida, Modulo::ObtemTexto(21, QLatin1String(c.idioma), QStringLiteral("V")) + QStringLiteral(": 70\n") +
                               QString::fromUtf8(c.texto).arg(segunda, QString::fromLocal8Bit(std::strerror(EACCES))) + QLatin1Char('\n'));
        destino.VerificaIntacto(mais);
        if (!mais.isEmpty()) {
            EXPECT_EQ(tqtest::readFile(segunda), QByteArray("another user's page"));
        }
        EXPECT_EQ(RestosDoUsuario(pasta.path()), QStringList());
    }
}

namespace {

// A catalogue every user may read whose 23-part assembly's figure has 200
// parts, each drawn on one picture of noise: its figure run in mode G writes
// some 200 JPEG pages, each taking the run a moment.
const demo::Summary& CatalogoDePaginasDeTodos()
{
    static tqtest::TempDir propria;
    static const demo::Summary s = [] {
        ::chmod(QFile::encodeName(propria.path()).constData(), 0755);
        demo::Summary feito = demo::GenerateDataFolder(demo::Options::Fixture(QStringLiteral("V"), propria.file(QStringLiteral("dados"))));
        demo::WriteLongFigure(feito, 200, 1000, 600);
        return feito;
    }();
    return s;
}

// The page files `nome`, `nome`__2, ... in `pasta`, in their order.
QStringList PaginasEm(const QString& pasta, const QString& nome, int quantas)
{
    QStringList paginas;
    for (int k = 1; k <= quantas; ++k)
        paginas << pasta + QLatin1Char('/') + saida::NumeraNomeArquivo(nome, k);
    return paginas;
}

quint64 NoDe(const QString& caminho)
{
    struct stat st {};
    return ::stat(QFile::encodeName(caminho).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

// Whether the file at `caminho` holds one whole JPEG picture (its first and
// last markers).
bool JpegInteiro(const QString& caminho)
{
    const QByteArray b = tqtest::readFile(caminho);
    return b.startsWith("\xFF\xD8") && b.endsWith("\xFF\xD9");
}

// Whether `pasta` keeps files on a disk and can make them with no name: a
// scratch folder where the run's pages leave nothing whatever ends it.
bool GuardaSemNome(const QString& pasta)
{
    struct statfs fs {};
    if (::statfs(QFile::encodeName(pasta).constData(), &fs) != 0 || fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC)
        return false;
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

}  // namespace

TEST_F(ReportProgram, ManyPagesAreWrittenUnderTheUsualLimitOnOpenFiles)
{
    if (tqtest::kAddressSanitizer)
        GTEST_SKIP() << "hundreds of pages under the address sanitizer take too long";
    // A user's run of some 200 JPEG pages with at most 64 files open (a
    // limit far below the usual 1024): into a folder of the user's, in place
    // into another user's pages in a folder that takes no new file, under a
    // limit on the size of a file far below the pages' sum (each page under
    // it, or just over the largest page), and with no room in the user's
    // scratch folders (a preloaded library fills their disks).  What the
    // run holds open does not grow with its pages: every page is written whole, the earlier pages in
    // place keep their files, and nothing is left anywhere.
    const QStringList usuario = tqtest::asOtherUser();
    if (usuario.isEmpty())
        GTEST_SKIP() << "no user without privileges to run as here";
    const demo::Summary& s = CatalogoDePaginasDeTodos();
    ::chmod(QFile::encodeName(pasta.path()).constData(), 0755);
    const QString sucesso = Modulo::ObtemTexto(32, QStringLiteral("P"), QStringLiteral("V"));
    struct Caso {
        const char* nome;
        bool emLugar;
        const char* tamanho;  // prlimit's limit on a file's size; nullptr: none; "": the largest page and one byte
        bool semRascunho;     // no room in the scratch folders
    };
    int paginas = 0;
    qint64 maior = 0;  // the largest page
    for (const Caso& c : {Caso{"the user's folder", false, nullptr, false}, Caso{"in place", true, nullptr, false},
                          Caso{"files of 8 MB at most", false, "--fsize=8000000", false},
                          Caso{"files of one page at most", false, "", false},
                          Caso{"scratch folders without room", false, nullptr, true}}) {
        SCOPED_TRACE(c.nome);
        QProcessEnvironment env = AmbienteDoUsuario(pasta.path());
        if (c.semRascunho) {
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TQ_FULL_FOLDER));
            env.insert(QStringLiteral("TQ_FULL_FOLDERS"), pasta.file(QStringLiteral("cache")) + QStringLiteral(":/var/tmp"));
        }
        QStringList programa{QStringLiteral("prlimit"), QStringLiteral("--nofile=64:64")};
        if (c.tamanho && *c.tamanho)
            programa << QLatin1String(c.tamanho);
        else if (c.tamanho)
            programa << QStringLiteral("--fsize=%1").arg(maior + 1);
        programa << QStringLiteral("--") << usuario << tqtest::builtProgram(QStringLiteral("tqsaida"));
        const QString dir = pasta.file(QStringLiteral("caso-%1").arg(QLatin1String(c.nome).left(8)).replace(QLatin1Char(' '), QLatin1Char('-')));
        QDir().mkpath(dir);
        QList<quint64> nos;
        if (c.emLugar) {
            for (const QString& pagina : PaginasEm(dir, QStringLiteral("g.jpg"), paginas)) {
                tqtest::writeFile(pagina, "another user's page");
                ::chmod(QFile::encodeName(pagina).constData(), 0666);
                nos << NoDe(pagina);
            }
            ::chmod(QFile::encodeName(dir).constData(), 0555);
        } else {
            ::chown(QFile::encodeName(dir).constData(), tqtest::kOtherUser, tqtest::kOtherUser);
        }
        const QString nome = dir + QStringLiteral("/g.jpg");
        const Resultado r = Executa(programa.front(), programa.mid(1) << s.dataFolder << QString::number(s.outputAssembly23)
                                                                      << QStringLiteral("G") << QStringLiteral("F") << QStringLiteral("255") << nome,
                                    env);
        EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
        EXPECT_EQ(r.saida, QString(sucesso).replace(QStringLiteral("|1|"), nome) + QStringLiteral(".\n"));
        if (paginas == 0) {
            paginas = int(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System).size());
            ASSERT_GE(paginas, 200);
        }
        const QStringList esperadas = PaginasEm(dir, QStringLiteral("g.jpg"), paginas);
        QStringList nomes;
        for (const QString& pagina : esperadas)
            nomes << QFileInfo(pagina).fileName();
        nomes.sort();
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), nomes);
        for (int k = 0; k < esperadas.size(); ++k) {
            EXPECT_TRUE(JpegInteiro(esperadas[k])) << esperadas[k].toStdString();
            maior = std::max(maior, QFileInfo(esperadas[k]).size());
            if (c.emLugar) {
                EXPECT_EQ(NoDe(esperadas[k]), nos[k]);
            }
        }
        for (const QString& pagina : {esperadas.front(), esperadas.back()})
            EXPECT_EQ(Executa(QStringLiteral("djpeg"), {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), pagina}).codigo, 0);
        EXPECT_EQ(RestosDoUsuario(pasta.path()), QStringList());
        ::chmod(QFile::encodeName(dir).constData(), 0755);
    }
}

TEST_F(ReportProgram, PagesKilledPartWayOnAFileSystemWithoutUnnamedFilesLeaveNothing)
{
    if (tqtest::kAddressSanitizer)
        GTEST_SKIP() << "hundreds of pages under the address sanitizer take too long";
    // A user's home on a file system without unnamed files (a FUSE mount,
    // as network homes are): a run of some 200 JPEG pages over earlier ones,
    // its folder and its cache folder there, crashed (SIGSEGV), killed
    // (SIGKILL) or ended (SIGTERM) part-way.  The earlier pages are as they
    // were, byte for byte, and nothing is left beside them or in the cache
    // folder; a run to its end then writes every page.
    //
    // The run's pages wait in an unnamed file in /var/tmp.  Where /var/tmp
    // can have none either (a machine whose disks all lack them, or whose
    // /var/tmp is in memory), that file has a name in the cache folder:
    // SIGTERM still removes it, but after SIGKILL or a crash, which no
    // program outlives, it may stay there, and nowhere else.
    const QStringList usuario = tqtest::asOtherUser();
    if (usuario.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("bindfs")).isEmpty())
        GTEST_SKIP() << "no user without privileges or no bindfs here";
    const demo::Summary& s = CatalogoDePaginasDeTodos();
    ::chmod(QFile::encodeName(pasta.path()).constData(), 0755);
    const QString base = pasta.file(QStringLiteral("base")), casa = pasta.file(QStringLiteral("casa"));
    QDir().mkpath(base + QStringLiteral("/cache"));
    QDir().mkpath(casa);
    for (const QString& d : {base, base + QStringLiteral("/cache")})
        ::chown(QFile::encodeName(d).constData(), tqtest::kOtherUser, tqtest::kOtherUser);
    if (Executa(QStringLiteral("bindfs"), {QStringLiteral("-o"), QStringLiteral("allow_other"), base, casa}).codigo != 0)
        GTEST_SKIP() << "no FUSE mount can be made here";
    struct Desmonta {
        QString ponto;
        ~Desmonta() { Executa(QStringLiteral("fusermount"), {QStringLiteral("-u"), ponto}); }
    } desmonta{casa};
    const int fd = ::open(QFile::encodeName(casa).constData(), O_TMPFILE | O_RDWR, 0600);
    if (fd >= 0)
        ::close(fd);
    ASSERT_LT(fd, 0) << "the mount has unnamed files";

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), casa);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), casa + QStringLiteral("/cache"));
    const QStringList programa = QStringList{QStringLiteral("prlimit"), QStringLiteral("--core=0"), QStringLiteral("--")} + usuario
                                 << tqtest::builtProgram(QStringLiteral("tqsaida"));
    const QString nome = casa + QStringLiteral("/g.jpg");
    const QStringList argumentos = programa.mid(1) << s.dataFolder << QString::number(s.outputAssembly23) << QStringLiteral("G")
                                                   << QStringLiteral("F") << QStringLiteral("255") << nome;
    const QStringList anteriores{QStringLiteral("g.jpg"), QStringLiteral("g__2.jpg"), QStringLiteral("g__3.jpg")};
    for (const QString& a : anteriores) {
        tqtest::writeFile(casa + QLatin1Char('/') + a, "an earlier page " + a.toUtf8());
        ::chown(QFile::encodeName(casa + QLatin1Char('/') + a).constData(), tqtest::kOtherUser, tqtest::kOtherUser);
    }
    const bool rascunhoSemNome = GuardaSemNome(QStringLiteral("/var/tmp"));
    if (!rascunhoSemNome)
        std::cout << "/var/tmp takes no unnamed file here: a kill may leave the run's scratch file in the cache folder\n";
    const QString cache = casa + QStringLiteral("/cache");
    const auto restos = [&] {
        return QDir(casa).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name) +
               QDir(cache).entryList(QDir::Files | QDir::Hidden | QDir::System);
    };
    for (const int sinal : {SIGSEGV, SIGKILL, SIGTERM}) {
        for (const int ms : {400, 1000}) {
            SCOPED_TRACE(std::string(strsignal(sinal)) + " after " + std::to_string(ms) + " ms");
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(programa.front(), argumentos);
            ASSERT_TRUE(p.waitForStarted());
            QThread::msleep(ms);
            ASSERT_EQ(p.state(), QProcess::Running) << "the run ended before it could be stopped";
            ::kill(pid_t(p.processId()), sinal);
            ASSERT_TRUE(p.waitForFinished(30000));
            EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
            if (!rascunhoSemNome && sinal != SIGTERM) {
                const QStringList rascunhos = QDir(cache).entryList(QDir::Files | QDir::Hidden | QDir::System);
                EXPECT_LE(rascunhos.size(), 1);
                for (const QString& r : rascunhos) {
                    EXPECT_TRUE(r.startsWith(QStringLiteral(".g.jpg.")) && r.endsWith(QStringLiteral(".pages"))) << r.toStdString();
                    QFile::remove(cache + QLatin1Char('/') + r);
                }
            }
            EXPECT_EQ(restos(), anteriores);
            for (const QString& a : anteriores)
                EXPECT_EQ(tqtest::readFile(casa + QLatin1Char('/') + a), "an earlier page " + a.toUtf8());
        }
    }
    const Resultado r = Executa(programa.front(), argumentos, env);
    EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
    const QStringList paginas = QDir(casa).entryList(QDir::Files | QDir::Hidden | QDir::System);
    EXPECT_GE(paginas.size(), 200);
    for (const QString& pagina : paginas)
        EXPECT_TRUE(JpegInteiro(casa + QLatin1Char('/') + pagina)) << pagina.toStdString();
    EXPECT_EQ(QDir(cache).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
}

TEST_F(ReportProgram, PagesInPlaceOnADiskWithoutRoomForThemAllLeaveEveryPageAsItWas)
{
    // Another user's pages every user may write, in a folder that takes no
    // new file, on a disk with room for two new pages only, or for all the
    // pages' bytes but not all their blocks: the run fails with one box that
    // says the disk is full, naming the first page that would not fit as
    // they go in place (the last first), and every page is as it was (none
    // new, none empty).
    const QString disco = PastaDisco();
    if (disco.isEmpty())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    // The pages of the 23-part assembly's figure and table, and their sizes.
    const QString medida = pasta.file(QStringLiteral("medida"));
    QDir().mkpath(medida);
    const Resultado m = Saida({dados, QString::number(Catalogo(QStringLiteral("V")).outputAssembly23), QStringLiteral("G"),
                               QStringLiteral("FT"), QStringLiteral("255"), medida + QStringLiteral("/g.jpg")});
    ASSERT_EQ(m.codigo, 0) << m.saida.toStdString();
    const int paginas = int(QDir(medida).entryList(QDir::Files).size());
    ASSERT_GE(paginas, 3);
    const QStringList medidas = PaginasEm(medida, QStringLiteral("g.jpg"), paginas);
    const qint64 bloco = 4096;
    const auto blocos = [&](int k) { return (QFileInfo(medidas[k]).size() + bloco - 1) / bloco; };
    qint64 todos = 0;
    for (int k = 0; k < paginas; ++k)
        todos += blocos(k) - 1;

    // $5 the pages, $6 the blocks left free, $7 the run's language; prints
    // the run's boxes, "--" and the pages after the run.
    const QString script = QStringLiteral(
        "mount -t tmpfs -o size=4m tqteste \"$1\" || exit 99; "
        "for k in $(seq 1 $5); do if [ $k = 1 ]; then n=g.jpg; else n=g__$k.jpg; fi; echo \"old page $k\" > \"$1/$n\"; chmod 666 \"$1/$n\"; done; "
        "b=$(stat -f -c %S \"$1\"); l=$(stat -f -c %a \"$1\"); head -c $(( (l - $6) * b )) /dev/zero > \"$1/ocupado\"; "
        "chmod 555 \"$1\"; "
        "setpriv --bounding-set=-dac_override,-dac_read_search \"$2\" \"$3\" \"$4\" G FT 255 \"$1/g.jpg\" --idioma \"$7\"; r=$?; "
        "echo --; for k in $(seq 1 $5); do if [ $k = 1 ]; then n=g.jpg; else n=g__$k.jpg; fi; cat \"$1/$n\"; done; ls -A \"$1\" | wc -l; exit $r");
    QString antes;
    for (int k = 1; k <= paginas; ++k)
        antes += QStringLiteral("old page %1\n").arg(k);
    // Room for the last two new pages over the old ones (a block each);
    // room for every page's bytes but one block short of their blocks.
    const struct {
        qint64 livres;
        int primeiraSemEspaco;
    } casos[] = {{blocos(paginas - 1) + blocos(paginas - 2) - 2, paginas - 2}, {todos - 1, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.livres);
        const Resultado r = NoDisco(script, disco, {QString::number(paginas), QString::number(c.livres), QStringLiteral("E")});
        EXPECT_EQ(r.codigo, 1) << r.saida.toStdString();
        const QString semEspaco = disco + QLatin1Char('/') + saida::NumeraNomeArquivo(QStringLiteral("g.jpg"), c.primeiraSemEspaco);
        EXPECT_EQ(r.saida, Modulo::ObtemTexto(21, QStringLiteral("E"), QStringLiteral("V")) + QStringLiteral(": 61\n") +
                               QStringLiteral("No se pudo guardar \"%1\": %2\n").arg(semEspaco, QString::fromLocal8Bit(std::strerror(ENOSPC))) +
                               QStringLiteral("--\n") + antes + QString::number(paginas + 1) + QLatin1Char('\n'));
    }
}

namespace {

// tqsaida's JPEG pages of the 23-part assembly (figure and table, 93
// pages), run as a user without privileges on a desktop whose disk holds
// the home (its cache folder), /var/tmp and the pages' folder, all nearly
// full: a tmpfs of 24 MB seen through bindfs (a disk file system to the
// program, without unnamed files), in a mount namespace of the run's own.
// `livre` the bytes left free before the run; `modo` "novas" for pages the
// folder has none of yet, "nolugar" for root's earlier pages every user
// may write in a folder that takes no new file.  Prints the run's boxes,
// then "pico N" (the most disk the run used at once, sampled, in bytes),
// one line "new", "old" or "mixed" a page, and what is left in the
// cache folder, /var/tmp and beside the pages.
Resultado PaginasNumDiscoSo(const QString& disco, const QStringList& usuario, const QString& referencia, qint64 livre,
                            const QString& modo)
{
    const QString script = QStringLiteral(
        "d=$1; saida=$2; dados=$3; conj=$4; ref=$5; livre=$6; modo=$7; shift 7; "
        "mkdir -p \"$d/raw\" \"$d/m\" && mount -t tmpfs -o size=24m tqteste \"$d/raw\" || exit 99; "
        "cd \"$d/raw\" && mkdir home vartmp out && chmod 1777 vartmp && chown 65534:65534 home || exit 99; "
        "if [ $modo = nolugar ]; then for f in $(ls \"$ref\"); do echo \"old $f\" > out/$f; chmod 666 out/$f; done; chmod 555 out; "
        "else chown 65534:65534 out; fi; "
        "bindfs -o allow_other \"$d/raw\" \"$d/m\" || exit 98; "
        "mount --bind \"$d/m/vartmp\" /var/tmp || exit 97; "
        "b=$(stat -f -c %S .); l=$(stat -f -c %a .); head -c $(( l * b - livre )) /dev/zero > ocupado; "
        "antes=$(stat -f -c %a .); rm -f \"$d/fim\"; "
        "( m=$antes; while [ ! -e \"$d/fim\" ]; do a=$(stat -f -c %a .); [ $a -lt $m ] && m=$a; done; echo $m > \"$d/menor\" ) & "
        "env -u XDG_CACHE_HOME HOME=\"$d/m/home\" \"$@\" \"$saida\" \"$dados\" \"$conj\" G FT 255 \"$d/m/out/g.jpg\" --idioma E; r=$?; "
        "touch \"$d/fim\"; wait; echo \"pico $(( (antes - $(cat \"$d/menor\")) * b ))\"; "
        "for f in $(ls \"$ref\"); do if cmp -s \"$ref/$f\" out/$f; then echo new; elif [ \"$(cat out/$f)\" = \"old $f\" ]; then echo old; else echo mixed; fi; done; "
        "ls -A home/.cache vartmp; ls -A out | wc -l; cd /; umount /var/tmp; fusermount -u \"$d/m\" || umount -l \"$d/m\"; exit $r");
    return Executa(QStringLiteral("unshare"), QStringList{QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                                                          QStringLiteral("sh"), disco, tqtest::builtProgram(QStringLiteral("tqsaida")),
                                                          DadosDeTodos(), QString::number(Catalogo(QStringLiteral("V")).outputAssembly23),
                                                          referencia, QString::number(livre), modo}
                                                  + usuario);
}

// The pages PaginasNumDiscoSo's runs write, written as root into the
// folder `referencia` (in Spanish, as those runs): none where the run fails.
QFileInfoList PaginasDeReferencia(const QString& referencia)
{
    QDir().mkpath(referencia);
    const Resultado m = Saida({DadosDeTodos(), QString::number(Catalogo(QStringLiteral("V")).outputAssembly23), QStringLiteral("G"),
                               QStringLiteral("FT"), QStringLiteral("255"), referencia + QStringLiteral("/g.jpg"), QStringLiteral("--idioma"),
                               QStringLiteral("E")});
    EXPECT_EQ(m.codigo, 0) << m.saida.toStdString();
    return m.codigo == 0 ? QDir(referencia).entryInfoList(QDir::Files) : QFileInfoList();
}

// The lines of `saida` after the boxes of a run of PaginasNumDiscoSo: the
// boxes, the peak, the count of each state of the pages and what is left.
struct DiscoSo {
    QString caixas;
    qint64 pico = -1;
    int novas = 0, antigas = 0, misturadas = 0;
    QString restos;
};

DiscoSo LeDiscoSo(const QString& saida)
{
    DiscoSo d;
    bool depois = false;
    for (const QString& linha : saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (linha.startsWith(QStringLiteral("pico "))) {
            d.pico = linha.mid(5).toLongLong();
            depois = true;
        } else if (!depois) {
            d.caixas += linha + QLatin1Char('\n');
        } else if (linha == QLatin1String("new")) {
            ++d.novas;
        } else if (linha == QLatin1String("old")) {
            ++d.antigas;
        } else if (linha == QLatin1String("mixed")) {
            ++d.misturadas;
        } else {
            d.restos += linha + QLatin1Char('\n');
        }
    }
    return d;
}

}  // namespace

TEST_F(ReportProgram, PagesOnOneNearlyFullDiskNeedTheRoomOfOnePageMore)
{
    if (tqtest::kAddressSanitizer)
        GTEST_SKIP() << "runs of the pages on a disk of their own under the address sanitizer take too long";
    // A desktop with one disk for the home, /var/tmp and the pages, with
    // free room 1.1 and 1.4 times the pages' size: every page is written,
    // byte for byte as with room to spare, and the run never holds more
    // than the pages and one page more; nothing is left behind.
    const QStringList usuario = UsuarioDeDiscoSo();
    if (usuario.isEmpty())
        GTEST_SKIP() << "no user without privileges, no bindfs or no tmpfs here";
    const QString referencia = pasta.file(QStringLiteral("referencia"));
    const QFileInfoList paginas = PaginasDeReferencia(referencia);
    ASSERT_GE(paginas.size(), 40);
    qint64 todas = 0, maior = 0;
    for (const QFileInfo& p : paginas) {
        const qint64 blocos = (p.size() + 4095) / 4096 * 4096;
        todas += blocos;
        maior = std::max(maior, blocos);
    }
    for (const double vezes : {1.1, 1.4}) {
        SCOPED_TRACE(vezes);
        const Resultado r = PaginasNumDiscoSo(PastaDisco(), usuario, referencia, qint64(double(todas) * vezes), QStringLiteral("novas"));
        const DiscoSo d = LeDiscoSo(r.saida);
        EXPECT_EQ(r.codigo, 0) << r.saida.toStdString() << r.erros.toStdString();
        EXPECT_EQ(d.caixas, QStringLiteral("Archivo \"%1\" grabado con exito.\n").arg(PastaDisco() + QStringLiteral("/m/out/g.jpg")));
        EXPECT_EQ(d.novas, int(paginas.size()));
        // The pages, one page more, and the few blocks of the cache
        // folder's own entries.
        EXPECT_GT(d.pico, 0);
        EXPECT_LE(d.pico, todas + maior + 4 * 4096);
        EXPECT_EQ(d.restos, QStringLiteral("home/.cache:\n\nvartmp:\n%1\n").arg(paginas.size()).replace(QStringLiteral("\n\n"), QStringLiteral("\n")));
    }
}

TEST_F(ReportProgram, PagesInPlaceOnOneNearlyFullDiskAreAllWrittenOrAllLeftAsTheyWere)
{
    if (tqtest::kAddressSanitizer)
        GTEST_SKIP() << "runs of the pages on a disk of their own under the address sanitizer take too long";
    // Root's earlier pages every user may write, in a folder that takes no
    // new file, on one disk with the home and /var/tmp; the free room swept
    // across the edge in steps of a block.  Each run writes every page or
    // leaves every page as it was, with one box saying the disk is full;
    // the pages go straight from where the run kept them into the old
    // ones, so that nothing but their bytes needs room.
    const QStringList usuario = UsuarioDeDiscoSo();
    if (usuario.isEmpty())
        GTEST_SKIP() << "no user without privileges, no bindfs or no tmpfs here";
    const QString referencia = pasta.file(QStringLiteral("referencia"));
    const QFileInfoList paginas = PaginasDeReferencia(referencia);
    ASSERT_GE(paginas.size(), 40);
    // The edges: the pages' bytes, which wait one after the other in one
    // scratch file until the end; then the last page, which goes in place
    // first, over its old page's block, before the scratch file gives its
    // room back.
    qint64 bytes = 0;
    for (const QFileInfo& p : paginas)
        bytes += p.size();
    const qint64 ultima = QFileInfo(PaginasEm(referencia, QStringLiteral("g.jpg"), int(paginas.size())).last()).size();
    const qint64 borda = (bytes + 4095) / 4096 * 4096 + (ultima + 4095) / 4096 * 4096 - 4096;
    int escritas = 0, recusadas = 0;
    QList<qint64> livres{borda - 12 * 4096};
    for (qint64 livre = borda - 3 * 4096; livre <= borda + 3 * 4096; livre += 4096)
        livres << livre;
    for (const qint64 livre : livres) {
        SCOPED_TRACE(livre - borda);
        const Resultado r = PaginasNumDiscoSo(PastaDisco(), usuario, referencia, livre, QStringLiteral("nolugar"));
        const DiscoSo d = LeDiscoSo(r.saida);
        EXPECT_EQ(d.misturadas, 0);
        EXPECT_EQ(d.restos, QStringLiteral("home/.cache:\nvartmp:\n%1\n").arg(paginas.size()));
        if (r.codigo == 0) {
            ++escritas;
            EXPECT_EQ(d.novas, int(paginas.size()));
        } else {
            ++recusadas;
            EXPECT_EQ(r.codigo, 1) << r.saida.toStdString() << r.erros.toStdString();
            EXPECT_EQ(d.antigas, int(paginas.size()));
            EXPECT_TRUE(d.caixas.startsWith(Modulo::ObtemTexto(21, QStringLiteral("E"), QStringLiteral("V")) + QStringLiteral(": 61\n")))
                << d.caixas.toStdString();
            // The page that finds no room, or, where the pages' bytes
            // cannot all be kept until the end, the last scratch folder.
            EXPECT_TRUE(d.caixas.contains(PastaDisco() + QStringLiteral("/m/out/g")) || d.caixas.contains(QStringLiteral("\"/var/tmp\"")))
                << d.caixas.toStdString();
            EXPECT_EQ(d.caixas.count(QLatin1Char('\n')), 2);
        }
    }
    EXPECT_GT(escritas, 0);
    EXPECT_GT(recusadas, 0);
}

namespace {

// The size of the file process `pid` has open in the folder `pasta` other
// than `alvo` (an unnamed one shows as "pasta/#inode (deleted)"), or -1
// while it has none.
qint64 TamanhoEscritoEm(qint64 pid, const QString& pasta, const QString& alvo)
{
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QString nome = fds + QLatin1Char('/') + fd;
        const QString aberto = QFile::symLinkTarget(nome);
        if (!aberto.startsWith(pasta + QLatin1Char('/')) || aberto == alvo)
            continue;
        struct stat st {};
        if (::stat(QFile::encodeName(nome).constData(), &st) == 0 && S_ISREG(st.st_mode))
            return qint64(st.st_size);
    }
    return -1;
}

// Whether process `pid` runs yet (a process that has ended and not been
// waited for is no longer running).
bool ExecutandoAinda(pid_t pid)
{
    const QByteArray estado = tqtest::readFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const int fim = estado.lastIndexOf(')');
    return fim > 0 && fim + 2 < estado.size() && estado[fim + 2] != 'Z';
}

// Whether process `pid` is stopped (SIGSTOP).
bool Parado(pid_t pid)
{
    const QByteArray estado = tqtest::readFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const int fim = estado.lastIndexOf(')');
    return fim > 0 && fim + 2 < estado.size() && estado[fim + 2] == 'T';
}

}  // namespace

TEST_F(ReportProgram, PageNamesChangedByOthersDuringTheRunLeaveEveryPageAsItWasOrEveryPageNew)
{
    // A user's earlier pages in a shared folder with the sticky bit (root's
    // 1777), page 5's name changed while the run goes on: another user's
    // link to the user's private file or another user's folder put there,
    // the user's page made read-only or removed; early in the run (once
    // ten pages are kept) and just before the end (once all but the last
    // two are).  And another user's file every user may write, planted
    // beforehand at the second page's name, which the user was never asked
    // about (at the name the user gave, it is written in place).  Each run
    // leaves every page as it was with one box naming the page, or writes
    // every page.
    const QStringList usuario = tqtest::asOtherUser();
    if (usuario.isEmpty())
        GTEST_SKIP() << "no user without privileges to run as here";
    const QString referencia = pasta.file(QStringLiteral("referencia"));
    const int n = int(PaginasDeReferencia(referencia).size());
    ASSERT_GE(n, 12);
    const QStringList argumentos{DadosDeTodos(), QString::number(Catalogo(QStringLiteral("V")).outputAssembly23), QStringLiteral("G"),
                                 QStringLiteral("FT"), QStringLiteral("255")};
    const QStringList novas = PaginasEm(referencia, QStringLiteral("g.jpg"), n);
    // The bytes kept once `k` pages are.
    const auto guardados = [&](int k) {
        qint64 b = 0;
        for (int i = 0; i < k; ++i)
            b += QFileInfo(novas[i]).size();
        return b;
    };
    ::chmod(QFile::encodeName(pasta.path()).constData(), 0755);
    const QProcessEnvironment env = AmbienteDoUsuario(pasta.path());
    const QString cache = pasta.path() + QStringLiteral("/cache");
    const QString casa = pasta.file(QStringLiteral("casa")), privado = casa + QStringLiteral("/notes.txt");
    QDir().mkpath(casa);
    tqtest::writeFile(privado, "private notes\n");
    ::chown(QFile::encodeName(casa).constData(), tqtest::kOtherUser, tqtest::kOtherUser);
    ::chown(QFile::encodeName(privado).constData(), tqtest::kOtherUser, tqtest::kOtherUser);
    ::chmod(QFile::encodeName(casa).constData(), 0711);
    ::chmod(QFile::encodeName(privado).constData(), 0600);
    const QByteArray outro = QByteArray::number(tqtest::kSecondUser);

    enum class Mudanca { LinkAlheio, PastaAlheia, SoLeitura, Removida, ArquivoAlheio, ArquivoAlheioEscolhido };
    struct Caso {
        const char* nome;
        Mudanca mudanca;
        int quando;  // the pages kept when the name changes; 0: before the run
        int erro;    // 0: every page written
    };
    const Caso casos[] = {
        {"another user's link, early", Mudanca::LinkAlheio, 10, EACCES},
        {"another user's link, late", Mudanca::LinkAlheio, n - 2, EACCES},
        {"another user's folder, early", Mudanca::PastaAlheia, 10, EISDIR},
        {"another user's folder, late", Mudanca::PastaAlheia, n - 2, EISDIR},
        {"read-only, early", Mudanca::SoLeitura, 10, EACCES},
        {"read-only, late", Mudanca::SoLeitura, n - 2, EACCES},
        {"removed, early", Mudanca::Removida, 10, 0},
        {"removed, late", Mudanca::Removida, n - 2, 0},
        {"another user's file at the second page", Mudanca::ArquivoAlheio, 0, EACCES},
        {"another user's file at the name given", Mudanca::ArquivoAlheioEscolhido, 0, 0},
    };
    int k = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString pub = pasta.file(QStringLiteral("pub%1").arg(++k));
        QDir().mkpath(pub);
        ::chmod(QFile::encodeName(pub).constData(), 01777);
        const QStringList paginas = PaginasEm(pub, QStringLiteral("g.jpg"), n);
        const bool alheia = c.mudanca == Mudanca::LinkAlheio || c.mudanca == Mudanca::PastaAlheia;
        const int alvo = c.mudanca == Mudanca::ArquivoAlheio ? 1 : c.mudanca == Mudanca::ArquivoAlheioEscolhido ? 0 : 4;
        const QByteArray nomeAlvo = QFile::encodeName(paginas[alvo]);
        for (int i = 0; i < n; ++i) {
            if (i == alvo && alheia)
                continue;
            tqtest::writeFile(paginas[i], "old page " + QByteArray::number(i + 1));
            const bool doOutro = i == alvo && c.quando == 0;
            ::chown(QFile::encodeName(paginas[i]).constData(), doOutro ? tqtest::kSecondUser : tqtest::kOtherUser,
                    doOutro ? tqtest::kSecondUser : tqtest::kOtherUser);
            ::chmod(QFile::encodeName(paginas[i]).constData(), doOutro ? 0666 : 0644);
        }
        const auto muda = [&] {
            switch (c.mudanca) {
            case Mudanca::LinkAlheio:
                EXPECT_EQ(::symlink(QFile::encodeName(privado).constData(), nomeAlvo.constData()), 0);
                EXPECT_EQ(::lchown(nomeAlvo.constData(), tqtest::kSecondUser, tqtest::kSecondUser), 0);
                break;
            case Mudanca::PastaAlheia:
                EXPECT_EQ(::mkdir(nomeAlvo.constData(), 0755), 0);
                EXPECT_EQ(::chown(nomeAlvo.constData(), tqtest::kSecondUser, tqtest::kSecondUser), 0);
                break;
            case Mudanca::SoLeitura: EXPECT_EQ(::chmod(nomeAlvo.constData(), 0444), 0); break;
            case Mudanca::Removida: EXPECT_EQ(::unlink(nomeAlvo.constData()), 0); break;
            default: break;
            }
        };
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(usuario.front(), usuario.mid(1) << tqtest::builtProgram(QStringLiteral("tqsaida")) << argumentos << paginas[0]
                                                << QStringLiteral("--idioma") << QStringLiteral("E"));
        ASSERT_TRUE(p.waitForStarted());
        if (c.quando > 0) {
            // The scratch file holding the pages, watched until it holds
            // `quando` of them.
            QElapsedTimer relogio;
            relogio.start();
            while (TamanhoEscritoEm(p.processId(), cache, {}) < guardados(c.quando) && relogio.elapsed() < 30000 &&
                   p.state() == QProcess::Running)
                QThread::usleep(200);
            ASSERT_EQ(p.state(), QProcess::Running) << "the run ended before the name could be changed";
            muda();
        }
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString saida = QString::fromUtf8(p.readAllStandardOutput());
        const QByteArray privadoAgora = tqtest::readFile(privado);
        EXPECT_EQ(privadoAgora, "private notes\n");
        if (c.erro == 0) {
            EXPECT_EQ(p.exitCode(), 0) << saida.toStdString();
            for (int i = 0; i < n; ++i)
                EXPECT_EQ(tqtest::readFile(paginas[i]), tqtest::readFile(novas[i])) << i + 1;
        } else {
            EXPECT_EQ(p.exitCode(), 1);
            const QString caixa = Modulo::ObtemTexto(21, QStringLiteral("E"), QStringLiteral("V")) +
                                  QStringLiteral(": %1\n").arg(saida::NumeroErroArquivo(c.erro)) +
                                  QStringLiteral("No se pudo guardar \"%1\": %2\n").arg(paginas[alvo], QString::fromLocal8Bit(std::strerror(c.erro)));
            EXPECT_EQ(saida, caixa);
            for (int i = 0; i < n; ++i) {
                if (i != alvo || !alheia) {
                    EXPECT_EQ(tqtest::readFile(paginas[i]), "old page " + QByteArray::number(i + 1)) << i + 1;
                }
            }
        }
        EXPECT_EQ(RestosDoUsuario(pasta.path()), QStringList());
        EXPECT_EQ(QDir(pub).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(),
                  n - (c.erro != 0 && alheia && c.quando == 0 ? 1 : 0));
    }
}

TEST_F(ReportProgram, AnArchiveStoppedWhileItIsWrittenLeavesTheEarlierOneAndNothingElse)
{
#if defined(__SANITIZE_ADDRESS__) || (defined(__has_feature) && __has_feature(address_sanitizer))
    GTEST_SKIP() << "a long printout under the address sanitizer takes too long";
#else
    // The archive of 40 figure pages (about 10 MB), the run ended by SIGTERM
    // or SIGKILL once it has begun to write the archive: as the file is
    // opened and 2 MB into it.  The earlier archive is as it was, byte for
    // byte, and nothing is left beside it.
    const demo::Summary& s = CatalogoLongoDeTodos();
    const QString dir = pasta.file(QStringLiteral("saida"));
    QDir().mkpath(dir);
    const QString zip = dir + QStringLiteral("/p.zip");
    const QByteArray anterior = QByteArray("PK an earlier archive\n") + QByteArray(100000, 'x');
    tqtest::writeFile(zip, anterior);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), pasta.file(QStringLiteral("tmp")));
    QDir().mkpath(pasta.file(QStringLiteral("tmp")));
    const QStringList argumentos{s.dataFolder, QString::number(s.outputAssembly23), QStringLiteral("G"), QStringLiteral("F"),
                                 QStringLiteral("255"), zip, QStringLiteral("--zip")};
    for (const int sinal : {SIGTERM, SIGKILL}) {
        for (const qint64 escrito : {qint64(0), qint64(2) << 20}) {
            SCOPED_TRACE(std::string(strsignal(sinal)) + " after " + std::to_string(escrito) + " bytes");
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(tqtest::builtProgram(QStringLiteral("tqsaida")), argumentos);
            ASSERT_TRUE(p.waitForStarted());
            // Stopped the moment it has written that much of the archive,
            // then sent the signal.
            const pid_t pid = pid_t(p.processId());
            QElapsedTimer relogio;
            relogio.start();
            while (ExecutandoAinda(pid) && relogio.elapsed() < 120000) {
                if (TamanhoEscritoEm(pid, dir, zip) >= escrito) {
                    ::kill(pid, SIGSTOP);
                    break;
                }
                QThread::usleep(100);
            }
            const qint64 parado = TamanhoEscritoEm(pid, dir, zip);
            ASSERT_GE(parado, escrito) << "the run was not stopped while it wrote the archive";
            ::kill(pid, sinal);
            ::kill(pid, SIGCONT);
            ASSERT_TRUE(p.waitForFinished(30000));
            EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
            EXPECT_TRUE(tqtest::readFile(zip) == anterior) << QFileInfo(zip).size() << " bytes";
            EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("p.zip")});
        }
    }
    // Run to its end, the archive is whole.
    const Resultado r = Executa(tqtest::builtProgram(QStringLiteral("tqsaida")), argumentos, env);
    EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
    EXPECT_EQ(Executa(QStringLiteral("unzip"), {QStringLiteral("-tq"), zip}).codigo, 0);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("p.zip")});
#endif
}

// Out of memory: the run stops with one box 7 in its language, exit 1, no
// abort, the earlier file as it was and nothing left beside it.
#if defined(__SANITIZE_ADDRESS__) || (defined(__has_feature) && __has_feature(address_sanitizer))
#define TQ_SEM_LIMITE_MEMORIA 1
#endif

namespace {

// The box of out of memory in the run's language, as tqsaida writes it.
QString CaixaSemMemoria(const char* idioma)
{
    const QString texto = platform::textForLanguage(QLatin1String(idioma), "Memória insuficiente", "Memoria insuficiente",
                                                    "Out of memory");
    return Modulo::ObtemTexto(21, QLatin1String(idioma), QStringLiteral("V")) + QStringLiteral(": 7\n") + texto +
           QLatin1Char('\n');
}

// tqsaida (or `programa`, what comes before its arguments) run with
// `argumentos` after the shell command `antes`, killed after a minute.
Resultado SaidaLimitada(const QString& antes, const QStringList& argumentos,
                        const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment(),
                        const QStringList& programa = {tqtest::builtProgram(QStringLiteral("tqsaida"))})
{
    return Executa(QStringLiteral("timeout"),
                   QStringList{QStringLiteral("-s"), QStringLiteral("KILL"), QStringLiteral("60"), QStringLiteral("sh"),
                               QStringLiteral("-c"), antes + QStringLiteral("; exec \"$@\""), QStringLiteral("sh")} +
                       programa + argumentos,
                   ambiente);
}

// The full demo catalogue (as ./dev run makes it) in `pasta`.
demo::Summary CatalogoDeDemonstracao(const tqtest::TempDir& pasta)
{
    demo::Options opcoes;
    opcoes.outDir = pasta.file(QStringLiteral("demo"));
    return demo::GenerateDataFolder(opcoes);
}

}  // namespace

TEST_F(ReportProgram, OutOfMemoryWhilePrintingGivesOneBoxAndKeepsTheEarlierFile)
{
#ifdef TQ_SEM_LIMITE_MEMORIA
    GTEST_SKIP() << "the address sanitizer's shadow memory takes more address space than any limit";
#else
    // Printouts run under limits on their address space below what they
    // take whole, so that the memory runs out at another place in each run
    // (reading a drawing, drawing it, writing the document, embedding its
    // fonts at its end): the demo catalogue's assembly 1, figure and table,
    // every 2 MB from 112 to 134 MB (it takes about 144) and at 100 and 104
    // MB, and a figure of
    // large drawings (8.6 megapixels of noise on each of its six pages) from
    // 115 to 146 MB.  (Below about 110 MB Qt's own image conversion waits for
    // threads it cannot start.)
    tqtest::TempDir propria;
    const demo::Summary demonstracao = CatalogoDeDemonstracao(propria);
    const demo::Summary longa =
        demo::GenerateDataFolder(demo::Options::Fixture(QStringLiteral("V"), propria.file(QStringLiteral("longa"))));
    demo::WriteLongFigure(longa, 6, 3600, 2400);
    struct Caso {
        const demo::Summary* dados;
        long conjunto;
        const char* conteudo;
        int megabytes;
        const char* idioma;
    };
    std::vector<Caso> casos;
    const char* const idiomas[] = {"P", "E", "I"};
    for (int mb = 112, k = 0; mb <= 134; mb += 2, ++k)
        casos.push_back({&demonstracao, 1, "FT", mb, idiomas[k % 3]});
    // Where the document's writing thread cannot have its stack.
    for (int mb : {100, 104})
        casos.push_back({&demonstracao, 1, "FT", mb, idiomas[mb % 3]});
    for (int mb : {115, 120, 125, 130, 138, 146})
        casos.push_back({&longa, longa.outputAssembly23, "F", mb, idiomas[mb % 3]});
    const QByteArray anterior("%PDF-1.4 an earlier printout\n");
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("assembly %1, %2 MB").arg(c.conjunto).arg(c.megabytes).toStdString());
        const QString dir = pasta.file(QStringLiteral("l%1-%2").arg(c.conjunto).arg(c.megabytes));
        const QString pdf = dir + QStringLiteral("/saida.pdf");
        QDir().mkpath(dir);
        tqtest::writeFile(pdf, anterior);
        const Resultado r =
            SaidaLimitada(QStringLiteral("ulimit -v %1").arg(c.megabytes * 1024),
                          {c.dados->dataFolder, QString::number(c.conjunto), QStringLiteral("P"), QLatin1String(c.conteudo),
                           QStringLiteral("255"), pdf, QStringLiteral("--idioma"), QLatin1String(c.idioma)});
        EXPECT_EQ(r.codigo, 1) << r.erros.toStdString();
        EXPECT_EQ(r.saida, CaixaSemMemoria(c.idioma));
        EXPECT_FALSE(r.erros.contains(QLatin1String("terminate called"))) << r.erros.toStdString();
        EXPECT_TRUE(tqtest::readFile(pdf) == anterior) << QFileInfo(pdf).size() << " bytes";
        EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("saida.pdf")});
    }
#endif
}

TEST_F(ReportProgram, EachLargeAllocationOfAPrintoutMadeToFailGivesBoxSevenOrTheWholeDocument)
{
#ifdef TQ_SEM_LIMITE_MEMORIA
    GTEST_SKIP() << "the address sanitizer's allocator cannot be replaced";
#else
    // The demo catalogue's assembly 1, figure and table, printed once with
    // every allocation, then once with each allocation of a megabyte or
    // more made to fail alone, in turn (a preloaded allocator): each run
    // ends with one box 7, the earlier file as it was and nothing beside
    // it, or, where the memory was not missed for good (a drawing read
    // again), with the whole document.  Never an invalid picture, a missing
    // page or an abort.
    tqtest::TempDir propria;
    const demo::Summary s = CatalogoDeDemonstracao(propria);
    const auto argumentos = [&](const QString& pdf, const char* idioma) {
        return QStringList{s.dataFolder, QStringLiteral("1"), QStringLiteral("P"), QStringLiteral("FT"), QStringLiteral("255"),
                           pdf, QStringLiteral("--idioma"), QLatin1String(idioma)};
    };
    const char* const idiomas[] = {"P", "E", "I"};
    QMap<QString, QString> textos;
    for (const char* idioma : idiomas) {
        const QString pdf = pasta.file(QStringLiteral("inteiro-%1.pdf").arg(QLatin1String(idioma)));
        const Resultado r = SaidaLimitada(QStringLiteral("true"), argumentos(pdf, idioma));
        ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
        textos[QLatin1String(idioma)] = TextoPdf(pdf);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TQ_FALHA_MEMORIA));
    env.insert(QStringLiteral("TQ_FALHA_ACIMA"), QStringLiteral("1000000"));
    const QByteArray anterior("%PDF-1.4 an earlier printout\n");
    int caixas = 0, inteiros = 0;
    for (int vez = 1; vez <= 40; ++vez) {
        SCOPED_TRACE(vez);
        const char* idioma = idiomas[vez % 3];
        env.insert(QStringLiteral("TQ_FALHA_VEZ"), QString::number(vez));
        const QString dir = pasta.file(QStringLiteral("v%1").arg(vez)), pdf = dir + QStringLiteral("/saida.pdf");
        QDir().mkpath(dir);
        tqtest::writeFile(pdf, anterior);
        const Resultado r = SaidaLimitada(QStringLiteral("true"), argumentos(pdf, idioma), env);
        EXPECT_FALSE(r.erros.contains(QLatin1String("terminate called"))) << r.erros.toStdString();
        if (r.codigo == 0) {
            ++inteiros;
            EXPECT_EQ(r.saida, QString());
            EXPECT_EQ(TextoPdf(pdf), textos[QLatin1String(idioma)]);
        } else {
            ++caixas;
            EXPECT_EQ(r.codigo, 1) << r.erros.toStdString();
            EXPECT_EQ(r.saida, CaixaSemMemoria(idioma));
            EXPECT_TRUE(tqtest::readFile(pdf) == anterior) << QFileInfo(pdf).size() << " bytes";
        }
        EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("saida.pdf")});
    }
    // Most of the printout's large allocations are missed for good; the
    // last runs come after the last of them.
    EXPECT_GE(caixas, 20);
    EXPECT_GE(inteiros, 3);
#endif
}

TEST_F(ReportProgram, OutOfMemoryPrintingIntoAFileInPlaceKeepsTheEarlierFile)
{
#ifdef TQ_SEM_LIMITE_MEMORIA
    GTEST_SKIP() << "the address sanitizer's shadow memory takes more address space than any limit";
#else
    // A folder that takes no new file, its file open to be written: a run
    // of a user (no power over the modes) out of memory gives one box 7 and
    // leaves the file as it was.
    const QStringList programa = SaidaDeUsuario();
    if (programa.isEmpty())
        GTEST_SKIP() << "setpriv cannot drop the capabilities here";
    tqtest::TempDir propria;
    const demo::Summary s = CatalogoDeDemonstracao(propria);
    const QByteArray anterior("%PDF-1.4 an earlier printout\n");
    for (int mb : {116, 126}) {
        SCOPED_TRACE(mb);
        const QString dir = pasta.file(QStringLiteral("c%1").arg(mb)), pdf = dir + QStringLiteral("/saida.pdf");
        QDir().mkpath(dir);
        tqtest::writeFile(pdf, anterior);
        ::chmod(QFile::encodeName(pdf).constData(), 0666);
        ::chmod(QFile::encodeName(dir).constData(), 0555);
        const Resultado r = SaidaLimitada(QStringLiteral("ulimit -v %1").arg(mb * 1024),
                                          {s.dataFolder, QStringLiteral("1"), QStringLiteral("P"), QStringLiteral("FT"),
                                           QStringLiteral("255"), pdf, QStringLiteral("--idioma"), QStringLiteral("E")},
                                          QProcessEnvironment::systemEnvironment(), programa);
        ::chmod(QFile::encodeName(dir).constData(), 0755);
        EXPECT_EQ(r.codigo, 1) << r.erros.toStdString();
        EXPECT_EQ(r.saida, CaixaSemMemoria("E"));
        EXPECT_TRUE(tqtest::readFile(pdf) == anterior) << QFileInfo(pdf).size() << " bytes";
        EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("saida.pdf")});
    }
#endif
}

TEST_F(ReportProgram, APageCanvasThatCannotBeHadWritesNoPage)
{
#ifdef TQ_SEM_LIMITE_MEMORIA
    GTEST_SKIP() << "the address sanitizer's allocator cannot be replaced";
#else
    // The JPEG pages' canvas (840 x 630 bytes of grey) made to fail alone,
    // at its first allocation: no page, black or other, is written; the
    // earlier file stays; a compressed file leaves no page folder behind.
    const auto& s = Catalogo(QStringLiteral("V"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TQ_FALHA_MEMORIA));
    env.insert(QStringLiteral("TQ_FALHA_TAMANHO"), QString::number(saida::SuperficieTela::kLargura * saida::SuperficieTela::kAltura));
    env.insert(QStringLiteral("TQ_FALHA_VEZ"), QStringLiteral("1"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), pasta.path());
    const QByteArray anterior("an earlier page");
    struct Caso {
        const char* idioma;
        const char* nome;
        bool zip;
    };
    const Caso casos[] = {{"P", "Pecas.jpg", false}, {"E", "Pecas.jpg", false}, {"I", "Pecas.ZIP", true}};
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        const QString dir = pasta.file(QStringLiteral("g%1").arg(++n)), tmp = pasta.file(QStringLiteral("t%1").arg(n));
        QDir().mkpath(dir);
        QDir().mkpath(tmp);
        env.insert(QStringLiteral("TMPDIR"), tmp);
        const QString arquivo = dir + QLatin1Char('/') + QLatin1String(c.nome);
        tqtest::writeFile(arquivo, anterior);
        QStringList argumentos{dados, QString::number(s.outputAssembly23), QStringLiteral("G"), QStringLiteral("FT"),
                               QStringLiteral("255"), arquivo, QStringLiteral("--idioma"), QLatin1String(c.idioma)};
        if (c.zip)
            argumentos << QStringLiteral("--zip");
        const Resultado r = SaidaLimitada(QStringLiteral("true"), argumentos, env);
        EXPECT_EQ(r.codigo, 1) << r.erros.toStdString();
        EXPECT_EQ(r.saida, CaixaSemMemoria(c.idioma));
        EXPECT_FALSE(r.erros.contains(QLatin1String("terminate called"))) << r.erros.toStdString();
        EXPECT_TRUE(tqtest::readFile(arquivo) == anterior);
        EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QLatin1String(c.nome)});
        // The user's temporary folder holds no file, nor a folder of the run's.
        QStringList restos;
        for (QDirIterator i(tmp, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); i.hasNext();) {
            const QFileInfo f(i.next());
            if (!f.isDir() || f.fileName().startsWith(QLatin1String("saida-")))
                restos << f.filePath();
        }
        EXPECT_EQ(restos, QStringList());
    }
#endif
}

TEST_F(ReportProgram, PagesGoingInPlaceAtALogoutAreAllNew)
{
    // A logout while the 93 JPEG pages of the demo catalogue's large figure
    // (figure and table) go in place over the pages of an earlier run: the
    // session's processes get SIGTERM and at once SIGHUP, here the moment
    // the first page to go in place (the last) is.  Every page is new and whole, nothing is
    // left beside them, and the run ends by SIGTERM.
    tqtest::TempDir propria;
    const demo::Summary s = CatalogoDeDemonstracao(propria);
    const QString dir = pasta.file(QStringLiteral("saida"));
    QDir().mkpath(dir);
    const QStringList argumentos{s.dataFolder, QString::number(s.bigFigureAssembly), QStringLiteral("G"), QStringLiteral("FT"),
                                 QStringLiteral("255"), dir + QStringLiteral("/g.jpg")};
    const Resultado r = Executa(tqtest::builtProgram(QStringLiteral("tqsaida")), argumentos);
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
    const QStringList paginas = PaginasEm(dir, QStringLiteral("g.jpg"), 93);
    ASSERT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), paginas.size());
    QList<quint64> anteriores;
    for (const QString& pagina : paginas)
        anteriores << NoDe(pagina);
    const auto novas = [&] {
        int n = 0;
        for (int k = 0; k < paginas.size(); ++k)
            n += NoDe(paginas[k]) != anteriores[k];
        return n;
    };

    QProcess p;
    p.start(tqtest::builtProgram(QStringLiteral("tqsaida")), argumentos);
    ASSERT_TRUE(p.waitForStarted());
    const pid_t pid = pid_t(p.processId());
    QElapsedTimer relogio;
    relogio.start();
    while (ExecutandoAinda(pid) && NoDe(paginas.back()) == anteriores.back() && relogio.elapsed() < 60000)
        QThread::usleep(100);
    ::kill(pid, SIGSTOP);
    while (ExecutandoAinda(pid) && !Parado(pid))
        QThread::usleep(100);
    const int antes = novas();
    ASSERT_GT(antes, 0) << "the run was not stopped while its pages went in place";
    ASSERT_LT(antes, paginas.size()) << "the run was not stopped while its pages went in place";
    // Both pending at once, as a logout leaves them: the system hands the
    // SIGHUP over first.
    ::kill(pid, SIGTERM);
    ::kill(pid, SIGHUP);
    ::kill(pid, SIGCONT);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(p.exitCode(), SIGTERM) << strsignal(p.exitCode());
    EXPECT_EQ(novas(), paginas.size());
    for (const QString& pagina : paginas)
        EXPECT_TRUE(JpegInteiro(pagina)) << pagina.toStdString();
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), paginas.size());
}

TEST_F(ReportProgram, GenerateFilesAndZip)
{
    const auto& s = Catalogo(QStringLiteral("V"));
    const QString zip = pasta.file(QStringLiteral("Pecas.ZIP"));
    const Resultado r = Saida({dados, QString::number(s.outputAssembly23), QStringLiteral("G"), QStringLiteral("F"),
                               QStringLiteral("255"), zip, QStringLiteral("--zip")});
    EXPECT_EQ(r.codigo, 0);
    // Text 32 names the archive, which exists and holds the 23 pages in order.
    EXPECT_TRUE(r.saida.contains(QStringLiteral("\"") + zip + QStringLiteral("\""))) << r.saida.toStdString();
    EXPECT_EQ(Executa(QStringLiteral("unzip"), {QStringLiteral("-tq"), zip}).codigo, 0);
    const QStringList nomes = Executa(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip}).saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(nomes.size(), 23);
    EXPECT_EQ(nomes[0], QStringLiteral("Pecas.jpg"));
    EXPECT_EQ(nomes[11], QStringLiteral("Pecas__12.jpg"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Pecas.ZIP")});
}

TEST_F(ReportProgram, MailsThePagesInOrderThroughXdgEmail)
{
    const auto& s = Catalogo(QStringLiteral("V"));
    // A stand-in xdg-email that writes its arguments, one a line.
    const QString bin = pasta.file(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QString registro = pasta.file(QStringLiteral("args.txt"));
    tqtest::writeFile(bin + QStringLiteral("/xdg-email"),
                      QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%1'\n"
                                     "[ -z \"$XDG_FAKE_SLEEP\" ] || sleep \"$XDG_FAKE_SLEEP\"\nexit ${XDG_FAKE_EXIT:-0}\n").arg(registro).toUtf8());
    QFile(bin + QStringLiteral("/xdg-email")).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::WriteOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), bin + QStringLiteral(":/usr/bin:/bin"));
    // Pages of its own: the per-user temporary folder is shared with the
    // other output tests running at the same time, and pages named in the
    // same second would be theirs too.
    env.insert(QStringLiteral("TMPDIR"), pasta.path());

    // The 23 figure pages, attached in page order.
    Resultado r = Saida({dados, QString::number(s.outputAssembly23), QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("255"),
                         QStringLiteral("-")}, env);
    EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
    QStringList args = QString::fromUtf8(tqtest::readFile(registro)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(args.size(), 46);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/CAT_TQ_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.jpg$")).match(args[1]).hasMatch());
    for (int k = 0; k < 23; ++k) {
        EXPECT_EQ(args[2 * k], QStringLiteral("--attach"));
        EXPECT_EQ(args[2 * k + 1], saida::NumeraNomeArquivo(args[1], k + 1));
        EXPECT_TRUE(QFileInfo::exists(args[2 * k + 1]));
    }

    // With the box ticked the archive alone; a failing or missing mail
    // program is reported and the run does not complete.
    r = Saida({dados, QString::number(s.outputAssembly23), QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("0"),
               QStringLiteral("-"), QStringLiteral("--zip")}, env);
    EXPECT_EQ(r.codigo, 0);
    args = QString::fromUtf8(tqtest::readFile(registro)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(args.size(), 2);
    EXPECT_TRUE(args[1].endsWith(QStringLiteral(".zip")));
    EXPECT_EQ(Executa(QStringLiteral("unzip"), {QStringLiteral("-tq"), args[1]}).codigo, 0);

    env.insert(QStringLiteral("XDG_FAKE_EXIT"), QStringLiteral("3"));
    r = Saida({dados, QString::number(s.outputAssembly23), QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("0"), QStringLiteral("-")}, env);
    EXPECT_EQ(r.codigo, 1);
    const QString falha = QStringLiteral("Erro Nº: 57\nO programa de e-mail falhou (código de saída 3 do xdg-email: uma "
                                         "ferramenta necessária não foi encontrada).\n");
    EXPECT_EQ(r.saida, falha);
    // Failing only after the wait a window gives it (5 s): with nobody at the
    // screen the run waits for the mail program's result and reports it the
    // same way.
    env.insert(QStringLiteral("XDG_FAKE_SLEEP"), QStringLiteral("6"));
    r = Saida({dados, QString::number(s.outputAssembly23), QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("0"), QStringLiteral("-")}, env);
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.saida, falha);
    env.remove(QStringLiteral("XDG_FAKE_SLEEP"));
    env.insert(QStringLiteral("PATH"), pasta.file(QStringLiteral("vazio")));
    r = Saida({dados, QString::number(s.outputAssembly23), QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("0"), QStringLiteral("-")}, env);
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.saida.startsWith(QStringLiteral("Erro Nº: 53\n"))) << r.saida.toStdString();
}

TEST_F(ReportProgram, FullDiskStopsTheRunWithOneBox)
{
    // A real full file system: a 200 KB tmpfs as the temporary folder of the
    // run, mounted in a mount namespace of its own (only where this process
    // may mount one: root with the privilege to).
    const QString disco = PastaDisco();
    if (disco.isEmpty())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    // A stand-in xdg-email, should the run ever get to the mail.
    const QString bin = pasta.file(QStringLiteral("bin"));
    QDir().mkpath(bin);
    tqtest::writeFile(bin + QStringLiteral("/xdg-email"), "#!/bin/sh\nexit 0\n");
    QFile(bin + QStringLiteral("/xdg-email")).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), bin + QStringLiteral(":/usr/bin:/bin"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), pasta.path());
    // The run's boxes, then "--" and what it left in the program's own
    // temporary folder on the disk.
    const QString script = Montagem() + QStringLiteral(" || exit 99; TMPDIR=\"$1\" \"$2\" \"$3\" \"$4\" E F 255 - $5 --idioma $6; "
                                                     "r=$?; echo --; ls -A \"$1\"/*/; exit $r");
    // The box in the language of the run, the system's reason after it.
    const struct {
        const char* idioma;
        const char* erro;
        const char* texto;
    } idiomas[] = {
        {"P", "Erro Nº", "Não foi possível gravar"},
        {"E", "Erro Nº", "No se pudo guardar"},
        {"I", "Err Nr", "Cannot write"},
    };
    for (const auto& l : idiomas) {
        for (const QString& zip : {QString(), QStringLiteral("--zip")}) {
            SCOPED_TRACE(l.idioma + zip.toStdString());
            const Resultado r = NoDisco(script, disco, {zip, QString::fromLatin1(l.idioma)}, env);
            EXPECT_EQ(r.codigo, 1) << r.saida.toStdString();
            EXPECT_EQ(r.saida.count(QString::fromUtf8(l.erro) + QLatin1Char(':')), 1) << r.saida.toStdString();
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1: 61\n%2 \"[^\"]+__\\d+\\.jpg\": ")
                                               .arg(QString::fromUtf8(l.erro), QString::fromUtf8(l.texto)) +
                                           QRegularExpression::escape(QString::fromLocal8Bit(std::strerror(ENOSPC))) + QStringLiteral("\n--\n$"))
                            .match(r.saida)
                            .hasMatch())
                << r.saida.toStdString();
        }
    }
}

TEST_F(ReportProgram, AnArchiveOnAFullDiskSaysWhyInTheRunsLanguage)
{
    // The pages on a disk with room (the run's temporary folder), the
    // archive on a full 200 KB tmpfs in a mount namespace of its own (only
    // where this process may mount one).
    const QString disco = PastaDisco();
    if (disco.isEmpty())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), pasta.path());
    const QString tmp = pasta.file(QStringLiteral("tmp"));
    QDir().mkpath(tmp);
    env.insert(QStringLiteral("TMPDIR"), tmp);
    // The run's boxes, then "--" and what it left on the disk.
    const QString script = Montagem() + QStringLiteral(" || exit 99; \"$2\" \"$3\" \"$4\" G F 255 \"$1/p.zip\" --zip --idioma $5; "
                                                     "r=$?; echo --; ls -A \"$1\"; exit $r");
    const QString zip = disco + QStringLiteral("/p.zip"), cheio = QString::fromLocal8Bit(std::strerror(ENOSPC));
    const struct {
        const char* idioma;
        QString caixa;
    } casos[] = {
        {"P", QStringLiteral("Erro Nº: 61\nNão foi possível gravar \"%1\": %2\n").arg(zip, cheio)},
        {"E", QStringLiteral("Erro Nº: 61\nNo se pudo guardar \"%1\": %2\n").arg(zip, cheio)},
        {"I", QStringLiteral("Err Nr: 61\nCannot write \"%1\": %2\n").arg(zip, cheio)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        const Resultado r = NoDisco(script, disco, {QString::fromLatin1(c.idioma)}, env);
        EXPECT_EQ(r.codigo, 1);
        EXPECT_EQ(r.saida, c.caixa + QStringLiteral("--\n"));
        // The pages went with the archive from the program's own
        // temporary folder.
        for (const QString& propria : QDir(tmp).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            EXPECT_EQ(QDir(tmp + QLatin1Char('/') + propria).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
}

// The output's file errors that reach the error box, in each language: the
// output's own words in it, the system's reason after them as it is.
TEST(ReportFiles, FileErrorsSpeakTheLanguageOfTheRun)
{
    const auto& s = Catalogo(QStringLiteral("V"));
    tqtest::TempDir pasta;
    QDir().mkpath(pasta.file(QStringLiteral("Figuras")));
    tqtest::writeFile(pasta.file(QStringLiteral("Figuras/TEXTO.jpg")), "not a picture");
    const QString pagina = pasta.file(QStringLiteral("p.jpg"));
    tqtest::writeFile(pagina, tqtest::readFile(s.dataFolder + QStringLiteral("Figuras/FIG_NV2400_01.jpg")));
    // A folder in the place of the archive: it cannot be renamed in.
    const QString ocupado = pasta.file(QStringLiteral("ocupado.zip"));
    QDir().mkpath(ocupado + QStringLiteral("/x"));
    const QString antes = Modulo::gCaminhoDados;
    Modulo::gCaminhoDados = pasta.pathSlash();
    const struct {
        const char* nome;
        long erro;
        std::function<void()> provoca;
        const char* p;
        const char* e;
        const char* i;
    } casos[] = {
        {"a missing drawing", 53, [] { saida::CarregaDesenho(QStringLiteral("NADA.jpg")); }, "Arquivo não encontrado: ",
         "No se encontró el archivo: ", "File not found: "},
        {"a drawing that is no picture", 481, [] { saida::CarregaDesenho(QStringLiteral("TEXTO.jpg")); },
         "Imagem inválida: ", "Imagen no válida: ", "Invalid picture: "},
        {"a drawing outside its folder", 75, [] { saida::CarregaDesenho(QStringLiteral("..\\fora.jpg")); },
         "Erro de acesso ao caminho/arquivo: ", "Error de acceso a la ruta o el archivo: ", "Path/File access error: "},
        {"a page gone before the archive", 53,
         [&] { saida::CompactaArquivos(pasta.file(QStringLiteral("a.zip")), {pasta.file(QStringLiteral("nada.jpg"))}); },
         "Arquivo não encontrado: ", "No se encontró el archivo: ", "File not found: "},
        {"the archive's folder missing", 76,
         [&] { saida::CompactaArquivos(pasta.file(QStringLiteral("falta/a.zip")), {pagina}); },
         "Caminho não encontrado: ", "No se encontró la ruta de acceso: ", "Path not found: "},
        {"the archive's name taken by a folder", 57, [&] { saida::CompactaArquivos(ocupado, {pagina}); },
         "Não foi possível gravar \"", "No se pudo guardar \"", "Cannot write \""},
    };
    for (const auto& c : casos) {
        for (const char* idioma : {"P", "E", "I"}) {
            SCOPED_TRACE(std::string(c.nome) + ", " + idioma);
            Modulo::gIdioma = QString::fromLatin1(idioma);
            const char* texto = *idioma == 'P' ? c.p : *idioma == 'E' ? c.e : c.i;
            try {
                c.provoca();
                ADD_FAILURE() << "no error";
            } catch (const platform::Error& e) {
                EXPECT_EQ(e.number(), c.erro);
                EXPECT_TRUE(e.description().startsWith(QString::fromUtf8(texto))) << e.description().toStdString();
            }
        }
    }
    Modulo::gIdioma = QStringLiteral("P");
    Modulo::gCaminhoDados = antes;
}

// An archive whose failure is libzip's own, with no reason of the system
// behind it (two pages of one name): the output's words in the run's
// language, none of the library's.
TEST(ReportFiles, ArchiveErrorsOfTheLibraryAreToldInTheRunsLanguage)
{
    const auto& s = Catalogo(QStringLiteral("V"));
    tqtest::TempDir pasta;
    QDir().mkpath(pasta.file(QStringLiteral("outra")));
    const QByteArray jpeg = tqtest::readFile(s.dataFolder + QStringLiteral("Figuras/FIG_NV2400_01.jpg"));
    const QString pagina = pasta.file(QStringLiteral("p.jpg")), mesmoNome = pasta.file(QStringLiteral("outra/p.jpg"));
    tqtest::writeFile(pagina, jpeg);
    tqtest::writeFile(mesmoNome, jpeg);
    const QString zip = pasta.file(QStringLiteral("a.zip"));
    const struct {
        const char* idioma;
        const char* texto;
    } casos[] = {
        {"P", "Não foi possível acrescentar \"%1\" a \"%2\": o arquivo compactado já tem um arquivo com esse nome"},
        {"E", "No se pudo añadir \"%1\" a \"%2\": el archivo comprimido ya tiene un archivo con ese nombre"},
        {"I", "Cannot add \"%1\" to \"%2\": the archive already holds a file of that name"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        Modulo::gIdioma = QString::fromLatin1(c.idioma);
        try {
            saida::CompactaArquivos(zip, {pagina, mesmoNome});
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), platform::errors::FileAlreadyExists);
            EXPECT_EQ(e.description(), QString::fromUtf8(c.texto).arg(mesmoNome, zip));
        }
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("p.jpg")});
    }
    Modulo::gIdioma = QStringLiteral("P");
}

// Whatever a run throws that is not its own error: out of memory as the run
// time's error, anything else as an internal error with no library's words,
// the system's reason after it where there is one; one box, in the run's
// language.
TEST(ReportRun, AnExceptionInARunIsToldInTheRunsLanguage)
{
    tqtest::TempDir pasta;
    const QString again = QString::fromLocal8Bit(std::strerror(EAGAIN));
    const struct {
        const char* nome;
        std::function<void()> lanca;
        long numero;
        QString p, e, i;
    } casos[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, 7, QStringLiteral("Memória insuficiente"), QStringLiteral("Memoria insuficiente"),
         QStringLiteral("Out of memory")},
        {"a library's own error", [] { throw std::runtime_error("zip_close: Write error"); }, 51, QStringLiteral("Erro interno"),
         QStringLiteral("Error interno"), QStringLiteral("Internal error")},
        {"a system error", [] { throw std::system_error(EAGAIN, std::system_category(), "thread"); }, 51,
         QStringLiteral("Erro interno: ") + again, QStringLiteral("Error interno: ") + again, QStringLiteral("Internal error: ") + again},
    };
    for (const auto& c : casos) {
        for (const char* idioma : {"P", "E", "I"}) {
            SCOPED_TRACE(std::string(c.nome) + ", " + idioma);
            CatalogoAberto cat(QStringLiteral("V"), QLatin1String(idioma));
            tqtest::FakeMessageBoxes caixas;
            tqtest::FakeSaveDialogs salvar;
            salvar.answers = {pasta.file(QStringLiteral("p.jpg"))};
            AmbienteTeste ambiente;
            saida::Saida s(ambiente);
            s.mModoSaida = QStringLiteral("G");
            s.CodigoPecaSaida = cat.s.outputAssembly23;
            s.GravadorPagina = [&](const QString&, const QByteArray&) -> int {
                c.lanca();
                return 0;
            };
            EXPECT_FALSE(s.GeraFiguraTabela(Escolha(cat.s.outputAssembly23, QStringLiteral("F"), 1)));
            ASSERT_EQ(caixas.shown.size(), 1u);
            const QString texto = *idioma == 'P' ? c.p : *idioma == 'E' ? c.e : c.i;
            EXPECT_EQ(caixas.last().text, Modulo::ObtemTexto(21) + QStringLiteral(": %1\r\n").arg(c.numero) + texto);
            EXPECT_EQ(ambiente.janela, (QStringList{QStringLiteral("off"), QStringLiteral("on")}));
        }
    }
}

TEST(ReportFiles, BadDrawingsGiveTheirErrors)
{
    const auto& s = Catalogo(QStringLiteral("V"));
    tqtest::TempDir pasta;
    QDir().mkpath(pasta.file(QStringLiteral("Figuras")));
    const QByteArray jpeg = tqtest::readFile(s.dataFolder + QStringLiteral("Figuras/FIG_NV2400_01.jpg"));
    tqtest::writeFile(pasta.file(QStringLiteral("Figuras/CORTADO.JPG")), jpeg.left(jpeg.size() / 2));
    tqtest::writeFile(pasta.file(QStringLiteral("Figuras/TEXTO.jpg")), "not a picture");
    tqtest::writeFile(pasta.file(QStringLiteral("fora.jpg")), jpeg);
    const QString antes = Modulo::gCaminhoDados;
    Modulo::gCaminhoDados = pasta.pathSlash();
    struct Caso { QString nome; long erro; };
    for (const Caso& c : {Caso{QStringLiteral("cortado.jpg"), 481}, Caso{QStringLiteral("TEXTO.jpg"), 481},
                          Caso{QStringLiteral("NADA.jpg"), 53}, Caso{QStringLiteral("..\\fora.jpg"), 75},
                          Caso{QStringLiteral("  "), 75}}) {
        SCOPED_TRACE(c.nome.toStdString());
        EXPECT_EQ(tqtest::errorNumberOf([&] { saida::CarregaDesenho(c.nome); }), c.erro);
    }
    Modulo::gCaminhoDados = antes;
}
