#include "output/report/figuras.h"

#include "core/datapath.h"
#include "output/report/arquivos.h"
#include "core/imagemdados.h"
#include "platform/base/error.h"
#include "platform/base/language.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace saida {
namespace {

// Whether a drawing that the loader gave up on failed for want of memory:
// the picture its header describes (the bulk of what decoding it takes)
// cannot be had now either.  A damaged or cut file, or one past the
// loader's limits, is no such case.
bool SemMemoriaPara(const QString& caminho)
{
    QImageReader leitor(caminho);
    const QSize tamanho = leitor.size();
    if (!tamanho.isValid() || tamanho.isEmpty() || qint64(tamanho.width()) * tamanho.height() > Modulo::kLimitePixelsImagem)
        return false;
    return QImage(tamanho, QImage::Format_RGB32).isNull();
}

// The errno of opening the drawing to read it, 0 when it opens: a drawing
// the program could not even open (no descriptor left, no permission) is
// told by the system's reason, never as a damaged picture.
int ErroAoAbrir(const QString& caminho)
{
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

}  // namespace

QImage CarregaDesenho(const QString& sArquivoFigura)
{
    const QString origem = QStringLiteral("CarregaDesenho");
    const QString nome = QStringLiteral("Figuras/") + sArquivoFigura;
    // The data folder's loader says only whether it got a picture; the name
    // is looked at first so that the error box tells what went wrong.
    const QString caminho = sArquivoFigura.trimmed().isEmpty() ? QString() : Modulo::ResolveNomeDados(nome);
    if (caminho.isEmpty())
        throw platform::Error(75, platform::runTimeErrorText(75, nome), origem);
    if (!QFileInfo(caminho).isFile())
        throw platform::Error(platform::errors::FileNotFound,
                              platform::runTimeErrorText(platform::errors::FileNotFound, nome),
                              origem);
    QImage imagem = Modulo::CarregaImagemDados(nome);
    // A drawing that could not be decoded for want of memory ends the
    // output; memory that was short only for a moment (another thread's,
    // freed since) gets the drawing read once more.
    if (imagem.isNull() && !SemMemoriaPara(caminho))
        imagem = Modulo::CarregaImagemDados(nome);
    if (imagem.isNull()) {
        if (SemMemoriaPara(caminho))
            throw std::bad_alloc();
        if (const int e = ErroAoAbrir(caminho))
            throw platform::Error(NumeroErroArquivo(e),
                                  platform::runTimeErrorText(NumeroErroArquivo(e), QStringLiteral("%1 (%2)").arg(
                                      nome, QString::fromLocal8Bit(std::strerror(e)))),
                                  origem);
        throw platform::Error(481, platform::runTimeErrorText(481, nome), origem);
    }
    return imagem;
}

}  // namespace saida
