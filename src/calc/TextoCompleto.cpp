#include "calc/TextoCompleto.h"

#include <charconv>
#include <cmath>

namespace tavro {

QString TextoCompleto(double valor, QChar separadorDecimal) {
    if (valor == 0.0) {
        return QStringLiteral("0");
    }
    if (!std::isfinite(valor)) {
        return QString::number(valor);
    }
    // Plain notation of a double needs at most 309 integer digits or 1074 decimals.
    char buf[1100];
    const auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed);
    QString t = QString::fromLatin1(buf, static_cast<qsizetype>(r.ptr - buf));
    if (separadorDecimal != QLatin1Char('.')) {
        t.replace(QLatin1Char('.'), separadorDecimal);
    }
    return t;
}

}  // namespace tavro
