#include "platform/desktop/printdialog.h"

#include "platform/desktop/qttranslations.h"
#include "platform/posix/paths.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPrintDialog>
#include <QPrinter>

#include <cerrno>
#include <string>
#include <sys/stat.h>

namespace platform {
namespace {

// What the name of a file to print to leads to.
enum class Target {
    None,      // no file to open: a FIFO, a device, a folder, a missing folder, a loop
    New,       // nothing yet, in a folder that exists
    Existing,  // a regular file the user may not write
    Writable,  // a regular file the user may write
};

// What `path` (absolute) leads to once its links are followed, worked out
// on the system's bytes.  `target` gets the name Qt's check and the printer
// are to have: that file's, or, where no QString holds that file's name,
// `path` itself for a file that exists (never another file's name).
Target targetOf(const QString& path, QString& target)
{
    int error = 0;
    const std::string file = posix::followLinks(QFile::encodeName(path).toStdString(), error);
    if (error != 0)
        return Target::None;  // a loop, or a link that cannot be read
    const QByteArray bytes = QByteArray::fromStdString(file);
    target = QFile::decodeName(bytes);
    struct stat st;
    std::string missing;
    const int writable = posix::fileToWrite(file, st, missing);
    const bool regular = S_ISREG(st.st_mode);
    if (QFile::encodeName(target) != bytes) {
        // A file whose name no QString holds: Qt's check may take the name
        // as chosen where that file exists (opening it creates nothing, and
        // its question about replacing the file comes); a new one is left
        // to the printer's writer, which names it by its bytes.
        target = path;
        if (!regular)
            return Target::None;
    }
    if (regular)
        return writable == 0 ? Target::Writable : Target::Existing;
    return writable == 0 ? Target::New : Target::None;
}

// The private slot of Qt's dialog that checks its fields and accepts it
// when they pass (normalized signature).
const char* g_qtCheckSlot = "_q_checkFields()";

// Qt shows the print range box of its dialog again whenever the dialog is
// shown, even with every range option off (a CUPS printer can select the
// pages itself, but printing to a file then prints them all): the box is
// hidden after each showing.
//
// Printing to a file, the name chosen is checked before Qt's own check
// runs.  Qt's check (the slot the OK button calls) opens the name to append
// and removes it when it did not exist before: through a link to a file
// still to be written it creates that file empty and removes the link, and
// on a FIFO it waits for a reader for good.  So the links at the name are
// followed here, and Qt's check, its overwrite question and the printer get
// the file they lead to: the link stays a link.  A name that is neither a
// regular file nor a new file in an existing folder (a FIFO, a socket, a
// device, a folder, a missing folder, a loop of links) is never opened: the
// dialog is accepted with the name as chosen, and printing it tells the
// user why it cannot be written before anything is drawn (the printer's
// writer refuses such a name without opening it).  Links to a new file
// whose name no QString holds are accepted as chosen too: the writer
// follows them by the system's bytes.
//
// A regular file the user may write is not opened by Qt's check either:
// its open creates the file where it is missing (O_CREAT), which the
// kernel refuses on another user's file in a shared folder with the sticky
// bit (fs.protected_regular, on by default), while the printer's writer,
// which opens an existing file without O_CREAT, writes it.  Qt's overwrite
// question, its own translated text, is asked here, and "Yes" accepts the
// dialog.  (The rest of Qt's check is about the options of a CUPS printer,
// pages per sheet with a page set, which printing to a PDF file does not
// offer.)  A file the user may not write gets Qt's check and its warning.
//
// An empty name gets Qt's check as it is: Qt's warning, and the dialog
// stays open.  Where Qt has no such slot, the OK button keeps Qt's own
// connection and none of this runs.
class PrintDialogWithoutRange final : public QPrintDialog {
public:
    PrintDialogWithoutRange(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent)
    {
        const int slot = metaObject()->indexOfSlot(g_qtCheckSlot);
        if (slot < 0)
            return;
        if (auto* buttons = findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)) {
            m_qtCheck = metaObject()->method(slot);
            QObject::disconnect(buttons, &QDialogButtonBox::accepted, this, nullptr);
            connect(buttons, &QDialogButtonBox::accepted, this, [this] { checkOutputFile(); });
        }
    }

    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (visible)
            if (QWidget* range = findChild<QWidget*>(QStringLiteral("gbPrintRange")))
                range->hide();
    }

private:
    // Qt's own check of the dialog's fields, which accepts the dialog when
    // they pass.
    void qtCheck() { m_qtCheck.invoke(this, Qt::DirectConnection); }

    void checkOutputFile()
    {
        auto* field = findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!field || !field->isEnabled()) {  // printing to a printer
            qtCheck();
            return;
        }
        const QString chosen = field->text();
        if (chosen.isEmpty()) {
            qtCheck();
            return;
        }
        // A relative name is in the home folder, as Qt's dialog sets up the
        // printer (its own check would look in the current folder).
        const QString path = QDir::isRelativePath(chosen) ? QDir::homePath() + QLatin1Char('/') + chosen : chosen;
        QString target;
        switch (targetOf(path, target)) {
        case Target::None:
            field->setText(path);
            accept();
            return;
        case Target::Writable:
            if (QMessageBox::question(this, windowTitle(),
                                      QPrintDialog::tr("%1 already exists.\nDo you want to overwrite it?").arg(target),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes) {
                field->setText(target);
                accept();
            }
            return;
        case Target::New:
        case Target::Existing:
            break;
        }
        field->setText(target);
        qtCheck();
        // Still open (a name Qt refused, an overwrite declined): the name
        // stays as the user typed it.
        if (isVisible() && result() != QDialog::Accepted)
            field->setText(chosen);
    }

    QMetaMethod m_qtCheck;
};

class QtPrintDialogs final : public PrintDialogs {
public:
    bool Show(QPrinter& printer) override
    {
        installQtTranslationsOfRun();
        return makePrintDialog(printer)->exec() == QDialog::Accepted;
    }
};

PrintDialogs* g_fakePrintDialogs = nullptr;

}  // namespace

PrintDialogs& printDialogs()
{
    static QtPrintDialogs real;
    return g_fakePrintDialogs ? *g_fakePrintDialogs : static_cast<PrintDialogs&>(real);
}

void setPrintDialogs(PrintDialogs* fake) { g_fakePrintDialogs = fake; }

void setQtCheckSlotForTesting(const char* signature) { g_qtCheckSlot = signature ? signature : "_q_checkFields()"; }

std::unique_ptr<QPrintDialog> makePrintDialog(QPrinter& printer, QWidget* parent)
{
    auto dialog = std::make_unique<PrintDialogWithoutRange>(&printer, parent);
    // No selection, no current page and no page range; printing to a file
    // stays offered.
    dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog->setOption(QAbstractPrintDialog::PrintToFile, true);
    printer.setPrintRange(QPrinter::AllPages);
    return dialog;
}

PdfPrintDialog::PdfPrintDialog(QString path, int resolution, QPageSize pageSize)
    : pdfPath(std::move(path)), dpi(resolution), paper(std::move(pageSize))
{
}

bool PdfPrintDialog::Show(QPrinter& printer)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    printer.setResolution(dpi);
    printer.setPageSize(paper);
    printer.setPageOrientation(QPageLayout::Portrait);
    return true;
}

}  // namespace platform
