/*
 * Overwrites the general data with fixed, recognisable values: the direct administration, both
 * responsibles, the revenue and expense totals, and the limits justification.
 */
#include "shell/principal/DadosTeste.h"

namespace tavro {

void InicializaDadosTeste(DadosGerais& g) {
    // Only these direct-administration fields change; the rest of that record is kept.
    g.administracaoDireta.nome = QStringLiteral("_1");
    g.administracaoDireta.cnpj = QStringLiteral("_2");
    g.administracaoDireta.responsavel = QStringLiteral("_3");
    g.administracaoDireta.telefone = QStringLiteral("_4");
    g.administracaoDireta.email = QStringLiteral("_5");

    // Each responsible is first reset to its defaults, so fields not set below are cleared.
    g.responsavelDespesa = {};
    g.responsavelDespesa.nome = QStringLiteral("1");
    g.responsavelDespesa.email = QStringLiteral("2");
    g.responsavelDespesa.telefone = QStringLiteral("3");
    g.responsavelDespesa.cpf = QStringLiteral("00000000000");

    g.responsavelReceita = {};
    g.responsavelReceita.nome = QStringLiteral("6");
    g.responsavelReceita.email = QStringLiteral("7");
    g.responsavelReceita.telefone = QStringLiteral("8");
    g.responsavelReceita.cpf = QStringLiteral("00000000000");

    // Each total is a different multiple of 10000000, so each one can be told apart in the
    // reports.
    g.receita.previsaoAtualizada = 10000000;
    g.receita.receitaRealizada = 20000000;
    g.receita.receitaOrcada = 30000000;
    g.despesa.dotacaoAtualizada = 40000000;
    g.despesa.despesaEmpenhada = 50000000;
    g.despesa.despesaLiquidada = 60000000;
    g.despesa.despesaPaga = 70000000;
    g.despesa.despesaOrcada = 80000000;

    // Option 1 is the value for which `CalculaEstadoAcoes` enables the justification area.
    g.limites.opcao = 1;
    g.limites.nome = QStringLiteral("Nome responsável justificativa");
    g.limites.cpf = QStringLiteral("17195272569");
    g.limites.telefone = QStringLiteral("123456789");
    g.limites.cargo = QStringLiteral("Cargo responsável justificativa");
    g.limites.texto = QStringLiteral("Texto da justificativa");
}

}  // namespace tavro
