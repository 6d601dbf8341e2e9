#pragma once
// The frozen columns of a TVariantGrid: data columns kept in view at the grid's left edge while
// the others scroll right, and still editable (unlike the fixed columns, which are headings).
//
// A second view over the same model and selection, laid over the left part of the grid's
// cells and showing only the frozen columns; it scrolls its rows with the grid. The drawing is
// the grid's own (DelegadoGrade). The keyboard stays with the grid (this view hands its focus
// over); a frozen cell's editor opens here, where the cell is seen, and the grid commits or
// reads it as its own (TVariantGrid::confirmaEdicao, editando).

#include <QTableView>

namespace tavro {

class TVariantGrid;

class ColunasCongeladas : public QTableView {
    Q_OBJECT
public:
    explicit ColunasCongeladas(TVariantGrid* grade);

    // Columns shown and their widths, hidden rows, row height and place over the grid: after
    // any change of the grid's shape or geometry.
    void sincroniza();
    // Total width of the frozen columns, in pixels.
    int largura() const;

    // Opens the editor of a frozen cell (what the grid asks for its own frozen cells).
    bool abreEditor(const QModelIndex& indice, EditTrigger gatilho, QEvent* evento);
    bool editando() const;
    // Commits and closes `editor` when it is this view's.
    void confirmaEdicao(QWidget* editor);

private:
    TVariantGrid* grade_;
};

}  // namespace tavro
