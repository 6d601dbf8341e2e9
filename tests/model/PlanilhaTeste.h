#pragma once
// A declaration tree shaped like a real one, for the spreadsheet view tests, built in memory
// from the readable table form. Year 2006, period 6; direct administration only:
//   1 "Receitas" (E, level 2): a short revenue folder, columns PA and RR, notice "Informe...".
//   2 "Despesas com Educação" (no kind, level 2): groups 3 and 5.
//   3 "361 - Ensino Fundamental" (E, level 3): the expense folder below.
//   5 "365 - Educação Infantil" (E, level 3): two rows, column DA.
//   4 "Informações Gerais" (N, level 2): columns OU and FF, two rows.
//
// Folder 3, columns DA, DE, DL, DP, DO (COD_COLU 1..5), rows (item, account, level):
//   r1  1 33000000000 0 DESPESAS CORRENTES
//   r2  2 33100000000 1   PESSOAL E ENCARGOS SOCIAIS
//   r3  3 33190000000 2     APLICAÇÕES DIRETAS
//   r4  4 33190110000 3       VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL
//   r5  5 33190110100 4         PROFISSIONAIS DO MAGISTÉRIO (short "Magistério")
//   r6  6 33190110200 4         OUTROS PROFISSIONAIS DE EDUCAÇÃO
//   r7  7 33190130000 3       OBRIGAÇÕES PATRONAIS
//   r8  8 33300000000 1   OUTRAS DESPESAS CORRENTES
//   r9  9 33390000000 2     APLICAÇÕES DIRETAS
//   r10 10 33390300000 3      MATERIAL DE CONSUMO
//   r11 11 33390390000 3      OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA
//   r12 12 34000000000 0 DESPESAS DE CAPITAL
//   r13 13 34400000000 1   INVESTIMENTOS
//   r14 14 34490510000 2     OBRAS E INSTALAÇÕES
//   r15 15 34490520000 2     EQUIPAMENTOS E MATERIAL PERMANENTE
// accumulators: r16 "TOTAL DA DESPESA" (code 4) = 1 + 12; r17 "DESPESAS DE PESSOAL" = 2;
// blocked cells: item 7 in DO (COD_COLU 5), item 14 in DA (COD_COLU 1).

#include "model/Metadados.h"

namespace tavro {
class TArvore;
}

namespace tavro::teste {

void PreencheMetadadosPlanilha(TdtmClassesCDS& md);
// Builds the tree: skeleton without the indirect node and the direct folders.
void MontaArvorePlanilha(TArvore& arvore);

// Positions of the folders in the tree built by MontaArvorePlanilha.
inline constexpr int PosReceitas = 2;
inline constexpr int PosDespesas = 3;
inline constexpr int PosFundamental = 4;
inline constexpr int PosInfantil = 5;
inline constexpr int PosInformacoes = 6;

}  // namespace tavro::teste
