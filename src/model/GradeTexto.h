#pragma once
// A rectangular grid of texts stored row by row in one vector: the data behind a spreadsheet's
// value grid and its previous-value grid.
//
// Invariant: celulas().size() == linhas() * colunas(). Reads outside the grid give an empty
// text; writes outside it are ignored, so callers holding a "no position" index need no test.

#include <QString>

#include <vector>

namespace tavro {

class GradeTexto {
public:
    int linhas() const { return linhas_; }
    int colunas() const { return colunas_; }
    bool contem(int coluna, int linha) const {
        return coluna >= 0 && linha >= 0 && coluna < colunas_ && linha < linhas_;
    }

    const QString& texto(int coluna, int linha) const;
    void defineTexto(int coluna, int linha, const QString& texto);
    // Direct access for the hot paths that already checked the position.
    QString& celula(int coluna, int linha) { return celulas_[indice(coluna, linha)]; }
    const QString& celula(int coluna, int linha) const { return celulas_[indice(coluna, linha)]; }

    // Empties every cell of the grid and gives it the new size.
    void redimensiona(int colunas, int linhas);
    // The new row or column holds empty texts; the following ones move one step.
    void insereLinha(int linha) { insereLinhas(linha, 1); }
    // `quantidade` empty rows at once, the following ones moving that many steps.
    void insereLinhas(int linha, int quantidade);
    // Room for `linhas` rows of the present width, so rows appended up to there move nothing.
    void reservaLinhas(int linhas) {
        celulas_.reserve(static_cast<size_t>(linhas) * static_cast<size_t>(colunas_));
    }
    void removeLinhas(int primeira, int quantidade);
    void insereColuna(int coluna);
    void removeColuna(int coluna);

private:
    size_t indice(int coluna, int linha) const {
        return static_cast<size_t>(linha) * static_cast<size_t>(colunas_) +
               static_cast<size_t>(coluna);
    }

    int linhas_ = 0;
    int colunas_ = 0;
    std::vector<QString> celulas_;
};

}  // namespace tavro
