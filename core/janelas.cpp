/*
 * Holds window-level helpers: screen size and caption height with overrides, the program-wide
 * pointer state, pixel-to-twip conversion with overflow checks, a control's position within its
 * form, border restyling, mouse-wheel target tracking, and opening a file with its associated
 * program. Screen size and caption height read file-scope overrides before the system values.
 * Wheel controls are registered by key in ControlesRoda and picked by DefineAlvoRoda, which writes
 * the gAlvoRoda globals from TabelaAlvos. AbreArquivoAssociado applies DentroDaPastaDados and
 * TipoExecutavel before handing the path to the platform opener, and reports failures through
 * MostraFalhaAbertura.
 */
#include "core/janelas.h"

#include "core/globals.h"
#include "core/texts.h"
#include "platform/base/error.h"
#include "platform/desktop/fileopener.h"
#include "platform/desktop/messagebox.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMimeDatabase>
#include <QScreen>

#include <cstdint>
#include <limits>

namespace Modulo {

// PixelsParaTwips multiplies by these factors, horizontal and vertical; both default to 15 per
// pixel.
int gTwipsX = 15;
int gTwipsY = 15;

namespace {
// A default-constructed, invalid size means no override has been set through DefineTamanhoTela.
QSize g_tamanhoTela;
// A negative value means no override, so AlturaLegenda returns kAlturaLegendaPadrao.
int g_alturaLegenda = -1;
}  // namespace

QSize TamanhoTela()
{
    if (g_tamanhoTela.isValid())
        return g_tamanhoTela;
    // Without a GUI application or a primary screen, a fixed 1024x768 is reported.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* tela = QGuiApplication::primaryScreen())
            return tela->geometry().size();
    return QSize(1024, 768);
}

int AlturaLegenda() { return g_alturaLegenda >= 0 ? g_alturaLegenda : kAlturaLegendaPadrao; }
void DefineTamanhoTela(QSize tamanho) { g_tamanhoTela = tamanho; }
void DefineAlturaLegenda(int altura) { g_alturaLegenda = altura; }

void DefinePonteiroTela(int ponteiro)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // The hourglass replaces the top override instead of pushing another one, so repeated calls
    // leave a single level. Any other value clears every level.
    if (ponteiro == vbHourglass) {
        if (QGuiApplication::overrideCursor())
            QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

int PonteiroTela()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return vbDefault;
    const QCursor* c = QGuiApplication::overrideCursor();
    // Only a wait-cursor override reports vbHourglass; an override of any other shape counts as
    // vbDefault.
    return c && c->shape() == Qt::WaitCursor ? vbHourglass : vbDefault;
}

// Wheel-routing state. gRodaAtiva enables DefineAlvoRoda, and gAlvoRodaNome holds the current key.
// The QPointer targets turn null when their widget is deleted.
bool gRodaAtiva = false;
QPointer<QWidget> gFormRoda;
QString gAlvoRodaNome;
QPointer<QWidget> gAlvoRoda;
QPointer<QWidget> gAlvoRodaGrid;
int gAlvoRodaTipo = 0;

namespace {

// Raises the Overflow run-time error, with the routine's name as its source.
[[noreturn]] void Estouro(const char* rotina)
{
    throw platform::Error(platform::errors::Overflow, QStringLiteral("Overflow"), QString::fromLatin1(rotina));
}

// Behaviour for each key. With rolaProprio the control itself also becomes gAlvoRodaGrid; tipo is
// copied into gAlvoRodaTipo.
struct AlvoRoda {
    bool rolaProprio;  // the control is its own scroll object
    int tipo;
};

const QHash<QString, AlvoRoda>& TabelaAlvos()
{
    // Only these keys are accepted by RegistraControleRoda and DefineAlvoRoda.
    static const QHash<QString, AlvoRoda> tabela = {
        {QStringLiteral("CAT_GRID1"), {true, 4}},  {QStringLiteral("CAT_COMBO1"), {true, 4}},
        {QStringLiteral("CAT_COMBO2"), {true, 4}}, {QStringLiteral("TEL_GRID1"), {true, 4}},
        {QStringLiteral("CAT_FIGURA"), {false, 1}}, {QStringLiteral("CAT_SUGEST"), {false, 1}},
    };
    return tabela;
}

QHash<QString, QPointer<QWidget>>& ControlesRoda()
{
    // QPointer values read back as null once a registered control is deleted, never as a dangling
    // pointer.
    static QHash<QString, QPointer<QWidget>> controles;
    return controles;
}

// The wait cursor pushed over whatever pointer is set, for one call.
class CursorEspera {
public:
    // The constructor pushes only in a GUI application and records that it did, so the destructor
    // pops exactly its own level, also when an exception leaves the scope.
    CursorEspera()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_ativa = true;
        }
    }
    ~CursorEspera()
    {
        if (m_ativa)
            QGuiApplication::restoreOverrideCursor();
    }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;

private:
    bool m_ativa = false;
};

