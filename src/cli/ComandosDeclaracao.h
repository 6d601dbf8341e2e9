#pragma once

#include "cli/Comando.h"

namespace tavro::cli {

// converter ARQUIVO [SAIDA]: opens a declaration as the program does and writes it back with the
// running version (to SAIDA, or in place).
int ExecutaConverter(const QStringList& args, Contexto& ctx);
// exemplo --municipio CODIGO [--instituicoes N] [--preencher] SAIDA: a new declaration for that
// municipality, optionally with every data-entry cell filled with deterministic amounts.
int ExecutaExemplo(const QStringList& args, Contexto& ctx);

// valores ARQUIVO: every calculated value of the declaration and the indicator table.
int ExecutaValores(const QStringList& args, Contexto& ctx);

}  // namespace tavro::cli
