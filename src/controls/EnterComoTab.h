#pragma once
// Enter in an input field moves the focus to the next field in tab order, as Tab does. Multi-line
// texts are left alone (Enter starts a new line there). A field may have its own destination
// instead (`desvia`), for example the last field of a tab that continues on the next tab.
//
// In a dialog (instalaEmDialogo) the same holds for its fields, while Enter on a push button
// presses that button, and the default button presses when the focus is elsewhere (a list).

#include <QObject>

#include <functional>
#include <map>

class QDialog;
class QWidget;

namespace tavro {

class EnterComoTab : public QObject {
    Q_OBJECT
public:
    explicit EnterComoTab(QObject* parent = nullptr) : QObject(parent) {}

    // Every single-line input, chooser and option button inside `raiz`.
    void instala(QWidget* raiz);
    // Every single-line input, chooser and option button of `dialogo`; its push buttons take
    // Enter themselves.
    void instalaEmDialogo(QDialog* dialogo);
    // Enter in `campo` runs `destino` instead of moving to the next field.
    void desvia(QWidget* campo, std::function<void()> destino);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void instalaEm(QWidget* raiz, bool botoesPressionam);

    std::map<QObject*, std::function<void()>> desvios_;
};

}  // namespace tavro
