// The cart list and comparison printouts (portrait, one job each).
#include "output/report/saida.h"

#include "output/report/cursor.h"

#include "core/database.h"
#include "core/errorbox.h"
#include "core/searchtext.h"
#include "core/texts.h"
#include "platform/base/error.h"
#include "platform/base/language.h"

namespace saida {

namespace {

// A null field gives an empty string, so its cell prints blank.
QString Texto(const platform::dao::RecordsetPtr& rs, const QString& campo)
{
    const QVariant v = rs->Value(campo);
    return platform::dao::IsNull(v) ? QString() : v.toString();
}

}  // namespace

// Nothing is printed when IniciaSaida leaves ok false. Otherwise the rows are printed from a clone
// of `lista`, and the job ends with FinalizaSaida or, on any std::exception, with AbortaSaida.
void Saida::ImprimeLista(const platform::dao::RecordsetPtr& lista)
{
    bool ok = false;
    IniciaSaida(1, ok);
    if (!ok)
        return;
    Ampulheta ampulheta;
    platform::dao::RecordsetPtr copia;
    try {
        // A null recordset is raised as error 91 inside the try, so it reaches the user through
        // the same catch as any other failure.
        if (!lista)
            throw platform::Error(91, platform::runTimeErrorText(91), QStringLiteral("ImprimeLista"));
        copia = lista->Clone();
        // A clone has no current row yet.
        const bool vazia = copia->RecordCount() == 0;
        // An empty list skips MoveFirst and the loop, yet still ends the job with FinalizaSaida.
        if (!vazia)
            copia->MoveFirst();
        // The heading is not printed here: the lambda goes with every row to ImprimeLinhaPaginada,
        // along with primeira and 3400.
        const auto cabecalho = [&] {
            ImprimeCabecalho(Modulo::ObtemTexto(29), QString(), 700);
            ImprimeTitulos({{0, Modulo::ObtemTexto(5), Celula::Texto},
                            {400, Modulo::ObtemTexto(28), Celula::Texto},
                            {1500, Modulo::ObtemTexto(25), Celula::Texto},
                            {1700, Modulo::ObtemTexto(31), Celula::Texto}});
        };
        bool primeira = true;
        for (; !vazia && !copia->EOF_(); copia->MoveNext()) {
            // The cell at 2250 has no heading. It holds "op" only when Opcional is exactly one
            // space, and it is empty otherwise, null included.
            ImprimeLinhaPaginada({{0, Texto(copia, QStringLiteral("NumeroEmpresa"))},
                                  {400, Texto(copia, QStringLiteral("Descricao")), Celula::Texto},
                                  {1500, TextoNumero(copia->Value(QStringLiteral("Quantidade")))},
                                  {1700, Texto(copia, QStringLiteral("DescricaoTipo")), Celula::Texto},
                                  {2250, Texto(copia, QStringLiteral("Opcional")) == QLatin1String(" ") ? QStringLiteral("op") : QString()}},
                                 primeira, 3400, cabecalho);
        }
        Modulo::FechaConsulta(copia);
        FinalizaSaida();
    } catch (const std::exception& e) {
        // Out of memory among the rest: the job goes first, then the box.
        Modulo::FechaConsulta(copia);
        // SemMemoria(e) tells AbortaSaida whether memory ran out. MostraFalha then shows the
        // number and text that errorFromException draws from `e`.
        AbortaSaida(SemMemoria(e));
        ampulheta.Desliga();
        const platform::Error erro = platform::errorFromException(e);
        MostraFalha(erro.number(), erro.description());
    }
}

// Follows the same steps as ImprimeLista, for dados.Linhas, with NumeroPeca1 and NumeroPeca2 added
// to the two quantity headings.
void Saida::ImprimeComparacao(const DadosComparacao& dados)
{
    bool ok = false;
    IniciaSaida(1, ok);
    if (!ok)
        return;
    Ampulheta ampulheta;
    platform::dao::RecordsetPtr copia;
    try {
        if (!dados.Linhas)
            throw platform::Error(91, platform::runTimeErrorText(91), QStringLiteral("ImprimeComparacao"));
        copia = dados.Linhas->Clone();
        // A clone has no current row yet.
        const bool vazia = copia->RecordCount() == 0;
        if (!vazia)
            copia->MoveFirst();
        // Filtro "0" gives text 64, "1" gives text 65, and any other value, empty included, gives
        // text 66.
        const QString subtitulo = dados.Filtro == QLatin1String("0")   ? Modulo::ObtemTexto(64)
                                  : dados.Filtro == QLatin1String("1") ? Modulo::ObtemTexto(65)
                                                                       : Modulo::ObtemTexto(66);
        const auto cabecalho = [&] {
            ImprimeCabecalho(Modulo::ObtemTexto(54) + QStringLiteral(" - ") + dados.SubTitulo, subtitulo, -1);
            // The quantity headings name the assemblies' numbers: whole.
            ImprimeTitulos({{0, Modulo::ObtemTexto(5), Celula::Texto},
                            {400, Modulo::ObtemTexto(28), Celula::Texto},
                            {1500, Modulo::ObtemTexto(25) + QStringLiteral(" ") + dados.NumeroPeca1},
                            {2020, Modulo::ObtemTexto(25) + QStringLiteral(" ") + dados.NumeroPeca2}});
        };
        bool primeira = true;
        for (; !vazia && !copia->EOF_(); copia->MoveNext()) {
            std::vector<Celula> linha{{0, Texto(copia, QStringLiteral("NumeroEmpresaComponente"))},
                                      {400, Texto(copia, QStringLiteral("DescricaoComponente")), Celula::Texto}};
            // The "op" cell at 1380 is added only when ImagensGrid starts with a space, so a row
            // has four or five cells.
            if (Texto(copia, QStringLiteral("ImagensGrid")).startsWith(QLatin1Char(' ')))
                linha.push_back({1380, QStringLiteral("op")});
            // Each quantity goes through ValorSeNulo with "-" and then straight to text, without
            // the TextoNumero that the list uses.
            linha.push_back({1500, Modulo::ValorSeNulo(copia->Value(QStringLiteral("QuantidadeComponente1")), QStringLiteral("-")).toString()});
            linha.push_back({2020, Modulo::ValorSeNulo(copia->Value(QStringLiteral("QuantidadeComponente2")), QStringLiteral("-")).toString()});
            // Rows go through the same paging call and the same 3400 as in the list, with the
            // heading lambda defined above.
            ImprimeLinhaPaginada(linha, primeira, 3400, cabecalho);
        }
        Modulo::FechaConsulta(copia);
        FinalizaSaida();
    } catch (const std::exception& e) {
        // Out of memory among the rest: the job goes first, then the box.
        Modulo::FechaConsulta(copia);
        AbortaSaida(SemMemoria(e));
        ampulheta.Desliga();
        const platform::Error erro = platform::errorFromException(e);
        MostraFalha(erro.number(), erro.description());
    }
}

}  // namespace saida
