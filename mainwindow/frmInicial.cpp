/*
 * Runs the start window: three language hot spots over a background picture, which light up under
 * the mouse and start the catalogue when clicked. Form_Load sets the run's defaults, reads the
 * configuration, checks the start word and the data folder, and reports failure through its return
 * value and m_codigoSaida. The first show or activation queues Form_Activate once, which adapts
 * the window to a small screen. A language click runs IniciaDazadize, which opens the databases
 * and the main window and then closes this one. On failure it undoes what it opened and ends the
 * run through Falha, the same exit path closeEvent takes when the window closes unused.
 */
#include "mainwindow/frmInicial.h"

#include "core/config.h"
#include "core/database.h"
#include "core/datapath.h"
#include "core/errorbox.h"
#include "core/files.h"
#include "core/globals.h"
#include "core/janeladetalhe.h"
#include "core/janelas.h"
#include "core/pictures.h"
#include "core/runtables.h"
#include "core/texts.h"
#include "mainwindow/frmTQ1.h"
#include "mainwindow/inicio.h"
#include "platform/base/doevents.h"
#include "platform/base/error.h"
#include "platform/base/language.h"
#include "platform/desktop/color.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/qttranslations.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QScreen>
#include <QTimer>

namespace {

// Empty unless setPastaPrograma was called; Form_Load then asks ObtemCaminhoApp for the folder
// instead.
QString& pastaPrograma()
{
    static QString pasta;
    return pasta;
}

// When this is empty, closeEvent and Falha fall back to QCoreApplication::exit with the same code.
std::function<void(int)>& encerraPrograma()
{
    static std::function<void(int)> f;
    return f;
}

// Loads a picture from the Qt resources under ":/tq/G/", so a wrong name gives a null pixmap
// rather than an error.
QPixmap desenhoInicial(const QString& nome) { return QPixmap(QStringLiteral(":/tq/G/") + nome); }

}  // namespace

void frmInicial::setPastaPrograma(const QString& pasta) { pastaPrograma() = pasta; }
void frmInicial::setEncerraPrograma(std::function<void(int)> encerra) { encerraPrograma() = std::move(encerra); }

frmInicial::frmInicial(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmInicial"));
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::colorFromBgr(0xFFFFFF));
    setPalette(pal);

    pctTela = new CaixaImagem(this, QStringLiteral("pctTela"));
    pctTela->SetBackColor(0xFFFFFF);
    // Moving over the background clears any highlight, since "FORM" is the key that stands for no
    // lit control.
    connect(pctTela, &CaixaImagem::MouseMove, this, [this] { DestacaControle(QStringLiteral("FORM")); });

    // The lit choices show only; the hot spots above them take the mouse.
    const struct {
        Imagem** destaque;
        const char* nome;
        const char* desenho;
    } destaques[] = {
        {&imgPortuguesSelecionada, "imgPortuguesSelecionada", "IDIOMAPORTUGUES_S"},
        {&imgEspanholSelecionada, "imgEspanholSelecionada", "IDIOMAESPANHOL_S"},
        {&imgInglesSelecionada, "imgInglesSelecionada", "IDIOMAINGLES_S"},
    };
    // Each lit image starts hidden and lets mouse events through, so the hot spot beneath it keeps
    // receiving moves and clicks while it is shown.
    for (const auto& d : destaques) {
        *d.destaque = new Imagem(pctTela, QString::fromLatin1(d.nome));
        (*d.destaque)->SetPicture(desenhoInicial(QString::fromLatin1(d.desenho)));
        (*d.destaque)->setAttribute(Qt::WA_TransparentForMouseEvents);
        (*d.destaque)->hide();
    }
    const struct {
        Imagem** ponto;
        const char* nome;
        const char* chave;
        const char* idioma;
    } pontos[] = {
        {&imgPortugues, "imgPortugues", "PORTUGUES", "P"},
        {&imgEspanhol, "imgEspanhol", "ESPANHOL", "E"},
        {&imgIngles, "imgIngles", "INGLES", "I"},
    };
    // Each hot spot carries two keys: the highlight key given to DestacaControle and the
    // one-letter language passed to IniciaDazadize.
    for (const auto& p : pontos) {
        *p.ponto = new Imagem(pctTela, QString::fromLatin1(p.nome));
        (*p.ponto)->SetMousePointer(99);
        const QString chave = QString::fromLatin1(p.chave);
        const QString idioma = QString::fromLatin1(p.idioma);
        connect(*p.ponto, &Imagem::MouseMove, this, [this, chave] { DestacaControle(chave); });
        connect(*p.ponto, &Imagem::Click, this, [this, idioma] { IniciaDazadize(idioma); });
    }
}

frmInicial::~frmInicial() = default;

// The edition letter comes from the catalogue file's name and is kept in gEdicao; Form_Load and
// main use it to choose edition D's own picture and icon.
QString frmInicial::DefineEdicao()
{
    Modulo::gEdicao = Modulo::LetraEdicaoDoArquivo(Modulo::NomeArquivoCatalogo());
    return Modulo::gEdicao;
}

