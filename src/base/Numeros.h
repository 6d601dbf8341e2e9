#pragma once
// Money values and the texts that show, store and add them up.
//
// Amounts are held as doubles, but shown, kept in grid cells and written to files as texts in
// three conventions (separators always from Convencoes()):
//   - screen: FormataValor, two decimals, thousands grouping (1.234,50);
//   - file:   TextoParaArquivo, "," decimal and "." thousands whatever the locale;
//   - report: AjustaCasasDecimais, the currency decimals, digits cut (never rounded).
// Rounding to a fixed number of decimals (FormataValor, FormataNumero) is half away from zero
// on the double's exact binary value: 0.125 gives 0,13 while 2.675 (2.67499... in binary)
// gives 2,67. Parent totals are added with SomaDecimal, which is exact decimal arithmetic on the
// texts and never goes through binary floating point.

#include <QString>

namespace tavro {

// 0 for an empty text; otherwise thousands separators are dropped and the rest converted with
// the decimal separator. Raises EConversao when the text is not a number.
double ValorDeTexto(const QString& texto);
// A whole decimal number in the 32-bit range, optionally signed and surrounded by blanks.
// Raises EConversao "'<texto>' não é um valor inteiro válido." otherwise (an empty text too).
int InteiroDeTexto(const QString& texto);

// FormatFloat-style patterns: "#,##0.00", "#########", "###0", "#0"... A "," anywhere before
// the "." asks for thousands grouping; "0" is a mandatory digit and "#" an optional one.
QString FormataNumero(double valor, const QString& mascara);
// Two decimals, locale separators and grouping, leading "-" for negatives.
QString FormataValor(double valor);

// Local convention to file convention and back, both separators swapped at once.
QString TextoParaArquivo(const QString& texto);
QString TextoDoArquivo(const QString& texto);
// The same on a text the caller gives up: changed in place, without a copy.
QString TextoDoArquivo(QString&& texto);

// dividendo / divisor, or 0 when |divisor| < 0.00001.
double DivideSeguro(double divisor, double dividendo);
// inferior <= valor <= superior.
bool EntreLimites(double superior, double inferior, double valor);

// Exact a - b + c on three number texts of the local convention, written without grouping and
// with the currency decimals ("-0,30", "999,99"). Operands carry at most the currency decimals;
// an empty text or a lone "-" counts as 0. Raises EConversao on a text that is not a number, or
// on an operand of 10^18 or more (cells hold at most 13 integer digits; no sum may overflow).
QString SomaDecimal(const QString& a, const QString& b, const QString& c);

// Report convention: currency decimals (cut, not rounded) and thousands grouping.
QString AjustaCasasDecimais(const QString& texto);

// steps > 0 prefixes six spaces per step; steps < 0 removes up to |steps| leading groups of six.
QString Indenta(const QString& texto, int passos);

}  // namespace tavro
