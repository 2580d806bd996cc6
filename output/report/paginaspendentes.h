#pragma once
// The page files of one output (the JPEG pages of the file modes), none of
// which is put in place until every page is whole: a run that cannot write
// every page leaves every earlier page as it was.
//
// Each page's name is looked at as it comes, as the page will be written
// (platform/base/atomicfile.h, a file the user named: the links there
// followed where the system would follow them, a file the user may write,
// a folder that is there), with nothing made there that has a name, so
// that a name that cannot take a page stops the run at that page.  The
// bytes of every page go, one after the other, into a scratch file of the
// program's own (platform/posix/scratchfile.h; the first page's folder when
// the scratch folders have no room), a new one only where the next page
// would take it past the user's limit on the size of a file (ulimit -f): a
// run holds one descriptor and one hidden name at most, whatever its number
// of pages, and a run stopped at any instant before its last page, even by
// SIGKILL or a crash, leaves nothing behind (where no scratch folder can
// have unnamed files, SIGKILL or a crash may leave the scratch file there
// under its hidden name; SIGTERM, SIGINT and SIGHUP remove it).
//
// At the end, the room every page takes, in whole blocks, is looked for on
// each file system the pages go to, before the first page replaces
// anything; then the pages
// are put in place in the order they came, each as a file of its own is
// (made whole beside it and renamed over it, or copied into it where it may
// be written but not replaced), with SIGTERM, SIGINT and SIGHUP held back
// until the last.  What the system cannot tell beforehand can still stop
// the pages part-way: a quota of the user's that is full on a file system
// that reserves no room ahead, a disk that another program fills meanwhile,
// a failing disk.  The pages before the one refused are then new, that one
// (as it was; empty where it was being copied into and the copy failed) and
// the ones after it as they were.

#include "platform/posix/scratchfile.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace saida {

class PaginasPendentes {
public:
    // Keeps the page `caminho` with `bytes`.  Returns 0 or errno (the pages
    // kept before stay pending).
    int Grava(const QString& caminho, const QByteArray& bytes);
    // Puts every page in place, in the order they came.  Returns 0 or the
    // errno of the first that could not be; none is pending after it.
    int Conclui();
    // Drops every page not yet in place.
    void Descarta();
    // The description of the last error of Grava or Conclui, in the run's
    // language (TextoErroArquivo).
    const QString& TextoErro() const { return m_textoErro; }

private:
    struct Pagina {
        QString caminho;
        std::string destino;  // the file written, as the system names it
        bool noLugar;         // written into, not replaced
        std::size_t rascunho;    // the scratch file of its bytes
        qint64 inicio, tamanho;  // and where they are in it
    };

    int Falha(const QString& caminho, const QString& onde, int e);
    int Guarda(Pagina& pagina, const QByteArray& bytes);
    int CabemTodas(const std::vector<Pagina>& paginas);
    int PoeNoLugar(const Pagina& pagina);

    // Every page's bytes, one after the other, in as few files as the limit
    // on a file's size allows.
    std::vector<std::unique_ptr<platform::posix::ScratchFile>> m_rascunhos;
    qint64 m_fim = 0;  // the end of the last one
    std::vector<Pagina> m_paginas;
    QString m_textoErro;
};

}  // namespace saida
