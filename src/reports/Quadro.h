#pragma once
// Ruled tables of captions and values, laid out top to bottom into one band when a report is
// built: the building block of the statements printed once (the budget-execution annex, the
// FUNDEF demonstrative). Everything is placed before the run; the band is as tall as what was
// placed and, when taller than a page, the engine cuts it between two rows.
//
// A table has columns side by side across the band's width; the one column of width 0 is the
// caption column and takes what the others leave. A row gives one text per column: the caption
// is word-wrapped (the row grows with it), the other texts are single lines. Column headings
// are word-wrapped and centred; adjacent columns naming the same group share one heading line
// above their own. Column lines separate the columns of every row; a rule closes the heading
// and the table, and, in a table asked for it, every row.

#include "reports/Relatorio.h"

#include <QStringList>

#include <vector>

namespace tavro {

struct ColunaQuadro {
    double largura = 0;  // millimetres; 0 for the caption column
    QString titulo;      // heading ("\n" breaks it)
    QString grupo;       // a heading line shared with the adjacent columns of the same group
    Alinhamento alinhamento = Alinhamento::Direita;
};

struct EstiloLinha {
    bool negrito = false;
    bool centralizado = false;  // the caption centred in its column
    double recuo = 0;           // the caption's indentation in millimetres
};

class Quadro {
public:
    // Places into `banda` from its top, over `largura` millimetres, in `fonte`, with `margem`
    // millimetres above and below each line of text inside a row.
    Quadro(Banda& banda, double largura, Fonte fonte, double margem = 0.6);

    // Starts a table (closing the previous one); with a heading row when a column has a
    // title or a group. `linhasSeparadas`: a rule under every row.
    void tabela(std::vector<ColunaQuadro> colunas, bool linhasSeparadas = false);
    // One row of the table: one text per column (missing texts are empty).
    void linha(const QStringList& textos, EstiloLinha estilo = {});
    // Closes the table with its bottom rule.
    void fechaTabela();

    // A line of text across the whole width, outside any table; boxed when asked.
    void texto(const QString& texto, Fonte fonte, Alinhamento alinhamento, bool emCaixa = false);
    void espaco(double milimetros) { y_ += milimetros; }
    // Where the next thing goes, from the band's top.
    double y() const { return y_; }
    double largura() const { return largura_; }

private:
    struct Faixa {
        double x;
        double largura;
    };
    // Height of a text word-wrapped to `largura` in `fonte` (at least one line).
    static double AlturaTexto(const QString& texto, const Fonte& fonte, double largura);
    // The vertical lines of the table between y and y + altura.
    void colunasVerticais(double y, double altura);
    void cabecalho();

    Banda& banda_;
    double largura_;
    Fonte fonte_;
    double margem_;
    double y_ = 0;
    std::vector<ColunaQuadro> colunas_;
    std::vector<Faixa> faixas_;
    bool linhasSeparadas_ = false;
    bool aberta_ = false;
};

}  // namespace tavro
