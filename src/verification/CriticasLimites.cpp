// Group 8, "Limites Constitucionais": the declaration of responsibility (rules 820, 821).

#include "verification/Criticas.h"

namespace tavro {

void CriticaLimitesConstitucionais(ContextoCriticas& ctx) {
    (void)ctx;
}

}  // namespace tavro
