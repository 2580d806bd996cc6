#include "output/report/superficieimpressora.h"

#include "output/report/arquivos.h"

#include "core/textosproprios.h"
#include "platform/base/error.h"

#include <QPaintEngine>
#include <QPainter>

#include <cerrno>
#include <cstring>

namespace saida {
namespace {

// A printer failure, told in the run's language.
[[noreturn]] void FalhaImpressora(const char* portugues, const char* espanhol, const char* ingles)
{
    throw ErroDispositivo(kErroImpressora, Modulo::TextoNoIdioma(portugues, espanhol, ingles), QStringLiteral("Printer"));
}

[[noreturn]] void FalhaInicio()
{
    FalhaImpressora("Erro de impressora: a impressora não pode iniciar o documento",
                    "Error de impresora: la impresora no puede iniciar el documento",
                    "Printer error: the printer cannot start the document");
}

[[noreturn]] void FalhaEnvio()
{
    FalhaImpressora("Erro de impressora: o documento não pôde ser enviado",
                    "Error de impresora: no se pudo enviar el documento",
                    "Printer error: the document could not be sent");
}

// A PDF file that cannot be opened or written (errno `erro`): no memory for
// the writing as such; an error about something else than the file
// (`onde`: a missing folder, a name on the way that is no folder, a scratch
// folder without room) as every output file's (TextoErroArquivo); anything
// else by the file's name with the system's reason.
[[noreturn]] void FalhaArquivo(const QString& arquivo, const QString& onde, int erro)
{
    if (erro == ENOMEM)
        throw ErroDispositivo(platform::errors::OutOfMemory, platform::runTimeErrorText(platform::errors::OutOfMemory),
                              QStringLiteral("Printer"));
    const QString texto = !onde.isEmpty() ? TextoErroArquivo(arquivo, onde, erro)
                                          : Modulo::TextoNoIdioma("Não foi possível gravar o documento \"%1\": %2",
                                                                  "No se pudo guardar el documento \"%1\": %2",
                                                                  "The document \"%1\" could not be written: %2")
                                                .arg(arquivo, QString::fromLocal8Bit(std::strerror(erro)));
    throw ErroDispositivo(NumeroErroArquivo(erro), texto, QStringLiteral("Printer"));
}

}  // namespace

SuperficieImpressora::SuperficieImpressora(std::unique_ptr<QPrinter> printer, GravadorDocumento gravador)
    : m_printer(std::move(printer)), m_gravador(std::move(gravador))
{
    if (m_printer->printRange() == QPrinter::PageRange)
        m_paginas = m_printer->pageRanges();
}

bool SuperficieImpressora::Impressa(int page) const { return m_paginas.isEmpty() || m_paginas.contains(page); }

SuperficieImpressora::~SuperficieImpressora()
{
    // A job that nobody ended is dropped, never half sent: the painter ends
    // before the document goes, and nothing raised meanwhile leaves here.
    KillDoc();
}

double SuperficieImpressora::TwipsPerPixelX() const
{
    const int dpi = m_printer->resolution();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

void SuperficieImpressora::DesviaArquivo()
{
    if (m_documento)
        return;  // opened already (AbreArquivo)
    if (m_printer->outputFormat() != QPrinter::PdfFormat || m_printer->outputFileName().isEmpty())
        return;
    const QString arquivo = m_printer->outputFileName();
    auto documento = std::make_unique<ArquivoDocumento>(m_gravador);
    if (const int erro = documento->Abre(arquivo))
        FalhaArquivo(arquivo, documento->Onde(), erro);
    m_arquivo = arquivo;
    m_documento = std::move(documento);
    // The engine opens the document by name, as it would open the file.
    m_printer->setOutputFileName(m_documento->NomeMotor());
}

void SuperficieImpressora::DescartaDocumento()
{
    if (!m_documento)
        return;
    m_documento.reset();
    // A printer whose engine was abandoned (AbandonaPintor) stays active, and
    // keeps the name.
    if (m_printer->printerState() != QPrinter::Active)
        m_printer->setOutputFileName(m_arquivo);
    m_arquivo.clear();
}

void SuperficieImpressora::GravaArquivo()
{
    const QString arquivo = m_arquivo;
    const int erro = m_documento->Conclui();
    const QString onde = m_documento->Onde();
    DescartaDocumento();
    if (erro == ArquivoDocumento::kIncompleto)
        FalhaEnvio();
    if (erro != 0)
        FalhaArquivo(arquivo, onde, erro);
}

QPainter& SuperficieImpressora::Pintor()
{
    if (!m_painter) {
        if (m_finished)
            FalhaImpressora("Erro de impressora: o documento já foi encerrado",
                            "Error de impresora: el documento ya ha terminado",
                            "Printer error: the document has already ended");
        DesviaArquivo();
        std::unique_ptr<QPainter> painter;
        bool iniciado = false;
        try {
            painter = std::make_unique<QPainter>();
            iniciado = painter->begin(m_printer.get());
        } catch (...) {
            // No memory to start the engine: the document opened for it goes.
            m_painter = std::move(painter);
            AbandonaPintor();
            DescartaDocumento();
            throw;
        }
        if (!iniciado) {
            DescartaDocumento();
            FalhaInicio();
        }
        painter->setRenderHint(QPainter::TextAntialiasing, true);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        m_painter = std::move(painter);
        // Pages asked for before anything was drawn stay blank sheets.
        for (int p = 1; p < m_page; ++p)
            if (Impressa(p))
                m_printer->newPage();
    }
    return *m_painter;
}

void SuperficieImpressora::DrawText(double x, double y, const QString& text, const QFont& font, const QColor& color)
{
    if (!Impressa(m_page))
        return;
    QPainter& p = Pintor();
    p.setFont(font);
    p.setPen(color);
    p.drawText(QPointF(x, y + Metrics().ascent()), text);
}

void SuperficieImpressora::PaintPicture(const QImage& picture, double x, double y, double width, double height)
{
    if (picture.isNull() || width <= 0 || height <= 0 || !Impressa(m_page))
        return;
    Pintor().drawImage(QRectF(x, y, width, height), picture);
}

void SuperficieImpressora::NewPage()
{
    // The sheet of the painter's current page is ended only for a next page
    // that is printed.
    if (m_painter && Impressa(m_page + 1) && !m_printer->newPage())
        FalhaImpressora("Erro de impressora: a impressora recusou uma página nova",
                        "Error de impresora: la impresora rechazó una página nueva",
                        "Printer error: the printer refused a new page");
    ++m_page;
    Home();
}

void SuperficieImpressora::EndDoc()
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_painter) {
        bool ok = false;
        try {
            ok = m_painter->end();
        } catch (...) {
            // Out of memory ending the document: nothing of it is sent, and
            // the painter and the document are gone when the error leaves.
            AbandonaPintor();
            DescartaDocumento();
            throw;
        }
        m_painter.reset();
        if (!ok || m_printer->printerState() == QPrinter::Error) {
            DescartaDocumento();
            FalhaEnvio();
        }
        if (m_documento)
            GravaArquivo();
    } else {
        // Nothing was drawn: no sheet, and the file opened for the document
        // is let go as it was, with its writer and what that holds open.
        DescartaDocumento();
    }
}