// Types that start programs or act as programs when "opened": executables,
// shared objects, scripts of any language and desktop entries.
bool TipoExecutavel(const QString& caminho)
{
    QFile f(caminho);
    // A file whose first two bytes are "#!" counts whatever its name or detected type. A file that
    // cannot be opened goes on to the type tests.
    if (f.open(QIODevice::ReadOnly) && f.peek(2) == "#!")
        return true;
    static const QStringList proibidos = {
        QStringLiteral("application/x-executable"),
        QStringLiteral("application/x-pie-executable"),
        QStringLiteral("application/x-sharedlib"),
        QStringLiteral("application/x-object"),
        QStringLiteral("application/x-shellscript"),
        QStringLiteral("application/x-executable-script"),
        QStringLiteral("application/x-desktop"),
        QStringLiteral("application/x-ms-dos-executable"),
        QStringLiteral("application/x-msdownload"),
        QStringLiteral("application/vnd.microsoft.portable-executable"),
        QStringLiteral("application/x-msi"),
        QStringLiteral("application/x-ms-shortcut"),
        QStringLiteral("application/x-java-archive"),
        QStringLiteral("application/x-java-jnlp-file"),
        QStringLiteral("application/javascript"),
        QStringLiteral("text/javascript"),
        QStringLiteral("application/x-perl"),
        QStringLiteral("text/x-python"),
        QStringLiteral("text/x-python3"),
        QStringLiteral("application/x-ruby"),
        QStringLiteral("application/x-php"),
        QStringLiteral("application/x-csh"),
        QStringLiteral("text/x-tcl"),
        QStringLiteral("application/x-appimage"),
        QStringLiteral("application/vnd.flatpak"),
        QStringLiteral("application/vnd.flatpak.ref"),
        QStringLiteral("application/vnd.debian.binary-package"),
        QStringLiteral("application/x-rpm"),
        QStringLiteral("application/x-bat"),
        QStringLiteral("text/x-msdos-batch"),
    };
    const QMimeDatabase db;
    // Types are detected by content and by extension, so either one matching the list is enough.
    const QStringList tipos = {db.mimeTypeForFile(caminho, QMimeDatabase::MatchContent).name(),
                               db.mimeTypeForFile(caminho, QMimeDatabase::MatchExtension).name()};
    for (const QString& nome : tipos) {
        const QMimeType tipo = db.mimeTypeForName(nome);
        // Ancestors and aliases are included, so a type that inherits from a listed one also
        // matches.
        QStringList todos = tipo.allAncestors();
        todos << nome << tipo.aliases();
        for (const QString& t : todos)
            if (proibidos.contains(t))
                return true;
    }
    return false;
}

bool DentroDaPastaDados(const QString& caminho)
{
    if (gCaminhoDados.isEmpty())
        return false;
    // canonicalFilePath is empty for a missing path, so with no data folder on disk every file is
    // refused.
    const QString base = QFileInfo(gCaminhoDados).canonicalFilePath();
    if (base.isEmpty())
        return false;
    // A file that exists is judged by where it really is (links followed);
    // a missing one by its cleaned path.
    QString alvo = QFileInfo(caminho).canonicalFilePath();
    if (alvo.isEmpty())
        alvo = QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
    // The added slash keeps a sibling such as "/data2/x" from matching the base "/data". The base
    // folder itself is not counted as inside.
    return alvo.startsWith(base + QLatin1Char('/'));
}

}  // namespace

