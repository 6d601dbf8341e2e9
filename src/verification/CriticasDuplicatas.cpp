// Group 3, "Duplicatas": amounts declared twice (rules 405 to 425).

#include "verification/Criticas.h"

namespace tavro {

void CriticaDuplicatas(ContextoCriticas& ctx) {
    (void)ctx;
}

}  // namespace tavro
