#include "output/report/paginaspendentes.h"

#include "output/report/arquivos.h"
#include "platform/base/atomicfile.h"
#include "platform/posix/paths.h"
#include "platform/posix/signals.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace saida {
namespace {

using Target = platform::AtomicFile::Target;
constexpr int kMesmasPermissoes = platform::AtomicFile::kKeepPermissions;

QString DoSistema(const std::string& caminho) { return QFile::decodeName(QByteArray::fromStdString(caminho)); }

// Reads `tamanho` bytes of `fd` at `inicio` into `bytes`: 0 or errno.
int LeTrecho(int fd, qint64 inicio, qint64 tamanho, QByteArray& bytes)
{
    bytes.resize(tamanho);
    qint64 lidos = 0;
    while (lidos < tamanho) {
        const ssize_t n = ::pread(fd, bytes.data() + lidos, std::size_t(tamanho - lidos), off_t(inicio + lidos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        lidos += n;
    }
    return 0;
}

}  // namespace

int PaginasPendentes::Falha(const QString& caminho, const QString& onde, int e)
{
    m_textoErro = TextoErroArquivo(caminho, onde, e);
    return e;
}

int PaginasPendentes::Grava(const QString& caminho, const QByteArray& bytes)
{
    Pagina pagina{caminho, {}, false, 0, 0, bytes.size()};
    {
        // The name, looked at as the page will be written, with nothing
        // made there that a crash could leave.
        platform::AtomicFile arquivo;
        if (const int e = arquivo.check(caminho))
            return Falha(caminho, arquivo.errorPath(), e);
        pagina.destino = QFile::encodeName(arquivo.target()).toStdString();
        pagina.noLugar = arquivo.writesInPlace();
    }
    if (const int e = Guarda(pagina, bytes))
        return e;
    m_paginas.push_back(std::move(pagina));
    return 0;
}

// Adds the bytes of `pagina` to the scratch files.
int PaginasPendentes::Guarda(Pagina& pagina, const QByteArray& bytes)
{
    struct rlimit limite {};
    const bool limitado = ::getrlimit(RLIMIT_FSIZE, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY;
    if (m_rascunhos.empty() || (limitado && m_fim > 0 && rlim_t(m_fim + bytes.size()) > limite.rlim_cur)) {
        auto rascunho = std::make_unique<platform::posix::ScratchFile>();
        const std::string nome = platform::posix::baseNameOf(QFile::encodeName(pagina.caminho).toStdString());
        if (const int e = rascunho->open(nome, "pages", platform::posix::folderOf(pagina.destino)))
            return Falha(pagina.caminho, DoSistema(rascunho->folderWithoutRoom()), e);
        m_rascunhos.push_back(std::move(rascunho));
        m_fim = 0;
    }
    platform::posix::ScratchFile& rascunho = *m_rascunhos.back();
    if (const int e = rascunho.write(bytes.constData(), std::size_t(bytes.size())))
        return Falha(pagina.caminho, DoSistema(rascunho.folderWithoutRoom()), e);
    pagina.rascunho = m_rascunhos.size() - 1;
    pagina.inicio = m_fim;
    m_fim += bytes.size();
    return 0;
}

// Whether each file system the pages go to has room for them all, as they
// are put in place one after the other: a page renamed over its target
// takes its room before the old page gives its own back; one copied into
// its target gives the old page's room back first.  0, or ENOSPC for the
// first page that would find no room.
int PaginasPendentes::CabemTodas(const std::vector<Pagina>& paginas)
{
    struct Disco {
        long long livre, bloco;  // bytes free, and the size of a block
    };
    std::map<dev_t, Disco> discos;
    for (const Pagina& pagina : paginas) {
        struct stat antigo {};
        const bool existe = ::stat(pagina.destino.c_str(), &antigo) == 0;
        const std::string pasta = platform::posix::folderOf(pagina.destino);
        struct stat local {};
        if (!existe && ::stat(platform::posix::folderOnTheWay(pasta).c_str(), &local) != 0)
            continue;  // told when the page is put in place
        const dev_t disco = existe ? antigo.st_dev : local.st_dev;
        auto onde = discos.find(disco);
        if (onde == discos.end()) {
            struct statvfs vfs {};
            if (::statvfs(platform::posix::folderOnTheWay(pasta).c_str(), &vfs) != 0 || vfs.f_frsize == 0)
                continue;
            const long long bloco = (long long)std::max(vfs.f_frsize, vfs.f_bsize);
            onde = discos.emplace(disco, Disco{(long long)vfs.f_bavail * (long long)vfs.f_frsize, bloco}).first;
        }
        Disco& d = onde->second;
        // A file takes whole blocks.
        const long long novo = (pagina.tamanho + d.bloco - 1) / d.bloco * d.bloco;
        const long long velho = existe ? (long long)antigo.st_blocks * 512 : 0;
        if (pagina.noLugar)
            d.livre += velho;
        d.livre -= novo;
        if (d.livre < 0)
            return Falha(pagina.caminho, {}, ENOSPC);
        if (!pagina.noLugar)
            d.livre += velho;
    }
    return 0;
}

int PaginasPendentes::PoeNoLugar(const Pagina& pagina)
{
    QByteArray bytes;
    if (const int e = LeTrecho(m_rascunhos[pagina.rascunho]->fd(), pagina.inicio, pagina.tamanho, bytes))
        return Falha(pagina.caminho, {}, e);
    platform::AtomicFile arquivo;
    int e = arquivo.open(pagina.caminho, kMesmasPermissoes, "tmp", Target::NamedByUser);
    if (e == 0)
        e = arquivo.write(bytes.constData(), std::size_t(bytes.size()));
    if (e == 0)
        e = arquivo.commit();
    return e == 0 ? 0 : Falha(pagina.caminho, arquivo.errorPath(), e);
}

int PaginasPendentes::Conclui()
{
    // A signal that would end the program while the pages are put in place
    // ends it once they all are.
    platform::posix::TerminationDeferred inteiras;
    const std::vector<Pagina> paginas = std::move(m_paginas);
    m_paginas.clear();
    int e = CabemTodas(paginas);
    for (auto pagina = paginas.begin(); e == 0 && pagina != paginas.end(); ++pagina)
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
