#pragma once
// Amount conversions on the edit path, each giving exactly what the general conversions of
// shell/Numeros.h give, without their text copies:
// - ValorCelula(t) == ValorDeTexto(t) for every text (plain "-123,45" forms are read here,
//   anything else is handed to ValorDeTexto, which also raises on non-numbers);
// - Centavos(v): v rounded to two decimals half away from zero on its exact binary value, as
//   FormataNumero(v, "0.00") rounds it, as a whole number of cents (none beyond 9e13);
// - TextoCentavos(c) == FormataNumero(c / 100.0, "0.00");
// - ArredondaCentavos(v) == ValorDeTexto(FormataNumero(v, "0.00")).
// Accumulators round after every term, so this runs once per term of every edit.

#include <QString>

#include <cstdint>
#include <optional>

namespace tavro {

// A plain amount text: an optional "-", then at most 15 digits with at most one decimal separator
// among them. `casas` counts the digits after the separator, -1 without one.
struct DecimalSimples {
    bool negativo = false;
    std::uint64_t numero = 0;
    int casas = -1;
};
// False for any other text, and for one without digits ("", "-", ","): the general conversions
// judge those.
bool LeDecimalSimples(const QString& texto, QChar decimal, DecimalSimples& lido);

double ValorCelula(const QString& texto);
// The exact cents of an amount text of the local convention: "" is 0; a plain text (above) with
// at most two decimals gives its cents; nothing for any other text.
std::optional<std::int64_t> CentavosDeTexto(const QString& texto);
// The same with the decimal separator given.
std::optional<std::int64_t> CentavosDeTexto(const QString& texto, QChar separadorDecimal);
std::optional<std::int64_t> Centavos(double valor);
QString TextoCentavos(std::int64_t centavos);
double ArredondaCentavos(double valor);

}  // namespace tavro
