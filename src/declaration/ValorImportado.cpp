#include "declaration/ValorImportado.h"

#include "base/ConvencoesLocais.h"

namespace tavro {

std::optional<ValorExterno> LeValorImportado(const QString& texto) {
    const ConvencoesLocais& conv = Convencoes();
    std::optional<ValorExterno> v =
        LeValorExterno(texto, conv.separadorDecimal, conv.separadorMilhar);
    if (!v) {
        return v;
    }
    // The cell text has no grouping: its integer digits are those before the decimal separator,
    // leading zeros aside.
    qsizetype fim = v->texto.indexOf(conv.separadorDecimal);
    if (fim < 0) {
        fim = v->texto.size();
    }
    qsizetype inicio = v->texto.startsWith(QLatin1Char('-')) ? 1 : 0;
    while (inicio < fim - 1 && v->texto.at(inicio) == QLatin1Char('0')) {
        ++inicio;
    }
    if (fim - inicio > MaximoDigitosInteirosImportados) {
        return std::nullopt;
    }
    return v;
}

}  // namespace tavro
