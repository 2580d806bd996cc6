/*
 * Checks that a PDF is whole from its end inwards: the "%%EOF" and "startxref" tail, the
 * cross-reference table that offset points at, each object the table lists, and the trailer after
 * the table. Both overloads run the same check over a Fonte, which serves bytes from memory or
 * from a 64 KiB pread window of an open file. Bytes past either end read as '\0', so single-byte
 * lookups need no bounds test. Any mismatch gives false.
 */
#include "output/report/pdfinteiro.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace saida {
namespace {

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
        // A miss refills the window with 64 KiB from the 4096-byte boundary below pos: pos 70000
        // loads bytes 69632 to 135167.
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
        // A range not wholly inside the window is read straight from the file, and the window is
        // left unchanged.
        if (pos >= m_inicio && pos + n <= m_inicio + m_janela.size())
            return m_janela.mid(qsizetype(pos - m_inicio), qsizetype(n));
        qint64 inicio = 0;
        return Le(pos, n, inicio);
    }

private:
    static constexpr qint64 kJanela = 65536;

    // Clips n at the size fstat gave, retries after EINTR and stops at end of file or on an error,
    // so the result may be shorter than asked. pread leaves the descriptor's offset alone.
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
    // At most 18 digits are read, so valor stays below 10^18 and cannot overflow qint64. It
    // returns false when no digit is at pos.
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
    // At most 4096 trailing blanks are skipped, and then "%%EOF" must end the data.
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
    // The offset must be positive, must lie before "startxref", and must be followed only by
    // blanks up to "%%EOF".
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
        // Each entry needs 20 bytes before "startxref", so a count larger than that room is
        // refused before the loop runs.
        if (quantos > (marca - pos) / 20)
            return false;
        for (qint64 i = 0; i < quantos; ++i, pos += 20) {
            const QByteArray entrada = dados.mid(pos, 20);
            // Bytes 0-9 hold the offset and 11-15 the generation. The line end in bytes 18-19 is
            // not checked, and a free entry needs nothing more.
            if (entrada.size() != 20 || entrada[10] != ' ' || entrada[16] != ' ' || (entrada[17] != 'n' && entrada[17] != 'f'))
                return false;
            if (entrada[17] == 'f')
                continue;
            qint64 p = 0;
            qint64 deslocamento = 0, geracao = 0;
            if (!LeNumero(entrada, p, deslocamento) || p != 10 || !LeNumero(entrada, ++p, geracao) || p != 16)
                return false;
            // Entry 3 of a subsection starting at 0, with generation 0, must find "3 0 obj" at its
            // offset, and that offset must lie before the table.
            const QByteArray cabecalho = QByteArray::number(primeiro + i) + ' ' + QByteArray::number(geracao) + " obj";
            if (deslocamento >= tabela || dados.mid(deslocamento, cabecalho.size()) != cabecalho)
                return false;
        }
        // A subsection "0 6" makes objetos 6, which is the value /Size must match.
        objetos = std::max(objetos, primeiro + quantos);
    }

    // The trailer: one dictionary up to "startxref", of the table's size.
    constexpr qint64 kMaiorTrailer = 65536;
    // The trailer is what lies between "trailer" and "startxref", at most 64 KiB, trimmed.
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
    // Only the first "/Size" is read, and /Root may appear anywhere in the trailer.
    return LeNumero(trailer, p, declarados) && declarados == objetos && trailer.contains("/Root");
}

}  // namespace

bool PdfInteiro(const QByteArray& dados) { return PdfInteiroEm(Fonte(dados)); }

bool PdfInteiro(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 && PdfInteiroEm(Fonte(fd, qint64(st.st_size)));
}

}  // namespace saida
