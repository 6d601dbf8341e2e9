#pragma once
// Metadata for the whole road of a declaration (choose, fill, save, open): the folders and the
// municipality reference tables of tests/model/DeclaracaoTeste.h (institution folders, kind "I"
// folders of classes F and P) plus the states and the municipality file of Goiás.
//
// States: 52 GO (Anápolis 520110 with every reference table, Goiânia 520870), 53 DF without a
// municipality file. Tree of a declaration with the indirect node:
//   0 Dados Gerais, 1 Administração Direta, 2 Receitas (1), 3 Despesas com Educação (2),
//   4 361 (3), 5 366 (4), 6 Outras Despesas (5), 7 Receitas Diversas (6),
//   8 Informações Complementares (7, kind "I", class F), 9 Administração Indireta,
//   10 the demonstrative, 11 the limits, 12-13 the consolidated folders.
// Each institution adds its node and the folders 11 (Receitas), 13 (361) and 14 (Informações
// Complementares, kind "I", class P) before the demonstrative.

#include "model/Metadados.h"

#include <QString>

#include <memory>

namespace tavro::teste {

enum PosicaoCompleta {
    PosCompletaDadosGerais = 0,
    PosCompletaDireta = 1,
    PosCompletaReceitas = 2,
    PosCompletaEnsino = 4,
    PosCompletaInfComp = 8,
    PosCompletaIndireta = 9,
};

// `pastaTrabalho` (ending in "/", existing) receives the municipality file.
std::unique_ptr<Metadados> MetadadosCompletos(const QString& pastaTrabalho);

}  // namespace tavro::teste