// Each lit image sits 5 px left of and 1 px above its hot spot and is 11 to 12 px wider and 1 px
// taller, so it frames it: English is 443,98 at 65x20 and its lit image 438,97 at 77x21.
void frmInicial::PosObjetosForm()
{
    pctTela->setGeometry(0, 0, 800, 600);
    imgIngles->setGeometry(443, 98, 65, 20);
    imgEspanhol->setGeometry(356, 98, 68, 20);
    imgPortugues->setGeometry(259, 98, 77, 20);
    imgInglesSelecionada->setGeometry(438, 97, 77, 21);
    imgEspanholSelecionada->setGeometry(351, 97, 79, 21);
    imgPortuguesSelecionada->setGeometry(254, 97, 89, 21);
}

// Returns false with m_codigoSaida set to 3 for a bad start word or to 1 for any other error that
// reaches the outer catch; true means the window may be shown.
bool frmInicial::Form_Load()
{
    using namespace Modulo;
    // 1, 2.
    gTwipsX = 15;
    gTwipsY = 15;
    gReiniciarPeloLancador = false;

    // 3 to 5: the normal-state size and place; errors skipped.
    try {
        // A margin derived from the screen size is added to the 800x600 picture; any failure here
        // leaves the size as it was, and the window is maximized anyway.
        const int m = Inicio::Margem(TamanhoTela());
        resize(800 + m, 600 + m);
        move(0, 0);
    } catch (...) {
    }
    setWindowState(Qt::WindowMaximized);

    // 6 to 14: any error ends the program after its box.
    try {
        DefineEdicao();
        mChaveDestaque = QStringLiteral("FORM");
        mPrimeiraAtivacao = true;
        // The defaults until the configuration file says otherwise.  A file
        // that cannot be read (another user's, a folder, a FIFO or a device
        // at its name) is said once, in the default language, and the run
        // starts with the defaults; the file is left as it is.
        gIdioma = QStringLiteral("P");
        // These defaults stay in force for every setting the configuration file does not supply.
        gVerificacaoAutomatica = true;
        QString usuario, senha;
        try {
            LeConfiguracao(QStringLiteral("IDIOMA_VERIFICACAOAUTOMATICA"), usuario, senha);
        } catch (const platform::Error& e) {
            // Only platform::Error is caught here, so the run goes on; any other exception falls
            // through to the outer catch and ends the start-up with code 1.
            MostraErro(e.number(), e.description());
        }

        // The -3 box uses text 97 and returns before the data folder is looked at; exit code 3
        // tells this failure apart from the others.
        if (!Inicio::PalavraInicioValida(LinhaComando())) {
            MostraErro(-3, ObtemTexto(97));
            m_codigoSaida = 3;
            return false;
        }

        const QString programa = pastaPrograma().isEmpty() ? ObtemCaminhoApp(true) : pastaPrograma();
        gCaminhoDados = ObtemCaminhoDados(programa);
        // The thrown PathNotFound carries the folder in native form and is reported by the outer
        // catch like any other failure.
        if (!QFileInfo(gCaminhoDados).isDir())
            throw platform::Error(platform::errors::PathNotFound,
                                  platform::runTimeErrorText(platform::errors::PathNotFound,
                                                             QDir::toNativeSeparators(gCaminhoDados)),
                                  QStringLiteral("frmInicial"));

        setWindowTitle(ObtemTexto(19, QStringLiteral("P")));
        PosObjetosForm();
        pctTela->SetPicture(CarregaImagemRecurso(
            gEdicao == QLatin1String("D") ? QStringLiteral("TELAIDIOMAS_D") : QStringLiteral("TELAIDIOMAS"),
            QStringLiteral("G")));
    } catch (const std::exception& e) {
        // Any std::exception becomes a number and a description for the box, and the pointer is
        // reset first so that the box is not shown with an hourglass.
        const platform::Error erro = platform::errorFromException(e);
        DefinePonteiroTela(vbDefault);
        platform::MsgBox(ObtemTexto(21) + QStringLiteral(": ") + QString::number(erro.number()) + QStringLiteral("\r\n") +
                             erro.description(),
                         platform::vbCritical, ObtemTexto(19));
        m_codigoSaida = 1;
        return false;
    }
    return true;
}

void frmInicial::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The zero-delay timer runs Form_Activate after the show has finished; showEvent and
    // changeEvent may both queue it, and mPrimeiraAtivacao makes the second call do nothing.
    if (mPrimeiraAtivacao)
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frmInicial::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && mPrimeiraAtivacao)
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frmInicial::Form_Activate()
{
    if (!mPrimeiraAtivacao)
        return;
    mPrimeiraAtivacao = false;
    // On a small screen the window loses its border and takes the whole screen's geometry; errors
    // while doing so are ignored.
    if (Inicio::TelaPequena(Modulo::TamanhoTela())) {
        try {
            Modulo::AlteraBordaForm(this, 0, true, true, true, true, true, false);
            if (const QScreen* tela = screen())
                setGeometry(tela->geometry());
            if (!(windowState() & Qt::WindowMaximized))
                setWindowState(windowState() | Qt::WindowMaximized);
        } catch (...) {
        }
    }
    update();
    platform::DoEvents();
}

