// Group 2, "Receitas": the consolidated revenue (rules 205 to 355).

#include "verification/Criticas.h"

namespace tavro {

void CriticaReceitas(ContextoCriticas& ctx) {
    (void)ctx;
}

}  // namespace tavro
