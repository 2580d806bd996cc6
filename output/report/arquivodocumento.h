#pragma once
// The file that a document printed to a PDF file is written into, as Qt's
// PDF engine makes it.
//
// The engine opens its output by name and neither checks nor reports its
// writes.  It is given the name of a pipe (NomeMotor); a thread of this
// object takes the bytes out of the pipe as they come and writes them to the
// file, each write checked: the first that fails is kept, and what follows
// is read and dropped, so the engine always ends.  The document is never
// held in memory: what the printout takes does not grow with its size.
//
// The file is the one the name gives, a link at the name followed to the
// file it names (platform::FollowLinks), which need not exist yet: the link
// stays a link.  It is written beside that file under a hidden name and, once
// whole and on the disk, renamed over it (platform/base/atomicfile.h), so
// that after any failure the earlier file is as it was and nothing is left
// beside it.  Where its folder takes no new file but the file itself may be
// written (a shared folder the user may not create files in), the document
// is written into the file: then only a failure once writing has begun
// touches the earlier file, which is left empty rather than half written,
// and only one run at a time writes into it (a lock on the file).

#include "platform/base/atomicfile.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace saida {

// Writes a piece of a printed document to the file `arquivo`, open at `fd`,
// in place of the system's write (tests): 0 or errno.  Called from the
// writing thread.
using GravadorDocumento = std::function<int(const QString& arquivo, int fd, const char* dados, std::size_t n)>;

class ArquivoDocumento {
public:
    // Conclui's answer for a document that the engine left unfinished.
    static constexpr int kIncompleto = -1;

    explicit ArquivoDocumento(GravadorDocumento gravador = {});
    ~ArquivoDocumento();
    ArquivoDocumento(const ArquivoDocumento&) = delete;
    ArquivoDocumento& operator=(const ArquivoDocumento&) = delete;

    // Opens the file for the document named `arquivo` and starts taking the
    // engine's bytes.  Returns 0 or errno: ENOENT or ENOTDIR for a missing
    // folder (Pasta()), EISDIR for a folder at the name, EINVAL for what is
    // no regular file, EACCES or EROFS for a file that may not be written,
    // EBUSY for a file that another run is writing in place, ELOOP for a
    // loop of links, EILSEQ for links that lead to a name no QString holds,
    // or the error of creating the file.
    int Abre(const QString& arquivo);
    // The name the engine writes the document to.
    QString NomeMotor() const;
    // The file written: the name, or the file the links there lead to.
    const QString& Destino() const { return m_destino; }
    // The folder of Destino().
    QString Pasta() const;

    // Once the engine has ended its document: takes the rest of its bytes,
    // checks that the file holds the whole document, forces it to disk and
    // puts it in place.  Returns 0, the errno of the first failed write (or
    // of forcing or renaming), or kIncompleto.
    int Conclui();
    // Drops the document: the file beside the target goes; a target being
    // written itself is left empty.
    void Descarta();

private:
    void Recebe();
    int Grava(const char* dados, std::size_t n);
    int Para();

    GravadorDocumento m_gravador;
    QString m_destino;
    platform::AtomicFile m_lado;  // the file beside the target
    int m_alvo = -1;         // the target itself, written in place
    bool m_legivel = false;  // whether the file written can be read back
    int m_leitura = -1, m_escrita = -1;  // the pipe
    int m_parada = -1;       // an eventfd: the engine is done
    std::vector<char> m_bloco;
    std::thread m_leitor;
    // Written by the thread, read once it has ended.
    int m_erro = 0;
    long long m_gravados = 0;
    bool m_tocado = false;  // whether a write was tried
};

// Whether `dados` is a whole PDF document as Qt's engine writes one: from
// "%PDF-" to "%%EOF" after the offset of its cross-reference table; the table
// at that offset, each object it lists starting where it says, and after it
// one trailer dictionary whose /Size is the table's.  A piece of the
// document lost before the trailer moves what follows it; one lost at the
// end (a write cut short) takes the trailer or its end.
bool PdfInteiro(const QByteArray& dados);
// The same for the file open at `fd` (for reading), read a piece at a time.
bool PdfInteiro(int fd);

}  // namespace saida
