#pragma once
// Folder-structure metadata for the model tests, built in memory from the readable table form.
//
// Year 2006, period 6. Folders:
//   D: 1 "Receitas" (E, level 2, deep revenue rows), 2 "Despesas com Educação" (heading,
//      level 2), 3 "361 - Ensino Fundamental" (E, level 3), 4 "Informações" (N, level 2)
//   I: 11 "Receitas" (E, level 3), 13 "Ensino Fundamental" (E, level 3)
//   A: 21 "Receita Consolidada" (C, level 1), 22 "Despesa Consolidada" (C, level 1)
// Folder 1 rows (item code, account, level, parent):
//   1 41000000000 0 -   2 41100000000 1 1   3 41110000000 2 2   4 41112020000 3 3
//   5 41113050000 3 3   6 49000000000 0 -   7 331000000001 0 -  8 331000000002 0 -
// columns 1 PA, 2 RR, 3 RO; item 5 is blocked in column 3; accumulators
//   5 "TOTAL DA RECEITA" = +1 -6 +99 (item 99 does not exist), 6 "Total da Receita" (refused:
//   same name in other case), 9 "SEM TERMOS", 4 "TOTAL A" and 4 "TOTAL B" (two with code 4).

#include "model/Metadados.h"

namespace tavro::teste {

// Fills every folder-structure table; the caller expects the error box of the refused
// accumulator when folder 1 is loaded.
void PreencheMetadados(TdtmClassesCDS& md);

}  // namespace tavro::teste
