#pragma once
// The print dialog behind an interface: the program shows Qt's print dialog
// (the CUPS printers and Qt's own "Print to PDF", which is the only way to
// print on a machine without a printer); tests install a recording fake, and
// headless tools a dialog that always answers with a PDF file.  Same pattern
// as messagebox.h.
//
// The dialog works on a printer the caller made (QPrinter::HighResolution):
// it chooses the printer, the paper and the copies.  Printing only a
// selection, the current page and a page range are not offered: the dialog
// of makePrintDialog hides them.  (Qt's own dialog shows "Pages from ... to"
// even when the page range option is off, leaving the range to the CUPS
// server, and printing to a PDF file would then print every page.)  A
// printer that comes back with a page range anyway (QPrinter::PageRange) is
// printed with that range (output/report/superficieimpressora.h).
//
// Printing to a file, the dialog checks the name chosen before Qt's own
// check (the slot its OK button calls) opens it.  Qt's check opens the name
// to append and removes it when it did not exist before: through a link to
// a file still to be written it would create that file empty and remove the
// link, and on a FIFO it would wait for a reader for good.  So the links at
// the name are followed (chosenfile.h), and Qt's check, its overwrite
// question and the printer get the file they lead to: a link stays a link.
// A name that is no regular file and no new file in an existing folder (a
// FIFO, a socket, a device, a folder, a missing folder, a loop of links) is
// never opened: the dialog is accepted with that name, and the printer's
// writer refuses it with the program's own error before anything is drawn.
// Links to a new file whose name no QString holds are accepted as chosen
// too: the writer follows them by the system's bytes.  A regular file the
// user may write is not opened either: Qt's open creates the file where it
// is missing (O_CREAT), which the kernel refuses on another user's file in a
// shared folder with the sticky bit (fs.protected_regular), while the
// printer's writer, which opens an existing file without O_CREAT, writes
// it; the dialog asks Qt's own overwrite question about it, and "Yes"
// accepts.  A regular file the user may not write gets Qt's warning that it
// is not writable, as the save dialog gives it, the dialog staying open.  An
// empty name gets Qt's own warning, the dialog staying open.  A Qt without
// the private slot of its check keeps its own check on the OK button, and
// none of this is done.

#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <memory>

class QPrintDialog;
class QPrinter;
class QWidget;

namespace platform {

class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // Shows the dialog for `printer`.  True when the user chose to print (the
    // printer is then set up as chosen), false when the user cancelled.
    virtual bool Show(QPrinter& printer) = 0;
};

PrintDialogs& printDialogs();
void setPrintDialogs(PrintDialogs* fake);

// Tests only: the dialogs made afterwards look for Qt's private slot
// `signature` (normalized) as the check of their fields, in place of
// "_q_checkFields()"; a name Qt has not plays a Qt without that slot.
// nullptr goes back to Qt's name.
void setQtCheckSlotForTesting(const char* signature);

// Qt's print dialog as the program shows it, for `printer`: without the
// print range box (all pages, selection, current page, page range).
std::unique_ptr<QPrintDialog> makePrintDialog(QPrinter& printer, QWidget* parent = nullptr);

// A dialog that never shows anything: it answers "print" with a PDF printer
// writing `pdfPath` at `dpi` dots per inch on `paper` (portrait; the caller
// turns the page).  Used by the headless tools and as the tests' oracle.
class PdfPrintDialog : public PrintDialogs {
public:
    PdfPrintDialog(QString pdfPath, int dpi = 600, QPageSize paper = QPageSize(QPageSize::A4));
    bool Show(QPrinter& printer) override;

    QString pdfPath;
    int dpi;
    QPageSize paper;
};

}  // namespace platform
