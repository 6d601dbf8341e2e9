/*
 * Turns exact decimal amounts into the texts a report prints and reads cell text back as exact
 * decimals, using the user's decimal separator.
 */
#include "reports/FormatoValores.h"

#include "base/ConvencoesLocais.h"
#include "base/Excecao.h"
#include "base/Numeros.h"

namespace tavro {

QString TextoDecimalLocal(const DecimalExato& valor) {
    QString texto = valor.texto();
    texto.replace(QLatin1Char('.'), Convencoes().separadorDecimal);
    return texto;
}

QString TextoValorCortado(const DecimalExato& valor) {
    // Cut first, so that a tiny negative amount prints "0,00", not "-0,00".
    return AjustaCasasDecimais(TextoDecimalLocal(valor.truncado(2)));
}

DecimalExato ArredondadoCentavos(const DecimalExato& valor) {
    const DecimalExato meioCentavo = DecimalExato::DeUnidades(DecimalExato::Escala / 200);
    // Half a cent is added away from zero, then cut to cents: 1,005 becomes 1,01 and -1,005
    // becomes -1,01.
    return (valor.unidades() < 0 ? valor - meioCentavo : valor + meioCentavo).truncado(2);
}

DecimalExato ValorCelulaExato(const QString& texto) {
    try {
        return DecimalExato::DeTexto(texto);
    } catch (const EConversao&) {
        return {};
    }
}

}  // namespace tavro
