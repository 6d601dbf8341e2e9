/*
 * Declares the catalogue as an X-macro list expanded twice: here into the IdValor enumerators, and
 * in CatalogoValores.cpp into the name table. A value's position in the list therefore fixes both
 * its index and its name. Adding, removing or moving an X(...) entry renumbers every value after
 * it and changes its neighbours, which the pair invariants above depend on. Indice and
 * ValorDoIndice convert between identifiers and positions without lookups. QuantidadeValores
 * derives from the last enumerator, so Indicador_4_4 must stay at the end of the list.
 */
#pragma once
// The catalogue of calculated values: one identifier per value, in catalogue order (revenue
// values, expense values, limits, indicators), with the name the reports and the critiques use.
//
// Invariants the engine relies on:
// - the two members of a pair are adjacent, the PA (or DA) member first and the RR (or DL)
//   member second, except the subfunction totals, listed as the seven DA totals, then the seven
//   DL totals, then TotalSubfuncaoDA and TotalSubfuncaoDL;
// - a value's column class is the last two letters of its name when they are PA, RR, DA or DL
//   (ClasseColunaValor), and no value of another kind has a name ending in those capitals.

#include <QString>
#include <QStringView>

#include <optional>

namespace tavro {

// clang-format off
#define TAVRO_VALORES_CALCULADOS(X)                                                              \
    /* Revenue of the direct administration */                                                   \
    X(Imposto41112020000PA) X(Imposto41112020000RR)                                              \
    X(Imposto41112040000PA) X(Imposto41112040000RR)                                              \
    X(Imposto41112080000PA) X(Imposto41112080000RR)                                              \
    X(Imposto41113050000PA) X(Imposto41113050000RR)                                              \
    X(MultaJuroDivAtivImpPA) X(MultaJuroDivAtivImpRR)                                            \
    X(DividaAtivImpPA) X(DividaAtivImpRR)                                                        \
    X(ReceitaImpostosPA) X(ReceitaImpostosRR)                                                    \
    X(DeducaoFPMPA) X(DeducaoFPMRR)                                                              \
    X(DeducaoTransfFinICMSPA) X(DeducaoTransfFinICMSRR)                                          \
    X(DeducaoICMSPA) X(DeducaoICMSRR)                                                            \
    X(DeducaoIPIExpPA) X(DeducaoIPIExpRR)                                                        \
    X(CotaParteFPMPA) X(CotaParteFPMRR)                                                          \
    X(CotaParteITRPA) X(CotaParteITRRR)                                                          \
    X(CotaParteIOFOuroPA) X(CotaParteIOFOuroRR)                                                  \
    X(TransfFinICMSPA) X(TransfFinICMSRR)                                                        \
    X(CotaParteICMSPA) X(CotaParteICMSRR)                                                        \
    X(CotaParteIPVAPA) X(CotaParteIPVARR)                                                        \
    X(CotaParteIPIExpPA) X(CotaParteIPIExpRR)                                                    \
    X(TransFUNDEFPA) X(TransFUNDEFRR)                                                            \
    X(RecTranfConstLegaisPA) X(RecTranfConstLegaisRR)                                            \
    X(ReceitaResultImpostosPA) X(ReceitaResultImpostosRR)                                        \
    /* FUNDEF gain and loss */                                                                   \
    X(PerdaFundef) X(GanhoFundef) X(ParcelaAplicada)                                             \
    /* FUNDEF revenue of every revenue folder */                                                 \
    X(TransfRecursosFUNDEFRR)                                                                    \
    X(CompUniaoFUNDEFPA) X(CompUniaoFUNDEFRR)                                                    \
    X(RentabilidadeFUNDEFRR)                                                                     \
    X(TransRecFUNDEFPA) X(TransRecFUNDEFRR)                                                      \
    X(TransfMultiPA) X(TransfMultiRR)                                                            \
    X(TotalReceitasFUNDEF) X(AplicarProfFUNDEF) X(AplicarDemaisFUNDEF)                           \
    /* Consolidated revenue */                                                                   \
    X(TransfBrixPA) X(TransfBrixRR)                                                              \
    X(CotaParteContrSocialPA) X(CotaParteContrSocialRR)                                          \
    X(TransfConvPA) X(TransfConvRR)                                                              \
    X(OpeCreditoPA) X(OpeCreditoRR)                                                              \
    X(OutrasReceitasPA) X(OutrasReceitasRR)                                                      \
    X(RecVincEnsinoPA) X(RecVincEnsinoRR)                                                        \
    X(TotalReceitasPA) X(TotalReceitasRR)                                                        \
    X(ReceitaImpostosConsolRR) X(ReceitaTotalConsolRR) X(TransfIntergovConsolRR)                 \
    X(TransfFUNDEFConsolRR) X(ReceitaResultImpostosIndRR) X(TransfBrixConsolRR)                  \
    /* Consolidated expense */                                                                   \
    X(DespPessoalConsolDL) X(DespInvestimentosConsolDL) X(DespInativosConsolDL)                  \
    X(DespTotalConsolDL) X(DespEducacaoConsolDL)                                                 \
    /* Group-3 expense folders, settled */                                                       \
    X(DespEnsSuperiorDL) X(DespAlimentacaoDL) X(DespEnsFundRegularDL) X(DespEJADL)               \
    X(DespEducEspecialDL) X(DespEnsProfissionalDL) X(DespEnsMedioDL)                             \
    X(DespEducInfantilPropriaDL)                                                                 \
    X(DespCodigo361DL) X(DespCodigo362DL) X(DespCodigo365DL)                                     \
    /* MDE expenses */                                                                           \
    X(DespEnsFundDA) X(DespEnsFundDL)                                                            \
    X(DespEducInfantilDA) X(DespEducInfantilDL)                                                  \
    X(OutrasDespesasDA) X(OutrasDespesasDL)                                                      \
    X(DespVincRecResultImpDA) X(DespVincRecResultImpDL)                                          \
    X(PagtoMagisterioDA) X(PagtoMagisterioDL)                                                    \
    X(OutrasDespEnsFundDA) X(OutrasDespEnsFundDL)                                                \
    X(DespVincFUNDEFDA) X(DespVincFUNDEFDL)                                                      \
    X(VincSalarioEducDA) X(VincSalarioEducDL)                                                    \
    X(FinanOperacoesCredDA) X(FinanOperacoesCredDL)                                              \
    X(FinanOutrosDA) X(FinanOutrosDL)                                                            \
    X(TotDespEnsinoDA) X(TotDespEnsinoDL)                                                        \
    /* Deductions */                                                                             \
    X(DespFundRestosPagar) X(DespEducInfRestosPagar) X(DespFUNDEFRestosPagar)                    \
    X(RestosPagarCancelados) X(DespVinculadaSuperavit) X(TotalDeducoes)                          \
    X(SaldoFinFundefAtual) X(SaldoFinFundefAnoAnt)                                               \
    /* Supplementary tables of the direct administration */                                      \
    X(RestoPagarControleP1) X(RestoPagarControleP2) X(RestoPagarControleP3)                      \
    X(RestoPagarControleP4)                                                                      \
    X(RestoPagarControleE1) X(RestoPagarControleE2) X(RestoPagarControleE3)                      \
    X(RestoPagarControleE4)                                                                      \
    X(RestoPagarControleI1) X(RestoPagarControleI2) X(RestoPagarControleI3)                      \
    X(RestoPagarControleI4)                                                                      \
    X(RestoPagarControleF1) X(RestoPagarControleF2) X(RestoPagarControleF3)                      \
    X(RestoPagarControleF4)                                                                      \
    X(CompensacaoRestosPagarP) X(CompensacaoRestosPagarE) X(CompensacaoRestosPagarI)             \
    X(CompensacaoRestosPagarF)                                                                   \
    X(RepassePatronalDocentesFUNDEF) X(RepassePatronalDemaisFUNDEF) X(RepassePatronalFUNDEF)     \
    /* FUNDEF demonstrative */                                                                   \
    X(DespEnsFundFUNDEF) X(TotalDeducoesFUNDEF) X(TotalDespEnsFundFUNDEF)                        \
    X(TotalDespesasFUNDEF) X(AplicadoProfFUNDEF) X(AplicadoDemaisFUNDEF)                         \
    /* Expenses by subfunction */                                                                \
    X(DespSubfuncao361DA) X(DespSubfuncao362DA) X(DespSubfuncao363DA) X(DespSubfuncao364DA)      \
    X(DespSubfuncao365DA) X(DespSubfuncao366DA) X(DespSubfuncao367DA)                            \
    X(DespSubfuncao361DL) X(DespSubfuncao362DL) X(DespSubfuncao363DL) X(DespSubfuncao364DL)      \
    X(DespSubfuncao365DL) X(DespSubfuncao366DL) X(DespSubfuncao367DL)                            \
    X(TotalSubfuncaoDA) X(TotalSubfuncaoDL)                                                      \
    /* Constitutional limits */                                                                  \
    X(TotalLimConst) X(Minimo25MDE) X(Minimo60MDE) X(Minimo60Fundef) X(PorcDemaisFUNDEF)         \
    /* Indicators */                                                                             \
    X(Indicador_1_1) X(Indicador_1_2) X(Indicador_1_3) X(Indicador_1_4) X(Indicador_1_5)         \
    X(Indicador_2_1) X(Indicador_2_2) X(Indicador_2_3) X(Indicador_2_4) X(Indicador_2_5)         \
    X(Indicador_2_6) X(Indicador_2_7) X(Indicador_2_8) X(Indicador_2_9) X(Indicador_3_0)         \
    X(Indicador_3_1) X(Indicador_3_2) X(Indicador_3_3) X(Indicador_3_4) X(Indicador_3_5)         \
    X(Indicador_3_6) X(Indicador_3_7) X(Indicador_4_2) X(Indicador_4_4)
// clang-format on

enum class IdValor : int {
// Each entry becomes one enumerator. None is given a value, so they count up from 0 in list order:
// Imposto41112020000PA is 0 and Imposto41112020000RR is 1.
#define TAVRO_ENUMERA_VALOR(nome) nome,
    // The helper macro is undefined right after use, so its name stays free and other expansions
    // of the list, like the one in CatalogoValores.cpp, define their own.
    TAVRO_VALORES_CALCULADOS(TAVRO_ENUMERA_VALOR)
#undef TAVRO_ENUMERA_VALOR
};

// The last enumerator's value plus one. It equals the number of X entries only while Indicador_4_4
// stays last and no enumerator gets an explicit value. It sizes the name table, whose std::array
// fails to compile if it is given more initializers than this.
inline constexpr int QuantidadeValores = static_cast<int>(IdValor::Indicador_4_4) + 1;

// The value's position in the catalogue, usable directly as an index into tables sized by
// QuantidadeValores.
constexpr int Indice(IdValor id) {
    return static_cast<int>(id);
}
// No range check here; any int converts, since IdValor's underlying type is int. NomeValor gives
// an empty name for an index outside 0 to QuantidadeValores - 1, and IdValorPorNome passes only
// indices found in its own table.
constexpr IdValor ValorDoIndice(int indice) {
    return static_cast<IdValor>(indice);
}

// The catalogue name ("ReceitaResultImpostosRR").
QString NomeValor(IdValor id);
// The identifier of a catalogue name, compared exactly; none for an unknown name.
std::optional<IdValor> IdValorPorNome(QStringView nome);
// "PA", "RR", "DA" or "DL" for a value computed over one column class; empty otherwise.
QString ClasseColunaValor(IdValor id);

}  // namespace tavro
