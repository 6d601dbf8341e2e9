// The constitutional limits and the indicators: ratios over the revenue and expense values.

#include "calc/ValoresCalculados.h"

namespace tavro {

// Each case computes one limit or indicator from values read through m() and stores it with
// define() or defineRazao(). The return value is true when this id was handled here and false for
// any id outside these cases. The cases read other values only through m() and never store them,
// so a caller can try another calculation method when this one returns false.
bool TValoresCalculados::calculaLimites(IdValor id) {
    using I = IdValor;
    // a ÷ b × 100, exactly, 0 when b is (nearly) 0.
    auto percentual = [&](DecimalExato a, DecimalExato b) { return DivideSeguroExato(b, a, 100); };
    auto porUnidade = [&](DecimalExato a, DecimalExato b) { return DivideSeguroExato(b, a, 1); };
    // Gives the enrollment count of one subfunction code as an exact decimal, so it can be used as
    // a divisor in porUnidade.
    auto matriculas = [&](int subfuncao) {
        return DecimalExato::DeInteiro(municipio_.matricula(subfuncao));
    };
    // An indicator that shows another value's amount.
    auto mesmo = [&](IdValor origem) {
        // The target slot belongs to the current id, not to origem. The copy is made only while
        // that slot is not yet calculated, so a value already set there is kept.
        TValorCalculado& v = valores_[Indice(id)];
        if (!v.calculado()) {
            v = calculado(origem);
        }
    };

    switch (id) {
        case I::TotalLimConst:
            define(id, m(I::DespVincRecResultImpDL) + m(I::DespVincFUNDEFDL) + m(I::PerdaFundef) -
                           m(I::TotalDeducoes));
            return true;
        // For example, if TotalLimConst is 300, the compensations are 50 and
        // ReceitaResultImpostosRR is 1000, the result is (300 − 50) ÷ 1000 × 100 = 25.
        case I::Minimo25MDE: {
            // The compensation of cancelled restos a pagar does not count for this year's limit.
            const DecimalExato compensacoes = m(I::CompensacaoRestosPagarP) +
                                              m(I::CompensacaoRestosPagarE) +
                                              m(I::CompensacaoRestosPagarI);
            defineRazao(
                id, percentual(m(I::TotalLimConst) - compensacoes, m(I::ReceitaResultImpostosRR)));
            return true;
        }
        // For example, with a revenue of 1,000,000 the divisor is 250,000. If aplicado − deducoes
        // is 150,000, the result is 60.
        case I::Minimo60MDE: {
            const DecimalExato aplicado =
                m(I::DespEnsFundDL) + m(I::DespVincFUNDEFDL) + m(I::PerdaFundef);
            const DecimalExato deducoes =
                m(I::ParcelaAplicada) + m(I::DespFundRestosPagar) + m(I::DespVinculadaSuperavit) +
                m(I::CompensacaoRestosPagarP) + m(I::CompensacaoRestosPagarF);
            // 60 % of the 25 % of the revenue resulting from taxes.
            defineRazao(id, percentual(aplicado - deducoes,
                                       m(I::ReceitaResultImpostosRR).multiplicado(25, 100)));
            return true;
        }
        case I::Minimo60Fundef:
            defineRazao(id, percentual(m(I::PagtoMagisterioDL), m(I::TransfMultiRR)));
            return true;
        case I::PorcDemaisFUNDEF:
            defineRazao(id, percentual(m(I::AplicadoDemaisFUNDEF), m(I::TotalReceitasFUNDEF)));
            return true;

        case I::Indicador_1_1:
            defineRazao(id, percentual(m(I::ReceitaImpostosConsolRR), m(I::ReceitaTotalConsolRR)));
            return true;
        case I::Indicador_1_2:
            defineRazao(id, percentual(m(I::TransfIntergovConsolRR), m(I::ReceitaTotalConsolRR)));
            return true;
        case I::Indicador_1_3:
            defineRazao(id, percentual(m(I::TransfFUNDEFConsolRR), m(I::ReceitaTotalConsolRR)));
            return true;
        case I::Indicador_1_4:
            defineRazao(id,
                        percentual(m(I::ReceitaResultImpostosIndRR), m(I::ReceitaTotalConsolRR)));
            return true;
        case I::Indicador_1_5:
            defineRazao(id, percentual(m(I::CotaParteContrSocialRR), m(I::TransfBrixConsolRR)));
            return true;
        case I::Indicador_2_1:
            defineRazao(id, porUnidade(m(I::DespEducacaoConsolDL),
                                       DecimalExato::DeDouble(municipio_.populacao)));
            return true;
        case I::Indicador_2_2:
            defineRazao(id, percentual(m(I::DespPessoalConsolDL), m(I::DespEducacaoConsolDL)));
            return true;
        case I::Indicador_2_3:
            defineRazao(id,
                        percentual(m(I::DespInvestimentosConsolDL), m(I::DespEducacaoConsolDL)));
            return true;
        case I::Indicador_2_4:
            defineRazao(id, percentual(m(I::DespAlimentacaoDL), m(I::DespTotalConsolDL)));
            return true;
        case I::Indicador_2_5:
            // Indicators 2_5 through 3_1 each divide one expense by the enrollments of one
            // subfunction, from 361 to 367 in order.
            defineRazao(id, porUnidade(m(I::DespEnsFundRegularDL), matriculas(361)));
            return true;
        case I::Indicador_2_6:
            defineRazao(id, porUnidade(m(I::DespEnsMedioDL), matriculas(362)));
            return true;
        case I::Indicador_2_7:
            defineRazao(id, porUnidade(m(I::DespEnsProfissionalDL), matriculas(363)));
            return true;
        case I::Indicador_2_8:
            defineRazao(id, porUnidade(m(I::DespEnsSuperiorDL), matriculas(364)));
            return true;
        case I::Indicador_2_9:
            defineRazao(id, porUnidade(m(I::DespEducInfantilPropriaDL), matriculas(365)));
            return true;
        case I::Indicador_3_0:
            defineRazao(id, porUnidade(m(I::DespEJADL), matriculas(366)));
            return true;
        case I::Indicador_3_1:
            defineRazao(id, porUnidade(m(I::DespEducEspecialDL), matriculas(367)));
            return true;
        case I::Indicador_3_2: {
            DecimalExato todas;
            // Adds the same seven subfunctions, 361 to 367, that the per-level indicators use one
            // at a time. This gives the consolidated education expense per enrolled student.
            for (int s = 361; s <= 367; ++s) {
                todas += matriculas(s);
            }
            defineRazao(id, porUnidade(m(I::DespEducacaoConsolDL), todas));
            return true;
        }
        case I::Indicador_3_3:
            defineRazao(id, percentual(m(I::DespCodigo361DL), m(I::DespEducacaoConsolDL)));
            return true;
        case I::Indicador_3_4:
            defineRazao(id, percentual(m(I::DespCodigo362DL), m(I::DespEducacaoConsolDL)));
            return true;
        case I::Indicador_3_5:
            defineRazao(id, percentual(m(I::DespCodigo365DL), m(I::DespEducacaoConsolDL)));
            return true;
        // Indicators 3_6, 3_7 and 4_2 reuse an already defined limit instead of computing it a
        // second time.
        case I::Indicador_3_6:
            mesmo(I::Minimo60Fundef);
            return true;
        case I::Indicador_3_7:
            mesmo(I::PorcDemaisFUNDEF);
            return true;
        case I::Indicador_4_2:
            mesmo(I::Minimo25MDE);
            return true;
        case I::Indicador_4_4: {
            const DecimalExato inativos = m(I::DespInativosConsolDL);
            // The divisor is inactive staff plus personnel. For example, with 20 inactive and 80
            // personnel the result is 20 ÷ 100 × 100 = 20.
            defineRazao(id, percentual(inativos, inativos + m(I::DespPessoalConsolDL)));
            return true;
        }
        default:
            return false;
    }
}

}  // namespace tavro
