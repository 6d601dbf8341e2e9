/*
 * Filters a cell editor's input in two layers. keyPressEvent classifies each key with
 * TeclaDoEvento and lets it through only when TeclaAceitaNaCelula allows it. textoAlterado then
 * checks every resulting text against the last accepted one and puts that one back when the change
 * is refused. Pastes go through cola, judged by AvaliaColagemNaCelula and ColagemAceita.
 * restaurando_ marks the editor's own setText calls so they are not judged again.
 */
#include "controls/EditorCelula.h"

#include "base/InteracaoUsuario.h"
#include "controls/TeclaDecimal.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tavro {

std::optional<TeclaCelula> TeclaDoEvento(const QKeyEvent* evento) {
    // Shortcuts are matched before key codes and text, so Ctrl+V becomes Colar rather than
    // OutroControle.
    if (evento->matches(QKeySequence::Copy)) {
        return TeclaCelula::Copiar;
    }
    if (evento->matches(QKeySequence::Cut)) {
        return TeclaCelula::Recortar;
    }
    if (evento->matches(QKeySequence::Paste)) {
        return TeclaCelula::Colar;
    }
    switch (evento->key()) {
        case Qt::Key_Backspace:
            return TeclaCelula::Retrocesso;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return TeclaCelula::Enter;
        case Qt::Key_Escape:
            return TeclaCelula::Esc;
        default:
            break;
    }
    const QString texto = evento->text();
    // Keys with no text (arrows, Home, modifiers) give nothing, and the editor passes them
    // straight to QLineEdit.
    if (texto.isEmpty()) {
        return std::nullopt;
    }
    const Qt::KeyboardModifiers m = evento->modifiers();
    // Ctrl+Alt is AltGr on some systems and types characters.
    const bool controle = (m & Qt::ControlModifier) && !(m & Qt::AltModifier);
    const char16_t c = texto.at(0).unicode();
    // Example: Ctrl+A gives OutroControle, as does a text below 0x20 (tab 0x09) or 0x7f; Ctrl+Alt
    // with a character gives Caractere.
    if (controle || c < 0x20 || c == 0x7f) {
        return TeclaCelula::OutroControle;
    }
    return TeclaCelula::Caractere;
}

EditorCelula::EditorCelula(bool numerica, QWidget* parent)
    : QLineEdit(parent), numerica_(numerica) {
    setFrame(false);
    setAcceptDrops(false);
    setDragEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAlignment(numerica ? (Qt::AlignRight | Qt::AlignVCenter)
                          : (Qt::AlignLeft | Qt::AlignVCenter));
    connect(this, &QLineEdit::textChanged, this, &EditorCelula::textoAlterado);
}

void EditorCelula::defineTextoInicial(const QString& texto) {
    // aceito_ is set before setText so the resulting textChanged, skipped while restaurando_
    // holds, leaves this text as the baseline.
    restaurando_ = true;
    aceito_ = texto;
    setText(texto);
    restaurando_ = false;
}

void EditorCelula::textoAlterado(const QString& texto) {
    if (restaurando_) {
        return;
    }
    // An accepted edit becomes the baseline for the next one.
    if (EdicaoAceitaNaCelula(numerica_, aceito_, texto)) {
        aceito_ = texto;
        return;
    }
    // The caret stays where the refused change began.
    const int cursor =
        std::max(0, cursorPosition() - static_cast<int>(texto.size() - aceito_.size()));
    restaurando_ = true;
    setText(aceito_);
    setCursorPosition(std::min(cursor, static_cast<int>(aceito_.size())));
    restaurando_ = false;
}

void EditorCelula::keyPressEvent(QKeyEvent* evento) {
    if (numerica_) {
        // When TeclaDecimalLocal gives a substitute event, this same method handles it in place of
        // the original, and its acceptance is copied back.
        if (const auto local = TeclaDecimalLocal(*evento)) {
            keyPressEvent(local.get());
            evento->setAccepted(local->isAccepted());
            return;
        }
    }
    const std::optional<TeclaCelula> tecla = TeclaDoEvento(evento);
    if (!tecla) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    const QString t = evento->text();
    const QChar caractere = t.isEmpty() ? QChar() : t.at(0);
    // The position is the selection start when text is selected, otherwise the caret, together
    // with the selection length.
    const TextoEmEdicao atual{text(), hasSelectedText() ? selectionStart() : cursorPosition(),
                              selectedText().size()};
    // A refused key is marked accepted and QLineEdit never sees it, so it is dropped rather than
    // handed to a parent widget.
    if (!TeclaAceitaNaCelula(numerica_, false, *tecla, caractere, atual)) {
        evento->accept();
        return;
    }
    // Pasting never uses QLineEdit's own paste, so the clipboard text is always judged first.
    if (*tecla == TeclaCelula::Colar) {
        cola();
        evento->accept();
        return;
    }
    QLineEdit::keyPressEvent(evento);
}

bool ColagemAceita(const ResultadoColagem& r) {
    // Recusada refuses silently; ValorMaiorQuePermitido refuses with its message.
    switch (r.situacao) {
        case SituacaoColagem::Recusada:
            return false;
        case SituacaoColagem::ValorMaiorQuePermitido:
            Interacao().erro(MensagemColagemMaior());
            return false;
        case SituacaoColagem::Aceita:
            break;
    }
    return true;
}

void EditorCelula::cola() {
    const QString colado = QGuiApplication::clipboard()->text();
    // The current length and selection length let the judgement count the room the paste takes
    // over.
    const ResultadoColagem r =
        AvaliaColagemNaCelula(numerica_, colado, text().size(), selectedText().size());
    if (!ColagemAceita(r)) {
        return;
    }
    if (numerica_) {
        // A pasted number is a whole value: it replaces the text rather than joining it.
        setText(r.texto);
    } else {
        insert(r.texto);
    }
}

void EditorCelula::mousePressEvent(QMouseEvent* evento) {
    // Press and release are both swallowed, which closes the middle-button paste.
    if (evento->button() == Qt::MiddleButton) {
        evento->accept();
        return;
    }
    QLineEdit::mousePressEvent(evento);
}

void EditorCelula::mouseReleaseEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::MiddleButton) {
        evento->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(evento);
}

}  // namespace tavro