long PixelsParaTwips(long pixels, const QString& eixo)
{
    const QString e = eixo.trimmed().toUpper();
    // "Y", "T", "TOP", "H" and "HEIGHT", in any case and trimmed, select the vertical factor.
    // Anything else, an empty text included, uses the horizontal one.
    const bool vertical = e == QLatin1String("Y") || e == QLatin1String("T") || e == QLatin1String("TOP") ||
                          e == QLatin1String("H") || e == QLatin1String("HEIGHT");
    // The product is computed in 64 bits and then checked against the 32-bit range. For example,
    // 200000000 pixels times 15 is 3000000000, which is above 2147483647 and raises Overflow.
    const long long r = static_cast<long long>(pixels) * (vertical ? gTwipsY : gTwipsX);
    if (r > std::numeric_limits<std::int32_t>::max() || r < std::numeric_limits<std::int32_t>::min())
        Estouro("PixelsParaTwips");
    return static_cast<long>(r);
}

void ObtemPosicaoNoForm(const QWidget* controle, int& esquerda, int& topo)
{
    if (!controle)
        return;
    long long somaX = 0, somaY = 0;
    const QWidget* janela = controle->window();
    // Adds the offset of each ancestor below the top-level window, leaving out the window itself.
    // An ancestor with BorderStyle 1 adds one more pixel on each axis.
    for (const QWidget* c = controle->parentWidget(); c && c != janela; c = c->parentWidget()) {
        somaX += c->x();
        somaY += c->y();
        if (c->property("BorderStyle").toInt() == 1) {
            ++somaX;
            ++somaY;
        }
    }
    const long long x = controle->x() + somaX, y = controle->y() + somaY;
    constexpr long long lo = std::numeric_limits<std::int16_t>::min(), hi = std::numeric_limits<std::int16_t>::max();
    // The sums and the results must fit a signed 16-bit value, -32768 to 32767. A control at x
    // 32000 inside a parent at x 1000 gives 33000 and raises Overflow.
    if (somaX < lo || somaX > hi || somaY < lo || somaY > hi || x < lo || x > hi || y < lo || y > hi)
        Estouro("ObtemPosicaoNoForm");
    esquerda = static_cast<int>(x);
    topo = static_cast<int>(y);
}

void AlteraBordaForm(QWidget* form, int estilo, bool recortaControles, bool caixaControle, bool botaoMaximizar,
                     bool botaoMinimizar, bool botaoBarraTarefas, bool botaoAjuda)
{
    if (!form)
        return;
    Q_UNUSED(recortaControles);
    // A window of dialog type stays Qt::Dialog, and every other widget starts as Qt::Window.
    // Styles 4 and 5 become Qt::Tool.
    Qt::WindowFlags f = form->isWindow() && form->windowType() == Qt::Dialog ? Qt::Dialog : Qt::Window;
    if (estilo == 4 || estilo == 5)
        f = Qt::Tool;
    // Style 0, or any style above 5, is frameless and ignores the button flags. Styles 1 to 5 use
    // CustomizeWindowHint, so only the hints added here appear.
    if (estilo == 0 || estilo > 5) {
        f |= Qt::FramelessWindowHint;
    } else {
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (caixaControle)
            f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (botaoMaximizar)
            f |= Qt::WindowMaximizeButtonHint;
        if (botaoMinimizar)
            f |= Qt::WindowMinimizeButtonHint;
        if (botaoAjuda)
            f |= Qt::WindowContextHelpButtonHint;
    }
    Q_UNUSED(botaoBarraTarefas);  // every top-level window here keeps its taskbar entry
    // setWindowFlags hides the widget, so its geometry and state are saved first and restored
    // afterwards, and a window that was visible is shown again.
    const QRect geometria = form->geometry();
    const bool visivel = form->isVisible();
    const Qt::WindowStates estado = form->windowState();
    form->setWindowFlags(f);
    form->setGeometry(geometria);
    form->setWindowState(estado);
    if (visivel)
        form->show();
    // ObtemPosicaoNoForm reads this property to add its one-pixel border.
    form->setProperty("BorderStyle", estilo);
}

void RegistraControleRoda(const QString& chave, QWidget* controle)
{
    // Keys missing from TabelaAlvos are ignored; registering a key again replaces the earlier
    // control.
    if (TabelaAlvos().contains(chave))
        ControlesRoda().insert(chave, controle);
}

