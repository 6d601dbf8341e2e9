#pragma once
// A folder of the declaration tree. Folders of kinds "E", "C" and "N" hold one spreadsheet:
// rows (items) by amount columns, followed by accumulator rows; kind "I" holds the six
// supplementary tables (TInfComplementares, laid out for its class and year and laid out again,
// empty, when either changes); other kinds are headings with nothing of their own.
//
// Grid geometry, shared by the value grid and the previous-value grid:
//   row 0 headings; rows 1..n the items; rows n+1..n+m the accumulators;
//   column 0 the code; column 1 the account name while names are shown; then one column per
//   TColuna. A position (c, r) counts from the first data column and the first item row: the
//   grid cell is (c + colunasFixas(), r + 1); -1 (or any index outside) reads as 0 / "".
// The grids follow the lists: adding an item, column or accumulator inserts its row or column.
//
// Values are texts with the user's decimal separator and no thousands separators; empty is 0.
// The previous-value grid holds, for each cell, the text its parent's total currently
// includes: a parent row is kept as the exact decimal sum of its children by adding each
// difference (SomaDecimal), never recomputed from scratch. Most folders never have a cell
// whose previous value differs from its value (a file read writes both alike): the
// previous-value grid is stored only from the first write that sets the two apart, and until
// then reads as the value grid on the data cells and empty elsewhere.
//
// Accumulators are recomputed after every accepted edit. The folder remembers whether they are
// in step with the items; while they are, an edit recomputes only the edited column (the other
// columns cannot change), otherwise all of them.

#include "model/Acumuladores.h"
#include "model/AvisosPasta.h"
#include "model/ColunasPasta.h"
#include "model/DiarioCelulas.h"
#include "model/GradeTexto.h"
#include "model/ItensPasta.h"
#include "model/Nodo.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavro {

struct TdtmClassesCDS;
class TInfComplementares;

class TPasta : public TNodo {
public:
    TPasta();
    ~TPasta() override;
    TPasta* comoPasta() override { return this; }

    // Attributes from ME_Pasta.
    int ano() const { return ano_; }
    void defineAno(int ano);
    int periodo() const { return periodo_; }
    void definePeriodo(int periodo) { periodo_ = periodo; }
    int codigo() const { return codigo_; }  // COD_PAST
    void defineCodigo(int codigo) { codigo_ = codigo; }
    const QString& codigoExibicao() const { return codigoExibicao_; }  // COD_EXIB
    void defineCodigoExibicao(const QString& codigo);
    bool exibeCodigo() const { return exibeCodigo_; }  // IDN_EXIB_CODI = "S"
    void defineExibeCodigo(bool exibe);
    const QString& subfuncao() const { return subfuncao_; }  // COD_SUBF
    void defineSubfuncao(const QString& subfuncao) { subfuncao_ = subfuncao; }
    int grupo() const { return grupo_; }  // COD_GRUP, -1 when null
    void defineGrupo(int grupo) { grupo_ = grupo; }
    const QString& nome() const { return nome_; }  // NOM_PAST
    void defineNome(const QString& nome);
    const QString& nomeAbreviado() const { return nomeAbreviado_; }  // NOM_ABRV
    void defineNomeAbreviado(const QString& nome);
    const QString& despesaReceita() const { return despesaReceita_; }  // IDN_DESP_RECE
    void defineDespesaReceita(const QString& letra) { despesaReceita_ = letra; }
    const QString& diretaIndireta() const { return diretaIndireta_; }  // IDN_DIRE_INDI
    void defineDiretaIndireta(const QString& letra) { diretaIndireta_ = letra; }
    const QString& tipoPasta() const { return tipoPasta_; }  // IDN_TIPO_PAST
    // Leaving the spreadsheet kinds unloads the folder; kind "N" shows the names column.
    void defineTipoPasta(const QString& tipo);
    const QString& classe() const { return classe_; }  // IDN_CLAS
    // For kind "I" a new class lays the supplementary tables out again.
    void defineClasse(const QString& classe);
    int ordem() const { return ordem_; }  // NUM_ORDE
    void defineOrdem(int ordem) { ordem_ = ordem; }
    const QString& aviso() const { return aviso_; }  // DES_AVIS_ENTR
    void defineAviso(const QString& aviso) { aviso_ = aviso; }

