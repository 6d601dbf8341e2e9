/*
 * Builds the notice dialog: a read-only, unfocusable text on the tooltip background colour, over a
 * strip with the check box, the countdown label and OK. When it is timed, a one-second QTimer
 * calls avancaContagem, which counts down from SegundosContagem and, at zero, stops the timer,
 * enables OK and hides the label. Each way out (reject, closeEvent, Esc in the dialog or in the
 * text) checks whether OK is enabled, so the dialog stays open until the countdown ends; Esc then
 * accepts instead of rejecting.
 */
#include "shell/ui/ExibeMensagemUsuario.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace tavro {

namespace {

QString TextoAguarde(int segundos) {
    return QStringLiteral("Aguarde %1 segundos.").arg(segundos);
}

}  // namespace

TfrmExibeMensagemUsuario::TfrmExibeMensagemUsuario(const QString& texto, bool ofereceEscolha,
                                                   bool temporizado, bool sempreExibir,
                                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMaximizeButtonHint) {
    setWindowTitle(QStringLiteral("Aviso"));
    texto_ = new QTextEdit(this);
    texto_->setReadOnly(true);
    texto_->setFocusPolicy(Qt::NoFocus);
    texto_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette p = texto_->palette();
    p.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
    texto_->setPalette(p);
    // Windows line ends become single newlines before the text is shown and its lines are counted.
    texto_->setPlainText(QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The filter gives Esc inside the text the same handling as keyPressEvent gives it in the
    // dialog.
    texto_->installEventFilter(this);

    contagem_ = new QLabel(TextoAguarde(SegundosContagem), this);
    contagem_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sempre_ = new QCheckBox(QStringLiteral("Sempre exibir este aviso"), this);
    sempre_->setChecked(sempreExibir);
    // Hidden when no choice is offered, but sempreExibir still reports the state it was given.
    sempre_->setVisible(ofereceEscolha);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    // Without the countdown OK is usable at once, and the label below is hidden.
    ok_->setEnabled(!temporizado);
    contagem_->setVisible(temporizado);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    auto* faixa = new QWidget(this);
    auto* linha = new QHBoxLayout(faixa);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(sempre_);
    linha->addStretch(1);
    linha->addWidget(contagem_);
    linha->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(texto_, 1);
    layout->addWidget(faixa);

    relogio_ = new QTimer(this);
    relogio_->setInterval(1000);
    connect(relogio_, &QTimer::timeout, this, &TfrmExibeMensagemUsuario::avancaContagem);
    if (temporizado) {
        relogio_->start();
    }

    // The window grows with the text: 17 pixels a line plus the strip, at least 205 pixels.
    const int linhas = static_cast<int>(texto_->toPlainText().count(QLatin1Char('\n'))) + 1;
    const int altura = std::max(205, linhas * 17 + faixa->sizeHint().height() + layout->spacing());
    resize(std::max(480, width()),
           altura + layout->contentsMargins().top() + layout->contentsMargins().bottom());
}

bool TfrmExibeMensagemUsuario::sempreExibir() const {
    return sempre_->isChecked();
}
bool TfrmExibeMensagemUsuario::okHabilitado() const {
    return ok_->isEnabled();
}
QString TfrmExibeMensagemUsuario::textoContagem() const {
    return contagem_->text();
}
bool TfrmExibeMensagemUsuario::contagemVisivel() const {
    // isHidden reads the label's own flag, so this works before the dialog is shown, where
    // isVisible would be false.
    return !contagem_->isHidden();
}

void TfrmExibeMensagemUsuario::avancaContagem() {
    ++decorridos_;
    // The first tick shows "Aguarde 4 segundos."; the fifth reaches the limit and hides the label.
    contagem_->setText(TextoAguarde(SegundosContagem - decorridos_));
    if (decorridos_ >= SegundosContagem) {
        relogio_->stop();
        ok_->setEnabled(true);
        contagem_->hide();
    }
}

void TfrmExibeMensagemUsuario::reject() {
    // Every way of dismissing a dialog without OK ends here; none may cut the countdown short.
    if (ok_->isEnabled()) {
        QDialog::reject();
    }
}

void TfrmExibeMensagemUsuario::closeEvent(QCloseEvent* evento) {
    if (!ok_->isEnabled()) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

void TfrmExibeMensagemUsuario::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        if (ok_->isEnabled()) {
            // Esc counts as OK, so the caller sees an accepted dialog.
            accept();
        }
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool TfrmExibeMensagemUsuario::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == texto_ && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
        if (ok_->isEnabled()) {
            accept();
        }
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

}  // namespace tavro
