#pragma once
// Generated declarations for benchmarks and tests: a new declaration for a municipality, with
// indirect-administration institutions and every data-entry cell filled with deterministic
// pseudo-random amounts (the same parameters always give the same declaration).

#include "declaration/Declaracao.h"

namespace tavro {

struct ParametrosExemplo {
    int codigoMunicipio = 0;  // the program's 6-digit code; its first two digits are the state
    int instituicoes = 0;
    bool preencher = false;
    unsigned semente = 2006;
};

// Raises Excecao when the municipality does not exist in the metadata.
void CriaExemplo(Declaracao& declaracao, const ParametrosExemplo& parametros);

}  // namespace tavro
