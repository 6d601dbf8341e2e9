#pragma once
// Draws the data cells of a TVariantGrid through the grid's own cell drawing and creates their
// in-place editors. Enter in an editor commits the text and moves as Enter does in the grid.

#include <QStyledItemDelegate>

namespace tavro {

class TVariantGrid;

class DelegadoGrade : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `pai`: the view that owns the delegate when it is not the grid itself (its frozen
    // columns).
    explicit DelegadoGrade(TVariantGrid* grade, QObject* pai = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TVariantGrid* grade_;
};

}  // namespace tavro
