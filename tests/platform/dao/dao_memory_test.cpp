// The engine running out of memory (SQLITE_NOMEM) is the run time's "Out of
// memory" (7) in the run's language, worded as every other box 7 is, never
// SQLite's English message nor a resource error.

#include "platform/base/error.h"
#include "platform/base/language.h"
#include "platform/dao/dao.h"
#include "platform/dao/daoerrors.h"

#include "support/testutil.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <utility>

using namespace platform::dao;

namespace {

QString gLetra;
QString Letra() { return gLetra; }

struct Idioma {
    const char* letra;
    const char* texto;
};
const Idioma kIdiomas[] = {{"P", "Memória insuficiente"}, {"E", "Memoria insuficiente"}, {"I", "Out of memory"}};

// The run's language for the length of a test.
struct IdiomaDoTeste {
    IdiomaDoTeste() { platform::setTextLanguageSource(Letra); }
    ~IdiomaDoTeste() { platform::setTextLanguageSource(nullptr); }
};

// What a call raised: its platform::Error's number and description.
std::pair<long, QString> ErroDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const platform::Error& e) {
        return {e.number(), e.description()};
    }
    return {0, QString()};
}

}  // namespace

TEST(DaoMemory, OutOfMemoryIsErrorSevenInTheRunsLanguage)
{
    IdiomaDoTeste idioma;
    for (const Idioma& i : kIdiomas) {
        gLetra = QLatin1String(i.letra);
        // SQLite's message, none at all, and the code of a connection that
        // could not even be made.
        for (const QString& mensagem : {QStringLiteral("out of memory"), QString()}) {
            SCOPED_TRACE(std::string(i.letra) + " " + mensagem.toStdString());
            const platform::Error e = detail::MakeError(SQLITE_NOMEM, mensagem);
            EXPECT_EQ(e.number(), 7);
            EXPECT_EQ(e.description(), QString::fromUtf8(i.texto));
        }
    }
}

TEST(DaoMemory, AQueryPastTheEnginesMemoryGivesErrorSeven)
{
    // A row of 4 MB read under a hard limit on the engine's heap that leaves
    // it 1 MB: the engine's own out of memory, raised through the layer.
    tqtest::TempDir dir;
    const QString path = dir.file(QStringLiteral("m.mdb"));
    DatabasePtr db = DBEngine::CreateDatabase(path);
    db->Execute(QStringLiteral("CREATE TABLE G (V MEMO)"));
    {
        sqlite3* bruto = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &bruto), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(bruto, "INSERT INTO G (V) VALUES (printf('%.*c', 4000000, 'x'))", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(bruto);
    }
    IdiomaDoTeste idioma;
    for (const Idioma& i : kIdiomas) {
        SCOPED_TRACE(i.letra);
        gLetra = QLatin1String(i.letra);
        const sqlite3_int64 antes = sqlite3_hard_heap_limit64(sqlite3_memory_used() + 1024 * 1024);
        const auto erro = ErroDe([&] { db->OpenRecordset(QStringLiteral("SELECT V FROM G"), dbOpenSnapshot); });
        sqlite3_hard_heap_limit64(antes);
        EXPECT_EQ(erro.first, 7) << erro.second.toStdString();
        EXPECT_EQ(erro.second, QString::fromUtf8(i.texto));
        // With its memory back, the same query reads the row.
        EXPECT_EQ(db->OpenRecordset(QStringLiteral("SELECT V FROM G"), dbOpenSnapshot)->Value(0).toString().size(), 4000000);
    }
}
