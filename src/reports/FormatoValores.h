#pragma once
// Exact amounts (the calculated values and the sums a report makes of cell texts) written as
// the reports print them. Nothing goes through binary floating point, so a ratio that is
// exactly 25 % never prints as 24,99.

#include "calc/DecimalExato.h"

#include <QString>

namespace tavro {

// The user's decimal separator, no thousands separators, no trailing zeros: "25,5", "60",
// "-0,01".
QString TextoDecimalLocal(const DecimalExato& valor);
// Two decimals cut towards zero (never rounded), thousands grouped: "1.234,56", "0,00".
QString TextoValorCortado(const DecimalExato& valor);
// Rounded half away from zero to whole cents.
DecimalExato ArredondadoCentavos(const DecimalExato& valor);
// A cell text of the user's convention read exactly; a text that is not a number counts as 0,
// as a report shows whatever the declaration holds and never stops on it.
DecimalExato ValorCelulaExato(const QString& texto);

}  // namespace tavro
