#pragma once
// The indicator table: 42 places, each a code of up to three characters (the COD_EXIB of an
// ME_Indicador row) and an amount. The indicators report prints, for each ME_Indicador row, the
// amount of the first place whose code equals the row's COD_EXIB; places without a code stay
// empty, so codes such as 4.1 and 4.3 show no amount.

#include "calc/DecimalExato.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace tavro {

class TValoresCalculados;

inline constexpr int LugaresIndicadores = 42;

struct LugarIndicador {
    QString codigo;  // empty for a place without an indicator
    double valor = 0.0;
    DecimalExato exato;  // the amount cut towards zero at the eighth decimal
};

// Resets the engine and fills the 42 places (index 0 is place 1).
std::vector<LugarIndicador> TabelaIndicadores(TValoresCalculados& valores);

// The first place with the code; null when none (the report then prints no amount).
const LugarIndicador* LocalizaIndicador(const std::vector<LugarIndicador>& tabela,
                                        QStringView codigo);

// The amount as the report prints it: cut towards zero at two decimals (amount × 100 truncated,
// divided by 100), taken from the exact amount so that 25 % never prints as 24,99 %.
double IndicadorTruncado(const LugarIndicador& lugar);

// The text of "DEBUG: Mostra indicadores": runs the consolidation, fills the table and writes,
// for each of the 42 places in order, its code + " = " + the amount with full precision and the
// user's decimal separator (0 for an empty place), each followed by a line break.
QString TextoDepuracaoIndicadores(TValoresCalculados& valores);

}  // namespace tavro
