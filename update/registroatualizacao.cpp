/*
 * Collects failed script lines in memory and appends them, framed by a header and a conclusion, as
 * one block to the log file, flushed to disk.
 */
#include "update/registroatualizacao.h"

#include "platform/posix/atomicfile.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace Atualizacao {

void RegistroAtualizacao::Falha(const QString& script, int linha, long numero, const QString& mensagem,
                                const QString& texto)
{
    // Each failure takes two lines: where it happened and which error, then the text, indented and
    // cut to 2000 characters.
    m_linhas << QStringLiteral("  %1, linha %2: erro %3: %4").arg(script).arg(linha).arg(numero).arg(mensagem)
             << QStringLiteral("      ") + texto.left(2000);
}

bool RegistroAtualizacao::Grava(const QString& cabecalho, const QString& conclusao, bool sempre)
{
    // With nothing recorded, only a call with sempre writes; skipping counts as success.
    if (m_linhas.isEmpty() && !sempre)
        return true;
    const QByteArray texto =
        (cabecalho + QLatin1Char('\n') + m_linhas.join(QLatin1Char('\n')) + (m_linhas.isEmpty() ? QString() : QStringLiteral("\n"))
         + QStringLiteral("  ") + conclusao
         + QStringLiteral("\n\n"))
            .toUtf8();
    const int fd = ::open(QFile::encodeName(m_arquivo).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = platform::posix::writeAll(fd, texto.constData(), std::size_t(texto.size())) == 0;
    // fsync runs even after a failed write, and either failure makes the result false.
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    return ok;
}

}  // namespace Atualizacao
