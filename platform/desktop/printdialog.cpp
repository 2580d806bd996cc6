#include "platform/desktop/printdialog.h"

#include "platform/desktop/chosenfile.h"
#include "platform/desktop/qttranslations.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {
namespace {

// The private slot of Qt's dialog that checks its fields and accepts it
// when they pass (normalized signature).
const char* g_qtCheckSlot = "_q_checkFields()";

// Qt shows the print range box of its dialog again whenever the dialog is
// shown, even with every range option off (a CUPS printer can select the
// pages itself, but printing to a file then prints them all): the box is
// hidden after each showing.
//
// The OK button calls checkOutputFile in place of Qt's check of the fields
// (its private slot), and checkOutputFile calls Qt's check in turn for a
// printer, an empty name and a new file (printdialog.h tells what is
// checked and why).  The rest of Qt's check is about the options of a CUPS
// printer (pages per sheet with a page set), which printing to a PDF file
// does not offer: nothing is lost where a file is accepted without it.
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
        switch (detail::chosenFile(path, target)) {
        case detail::ChosenFile::None:
            // Accepted as chosen: the printer's writer tells the user why
            // it cannot be written, before anything is drawn.
            field->setText(path);
            accept();
            return;
        case detail::ChosenFile::Writable:
            if (QMessageBox::question(this, windowTitle(),
                                      QPrintDialog::tr("%1 already exists.\nDo you want to overwrite it?").arg(target),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes) {
                field->setText(target);
                accept();
            }
            return;
        case detail::ChosenFile::NotWritable:
            detail::warnNotWritable(this, target);
            return;
        case detail::ChosenFile::New:
            break;
        }
        field->setText(target);
        qtCheck();
        // Still open (a name Qt refused): the name stays as the user typed
        // it.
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