QString frmInicial::PosicaoJanelaInicial() const
{
    // Normal means neither minimized, maximized nor full screen; this tells Inicio how to read
    // pos() and size().
    const bool normal = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    return Inicio::PosicaoJanelaInicial(normal, pos(), size(), Modulo::AlturaLegenda(), Modulo::gTwipsX,
                                        Modulo::gTwipsY);
}

// Returns the main window, or nullptr when a start-up is already under way or has just failed.
frmTQ1* frmInicial::IniciaDazadize(const QString& Idioma)
{
    using namespace Modulo;
    // One start-up per window: the sequence lets pending events run (the
    // detail window's activation, the part-type table), and a further click
    // on a language delivered there must not start the catalogue again.
    if (m_iniciando)
        return nullptr;
    // Nothing here clears m_iniciando: success closes the window, and failure ends the run through
    // Falha.
    m_iniciando = true;
    // The language chosen holds from the click on: a start-up that fails
    // says why in it.
    gIdioma = Idioma.left(1);
    DefinePonteiroTela(vbHourglass);
    QPointer<frmTQ1> principal;
    try {
        Inicio::AbreCatalogo();
        AbreBancoAuxiliar(gWsAuxiliar, gDbAuxiliar);
        gTabelaCarrinho = CriaTabelaLista(gDbAuxiliar);
        // The part-type table once the run's own databases stand, so that a
        // start-up that fails writes nothing into the catalogue.
        Inicio::CriaTabelaTipoPeca(gEdicao);
        platform::installQtTranslations(gIdioma);
        QGuiApplication::setApplicationDisplayName(ObtemTituloPrograma());

        // The detail window once, with the empty request.
        gParametro.clear();
        ExibeJanelaDetalhe();

        gParametro = PosicaoJanelaInicial();
        // QPointer turns null if the window is deleted during start-up, so the delete in the catch
        // is then harmless.
        principal = new frmTQ1;
        principal->setAttribute(Qt::WA_DeleteOnClose);
        principal->Form_Load();
        principal->show();
    } catch (const std::exception& ex) {
        const platform::Error erro = platform::errorFromException(ex);
        // Nothing stays half-open: the window, the cart table, both databases.
        delete principal.data();
        // The cart table is dropped only when the auxiliary database is open and the table was
        // created, so a failure before CriaTabelaLista drops nothing.
        if (gDbAuxiliar && !gTabelaCarrinho.isEmpty())
            ExcluiTabela(gDbAuxiliar, gTabelaCarrinho);
        gTabelaCarrinho.clear();
        FechaBanco(gWsAuxiliar, gDbAuxiliar);
        FechaBanco(gWsDazadize, gDbDazadize);
        gParametro.clear();
        MostraErro(erro.number(), erro.description());
        Falha(1);
        return nullptr;
    }
    // Set before close() so that closeEvent does not treat this close as the user giving up.
    m_iniciado = true;
    close();
    deleteLater();
    DefinePonteiroTela(vbDefault);
    return principal;
}

void frmInicial::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    // Closed without a language chosen: the run ends here.
    if (!m_iniciado && m_codigoSaida == 0) {
        if (encerraPrograma())
            encerraPrograma()(0);
        else
            QCoreApplication::exit(0);
    }
}

void frmInicial::Falha(int codigo)
{
    // The code is stored first so that the closeEvent that follows sees a failure and does not
    // exit a second time.
    m_codigoSaida = codigo;
    hide();
    if (encerraPrograma())
        encerraPrograma()(codigo);
    else
        QCoreApplication::exit(codigo);
}

void frmInicial::DestacaControle(const QString& Nome)
{
    // Repeated moves over the same control change nothing; otherwise the previous lit image is
    // hidden before the new one is shown.
    if (Nome == mChaveDestaque)
        return;
    if (mChaveDestaque != QLatin1String("FORM"))
        if (QWidget* w = ObtemControleDestaque(mChaveDestaque))
            w->hide();
    if (Nome != QLatin1String("FORM"))
        if (QWidget* w = ObtemControleDestaque(Nome))
            w->show();
    mChaveDestaque = Nome;
}

QWidget* frmInicial::ObtemControleDestaque(const QString& Nome) const
{
    if (Nome == QLatin1String("PORTUGUES"))
        return imgPortuguesSelecionada;
    if (Nome == QLatin1String("ESPANHOL"))
        return imgEspanholSelecionada;
    if (Nome == QLatin1String("INGLES"))
        return imgInglesSelecionada;
    // Unknown keys, "FORM" among them, have no lit control.
    return nullptr;
}

void frmInicial::mouseMoveEvent(QMouseEvent* e)
{
    QWidget::mouseMoveEvent(e);
    DestacaControle(QStringLiteral("FORM"));
}
