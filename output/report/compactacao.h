#pragma once
// The single compressed file of the file modes: a ZIP archive (through
// libzip) holding the page files at its root, in the order given, under
// their own file names.
//
// The archive is written into a file with no name beside its path
// (platform/base/atomicfile.h), libzip writing through that file's
// descriptor, and renamed over the path once complete: an older file of
// that name is replaced atomically, and a failure, or a run stopped at any
// instant, leaves it as it was and nothing behind.  An archive the user may
// write but not replace (a folder that takes no new file, a shared folder
// with the sticky bit holding another user's file) is written into once the
// new one is whole, its owner and mode kept.  Errors are
// raised as platform::Error: 53 a page file is missing, 70 permission denied,
// 61 disk full, 76 folder not found, 57 any other failure.

#include <QString>
#include <QStringList>

namespace saida {

void CompactaArquivos(const QString& sArquivoZip, const QStringList& sArquivos);

}  // namespace saida
