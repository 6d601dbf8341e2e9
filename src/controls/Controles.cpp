#include "controls/Controles.h"

#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace tavro {

namespace {

bool SomenteLeitura(QWidget* c) {
    if (auto* e = qobject_cast<QLineEdit*>(c)) {
        return e->isReadOnly();
    }
    if (auto* e = qobject_cast<QTextEdit*>(c)) {
        return e->isReadOnly();
    }
    if (auto* e = qobject_cast<QPlainTextEdit*>(c)) {
        return e->isReadOnly();
    }
    if (auto* e = qobject_cast<QAbstractSpinBox*>(c)) {
        return e->isReadOnly();
    }
    return false;
}

bool ControleDeEntrada(QWidget* c) {
    return qobject_cast<QLineEdit*>(c) || qobject_cast<QTextEdit*>(c) ||
           qobject_cast<QPlainTextEdit*>(c) || qobject_cast<QAbstractSpinBox*>(c) ||
           qobject_cast<QComboBox*>(c) || c->property("controleDeEntrada").toBool();
}

// A group box that holds only radio buttons acts as one radio group.
bool GrupoDeOpcoes(QWidget* c) {
    auto* g = qobject_cast<QGroupBox*>(c);
    if (g == nullptr) {
        return false;
    }
    const auto filhos = g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (filhos.isEmpty()) {
        return false;
    }
    for (QWidget* f : filhos) {
        if (!qobject_cast<QRadioButton*>(f)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void AjustaCorCampo(QWidget* controle) {
    if (controle == nullptr || !ControleDeEntrada(controle)) {
        return;
    }
    // Its own state and its containers', not the window's: the main window is disabled for a
    // while under the status window of a long operation, and what is coloured then stays.
    const bool bloqueado = SomenteLeitura(controle) || !controle->isEnabledTo(controle->window());
    QPalette p = controle->palette();
    p.setColor(QPalette::Base,
               bloqueado ? QColor(192, 192, 192) : QApplication::palette().color(QPalette::Base));
    // The style's grey for disabled text nearly vanishes on silver; a blocked field must still
    // be read.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(64, 64, 64));
    controle->setPalette(p);
    controle->setFocusPolicy(bloqueado ? Qt::NoFocus : Qt::StrongFocus);
}

void HabilitaControles(QWidget* container, bool habilitado) {
    if (container == nullptr) {
        return;
    }
    for (QWidget* c : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLabel*>(c)) {
            continue;
        }
        c->setEnabled(habilitado);
        if (GrupoDeOpcoes(c)) {
            continue;
        }
        AjustaCorCampo(c);
        HabilitaControles(c, habilitado);
    }
}

void RejeitaCampo(bool condicao, const QString& mensagem, QWidget* controle) {
    if (!condicao) {
        return;
    }
    Interacao().erro(mensagem);
    if (controle != nullptr && controle->isEnabled() && controle->isVisible() &&
        controle->focusPolicy() != Qt::NoFocus) {
        controle->setFocus();
    }
    while (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
    throw EAbort();
}

}  // namespace tavro