    // NOM_ABRV, or NOM_PAST when empty; COD_EXIB + " - " in front when the code is shown.
    const QString& nomeExibicao() const { return rotulo(); }
    // Kinds "C", "E" and "N".
    bool ehPlanilha() const;
    bool carregada() const { return carregada_; }

    // Fills the lists from the metadata of (year, period, COD_PAST) and builds the grid; only
    // for spreadsheet kinds, and only once while loaded. The first form reads the metadata of
    // the tree the folder is in (Excecao outside a tree).
    void carrega();
    void carrega(TdtmClassesCDS& metadados);
    // Empties the lists and both grids.
    void descarrega();
    // Every data cell of both grids becomes empty; then the has-values flag is updated.
    void limpaValores() override;

    bool temValores() const override { return temValores_; }
    // Recomputes the flag; when it changes, the tree is told (bold caption).
    void atualizaTemValores();

    // Position reads and writes (see the geometry above).
    double celula(int c, int r) const;
    QString celulaTexto(int c, int r) const;
    // The same without a copy: valid while `buffer` lives and the cell is unchanged.
    QStringView celulaVista(int c, int r, GradeTexto::Buffer& buffer) const {
        return c < 0 || r < 0 ? QStringView() : grade_.vista(c + colunasFixas(), r + 1, buffer);
    }
    // The cell's exact cents (CentavosDeTexto of its text), read without a text when it can.
    std::optional<std::int64_t> celulaCentavos(int c, int r, QChar separadorDecimal) const;
    // Drops thousands separators and writes the text; with `comoEdicao` runs the edit
    // procedure as if typed (a blocked cell keeps its text); then the text becomes the cell's
    // previous value unless the edit refused it.
    void defineCelula(int c, int r, const QString& texto, bool comoEdicao);
    // Many leaf cells written as typed edits, as a file read does: every cell, parent total and
    // accumulator ends with the text the edits one by one would give (parents as exact sums),
    // but each ancestor is summed once per column and the accumulators recomputed once.
    // Cells (c, r) by position; rows with children and blocked cells are left as they are.
    // A cell read: its text, or, when `palavra` is non-zero, the plain amount that word holds
    // (GradeTexto::Compacta), which spares the reader building a text.
    struct CelulaLida {
        int c;
        int r;
        QString texto;
        GradeTexto::Palavra palavra = 0;
    };
    void defineFolhasEmLote(const std::vector<CelulaLida>& celulas);
    double celulaAcumulador(int c, int k) const;
    QString celulaAcumuladorTexto(int c, int k) const;
    // Writes both grids; never propagates.
    void defineCelulaAcumulador(int c, int k, const QString& texto);

    // Grid access for the view. escreveGrade is the raw write of a typed text (the edit
    // procedure is then called with the same grid cell).
    const GradeTexto& grade() const { return grade_; }
    const GradeTexto& gradeAnterior() const {
        garanteAnterior();
        return anterior_;
    }
    // A cell of the previous-value grid, stored or not (reading it never stores the grid).
    QString textoAnterior(int colunaGrade, int linha) const;
    TextoCelula celulaAnterior(int colunaGrade, int linha) const;
    // The data cells of the previous-value grid (from the first data column and row 1).
    GradeTexto areaAnterior() const { return anteriores().area(colunasFixas(), 1); }
    // Whether that cell holds the same text as the cell (coluna, linha) of `grade`.
    bool mesmoTextoAnterior(int colunaGrade, int linha, const GradeTexto& grade, int coluna,
                            int linhaOutra) const;
    void escreveGrade(int colunaGrade, int linhaGrade, const QString& texto);
    // What happens when the user finishes typing the grid cell: blocked cells get their
    // previous text back; otherwise leaves of "C" and "E" folders add their difference to
    // every ancestor, and the accumulators are recomputed. Then the change notification is
    // called and the has-values flag updated.
    void procedimentoEdicao(int colunaGrade, int linhaGrade);
    // Every accumulator in every column.
    void recalculaAcumuladores();

