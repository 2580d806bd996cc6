/*
 * Builds the report tests' shared fixtures. Demo data folders are made once per edition and kept
 * for the whole program. A scope guard swaps the module globals for an opened catalogue and puts
 * them back. Recording surfaces keep a raw pointer beside the surface they hand to a Saida.
 * Helpers group recorded texts into printed lines and read PDF files through pdfinfo and
 * pdftotext.
 */
#include "reportfixture.h"

#include "core/database.h"
#include "core/globals.h"
#include "platform/dao/dao.h"

#include <QFontMetricsF>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace reporttest {

const demo::Summary& Catalogo(const QString& edicao)
{
    // Both are static, so the folder and every cached summary outlive each test, and the returned
    // reference stays usable across tests.
    static tqtest::TempDir pasta;
    static QMap<QString, demo::Summary> feitos;
    auto it = feitos.find(edicao);
    if (it == feitos.end()) {
        demo::Options o = demo::Options::Fixture(edicao, pasta.file(QStringLiteral("dados") + edicao));
        // Only edition V writes its files; any other edition gets the data alone.
        o.writeFiles = edicao == QLatin1String("V");
        it = feitos.insert(edicao, demo::GenerateDataFolder(o));
    }
    return *it;
}

CatalogoAberto::CatalogoAberto(const QString& edicao, const QString& idioma) : CatalogoAberto(Catalogo(edicao), idioma) {}

CatalogoAberto::CatalogoAberto(const demo::Summary& pasta, const QString& idioma)
    : s(pasta), m_edicao(Modulo::gEdicao), m_idioma(Modulo::gIdioma), m_dados(Modulo::gCaminhoDados),
      m_emissao(Modulo::gTextoDataEmissao)
{
    // The initializer list has already saved the old globals, so they can be overwritten here and
    // restored by the destructor.
    Modulo::gTextoDataEmissao = QStringLiteral("15-MAR-2024 R2");
    Modulo::gEdicao = s.edition;
    Modulo::gIdioma = idioma;
    Modulo::gCaminhoDados = s.dataFolder;
    Modulo::gWsDazadize = platform::dao::DBEngine::CreateWorkspace(QStringLiteral("gWS"));
    // The workspace must exist before the catalogue is opened through it.
    Modulo::gDbDazadize = Modulo::gWsDazadize->OpenDatabase(s.catalogueFile, false, true);
}

CatalogoAberto::~CatalogoAberto()
{
    // The database is closed before the globals return to their saved values.
    Modulo::FechaBanco(Modulo::gWsDazadize, Modulo::gDbDazadize);
    Modulo::gEdicao = m_edicao;
    Modulo::gIdioma = m_idioma;
    Modulo::gCaminhoDados = m_dados;
    Modulo::gTextoDataEmissao = m_emissao;
}

EscolhaSaida Escolha(long codigoPeca, const QString& opcoes, int parte)
{
    EscolhaSaida e;
    saida::PreparaEscolha(e, codigoPeca, opcoes, parte);
    return e;
}

SaidaGravada::SaidaGravada(int dpi, bool impressora, long codigoPeca)
{
    // The raw pointer is taken before the move, since g is empty once the surface goes to
    // IniciaSaidaEm.
    auto g = std::make_unique<saida::SuperficieGravacao>(dpi);
    gravacao = g.get();
    saida.CodigoPecaSaida = codigoPeca;
    saida.IniciaSaidaEm(std::move(g), impressora);
}

// Example: x 1200, scale 10 and left margin 20 give column 100.
double ColunaDe(SaidaGravada& r, const saida::Operacao* op) { return op->x / r.saida.mEscalaSaida - r.saida.mMargemEsquerda; }

platform::dao::RecordsetPtr Linhas(tqtest::TempDir& pasta, const QString& criacao, const QStringList& insercoes,
                                   const QString& consulta, platform::dao::DatabasePtr& db)
{
    // The database leaves through `db` so that it stays open while the caller reads the snapshot.
    db = platform::dao::DBEngine::CreateDatabase(pasta.file(QStringLiteral("aux.mdb")));
    db->Execute(criacao);
    for (const QString& s : insercoes)
        db->Execute(s);
    return db->OpenRecordset(consulta, platform::dao::dbOpenSnapshot);
}

ImpressoraGravada::ImpressoraGravada()
{
    // The factory captures `this`, so the object must stay where it was built; a copy would still
    // set the original's gravacao.
    saida.FabricaSuperficieImpressora = [this](int dpi) {
        auto g = std::make_unique<saida::SuperficieGravacao>(dpi);
        gravacao = g.get();
        return g;
    };
}

double Branco(const saida::Operacao& op, int dpi)
{
    QFont fonte(op.fonte);
    fonte.setPointSizeF(op.tamanho);
    fonte.setBold(op.negrito);
    fonte.setItalic(op.italico);
    // Hinting is turned off so the blank's width follows the device resolution without rounding to
    // pixels.
    fonte.setHintingPreference(QFont::PreferNoHinting);
    QImage dispositivo(1, 1, QImage::Format_Grayscale8);
    // Converts dots per inch to dots per metre: 600 / 0.0254 is 23622.05, rounded to 23622.
    const int dpm = int(std::lround(dpi / 0.0254));
    dispositivo.setDotsPerMeterX(dpm);
    dispositivo.setDotsPerMeterY(dpm);
    return QFontMetricsF(fonte, &dispositivo).horizontalAdvance(QLatin1Char(' '));
}

std::vector<std::vector<const saida::Operacao*>> LinhasImpressas(const saida::SuperficieGravacao& g)
{
    std::vector<std::vector<const saida::Operacao*>> todas;
    for (int p = 1; p <= g.Paginas(); ++p) {
        // Texts share a line only at exactly equal y, and the map yields the lines in ascending y.
        std::map<double, std::vector<const saida::Operacao*>> linhas;
        for (const saida::Operacao* op : g.Textos(p))
            linhas[op->y].push_back(op);
        for (auto& [y, textos] : linhas) {
            std::sort(textos.begin(), textos.end(), [](const saida::Operacao* a, const saida::Operacao* b) { return a->x < b->x; });
            todas.push_back(textos);
        }
    }
    return todas;
}

QStringList Juntos(const saida::SuperficieGravacao& g)
{
    QStringList juntos;
    for (const auto& textos : LinhasImpressas(g))
        for (std::size_t i = 0; i + 1 < textos.size(); ++i)
            if (textos[i]->x + textos[i]->largura + Branco(*textos[i], g.Dpi()) > textos[i + 1]->x + 1e-6)
                juntos << textos[i]->texto + QStringLiteral(" | ") + textos[i + 1]->texto;
    return juntos;
}

int PaginasPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(120000);
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\n")).match(QString::fromUtf8(p.readAllStandardOutput()));
    // Returns -1 if the program crashes, exits non-zero, or prints no page count.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString TextoPdf(const QString& pdf, int pagina)
{
    QStringList a{QStringLiteral("-layout")};
    // Page 0 leaves out -f and -l, so every page is read; "-" sends the text to standard output.
    if (pagina)
        a << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l") << QString::number(pagina);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), a << pdf << QStringLiteral("-"));
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace reporttest
