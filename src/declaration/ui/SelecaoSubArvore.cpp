/*
 * Builds a modal dialog that asks whether an operation covers all the data or only the selected
 * item with its subsheets, and turns the answer into an EscopoArvore. executa() shows the dialog
 * and maps Cancelar to nullopt and OK to escopo(). escopo() only reads the radio buttons, so it
 * also works after the dialog has closed or when it was never shown.
 */
#include "declaration/ui/SelecaoSubArvore.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavro {

TfrmSelecaoSubArvore::TfrmSelecaoSubArvore(const QString& titulo, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmSelecaoSubArvore"));
    setWindowTitle(titulo);
    rdgImporta = new QGroupBox(this);
    rdgImporta->setObjectName(QStringLiteral("rdgImporta"));
    rbtTodos = new QRadioButton(QStringLiteral("Todos os dados"), rdgImporta);
    rbtSelecionado = new QRadioButton(
        QStringLiteral("Apenas o item selecionado e suas subplanilhas"), rdgImporta);
    rbtTodos->setChecked(true);
    auto* opcoes = new QVBoxLayout(rdgImporta);
    opcoes->addWidget(rbtTodos);
    opcoes->addWidget(rbtSelecionado);

    auto* botoes = new QDialogButtonBox(this);
    btnOk = botoes->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    btnCancelar = botoes->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    btnOk->setDefault(true);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rdgImporta);
    layout->addWidget(botoes);
    // SetFixedSize holds the dialog at the size its contents need, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    rbtTodos->setFocus();
}

EscopoArvore TfrmSelecaoSubArvore::escopo() const {
    return rbtSelecionado->isChecked() ? EscopoArvore::Selecionado : EscopoArvore::Tudo;
}

std::optional<EscopoArvore> TfrmSelecaoSubArvore::executa() {
    // Cancelar, closing the window and Escape all reject the dialog, so each of them gives
    // nullopt.
    if (exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return escopo();
}

}  // namespace tavro
