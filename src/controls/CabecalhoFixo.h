#pragma once
// The fixed rows and columns of a TVariantGrid, frozen while the data cells scroll. The view's
// horizontal header draws the fixed rows above every data column (one section per column) and
// its vertical header the fixed columns beside every data row; the view hides the fixed rows
// and columns of its own area, so each fixed cell is drawn exactly once. The corner (fixed
// rows x fixed columns) is drawn by the grid.

#include <QHeaderView>

namespace tavro {

class TVariantGrid;

class CabecalhoFixo : public QHeaderView {
    Q_OBJECT
public:
    CabecalhoFixo(Qt::Orientation orientacao, TVariantGrid* grade);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    TVariantGrid* grade_;
};

}  // namespace tavro
