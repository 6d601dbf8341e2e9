#include "controls/EnterComoTab.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace tavro {

void EnterComoTab::instala(QWidget* raiz) {
    instalaEm(raiz, false);
}

void EnterComoTab::instalaEmDialogo(QDialog* dialogo) {
    instalaEm(dialogo, true);
}

void EnterComoTab::instalaEm(QWidget* raiz, bool botoesPressionam) {
    for (QWidget* w : raiz->findChildren<QWidget*>()) {
        // A combo box's own line edit reports to the combo box.
        if (qobject_cast<QComboBox*>(w->parentWidget()) != nullptr) {
            continue;
        }
        if (auto* botao = qobject_cast<QPushButton*>(w); botao != nullptr && botoesPressionam) {
            botao->setAutoDefault(true);
            continue;
        }
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractButton*>(w)) {
            w->installEventFilter(this);
        }
    }
}

void EnterComoTab::desvia(QWidget* campo, std::function<void()> destino) {
    if (desvios_.find(campo) == desvios_.end()) {
        // Pages are built anew for every declaration: a freed field's address may be reused.
        connect(campo, &QObject::destroyed, this, [this](QObject* o) { desvios_.erase(o); });
    }
    desvios_[campo] = std::move(destino);
}

bool EnterComoTab::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) {
        return false;
    }
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) ||
        (tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    const auto desvio = desvios_.find(objeto);
    if (desvio != desvios_.end() && desvio->second) {
        desvio->second();
        return true;
    }
    // The same path as Tab, so tab order and fields without a tab stop are respected.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(objeto, &tab);
    return true;
}

}  // namespace tavro
