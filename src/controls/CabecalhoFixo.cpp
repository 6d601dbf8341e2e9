/*
 * Draws the fixed rows and columns of a TVariantGrid as header sections. Each section paints the
 * grid's fixed cells for one data column or row through the grid's own cell drawing. In the
 * horizontal header they are stacked at the default row height; in the vertical header they sit
 * side by side at each fixed column's width.
 */
#include "controls/CabecalhoFixo.h"

#include "controls/VariantGrid.h"

#include <QPainter>

namespace tavro {

CabecalhoFixo::CabecalhoFixo(Qt::Orientation orientacao, TVariantGrid* grade)
    : QHeaderView(orientacao, grade), grade_(grade) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionsMovable(false);
}

// The header's thickness comes from the grid (alturaFixa above the cells, larguraFixa beside
// them); its length is the sum of its sections.
QSize CabecalhoFixo::sizeHint() const {
    if (orientation() == Qt::Horizontal) {
        return {length(), grade_->alturaFixa()};
    }
    return {grade_->larguraFixa(), length()};
}

void CabecalhoFixo::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    painter->save();
    if (orientation() == Qt::Horizontal) {
        const int h = grade_->DefaultRowHeight();
        // Example: with two fixed rows of height 20, a section whose rect starts at y 0 paints row
        // 0 in y 0 to 19 and row 1 in y 20 to 39.
        for (int row = 0; row < grade_->FixedRows(); ++row) {
            grade_->desenhaCelulaFixa(
                *painter, QRect(rect.x(), rect.y() + row * h, rect.width(), h), logicalIndex, row);
        }
    } else {
        int x = rect.x();
        for (int col = 0; col < grade_->FixedCols(); ++col) {
            // Fixed columns may differ in width, so x advances by each column's own width in turn.
            const int w = grade_->ColWidths(col);
            grade_->desenhaCelulaFixa(*painter, QRect(x, rect.y(), w, rect.height()), col,
                                      logicalIndex);
            x += w;
        }
    }
    painter->restore();
}

}  // namespace tavro
