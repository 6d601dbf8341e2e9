/*
 * Builds the custom-zoom dialog around one numeric edit. On OK, it passes the edit's value through
 * ZoomPersonalizado and keeps the result as the dialog's zoom only when it is positive.
 */
#include "reports/ui/PersonalizaZoom.h"

#include "controls/NumberEdit.h"
#include "reports/RegrasPreview.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavro {

TfrmPersonalizaZoom::TfrmPersonalizaZoom(int zoom, QWidget* parent)
    : QDialog(parent), edtZoom_(new TNumberEdit(this)), zoom_(zoom) {
    setObjectName(QStringLiteral("frmPersonalizaZoom"));
    setWindowTitle(QStringLiteral("Personalizar zoom"));
    edtZoom_->setObjectName(QStringLiteral("edtZoom"));
    // The mask and the length limit of 3 accept whole numbers of up to three digits.
    edtZoom_->SetMask(QStringLiteral("#0"));
    edtZoom_->SetValue(zoom);
    edtZoom_->setMaxLength(3);

    auto* formulario = new QFormLayout();
    formulario->addRow(QStringLiteral("Zoom:"), edtZoom_);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* caixa = new QVBoxLayout(this);
    caixa->addLayout(formulario);
    caixa->addWidget(botoes);
}

void TfrmPersonalizaZoom::accept() {
    // The edit shows "150" for 150 (mask "#0"); Value answers with what is being typed too.
    const int lido = ZoomPersonalizado(QString::number(qRound(edtZoom_->Value())));
    // A result of zero or less leaves zoom_ as it was, but the dialog still closes as accepted.
    // The caller then reads the previous zoom.
    if (lido > 0) {
        zoom_ = lido;
        edtZoom_->SetValue(zoom_);
    }
    QDialog::accept();
}

}  // namespace tavro
