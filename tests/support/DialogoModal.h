#pragma once
// Acting on a modal dialog from a test: the test calls what opens the dialog and waits inside
// it, so the action is armed beforehand and runs as soon as a dialog of that type is the active
// modal widget.

#include <QApplication>
#include <QTimer>

#include <functional>

namespace tavro::teste {

template <typename T>
void QuandoAparecer(std::function<void(T&)> acao) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, acao = std::move(acao)] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            acao(*d);
        }
    });
    timer->start();
}

}  // namespace tavro::teste
