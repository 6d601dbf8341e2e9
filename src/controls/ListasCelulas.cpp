/*
 * Keeps integer values per cell in a hash keyed by column and row. Inserting or removing a column
 * renumbers the keys, and recorta drops those outside a new size. A format code of zero removes
 * the entry instead of storing it.
 */
#include "controls/ListasCelulas.h"

namespace tavro {

void TCellList::insereColuna(int indice) {
    // The keys themselves change, so a new hash is built. Example: inserting at 2 moves column 2
    // to 3 and leaves column 1 as it is.
    QHash<Chave, int> novas;
    novas.reserve(celulas_.size());
    for (auto it = celulas_.cbegin(); it != celulas_.cend(); ++it) {
        const int col = Coluna(it.key());
        novas.insert(ChaveDe(col >= indice ? col + 1 : col, Linha(it.key())), it.value());
    }
    celulas_.swap(novas);
}

void TCellList::removeColuna(int indice) {
    QHash<Chave, int> novas;
    novas.reserve(celulas_.size());
    for (auto it = celulas_.cbegin(); it != celulas_.cend(); ++it) {
        const int col = Coluna(it.key());
        if (col != indice) {
            // The removed column's cells are dropped. Example: removing 3 moves column 5 to 4.
            novas.insert(ChaveDe(col > indice ? col - 1 : col, Linha(it.key())), it.value());
        }
    }
    celulas_.swap(novas);
}

void TCellList::recorta(int colunas, int linhas) {
    // Keeps only columns below `colunas` and rows below `linhas`.
    celulas_.removeIf([colunas, linhas](const QHash<Chave, int>::iterator& it) {
        return Coluna(it.key()) >= colunas || Linha(it.key()) >= linhas;
    });
}

void TCellsFormat::defineFormato(int col, int row, int codigo) {
    if (codigo == 0) {
        celulas_.remove(ChaveDe(col, row));
    } else {
        celulas_.insert(ChaveDe(col, row), codigo);
    }
}

}  // namespace tavro
