/*
 * Routes painting, sizing and editing of data cells to the TVariantGrid that holds their content.
 * Painting and size hints come from the grid's drawing and text width. The editor is an
 * EditorCelula, numeric when the cell has a format, and the grid learns which editor is open. The
 * key filter commits the editor on Enter or Up/Down and hands the move to the grid.
 */
#include "controls/DelegadoGrade.h"

#include "controls/EditorCelula.h"
#include "controls/VariantGrid.h"

#include <QKeyEvent>
#include <QPainter>

namespace tavro {

DelegadoGrade::DelegadoGrade(TVariantGrid* grade, QObject* pai)
    : QStyledItemDelegate(pai != nullptr ? pai : grade), grade_(grade) {}

void DelegadoGrade::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    // The focus is the grid's, also for the cells its frozen columns draw.
    const bool foco = option.state.testFlag(QStyle::State_HasFocus) ||
                      (grade_->hasFocus() && index == grade_->currentIndex());
    grade_->desenhaCelula(*painter, option.rect, index.column(), index.row(), foco);
}

QSize DelegadoGrade::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    return {grade_->larguraDoTexto(index.column(), index.row()), grade_->DefaultRowHeight()};
}

QWidget* DelegadoGrade::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex& index) const {
    // Any nonzero format code makes the editor numeric (right-aligned, with the numeric key and
    // paste rules).
    auto* editor =
        new EditorCelula(grade_->GetCellFormat(index.column(), index.row()) != 0, parent);
    editor->setFont(grade_->font());
    // Records the open editor on the grid, even when the frozen view created it, so the grid can
    // commit or inspect it.
    grade_->editor_ = editor;
    return editor;
}

void DelegadoGrade::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* e = qobject_cast<EditorCelula*>(editor)) {
        // The initial text comes from the grid's Cells rather than the model, and it also becomes
        // the editor's first accepted text.
        e->defineTextoInicial(grade_->Cells(index.column(), index.row()));
    }
}

void DelegadoGrade::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                         const QModelIndex&) const {
    // The editor covers the cell rect exactly; EditorCelula draws no frame.
    editor->setGeometry(option.rect);
}

bool DelegadoGrade::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        auto* editor = qobject_cast<QWidget*>(objeto);
        // The keypad flag is ignored, so the keypad's arrows count as unmodified. Enter is taken
        // with or without modifiers.
        const bool semModificador =
            (static_cast<QKeyEvent*>(evento)->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (editor != nullptr && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            // The text is committed before the editor closes and before the grid moves, so the
            // move sees the new value. Returning true keeps the key from the editor.
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
            grade_->avancaComEnter();
            return true;
        }
        // Typing down (or up) a column with the arrows goes to the next cell that takes input.
        if (editor != nullptr && semModificador && (tecla == Qt::Key_Up || tecla == Qt::Key_Down)) {
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
            grade_->avancaComSeta(tecla == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    // Any other key, such as Tab or Escape, takes the base delegate's handling.
    return QStyledItemDelegate::eventFilter(objeto, evento);
}

}  // namespace tavro
