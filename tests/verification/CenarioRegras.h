#pragma once
// A declaration of Goiânia (52, 520870), or of another municipality, on the shipped 2006
// metadata, for the tests of the rules: the real folders, accounts, columns, accumulators and
// supplementary tables; the municipality's reference data chosen by the test; and one rule group
// run as "Verificar Dados" runs it (consolidation, totals confirmation answered Yes), the other
// groups switched off.
//
// Tree with institutions: the direct administration's folders (revenue: COD_PAST 1; first
// education-expense leaf: 5), "Administração Indireta", then per institution its node and the
// folders 101 to 147 (revenue 101; expense leaves from 104 on; last: 147, supplementary
// information), the demonstrative, the limits page and the consolidated folders 301, 302.
//
// Expense folders the tests of groups 3 to 8 use: 4 "361 - Ensino Fundamental" (group of 5-9):
// 5 Ensino Fundamental Regular, 8 "306 - Alimentação e Nutrição", 9 Informações Complementares;
// 10 "362 - Ensino Médio" (group of 11 Ensino Médio Regular); 15 "365 - Educação Infantil" (group
// of 16 Creche, 17 Pré-Escola); 36 "361 - Ensino Fundamental" of FUNDEF (group of 37 Ensino
// Fundamental Regular); 42 "98 - Vinculadas à Contribuição Social do Salário-Educação"; 45, the
// group of 217 Transporte Escolar and 218 Dinheiro Direto na Escola, which borrow its code. An
// institution's copies: 104 Ensino Fundamental Regular, 107 "306 - Alimentação e Nutrição", 136
// FUNDEF Ensino Fundamental Regular, 141 "98 - ...".

#include "declaration/Declaracao.h"
#include "verification/Verificacao.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace tavro::teste {

// The municipality's row of Dados_Municipio and its Repasses_BRIX amounts, in the order of
// NomesProgramasRepasse.
struct ReferenciaMunicipio {
    double populacao = 0;
    double fpm = 0;
    double itr = 0;
    double lc = 0;
    double fundef = 0;
    double cpFundef = 0;
    double icms = 0;
    double cide = 0;
    std::array<double, 7> repasses{};
    // Matricula_Nivel: the Ensino Fundamental's enrolments (the other stages have none).
    double matriculas361 = 1000;
};

// The deployment values the rules quote, distinct from the built-in ones.
ConfiguracaoServico ServicoTeste();

class CenarioRegras {
public:
    // `instituicoes` institutions named "Fundação 1", "Fundação 2"...; the municipality's state
    // is the first two digits of its code.
    explicit CenarioRegras(int instituicoes = 0, int municipio = 520870);
    ~CenarioRegras();

    Declaracao& d() { return *declaracao_; }
    // Rewrites the reference tables with this one municipality (the declaration's codes) and
    // reloads the declaration's reference data.
    void referencia(const ReferenciaMunicipio& r);
    // The first folder with that COD_PAST at or after position `depoisDe`, loaded.
    TPasta* pasta(int codigo, int depoisDe = 0);
    // The folder with COD_PAST `codigo`: the direct administration's, or, for a folder copied
    // under every institution, the copy in the branch of institution `instituicao` (0 the
    // first); loaded. Fails the test when there is none.
    TPasta& planilha(int codigo, int instituicao = 0);
    // Types `texto` into the row of `conta`, column of class `classe`, as the user would.
    void digita(int codigoPasta, const char* conta, const char* classe, const QString& texto,
                int depoisDe = 0);
    void digita(TPasta& pasta, const char* conta, const char* classe, const QString& texto);
    // Empties every folder.
    void limpa();
    // The institution at position `i` of the list.
    TInstituicao& instituicao(int i);

    // Runs group `grupo` (0 = "Dados Gerais") alone; returns its critiques' list.
    const TListaCriticas& executa(int grupo);
    // The critique of rule `numero` in the last run; fails the test when there is none.
    const TCritica& critica(int numero) const;

private:
    ConfiguracaoServico servico_ = ServicoTeste();
    std::unique_ptr<Declaracao> declaracao_;
    std::unique_ptr<Verificacao> verificacao_;
};

// A rule as its group's list holds it after a run.
struct CriticaEsperada {
    int numero;
    const char* titulo;  // UTF-8
    StatusCritica status;
};
// The list holds exactly these critiques, in this order, with these titles and statuses.
void ConfereLista(const TListaCriticas& lista, const std::vector<CriticaEsperada>& esperadas);
// "pendente", "aviso", "ok", "inibida" (readable in a failed comparison).
const char* NomeStatus(StatusCritica status);

}  // namespace tavro::teste
