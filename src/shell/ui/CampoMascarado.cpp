#include "shell/ui/CampoMascarado.h"

#include "base/Excecao.h"
#include "controls/Controles.h"
#include "shell/principal/CamposMascarados.h"

#include <QFocusEvent>
#include <QTimer>

namespace tavro {

TCampoMascarado::TCampoMascarado(const QString& mascara, QWidget* parent)
    : QLineEdit(parent), mascara_(mascara) {
    // The blank is a space, so an unfilled position between digits reads as a space.
    setInputMask(mascara + QStringLiteral("; "));
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!definindo_) {
            Q_EMIT editado(valor());
        }
    });
}

QString TCampoMascarado::valor() const {
    return ValorDoTextoMascarado(displayText(), mascara_);
}

void TCampoMascarado::defineValor(const QString& valor) {
    // Each digit goes into its own position: given the whole text, the mask would close up a
    // gap (a space) by moving the next digit into it.
    definindo_ = true;
    setText(QString());
    const QString texto = TextoMascaradoDoValor(valor, mascara_);
    for (qsizetype i = 0; i < texto.size() && i < mascara_.size(); ++i) {
        const QChar c = texto.at(i);
        if ((mascara_.at(i) == QLatin1Char('9') || mascara_.at(i) == QLatin1Char('0')) &&
            c != QLatin1Char(' ')) {
            setCursorPosition(static_cast<int>(i));
            insert(QString(c));
        }
    }
    setCursorPosition(0);
    definindo_ = false;
}

void TCampoMascarado::focusOutEvent(QFocusEvent* evento) {
    QLineEdit::focusOutEvent(evento);
    const Qt::FocusReason r = evento->reason();
    if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
        Q_EMIT saiu();
    }
}

void ValidaAoSair(TCampoMascarado* campo, std::function<bool(const QString&)> aceito,
                  const QString& mensagem) {
    QObject::connect(campo, &TCampoMascarado::saiu, campo, [campo, aceito, mensagem] {
        QTimer::singleShot(0, campo, [campo, aceito, mensagem] {
            try {
                RejeitaCampo(!aceito(campo->valor()), mensagem, campo);
            } catch (const EAbort&) {
                campo->selectAll();
            }
        });
    });
}

}  // namespace tavro
