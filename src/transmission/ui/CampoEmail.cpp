/*
 * Keeps a line edit to typed input only: paste shortcuts and the middle-button release are
 * swallowed, drops and the context menu are turned off, and every user edit is lower-cased in
 * place.
 */
#include "transmission/ui/CampoEmail.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tavro {

CampoEmail::CampoEmail(QWidget* parent) : QLineEdit(parent) {
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const QString minusculo = texto.toLower();
        if (minusculo != texto) {
            // setText moves the cursor to the end, so its position is kept across the call;
            // setText does not emit textEdited, so this handler does not run again on its own
            // change.
            const int cursor = cursorPosition();
            setText(minusculo);
            setCursorPosition(cursor);
        }
    });
}

void CampoEmail::keyPressEvent(QKeyEvent* evento) {
    if (evento->matches(QKeySequence::Paste)) {
        evento->accept();
        return;
    }
    QLineEdit::keyPressEvent(evento);
}

void CampoEmail::mouseReleaseEvent(QMouseEvent* evento) {
    // The middle button pastes the selection on X11.
    if (evento->button() == Qt::MiddleButton) {
        evento->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(evento);
}

}  // namespace tavro
