/*
 * Keeps a second table view over the grid's model and selection in step with the grid. The
 * constructor copies the grid's modes, draws through the grid's delegate logic and connects the
 * scroll and column-resize signals. sincroniza then reshapes the view and places it over the grid
 * from the grid's current columns, rows, headers and geometry. The grid opens, queries and commits
 * the editors of frozen cells through this view.
 */
#include "controls/ColunasCongeladas.h"

#include "controls/CabecalhoFixo.h"
#include "controls/DelegadoGrade.h"
#include "controls/VariantGrid.h"

#include <QHeaderView>
#include <QScrollBar>

namespace tavro {

ColunasCongeladas::ColunasCongeladas(TVariantGrid* grade) : QTableView(grade), grade_(grade) {
    setObjectName(QStringLiteral("colunasCongeladas"));
    setModel(grade->model());
    setSelectionModel(grade->selectionModel());
    // The delegate is owned by this view but still draws through the grid, so the cells look the
    // same in both views.
    setItemDelegate(new DelegadoGrade(grade, this));
    setHorizontalHeader(new CabecalhoFixo(Qt::Horizontal, grade));
    // CabecalhoFixo was created with the grid as parent; reparenting it here ties its lifetime to
    // this view.
    horizontalHeader()->setParent(this);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The fixed columns beside the rows are drawn by the grid's own vertical header, so this view
    // shows none.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A minimum of 1 keeps the style's minimum from raising a small default row height above the
    // grid's, which would misalign the rows.
    verticalHeader()->setMinimumSectionSize(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(grade->verticalScrollMode());
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(grade->selectionMode());
    setSelectionBehavior(grade->selectionBehavior());
    setEditTriggers(grade->editTriggers());
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // The keyboard belongs to the grid: a click here moves the current cell and the focus goes
    // to the grid, whose keys then act on it.
    setFocusProxy(grade);

    // The rows scroll together, whichever view the wheel turned.
    connect(grade->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    // The link runs both ways without looping, because setValue emits valueChanged only when the
    // value actually changes.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, grade->verticalScrollBar(),
            &QScrollBar::setValue);
    // A column dragged wider or narrower in the grid.
    connect(grade->horizontalHeader(), &QHeaderView::sectionResized, this,
            &ColunasCongeladas::sincroniza);
    // Shapes and places the view once at construction, before any resize of the grid has been
    // seen.
    sincroniza();
}

int ColunasCongeladas::largura() const {
    int total = 0;
    const int inicio = grade_->FixedCols();
    // Frozen columns follow the fixed ones and are cut at ColCount. Example: FixedCols 1,
    // FrozenCols 2, columns 1 and 2 at 80 and 60 pixels give 140.
    for (int c = inicio; c < inicio + grade_->FrozenCols() && c < grade_->ColCount(); ++c) {
        total += grade_->columnWidth(c);
    }
    return total;
}

void ColunasCongeladas::sincroniza() {
    const int inicio = grade_->FixedCols();
    const int fim = inicio + grade_->FrozenCols();
    // Every column is visited, so a column that stops being frozen is hidden again.
    for (int c = 0; c < grade_->ColCount(); ++c) {
        const bool mostra = c >= inicio && c < fim;
        setColumnHidden(c, !mostra);
        // The width is set only when it differs, which avoids needless relayouts on every sync.
        if (mostra && columnWidth(c) != grade_->columnWidth(c)) {
            setColumnWidth(c, grade_->columnWidth(c));
        }
    }
    verticalHeader()->setDefaultSectionSize(grade_->DefaultRowHeight());
    // Hidden rows are mirrored so each row sits at the same height as its row in the grid.
    for (int r = 0; r < grade_->RowCount(); ++r) {
        setRowHidden(r, grade_->isRowHidden(r));
    }
    horizontalHeader()->setVisible(grade_->horizontalHeader()->isVisible());
    horizontalHeader()->setFixedHeight(grade_->horizontalHeader()->height());

    // The view is placed inside the grid's frame and to the right of its vertical header, where
    // the first data column begins.
    const int moldura = grade_->frameWidth();
    const int x =
        moldura + (grade_->verticalHeader()->isVisible() ? grade_->verticalHeader()->width() : 0);
    const int altura = grade_->viewport()->height() +
                       (horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0);
    // The width is capped at the grid's viewport, so frozen columns wider than the grid never
    // spill past it.
    setGeometry(x, moldura, std::min(largura(), grade_->viewport()->width()), altura);
    // Hidden when nothing is frozen or when the fixed columns already take every column.
    setVisible(grade_->FrozenCols() > 0 && inicio < grade_->ColCount());
    // Rows that were hidden or resized can shift the range, so the scroll position is copied
    // again.
    verticalScrollBar()->setValue(grade_->verticalScrollBar()->value());
    viewport()->update();
}

bool ColunasCongeladas::abreEditor(const QModelIndex& indice, EditTrigger gatilho, QEvent* evento) {
    return edit(indice, gatilho, evento);
}

bool ColunasCongeladas::editando() const {
    return state() == QAbstractItemView::EditingState;
}

void ColunasCongeladas::confirmaEdicao(QWidget* editor) {
    // Does nothing unless this view is in its editing state and an editor is given.
    if (editando() && editor != nullptr) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

}  // namespace tavro
