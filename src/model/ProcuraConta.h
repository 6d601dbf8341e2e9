#pragma once
// The account search of a spreadsheet, over its rows: by code (the digits typed into the
// masked field) or by part of the name. The search starts after the current row, runs to the
// last row and wraps around to the first, up to and including the current row; the first
// match wins.

#include <QString>

namespace tavro {

class TItem;
class TListaItem;

enum ModoBusca : int { BuscaPorCodigo = 0, BuscaPorNome = 1 };

// The typed code: the digits from the first one up to the first blank after it, and the
// position (from 1) where the first stood in the typed text, which is the account number's
// digits with blanks for the places left empty. "  11       " gives {"11", 3}; a text without
// digits gives no digits.
struct CodigoProcurado {
    QString digitos;
    int posicao = 0;
};
CodigoProcurado CodigoDigitado(const QString& texto);

// Whether the row's short code (the first 11 characters of its account code, trimmed) holds
// the digits first at the typed position.
bool CodigoCorresponde(const TItem& item, const CodigoProcurado& codigo);
// Whether `maiusculo` (already trimmed and in upper case) is part of the short name or of the
// name, in upper case.
bool NomeCorresponde(const TItem& item, const QString& maiusculo);

// The position of the next matching row after `posicaoAtual` (-1 before the first row; past
// the last row, such as an accumulator row, the search starts at the top), wrapping around;
// -1 when none matches or the text has nothing to look for (no digit, blank name).
int ProcuraConta(const TListaItem& itens, int posicaoAtual, int modo, const QString& texto);

// The message when nothing is found.
QString MensagemContaNaoEncontrada(int modo);

}  // namespace tavro
