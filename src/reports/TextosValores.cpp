/*
 * Formats exact decimals as report text. Amounts are rounded to hundredths with integer arithmetic
 * on units; other values are truncated. Then the point becomes the user's decimal separator and
 * AjustaCasasDecimais finishes the text.
 */
#include "reports/TextosValores.h"

#include "base/ConvencoesLocais.h"
#include "base/Numeros.h"

namespace tavro {

namespace {

// Units of 10^-8 in one hundredth.
constexpr Int128 Centesimo = DecimalExato::Escala / 100;

// Two decimals already exact: the report convention of the text.
QString Formata(const DecimalExato& centesimos) {
    QString texto = centesimos.texto();
    texto.replace(QLatin1Char('.'), Convencoes().separadorDecimal);
    return AjustaCasasDecimais(texto);
}

}  // namespace

QString TextoMontante(const DecimalExato& valor) {
    const Int128 u = valor.unidades();
    const Int128 modulo = u < 0 ? -u : u;
    // Rounds the magnitude, then restores the sign. 1234,565 is 123456500000 units; adding 500000
    // and dividing by 10^6 gives 123457, so 1234,57. Likewise -0,495 becomes -0,50.
    const Int128 arredondado = (modulo + Centesimo / 2) / Centesimo * Centesimo;
    return Formata(DecimalExato::DeUnidades(u < 0 ? -arredondado : arredondado));
}

QString TextoCortado(const DecimalExato& valor) {
    return Formata(valor.truncado(2));
}

QString TextoPercentualLinha(const DecimalExato& a, const DecimalExato& b) {
    return TextoCortado(DivideSeguroExato(a, b, 100).truncado);
}

}  // namespace tavro
