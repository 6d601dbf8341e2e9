#pragma once
// The state and municipality of a declaration, looked up in the reference tables.

#include "declaration/Declaracao.h"

namespace tavro {

// Takes the state with COD_UF = codigoUF (abbreviation and name into the general data) and opens
// its municipality table. When that table's file is missing: logs it, shows "Não foi possível
// encontrar o arquivo de munípios da UF selecionada. ..." and returns false. When its package
// cannot be extracted, shows why (the package named) and returns false.
bool CarregaMunicipios(Declaracao& declaracao, int codigoUF);
// Whether the state table has that code.
bool UFConhecida(Declaracao& declaracao, int codigoUF);
// Takes the municipality with that code from the loaded state's table (its name); false when the
// table has no such municipality.
bool DefineMunicipio(Declaracao& declaracao, int codigoMunicipio);

}  // namespace tavro
