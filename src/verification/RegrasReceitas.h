#pragma once
// What the revenue rules (group 2, CriticasReceitas*.cpp) share: the value of an account in the
// consolidated revenue folder, the cell a finding points at, and the account's display form.

#include "verification/ContextoCriticas.h"

#include <QString>

namespace tavro::receitas {

inline const QString ColunaRealizada = QStringLiteral("RR");

// The first row carrying `conta` in the column of class `classe` of the consolidated revenue
// folder; 0 when the folder, the column or the row is missing.
DecimalExato Valor(const ContextoCriticas& ctx, const QString& conta,
                   const QString& classe = ColunaRealizada);
// The revenue location of a finding: that cell in the first leaf revenue spreadsheet of group 3
// in tree order (the direct administration's revenue); no related data when there is none.
TDadoRelacionado Local(const ContextoCriticas& ctx, const QString& conta,
                       const QString& classe = ColunaRealizada);
// The account as shown in titles and messages: "4.11.12.02.00.00".
QString Exibe(const QString& conta);

// Rules 270, 275, 315 and 320: the 15 % deductions for the FUNDEF.
void RegrasDeducoesFundef(ContextoCriticas& ctx);
// Rules 325 to 355: the federal education transfers against what the programs paid.
void RegrasTransferenciasEducacao(ContextoCriticas& ctx);

}  // namespace tavro::receitas
