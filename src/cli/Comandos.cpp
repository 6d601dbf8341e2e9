#include "cli/Comando.h"
#include "cli/ComandosMetadados.h"

namespace tavro::cli {

const std::vector<Comando>& Comandos() {
    static const std::vector<Comando> comandos = {};
    return comandos;
}

}  // namespace tavro::cli
