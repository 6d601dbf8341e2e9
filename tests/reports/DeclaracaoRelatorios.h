#pragma once
// The fixture declaration of the report tests: the shipped 2006 metadata (packed by the build),
// Goiânia with one indirect-administration institution, every data-entry cell and every
// supplementary cell filled with the example generator's deterministic amounts. Built once per
// test program; the reports only rebuild what the declaration derives (the consolidated folders,
// the demonstrative's computed rows), never the amounts typed into it.

#include "declaration/Declaracao.h"

namespace tavro::teste {

Declaracao& DeclaracaoRelatorios();

}  // namespace tavro::teste
