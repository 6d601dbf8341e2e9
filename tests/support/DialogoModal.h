#pragma once
// Acting on a modal window from a test: the test calls what opens the window and waits inside
// it, so the action is armed beforehand and runs as soon as a window of that type is the active
// modal widget (the call may open others before it). Armed while the object lives.

#include <QApplication>
#include <QTimer>

#include <functional>

namespace tavro::teste {

template <typename T>
class QuandoModal {
public:
    explicit QuandoModal(std::function<void(T*)> acao) : acao_(std::move(acao)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* janela = qobject_cast<T*>(QApplication::activeModalWidget())) {
                timer_.stop();
                acao_(janela);
            }
        });
        timer_.start();
    }

private:
    std::function<void(T*)> acao_;
    QTimer timer_;
};

}  // namespace tavro::teste
