// tqcompare and tqcart as programs on a demo fixture: the rows printed,
// filters, orders and languages, the comparison table dropped afterwards;
// the cart file written through the export writer, an error leaving OUT as
// it was.

#include "comparison/exportacaolista.h"
#include "platform/base/codepage.h"
#include "platform/dao/dao.h"
#include "support/demofixture.h"
#include "support/destinonomeado.h"
#include "support/qstringprinter.h"
#include "support/testutil.h"
#include "tools/demo/demo.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

struct Resultado {
    int code;
    QString out, err;
};

Resultado Start(const QString& program, const QStringList& args, const QStringList& asUser = {})
{
    QProcess p;
    if (asUser.isEmpty())
        p.start(tqtest::builtProgram(program), args);
    else
        p.start(asUser.front(), asUser.mid(1) << tqtest::builtProgram(program) << args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

class ComparisonTools : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new tqtest::TempDir;
        s_summary = &tqtest::DemoFixture(QStringLiteral("V"));
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
    }
    QStringList AuxiliaryTables() const
    {
        auto ws = platform::dao::DBEngine::CreateWorkspace(QStringLiteral("t"));
        auto db = ws->OpenDatabase(s_summary->auxiliaryFile, false, true);
        QStringList names;
        for (const auto& t : db->TableDefs())
            names << t.Name();
        ws->Close();
        return names;
    }
    static tqtest::TempDir* s_dir;
    static const demo::Summary* s_summary;
};
tqtest::TempDir* ComparisonTools::s_dir = nullptr;
const demo::Summary* ComparisonTools::s_summary = nullptr;

TEST_F(ComparisonTools, TqcomparePrintsTheListsRowsAndDropsTheTable)
{
    const demo::Summary& s = *s_summary;
    const QString a = QString::number(s.comparisonFirst), b = QString::number(s.comparisonSecond);
    Resultado all = Start(QStringLiteral("tqcompare"), {s.dataFolder, a, b, QStringLiteral("2")});
    ASSERT_EQ(all.code, 0) << all.err.toStdString();
    QStringList lines = all.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[0], QStringLiteral("CodigoComponente\tNumeroEmpresaComponente\tDescricaoComponente\tQuantidadeComponente1\t"
                                       "QuantidadeComponente2\tImagensGrid\tIguais"));
    EXPECT_TRUE(all.out.contains(QStringLiteral("%1\t").arg(s.cmpTenths) + QStringLiteral("0730 ")));
    EXPECT_TRUE(all.out.contains(QStringLiteral("\tGRAXA DE MONTAGEM (KG)\t0.3\t0.3\t\\r  \t1\n")));
    EXPECT_TRUE(all.out.contains(QStringLiteral("\tPROTETOR D'ÁGUA DO EIXO PILOTO\t1\t1\t\\r  \t1\n")));

    Resultado equal = Start(QStringLiteral("tqcompare"), {s.dataFolder, a, b, QStringLiteral("1"), QStringLiteral("DescricaoComponente"),
                                                    QStringLiteral("--lang"), QStringLiteral("I")});
    ASSERT_EQ(equal.code, 0) << equal.err.toStdString();
    lines = equal.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines[1].contains(QStringLiteral("ASSEMBLY GREASE (KG)")));
    EXPECT_TRUE(lines[7].contains(QStringLiteral("THRUST WASHER")));

    Resultado different = Start(QStringLiteral("tqcompare"), {s.dataFolder, a, b});
    EXPECT_EQ(different.out.count(QLatin1Char('\n')), 8);
    EXPECT_EQ(AuxiliaryTables().filter(QStringLiteral("Cmp_")), QStringList());

    EXPECT_EQ(Start(QStringLiteral("tqcompare"), {s.dataFolder, a}).code, 2);
    const Resultado none = Start(QStringLiteral("tqcompare"), {s_dir->path(), a, b});
    EXPECT_EQ(none.code, 1);
    EXPECT_TRUE(none.err.startsWith(QStringLiteral("Error 53:")));
}

