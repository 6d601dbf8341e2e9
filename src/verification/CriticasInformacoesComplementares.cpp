// Group 6, "Despesas por fonte e restos a pagar": the supplementary tables (rule 750).

#include "verification/Criticas.h"

namespace tavro {

void CriticaInformacoesComplementares(ContextoCriticas& ctx) {
    (void)ctx;
}

}  // namespace tavro