    int colunasFixas() const { return mostraNomes_ ? 2 : 1; }
    bool mostraNomes() const { return mostraNomes_; }
    // Adds or removes the names column of both grids.
    void defineMostraNomes(bool mostra);
    // Refills the fixed cells: headings, codes, names.
    void montaGrade() { montaGrade(nullptr); }
    // The text of an item row's code cell: the shown code, indented by the row's level.
    QString textoCodigoItem(int posicao) const;
    // Heading row, fixed columns, parent rows and accumulator rows cannot be typed into.
    bool somenteLeitura(int colunaGrade, int linhaGrade) const;
    // Whether the grid cell is an item cell blocked by the metadata.
    bool celulaInibida(int colunaGrade, int linhaGrade) const;

    TListaItem& itens() { return itens_; }
    const TListaItem& itens() const { return itens_; }
    TListaColuna& colunas() { return colunas_; }
    const TListaColuna& colunas() const { return colunas_; }
    TListaAcumulador& acumuladores() { return acumuladores_; }
    const TListaAcumulador& acumuladores() const { return acumuladores_; }
    TListaCelula& celulasInibidas() { return inibidas_; }
    const TListaCelula& celulasInibidas() const { return inibidas_; }

    // Kind "I": the supplementary tables; null for every other kind.
    TInfComplementares* infComplementares() { return infComp_.get(); }
    const TInfComplementares* infComplementares() const { return infComp_.get(); }
    // Writes a supplementary cell (nothing outside the tables or for other kinds). With
    // `comoEdicao` it is a typed edit: the change notification is called. Then the has-values
    // flag is updated.
    void defineTextoInfComp(int tabela, int coluna, int linha, const QString& texto,
                            bool comoEdicao = false);
    // The four filling notices (three tips and the folder's own notice).
    AvisosPasta& avisos() { return avisos_; }

    // The account search's last mode (0 by code, 1 by name) and text, kept between searches.
    int modoBusca() const { return modoBusca_; }
    const QString& textoBusca() const { return textoBusca_; }
    void defineBusca(int modo, const QString& texto) {
        modoBusca_ = modo;
        textoBusca_ = texto;
    }

    // The debug fill of a folder holding other content than a spreadsheet (supplementary
    // tables): consecutive numbers from `primeiro` into every cell; returns the next number.
    // A spreadsheet has no such cells and returns `primeiro`.
    virtual int preencheSequencia(int primeiro);

    // Undo: a recorded cell's text (see DiarioCelulas: spreadsheet columns count from the first
    // data column), the raw write of a recorded text, and what follows a batch of raw writes
    // (the non-zero count, the has-values flag; the accumulators are recomputed in full at the
    // next edit, though the restored texts are already theirs).
    TextoCelula textoRegistrado(std::int8_t grade, int coluna, int linha) const;
    void restauraCelula(std::int8_t grade, int coluna, int linha, const TextoCelula& texto);
    void concluiRestauracao();

    // The main window's handler, called after every edit; empty for nobody.
    void defineNotificacao(std::function<void(TPasta&)> notificacao) {
        notificacao_ = std::move(notificacao);
    }

protected:
    void inseridoNaArvore(TArvore& arvore) override;
    // Whether the folder's own content holds a non-zero amount; a folder kind that holds other
    // content overrides it (and limpaValores).
    virtual bool calculaTemValores() const;

private:
    friend class TListaItem;
    friend class TListaColuna;
    friend class TListaAcumulador;

