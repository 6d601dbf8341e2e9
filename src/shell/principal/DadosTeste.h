#pragma once
// Fixed general data for trying the program out (a debug action): every responsible, total and
// the limits justification get recognisable values, so the critiques and reports can be run at
// once.

#include "declaration/DadosGerais.h"

namespace tavro {

void InicializaDadosTeste(DadosGerais& gerais);

}  // namespace tavro
