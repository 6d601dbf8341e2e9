/*
 * Wraps every event delivery in a catch-all, hands the caught exception to
 * InformaExcecaoNaoTratada and reports the event as unhandled.
 */
#include "shell/ui/AplicacaoTavro.h"

#include "base/ExcecaoNaoTratada.h"

namespace tavro {

bool AplicacaoTavro::notify(QObject* destino, QEvent* evento) {
    try {
        return QApplication::notify(destino, evento);
    } catch (...) {
        InformaExcecaoNaoTratada(std::current_exception());
        return false;
    }
}

}  // namespace tavro
