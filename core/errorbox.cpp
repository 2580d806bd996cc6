/*
 * Shows errors to the user in a modal critical box, tells whether a named top-level window exists,
 * and runs handler work so that any exception escaping it ends in that box. Guarda turns an
 * exception into a number and a text and passes them to MostraErro, which clears the pointer
 * before showing the box.
 */
#include "core/errorbox.h"

#include "core/textosproprios.h"
#include "core/texts.h"
#include "platform/base/language.h"
#include "platform/base/error.h"
#include "platform/desktop/messagebox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>


namespace Modulo {

void MostraErro(long Numero, const QString& Mensagem)
{
    // An override cursor only exists in a GUI application. Overrides stack, so the loop pops every
    // level the handler pushed and the box appears with the normal pointer.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
    const QString corpo = ObtemTexto(21, QString()) + QStringLiteral(": ") + QString::number(Numero) +
                          QStringLiteral("\r\n") + Mensagem;
    try {
        platform::MsgBox(corpo, platform::vbCritical | platform::vbOKOnly, ObtemTexto(19, QString()));
    } catch (...) {
        // The error box is the last resort: it never raises.
    }
}

bool FormularioCarregado(const QString& Nome)
{
    // Without a QApplication there are no widgets, so no window can be loaded.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const auto janelas = QApplication::topLevelWidgets();
    for (const QWidget* w : janelas)
        if (w->objectName() == Nome)
            return true;
    return false;
}

bool Guarda(const std::function<void()>& trabalho)
{
    try {
        trabalho();
        return true;
    } catch (const std::exception& e) {
        const platform::Error erro = platform::errorFromException(e);
        MostraErro(erro.number(), erro.description());
    } catch (...) {
        MostraErro(platform::errors::InternalError, platform::runTimeErrorText(platform::errors::InternalError));
    }
    return false;
}

}  // namespace Modulo
