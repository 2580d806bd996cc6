/*
 * Reads the text of an update list into numbered lines of type, name and size, and merges such
 * lines into a ListaEntradas. It rejects HTML pages, lines with too few fields, and sizes that are
 * not whole numbers up to 2147483647. Every error names the list and the line through Onde, with
 * long server text shortened by Aspas. ListaEntradas keeps its entries in first-seen order and
 * finds them again through an index keyed by ChaveNome. It also keeps a running byte total that
 * saturates instead of overflowing.
 */
#include "update/listaversao.h"

#include "core/textosproprios.h"
#include "platform/base/error.h"
#include "update/scriptatualizacao.h"

#include <limits>

namespace Atualizacao {
namespace {

const QString kFonteLista = QStringLiteral("ListVersao");
// Sizes above this (2147483647) raise Overflow, so one entry adds at most this much to the total.
constexpr qint64 kMaiorTamanho = std::numeric_limits<qint32>::max();  // a 32-bit number
// The ceiling of the running total; once the total reaches it, Acrescenta keeps it there.
constexpr qint64 kSaturado = std::numeric_limits<qint64>::max();

// `s` between quotes for a box: a text from the server may be of any
// length, and only its start is shown.
QString Aspas(const QString& s)
{
    // Example: a 100-character text shows as its first 80 characters and an ellipsis, between
    // quotes.
    constexpr qsizetype kMostrado = 80;
    return QLatin1Char('"') + (s.size() > kMostrado ? s.left(kMostrado) + QChar(0x2026) : s) + QLatin1Char('"');
}

QString Onde(const QString& lista, int linha)
{
    return Modulo::TextoNoIdioma("Lista de atualização %1, linha %2", "Lista de actualización %1, línea %2",
                                 "Update list %1, line %2")
        .arg(Aspas(lista))
        .arg(linha);
}

qint64 LeTamanho(const QString& campo, const QString& lista, int linha)
{
    const QString t = campo.trimmed();
    // Only decimal digits are accepted after trimming, with one leading '+' allowed when digits
    // follow. " 12 " and "+7" pass, while "-5", "+", "1.5" and an empty field raise TypeMismatch.
    bool digitos = !t.isEmpty();
    for (qsizetype i = 0; i < t.size() && digitos; ++i) {
        const QChar c = t.at(i);
        digitos = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (i == 0 && c == QLatin1Char('+') && t.size() > 1);
    }
    if (!digitos)
        throw platform::Error(platform::errors::TypeMismatch,
                              Onde(lista, linha)
                                  + Modulo::TextoNoIdioma(": o tamanho %1 não é um número inteiro de bytes.",
                                                          ": el tamaño %1 no es un número entero de bytes.",
                                                          ": the size %1 is not a whole number of bytes.")
                                        .arg(Aspas(campo)),
                              kFonteLista);
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    // toLongLong fails here only when the digits overflow 64 bits. That case and any value over
    // 2147483647, such as "3000000000", raise Overflow.
    if (!ok || v > kMaiorTamanho)
        throw platform::Error(
            platform::errors::Overflow,
            Onde(lista, linha)
                + Modulo::TextoNoIdioma(": o tamanho %1 é grande demais.", ": el tamaño %1 es demasiado grande.",
                                        ": the size %1 is too large.")
                      .arg(Aspas(campo)),
            kFonteLista);
    return v;
}

}  // namespace

// Names that differ only in case or surrounding blanks, such as " a.dll" and "A.DLL", give one key
// and so one entry.
QString ChaveNome(const QString& nome) { return nome.trimmed().toUpper(); }

bool PareceHtml(const QString& texto)
{
    // The first non-blank characters of the body, past a byte-order mark.
    qsizetype i = 0;
    while (i < texto.size() && (texto.at(i).isSpace() || texto.at(i) == QChar(0xFEFF)))
        ++i;
    // Only a body whose first visible character is '<' can match. Its first 16 characters,
    // lowercased, are compared with common page openings, so "<HTML>" matches but "<x>" does not.
    if (i >= texto.size() || texto.at(i) != QLatin1Char('<'))
        return false;
    const QString inicio = texto.mid(i, 16).toLower();
    for (const char* marca : {"<!doctype", "<html", "<head", "<body", "<title", "<?xml", "<!--", "<meta", "<p>", "<h1"})
        if (inicio.startsWith(QLatin1String(marca)))
            return true;
    return false;
}

std::vector<LinhaLista> LeListaVersao(const QString& texto, const QString& nomeLista)
{
    // This is checked before splitting, so an error page served in place of the list is reported
    // as a whole, not as a malformed first line.
    if (PareceHtml(texto))
        throw platform::Error(
            platform::errors::TypeMismatch,
            Modulo::TextoNoIdioma("A lista de atualização %1 recebida é uma página HTML, não uma lista de arquivos.",
                                  "La lista de actualización %1 recibida es una página HTML, no una lista "
                                  "de archivos.",
                                  "The update list %1 received is an HTML page, not a list of files.")
                .arg(Aspas(nomeLista)),
            kFonteLista);
    std::vector<LinhaLista> linhas;
    const QStringList partes = DivideLinhasScript(texto);
    for (qsizetype n = 0; n < partes.size(); ++n) {
        const QString& l = partes[n];
        // Blank lines are skipped but still counted, so the reported number is the line's position
        // in the text.
        if (l.trimmed().isEmpty())
            continue;
        const int numero = static_cast<int>(n + 1);
        // Fields past the third are ignored; fewer than three raise error 9.
        const QStringList campos = l.split(QLatin1Char(';'));
        if (campos.size() < 3)
            throw platform::Error(
                9,
                Onde(nomeLista, numero)
                    + Modulo::TextoNoIdioma(": a linha %1 não tem os três campos tipo;nome;tamanho.",
                                            ": la línea %1 no tiene los tres campos tipo;nombre;tamaño.",
                                            ": the line %1 does not have the three fields type;name;size.")
                          .arg(Aspas(l)),
                kFonteLista);
        LinhaLista linha;
        // The type is cut or padded to exactly three characters: "D" gets two trailing spaces, and
        // "ABCD" becomes "ABC".
        linha.Tipo = campos[0].left(3).leftJustified(3, QLatin1Char(' '));
        // The name keeps its blanks; only the key built from it is trimmed.
        linha.Nome = campos[1];
        linha.Tamanho = LeTamanho(campos[2], nomeLista, numero);
        linha.Linha = numero;
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

void ListaEntradas::Acrescenta(const std::vector<LinhaLista>& linhas)
{
    for (const LinhaLista& l : linhas) {
        const QString chave = ChaveNome(l.Nome);
        const auto achada = m_indice.constFind(chave);
        // A repeated name updates the type and size of the first entry in place, keeping its
        // original spelling and position; the old size leaves the total first. Example: A=10 and
        // B=5 give 15, and a later "a" of 7 makes it 5, then 12.
        if (achada != m_indice.constEnd()) {
            EntradaAtualizacao& e = m_entradas[*achada];
            e.Tipo = l.Tipo;
            // Once the total has saturated it no longer reflects each size, so nothing is
            // subtracted from it.
            if (m_soma != kSaturado)
                m_soma -= e.Tamanho;
            e.Tamanho = l.Tamanho;
        } else {
            m_indice.insert(chave, m_entradas.size());
            m_entradas.push_back({l.Tipo, l.Nome, l.Tamanho});
        }
        // The comparison keeps the sum from passing kSaturado instead of overflowing qint64.
        m_soma = m_soma > kSaturado - l.Tamanho ? kSaturado : m_soma + l.Tamanho;
    }
}

}  // namespace Atualizacao
