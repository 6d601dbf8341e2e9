/*
 * Builds the general-data page: the state and municipality choosers, tabs for the revenue and
 * expense persons in charge, the revenue and expense totals, and the previous year's receipt
 * number. vinculaValor binds each number field to a double in the declaration; carrega fills all
 * fields with carregando_ set, so the writes it triggers are ignored. defineTextos sets the labels
 * and may hide the budgeted rows, habilitaDados switches the data groups, and changing the person
 * tab may offer to copy the other tab's person.
 */
#include "shell/ui/PaginaDadosGerais.h"

#include "base/InteracaoUsuario.h"
#include "controls/Controles.h"
#include "controls/EnterComoTab.h"
#include "controls/NumberEdit.h"
#include "shell/principal/Ajuda.h"
#include "shell/principal/Responsaveis.h"
#include "shell/principal/TextosPrincipal.h"
#include "shell/ui/LayoutPaginas.h"
#include "shell/ui/PainelResponsavel.h"
#include "shell/ui/RotuloEndereco.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tavro {

namespace {

// Shows `texto` in a chooser that may not list it yet.
void MostraNoSeletor(QComboBox* seletor, const QString& texto) {
    // An empty text clears the selection: index -1 shows no item.
    if (texto.isEmpty()) {
        seletor->setCurrentIndex(-1);
        return;
    }
    int i = seletor->findText(texto);
    // A name missing from the list is appended and selected, so a stored value still shows; a
    // second call with the same name finds it, so no duplicate is added.
    if (i < 0) {
        seletor->addItem(texto);
        i = seletor->count() - 1;
    }
    seletor->setCurrentIndex(i);
}

}  // namespace

