// Group 1, "Dados Gerais": the general data (rules 110 to 172).

#include "verification/Criticas.h"

namespace tavro {

void CriticaDadosGerais(ContextoCriticas& ctx) {
    (void)ctx;
}

}  // namespace tavro
