#pragma once
// Enter in an input field moves the focus to the next field in tab order, as Tab does. Multi-line
// texts are left alone (Enter starts a new line there). A field may have its own destination
// instead (`desvia`), for example the last field of a tab that continues on the next tab.

#include <QObject>

#include <functional>
#include <map>

class QWidget;

namespace tavro {

class EnterComoTab : public QObject {
    Q_OBJECT
public:
    explicit EnterComoTab(QObject* parent = nullptr) : QObject(parent) {}

    // Every single-line input, chooser and option button inside `raiz`.
    void instala(QWidget* raiz);
    // Enter in `campo` runs `destino` instead of moving to the next field.
    void desvia(QWidget* campo, std::function<void()> destino);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::map<QObject*, std::function<void()>> desvios_;
};

}  // namespace tavro
