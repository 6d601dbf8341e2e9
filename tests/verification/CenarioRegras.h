#pragma once
// A declaration of Goiânia (52, 520870) on the shipped 2006 metadata, for the tests of the
// rules: the real folders, accounts, columns and accumulators; the municipality's reference
// data chosen by the test; and one rule group run as "Verificar Dados" runs it (consolidation,
// totals confirmation answered Yes), the other groups switched off.
//
// Tree with institutions: the direct administration's folders (revenue: COD_PAST 1; first
// education-expense leaf: 5), "Administração Indireta", then per institution its node and the
// folders 101 to 147 (revenue 101; expense leaves from 104 on; last: 147, supplementary
// information), the demonstrative, the limits page and the consolidated folders 301, 302.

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
};

// The deployment values the rules quote, distinct from the built-in ones.
ConfiguracaoServico ServicoTeste();

class CenarioRegras {
public:
    explicit CenarioRegras(int instituicoes = 0);
    ~CenarioRegras();

    Declaracao& d() { return *declaracao_; }
    // Rewrites the reference tables with this one municipality (the declaration's codes) and
    // reloads the declaration's reference data.
    void referencia(const ReferenciaMunicipio& r);
    // The first folder with that COD_PAST at or after position `depoisDe`, loaded.
    TPasta* pasta(int codigo, int depoisDe = 0);
    // Types `texto` into the row of `conta`, column of class `classe`, as the user would.
    void digita(int codigoPasta, const char* conta, const char* classe, const QString& texto,
                int depoisDe = 0);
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
