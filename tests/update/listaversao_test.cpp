// Version lists, the merged entries and the progress rows, without a server.
#include "update/listaversao.h"

#include "platform/base/error.h"
#include "update/progressoatualizacao.h"

#include "support/qstringprinter.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <string>

using namespace Atualizacao;

namespace {

TEST(ListaVersao, ReadsLinesWithCrLfOrBareLfAndSkipsBlankOnes)
{
    // The same checks run for each line ending, so CRLF and a bare LF must give identical entries.
    for (const char* fim : {"\r\n", "\n"}) {
        // Four physical lines: FIG with size 120, a line of three spaces, SDB with size " 7 " and
        // a fourth field "extra", and EX with size 0. The test expects the padded size to read as
        // 7 and the extra field to be ignored.
        const QString texto = QStringLiteral("FIG;Figuras\\A.JPG;120%1   %1SDB;s.sql; 7 ;extra%1EX;Prog;0%1")
                                  .arg(QLatin1String(fim));
        // The second argument is the list's name, which the error messages in the next test quote.
        const auto linhas = LeListaVersao(texto, QStringLiteral("ListVersao38.txt"));
        ASSERT_EQ(linhas.size(), 3u) << fim;
        EXPECT_EQ(linhas[0].Tipo, QStringLiteral("FIG"));
        EXPECT_EQ(linhas[0].Nome, QStringLiteral("Figuras\\A.JPG"));
        EXPECT_EQ(linhas[0].Tamanho, 120);
        EXPECT_EQ(linhas[1].Tamanho, 7);
        EXPECT_EQ(linhas[1].Linha, 3);
        EXPECT_EQ(linhas[2].Tipo, QStringLiteral("EX "));  // padded to three characters
    }
    // The largest 32-bit size.
    EXPECT_EQ(LeListaVersao(QStringLiteral("FIG;a.jpg;2147483647"), QStringLiteral("L")).at(0).Tamanho, 2147483647);
}

// Each case gives the error number and a piece of the message. A short line expects 9, and a size
// that is not a plain non-negative integer expects 13. A size above 2147483647 expects 6:
// 2147483648 is quoted as written, while the twenty-digit and 4294967297 sizes expect the word
// "grande". A list that starts with an HTML tag, even after blanks, expects 13 and "HTML".
TEST(ListaVersao, RefusesShortLinesBadSizesAndHtmlNamingListAndLine)
{
    struct Caso {
        const char* texto;
        long numero;
        const char* trecho;
    } casos[] = {
        {"FIG;a.jpg;1\r\nFIG;b.jpg\r\n", 9, "linha 2"},
        {"FIG;a.jpg;doze\r\n", 13, "\"doze\""},
        {"FIG;a.jpg;-1\r\n", 13, "\"-1\""},
        {"FIG;a.jpg;1.5\r\n", 13, "\"1.5\""},
        {"FIG;a.jpg;\r\n", 13, "linha 1"},
        {"FIG;a.jpg;99999999999999999999\r\n", 6, "grande"},
        {"FIG;a.jpg;2147483648\r\n", 6, "\"2147483648\""},   // beyond 32 bits
        {"FIG;a.jpg;4294967297\r\n", 6, "grande"},
        {"  <!DOCTYPE html><html><body>a;b;c</body></html>", 13, "HTML"},
        {"<html>\n<p>FIG;a;1</p>\n</html>\n", 13, "HTML"},
    };
    // A line of any length from the server: its box quotes only its start.
    const std::string longa = std::string(100000, 'a') + "\r\n";
    // A single line of 100000 'a' with no separators counts as too few fields (9). The description
    // must stay under 300 characters and quote only the first 80 characters, followed by U+2026
    // and the closing quote.
    try {
        LeListaVersao(QString::fromStdString(longa), QStringLiteral("ListVersao39.txt"));
        ADD_FAILURE() << "accepted a line of 100000 bytes";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 9);
        EXPECT_LT(e.description().size(), 300) << e.description().left(300).toStdString();
        EXPECT_TRUE(e.description().contains(QString(80, QLatin1Char('a')) + QChar(0x2026) + QLatin1Char('"')));
    }
    // Any case that parses is a failure. Every thrown message must name the list and contain the
    // case's fragment.
    for (const Caso& c : casos) {
        try {
            LeListaVersao(QString::fromUtf8(c.texto), QStringLiteral("ListVersao39.txt"));
            ADD_FAILURE() << "accepted: " << c.texto;
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), c.numero) << c.texto;
            EXPECT_TRUE(e.description().contains(QStringLiteral("ListVersao39.txt"))) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.trecho))) << e.description().toStdString();
        }
    }
}