TEST_F(ComparisonTools, TqcartWritesTheCartThroughTheExportWriter)
{
    const demo::Summary& s = *s_summary;
    const QString out = s_dir->file(QStringLiteral("lista.txt"));
    Resultado r = Start(QStringLiteral("tqcart"), {s.dataFolder, out, QStringLiteral("COM:%1:3").arg(s.cmpLongDescription),
                                             QStringLiteral("COM:%1:2:op").arg(s.cmpApostrophe), QStringLiteral("COM:%1:5").arg(s.cmpLongDescription),
                                             QStringLiteral("JRE:%1:1").arg(s.suggestionKitOfAssembly), QStringLiteral("PCA:%1:1").arg(s.comparisonFirst)});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString text = platform::fromWindows1252(tqtest::readFile(out));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 8) << "title, empty line, header, four rows and the end";
    EXPECT_EQ(lines[0], QStringLiteral("Razovovu TQ - Vizureru     3.2     15-MAR-2024 R2"));
    EXPECT_TRUE(lines[3].contains(QStringLiteral("PROTETOR D'ÁGUA DO EIXO PILOTO")));
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral("op")));
    EXPECT_EQ(lines[4].mid(31, 51), QStringLiteral("ENGRENAGEM DE ACIONAMENTO DA BOMBA DE ÓLEO COM CUBO"));
    EXPECT_EQ(lines[4].mid(82, 10), QStringLiteral("         5")) << "the larger quantity";
    for (int i = 2; i < 7; ++i)
        EXPECT_EQ(lines[i].size(), 115);
    EXPECT_EQ(AuxiliaryTables().filter(QStringLiteral("Lista_")), QStringList());

    // An unknown item: an error, and the file as it was.
    const QByteArray before = tqtest::readFile(out);
    r = Start(QStringLiteral("tqcart"), {s.dataFolder, out, QStringLiteral("COM:1:1")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Error 3021:"))) << r.err.toStdString();
    EXPECT_EQ(tqtest::readFile(out), before);
    EXPECT_EQ(Start(QStringLiteral("tqcart"), {s.dataFolder, out, QStringLiteral("COM:x")}).code, 2);

    // A dangling link into a missing folder: the error names the folder,
    // and nothing is made.
    const QString pendente = s_dir->file(QStringLiteral("dang-missing"));
    ASSERT_TRUE(QFile::link(QStringLiteral("nowhere/x.txt"), pendente));
    r = Start(QStringLiteral("tqcart"), {s.dataFolder, pendente, QStringLiteral("COM:%1:3").arg(s.cmpLongDescription)});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, QStringLiteral("Error 76: Caminho não encontrado: %1/nowhere (%2)\n")
                         .arg(QFileInfo(s_dir->path()).canonicalFilePath(), QString::fromLocal8Bit(std::strerror(ENOENT))));
    EXPECT_FALSE(QFileInfo::exists(s_dir->file(QStringLiteral("nowhere"))));
    QFile::remove(pendente);

    // No items: the title and the header, no rows.
    r = Start(QStringLiteral("tqcart"), {s.dataFolder, out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList empty = platform::fromWindows1252(tqtest::readFile(out)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(empty.size(), 4) << "title, empty line, header and the end";
    EXPECT_EQ(empty[0], lines[0]);
    EXPECT_EQ(empty[2], lines[2]);
    EXPECT_EQ(AuxiliaryTables().filter(QStringLiteral("Lista_")), QStringList());
}

TEST_F(ComparisonTools, TqcartAsAUserWritesTheFileTheNameLeadsTo)
{
    // The cart list's text file of a user without privileges, named
    // through a link, a dangling link or a chain of links across folders,
    // or another user's file every user may write in a shared folder with
    // the sticky bit or in a folder that takes no new file, or a new file
    // reached through a third user's link to such a shared folder: the list
    // goes into the file the name leads to (the links stay links), written
    // in place where it cannot be replaced, and nothing is left beside it.
    const QStringList usuario = tqtest::asOtherUser();
    if (usuario.isEmpty())
        GTEST_SKIP() << "no user without privileges to run as here";
    tqtest::TempDir pasta;
    ::chmod(QFile::encodeName(pasta.path()).constData(), 0755);
    // The user's own data folder: the cart is a table of its auxiliary
    // database.
    const QString dados = pasta.file(QStringLiteral("dados"));
    QDir().mkpath(dados);
    for (const QString& banco : {s_summary->catalogueFile, s_summary->auxiliaryFile}) {
        const QString copia = dados + QLatin1Char('/') + QFileInfo(banco).fileName();
        ASSERT_TRUE(QFile::copy(banco, copia));
        ::chown(QFile::encodeName(copia).constData(), tqtest::kOtherUser, tqtest::kOtherUser);
    }
    ::chown(QFile::encodeName(dados).constData(), tqtest::kOtherUser, tqtest::kOtherUser);
    const QString item = QStringLiteral("COM:%1:3").arg(s_summary->cmpLongDescription);
    const QString propria = dados + QStringLiteral("/lista.txt");
    const Resultado referencia = Start(QStringLiteral("tqcart"), {dados, propria, item}, usuario);
    ASSERT_EQ(referencia.code, 0) << referencia.err.toStdString();
    const QByteArray lista = tqtest::readFile(propria);
    ASSERT_TRUE(lista.contains("ENGRENAGEM DE ACIONAMENTO"));

    int n = 0;
    for (const tqtest::Destino d : {tqtest::Destino::LinkExistente, tqtest::Destino::LinkPendente, tqtest::Destino::Cadeia,
                                    tqtest::Destino::Pegajosa, tqtest::Destino::Fechada, tqtest::Destino::LinkProprio,
                                    tqtest::Destino::PastaAlheia, tqtest::Destino::NovoPorPasta}) {
        SCOPED_TRACE(tqtest::NomeDestino(d));
        if (d == tqtest::Destino::PastaAlheia || d == tqtest::Destino::NovoPorPasta)
            tqtest::ConfereComOSistema(pasta.file(QStringLiteral("sistema%1").arg(n)), d, QStringLiteral("c.txt"), true);
        const tqtest::DestinoNomeado destino(pasta.file(QStringLiteral("caso%1").arg(++n)), d, QStringLiteral("c.txt"));
        const Resultado r = Start(QStringLiteral("tqcart"), {dados, destino.Nome(), item}, usuario);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(tqtest::readFile(destino.Alvo()), lista);
        destino.VerificaEscrito();
    }

    // Another user's link in a shared folder with the sticky bit at the
    // name, to the user's own file, also where the name reaches it through
    // a third user's link to that folder: refused as the system refuses it,
    // in each language, the file as it was.  (As the name's folder, above,
    // the system follows it, and so does the run.)
    const struct {
        tqtest::Destino destino;
        const char* idioma;
        const char* texto;
    } recusados[] = {
        {tqtest::Destino::LinkAlheio, "P", "Permissão negada"},
        {tqtest::Destino::LinkAlheio, "I", "Permission denied"},
        {tqtest::Destino::LinkPorPasta, "P", "Permissão negada"},
    };
    for (const auto& c : recusados) {
        SCOPED_TRACE(tqtest::NomeDestino(c.destino));
        tqtest::ConfereComOSistema(pasta.file(QStringLiteral("sistema%1").arg(n)), c.destino, QStringLiteral("c.txt"), false);
        const tqtest::DestinoNomeado destino(pasta.file(QStringLiteral("caso%1").arg(++n)), c.destino, QStringLiteral("c.txt"));
        const Resultado r =
            Start(QStringLiteral("tqcart"), {dados, destino.Nome(), item, QStringLiteral("--lang"), QLatin1String(c.idioma)}, usuario);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, QStringLiteral("Error 70: %1: %2 (%3)\n")
                             .arg(QString::fromUtf8(c.texto), destino.Nome(), QString::fromLocal8Bit(std::strerror(EACCES))));
        destino.VerificaIntacto();
    }

    // Into a folder that takes no new file, with no scratch folder that has
    // room for the list to be made whole in first (a preloaded library
    // fills their disks): the disk-full error names the folder without
    // room, and the file is as it was.
    {
        const tqtest::DestinoNomeado destino(pasta.file(QStringLiteral("cheio")), tqtest::Destino::Fechada, QStringLiteral("c.txt"));
        const QByteArray antes = tqtest::readFile(destino.Alvo());
        const QString cache = pasta.file(QStringLiteral("cache"));
        QDir().mkpath(cache);
        ::chown(QFile::encodeName(cache).constData(), tqtest::kOtherUser, tqtest::kOtherUser);
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
        qputenv("LD_PRELOAD", TQ_FULL_FOLDER);
        qputenv("TQ_FULL_FOLDERS", QFile::encodeName(cache + QStringLiteral(":/var/tmp")));
        const Resultado r = Start(QStringLiteral("tqcart"), {dados, destino.Nome(), item, QStringLiteral("--lang"), QStringLiteral("I")}, usuario);
        for (const char* v : {"XDG_CACHE_HOME", "LD_PRELOAD", "TQ_FULL_FOLDERS"})
            qunsetenv(v);
        EXPECT_NE(r.code, 0);
        EXPECT_TRUE((r.out + r.err).contains(QStringLiteral("61")) &&
                    (r.out + r.err).contains(QStringLiteral("/var/tmp (%1)").arg(QString::fromLocal8Bit(std::strerror(ENOSPC)))))
            << (r.out + r.err).toStdString();
        EXPECT_EQ(tqtest::readFile(destino.Alvo()), antes);
        EXPECT_EQ(tqtest::NomesEm(cache), QStringList());
    }
    EXPECT_EQ(tqtest::NomesEm(dados), (QStringList{QStringLiteral("DAZADIZEAUX.MDB"), QFileInfo(s_summary->catalogueFile).fileName(),
                                                   QStringLiteral("lista.txt")}));
}

}  // namespace
