#pragma once
// The file that a document printed to a PDF file is written into, as Qt's
// PDF engine makes it.
//
// The engine opens its output by name and neither checks nor reports its
// writes.  It is given the name of a pipe (NomeMotor); a thread takes the
// bytes out of the pipe as they come and writes them to the file, each write
// checked: the first that fails is kept, and what follows is read and
// dropped, so the engine always ends.  The document is never held in
// memory: what the printout takes does not grow with its size.  A document
// past 2 GiB - 1 bytes is refused (EFBIG): one PDF file cannot address it.
//
// The file is the one the user named, a link at the name followed to the
// file it leads to, which need not exist yet: the link stays a link.  The
// document is made whole in a file of its own with no name
// (platform/posix/atomicfile.h, a file the user named), checked whole
// (pdfinteiro.h), forced to disk and only then put in place of the target,
// so that after any failure, or a program stopped at any instant, the
// earlier file is as it was and nothing is left beside it.  Where the target
// can be written but not replaced (a folder that takes no new file, a shared
// folder with the sticky bit), the whole document is copied into it, one run
// at a time (a lock on the file).

#include "output/report/pdfinteiro.h"
#include "platform/posix/atomicfile.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace saida {

// Writes a piece of a printed document to the file `arquivo`, open at `fd`,
// in place of the system's write (tests): 0 or errno.  Called from the
// writing thread.
using GravadorDocumento = std::function<int(const QString& arquivo, int fd, const char* dados, std::size_t n)>;

class ArquivoDocumento {
public:
    // Conclui's answer for a document that the engine left unfinished.
    static constexpr int kIncompleto = -1;
    // The most bytes a document may take.
    static constexpr long long kMaiorDocumento = 2147483647;

    // `maior`: the most bytes the document may take (tests).
    explicit ArquivoDocumento(GravadorDocumento gravador = {}, long long maior = kMaiorDocumento);
    ~ArquivoDocumento();
    ArquivoDocumento(const ArquivoDocumento&) = delete;
    ArquivoDocumento& operator=(const ArquivoDocumento&) = delete;

    // Opens the file for the document named `arquivo` and starts taking the
    // engine's bytes.  Returns 0 or errno: ENOENT for a missing folder and
    // ENOTDIR for a name on the way that is no folder (both named by
    // Onde()), EISDIR for a folder at the name, EINVAL for what is no
    // regular file, EACCES or EROFS for a file that may not be written,
    // EBUSY for a file that another run is writing in place, ENOMEM when the
    // writing thread cannot have its memory, EAGAIN when the system gives
    // the process no more threads (the user's limit on processes), or the
    // error of creating the file.
    int Abre(const QString& arquivo);
    // The name the engine writes the document to.
    QString NomeMotor() const;
    // The file written: the name, or the file the links there lead to.
    const QString& Destino() const { return m_destino; }
    // What the last error of Abre or Conclui is about when that is not the
    // file (platform::posix::AtomicFile::errorPath()): the missing folder or
    // the name on the way that is no folder, the scratch folder without
    // room where the document was made whole away from its target; else
    // empty.
    QString Onde() const;

    // Once the engine has ended its document: takes the rest of its bytes,
    // checks that the file holds the whole document, forces it to disk and
    // puts it in place.  Returns 0, the errno of the first failed write (or
    // of forcing or putting in place), or kIncompleto.
    int Conclui();
    // Drops the document; the target is as it was.
    void Descarta();

private:
    class Bomba;

    int Termina();

    GravadorDocumento m_gravador;
    long long m_maior;
    std::string m_alvo;  // the file written, as the system names it
    QString m_destino;
    std::string m_onde;  // what the last error is about, when not the file
    platform::posix::AtomicFile m_arquivo;
    std::unique_ptr<Bomba> m_bomba;  // goes before m_arquivo, which it writes
};

}  // namespace saida