PaginaDadosGerais::PaginaDadosGerais(Declaracao& declaracao, QWidget* parent)
    : QWidget(parent), declaracao_(declaracao) {
    DadosGerais& g = declaracao_.gerais();
    auto* pagina = new QVBoxLayout(this);

    auto* grpMunicipio = new QGroupBox(QStringLiteral("Município"), this);
    auto* linhaMunicipio = new QHBoxLayout(grpMunicipio);
    uf_ = new QComboBox(grpMunicipio);
    uf_->setMinimumWidth(200);
    municipio_ = new QComboBox(grpMunicipio);
    municipio_->setMinimumWidth(320);
    // Both choosers are disabled: carrega sets them and the user cannot change them.
    uf_->setEnabled(false);
    municipio_->setEnabled(false);
    linhaMunicipio->addWidget(new QLabel(QStringLiteral("UF:"), grpMunicipio));
    linhaMunicipio->addWidget(uf_);
    linhaMunicipio->addSpacing(16);
    linhaMunicipio->addWidget(new QLabel(QStringLiteral("Município:"), grpMunicipio));
    linhaMunicipio->addWidget(municipio_);
    linhaMunicipio->addStretch(1);
    pagina->addWidget(grpMunicipio);

    auto* grpResponsaveis = new QGroupBox(QStringLiteral("Responsáveis pelo preenchimento"), this);
    auto* caixaResponsaveis = new QVBoxLayout(grpResponsaveis);
    responsaveis_ = new QTabWidget(grpResponsaveis);
    // Each panel gets its own Responsavel from the general data.
    receita_ = new PainelResponsavel(declaracao_, g.responsavelReceita, responsaveis_);
    despesa_ = new PainelResponsavel(declaracao_, g.responsavelDespesa, responsaveis_);
    responsaveis_->addTab(receita_, QStringLiteral("Receita"));
    responsaveis_->addTab(despesa_, QStringLiteral("Despesa"));
    caixaResponsaveis->addWidget(responsaveis_);
    pagina->addWidget(grpResponsaveis);
    // Changing tabs runs abaResponsavelMudou, which may offer to copy the other person into the
    // tab now shown.
    connect(responsaveis_, &QTabWidget::currentChanged, this,
            &PaginaDadosGerais::abaResponsavelMudou);

    auto* linhaTotais = new QHBoxLayout();
    grpReceita_ = new QGroupBox(QStringLiteral("Receita Total do Município"), this);
    auto* formReceita = new QFormLayout(grpReceita_);
    previsao_ = CampoValor(grpReceita_);
    realizada_ = CampoValor(grpReceita_);
    receitaOrcada_ = CampoValor(grpReceita_);
    lblPrevisao_ = new QLabel(grpReceita_);
    lblRealizada_ = new QLabel(grpReceita_);
    lblReceitaOrcada_ = new QLabel(grpReceita_);
    formReceita->addRow(lblPrevisao_, previsao_);
    formReceita->addRow(lblRealizada_, realizada_);
    formReceita->addRow(lblReceitaOrcada_, receitaOrcada_);

    grpDespesa_ = new QGroupBox(QStringLiteral("Despesa Total do Município"), this);
    auto* formDespesa = new QFormLayout(grpDespesa_);
    dotacao_ = CampoValor(grpDespesa_);
    empenhada_ = CampoValor(grpDespesa_);
    liquidada_ = CampoValor(grpDespesa_);
    paga_ = CampoValor(grpDespesa_);
    despesaOrcada_ = CampoValor(grpDespesa_);
    lblDotacao_ = new QLabel(grpDespesa_);
    lblEmpenhada_ = new QLabel(grpDespesa_);
    lblLiquidada_ = new QLabel(grpDespesa_);
    lblPaga_ = new QLabel(grpDespesa_);
    lblDespesaOrcada_ = new QLabel(grpDespesa_);
    formDespesa->addRow(lblDotacao_, dotacao_);
    formDespesa->addRow(lblEmpenhada_, empenhada_);
    formDespesa->addRow(lblLiquidada_, liquidada_);
    formDespesa->addRow(lblPaga_, paga_);
    formDespesa->addRow(lblDespesaOrcada_, despesaOrcada_);
    // Equal stretch puts the two groups side by side at half the width each; AlignTop keeps the
    // shorter revenue group from growing to the expense group's height.
    linhaTotais->addWidget(grpReceita_, 1, Qt::AlignTop);
    linhaTotais->addWidget(grpDespesa_, 1, Qt::AlignTop);
    pagina->addLayout(linhaTotais);

    painelRecibo_ = new QWidget(this);
    auto* linhaRecibo = new QHBoxLayout(painelRecibo_);
    linhaRecibo->setContentsMargins(0, 0, 0, 0);
    lblRecibo_ = new QLabel(painelRecibo_);
    recibo_ = new TNumberEdit(painelRecibo_);
    // Nine digits with no group separator, unlike the amount fields.
    recibo_->SetMask(QStringLiteral("#########"));
    recibo_->setMaxLength(9);
    recibo_->setFixedWidth(120);
    linhaRecibo->addWidget(lblRecibo_);
    linhaRecibo->addWidget(recibo_);
    linhaRecibo->addStretch(1);
    pagina->addWidget(painelRecibo_);

    auto* linhaNota = new QHBoxLayout();
    lblNotaRecibo_ = new QLabel(this);
    sitio_ = new RotuloEndereco(EnderecoSitioTavro, this);
    linhaNota->addWidget(lblNotaRecibo_);
    linhaNota->addWidget(sitio_);
    linhaNota->addStretch(1);
    pagina->addLayout(linhaNota);
    pagina->addStretch(1);

    // Enter and Tab run through the revenue totals, then the expense totals, then the receipt.
    setTabOrder(previsao_, realizada_);
    setTabOrder(realizada_, receitaOrcada_);
    setTabOrder(receitaOrcada_, dotacao_);
    setTabOrder(dotacao_, empenhada_);
    setTabOrder(empenhada_, liquidada_);
    setTabOrder(liquidada_, paga_);
    setTabOrder(paga_, despesaOrcada_);
    setTabOrder(despesaOrcada_, recibo_);

    vinculaValor(previsao_, g.receita.previsaoAtualizada);
    vinculaValor(realizada_, g.receita.receitaRealizada);
    vinculaValor(receitaOrcada_, g.receita.receitaOrcada);
    vinculaValor(dotacao_, g.despesa.dotacaoAtualizada);
    vinculaValor(empenhada_, g.despesa.despesaEmpenhada);
    vinculaValor(liquidada_, g.despesa.despesaLiquidada);
    vinculaValor(paga_, g.despesa.despesaPaga);
    vinculaValor(despesaOrcada_, g.despesa.despesaOrcada);
    // The receipt number is stored as a double like the amounts, so the same binding serves it.
    vinculaValor(recibo_, g.numeroReciboAnoAnterior);
}

void PaginaDadosGerais::vinculaValor(TNumberEdit* campo, double& valor) {
    // The lambda keeps a reference to the double, so the declaration's general data must outlive
    // the page.
    auto grava = [this, campo, &valor] {
        // Skips writes while carrega fills the fields, and when the value is unchanged: retyping
        // an amount so that Value() equals the stored 1234.50 again marks nothing.
        if (carregando_ || campo->Value() == valor) {
            return;
        }
        valor = campo->Value();
        declaracao_.marcaAlteracao();
    };
    // Both signals are connected, one for typing and one for value changes; when both fire for one
    // edit, the equality check makes the second a no-op.
    connect(campo, &QLineEdit::textEdited, this, grava);
    connect(campo, &TNumberEdit::valueChanged, this, grava);
}