    // Hooks of the lists, keeping the grids in step.
    void itemInserido(int posicao);
    void itensAnexados(int primeira, int quantidade);
    void itensEsvaziados();
    void itemAlterado(int posicao);
    void colunaInserida(int posicao);
    void colunasEsvaziadas();
    void acumuladorInserido(int posicao);
    void acumuladoresEsvaziados();
    void acumuladorAlterado(int posicao);
    void formulasAlteradas() { acumuladoresEmDia_ = false; }
    void reservaLinhas(int itens) {
        grade_.reservaLinhas(grade_.linhas() + itens);
        if (!anteriorComoValores_) {
            anterior_.reservaLinhas(anterior_.linhas() + itens);
        }
    }
    // Stores the previous-value grid, as the value grid gives it, when it is not stored; every
    // write that sets the two grids apart calls this first.
    void garanteAnterior() const;
    // The grid the previous values of data cells are read from: the value grid while the
    // previous-value grid is not stored.
    const GradeTexto& anteriores() const { return anteriorComoValores_ ? grade_ : anterior_; }

    // The tree's journal while it records, else null; `anota` records a cell before a write.
    DiarioCelulas* diarioAberto() const;
    void anota(DiarioCelulas* diario, std::int8_t grade, int colunaGrade, int linha);
    void anotaInfComp(DiarioCelulas* diario);

    void atualizaNomeExibicao();
    // With `codigos` (one text per item row, as textoCodigoItem gives) the code cells take
    // those texts instead of building their own.
    void montaGrade(const std::vector<QString>* codigos);
    void preencheFixasItem(int posicao);
    void preencheFixasAcumulador(int posicao);
    // Writes a value-grid cell, keeping the count of non-zero item cells.
    void escreveValor(int colunaGrade, int linhaGrade, const QString& texto);
    void contaNaoZero();
    void propaga(int colunaGrade, int posicaoItem, const QString& novo);
    void recalculaColuna(int colunaGrade);
    int linhaAcumulador(int k) const { return itens_.quantidade() + 1 + k; }
    bool linhaDeItem(int linhaGrade) const {
        return linhaGrade >= 1 && linhaGrade <= itens_.quantidade();
    }
    bool colunaDeDados(int colunaGrade) const {
        return colunaGrade >= colunasFixas() && colunaGrade < grade_.colunas();
    }

    int ano_ = -1;
    int periodo_ = -1;
    int codigo_ = -1;
    QString codigoExibicao_;
    bool exibeCodigo_ = false;
    QString subfuncao_;
    int grupo_ = -1;
    QString nome_;
    QString nomeAbreviado_;
    QString despesaReceita_;
    QString diretaIndireta_;
    QString tipoPasta_;
    QString classe_;
    int ordem_ = 0;
    QString aviso_;

    bool carregada_ = false;
    bool carregando_ = false;  // lists being filled from the metadata
    bool mostraNomes_ = false;
    bool temValores_ = false;
    bool acumuladoresEmDia_ = false;
    // The data column written by the view and not yet run through the edit procedure; -1 none.
    int colunaPendente_ = -1;
    // escreveGrade opened the journal for the typed edit; procedimentoEdicao closes it.
    bool edicaoAberta_ = false;
    int celulasNaoZero_ = 0;  // item rows, data columns, value grid
    GradeTexto grade_;
    // While anteriorComoValores_ is set, anterior_ holds nothing and the previous-value grid is
    // the value grid (see the top).
    mutable bool anteriorComoValores_ = false;
    mutable GradeTexto anterior_;
    TListaItem itens_;
    TListaColuna colunas_;
    TListaAcumulador acumuladores_;
    TListaCelula inibidas_;
    std::function<void(TPasta&)> notificacao_;
    std::unique_ptr<TInfComplementares> infComp_;
    AvisosPasta avisos_;
    int modoBusca_ = 0;
    QString textoBusca_;
};

}  // namespace tavro
