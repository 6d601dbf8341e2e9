#pragma once
// TVariantGrid: the editable table of every spreadsheet. A grid of text cells in which the
// first FixedRows rows and FixedCols columns are fixed headings (frozen while the data cells
// scroll, never current, never editable); every cell, fixed or not, is addressed by
// (col, row) counted from the top-left corner, as in a classic string grid.
//
// Each cell may be read-only and may carry a format code (0 text, anything else number). A
// numeric cell holds a plain number of the local convention (1234,5) and is drawn through
// AjustaCasasDecimais (1.234,50), right-aligned, or as EmptyText when empty. The typing, edit,
// paste and Enter rules are the plain functions of RegrasGrade.h.
//
// The owner hears of content changes through two signals: cellChanged after Delete, Ctrl+X and
// Ctrl+V on the grid itself (the cells of a block pasted, cut or cleared between blocoIniciado
// and blocoConcluido); cellEdited when a typed text is committed to a cell. Setting cells from
// code raises neither. Delete and Ctrl+X on a selected range empty every cell of it the user
// may change, as a paste would skip the others.
//
// Drawing can be adjusted per cell (colours, font, text) by overriding personalizaCelula or by
// defineEstiloCelula, and extra figures drawn over a cell by desenhaSobreCelula or
// defineDesenhoCelula.
//
// Methods named as in the string grid it replaces (ColCount, Cells, SetCellReadOnly...) keep
// those names; the Qt-side additions are in Portuguese.

#include "controls/RegrasGrade.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QTableView>

#include <functional>

class QAbstractButton;

namespace tavro {

class ColunasCongeladas;

// What changed a block of cells at once.
enum class OperacaoBloco { Colagem, Recorte, Limpeza };
// The undo step's name of that change in the folder named `pasta` ("colagem em Receitas").
QString NomeOperacaoBloco(OperacaoBloco operacao, const QString& pasta);
class ModeloGrade;
class EditorCelula;

// How one cell is about to be drawn. The first group describes the cell; the owner may change
// the second group.
struct EstiloCelula {
    int col = 0;
    int row = 0;
    bool fixa = false;
    bool somenteLeitura = false;
    bool atual = false;  // the current cell
    bool foco = false;   // the current cell of a grid that has the focus
    int formato = 0;

    QColor fundo;
    QColor corTexto;
    QFont fonte;
    QString texto;  // what will be drawn: already formatted for numeric cells
    Qt::Alignment alinhamento;
    bool desenhaTexto = true;
};

class TVariantGrid : public QTableView {
    Q_OBJECT
public:
    explicit TVariantGrid(QWidget* parent = nullptr);
    ~TVariantGrid() override;

    // Dimensions. Counts keep the texts of the cells that remain; marks outside the new size go.
    int ColCount() const;
    void SetColCount(int colunas);
    int RowCount() const;
    void SetRowCount(int linhas);
    int FixedCols() const;
    void SetFixedCols(int colunas);
    int FixedRows() const;
    void SetFixedRows(int linhas);
    // Data columns kept in view at the left, after the fixed ones, while the others scroll
    // right; they stay editable (ColunasCongeladas.h). 0 by default.
    int FrozenCols() const { return congeladas_; }
    void SetFrozenCols(int colunas);
    int DefaultColWidth() const { return larguraPadrao_; }
    void SetDefaultColWidth(int largura);
    int DefaultRowHeight() const { return alturaLinha_; }
    void SetDefaultRowHeight(int altura);
    int ColWidths(int col) const;
    void SetColWidths(int col, int largura);

    // Cells. Out-of-range reads give "" (or false, 0); out-of-range writes are ignored.
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& texto);
    void SetCellReadOnly(int col, int row, bool ligado);
    bool IsCellReadOnly(int col, int row) const;
    void ClearReadOnly();
    void SetCellFormat(int col, int row, int codigo);
    int GetCellFormat(int col, int row) const;
    // The cell's text as a number of the local convention, 0 when empty; raises EConversao
    // when the text is not a number.
    double GetCellValue(int col, int row) const;
    // The number's shortest decimal text (1234,5).
    void SetCellValue(int col, int row, double valor);
    // Empties every cell outside the fixed rows and columns.
    void ClearCells();
    // A new empty column at `index` of the given width; the columns from it on move right with
    // their texts, marks and widths. With `fixed`, the fixed columns grow by one.
    void InsertColumn(int index, int width, bool fixed);
    // The columns after it move left with their texts, marks and widths; the fixed columns
    // shrink by one when it was fixed.
    void DeleteColumn(int index);

    // The current cell (never a fixed one); -1 when the grid has no data cell. Structural
    // changes keep its coordinates where they still name a data cell.
    int Col() const;
    int Row() const;
    void SetCol(int col);
    void SetRow(int row);
    void SetCurrentCell(int col, int row);

