/*
 * Hosts a widget lent by its owner in a frameless, maximised, application-modal window: the
 * constructor lays it out edge to edge and shows it, showing the window moves the focus into it,
 * and devolveConteudo hands it back before the window goes.
 */
#include "controls/ZoomPlanilha.h"

#include <QVBoxLayout>

namespace tavro {

TfrmZoomPlanilha::TfrmZoomPlanilha(QWidget* conteudo, const QString& titulo, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint),
      conteudo_(conteudo) {
    setObjectName(QStringLiteral("frmZoomPlanilha"));
    setWindowTitle(titulo);
    setWindowModality(Qt::ApplicationModal);
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(conteudo);
    conteudo->show();
}

TfrmZoomPlanilha::~TfrmZoomPlanilha() = default;

QWidget* TfrmZoomPlanilha::devolveConteudo() {
    QWidget* c = conteudo_;
    if (c != nullptr) {
        layout()->removeWidget(c);
        // Without a parent the content no longer dies with the dialog; conteudo_ is cleared so a
        // second call returns null.
        c->setParent(nullptr);
        conteudo_ = nullptr;
    }
    return c;
}

void TfrmZoomPlanilha::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // The first control of the content takes the focus, as when a window is activated.
    if (conteudo_ != nullptr && !conteudo_->isAncestorOf(focusWidget())) {
        conteudo_->nextInFocusChain()->setFocus(Qt::ActiveWindowFocusReason);
    }
}

}  // namespace tavro
