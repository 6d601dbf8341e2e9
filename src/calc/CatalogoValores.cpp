/*
 * Maps calculated-value identifiers to their catalogue names and back, and derives a value's
 * column class from its name.
 */
#include "calc/CatalogoValores.h"

#include <QHash>

#include <array>

namespace tavro {

namespace {

// Expanded from the same list as IdValor, so entry i is the name of the enumerator whose value is
// i.
constexpr std::array<const char*, QuantidadeValores> Nomes = {
#define TAVRO_NOME_VALOR(nome) #nome,
    TAVRO_VALORES_CALCULADOS(TAVRO_NOME_VALOR)
#undef TAVRO_NOME_VALOR
};

const QHash<QString, int>& IndicePorNome() {
    // Built once, on the first lookup by name, by a lambda run during static-local initialization.
    static const QHash<QString, int> indice = [] {
        QHash<QString, int> h;
        for (int i = 0; i < QuantidadeValores; ++i) {
            h.insert(QString::fromLatin1(Nomes[static_cast<size_t>(i)]), i);
        }
        return h;
    }();
    return indice;
}

}  // namespace

QString NomeValor(IdValor id) {
    const int i = Indice(id);
    // Guards against identifiers that ValorDoIndice made from an index outside the catalogue.
    if (i < 0 || i >= QuantidadeValores) {
        return {};
    }
    return QString::fromLatin1(Nomes[static_cast<size_t>(i)]);
}

std::optional<IdValor> IdValorPorNome(QStringView nome) {
    const auto& h = IndicePorNome();
    const auto it = h.constFind(nome.toString());
    if (it == h.constEnd()) {
        return std::nullopt;
    }
    return ValorDoIndice(it.value());
}

QString ClasseColunaValor(IdValor id) {
    const QString nome = NomeValor(id);
    // Example: "DespEJADL" ends in "DL" and "Imposto41112020000RR" in "RR", while "TotalLimConst"
    // ends in "st" and gives an empty class.
    const QString fim = nome.right(2);
    if (fim == QLatin1String("PA") || fim == QLatin1String("RR") || fim == QLatin1String("DA") ||
        fim == QLatin1String("DL")) {
        return fim;
    }
    return {};
}

}  // namespace tavro
