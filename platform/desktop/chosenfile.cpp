#include "platform/desktop/chosenfile.h"

#include "platform/posix/paths.h"

#include <QFile>
#include <QMessageBox>
#include <QPrintDialog>

#include <string>
#include <sys/stat.h>

namespace platform::detail {

ChosenFile chosenFile(const QString& path, QString& target)
{
    int error = 0;
    const std::string file = posix::followLinks(QFile::encodeName(path).toStdString(), error);
    if (error != 0)
        return ChosenFile::None;  // a loop, a link refused or that cannot be read, a folder that cannot be looked at
    const QByteArray bytes = QByteArray::fromStdString(file);
    target = QFile::decodeName(bytes);
    struct stat st;
    std::string missing;
    const int writable = posix::fileToWrite(file, st, missing);
    const bool regular = S_ISREG(st.st_mode);
    if (QFile::encodeName(target) != bytes) {
        // A file whose name no QString holds: the dialog may go on with the
        // name as chosen where that file exists (opening it creates
        // nothing); a new one is left to the writer, which names it by its
        // bytes.
        target = path;
        if (!regular)
            return ChosenFile::None;
    }
    if (regular)
        return writable == 0 ? ChosenFile::Writable : ChosenFile::NotWritable;
    return writable == 0 ? ChosenFile::New : ChosenFile::None;
}

void warnNotWritable(QWidget* dialog, const QString& file)
{
    // The print dialog's text: Qt's file dialog has none of its own.
    QMessageBox::warning(dialog, dialog->windowTitle(),
                         QPrintDialog::tr("File %1 is not writable.\nPlease choose a different file name.").arg(file));
}

}  // namespace platform::detail
