/*
 * Turns a keypad decimal-key press into a new key event that carries the locale's decimal
 * separator, or returns null when the original event can be used as it is.
 */
#include "controls/TeclaDecimal.h"

#include "base/ConvencoesLocais.h"

#include <QKeyEvent>

namespace tavro {

std::unique_ptr<QKeyEvent> TeclaDecimalLocal(const QKeyEvent& evento) {
    if (!(evento.modifiers() & Qt::KeypadModifier)) {
        return nullptr;
    }
    const QString texto = evento.text();
    const QChar separador = Convencoes().separadorDecimal;
    // There is nothing to convert when the key already sends the local separator, or sends
    // anything other than a single "." or ",".
    if (texto.size() != 1 || texto.at(0) == separador ||
        (texto.at(0) != QLatin1Char('.') && texto.at(0) != QLatin1Char(','))) {
        return nullptr;
    }
    const int tecla = separador == QLatin1Char(',') ? Qt::Key_Comma : Qt::Key_Period;
    // Type, modifiers, auto-repeat and count are copied, so the new event behaves like the
    // original press.
    return std::make_unique<QKeyEvent>(evento.type(), tecla, evento.modifiers(), QString(separador),
                                       evento.isAutoRepeat(), evento.count());
}

}  // namespace tavro
