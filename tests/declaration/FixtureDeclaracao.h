#pragma once
// A small metadata set for the declaration tests, built in memory (and, for the municipality
// tables read through their files, written to a temporary work folder).
//
// Folders, year 2006 period 6:
//   D: 1 "Receitas" (E, R, level 2), 2 "Despesas" (heading, level 2), 3 "361" (E, D, level 3),
//      4 "96" (E, D, level 3, display code "96"), 5 supplementary information (I, class F),
//      6 "Recursos dos Programas" (N, R, level 2: rows 20 and 21 at the top level, columns
//      9 FF and 12 SB)
//   I: 11 "Receitas" (E, R, level 3), 13 "Ensino Fundamental" (E, D, level 3),
//      15 supplementary information (I, class P)
//   A: 21 "Receita Consolidada" (C, R, level 1), 22 "Despesa Consolidada" (C, D, level 1)
// Revenue rows: 1 41000000000 (parent of 2, 3), 2 41112020000, 3 41113050000, 4 49000000000;
// revenue columns 1 PA, 2 RR, 3 RO. Expense rows 10 33000000000 (parent of 11, 12),
// 11 33190110000, 12 33190010000, and in folder 3 also row 700 (the code a 1.0.0 file's row
// 12 lands on after the shift); expense columns 11 DA .. 15 DO. In folder 3 the cell of row 12
// in column 15 (DO) is blocked.
// Reference data for Goiânia only. States: 52 GO (Anápolis 520110, Goiânia 520870); 53 DF without a
// municipality file.

#include "declaration/Declaracao.h"
#include "model/Metadados.h"

#include "support/PastaTeste.h"

#include <QString>

#include <memory>

namespace tavro::teste {

std::unique_ptr<Metadados> MetadadosDeclaracao(const QString& pastaTrabalho);

// A declaration for Goiânia (GO) on these metadata, without indirect administration, with
// general data and a few cells typed: in folder 1 IPTU 1.000,50 realised and 7 budgeted and
// deductions 300 realised; in the programs folder 6 (kind "N") 2.500,75 received for program A
// and 40 in bank for program B. `arquivos` is the declaration folder (empty).
struct CenarioDeclaracao {
    PastaTeste pasta;
    QString trabalho;
    QString arquivos;
    std::unique_ptr<Metadados> metadados;
    std::unique_ptr<Declaracao> declaracao;

    CenarioDeclaracao();
    // A document of this declaration with `de` replaced by `para`, written as
    // <arquivos>M520870.xml; returns its path.
    QString gravaAlterado(const QByteArray& de, const QByteArray& para) const;
};

}  // namespace tavro::teste
