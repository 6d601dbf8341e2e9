/*
 * Writes a double as its shortest round-trip digits in fixed notation, then swaps "." for the
 * local decimal separator.
 */
#include "controls/TextoDecimal.h"

#include "base/ConvencoesLocais.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tavro {

QString TextoDecimalCurto(double valor) {
    if (!std::isfinite(valor) || valor == 0.0) {
        return QStringLiteral("0");
    }
    // The largest double written in fixed notation has 309 digits.
    char buf[400];
    // Fixed to_chars with no precision gives the shortest digits that read back as the same
    // double: 0.1 gives "0.1", not "0.1000000000000000055".
    auto [fim, erro] = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed);
    QString texto;
    if (erro == std::errc()) {
        texto = QString::fromLatin1(buf, fim - buf);
    } else {
        // If to_chars reports an error, %.17g is used instead, and that form may use an exponent.
        std::snprintf(buf, sizeof buf, "%.17g", valor);
        texto = QString::fromLatin1(buf);
    }
    texto.replace(QLatin1Char('.'), Convencoes().separadorDecimal);
    return texto;
}

}  // namespace tavro
