/*
 * Builds the "Incorporar dados" dialog: seven check boxes, one per part of the other file, and the
 * Incorporar and Cancelar buttons. After each click on a box, partes() is recomputed from all
 * seven boxes and Incorporar is enabled only when at least one part is checked. executa() runs the
 * dialog modally and turns acceptance into the checked parts, or cancellation into nullopt.
 */
#include "declaration/ui/IncorporarDados.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavro {

TfrmIncorporarDados::TfrmIncorporarDados(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmIncorporarDados"));
    setWindowTitle(QStringLiteral("Incorporar dados"));
    auto* grupo = new QGroupBox(QStringLiteral("Selecione quais dados deseja incorporar"), this);
    auto* caixas = new QVBoxLayout(grupo);
    // Each box gets an object name so it can be found by name. It is connected through clicked
    // rather than toggled, so only a user's click re-evaluates the Incorporar button; a setChecked
    // from code does not.
    auto caixa = [&](const char* nome, const char* legenda) {
        auto* c = new QCheckBox(QString::fromUtf8(legenda), grupo);
        c->setObjectName(QString::fromLatin1(nome));
        caixas->addWidget(c);
        connect(c, &QCheckBox::clicked, this, &TfrmIncorporarDados::atualizaIncorporar);
        return c;
    };
    chkRecDireta = caixa("chkRecDireta", "Receita Direta");
    chkDespDireta = caixa("chkDespDireta", "Despesa Direta");
    chkRecIndireta = caixa("chkRecIndireta", "Receita Indireta");
    chkDespIndireta = caixa("chkDespIndireta", "Despesa Indireta");
    chkInfComplementares = caixa("chkInfComplementares", "Informações Complementares");
    chkDemosDespConsol = caixa("chkDemosDespConsol", "Demonstrativo da Função Educação");
    chkLimitesConst = caixa("chkLimitesConst", "Limites Constitucionais");

    // Both buttons go through the button box's roles, so Incorporar accepts and Cancelar (or
    // closing the window) rejects; executa tells the two apart by exec()'s result.
    auto* botoes = new QDialogButtonBox(this);
    btnIncorporar = botoes->addButton(QStringLiteral("Incorporar"), QDialogButtonBox::AcceptRole);
    btnCancelar = botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    btnIncorporar->setDefault(true);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupo);
    layout->addWidget(botoes);
    // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmIncorporarDados::atualizaIncorporar() {
    btnIncorporar->setEnabled(partes().alguma());
}

// Reads the seven boxes' current states; it is used both to enable Incorporar and as executa's
// result.
PartesIncorporacao TfrmIncorporarDados::partes() const {
    PartesIncorporacao p;
    p.receitaDireta = chkRecDireta->isChecked();
    p.despesaDireta = chkDespDireta->isChecked();
    p.receitaIndireta = chkRecIndireta->isChecked();
    p.despesaIndireta = chkDespIndireta->isChecked();
    p.complementares = chkInfComplementares->isChecked();
    p.demonstrativo = chkDemosDespConsol->isChecked();
    p.limites = chkLimitesConst->isChecked();
    return p;
}

std::optional<PartesIncorporacao> TfrmIncorporarDados::executa() {
    if (exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return partes();
}

}  // namespace tavro
