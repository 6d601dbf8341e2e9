/*
 * Builds a sample declaration from a municipality code. It selects the municipality, lays out the
 * tree, loads the reference data and adds numbered institutions. When asked, it fills the
 * data-entry and supplementary folders from a generator seeded with the given seed, then computes
 * the demonstrative and marks the declaration changed as one change.
 */
#include "declaration/ExemploDeclaracao.h"

#include "base/Excecao.h"
#include "declaration/EscritaXml.h"
#include "declaration/FluxoDeclaracao.h"
#include "declaration/Municipios.h"
#include "model/Centavos.h"
#include "model/ItensPasta.h"
#include "model/Pasta.h"

#include <random>

namespace tavro {

namespace {

// Fills every leaf cell of a data-entry folder as if typed, so totals and accumulators follow.
void PreenchePasta(TPasta& p, std::mt19937& gerador) {
    // The folder's items and columns must be in memory before its cells are written.
    if (!p.carregada()) {
        p.carrega();
    }
    // Each leaf cell draws one value from 0 to 9,999,999. The draw order (folders in tree order,
    // then rows, then columns, with inhibited cells skipped) fixes which cell gets which value for
    // a given seed.
    std::uniform_int_distribution<int> centavos(0, 9999999);
    const int colunas = p.colunas().quantidade();
    const TListaItem& itens = p.itens();
    for (int r = 0; r < itens.quantidade(); ++r) {
        if (itens.temFilhos(r)) {
            continue;
        }
        for (int c = 0; c < colunas; ++c) {
            // The inhibition check takes the column shifted by the fixed columns and the row
            // counted from 1, unlike the indices given to defineCelula.
            if (p.celulaInibida(c + p.colunasFixas(), r + 1)) {
                continue;
            }
            const int v = centavos(gerador);
            p.defineCelula(c, r, TextoCentavos(v), true);
        }
    }
}

}  // namespace

void CriaExemplo(Declaracao& d, const ParametrosExemplo& parametros) {
    // The state is the code's leading digits: for example 350010 / 10000 gives 35.
    const int uf = parametros.codigoMunicipio / 10000;
    if (!CarregaMunicipios(d, uf) || !DefineMunicipio(d, parametros.codigoMunicipio)) {
        throw Excecao(QStringLiteral("O município %1 não existe nos metadados.")
                          .arg(parametros.codigoMunicipio));
    }
    DadosGerais& g = d.gerais();
    // Any institution makes the indirect administration used and the balance not consolidated;
    // only then does ConstroiArvore get true.
    g.usaIndireta = parametros.instituicoes > 0;
    g.balancoConsolidado = parametros.instituicoes == 0;
    ConstroiArvore(d, g.usaIndireta && !g.balancoConsolidado);
    CarregaDadosMunicipio(d);
    AdicionaInstituicoesExemplo(d, parametros.instituicoes);
    if (parametros.preencher) {
        std::mt19937 gerador(parametros.semente);
        TArvore& a = d.arvore();
        // Automatic updating stays off while every folder is filled and is switched back on only
        // after the last one.
        a.defineAtualizacaoAutomatica(false);
        for (int p = 0; p < a.quantidade(); ++p) {
            TPasta* pasta = a.pasta(p);
            if (pasta == nullptr) {
                continue;
            }
            if (TipoDigitado(pasta->tipoPasta())) {
                PreenchePasta(*pasta, gerador);
            } else if (pasta->tipoPasta() == QLatin1String("I")) {
                PreencheInformacoesComplementaresExemplo(*pasta, gerador);
            }
        }
        a.defineAtualizacaoAutomatica(true);
    }
    // The demonstrative is computed from the filled tree, then a single marcaAlteracao records all
    // of it and sets DadosAlterados.
    d.demonstrativo().calcula(d.arvore());
    d.marcaAlteracao();
}

}  // namespace tavro
