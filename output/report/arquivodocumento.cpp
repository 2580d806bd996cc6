#include "output/report/arquivodocumento.h"

#include "platform/posix/uniquefd.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace saida {

using platform::posix::UniqueFd;

namespace {

// A thread's stack mapped by the program, its lowest page a guard against an
// overflow, as in the system's own stacks.  Unmapped when it goes.
class PilhaMapeada {
public:
    PilhaMapeada() = default;
    ~PilhaMapeada()
    {
        if (m_inicio != MAP_FAILED)
            ::munmap(m_inicio, m_tamanho);
    }
    PilhaMapeada(const PilhaMapeada&) = delete;
    PilhaMapeada& operator=(const PilhaMapeada&) = delete;

    // Maps `tamanho` bytes (whole pages of `pagina` bytes) with the guard
    // page: false where they cannot be had.
    bool Mapeia(std::size_t tamanho, std::size_t pagina)
    {
        void* inicio = ::mmap(nullptr, tamanho, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
        if (inicio == MAP_FAILED)
            return false;
        m_inicio = inicio;
        m_tamanho = tamanho;
        m_guarda = pagina;
        return ::mprotect(inicio, pagina, PROT_NONE) == 0;
    }
    // What the thread may use: the pages above the guard.
    void* Uso() const { return static_cast<char*>(m_inicio) + m_guarda; }
    std::size_t TamanhoUso() const { return m_tamanho - m_guarda; }

private:
    void* m_inicio = MAP_FAILED;
    std::size_t m_tamanho = 0;
    std::size_t m_guarda = 0;
};

// A thread on a stack of the program's, joined when it goes if it was not
// before: the thread must have been told to end.
class Fio {
public:
    Fio() = default;
    ~Fio() { Junta(); }
    Fio(const Fio&) = delete;
    Fio& operator=(const Fio&) = delete;

    // Starts `corre(argumento)` on `pilha`: 0 or pthread's error, ENOMEM
    // where its attributes cannot be had.
    int Inicia(const PilhaMapeada& pilha, void* (*corre)(void*), void* argumento)
    {
        pthread_attr_t atributos;
        if (::pthread_attr_init(&atributos) != 0)
            return ENOMEM;
        int erro = ::pthread_attr_setstack(&atributos, pilha.Uso(), pilha.TamanhoUso());
        if (erro == 0)
            erro = ::pthread_create(&m_fio, &atributos, corre, argumento);
        ::pthread_attr_destroy(&atributos);
        m_ativo = erro == 0;
        return erro;
    }
    bool Ativo() const { return m_ativo; }
    // Waits for the thread to end.
    void Junta()
    {
        if (m_ativo)
            ::pthread_join(m_fio, nullptr);
        m_ativo = false;
    }

private:
    pthread_t m_fio{};
    bool m_ativo = false;
};

}  // namespace

// The pipe between the engine and the file: the engine writes into one end;
// a thread reads the other and hands each piece to `m_destino`, until the
// engine is done (the event `m_parada`).
class ArquivoDocumento::Bomba {
public:
    // Writes a piece to the file: 0 or errno.
    using Destino = std::function<int(const char* dados, std::size_t n)>;

    ~Bomba() { Para(); }

    // Makes the pipe and starts the thread: 0 or errno, ENOMEM where the
    // thread's stack or the buffer cannot be had, EAGAIN where the system
    // gives the process no more threads (the user's limit on processes).
    int Inicia(Destino destino, long long maior)
    {
        m_destino = std::move(destino);
        m_maior = maior;
        int tubo[2];
        m_parada.reset(::eventfd(0, EFD_CLOEXEC));
        if (!m_parada || ::pipe2(tubo, O_CLOEXEC) != 0)
            return errno;
        m_leitura.reset(tubo[0]);
        m_escrita.reset(tubo[1]);
        ::fcntl(m_leitura.get(), F_SETFL, O_NONBLOCK);
        ::fcntl(m_escrita.get(), F_SETPIPE_SZ, int(kBloco));  // fewer turns between the two threads; the default will do
        try {
            m_bloco.resize(kBloco);  // here, so that the thread allocates nothing
        } catch (const std::bad_alloc&) {
            return ENOMEM;
        }
        return IniciaLeitor();
    }

    int Escrita() const { return m_escrita.get(); }
    long long Gravados() const { return m_gravados; }

    // Takes what the engine still has in the pipe and ends the thread:
    // the first error, or 0.
    int Para()
    {
        if (m_leitor.Ativo()) {
            const std::uint64_t um = 1;
            if (::write(m_parada.get(), &um, sizeof um) != ssize_t(sizeof um))
                m_escrita.reset();  // the end of the pipe is the other way to stop
            m_leitor.Junta();
        }
        m_escrita.reset();
        m_leitura.reset();
        m_parada.reset();
        return m_erro;
    }

private:
    // What the thread takes out of the pipe at a time, and the pipe's room.
    static constexpr std::size_t kBloco = std::size_t(1) << 20;

