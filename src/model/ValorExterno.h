#pragma once
// Amounts that enter a cell from outside typing: a declaration file, and the CSV and revenue
// imports. A cell keeps at most the currency decimals, as typing and pasting allow, because the
// exact sums of the parent rows read each cell with that many decimals: an amount with more is
// rounded half away from zero on its decimal digits (10,125 -> 10,13; -2,675 -> -2,68;
// 0,000009 -> 0,00), never through binary floating point.
//
// Accepted form: optional blanks around, an optional "-", digits in which the thousands
// separator may stand anywhere, then optionally the decimal separator and digits; at least one
// digit. Anything else (letters, a "+", an exponent, a second decimal separator, grouping
// after the decimal separator) is not an amount, and the caller names its place.
// An amount takes at most DigitosInteirosValor integer digits (leading zeros aside, after the
// rounding), as the grid takes from typing: larger ones are refused as well, so that no sum of
// cells can leave the exact range of the totals.

#include "model/GradeTexto.h"

#include <QChar>
#include <QString>

#include <optional>

namespace tavro {

inline constexpr int DigitosInteirosValor = 13;

struct ValorExterno {
    // The cell text: local decimal separator, no grouping, at most the currency decimals; ""
    // for a blank source. The source's own digits are kept when nothing had to be cut.
    QString texto;
    // Non-zero digits beyond the currency decimals were dropped: the amount changed.
    bool arredondado = false;
};

// Reads `texto`, written with the separators `decimal` and `milhar`; nullopt when it is not an
// amount of the accepted form.
std::optional<ValorExterno> LeValorExterno(const QString& texto, QChar decimal, QChar milhar);

// Whether `texto` has the accepted form but more integer digits than an amount takes: the
// caller's message then says so instead of calling it no amount at all.
bool ValorGrandeDemais(const QString& texto, QChar decimal, QChar milhar);
// The sentence that says so, for the callers' messages.
QString TextoValorGrandeDemais();

// Whether `n` bytes are already a cell text for the decimal separator `decimal`: the plain form
// most cells of a file have (an optional "-", digits, at most the currency decimals after the
// separator, within the integer digits, not a minus zero). LeValorExterno gives such a text
// back as it is, so a reader of bytes can take it without building a text first.
bool ValorSimples(const char* bytes, qsizetype n, QChar decimal);

// Whether the text of a grid word is of the plain form ValorSimples accepts with `decimal`.
bool PalavraSimples(GradeTexto::Palavra palavra, QChar decimal);

// The grid word (GradeTexto::Compacta) of the cell text LeValorArquivo(utf8) gives, when that
// text is the plain form taken as it is and has a word; 0 otherwise (read it with
// LeValorArquivo then).
GradeTexto::Palavra PalavraArquivo(const char* utf8, qsizetype n);

// The same for a text in the file convention ("," decimal, "." thousands).
std::optional<ValorExterno> LeValorArquivo(const QString& texto);
// The same for the UTF-8 text of a file's element: the plain form every cell of a file has is
// read into the cell text at once, without an intermediate text.
std::optional<ValorExterno> LeValorArquivo(const char* utf8);

}  // namespace tavro
