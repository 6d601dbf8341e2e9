#pragma once
// An amount read from an imported text file (CSV, the other system's revenue file) for a cell:
// written with the user's number conventions, rounded to the currency decimals
// (ValorExterno.h), and no longer than a cell can hold: the grid keeps at most 13 integer
// digits, so a longer amount could be imported but never typed, shown or corrected.

#include "model/ValorExterno.h"

#include <QString>

#include <optional>

namespace tavro {

inline constexpr int MaximoDigitosInteirosImportados = 13;

// nullopt when `texto` is not an amount, or has more integer digits than a cell takes.
std::optional<ValorExterno> LeValorImportado(const QString& texto);

}  // namespace tavro
