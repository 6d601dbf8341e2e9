#pragma once
// A small declaration's metadata for the institution, supplementary-table, consolidation,
// demonstrative and summary tests (year 2006, period 6).
//
// Folders (COD_PAST, name, marks, kind, class, level; "S" = shows its code):
//   D: 1 "Receitas" R E (level 2)        2 "Despesas com Educação" D heading (2)
//      3 "361 - Ensino Fundamental" D E P S (3, has children)
//      4 "366 - Educação de Jovens e Adultos" D E P S (4)
//      5 "Outras Despesas" D E O (3)     6 "Receitas Diversas" R E O (2)
//      7 "Informações Complementares" D I F (2)
//   I: 11 "Receitas" R E (3)   13 "361 - Ensino Fundamental" D E P S (3)
//      14 "Informações Complementares" D I P (3)
//   A: 21 "Receita Consolidada" R C (1)  22 "Despesa Consolidada" D C (1)
// Revenue rows (item: account, level): 1 41000000000 0, 2 41700000000 1, 3 41724010000 2,
//   4 41724020000 2; columns 1 PA, 2 RR; accumulator 4 "TOTAL DA RECEITA" = +1.
//   The consolidated revenue folder has only column 2 RR.
// Expense rows: 1 33000000000 0, 2 33100000000 1, 3 33190110000 2, 4 33300000000 1,
//   5 33390300000 2; columns 1 DA, 2 DE, 3 DL, 4 DP; accumulators 3 "TOTAL GERAL" = +1 and
//   4 "TOTAL SEM INATIVOS" = +1 -3.

#include "model/Metadados.h"

namespace tavro::teste {

void PreencheMetadadosDeclaracao(TdtmClassesCDS& md);

// Municipality tables: UF 52, municipalities 520110 (every table; program names in other
// letter case), 520870 (no Matricula_Nivel row) and 530010 (in no table).
void PreencheTabelasMunicipio(TdtmGeral& geral);

}  // namespace tavro::teste
