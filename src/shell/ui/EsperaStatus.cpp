/*
 * Builds two small windows: TfrmStatus, a fixed-size titled panel whose text MostraStatus sets
 * before showing and raising it, and TfrmEspera, whose Cancel button, Esc (through reject) and
 * close request all call one callback and never close the dialog.
 */
#include "shell/ui/EsperaStatus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavro {

TfrmStatus::TfrmStatus(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("TAVRO"));
    painel_ = new QLabel(this);
    painel_->setAlignment(Qt::AlignCenter);
    painel_->setFrameShape(QFrame::Panel);
    painel_->setFrameShadow(QFrame::Raised);
    painel_->setMargin(16);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(painel_);
    setFixedSize(360, 90);
}

QString TfrmStatus::texto() const {
    return painel_->text();
}

void TfrmStatus::closeEvent(QCloseEvent* evento) {
    // Closing the status window beeps, but the close is still carried out.
    QApplication::beep();
    QWidget::closeEvent(evento);
}

void MostraStatus(TfrmStatus* janela, const QString& texto) {
    janela->painel_->setText(texto);
    janela->show();
    janela->raise();
    // Paint and other pending events run, while keys and clicks stay queued, so the user cannot
    // act in the middle of the operation.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TfrmEspera::TfrmEspera(const QString& titulo, const QString& texto,
                       std::function<void()> aoCancelar, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      aoCancelar_(std::move(aoCancelar)) {
    setWindowTitle(titulo);
    auto* rotulo = new QLabel(texto, this);
    cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    connect(cancelar_, &QPushButton::clicked, this, &TfrmEspera::cancela);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rotulo);
    layout->addWidget(cancelar_, 0, Qt::AlignHCenter);
}

void TfrmEspera::cancela() {
    // With no callback, cancelling does nothing.
    if (aoCancelar_) {
        aoCancelar_();
    }
}

void TfrmEspera::reject() {
    cancela();
}

void TfrmEspera::closeEvent(QCloseEvent* evento) {
    // Ignoring the event keeps the dialog open; only its owner closes it.
    evento->ignore();
    cancela();
}

}  // namespace tavro
