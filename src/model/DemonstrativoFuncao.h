#pragma once
// The education-function demonstrative: committed, settled and paid expenses summed by
// subfunction from the expense folders, in a grid of 4 columns by 41 rows the user completes.
//
// Grid (column, row):
//   row 0: the headings; rows 1-22: the fixed subfunctions (read-only, computed);
//   rows 23-39: free rows for subfunctions without a folder (name in column 0, amounts in
//   columns 1-3, typed by the user and saved with the declaration);
//   row 40: "Total da função educação", the sum of rows 1-39 per column (read-only).
// Amount cells hold texts of the local convention without grouping; empty is 0.
//
// Typed edits of free cells recompute the totals and call `aoEditar` (the declaration's
// changed flag); observers hear of every change of the grid so a view can redraw.

#include "model/GradeTexto.h"
#include "model/Observadores.h"

#include <QString>

#include <array>
#include <functional>

namespace tavro {

class TArvore;

class TDemonstrativoFuncao {
public:
    static constexpr int Colunas = 4;
    static constexpr int Linhas = 41;
    static constexpr int QuantidadeSubfuncoes = 22;
    static constexpr int PrimeiraLinhaLivre = 23;
    static constexpr int UltimaLinhaLivre = 39;
    static constexpr int LinhaTotal = 40;

    // "122 - Administração Geral" ... "97 - Financiadas com Recursos de Operações de Crédito".
    static const std::array<QString, QuantidadeSubfuncoes>& Subfuncoes();
    // The code of an entry: the text before " -".
    static QString CodigoSubfuncao(const QString& entrada);
    static const QString& TextoAviso();

    TDemonstrativoFuncao();

    QString texto(int c, int r) const { return grade_.texto(c, r); }
    // The amount of a cell; 0 when empty or not a number.
    double valor(int c, int r) const;
    // Every cell except those of the free rows.
    bool somenteLeitura(int c, int r) const;
    bool linhaLivre(int r) const { return r >= PrimeiraLinhaLivre && r <= UltimaLinhaLivre; }

    // Empties the amounts of rows 1-22 and adds, for every leaf expense folder of kind "E",
    // its accumulator 3 in the columns of class DE, DL and DP into the row of its subfunction;
    // then the totals.
    void calcula(const TArvore& arvore);
    // Row 40 = the sum of rows 1-39, per amount column.
    void calculaTotais();

    // What the user typed into a cell: only free cells take it; then the totals are recomputed
    // and `aoEditar` is called. False when refused.
    bool editaCelula(int c, int r, const QString& texto);
    // Writes a cell without telling anybody of an edit (file reading); totals are not touched.
    void defineTexto(int c, int r, const QString& texto);
    // Empties every free row and every amount (a new declaration).
    void limpa();

    // Called after every accepted typed edit.
    std::function<void()> aoEditar;

    int observa(std::function<void()> observador) {
        return observadores_.observa(std::move(observador));
    }
    void deixaDeObservar(int id) { observadores_.deixaDeObservar(id); }

    // The advisory shown each time the demonstrative page is shown while the filling hints are
    // on (a new notice each time).
    bool dicasLigadas() const { return dicas_; }
    void defineDicasLigadas(bool ligadas) { dicas_ = ligadas; }
    void exibeAviso() const;

private:
    void somaCelula(int c, int r, double valor);

    GradeTexto grade_;
    bool dicas_ = true;
    Observadores<> observadores_;
};

}  // namespace tavro
