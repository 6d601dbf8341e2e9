#pragma once
// The per-cell marks of a grid: which cells are read-only (TCellList, membership only) and which
// carry a format code (TCellsFormat, a code per cell; a cell without an entry has code 0, so
// storing 0 removes the entry).
//
// Both are keyed by (column, row) of the whole grid, fixed cells included. Inserting or deleting
// a column moves the marks of the later columns along, so a mark always stays with its cell.

#include <QHash>

#include <cstdint>

namespace tavro {

class TCellList {
public:
    bool contem(int col, int row) const { return celulas_.contains(ChaveDe(col, row)); }
    void inclui(int col, int row) { celulas_.insert(ChaveDe(col, row), 1); }
    void remove(int col, int row) { celulas_.remove(ChaveDe(col, row)); }
    void limpa() { celulas_.clear(); }
    qsizetype quantidade() const { return celulas_.size(); }

    // Every mark from column `indice` on moves one column right.
    void insereColuna(int indice);
    // The marks of column `indice` go; every later one moves one column left.
    void removeColuna(int indice);
    // Drops the marks outside colunas x linhas.
    void recorta(int colunas, int linhas);

protected:
    using Chave = std::uint64_t;
    static Chave ChaveDe(int col, int row) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(col)) << 32) |
               static_cast<std::uint32_t>(row);
    }
    static int Coluna(Chave chave) { return static_cast<int>(chave >> 32); }
    static int Linha(Chave chave) { return static_cast<int>(chave & 0xffffffffu); }

    QHash<Chave, int> celulas_;
};

class TCellsFormat : public TCellList {
public:
    int formato(int col, int row) const { return celulas_.value(ChaveDe(col, row), 0); }
    void defineFormato(int col, int row, int codigo);
};

}  // namespace tavro