// The second list names " FIGURAS\A.JPG " with blanks and in upper case. It matches the first
// list's entry, so that entry keeps index 0 and its first spelling but takes the later type JPG
// and size 30. s39.sql is new and goes to the end, giving four entries.
TEST(ListaVersao, MergesByTrimmedUpperCaseNameKeepingPlaceAndFirstSpelling)
{
    ListaEntradas lista;
    lista.Acrescenta(LeListaVersao(QStringLiteral("FIG;Figuras\\a.jpg;10\r\nSDB;s38.sql;5\r\nTXT;leia.txt;1\r\n"),
                                   QStringLiteral("ListVersao38.txt")));
    lista.Acrescenta(LeListaVersao(QStringLiteral("JPG; FIGURAS\\A.JPG ;30\nSDB;s39.sql;6\n"),
                                   QStringLiteral("ListVersao39.txt")));
    const auto& e = lista.Entradas();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].Nome, QStringLiteral("Figuras\\a.jpg"));
    EXPECT_EQ(e[0].Tipo, QStringLiteral("JPG"));
    EXPECT_EQ(e[0].Tamanho, 30);
    EXPECT_EQ(e[1].Nome, QStringLiteral("s38.sql"));
    EXPECT_EQ(e[3].Nome, QStringLiteral("s39.sql"));
    // 30 replaces 10, so the total is 42, not 52.
    EXPECT_EQ(lista.TotalTamanhos(), 30 + 5 + 1 + 6);  // the newer size only
}

// The check looks at the start of the text only. A leading U+FEFF, CR, LF and blanks are skipped,
// and the tag is matched in any case. A tag inside a script line, or on a later line, does not
// count, and an empty string is not HTML.
TEST(ListaVersao, TellsHtmlPagesFromScripts)
{
    EXPECT_TRUE(PareceHtml(QStringLiteral("\xFEFF\r\n <HTML><head>")));
    EXPECT_TRUE(PareceHtml(QStringLiteral("<!doctype html>")));
    EXPECT_FALSE(PareceHtml(QStringLiteral("E:UPDATE NOTA SET Texto = '<html>'")));
    EXPECT_FALSE(PareceHtml(QStringLiteral("B:INSERT INTO T VALUES (?1)\r\n<b>negrito</b>")));
    EXPECT_FALSE(PareceHtml(QString()));
}

// The bar is 582 pixels at 100 %. done/total is held between 0 and 1, and total 0 counts as
// finished. Pixels round half to even: 582/1164 = 0.5 gives 0, and 582/388 = 1.5 gives 2. The text
// has two decimals: 1/1164 = 0.0859 % reads "0.09 %".
TEST(ProgressoAtualizacao, RowRatioWidthAndPercentage)
{
    struct Caso {
        qint64 total, feito;
        int largura;
        const char* texto;
    } casos[] = {
        {2, 0, 0, "0.00 %"},      {2, 1, 291, "50.00 %"},   {2, 2, 582, "100.00 %"},
        {0, 0, 582, "100.00 %"},  // nothing to do is done
        {10, 50, 582, "100.00 %"},  // more bytes than listed stay at 100 %
        {3, 1, 194, "33.33 %"},   {1000, 1, 1, "0.10 %"},   {8, 1, 73, "12.50 %"},  // 72.75 -> 73
        {4, 1, 146, "25.00 %"},   {1164, 1, 0, "0.09 %"},   // 0.5 px -> 0 (half to even)
        {388, 1, 2, "0.26 %"},    // 1.5 px -> 2
    };
    // Both functions take the same (total, done) pair, so each row checks the width and the text
    // together.
    for (const Caso& c : casos) {
        EXPECT_EQ(LarguraBarraProgresso(c.total, c.feito), c.largura) << c.total << "/" << c.feito;
        EXPECT_EQ(TextoPercentual(c.total, c.feito), QString::fromUtf8(c.texto)) << c.total << "/" << c.feito;
    }
}

}  // namespace
