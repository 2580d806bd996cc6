#pragma once
// The name of a file to write that the user chose in one of Qt's dialogs
// (the save dialog, the print dialog printing to a file), looked at before
// the dialog is accepted: what the name leads to once the links at it are
// followed, and Qt's own warning for a file the user may not write, so that
// such a file is refused while the dialog is still open rather than after
// Qt's question about replacing it.

#include <QString>

class QWidget;

namespace platform::detail {

// What the name of a file to write leads to.
enum class ChosenFile {
    None,         // no file to open: a FIFO, a device, a folder, a missing folder, a loop
    New,          // nothing yet, in a folder that exists
    NotWritable,  // a regular file the user may not write
    Writable,     // a regular file the user may write
};

// What `path` (absolute) leads to once its links are followed, worked out
// on the system's bytes.  `target` gets the name the dialog is to go on
// with: that file's, or, where no QString holds that file's name, `path`
// itself for a file that exists (never another file's name).
ChosenFile chosenFile(const QString& path, QString& target);

// Qt's own warning that `file` cannot be written and another name is to be
// chosen, in the run's language, over `dialog` and with its title.
void warnNotWritable(QWidget* dialog, const QString& file);

}  // namespace platform::detail