void SuperficieImpressora::KillDoc() { DescartaTrabalho(false); }

void SuperficieImpressora::KillDocSemMemoria() { DescartaTrabalho(true); }

void SuperficieImpressora::DescartaTrabalho(bool semMemoria) noexcept
{
    // Called after a failure, out of memory among them, and by the
    // destructor: it never raises.  The painter ends before the document
    // goes, so that the engine never writes into a document that is gone.
    m_finished = true;
    if (m_painter) {
        if (m_documento && semMemoria) {
            // The document is dropped: the engine is not asked for its end
            // at all (writing it takes memory, and Qt's PDF engine does not
            // survive running out of it there).  What it holds open stays
            // so.
            AbandonaPintor();
        } else {
            // A printer of the system: the job is cancelled where it can be,
            // else ended.  A PDF document's engine writes its end to the
            // writer, which then drops the document.  A failure to end is
            // swallowed.
            try {
                m_printer->abort();
                m_painter->end();
            } catch (...) {
            }
            AbandonaPintor();
        }
    }
    // A PDF file is only put in place once the document is whole: the
    // document goes, and the file keeps what it had.
    try {
        DescartaDocumento();
    } catch (...) {
        m_documento.reset();
    }
}

void SuperficieImpressora::AbandonaPintor() noexcept
{
    if (!m_painter)
        return;
    // An engine still active (never ended, or raised while ending) is set
    // inactive first: ending the painter then only frees the painter's
    // state, and never asks the engine for anything again.
    if (QPaintEngine* motor = m_painter->paintEngine())
        motor->setActive(false);
    if (m_painter->isActive()) {
        try {
            m_painter->end();
        } catch (...) {
        }
    }
    m_painter.reset();
}

}  // namespace saida
