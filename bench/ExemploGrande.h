#pragma once
// The large declaration of the benchmarks that work on a whole declaration: the packed metadata
// of the build loaded into a private work folder, and the declaration of
// "tavro-cli exemplo --municipio 520870 --instituicoes N --preencher" (N = 20 unless told).

#include "base/Ambiente.h"
#include "declaration/Declaracao.h"
#include "model/Metadados.h"

#include <QTemporaryDir>

#include <memory>

namespace tavro {

struct ExemploGrande {
    explicit ExemploGrande(int instituicoes = 20);

    QTemporaryDir tmp;  // the work folder and the declaration folder live inside it
    Ambiente ambiente;
    Metadados metadados;
    std::unique_ptr<Declaracao> declaracao;
};

}  // namespace tavro
