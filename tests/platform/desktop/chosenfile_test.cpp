// The dialogs' look at the name of a file to write, as a user without
// privileges, at links in shared folders with the sticky bit: what the
// system refuses to follow is no file to write, what it follows or makes
// is.

#include "platform/desktop/chosenfile.h"

#include "support/destinonomeado.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::detail::ChosenFile;
using tqtest::Destino;

TEST(ChosenFile, ALinkInASharedFolderLeadsWhereTheSystemLeads)
{
    // Another user's link at the name is refused, also where the name
    // reaches it through a third user's link to its folder; that folder
    // link itself is followed, to an existing file and to a new one.  The
    // system itself is asked each place too.
    if (::geteuid() != 0 || tqtest::asOtherUser().isEmpty())
        GTEST_SKIP() << "no user without privileges to run as here";
    tqtest::TempDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    enum Alvo { Nenhum, ONome, OArquivo };  // the name the dialog goes on with
    const struct {
        Destino destino;
        ChosenFile escolha;
        Alvo alvo;
    } casos[] = {
        {Destino::LinkProprio, ChosenFile::Writable, OArquivo},
        {Destino::LinkAlheio, ChosenFile::None, Nenhum},
        {Destino::PastaAlheia, ChosenFile::Writable, ONome},
        {Destino::LinkPorPasta, ChosenFile::None, Nenhum},
        {Destino::NovoPorPasta, ChosenFile::New, ONome},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(tqtest::NomeDestino(c.destino));
        tqtest::ConfereComOSistema(dir.file(QStringLiteral("sistema")), c.destino, QStringLiteral("c.pdf"),
                                   c.escolha != ChosenFile::None);
        const tqtest::DestinoNomeado destino(dir.file(QStringLiteral("caso%1").arg(++n)), c.destino, QStringLiteral("c.pdf"));
        const QString esperado = c.alvo == ONome ? destino.Nome() : c.alvo == OArquivo ? destino.Alvo() : QString();
        // The answer as the user: the kind of file, twice, and 1 more where
        // the name to go on with is the one expected.
        const pid_t filho = ::fork();
        if (filho == 0) {
            if (::setresgid(tqtest::kOtherUser, tqtest::kOtherUser, tqtest::kOtherUser) != 0 ||
                ::setresuid(tqtest::kOtherUser, tqtest::kOtherUser, tqtest::kOtherUser) != 0)
                ::_exit(255);
            QString alvo;
            const ChosenFile escolha = platform::detail::chosenFile(destino.Nome(), alvo);
            ::_exit(int(escolha) * 2 + (esperado.isEmpty() || alvo == esperado ? 1 : 0));
        }
        ASSERT_GT(filho, 0);
        int estado = 0;
        ::waitpid(filho, &estado, 0);
        ASSERT_TRUE(WIFEXITED(estado));
        EXPECT_EQ(WEXITSTATUS(estado), int(c.escolha) * 2 + 1);
        destino.VerificaIntacto();
    }
}

}  // namespace
