/*
 * Builds the account search dialog and converts between the plain digits a caller uses and the
 * masked text in the field. The two radio buttons share a button group whose toggle handler calls
 * aplicaModo, which clears the field and switches the input mask. texto and defineTexto pass
 * through DigitosDaMascara and TextoNaMascara only in code mode (modo 0), so they must agree with
 * the mask currently set. showEvent gives the field the focus on each show.
 */
#include "controls/LocalizaConta.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavro {

namespace {

// The mask without its blank-character part.
QString Mascara() {
    // A Qt input mask puts its blank character after the ';', so cutting there leaves only the
    // pattern; with no ';', indexOf gives -1 and left returns the whole string.
    return MascaraCodigoConta.left(MascaraCodigoConta.indexOf(QLatin1Char(';')));
}

}  // namespace

// Only the mask's '0' places are kept, so the result has one character per digit place (11 for
// this mask) whatever the length of `exibido`; places past its end, and places holding a
// non-digit, become blanks.
QString DigitosDaMascara(const QString& exibido) {
    const QString mascara = Mascara();
    QString r;
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        if (mascara.at(i) == QLatin1Char('0')) {
            const QChar c = i < exibido.size() ? exibido.at(i) : QLatin1Char(' ');
            r.append(c.isDigit() ? c : QLatin1Char(' '));
        }
    }
    return r;
}

// Digits are taken in order into the '0' places and separators are copied from the mask: "1234"
// gives "1.23.4 .  .  .  "; digits beyond the eleventh place are dropped.
QString TextoNaMascara(const QString& digitos) {
    const QString mascara = Mascara();
    QString r;
    qsizetype j = 0;
    for (QChar m : mascara) {
        if (m == QLatin1Char('0')) {
            r.append(j < digitos.size() ? digitos.at(j) : QLatin1Char(' '));
            ++j;
        } else {
            r.append(m);
        }
    }
    return r;
}

TfrmLocalizaConta::TfrmLocalizaConta(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLocalizaConta"));
    setWindowTitle(QStringLiteral("Procurar conta"));

    auto* grupo = new QGroupBox(QStringLiteral("Pesquisar por"), this);
    rbCodigo_ = new QRadioButton(QStringLiteral("&Código"), grupo);
    rbNome_ = new QRadioButton(QStringLiteral("&Nome"), grupo);
    auto* opcoes = new QButtonGroup(this);
    // The ids 0 and 1 are the values modo() returns for each button.
    opcoes->addButton(rbCodigo_, 0);
    opcoes->addButton(rbNome_, 1);
    auto* linhaGrupo = new QHBoxLayout(grupo);
    linhaGrupo->addWidget(rbCodigo_);
    linhaGrupo->addWidget(rbNome_);
    linhaGrupo->addStretch();

    auto* rotulo = new QLabel(QStringLiteral("Texto"), this);
    edtTexto_ = new QLineEdit(this);
    edtTexto_->setObjectName(QStringLiteral("edtTexto"));
    rotulo->setBuddy(edtTexto_);

    auto* botoes = new QDialogButtonBox(this);
    botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupo);
    layout->addWidget(rotulo);
    layout->addWidget(edtTexto_);
    layout->addWidget(botoes);
    setFixedWidth(320);

    // The button is checked before the connect below, so its toggle is not handled and aplicaModo
    // runs directly to set the first mask.
    rbCodigo_->setChecked(true);
    aplicaModo();
    connect(opcoes, &QButtonGroup::idToggled, this, [this](int, bool ligado) {
        // idToggled also fires for the button being unchecked; acting only on the one turned on
        // applies the mode once per change.
        if (ligado) {
            aplicaModo();
            edtTexto_->setFocus();
        }
    });
}

int TfrmLocalizaConta::modo() const {
    return rbNome_->isChecked() ? 1 : 0;
}

void TfrmLocalizaConta::defineModo(int modo) {
    QRadioButton* alvo = modo == 1 ? rbNome_ : rbCodigo_;
    // setChecked on a button already checked emits nothing, so the mode is applied directly to
    // still clear the text.
    if (alvo->isChecked()) {
        aplicaModo();
    } else {
        alvo->setChecked(true);  // the group's signal applies the mode
    }
}

void TfrmLocalizaConta::aplicaModo() {
    edtTexto_->clear();
    // The text is cleared first, so switching the mask never reinterprets old text under the new
    // mode.
    edtTexto_->setInputMask(modo() == 0 ? MascaraCodigoConta : QString());
    edtTexto_->setCursorPosition(0);
}

QString TfrmLocalizaConta::texto() const {
    // displayText keeps one character per position of the mask, which DigitosDaMascara reads place
    // by place.
    return modo() == 0 ? DigitosDaMascara(edtTexto_->displayText()) : edtTexto_->text();
}

void TfrmLocalizaConta::defineTexto(const QString& texto) {
    edtTexto_->setText(modo() == 0 ? TextoNaMascara(texto) : texto);
}

void TfrmLocalizaConta::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    edtTexto_->setFocus(Qt::OtherFocusReason);
    if (modo() == 0) {
        // In code mode the caret goes to the first digit place; in name mode the previous text is
        // selected so typing replaces it.
        edtTexto_->setCursorPosition(0);
    } else {
        edtTexto_->selectAll();
    }
}

}  // namespace tavro
