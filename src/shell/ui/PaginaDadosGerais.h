#pragma once
// The general-data page: the state and municipality choosers, the two responsible persons (tabs
// "Receita" and "Despesa"), the municipality's revenue and expense totals and the previous
// year's transmission receipt number, bound to the open declaration's general data.
//
// The choosers only show the declaration's state and municipality here; choosing them (and
// locking them afterwards) is the new-declaration flow's job, through cbxUF()/cbxMunicipio().
// The responsible tabs, the totals and the receipt number are usable only once a municipality is
// chosen (habilitaDados).

#include "declaration/Declaracao.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QTabWidget;

namespace tavro {

class EnterComoTab;
class PainelResponsavel;
class RotuloEndereco;
class TNumberEdit;
struct RotulosTotais;

class PaginaDadosGerais : public QWidget {
    Q_OBJECT
public:
    PaginaDadosGerais(Declaracao& declaracao, QWidget* parent = nullptr);

    // Shows the declaration's values (without marking a change).
    void carrega();
    // Year- and period-dependent labels; the "Orçada" fields only in the last period.
    void defineTextos(const RotulosTotais& rotulos);
    void habilitaDados(bool habilitado);
    // Enter in the revenue responsible's e-mail continues on the "Despesa" tab.
    void instalaTeclado(EnterComoTab& teclado);

    QComboBox* cbxUF() const { return uf_; }
    QComboBox* cbxMunicipio() const { return municipio_; }
    QTabWidget* tabResponsaveis() const { return responsaveis_; }
    PainelResponsavel* responsavelReceita() const { return receita_; }
    PainelResponsavel* responsavelDespesa() const { return despesa_; }
    TNumberEdit* edtPrevisaoAtualizada() const { return previsao_; }
    TNumberEdit* edtReceitaRealizada() const { return realizada_; }
    TNumberEdit* edtReceitaOrcada() const { return receitaOrcada_; }
    TNumberEdit* edtDotacaoAtualizada() const { return dotacao_; }
    TNumberEdit* edtDespesaEmpenhada() const { return empenhada_; }
    TNumberEdit* edtDespesaLiquidada() const { return liquidada_; }
    TNumberEdit* edtDespesaPaga() const { return paga_; }
    TNumberEdit* edtDespesaOrcada() const { return despesaOrcada_; }
    TNumberEdit* edtRecibo() const { return recibo_; }
    RotuloEndereco* lblSitio() const { return sitio_; }

private:
    // Binds an amount field to its place in the general data.
    void vinculaValor(TNumberEdit* campo, double& valor);
    // Switching to a blank responsible's tab offers to copy the other one.
    void abaResponsavelMudou(int indice);

    Declaracao& declaracao_;
    bool carregando_ = false;
    QComboBox* uf_;
    QComboBox* municipio_;
    QTabWidget* responsaveis_;
    PainelResponsavel* receita_;
    PainelResponsavel* despesa_;
    QGroupBox* grpReceita_;
    QGroupBox* grpDespesa_;
    TNumberEdit* previsao_;
    TNumberEdit* realizada_;
    TNumberEdit* receitaOrcada_;
    TNumberEdit* dotacao_;
    TNumberEdit* empenhada_;
    TNumberEdit* liquidada_;
    TNumberEdit* paga_;
    TNumberEdit* despesaOrcada_;
    QWidget* painelRecibo_;
    TNumberEdit* recibo_;
    QLabel* lblPrevisao_;
    QLabel* lblRealizada_;
    QLabel* lblReceitaOrcada_;
    QLabel* lblDotacao_;
    QLabel* lblEmpenhada_;
    QLabel* lblLiquidada_;
    QLabel* lblPaga_;
    QLabel* lblDespesaOrcada_;
    QLabel* lblRecibo_;
    QLabel* lblNotaRecibo_;
    RotuloEndereco* sitio_;
};

}  // namespace tavro
