/*
 * Runs a modal form for an institution's data and turns its fields into a new TInstituicao.
 * Executa builds the dialog, preenche loads it, and exec runs until confirma accepts or "Cancelar"
 * rejects; only after acceptance does instituicao() read the fields. The event filter acts only on
 * the CNPJ field losing the focus, and it defers its check until the new focus is known.
 * verificando_ is shared by verificaCnpj and the filter, so the error box's own focus changes
 * start no second check.
 */
#include "model/ui/DadosInstIndi.h"

#include "base/Documentos.h"
#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"
#include "controls/Controles.h"
#include "controls/EnterComoTab.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tavro {

namespace {

const QString MascaraCnpj = QStringLiteral("99.999.999/9999-99; ");
const QString MascaraTelefone = QStringLiteral("(99)9999-9999; ");

QString Preencha(const QString& campo) {
    return QStringLiteral("Preencha o campo \"%1\".").arg(campo);
}

}  // namespace

QString ValorCampoMascarado(const QLineEdit* campo) {
    const QString mascara = campo->inputMask().section(QLatin1Char(';'), 0, 0);
    const QString texto = campo->displayText();
    QString valor;
    // Input-mask characters that stand for a typed character; everything else is a literal.
    static const QString posicoes = QStringLiteral("AaNnXx90Dd#HhBb");
    // j walks displayText, which has one character per mask position; i walks the mask, which can
    // hold characters that take no position.
    qsizetype j = 0;
    for (qsizetype i = 0; i < mascara.size() && j < texto.size(); ++i) {
        const QChar m = mascara.at(i);
        // A backslash makes the next mask character a literal: two mask characters are consumed,
        // but only one display character is passed over.
        if (m == QLatin1Char('\\')) {
            ++i;
            ++j;
            continue;
        }
        // Case modifiers occupy no display position, so j stays put.
        if (m == QLatin1Char('>') || m == QLatin1Char('<') || m == QLatin1Char('!')) {
            continue;
        }
        if (posicoes.contains(m)) {
            valor += texto.at(j);
        }
        ++j;
    }
    // Example: the display "12.345.678/0001-90" gives "12345678000190"; with only "12" typed, the
    // unfilled digits after it are spaces and come off here, leaving "12".
    while (valor.endsWith(QLatin1Char(' '))) {
        valor.chop(1);
    }
    return valor;
}

TfrmDadosInstIndi::TfrmDadosInstIndi(QWidget* parent) : QDialog(parent) {
    edtNome = new QLineEdit(this);
    edtNome->setMaxLength(100);
    mskCNPJ = new QLineEdit(this);
    mskCNPJ->setInputMask(MascaraCnpj);
    edtResponsavel = new QLineEdit(this);
    edtResponsavel->setMaxLength(100);
    mskTelefone = new QLineEdit(this);
    mskTelefone->setInputMask(MascaraTelefone);
    edtEmail = new QLineEdit(this);
    edtEmail->setMaxLength(50);
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnConfirmar->setDefault(true);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Nome:"), edtNome);
    campos->addRow(QStringLiteral("CNPJ:"), mskCNPJ);
    campos->addRow(QStringLiteral("Responsável:"), edtResponsavel);
    campos->addRow(QStringLiteral("Telefone:"), mskTelefone);
    campos->addRow(QStringLiteral("E-mail:"), edtEmail);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    resize(480, sizeHint().height());

    for (QLineEdit* e : {edtNome, mskCNPJ, edtResponsavel, mskTelefone, edtEmail}) {
        e->installEventFilter(this);
        AjustaCorCampo(e);
    }
    // Enter in a field moves on; on a button it presses that button.
    (new EnterComoTab(this))->instalaEmDialogo(this);
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmDadosInstIndi::confirma);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmDadosInstIndi::preenche(const TInstituicao* i) {
    edtNome->setText(i ? i->nome() : QString());
    mskCNPJ->setText(i ? i->cnpj() : QString());
    edtResponsavel->setText(i ? i->responsavel() : QString());
    mskTelefone->setText(i ? i->telefone() : QString());
    edtEmail->setText(i ? i->email() : QString());
}

std::unique_ptr<TInstituicao> TfrmDadosInstIndi::instituicao() const {
    auto i = std::make_unique<TInstituicao>(edtNome->text());
    i->defineCnpj(ValorCampoMascarado(mskCNPJ));
    i->defineResponsavel(edtResponsavel->text());
    i->defineTelefone(ValorCampoMascarado(mskTelefone));
    i->defineEmail(edtEmail->text());
    i->defineTipoInstituicao(QStringLiteral("I"));
    i->defineNivel(NivelInstituicao);
    return i;
}

std::unique_ptr<TInstituicao> TfrmDadosInstIndi::Executa(QWidget* parent, const QString& titulo,
                                                         const TInstituicao* inicial) {
    // The dialog lives on this stack frame, so its fields are read before returning; the caller
    // owns the result through the unique_ptr.
    TfrmDadosInstIndi dialogo(parent);
    dialogo.setWindowTitle(titulo);
    dialogo.preenche(inicial);
    if (dialogo.exec() != QDialog::Accepted) {
        return nullptr;
    }
    return dialogo.instituicao();
}

void TfrmDadosInstIndi::confirma() {
    const QString cnpj = ValorCampoMascarado(mskCNPJ);
    try {
        RejeitaCampo(Vazio(edtNome->text()), Preencha(QStringLiteral("Nome")), edtNome);
        // The empty check comes first, so ValidaCNPJ is never asked about an empty number.
        RejeitaCampo(Vazio(cnpj), Preencha(QStringLiteral("CNPJ")), mskCNPJ);
        RejeitaCampo(!ValidaCNPJ(cnpj), QStringLiteral("CNPJ inválido."), mskCNPJ);
    } catch (const EAbort&) {
        return;
    }
    accept();
}

bool TfrmDadosInstIndi::verificaCnpj() {
    const QString cnpj = ValorCampoMascarado(mskCNPJ);
    // Unlike confirma, an empty CNPJ passes here, so the field can be left blank while moving on.
    if (Vazio(cnpj) || ValidaCNPJ(cnpj)) {
        return true;
    }
    // The error box takes the focus and so sends the CNPJ field another FocusOut; the flag makes
    // eventFilter and its deferred check ignore that one.
    verificando_ = true;
    Interacao().erro(QStringLiteral("CNPJ inválido."));
    verificando_ = false;
    mskCNPJ->setFocus();
    return false;
}

bool TfrmDadosInstIndi::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == mskCNPJ && evento->type() == QEvent::FocusOut && !verificando_) {
        // Only a move to another field of this dialog checks: not a box or window taking the
        // focus away for a while.
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason) {
            return QDialog::eventFilter(objeto, evento);
        }
        // Where the focus went is known only once it got there.
        QTimer::singleShot(0, this, [this] {
            QWidget* foco = QApplication::focusWidget();
            // No check when the dialog is closed, the focus left the dialog or came back to the
            // CNPJ field, a button got it (confirma or reject decide then), or a box is already
            // up.
            if (!isVisible() || !foco || !isAncestorOf(foco) || foco == mskCNPJ ||
                foco == btnConfirmar || foco == btnCancelar || verificando_) {
                return;
            }
            verificaCnpj();
        });
    }
    // The event is never consumed, so the field keeps its normal focus-out handling.
    return QDialog::eventFilter(objeto, evento);
}

}  // namespace tavro
