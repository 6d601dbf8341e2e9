// Group 5, "Valores Calculados": the calculated values (rules 630 to 652).

#include "verification/Criticas.h"

namespace tavro {

void CriticaValoresCalculados(ContextoCriticas& ctx) {
    (void)ctx;
}

}  // namespace tavro
