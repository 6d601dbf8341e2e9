#pragma once
// Full-precision text of a double: the shortest text that reads back as the same double, in
// plain (never exponent) notation, "-0" written as "0". The separator is "." unless another is
// given; the result never depends on the locale.

#include <QChar>
#include <QString>

namespace tavro {

QString TextoCompleto(double valor, QChar separadorDecimal = QLatin1Char('.'));

}  // namespace tavro
