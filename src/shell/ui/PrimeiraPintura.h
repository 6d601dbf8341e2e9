#pragma once
// Start-up timing: when TAVRO_MEDE_PINTURA is set, the window is closed right after its first
// frame is on screen, and standard output gets "primeira-pintura <ns>" with the wall-clock time
// (nanoseconds since the epoch) of that moment. The hand-run start-up script compares it with
// the time it launched the program. Header-only so that the minimal Qt program the script
// measures beside the program uses the very same hook without linking anything of ours.
//
// The first paint event of the top-level window starts the frame; the frame is painted and
// flushed before control returns to the event loop, where the zero-delay timer then fires.

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace tavro {

class PrimeiraPintura : public QObject {
public:
    static void InstalaSePedido(QWidget* janela) {
        if (qEnvironmentVariableIsSet("TAVRO_MEDE_PINTURA")) {
            janela->installEventFilter(new PrimeiraPintura(janela));
        }
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && !visto_) {
            visto_ = true;
            auto* janela = static_cast<QWidget*>(objeto);
            QTimer::singleShot(0, janela, [janela] {
                const auto agora = std::chrono::system_clock::now().time_since_epoch();
                std::printf(
                    "primeira-pintura %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(agora).count()));
                std::fflush(stdout);
                janela->close();
            });
        }
        return false;
    }

private:
    explicit PrimeiraPintura(QWidget* janela) : QObject(janela) {}
    bool visto_ = false;
};

}  // namespace tavro
