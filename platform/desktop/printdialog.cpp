#include "platform/desktop/printdialog.h"

#include "platform/desktop/qttranslations.h"
#include "platform/posix/paths.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

#include <cerrno>
#include <string>
#include <sys/stat.h>

namespace platform {
namespace {

// Whether Qt's own check of a file to print to may open `path` (absolute):
// the file its links lead to is a regular file, or nothing yet in a folder
// that exists.  `target` gets the name Qt is to check: that file's, or,
// where no QString holds that file's name, `path` itself for a file that
// exists (never another file's name).  Worked out on the system's bytes.
bool isFileToOpen(const QString& path, QString& target)
{
    int error = 0;
    const std::string file = posix::followLinks(QFile::encodeName(path).toStdString(), error);
    if (error != 0)
        return false;  // a loop, or a link that cannot be read
    const QByteArray bytes = QByteArray::fromStdString(file);
    target = QFile::decodeName(bytes);
    struct stat st;
    if (QFile::encodeName(target) != bytes) {
        // A file whose name no QString holds: Qt's check may take the name
        // as chosen where that file exists (opening it creates nothing, and
        // its question about replacing the file comes); a new one is left
        // to the printer's writer, which names it by its bytes.
        target = path;
        return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }
    if (::stat(file.c_str(), &st) == 0)
        return S_ISREG(st.st_mode);
    if (errno != ENOENT)
        return false;
    posix::missingFolder(file, error);
    return error == 0;
}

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
class PrintDialogWithoutRange final : public QPrintDialog {
public:
    PrintDialogWithoutRange(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent)
    {
        if (auto* buttons = findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)) {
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
    void qtCheck()
    {
        if (!QMetaObject::invokeMethod(this, "_q_checkFields", Qt::DirectConnection))
            accept();
    }

    void checkOutputFile()
    {
        auto* field = findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!field || !field->isEnabled()) {  // printing to a printer
            qtCheck();
            return;
        }
        const QString chosen = field->text();
        // A relative name is in the home folder, as Qt's dialog sets up the
        // printer (its own check would look in the current folder).
        const QString path = QDir::isRelativePath(chosen) ? QDir::homePath() + QLatin1Char('/') + chosen : chosen;
        QString target;
        if (!isFileToOpen(path, target)) {
            field->setText(path);
            accept();
            return;
        }
        field->setText(target);
        qtCheck();
        // Still open (a name Qt refused, an overwrite declined): the name
        // stays as the user typed it.
        if (isVisible() && result() != QDialog::Accepted)
            field->setText(chosen);
    }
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
