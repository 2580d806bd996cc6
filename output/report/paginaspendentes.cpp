#include "output/report/paginaspendentes.h"

#include "output/report/arquivos.h"
#include "platform/posix/paths.h"
#include "platform/posix/room.h"
#include "platform/posix/signals.h"

#include <QFile>

#include <cerrno>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>

namespace saida {
namespace {

QString DoSistema(const std::string& caminho) { return QFile::decodeName(QByteArray::fromStdString(caminho)); }

}  // namespace

int PaginasPendentes::Falha(const QString& caminho, const std::string& onde, int e)
{
    m_textoErro = TextoErroArquivo(caminho, DoSistema(onde), e);
    return e;
}

int PaginasPendentes::Grava(const QString& caminho, const QByteArray& bytes)
{
    Pagina pagina{caminho, m_paginas.empty() ? Alvo::NamedByUser : Alvo::NamedForUser, {}, false, 0, 0, bytes.size()};
    if (const int e = Julga(pagina))
        return e;
    if (const int e = Guarda(pagina, bytes))
        return e;
    m_paginas.push_back(std::move(pagina));
    return 0;
}

// Looks at the name of `pagina` as the page will be written, with nothing
// made there that a crash could leave, and keeps what it leads to.
int PaginasPendentes::Julga(Pagina& pagina)
{
    platform::posix::AtomicFile arquivo;
    if (const int e = arquivo.check(QFile::encodeName(pagina.caminho).toStdString(), pagina.alvo))
        return Falha(pagina.caminho, arquivo.errorPath(), e);
    pagina.destino = arquivo.target();
    pagina.noLugar = arquivo.writesInPlace();
    return 0;
}

// Adds the bytes of `pagina` to the scratch files.
int PaginasPendentes::Guarda(Pagina& pagina, const QByteArray& bytes)
{
    struct rlimit limite {};
    const bool limitado = ::getrlimit(RLIMIT_FSIZE, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY;
    if (m_rascunhos.empty() || (limitado && m_fim > 0 && rlim_t(m_fim + bytes.size()) > limite.rlim_cur)) {
        // The full one is closed, to be opened again when its pages go in
        // place; where it cannot be, it stays open.
        if (!m_rascunhos.empty())
            (void)m_rascunhos.back().arquivo->keepClosed();
        auto rascunho = std::make_unique<platform::posix::ScratchFile>();
        const std::string nome = platform::posix::baseNameOf(QFile::encodeName(pagina.caminho).toStdString());
        if (const int e = rascunho->open(nome, "pages", platform::posix::folderOf(pagina.destino)))
            return Falha(pagina.caminho, rascunho->folderWithoutRoom(), e);
        m_rascunhos.push_back({std::move(rascunho), 0});
        m_fim = 0;
    }
    Rascunho& rascunho = m_rascunhos.back();
    if (const int e = rascunho.arquivo->write(bytes.constData(), std::size_t(bytes.size())))
        return Falha(pagina.caminho, rascunho.arquivo->folderWithoutRoom(), e);
    // A write may have moved the file to another folder.
    struct stat st {};
    if (::fstat(rascunho.arquivo->fd(), &st) == 0)
        rascunho.disco = st.st_dev;
    pagina.rascunho = m_rascunhos.size() - 1;
    pagina.inicio = m_fim;
    m_fim += bytes.size();
    return 0;
}

// Whether each file system has room for the pages as they are put in
// place, the last first: a page renamed over its target takes its room
// before the old page gives its own back; one copied into its target gives
// the old page's room back first; then its bytes are cut from the scratch
// file.  0, or ENOSPC for the first page that would find no room.
int PaginasPendentes::CabemTodas(const std::vector<Pagina>& paginas)
{
    std::map<dev_t, platform::posix::DiskRoom> discos;
    // The room of the file system `disco`, looked at in `pasta` the first
    // time: every disk as it is before the first page goes in place.
    const auto espaco = [&](dev_t disco, const std::string& pasta) -> platform::posix::DiskRoom& {
        auto onde = discos.find(disco);
        if (onde == discos.end()) {
            onde = discos.emplace(disco, platform::posix::DiskRoom()).first;
            onde->second.lookAt(pasta);
        }
        return onde->second;
    };
    for (auto pagina = paginas.rbegin(); pagina != paginas.rend(); ++pagina) {
        struct stat antigo {};
        const bool existe = ::lstat(pagina->destino.c_str(), &antigo) == 0 && S_ISREG(antigo.st_mode);
        const std::string pasta = platform::posix::folderOf(pagina->destino);
        struct stat local {};
        if (!existe && ::stat(platform::posix::folderOnTheWay(pasta).c_str(), &local) != 0)
            continue;  // told when the page is put in place
        platform::posix::DiskRoom& disco = espaco(existe ? antigo.st_dev : local.st_dev, pasta);
        const long long velho = existe ? (long long)antigo.st_blocks * 512 : 0;
        if (pagina->noLugar)
            disco.give(velho);
        if (!disco.take(pagina->tamanho))
            return Falha(pagina->caminho, {}, ENOSPC);
        if (!pagina->noLugar)
            disco.give(velho);
        const Rascunho& rascunho = m_rascunhos[pagina->rascunho];
        espaco(rascunho.disco, rascunho.arquivo->folder()).giveCut(pagina->inicio + pagina->tamanho, pagina->inicio);
    }
    return 0;
}

int PaginasPendentes::PoeNoLugar(const Pagina& pagina)
{
    // The scratch files after this page's are done with.
    m_rascunhos.resize(pagina.rascunho + 1);
    platform::posix::ScratchFile& rascunho = *m_rascunhos.back().arquivo;
    if (const int e = rascunho.reopen())
        return Falha(pagina.caminho, {}, e);
    // The file judged last and no other: a link put at its name since is
    // refused, not followed.
    platform::posix::AtomicFile arquivo;
    int e = arquivo.check(pagina.destino, pagina.alvo);
    if (e == 0 && arquivo.target() != pagina.destino)
        e = EACCES;
    if (e == 0)
        e = arquivo.commitCopyOf(rascunho.fd(), off_t(pagina.inicio), off_t(pagina.tamanho));
    if (e != 0)
        return Falha(pagina.caminho, arquivo.errorPath(), e);
    // Its bytes' room is given back for the pages still to go (a scratch
    // file that cannot be cut short keeps it until the end).
    if (pagina.inicio == 0)
        m_rascunhos.pop_back();
    else
        (void)rascunho.cutTo(off_t(pagina.inicio));
    return 0;
}

int PaginasPendentes::Conclui()
{
    // A signal that would end the program while the pages are put in place
    // ends it once they all are.
    platform::posix::TerminationDeferred inteiras;
    std::vector<Pagina> paginas = std::move(m_paginas);
    m_paginas.clear();
    int e = 0;
    for (auto pagina = paginas.begin(); e == 0 && pagina != paginas.end(); ++pagina)
        e = Julga(*pagina);
    if (e == 0)
        e = CabemTodas(paginas);
    for (auto pagina = paginas.rbegin(); e == 0 && pagina != paginas.rend(); ++pagina)
        e = PoeNoLugar(*pagina);
    Descarta();
    return e;
}

void PaginasPendentes::Descarta()
{
    m_paginas.clear();
    m_rascunhos.clear();
    m_fim = 0;
}

}  // namespace saida
