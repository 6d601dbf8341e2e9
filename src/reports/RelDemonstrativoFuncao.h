#pragma once
// The education-function demonstrative by subfunction ("Demonstrativo da Função Educação
// (Administração Direta e Indireta)"): the rows of the demonstrative grid with their committed,
// settled and paid amounts, the total row last on a silver background. A row whose four cells
// are all empty (an unused free row) is not printed; an empty amount prints "0,00". Portrait A4.

#include "reports/CabecalhoRelatorio.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace tavro {

struct EntradaRelDemonstrativoFuncao {
    IdentificacaoRelatorio identificacao;
    // The grid's rows after its heading row: subfunction, committed, settled, paid (cell
    // texts); the last one is the total.
    std::vector<std::array<QString, 4>> linhas;
};

inline const QString TituloRelDemonstrativoFuncao =
    QStringLiteral("Demonstrativo da Função Educação (Administração Direta e Indireta)");

std::unique_ptr<Relatorio> RelatorioDemonstrativoFuncao(EntradaRelDemonstrativoFuncao entrada);

}  // namespace tavro
