#pragma once
// Masked identifiers (CPF, CNPJ, telephone). The mask's literal characters are display only:
// the value is the typed digits in the mask's digit positions, an unfilled position between
// digits read as a space and unfilled positions at the end dropped. So a complete CPF is 11
// digits, a CNPJ 14, a telephone 10, and an untouched field is empty.
//
// Masks use the input-mask letters of the widgets: "9" is a digit position, anything else is a
// literal.

#include <QString>

namespace tavro {

inline const QString MascaraCPF = QStringLiteral("999.999.999/99");
inline const QString MascaraCNPJ = QStringLiteral("99.999.999/9999-99");
inline const QString MascaraTelefone = QStringLiteral("(99)9999-9999");

// Number of digit positions of the mask.
int PosicoesDaMascara(const QString& mascara);
// The value held by a field showing `exibido` (literals and blanks included) under `mascara`.
// Anything but a digit in a digit position counts as unfilled.
QString ValorDoTextoMascarado(const QString& exibido, const QString& mascara);
// The text a field shows for `valor`: its characters laid into the digit positions, literals in
// between, blanks (spaces) where the value has none. Characters past the mask are dropped.
QString TextoMascaradoDoValor(const QString& valor, const QString& mascara);

}  // namespace tavro
