// Groups 3 to 8 over whole generated declarations, as "Verificar Dados" and tavro-cli verificar
// run them: every rule in run order, and the outcome of an empty declaration (the mandatory
// fills, the expense per inhabitant, the main subfunctions, the supplementary tables) against a
// filled one.

#include "verification/CenarioPlanilhas.h"

#include "declaration/ExemploDeclaracao.h"

#include "support/ImpressaoQt.h"
#include "support/InteracaoRoteirizada.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace tavro;
using teste::DadosReferencia;

TEST(RegrasExemplo, DeclaracoesGeradas) {
    const std::vector<int> ordem = {405, 410, 411, 413, 414, 415, 420, 425, 509,
                                    510, 511, 519, 520, 521, 630, 633, 634, 635,
                                    636, 637, 638, 640, 652, 750, 810, 820, 821};
    struct Caso {
        const char* nome;
        bool preencher;
        int instituicoes;
        // Statuses expected; the rules not named pass.
        std::map<int, StatusCritica> achados;
    };
    const std::map<int, StatusCritica> vazia = {
        {509, stPendente}, {510, stPendente}, {511, stPendente}, {633, stPendente},
        {634, stPendente}, {635, stPendente}, {636, stPendente}, {637, stPendente},
        {638, stAviso},    {750, stAviso},    {820, stPendente}};
    const Caso casos[] = {
        {"vazia", false, 0, vazia},
        {"vazia com instituições", false, 3, vazia},
        // Amounts of up to 100.000,00 in every cell of 2 x 45 spreadsheets: far above 700,00 per
        // inhabitant and 36 % of a revenue of the same size; both transfers in every revenue
        // spreadsheet. No amount repeats.
        {"preenchida",
         true,
         2,
         {{405, stAviso},
          {410, stAviso},
          {411, stAviso},
          {630, stAviso},
          {633, stPendente},
          {634, stPendente},
          {635, stPendente},
          {636, stPendente},
          {637, stPendente},
          {640, stPendente},
          {652, stPendente},
          {820, stPendente}}},
    };
    for (const Caso& caso : casos) {
        Declaracao d(teste::MetadadosEnviados());
        ParametrosExemplo p;
        p.codigoMunicipio = 520870;
        p.instituicoes = caso.instituicoes;
        p.preencher = caso.preencher;
        CriaExemplo(d, p);
        teste::EscreveReferencia(d, DadosReferencia{});

        Verificacao v(d);
        teste::InteracaoRoteirizada ui;
        ui.esperaPergunta(QStringLiteral("Confira os totais"), Resposta::Sim);
        ASSERT_TRUE(v.executa());
        std::vector<int> numeros;
        for (const TCritica* c : v.criticas()) {
            if (c->numero() < 400) {
                continue;
            }
            numeros.push_back(c->numero());
            const auto it = caso.achados.find(c->numero());
            EXPECT_EQ(c->status(), it == caso.achados.end() ? stOK : it->second)
                << caso.nome << " " << c->numero() << " " << c->mensagem().toStdString();
            EXPECT_EQ(c->mensagem().isEmpty(), c->status() == stOK) << caso.nome;
        }
        EXPECT_EQ(numeros, ordem) << caso.nome;
    }
}
