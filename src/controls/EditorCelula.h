#pragma once
// The in-place editor of a grid cell: a line edit that lets through only the keys the cell
// takes, keeps only the edits it accepts (anything else puts the last accepted text back) and
// checks a paste before it happens. Paths that would bypass the key rules (context menu,
// drag and drop, middle-button paste) are closed.

#include "controls/RegrasGrade.h"

#include <QLineEdit>

#include <optional>

class QKeyEvent;

namespace tavro {

// The cell's view of a key event; nothing for keys that produce no character (arrows, Delete,
// Home, modifiers...), which the cell rules leave alone.
std::optional<TeclaCelula> TeclaDoEvento(const QKeyEvent* evento);

// Whether a paste judged by AvaliaColagemNaCelula goes ahead, in the cell editor as in the grid;
// a value too large for a cell is refused with its message.
bool ColagemAceita(const ResultadoColagem& resultado);

class EditorCelula : public QLineEdit {
    Q_OBJECT
public:
    EditorCelula(bool numerica, QWidget* parent);

    bool numerica() const { return numerica_; }
    // The cell's text when the editor opens: the first accepted text.
    void defineTextoInicial(const QString& texto);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    void textoAlterado(const QString& texto);
    void cola();

    bool numerica_;
    bool restaurando_ = false;
    QString aceito_;
};

}  // namespace tavro
