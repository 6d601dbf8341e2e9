// Group 7, "Demonstrativo da Função Educação": its free rows (rule 810).

#include "verification/Criticas.h"

namespace tavro {

void CriticaDemonstrativoFuncaoEducacao(ContextoCriticas& ctx) {
    (void)ctx;
}

}  // namespace tavro
