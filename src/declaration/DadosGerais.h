#pragma once
// The declaration's general data: the municipality, its shape, the two responsible persons, the
// direct administration, the municipality's total figures and the limits justification.
//
// Masked identifiers hold their digits only (CPF 11, CNPJ 14, telephone 10); an unfilled one
// is empty. Amounts are doubles shown and stored through the money texts of shell/Numeros.h.

#include <QString>

namespace tavro {

struct Responsavel {
    QString nome;
    QString cpf;
    QString cnpj;
    QString telefone;
    QString email;

    bool operator==(const Responsavel&) const = default;
};

struct AdministracaoDireta {
    QString nome;
    QString email;
    QString responsavel;
    QString cnpj;
    QString telefone;

    bool operator==(const AdministracaoDireta&) const = default;
};

struct TotaisReceita {
    double previsaoAtualizada = 0;
    double receitaRealizada = 0;
    double receitaOrcada = 0;

    bool operator==(const TotaisReceita&) const = default;
};

struct TotaisDespesa {
    double dotacaoAtualizada = 0;
    double despesaEmpenhada = 0;
    double despesaLiquidada = 0;
    double despesaPaga = 0;
    double despesaOrcada = 0;

    bool operator==(const TotaisDespesa&) const = default;
};

struct JustificativaLimites {
    // -1 none chosen; 0 the methodology equals the audit court's; 1 it differs.
    int opcao = -1;
    QString texto;  // line breaks as CR LF
    QString nome;
    QString cpf;
    QString telefone;
    QString cargo;

    bool operator==(const JustificativaLimites&) const = default;
};

struct DadosGerais {
    int codigoUF = 0;
    QString siglaUF;
    QString nomeUF;
    int codigoMunicipio = 0;
    QString nomeMunicipio;
    bool usaIndireta = false;  // has indirect-administration entities with education expenses
    bool balancoConsolidado = false;  // its balance already consolidates them
    Responsavel responsavelReceita;
    Responsavel responsavelDespesa;
    AdministracaoDireta administracaoDireta;
    TotaisReceita receita;
    TotaisDespesa despesa;
    double numeroReciboAnoAnterior = 0;  // digits only, 0 when unknown
    JustificativaLimites limites;

    bool operator==(const DadosGerais&) const = default;

    // Both the state and the municipality are chosen.
    bool municipioEscolhido() const { return codigoUF != 0 && codigoMunicipio != 0; }
};

}  // namespace tavro
