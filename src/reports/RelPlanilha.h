#pragma once
// The spreadsheet report: any folder's grid printed as the user sees it on screen: the rows with
// their tree lines, codes and (when the folder shows them) account names, one column per value
// column, and the accumulator rows, on landscape A4.
//
// The report copies what it prints from the folder when it is built (a snapshot: the folder
// may change afterwards without touching the pages).
//
// Width: the code column is as wide as its widest entry, a value column as its widest amount or
// heading word (at least LarguraMinimaValor), the names column takes what is left (at least
// LarguraMinimaNomes). When the value columns do not fit the page, they are split into parts of
// as even a size as possible; each part prints every row again on pages of its own, with the
// codes and names repeated and "Parte k de n" in the header, so no column is ever cut.

#include "reports/Relatorio.h"

#include "model/GradeTexto.h"
#include "model/LineFigs.h"

#include <QString>

#include <vector>

namespace tavro {

class Declaracao;
class TPasta;

// What the header prints besides the folder.
struct CabecalhoPlanilha {
    QString uf;         // the state's name
    QString municipio;  // empty: neither "Município:" nor a name
    int ano = 0;
    QString prefixo;  // put before the folder's name in the title ("" for none)
};

class RelPlanilha : public Relatorio {
public:
    static constexpr double LarguraMinimaValor = 26;
    static constexpr double LarguraMinimaNomes = 70;

    RelPlanilha(const TPasta& pasta, const CabecalhoPlanilha& cabecalho);

    // The value columns of each part: the first grid column and how many.
    struct Parte {
        int primeira;
        int quantidade;
    };
    const std::vector<Parte>& partes() const { return partes_; }

private:
    enum class TipoLinha { Folha, Pai, Acumulador };
    // The elements that draw one depth of the tree lines; which of them show depends on the
    // row's figure at that depth.
    struct Figura {
        Elemento* vertical;  // the whole row's height
        Elemento* metade;    // from the top to the middle
        Elemento* ramo;      // from the middle towards the next depth's circle
        Elemento* circulo;
        Elemento* traco;  // from the circle down to the row's bottom
    };

    void mede();
    void montaCabecalhoPagina(const CabecalhoPlanilha& cabecalho);
    void montaCabecalhoColunas();
    void montaDetalhe();
    // Shows the value columns of the current part (and moves the table's right edge).
    void ajustaParte();
    // Sets the current row's figures, code position and weight.
    void ajustaLinha();
    double xValor(int indice) const {
        return larguraCodigos_ + larguraNomes_ + indice * larguraValor_;
    }
    int colunaGrade(int indice) const;
    QString textoCodigo() const;
    QString textoNome() const;

    // The snapshot.
    GradeTexto grade_;
    std::vector<TLineFigs> figuras_;
    std::vector<TipoLinha> tipos_;  // per grid row (row 0 the headings)
    bool mostraNomes_ = false;
    bool receita_ = false;
    int colunasFixas_ = 1;

    // The layout.
    double larguraCodigos_ = 0;
    double larguraNomes_ = 0;
    double larguraValor_ = 0;
    std::vector<Parte> partes_;
    int porParte_ = 0;

    // The cursor of the run: the part and the grid row being printed.
    int parte_ = 0;
    int linha_ = 1;
    int parteMostrada_ = -1;

    // Elements changed while the report runs.
    std::vector<Figura> niveis_;
    Elemento* codigo_ = nullptr;
    Elemento* nome_ = nullptr;
    std::vector<Elemento*> valores_;
    std::vector<std::vector<Elemento*>> colunas_;  // per value column: heading, text, lines
    std::vector<Elemento*> bordas_;                // the frames, as wide as the part's table
};

// "Subfunção Selecionada": the spreadsheet report of the folder at tree position `posicao`,
// titled by the administration it belongs to ("Administração Direta", the institution's name,
// nothing for the consolidated folders). Null when the node is not a folder with a spreadsheet.
std::unique_ptr<Relatorio> RelatorioPastaDaArvore(Declaracao& declaracao, int posicao);

}  // namespace tavro
