#pragma once
// The printer surface: a QPainter on a high-resolution QPrinter that the
// print dialog has set up.  Coordinates are printer pixels with their origin
// at the printable area's top-left corner.
//
// The print job starts at the first drawing, so an output in which nothing
// is drawn prints no sheet.  NewPage ends the sheet and starts the next one;
// EndDoc ends the job and sends it (with nothing drawn, a PDF file opened
// for it is let go as it was, its writer and descriptors with it); KillDoc
// drops the job: a printer that can cancel it prints nothing, and a PDF
// file keeps what it had.  KillDoc never raises (it runs in the handlers of
// failures and in the destructor): the painter is done with before the
// document goes, and the engine ends; a printer's job that fails to end is
// dropped all the same.  KillDocSemMemoria is KillDoc for a failure known to
// be out of memory (the handler that caught it says so): the PDF engine of
// a file is then never asked to write the document's end (that takes memory
// the failure may have used up), and keeps its output open.  An EndDoc that
// fails has dropped the job when its error leaves it.
// Page counts from 1.  A printer that cannot start the job or a page raises
// ErroDispositivo 482 ("Printer error").
//
// A printer that prints to a PDF file (PdfFormat with an output file name:
// Qt's "Print to File", the headless tools) does not write the file as Qt
// would: its PDF engine neither checks nor reports its writes, and would
// leave a cut document, or empty an older file of that name, on a full disk.
// The engine writes into an ArquivoDocumento (arquivodocumento.h): every
// write checked as it comes, the document checked whole at EndDoc, forced to
// disk and put in place then, so the file is the whole document or, after
// any failure or a program stopped at any instant, the file that was there
// before.  A link at the name stays a link: the file it points to is the
// one written.
//
// The file is opened at the first drawing, or before it by AbreArquivo (the
// print path opens it as soon as the dialog is accepted).  A folder that is
// missing raises "Path not found" (76) naming it (a name on the way that is
// no folder, the same with the system's reason); no memory for the writing
// raises "Out of memory" (7); a file that can be
// neither replaced nor written raises the file's error (NumeroErroArquivo of
// arquivos.h: 70 permission denied or read-only, 57 for a folder at the
// name, ...) naming the file, with the system's reason.  A document that
// cannot be written to the file raises the same for its errno (61 disk
// full, 57 device I/O error, ...); one that the engine could not end whole
// raises 482.  The texts are in the run's language.
//
// A printer set to a page range (QPrinter::PageRange, its pageRanges()) gets
// only the pages of the range: the layouts draw every page as always, and
// the drawing of a page outside the range goes nowhere.

#include "output/report/arquivodocumento.h"
#include "output/report/superficie.h"

#include <QPageRanges>
#include <QPrinter>

#include <memory>

class QPainter;

namespace saida {

class SuperficieImpressora final : public Superficie {
public:
    // `gravador` writes the pieces of the PDF file of a print to a file;
    // empty: the system's write.
    explicit SuperficieImpressora(std::unique_ptr<QPrinter> printer, GravadorDocumento gravador = {});
    ~SuperficieImpressora() override;

    void PaintPicture(const QImage& picture, double x, double y, double width, double height) override;
    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override;
    void KillDocSemMemoria() override;
    int Page() const override { return m_page; }
    double TwipsPerPixelX() const override;

    // Printing to a PDF file: opens the file now rather than at the first
    // drawing, so that a name that cannot be written is told before any
    // work is done for the document; raises the file's failure as the first
    // drawing would.  Nothing for a printer.
    void AbreArquivo() { DesviaArquivo(); }

    QPrinter& Printer() { return *m_printer; }
    // Whether the job has started (something was drawn).
    bool Iniciado() const { return m_painter != nullptr; }

protected:
    void DrawText(double x, double y, const QString& text, const QFont& font, const QColor& color) override;
    QPaintDevice* MeasureDevice() override { return m_printer.get(); }

private:
    QPainter& Pintor();
    // Whether page `page` goes to the printer.
    bool Impressa(int page) const;
    // Printing to a PDF file: opens the file and points the engine to it
    // (once); raises the file's failure.
    void DesviaArquivo();
    // Puts the finished document in place; raises its failure.
    void GravaArquivo();
    // Drops the document; the printer names the file again.
    void DescartaDocumento();
    // KillDoc; `semMemoria`: after running out of memory.
    void DescartaTrabalho(bool semMemoria) noexcept;
    // Forgets the painter without asking its engine for anything more (the
    // document is dropped): never raises.
    void AbandonaPintor() noexcept;

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QPageRanges m_paginas;  // empty: every page
    int m_page = 1;
    bool m_finished = false;
    GravadorDocumento m_gravador;
    QString m_arquivo;  // the PDF file being printed, as the printer names it; empty: none
    std::unique_ptr<ArquivoDocumento> m_documento;
};

// The error number of a printer that fails.
constexpr long kErroImpressora = 482;

}  // namespace saida
