#pragma once
// The state and municipality captions of a report header: "UF:" and the state's name, then
// "Município:" and the municipality's name. An empty municipality name prints neither label
// (a declaration whose municipality is not chosen yet).

#include "reports/Relatorio.h"

namespace tavro {

// Places the labels on `banda` from (x, y): both on one line, or the municipality on the line
// below (`entreLinhas` millimetres further down). The captions are bold, the names in `fonte`.
void RotulosMunicipio(Banda& banda, double x, double y, const QString& uf, const QString& municipio,
                      Fonte fonte, double entreLinhas = 0);

}  // namespace tavro
