#include "output/report/arquivodocumento.h"

#include "platform/posix/paths.h"
#include "platform/posix/uniquefd.h"

#include <QFile>

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <sys/eventfd.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace saida {

using platform::posix::UniqueFd;

// The pipe between the engine and the file: the engine writes into one end;
// a thread reads the other and hands each piece to `m_destino`, until the
// engine is done (the event `m_parada`).
class ArquivoDocumento::Bomba {
public:
    // Writes a piece to the file: 0 or errno.
    using Destino = std::function<int(const char* dados, std::size_t n)>;

    ~Bomba() { Para(); }

    // Makes the pipe and starts the thread: 0 or errno, ENOMEM where the
    // thread or its buffer cannot be had.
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
            m_leitor = std::thread([this] { Recebe(); });
        } catch (const std::bad_alloc&) {
            return ENOMEM;
        } catch (const std::system_error&) {
            return ENOMEM;  // no thread to be had (EAGAIN): no memory for its stack
        }
        return 0;
    }

    int Escrita() const { return m_escrita.get(); }
    long long Gravados() const { return m_gravados; }

    // Takes what the engine still has in the pipe and ends the thread:
    // the first error, or 0.
    int Para()
    {
        if (m_leitor.joinable()) {
            const std::uint64_t um = 1;
            if (::write(m_parada.get(), &um, sizeof um) != ssize_t(sizeof um))
                m_escrita.reset();  // the end of the pipe is the other way to stop
            m_leitor.join();
        }
        m_escrita.reset();
        m_leitura.reset();
        m_parada.reset();
        return m_erro;
    }

private:
    // What the thread takes out of the pipe at a time, and the pipe's room.
    static constexpr std::size_t kBloco = std::size_t(1) << 20;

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
    std::thread m_leitor;
    // Written by the thread, read once it has ended.
    int m_erro = 0;
    long long m_gravados = 0;
};

ArquivoDocumento::ArquivoDocumento(GravadorDocumento gravador, long long maior)
    : m_gravador(std::move(gravador)), m_maior(maior)
{
}

ArquivoDocumento::~ArquivoDocumento() { Descarta(); }

namespace {

QString DoSistema(const std::string& caminho) { return QFile::decodeName(QByteArray::fromStdString(caminho)); }

}  // namespace

QString ArquivoDocumento::Pasta() const
{
    return DoSistema(m_pasta.empty() ? platform::posix::folderOf(m_alvo) : m_pasta);
}

int ArquivoDocumento::Abre(const QString& arquivo)
{
    Descarta();
    m_semEspaco.clear();
    int erro = m_arquivo.open(QFile::encodeName(arquivo).toStdString(), platform::posix::AtomicFile::kKeepPermissions,
                              "tmp", platform::posix::AtomicFile::Target::NamedByUser);
    m_alvo = m_arquivo.target();
    m_destino = DoSistema(m_alvo);
    m_pasta = m_arquivo.errorPath();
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

QString ArquivoDocumento::SemEspaco() const { return DoSistema(m_semEspaco); }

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
        m_semEspaco = m_arquivo.errorPath();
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
