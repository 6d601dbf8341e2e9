/*
 * Feeds the calculations from an open declaration: consolidation runs over its tree with the
 * cancel callback, supplementary texts come from a folder's tables, and municipality data are
 * copied into a separate structure.
 */
#include "declaration/FonteCalculoDeclaracao.h"

#include "declaration/Declaracao.h"
#include "model/Consolidacao.h"
#include "model/InfComplementares.h"
#include "model/Pasta.h"

namespace tavro {

FonteCalculoDeclaracao::FonteCalculoDeclaracao(Declaracao& declaracao,
                                               std::function<bool()> continua)
    : declaracao_(declaracao), continua_(std::move(continua)) {}

bool FonteCalculoDeclaracao::consolida() {
    return Consolida(declaracao_.arvore(), continua_);
}

QString FonteCalculoDeclaracao::textoInformacao(const TPasta& pasta, int tabela, int coluna,
                                                int linha) const {
    // A folder without supplementary tables yields an empty text rather than failing.
    const TInfComplementares* inf = pasta.infComplementares();
    return inf != nullptr ? inf->texto(tabela, coluna, linha) : QString();
}

DadosMunicipioCalculo FonteCalculoDeclaracao::dadosMunicipio() const {
    const TDadosMunicipio& m = declaracao_.municipio();
    DadosMunicipioCalculo d;
    d.populacao = m.populacao;
    // Copies as many enrolment counts as the calculation structure holds, index by index.
    for (size_t i = 0; i < d.matriculas.size(); ++i) {
        d.matriculas[i] = m.matriculas[i];
    }
    return d;
}

}  // namespace tavro