void DefineAlvoRoda(const QString& chave)
{
    // Nothing changes while wheel routing is off, or when the key is already the current one.
    if (!gRodaAtiva || chave == gAlvoRodaNome)
        return;
    const auto alvo = TabelaAlvos().constFind(chave);
    // An empty or unknown key clears the three target globals but is still recorded in
    // gAlvoRodaNome, so repeating it returns early.
    if (chave.isEmpty() || alvo == TabelaAlvos().constEnd()) {
        gAlvoRoda = nullptr;
        gAlvoRodaGrid = nullptr;
        gAlvoRodaTipo = 0;
    } else {
        // A known key whose control was never registered, or has been deleted, gives null targets
        // but still sets its tipo.
        QWidget* controle = ControlesRoda().value(chave);
        gAlvoRoda = controle;
        gAlvoRodaGrid = alvo->rolaProprio ? controle : nullptr;
        gAlvoRodaTipo = alvo->tipo;
    }
    gAlvoRodaNome = chave;
}

bool CursorSobreJanela(const QWidget* janela, QPoint ponteiro)
{
    if (!janela)
        return false;
    // A top-level window is tested against its frame, title bar included; a child widget against
    // its own rectangle in global coordinates.
    const QRect r = janela->isWindow() ? janela->frameGeometry()
                                       : QRect(janela->mapToGlobal(QPoint(0, 0)), janela->size());
    // QRect::contains keeps the right and bottom edges outside (right() is
    // left + width - 1).
    return r.contains(ponteiro);
}

// Tests the current global position of the mouse.
bool CursorSobreJanela(const QWidget* janela) { return CursorSobreJanela(janela, QCursor::pos()); }

QString RazaoFalhaAbertura(int resultado)
{
    switch (resultado) {
    case 2: return QStringLiteral("File not found");
    case 3: return QStringLiteral("Path not found");
    case 5: return QStringLiteral("Access denied");
    case 8: return QStringLiteral("Out of memory");
    case 11: return QStringLiteral("Invalid EXE file or error in EXE image");
    case 26: return QStringLiteral("A sharing violation occurred");
    case 27: return QStringLiteral("Incomplete or invalid file association");
    case 28: return QStringLiteral("DDE Time out");
    case 29: return QStringLiteral("DDE transaction failed");
    case 30: return QStringLiteral("DDE busy");
    case 31: return QStringLiteral("No association for file extension");
    case 32: return QStringLiteral("DLL not found");
    default: return QStringLiteral("Unknown error");
    }
}

void MostraFalhaAbertura(const QString& caminho, int resultado)
{
    // The text holds the path in quotes, a blank line, the result number in parentheses and the
    // reason from RazaoFalhaAbertura.
    const QString texto = QStringLiteral("Erro ao Abrir o Arquivo \"") + caminho + QStringLiteral("\"\r\n\r\n") +
                          QStringLiteral("Erro Nº: (") + QString::number(resultado) + QStringLiteral(")\r\n") +
                          RazaoFalhaAbertura(resultado);
    // The title is text 19, the same title as the error box.
    platform::MsgBox(texto, platform::vbCritical, ObtemTexto(19));
}

int AbreArquivoAssociado(const QString& caminho)
{
    int resultado = 0;
    try {
        {
            // The wait cursor covers only the checks and the open call, so it is gone before any
            // failure box appears.
            CursorEspera espera;
            // Paths outside the data folder and executable files get kAberturaNegada without the
            // opener being called. The callback given to the opener shows the same failure box for
            // any result passed to it.
            if (!DentroDaPastaDados(caminho))
                resultado = kAberturaNegada;
            else if (QFileInfo(caminho).isFile() && TipoExecutavel(caminho))
                resultado = kAberturaNegada;
            else
                resultado = platform::fileOpener().Open(
                    caminho, [caminho](int tardio) { MostraFalhaAbertura(caminho, tardio); });
        }
        // Results of 32 or less count as failures and are shown once the cursor has been restored.
        if (resultado <= 32)
            MostraFalhaAbertura(caminho, resultado);
    } catch (const std::exception& e) {
        const platform::Error erro = platform::errorFromException(e);
        platform::MsgBox(QStringLiteral("Erro ") + QString::number(erro.number()) + QStringLiteral("\r\n") + erro.description(),
                         platform::vbCritical, ObtemTexto(19));
    }
    return resultado;
}

}  // namespace Modulo
