#pragma once
// The page files of one output (the JPEG pages of the file modes), none of
// which is put in place until every page is whole: a run that cannot write
// every page leaves every earlier page as it was.
//
// The first page of a run is the file the user chose; the others are named
// for it.  Each page's name is looked at as it comes, as the page will be
// written (platform/posix/atomicfile.h: the links there followed where the
// system would follow them, a file the user may write, a folder that is
// there; at a page's name the user was never asked about, another user's
// link, or another user's file in a shared folder, is refused), with
// nothing made there that has a
// name, so that a name that cannot take a page stops the run at that page.
//
// The bytes of every page go, one after the other, into a scratch file of
// the program's own (platform/posix/scratchfile.h; the first page's folder
// when the scratch folders have no room), a new one only where the next
// page would take it past the user's limit on the size of a file (ulimit
// -f), the full one then closed under a hidden name in its folder: a run
// holds one scratch file open, whatever its number of pages.  A run
// stopped at any instant before its last page leaves nothing behind, apart
// from what SIGKILL or a crash leave where a scratch file has a name: the
// full scratch files under a limit on a file's size, and the scratch file
// where no folder it went to can have unnamed files (on such a file
// system, with the scratch folders full, it is in the first page's folder:
// a hidden name beginning with a dot and the first page's name, ending in
// ".pages").  SIGTERM, SIGINT and SIGHUP remove those too.
//
// At the end, before the first page replaces anything, every page's name
// is looked at again as it was the first time, and the room the pages take
// as they go in place is counted on each file system (platform/posix/
// room.h); a name that cannot take its page, or a disk without room, stops
// the run there with every page as it was.  Then the pages go in place,
// the last first, with SIGTERM, SIGINT and SIGHUP held back until the
// last: each as a file of its own is (made whole beside it and renamed over
// it, or copied straight into it where it may be written but not
// replaced), the file judged last and no other (a link put at its name
// since is refused), and the bytes of each are cut from the scratch file
// once it is in place, so that the run needs, beside the new pages, the
// room of one page more (and of the old pages until they are replaced).
// What the system cannot tell beforehand can still stop the pages part-way:
// a quota of the user's that is full on a file system that reserves no
// room ahead, a disk that another program fills meanwhile, a name changed
// between the last look and its page going in place, a failing disk.  The
// pages after the one refused are then new, that one as it was (empty where
// it was being copied into and the copy failed), and the ones before it as
// they were.  So are they where SIGKILL or a crash, which nothing holds
// back, end the run while the pages go in place, the page being put in
// place then as it was, or cut short where it was being copied into;
// where the pages' folder has no unnamed files, that page's new file may
// be left beside it under its hidden name (a dot, the page's name, a random
// word and ".tmp"), and the scratch file as said above.

#include "platform/posix/atomicfile.h"
#include "platform/posix/scratchfile.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace saida {

class PaginasPendentes {
public:
    // Keeps the page `caminho` with `bytes`.  Returns 0 or errno (the pages
    // kept before stay pending).
    int Grava(const QString& caminho, const QByteArray& bytes);
    // Puts every page in place.  Returns 0 or the errno of the first that
    // could not be; none is pending after it.
    int Conclui();
    // Drops every page not yet in place.
    void Descarta();
    // The description of the last error of Grava or Conclui, in the run's
    // language (TextoErroArquivo).
    const QString& TextoErro() const { return m_textoErro; }

private:
    using Alvo = platform::posix::AtomicFile::Target;
    struct Pagina {
        QString caminho;
        Alvo alvo;            // what the name is: the user's choice, or named for it
        std::string destino;  // the file written, as the system names it
        bool noLugar;         // written into, not replaced
        std::size_t rascunho;    // the scratch file of its bytes
        qint64 inicio, tamanho;  // and where they are in it
    };
    struct Rascunho {
        std::unique_ptr<platform::posix::ScratchFile> arquivo;
        dev_t disco;  // the file system it is on
    };

    int Falha(const QString& caminho, const std::string& onde, int e);
    int Julga(Pagina& pagina);
    int Guarda(Pagina& pagina, const QByteArray& bytes);
    int CabemTodas(const std::vector<Pagina>& paginas);
    int PoeNoLugar(const Pagina& pagina);

    // Every page's bytes, one after the other, in as few files as the limit
    // on a file's size allows.
    std::vector<Rascunho> m_rascunhos;
    qint64 m_fim = 0;  // the end of the last one
    std::vector<Pagina> m_paginas;
    QString m_textoErro;
};

}  // namespace saida