void PaginaDadosGerais::carrega() {
    const DadosGerais& g = declaracao_.gerais();
    // carregando_ makes grava ignore signals the SetValue calls below may emit; it is reset at the
    // end, or later edits would not be saved.
    carregando_ = true;
    MostraNoSeletor(uf_, g.nomeUF);
    MostraNoSeletor(municipio_, g.nomeMunicipio);
    receita_->carrega();
    despesa_->carrega();
    previsao_->SetValue(g.receita.previsaoAtualizada);
    realizada_->SetValue(g.receita.receitaRealizada);
    receitaOrcada_->SetValue(g.receita.receitaOrcada);
    dotacao_->SetValue(g.despesa.dotacaoAtualizada);
    empenhada_->SetValue(g.despesa.despesaEmpenhada);
    liquidada_->SetValue(g.despesa.despesaLiquidada);
    paga_->SetValue(g.despesa.despesaPaga);
    despesaOrcada_->SetValue(g.despesa.despesaOrcada);
    recibo_->SetValue(g.numeroReciboAnoAnterior);
    carregando_ = false;
}

void PaginaDadosGerais::defineTextos(const RotulosTotais& r) {
    lblPrevisao_->setText(r.previsaoAtualizada);
    lblRealizada_->setText(r.receitaRealizada);
    lblReceitaOrcada_->setText(r.receitaOrcada);
    lblDotacao_->setText(r.dotacaoAtualizada);
    lblEmpenhada_->setText(r.despesaEmpenhada);
    lblLiquidada_->setText(r.despesaLiquidada);
    lblPaga_->setText(r.despesaPaga);
    lblDespesaOrcada_->setText(r.despesaOrcada);
    lblRecibo_->setText(r.recibo);
    lblNotaRecibo_->setText(r.notaRecibo);
    // Each layout was created with its group box as parent, so layout() is the QFormLayout made in
    // the constructor and the cast holds.
    static_cast<QFormLayout*>(grpReceita_->layout())
        ->setRowVisible(receitaOrcada_, r.mostraOrcadas);
    static_cast<QFormLayout*>(grpDespesa_->layout())
        ->setRowVisible(despesaOrcada_, r.mostraOrcadas);
}

void PaginaDadosGerais::habilitaDados(bool habilitado) {
    // Each box and, through HabilitaControles, its controls are switched; the municipality group
    // is left out, so its choosers stay disabled.
    for (QWidget* w : {static_cast<QWidget*>(responsaveis_), static_cast<QWidget*>(grpReceita_),
                       static_cast<QWidget*>(grpDespesa_), static_cast<QWidget*>(painelRecibo_)}) {
        w->setEnabled(habilitado);
        HabilitaControles(w, habilitado);
    }
}

void PaginaDadosGerais::instalaTeclado(EnterComoTab& teclado) {
    // When Enter leaves the revenue person's e-mail, focus goes to the expense person's name;
    // switching the tab first runs abaResponsavelMudou, so the copy question may appear before
    // focus lands.
    teclado.desvia(receita_->edtEmail(), [this] {
        responsaveis_->setCurrentWidget(despesa_);
        despesa_->edtNome()->setFocus(Qt::TabFocusReason);
    });
}

void PaginaDadosGerais::abaResponsavelMudou(int indice) {
    DadosGerais& g = declaracao_.gerais();
    // The tab now shown is the destination; the other tab's person is the source.
    const bool paraReceita = responsaveis_->widget(indice) == receita_;
    Responsavel& destino = paraReceita ? g.responsavelReceita : g.responsavelDespesa;
    const Responsavel& origem = paraReceita ? g.responsavelDespesa : g.responsavelReceita;
    // When OfereceCopia declines, the tab switch passes with no question.
    if (!OfereceCopia(destino, origem)) {
        return;
    }
    const QString pergunta = paraReceita ? PerguntaCopiaDaDespesa : PerguntaCopiaDaReceita;
    if (!Interacao().confirma(pergunta)) {
        return;
    }
    CopiaResponsavel(destino, origem);
    (paraReceita ? receita_ : despesa_)->carrega();
    declaracao_.marcaAlteracao();
}

}  // namespace tavro
