#pragma once
// Amounts as the critique rules compare them: exact decimals, so that a value exactly at a
// threshold (85 % of the FPM, a total plus 10,00) falls on the side the rule names, never on the
// side a binary rounding would put it.
//
// Spreadsheet cells are read exact already (ContextoCriticas). The reference data and the
// general-data totals are doubles read from two-decimal texts: they are taken back to their
// cents. A threshold that is a fraction of an amount is compared by cross-multiplication, so
// it is never rounded either (209/240 of the LC included).

#include "calc/DecimalExato.h"

#include <cstdint>

namespace tavro {

// `valor` rounded to the cent, as it was typed or read; beyond the range of cents (far above
// any budget), its exact binary value.
DecimalExato ValorExato(double valor);

// a < (numerador / denominador) × b, exactly; denominador > 0.
bool MenorQue(DecimalExato a, std::int64_t numerador, std::int64_t denominador, DecimalExato b);
// a > (numerador / denominador) × b, exactly; denominador > 0.
bool MaiorQue(DecimalExato a, std::int64_t numerador, std::int64_t denominador, DecimalExato b);

}  // namespace tavro
