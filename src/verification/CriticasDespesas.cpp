// Group 4, "Despesas": the Ensino Fundamental expense spreadsheets (rules 509 to 521).

#include "verification/Criticas.h"

namespace tavro {

void CriticaDespesas(ContextoCriticas& ctx) {
    (void)ctx;
}

}  // namespace tavro
