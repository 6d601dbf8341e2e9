#pragma once

#include "cli/Comando.h"

#include <QString>

namespace tavro {
class Verificacao;
}

namespace tavro::cli {

// The exit code of verificar when the run found errors (pendências).
inline constexpr int SaidaPendencias = 3;

// verificar ARQUIVO: opens the declaration as the program does, with the program folder's
// inhibited critiques, runs the eight rule groups as "Verificar Dados" does (Yes to the totals
// confirmation) and prints every critique (ImprimeVerificacao). Exit code 0 without errors, 3
// with errors, 2 when the file cannot be read or the run fails.
int ExecutaVerificar(const QStringList& args, Contexto& ctx);

// One line per critique in run order, "NNN<TAB>situacao<TAB>mensagem" (situacao pendente, aviso,
// ok or inibida; the message empty for ok and inibida, a line break in it written as the two
// characters \n and a tab as a space), then "Pendências: P; Avisos: A; Inibidas: I".
void ImprimeVerificacao(const Verificacao& verificacao, QTextStream& saida);

}  // namespace tavro::cli
