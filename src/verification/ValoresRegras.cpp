#include "verification/ValoresRegras.h"

#include "model/Centavos.h"

namespace tavro {

DecimalExato ValorExato(double valor) {
    if (const std::optional<std::int64_t> c = Centavos(valor)) {
        return DecimalExato::DeUnidades(static_cast<Int128>(*c) * (DecimalExato::Escala / 100));
    }
    return DecimalExato::DeDouble(valor);
}

// Amounts stay within 10^20 (10^28 units): the products stay far inside 128 bits for any
// fraction of small terms.
bool MenorQue(DecimalExato a, std::int64_t numerador, std::int64_t denominador, DecimalExato b) {
    return a.unidades() * denominador < b.unidades() * numerador;
}

bool MaiorQue(DecimalExato a, std::int64_t numerador, std::int64_t denominador, DecimalExato b) {
    return a.unidades() * denominador > b.unidades() * numerador;
}

}  // namespace tavro
