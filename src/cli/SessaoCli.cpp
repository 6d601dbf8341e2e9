#include "cli/SessaoCli.h"

#include "shell/inicio/CarregaMetadados.h"

namespace tavro::cli {

SessaoCli::SessaoCli() : ambiente(PreparaAmbiente({})) {
    try {
        CarregaMetadados(ambiente, metadados);
    } catch (...) {
        EncerraAmbiente(ambiente);
        throw;
    }
}

SessaoCli::~SessaoCli() {
    EncerraAmbiente(ambiente);
}

}  // namespace tavro::cli