    // Starts the thread on a stack of its own, of the size the system gives
    // a thread, so that the two ways pthread_create says EAGAIN are told
    // apart: a stack that cannot be mapped is no memory (ENOMEM); with the
    // stack had, EAGAIN is the limit on the user's processes, and is given
    // as it is.
    int IniciaLeitor()
    {
        pthread_attr_t atributos;
        std::size_t tamanho = 0;
        if (::pthread_getattr_default_np(&atributos) == 0) {
            ::pthread_attr_getstacksize(&atributos, &tamanho);
            ::pthread_attr_destroy(&atributos);
        }
        const std::size_t pagina = std::size_t(::sysconf(_SC_PAGESIZE));
        tamanho = std::max(tamanho, std::size_t(PTHREAD_STACK_MIN) + 64 * pagina);
        tamanho = (tamanho + pagina - 1) / pagina * pagina;
        if (!m_pilha.Mapeia(tamanho, pagina))
            return ENOMEM;
        return m_leitor.Inicia(m_pilha, &Bomba::Corre, this);
    }

    static void* Corre(void* bomba) noexcept
    {
        static_cast<Bomba*>(bomba)->Recebe();
        return nullptr;
    }

    void Recebe()
    {
        pollfd espera[2] = {{m_leitura.get(), POLLIN, 0}, {m_parada.get(), POLLIN, 0}};
        bool parar = false;
        for (;;) {
            // Everything the pipe holds; after a failed write it is dropped,
            // so that the engine's writes never wait for nobody.
            for (;;) {
                const ssize_t n = ::read(m_leitura.get(), m_bloco.data(), m_bloco.size());
                if (n > 0) {
                    Entrega(std::size_t(n));
                    continue;
                }
                if (n == 0)
                    return;  // every writer has closed the pipe
                if (errno == EINTR)
                    continue;
                if (errno != EAGAIN && m_erro == 0)
                    m_erro = errno;
                break;
            }
            // The engine is done once told so: all it wrote was in the pipe
            // then, and has just been taken.
            if (parar)
                return;
            while (::poll(espera, 2, -1) < 0 && errno == EINTR) {
            }
            parar = (espera[1].revents & POLLIN) != 0;
        }
    }

    void Entrega(std::size_t n)
    {
        if (m_erro != 0)
            return;
        if (m_gravados + (long long)n > m_maior)
            m_erro = EFBIG;  // past what the document's offsets can say
        else
            m_erro = m_destino(m_bloco.data(), n);
        if (m_erro == 0)
            m_gravados += (long long)n;
    }

    Destino m_destino;
    long long m_maior = 0;
    UniqueFd m_leitura, m_escrita;
    UniqueFd m_parada;  // an eventfd: the engine is done
    std::vector<char> m_bloco;
    // Written by the thread, read once it has ended.
    int m_erro = 0;
    long long m_gravados = 0;
    // Last, so that the thread is joined before anything it uses goes, and
    // its stack is unmapped after it.
    PilhaMapeada m_pilha;
    Fio m_leitor;
};

ArquivoDocumento::ArquivoDocumento(GravadorDocumento gravador, long long maior)
    : m_gravador(std::move(gravador)), m_maior(maior)
{
}

ArquivoDocumento::~ArquivoDocumento() { Descarta(); }

namespace {

QString DoSistema(const std::string& caminho) { return QFile::decodeName(QByteArray::fromStdString(caminho)); }

}  // namespace

QString ArquivoDocumento::Onde() const { return DoSistema(m_onde); }

int ArquivoDocumento::Abre(const QString& arquivo)
{
    Descarta();
    int erro = m_arquivo.open(QFile::encodeName(arquivo).toStdString(), platform::posix::AtomicFile::kKeepPermissions,
                              "tmp", platform::posix::AtomicFile::Target::NamedByUser);
    m_alvo = m_arquivo.target();
    m_destino = DoSistema(m_alvo);
    m_onde = m_arquivo.errorPath();
    if (erro != 0)
        return erro;
    auto bomba = std::make_unique<Bomba>();
    erro = bomba->Inicia([this](const char* dados, std::size_t n) {
        return m_gravador ? m_gravador(m_destino, m_arquivo.fd(), dados, n) : m_arquivo.write(dados, n);
    }, m_maior);
    if (erro != 0) {
        bomba.reset();
        Descarta();
        return erro;
    }
    m_bomba = std::move(bomba);
    return 0;
}

QString ArquivoDocumento::NomeMotor() const
{
    return m_bomba ? QStringLiteral("/proc/self/fd/%1").arg(m_bomba->Escrita()) : QString();
}

int ArquivoDocumento::Conclui()
{
    const int erro = Termina();
    Descarta();
    return erro;
}

int ArquivoDocumento::Termina()
{
    if (!m_bomba)
        return EBADF;
    if (const int erro = m_bomba->Para()) {
        m_onde = m_arquivo.errorPath();
        return erro;
    }
    if (m_bomba->Gravados() == 0 || !PdfInteiro(m_arquivo.fd()))
        return kIncompleto;
    if (const int erro = m_arquivo.sync())
        return erro;
    return m_arquivo.commit();
}

void ArquivoDocumento::Descarta()
{
    m_bomba.reset();
    m_arquivo.discard();
}

}  // namespace saida
