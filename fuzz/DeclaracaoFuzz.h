#pragma once
// What the targets that read into a declaration share: the build's packed metadata, unpacked
// once per process into a program folder of the scratch folder, the run environment around it,
// generated declarations to read into, and the check that what a reader accepted can be saved
// and opened again.

#include "base/Ambiente.h"
#include "declaration/Declaracao.h"
#include "model/Metadados.h"

#include <memory>

namespace tavro::fuzz {

// The program folder holds a copy of the packed metadata of the build (or of the folder named
// by TAVRO_FUZZ_METADADOS); the work folder is removed at exit.
const Ambiente& AmbienteFuzz();
Metadados& MetadadosFuzz();

// A new declaration of `municipio` with `instituicoes` indirect-administration institutions,
// every data-entry cell filled when `preencher`.
std::unique_ptr<Declaracao> DeclaracaoFuzz(int municipio, int instituicoes, bool preencher);

// Saves `declaracao` into the scratch folder and opens the file as the program does; traps when
// the file cannot be written or is refused: a reader let in what the declaration cannot keep.
void ConfereGravaEReabre(const Declaracao& declaracao);

}  // namespace tavro::fuzz