    // Appearance and options.
    bool AutoColumnWidth() const { return autoColumnWidth_; }
    void SetAutoColumnWidth(bool ligado) { autoColumnWidth_ = ligado; }
    bool AutoDrawFixedText() const { return autoDrawFixedText_; }
    void SetAutoDrawFixedText(bool ligado);
    bool AutoDrawNonFixedText() const { return autoDrawNonFixedText_; }
    void SetAutoDrawNonFixedText(bool ligado);
    QString EmptyText() const { return emptyText_; }
    void SetEmptyText(const QString& texto);
    QColor ReadOnlyCellColor() const { return readOnlyCellColor_; }
    void SetReadOnlyCellColor(const QColor& cor);
    QColor ReadOnlyTextColor() const { return readOnlyTextColor_; }
    void SetReadOnlyTextColor(const QColor& cor);
    QColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(const QColor& cor);
    // Typing, paste, cut and delete change cells only while editing is on.
    bool Editing() const;
    void SetEditing(bool ligado);
    // Whether the user may drag the width of data columns.
    bool ColSizing() const { return colSizing_; }
    void SetColSizing(bool ligado);

    // Whether a cell editor is open.
    bool editando() const;
    // Commits the text of an open cell editor (before the owner reads or saves the cells).
    void confirmaEdicao();
    // Repaints every cell, fixed ones included (after the owner's drawing state changed).
    void repinta();

    using EstiloCelulaFn = std::function<void(EstiloCelula&)>;
    using DesenhoCelulaFn = std::function<void(QPainter&, const QRect&, const EstiloCelula&)>;
    void defineEstiloCelula(EstiloCelulaFn funcao);
    void defineDesenhoCelula(DesenhoCelulaFn funcao);

Q_SIGNALS:
    // After Delete, Ctrl+X or Ctrl+V changed a cell.
    void cellChanged(int col, const QString& text, int row);
    // After a typed text was committed to a cell (only when it differs from the old one).
    void cellEdited(int col, int row, const QString& text);
    void currentCellChanged(int col, int row);
    // Around the cellChanged signals of one block pasted, cut or cleared, so the owner can make
    // them one change.
    void blocoIniciado(tavro::OperacaoBloco operacao);
    void blocoConcluido();

protected:
    // Called for every cell drawn; the default applies defineEstiloCelula's function.
    virtual void personalizaCelula(EstiloCelula& estilo) const;
    // Called after the cell is drawn; the default applies defineDesenhoCelula's function.
    virtual void desenhaSobreCelula(QPainter& painter, const QRect& rect,
                                    const EstiloCelula& estilo) const;

    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool edit(const QModelIndex& indice, EditTrigger gatilho, QEvent* evento) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* evento) override;

public:
    void scrollTo(const QModelIndex& indice, ScrollHint dica = EnsureVisible) override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void keyboardSearch(const QString& search) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class DelegadoGrade;
    friend class CabecalhoFixo;
    friend class ColunasCongeladas;

    bool colunaCongelada(int col) const;

    EstiloCelula estiloDe(int col, int row, bool foco) const;
    void pinta(QPainter& painter, const QRect& rect, const EstiloCelula& estilo) const;
    void desenhaCelula(QPainter& painter, const QRect& rect, int col, int row, bool foco) const;
    // `rect` includes the cell's grid lines (right and bottom), which are drawn too.
    void desenhaCelulaFixa(QPainter& painter, const QRect& rect, int col, int row) const;
    void desenhaCanto(QPainter& painter) const;
    int larguraDoTexto(int col, int row) const;
    int alturaFixa() const;
    int larguraFixa() const;
    QColor corDaGrade() const;

    void solicitaLargura(int col, int largura) const;
    void aplicaLarguras();
    void aplicaGeometria();
    void colunaRedimensionada(int col, int antiga, int nova);
    void restauraAtual(int col, int row);
    // Enter, and Up/Down (`passo` -1/+1) while a cell is being typed: read-only numeric cells
    // are passed over (RegrasGrade.h).
    void avancaComEnter();
    void avancaComSeta(int passo);
    CelulaPulada celulaPulada() const;
    bool modificavel(int col, int row) const;
    // The selected range, or the current cell alone when the selection does not hold it.
    QRect intervaloSelecionado() const;
    void copia();
    void colaBloco(const QString& colado);
    void recorta();
    void apaga();
    // Empties the selected range's changeable cells (the current cell alone: no block signals).
    void apaga(OperacaoBloco operacao);
    void cola();

    ModeloGrade* modelo_;
    ColunasCongeladas* congelada_ = nullptr;
    int congeladas_ = 0;
    QAbstractButton* canto_ = nullptr;
    QPointer<EditorCelula> editor_;
    QList<int> larguras_;
    int larguraPadrao_ = 64;
    int alturaLinha_ = 19;
    int linhasOcultas_ = 0;
    bool aplicandoGeometria_ = false;
    bool autoColumnWidth_ = true;
    bool autoDrawFixedText_ = true;
    bool autoDrawNonFixedText_ = true;
    bool colSizing_ = true;
    QString emptyText_;
    QColor readOnlyCellColor_{214, 214, 214};
    QColor readOnlyTextColor_{Qt::black};
    QColor fixedColor_;
    EstiloCelulaFn estiloFn_;
    DesenhoCelulaFn desenhoFn_;
    mutable QHash<int, int> largurasPedidas_;
    mutable bool alargamentoAgendado_ = false;
};

}  // namespace tavro
