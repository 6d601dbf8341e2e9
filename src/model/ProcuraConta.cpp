/*
 * Turns the typed code into its digits and starting position, tests a row by that position in its
 * short code or by part of its name, and scans the rows from after the current one, wrapping
 * around. ProcuraConta picks the test once from the mode and captures the parsed search text in a
 * function, so each row is tested without parsing the text again.
 */
#include "model/ProcuraConta.h"

#include "model/ItensPasta.h"

#include <functional>

namespace tavro {

CodigoProcurado CodigoDigitado(const QString& texto) {
    CodigoProcurado r;
    qsizetype i = 0;
    // Skips the blanks of the masked field, and any other non-digit, before the first digit.
    while (i < texto.size() && !texto.at(i).isDigit()) {
        ++i;
    }
    if (i == texto.size()) {
        return r;
    }
    r.posicao = static_cast<int>(i) + 1;
    // Stops at the first blank only; other non-digits are skipped. For example, "3.1.2 " gives the
    // digits "312" at position 1.
    for (; i < texto.size() && texto.at(i) != QLatin1Char(' '); ++i) {
        if (texto.at(i).isDigit()) {
            r.digitos.append(texto.at(i));
        }
    }
    return r;
}

bool CodigoCorresponde(const TItem& item, const CodigoProcurado& codigo) {
    const QString curto = item.codigoConta().left(11).trimmed();
    // Only the first occurrence counts. Digits "11" at position 3 match "0011", where indexOf
    // gives 2, but not "1111", where it gives 0.
    return curto.indexOf(codigo.digitos) == codigo.posicao - 1;
}

bool NomeCorresponde(const TItem& item, const QString& maiusculo) {
    // Both sides are upper-cased, so the match ignores case.
    return item.nomeAbreviado().toUpper().contains(maiusculo) ||
           item.nome().toUpper().contains(maiusculo);
}

int ProcuraConta(const TListaItem& itens, int posicaoAtual, int modo, const QString& texto) {
    std::function<bool(const TItem&)> corresponde;
    if (modo == BuscaPorCodigo) {
        const CodigoProcurado codigo = CodigoDigitado(texto);
        if (codigo.digitos.isEmpty()) {
            return -1;
        }
        corresponde = [codigo](const TItem& item) { return CodigoCorresponde(item, codigo); };
    } else {
        const QString maiusculo = texto.trimmed().toUpper();
        if (maiusculo.isEmpty()) {
            return -1;
        }
        corresponde = [maiusculo](const TItem& item) { return NomeCorresponde(item, maiusculo); };
    }
    const int n = itens.quantidade();
    // With n=5 and posicaoAtual 7, atual is 4: the first loop is empty and the second scans rows 0
    // to 4. With n=0 both loops are empty and -1 is returned.
    const int atual = std::min(posicaoAtual, n - 1);
    // With posicaoAtual -1 the first loop covers every row and the second, which runs while p <=
    // -1, is empty.
    for (int p = std::max(atual + 1, 0); p < n; ++p) {
        if (corresponde(*itens.item(p))) {
            return p;
        }
    }
    for (int p = 0; p <= atual; ++p) {
        if (corresponde(*itens.item(p))) {
            return p;
        }
    }
    return -1;
}

QString MensagemContaNaoEncontrada(int modo) {
    return modo == BuscaPorCodigo
               ? QStringLiteral("O código da conta digitado não existe na planilha.")
               : QStringLiteral("O nome da conta digitado não existe na planilha.");
}

}  // namespace tavro
