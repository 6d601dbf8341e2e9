/*
 * Converts between a masked field's shown text and its stored value by walking the mask's digit
 * positions.
 */
#include "shell/principal/CamposMascarados.h"

namespace tavro {

namespace {

bool PosicaoDeDigito(QChar c) {
    // Both '9' and '0' count as digit positions here.
    return c == QLatin1Char('9') || c == QLatin1Char('0');
}

}  // namespace

int PosicoesDaMascara(const QString& mascara) {
    int n = 0;
    for (QChar c : mascara) {
        n += PosicaoDeDigito(c) ? 1 : 0;
    }
    return n;
}

QString ValorDoTextoMascarado(const QString& exibido, const QString& mascara) {
    QString valor;
    // The walk follows the mask, so a shown text shorter than the mask reads as blanks past its
    // end.
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        if (!PosicaoDeDigito(mascara.at(i))) {
            continue;
        }
        const QChar c = i < exibido.size() ? exibido.at(i) : QLatin1Char(' ');
        // Example with the CPF mask: "1 3.   .   /  " gives "1 3"; the inner blank stays and the
        // trailing blanks go.
        valor += (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c : QLatin1Char(' ');
    }
    qsizetype fim = valor.size();
    while (fim > 0 && valor.at(fim - 1) == QLatin1Char(' ')) {
        --fim;
    }
    valor.truncate(fim);
    return valor;
}

QString TextoMascaradoDoValor(const QString& valor, const QString& mascara) {
    QString texto;
    qsizetype j = 0;
    for (QChar m : mascara) {
        if (PosicaoDeDigito(m)) {
            // Example: "12345" under "(99)9999-9999" gives "(12)345 -    ".
            texto += j < valor.size() ? valor.at(j) : QLatin1Char(' ');
            // `j` counts only digit positions, so value characters beyond them are never laid in.
            ++j;
        } else {
            texto += m;
        }
    }
    return texto;
}

}  // namespace tavro
