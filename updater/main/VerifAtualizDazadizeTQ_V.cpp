// The update checker: asks the update server for the newest version and
// writes the one-line result file (updater/verificador.h).
#include "core/globals.h"
#include "platform/base/language.h"
#include "platform/desktop/messagebox.h"
#include "update/internet.h"
#include "updater/lancador.h"
#include "updater/verificador.h"
#include "platform/posix/signals.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    // A write past the file-size limit or into a closed pipe fails as a
    // write and is told; it does not end the program.
    platform::posix::ignoreWriteSignals();
    QApplication app(argc, argv);
    // The descriptions of the errors it passes on in its result are in the
    // language of the catalogue run that started it, which shows them;
    // Portuguese when it was started otherwise.
    Modulo::gIdioma = frmVerifAtualizDazadizeTQ::IdiomaDoAmbiente();
    platform::setTextLanguageSource([] { return Modulo::gIdioma; });
    namespace V = frmVerifAtualizDazadizeTQ;
    modInternet::DefinePalavraAgente(QStringLiteral("DazadizeDePecasTQ"));
    modInternet::DefineGanchoProgresso({});

    V::Ambiente ambiente;
    ambiente.pastaPrograma = frmCallDazadizeTQ::ObtemCaminhoApp(true);
    ambiente.mostra = [](const QString& texto) {
        platform::MsgBox(texto, platform::vbInformation, QString::fromUtf8(V::kTitulo));
    };
    const V::Comando comando = V::LeComando(QCoreApplication::arguments().mid(1).join(QLatin1Char(' ')));
    // The check starts once the event loop runs, and ends the program.
    QTimer::singleShot(0, [&] {
        V::VerificaAtualizacao(comando, ambiente);
        QCoreApplication::quit();
    });
    return app.exec();
}
