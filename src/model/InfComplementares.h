#pragma once
// The supplementary-information tables of a folder of kind "I": up to six small fixed tables
// per source of resources (restos a pagar, their control, employer pension transfers, the
// FUNDEF bank balance, the compensation of cancelled restos a pagar and the FUNDEF surplus).
// Their layout depends only on the folder's class (IDN_CLAS) and year and is built here, not
// read from the metadata.
//
// Tables are numbered 1 to 6. A cell is addressed (column, row) counted from the top-left
// corner: row 0 and column 0 are the headings, (1, 1) the first data cell. Texts are amounts
// of the local convention, empty meaning 0. Reads outside a table give "" and 0, writes
// outside it are ignored.
//
// Invariants: tables 4 and 6 are visible only for class F (table 4 also for classes that are
// none of P, M, E, I, V, F, which keep the empty two-by-two shape). Has-values looks at the data
// cells of tables 1 to 5 only.

#include "model/GradeTexto.h"
#include "model/Observadores.h"

#include <QString>

#include <array>

namespace tavro {

struct TabelaInfComp {
    bool visivel = true;
    int larguraColuna1 = 90;  // pixels
    GradeTexto celulas;       // headings included

    int linhas() const { return celulas.linhas(); }
    int colunas() const { return celulas.colunas(); }
};

class TInfComplementares {
public:
    static constexpr int QuantidadeTabelas = 6;

    TInfComplementares(const QString& classe, int ano);
    ~TInfComplementares();
    TInfComplementares(const TInfComplementares&) = delete;
    TInfComplementares& operator=(const TInfComplementares&) = delete;

    // Lays the six tables out again for the class and year; every value is lost.
    void constroi(const QString& classe, int ano);
    const QString& classe() const { return classe_; }
    int ano() const { return ano_; }
    // " Despesas Próprias - 361-Ensino Fundamental", " FUNDEF"...; empty for other classes.
    const QString& titulo() const { return titulo_; }

    // Null for numbers outside 1..6.
    const TabelaInfComp* tabela(int t) const;
    int linhas(int t) const;
    int colunas(int t) const;
    bool dentro(int t, int c, int r) const;
    // The headings (row 0, column 0) and cells outside the table.
    bool somenteLeitura(int t, int c, int r) const;

    QString texto(int t, int c, int r) const;
    // The cell through ValorDeTexto (EConversao for a text that is not a number); 0 outside.
    double valor(int t, int c, int r) const;
    bool vazio(int t, int c, int r) const { return texto(t, c, r).isEmpty(); }
    // Writes a cell inside the table (headings included); false, and nothing written, outside.
    bool defineTexto(int t, int c, int r, const QString& texto);
    // Empties every data cell of the six tables.
    void limpa();
    // Some data cell of tables 1 to 5 holds a non-zero amount.
    bool temValores() const;

    // Observers are told (t, c, r) after a cell was written, (0, 0, 0) after the tables were
    // rebuilt or cleared, and (-1, 0, 0) when the tables are being destroyed.
    int observa(std::function<void(int, int, int)> observador) {
        return observadores_.observa(std::move(observador));
    }
    void deixaDeObservar(int id) { observadores_.deixaDeObservar(id); }

private:
    TabelaInfComp* tabelaMutavel(int t);

    QString classe_;
    int ano_ = 0;
    QString titulo_;
    std::array<TabelaInfComp, QuantidadeTabelas> tabelas_;
    Observadores<int, int, int> observadores_;
};

}  // namespace tavro
