#pragma once
// The window program's application object. Its one addition to QApplication: an exception that
// escapes an event handler (an action, a timer, a dialog's slot) stops that action only; it is
// logged and shown (base/ExcecaoNaoTratada) and the program goes on with the declaration open,
// instead of ending and losing the user's unsaved work.

#include <QApplication>

namespace tavro {

class AplicacaoTavro : public QApplication {
public:
    AplicacaoTavro(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* destino, QEvent* evento) override;
};

}  // namespace tavro
