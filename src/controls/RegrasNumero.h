#pragma once
// The text rules of the numeric edit box, as plain functions: which characters may be typed,
// how a typed or pasted text is cleaned and read, and how a value is shown.
//
// While the box has the focus it shows the plain number (TextoDecimalCurto); when the focus
// leaves, the text is cleaned, read, and shown again through the box's display pattern.

#include <QString>

#include <optional>

namespace tavro {

// Whether a typed character reaches the text: digits always; the decimal separator when the
// pattern has a "." or is empty; "-" and "+" only at the first position (the start of the
// selection, since a typed character replaces it). Anything else is discarded.
bool CaractereAceitoNoNumero(QChar caractere, const QString& mascara, qsizetype posicao);

// Keeps, in order, a leading "+" or "-", every digit and every decimal separator; thousands
// separators, currency signs, blanks and letters are dropped ("R$ 1.234,56" -> "1234,56").
// An empty text reads as "0".
QString LimpaNumeroDigitado(const QString& texto);

// The value of a typed text after cleaning, or nothing when it still is not a number (a lone
// sign, two decimal separators).
std::optional<double> ValorDoNumeroDigitado(const QString& texto);

// The display form: the value through the FormatFloat-style pattern ("#,##0.00" shows 1234.5 as
// 1.234,50; "#########" shows 0 as ""); an empty pattern shows the plain number.
QString TextoExibidoDoNumero(double valor, const QString& mascara);

}  // namespace tavro
