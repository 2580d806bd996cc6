#pragma once
// Whether a file holds a whole PDF document as Qt's engine writes one, the
// check a printed document passes before it takes its file's name: from
// "%PDF-" to "%%EOF" after the offset of its cross-reference table; the
// table at that offset, each object it lists starting where it says, and
// after it one trailer dictionary whose /Size is the table's.  A piece of
// the document lost before the trailer moves what follows it; one lost at
// the end (a write cut short) takes the trailer or its end.

#include <QByteArray>

namespace saida {

bool PdfInteiro(const QByteArray& dados);
// The same for the file open at `fd` (for reading), read a window at a
// time: the document is never in memory whole.
bool PdfInteiro(int fd);

}  // namespace saida
