/*
 * Holds the number in valor_ and switches the text between two forms with digitando_: focus-in
 * shows TextoDecimalCurto(valor_) for typing, and focus-out reads the typed text with
 * ValorDoNumeroDigitado and shows the result again through the mask in mostra. keyPressEvent
 * handles the clipboard keys itself and lets a typed character through only when
 * CaractereAceitoNoNumero accepts it at the caret. valueChanged is emitted only when the stored
 * number differs from the one before.
 */
#include "controls/NumberEdit.h"

#include "controls/RegrasNumero.h"
#include "controls/TeclaDecimal.h"
#include "controls/TextoDecimal.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>

namespace tavro {

TNumberEdit::TNumberEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mostra();
}

double TNumberEdit::Value() const {
    if (digitando_) {
        // A text that does not read as a number falls back to the stored value.
        if (const std::optional<double> v = ValorDoNumeroDigitado(text())) {
            return *v;
        }
    }
    return valor_;
}

void TNumberEdit::SetValue(double valor) {
    // The comparison is made before storing, so the signal fires only on a real change.
    const bool mudou = valor != valor_;
    valor_ = valor;
    if (digitando_) {
        setText(TextoDecimalCurto(valor_));
    } else {
        mostra();
    }
    if (mudou) {
        Q_EMIT valueChanged(valor_);
    }
}

void TNumberEdit::SetMask(const QString& mascara) {
    mascara_ = mascara;
    if (!digitando_) {
        mostra();
    }
}

void TNumberEdit::mostra() {
    setText(TextoExibidoDoNumero(valor_, mascara_));
}

void TNumberEdit::leTexto() {
    // When the text does not read as a number, the old valor_ is shown again and the typed text is
    // lost.
    if (const std::optional<double> v = ValorDoNumeroDigitado(text())) {
        const bool mudou = *v != valor_;
        valor_ = *v;
        mostra();
        if (mudou) {
            Q_EMIT valueChanged(valor_);
        }
    } else {
        mostra();
    }
}

void TNumberEdit::focusInEvent(QFocusEvent* evento) {
    QLineEdit::focusInEvent(evento);
    if (digitando_) {
        // Back from a popup (the context menu): the typing goes on.
        return;
    }
    // Focus-in from a popup returned above; any other focus-in starts typing from the stored
    // number.
    digitando_ = true;
    setText(TextoDecimalCurto(valor_));
    selectAll();
    if (evento->reason() == Qt::MouseFocusReason) {
        // The click that brought the focus places the caret after this; select once it is done.
        QTimer::singleShot(0, this, [this] {
            // The focus may have left before the timer runs, so selection happens only while still
            // typing.
            if (digitando_) {
                selectAll();
            }
        });
    }
}

void TNumberEdit::focusOutEvent(QFocusEvent* evento) {
    QLineEdit::focusOutEvent(evento);
    // A popup taking the focus keeps the typing state, and digitando_ already false means the text
    // was read already.
    if (evento->reason() == Qt::PopupFocusReason || !digitando_) {
        return;
    }
    digitando_ = false;
    leTexto();
}

void TNumberEdit::keyPressEvent(QKeyEvent* evento) {
    // A replacement event is handled in place of this one, and whether it was accepted is copied
    // back.
    if (const auto local = TeclaDecimalLocal(*evento)) {
        keyPressEvent(local.get());
        evento->setAccepted(local->isAccepted());
        return;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (evento->matches(QKeySequence::Copy)) {
        // The whole text is copied, not only the selection.
        clipboard->setText(text());
        evento->accept();
        return;
    }
    if (evento->matches(QKeySequence::Paste)) {
        // The pasted text replaces everything; it is read when the focus leaves.
        if (!isReadOnly()) {
            setText(clipboard->text());
        }
        evento->accept();
        return;
    }
    if (evento->matches(QKeySequence::Cut)) {
        clipboard->setText(text());
        if (!isReadOnly()) {
            // A cut leaves "0" instead of an empty box.
            setText(QStringLiteral("0"));
        }
        evento->accept();
        return;
    }
    const QString texto = evento->text();
    const int tecla = evento->key();
    // Keys without a character (arrows, Delete, Home...) and the ones a dialog acts on
    // (Enter, Esc, Tab) go on as in any edit box.
    if (texto.isEmpty() || tecla == Qt::Key_Backspace || tecla == Qt::Key_Return ||
        tecla == Qt::Key_Enter || tecla == Qt::Key_Escape || tecla == Qt::Key_Tab ||
        tecla == Qt::Key_Backtab) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    const Qt::KeyboardModifiers m = evento->modifiers();
    // Ctrl held together with Alt is not treated as a shortcut, so characters produced with AltGr,
    // which some platforms report as Ctrl+Alt, still reach the check below.
    const bool controle = (m & Qt::ControlModifier) && !(m & Qt::AltModifier);
    const QChar c = texto.at(0);
    // A typed character replaces the selection, so its place is the selection's start.
    const qsizetype posicao = hasSelectedText() ? selectionStart() : cursorPosition();
    if (controle || c.unicode() < 0x20 || c.unicode() == 0x7f ||
        !CaractereAceitoNoNumero(c, mascara_, posicao)) {
        // A refused key is accepted so that it goes no further to the parent widgets.
        evento->accept();
        return;
    }
    QLineEdit::keyPressEvent(evento);
}

}  // namespace tavro
