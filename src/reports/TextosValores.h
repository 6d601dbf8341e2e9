#pragma once
// Amounts and percentages as the reports print them. They start from the exact values of the
// calculated-values engine (DecimalExato), never from a double, so what is printed is the
// engine's figure itself: two decimals, the user's separators and thousands grouping.
//
// Amounts are rounded half away from zero to hundredths (as FormataValor does); a percentage is,
// as a rule, cut towards zero to hundredths instead, so that 24,999 % never shows as 25,00 %.

#include "calc/DecimalExato.h"

#include <QString>

namespace tavro {

// "1.234,57" for 1234,565; "-0,50".
QString TextoMontante(const DecimalExato& valor);
// Cut towards zero to hundredths: "24,99" for 24,999; "-1,23" for -1,239.
QString TextoCortado(const DecimalExato& valor);
// The "%" column of a line with amounts a and b: b × 100 ÷ a cut to hundredths, "0,00" when
// |a| < 0,00001 (the safe division).
QString TextoPercentualLinha(const DecimalExato& a, const DecimalExato& b);

}  // namespace tavro
