#include "output/report/arquivodocumento.h"

#include "platform/posix/atomicfile.h"
#include "platform/posix/lockfile.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <system_error>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace saida {
namespace {

// What the thread takes out of the pipe at a time, and the pipe's room.
constexpr std::size_t kBloco = std::size_t(1) << 20;

void Fecha(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// A document read through a window of its bytes: all of them in memory, or
// a file read with pread a piece at a time.  Past the end it reads as '\0'.
class Fonte {
public:
    explicit Fonte(const QByteArray& dados) : m_dados(dados), m_tamanho(dados.size()) {}
    Fonte(int fd, qint64 tamanho) : m_fd(fd), m_tamanho(tamanho) {}

    qint64 size() const { return m_tamanho; }

    char operator[](qint64 pos) const
    {
        if (pos < 0 || pos >= m_tamanho)
            return '\0';
        if (m_fd < 0)
            return m_dados[qsizetype(pos)];
        if (pos < m_inicio || pos >= m_inicio + m_janela.size())
            m_janela = Le(pos - pos % 4096, kJanela, m_inicio);
        return pos < m_inicio + m_janela.size() ? m_janela[qsizetype(pos - m_inicio)] : '\0';
    }

    QByteArray mid(qint64 pos, qint64 n) const
    {
        if (pos < 0 || n <= 0 || pos >= m_tamanho)
            return {};
        n = std::min(n, m_tamanho - pos);
        if (m_fd < 0)
            return m_dados.mid(qsizetype(pos), qsizetype(n));
        if (pos >= m_inicio && pos + n <= m_inicio + m_janela.size())
            return m_janela.mid(qsizetype(pos - m_inicio), qsizetype(n));
        qint64 inicio = 0;
        return Le(pos, n, inicio);
    }

private:
    static constexpr qint64 kJanela = 65536;

    QByteArray Le(qint64 pos, qint64 n, qint64& inicio) const
    {
        inicio = pos;
        QByteArray bytes(qsizetype(std::min(n, m_tamanho - pos)), '\0');
        qsizetype lidos = 0;
        while (lidos < bytes.size()) {
            const ssize_t r = ::pread(m_fd, bytes.data() + lidos, std::size_t(bytes.size() - lidos), off_t(pos + lidos));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                break;
            lidos += r;
        }
        bytes.truncate(lidos);
        return bytes;
    }

    QByteArray m_dados;
    int m_fd = -1;
    qint64 m_tamanho = 0;
    mutable QByteArray m_janela;
    mutable qint64 m_inicio = 0;
};

// Reads a decimal number of `dados` at `pos`, moving past it.
template <class Dados>
bool LeNumero(const Dados& dados, qint64& pos, qint64& valor)
{
    const qint64 inicio = pos;
    valor = 0;
    while (pos < dados.size() && pos - inicio < 18 && dados[pos] >= '0' && dados[pos] <= '9')
        valor = valor * 10 + (dados[pos++] - '0');
    return pos > inicio;
}

template <class Dados>
void PulaBrancos(const Dados& dados, qint64& pos)
{
    while (pos < dados.size() && (dados[pos] == ' ' || dados[pos] == '\r' || dados[pos] == '\n'))
        ++pos;
}

bool PdfInteiroEm(const Fonte& dados)
{
    if (dados.mid(0, 5) != "%PDF-")
        return false;

    // The end: "startxref", the table's offset and "%%EOF", in the last
    // bytes of the document.
    constexpr qint64 kCauda = 4096;
    qint64 fim = dados.size();
    while (fim > 0 && dados.size() - fim < kCauda && (dados[fim - 1] == '\n' || dados[fim - 1] == '\r' || dados[fim - 1] == ' '))
        --fim;
    if (fim < 5 || dados.mid(fim - 5, 5) != "%%EOF")
        return false;
    const qint64 inicioCauda = std::max<qint64>(0, fim - kCauda);
    const qsizetype naCauda = dados.mid(inicioCauda, fim - inicioCauda).lastIndexOf("startxref");
    if (naCauda < 0)
        return false;
    const qint64 marca = inicioCauda + naCauda;
    qint64 pos = marca + 9;
    qint64 tabela = 0;
    PulaBrancos(dados, pos);
    if (!LeNumero(dados, pos, tabela) || tabela <= 0 || tabela >= marca)
        return false;
    PulaBrancos(dados, pos);
    if (pos != fim - 5)
        return false;

    // The table: subsections of a first object number, a count and as many
    // entries of 20 bytes (offset, generation, "n" in use or "f" free).
    pos = tabela;
    if (dados.mid(pos, 4) != "xref" || (dados[pos + 4] != '\n' && dados[pos + 4] != '\r'))
        return false;
    pos += 4;
    qint64 objetos = 0;
    for (;;) {
        PulaBrancos(dados, pos);
        if (dados.mid(pos, 7) == "trailer")
            break;
        qint64 primeiro = 0, quantos = 0;
        if (!LeNumero(dados, pos, primeiro) || pos >= dados.size() || dados[pos] != ' ')
            return false;
        ++pos;
        if (!LeNumero(dados, pos, quantos))
            return false;
        PulaBrancos(dados, pos);
        if (quantos > (marca - pos) / 20)
            return false;
        for (qint64 i = 0; i < quantos; ++i, pos += 20) {
            const QByteArray entrada = dados.mid(pos, 20);
            if (entrada.size() != 20 || entrada[10] != ' ' || entrada[16] != ' ' || (entrada[17] != 'n' && entrada[17] != 'f'))
                return false;
            if (entrada[17] == 'f')
                continue;
            qint64 p = 0;
            qint64 deslocamento = 0, geracao = 0;
            if (!LeNumero(entrada, p, deslocamento) || p != 10 || !LeNumero(entrada, ++p, geracao) || p != 16)
                return false;
            const QByteArray cabecalho = QByteArray::number(primeiro + i) + ' ' + QByteArray::number(geracao) + " obj";
            if (deslocamento >= tabela || dados.mid(deslocamento, cabecalho.size()) != cabecalho)
                return false;
        }
        objetos = std::max(objetos, primeiro + quantos);
    }

    // The trailer: one dictionary up to "startxref", of the table's size.
    constexpr qint64 kMaiorTrailer = 65536;
    if (marca - pos - 7 > kMaiorTrailer)
        return false;
    const QByteArray trailer = dados.mid(pos + 7, marca - pos - 7).trimmed();
    if (!trailer.startsWith("<<") || !trailer.endsWith(">>"))
        return false;
    const qsizetype tamanho = trailer.indexOf("/Size");
    if (tamanho < 0)
        return false;
    qint64 p = tamanho + 5;
    qint64 declarados = 0;
    PulaBrancos(trailer, p);
    return LeNumero(trailer, p, declarados) && declarados == objetos && trailer.contains("/Root");
}

}  // namespace

bool PdfInteiro(const QByteArray& dados) { return PdfInteiroEm(Fonte(dados)); }

bool PdfInteiro(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 && PdfInteiroEm(Fonte(fd, qint64(st.st_size)));
}

ArquivoDocumento::ArquivoDocumento(GravadorDocumento gravador) : m_gravador(std::move(gravador)) {}

ArquivoDocumento::~ArquivoDocumento() { Descarta(); }

QString ArquivoDocumento::Pasta() const
{
    const qsizetype barra = m_destino.lastIndexOf(QLatin1Char('/'));
    if (barra < 0)
        return QDir::currentPath();
    return barra == 0 ? QStringLiteral("/") : m_destino.left(barra);
}

int ArquivoDocumento::Abre(const QString& arquivo)
{
    Descarta();
    int erro = 0;
    m_destino = platform::FollowLinks(arquivo, erro);
    if (erro != 0)
        return erro;

    // What has the name must be a file that may be written; with nothing
    // there, the folder must be one.
    const QByteArray nativo = QFile::encodeName(m_destino);
    struct stat st;
    const bool existe = ::stat(nativo.constData(), &st) == 0;
    if (existe) {
        if (S_ISDIR(st.st_mode))
            return EISDIR;
        if (!S_ISREG(st.st_mode))
            return EINVAL;
        if (::access(nativo.constData(), W_OK) != 0)
            return errno;
    } else {
        if (errno != ENOENT)
            return errno;
        if (::stat(QFile::encodeName(Pasta()).constData(), &st) != 0)
            return errno;
        if (!S_ISDIR(st.st_mode))
            return ENOTDIR;
    }

    erro = m_lado.open(m_destino);
    if (erro == 0) {
        m_legivel = true;
    } else if (existe && (erro == EACCES || erro == EPERM)) {
        // No new file in the folder: the file itself is written, read back
        // where it may be read.
        m_alvo = ::open(nativo.constData(), O_RDWR | O_CLOEXEC);
        m_legivel = m_alvo >= 0;
        if (m_alvo < 0 && errno == EACCES)
            m_alvo = ::open(nativo.constData(), O_WRONLY | O_CLOEXEC);
        if (m_alvo < 0)
            return errno;
        // One run at a time writes into a file: another one's writes would
        // mix with these, and its failure would empty the file this one
        // wrote.  The lock goes with the file when it is closed.
        if (const int bloqueio = platform::posix::lockWholeFile(m_alvo, false)) {
            Fecha(m_alvo);
            return bloqueio == EWOULDBLOCK ? EBUSY : bloqueio;
        }
    } else {
        return erro;
    }

    int tubo[2];
    m_parada = ::eventfd(0, EFD_CLOEXEC);
    if (m_parada < 0 || ::pipe2(tubo, O_CLOEXEC) != 0) {
        erro = errno;
        Descarta();
        return erro;
    }
    m_leitura = tubo[0];
    m_escrita = tubo[1];
    ::fcntl(m_leitura, F_SETFL, O_NONBLOCK);
    ::fcntl(m_escrita, F_SETPIPE_SZ, int(kBloco));  // fewer turns between the two threads; the default will do
    m_bloco.resize(kBloco);  // here, so that the thread allocates nothing
    m_erro = 0;
    m_gravados = 0;
    m_tocado = false;
    try {
        m_leitor = std::thread([this] { Recebe(); });
    } catch (const std::system_error& e) {
        Descarta();
        return e.code().value();  // EAGAIN: no thread to be had
    }
    return 0;
}

QString ArquivoDocumento::NomeMotor() const { return QStringLiteral("/proc/self/fd/%1").arg(m_escrita); }

int ArquivoDocumento::Grava(const char* dados, std::size_t n)
{
    m_tocado = true;
    const int fd = m_alvo >= 0 ? m_alvo : m_lado.fd();
    return m_gravador ? m_gravador(m_destino, fd, dados, n) : platform::posix::writeAll(fd, dados, n);
}

void ArquivoDocumento::Recebe()
{
    pollfd espera[2] = {{m_leitura, POLLIN, 0}, {m_parada, POLLIN, 0}};
    bool parar = false;
    for (;;) {
        // Everything the pipe holds; after a failed write it is dropped, so
        // that the engine's writes never wait for nobody.
        for (;;) {
            const ssize_t n = ::read(m_leitura, m_bloco.data(), m_bloco.size());
            if (n > 0) {
                if (m_erro == 0) {
                    m_erro = Grava(m_bloco.data(), std::size_t(n));
                    if (m_erro == 0)
                        m_gravados += n;
                }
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

int ArquivoDocumento::Para()
{
    if (m_leitor.joinable()) {
        const std::uint64_t um = 1;
        if (::write(m_parada, &um, sizeof um) != ssize_t(sizeof um))
            Fecha(m_escrita);  // the end of the pipe is the other way to stop
        m_leitor.join();
    }
    Fecha(m_escrita);
    Fecha(m_leitura);
    Fecha(m_parada);
    return m_erro;
}

int ArquivoDocumento::Conclui()
{
    if (!m_leitor.joinable())
        return EBADF;
    int erro = Para();
    const int fd = m_alvo >= 0 ? m_alvo : m_lado.fd();
    if (erro == 0 && m_alvo >= 0 && ::ftruncate(m_alvo, off_t(m_gravados)) != 0)
        erro = errno;
    if (erro == 0 && (m_gravados == 0 || (m_legivel && !PdfInteiro(fd))))
        erro = kIncompleto;
    if (erro == 0 && ::fsync(fd) != 0)
        erro = errno;
    if (erro == 0) {
        if (m_alvo >= 0) {
            erro = ::close(m_alvo) == 0 ? 0 : errno;
            m_alvo = -1;
        } else {
            erro = m_lado.commit();
        }
    }
    Descarta();
    return erro;
}

void ArquivoDocumento::Descarta()
{
    Para();
    m_lado.discard();
    if (m_alvo >= 0) {
        // Written in place and not finished: no half document stays.
        if (m_tocado)
            (void)::ftruncate(m_alvo, 0);
        Fecha(m_alvo);
    }
    m_bloco.clear();
    m_bloco.shrink_to_fit();
}

}  // namespace saida
