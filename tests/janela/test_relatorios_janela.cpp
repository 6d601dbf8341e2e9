// The report menu's entries of the indicators report, the letters, the education-function
// demonstrative, the summary table and the supplementary information: each builds its report
// from the open declaration and hands it to the preview.

#include "janela/JanelaCompleta.h"

#include "model/Metadados.h"
#include "reports/ModeloPaginas.h"
#include "shell/ui/MenuRelatorios.h"

#include "support/ImpressaoQt.h"
#include "support/TabelaTeste.h"

#include <QAction>

#include <gtest/gtest.h>

using namespace tavro;
using namespace tavro::teste;

namespace {

class RelatoriosJanela : public JanelaCompleta {
protected:
    void SetUp() override {
        preparaAmbiente();
        // DefineTabela takes a tab-separated header of name:type columns (string columns add a
        // length), then one data row after the newline, so the indicators report has exactly one
        // indicator to list.
        DefineTabela(metadados->geral.cdsIndicador,
                     "COD_INDI:integer\tCOD_EXIB:string:6\tCOD_GRUP:integer\t"
                     "NOM_INDI:string:200\tIDN_TIPO_VALR:string:1\n"
                     "1\t2.5\t2\tDespesa por aluno do ensino fundamental regular\tR\n");
        abreJanela();
        novaDeclaracao();
        // A new declaration starts with its changed flag cleared here, so the check at the end of
        // the test sees only what building the reports did.
        declaracao().defineDadosAlterados(false);
        // Replaces the preview with a recorder: the callback takes ownership of each report, keeps
        // its title, runs it and keeps the page text, so the test needs no visible window.
        janela->menuRelatorios().defineExibe([this](std::unique_ptr<Relatorio> r) {
            mostrados << r->titulo();
            paginas << TextoModelo(r->executa());
        });
    }

    void TearDown() override { fechaJanela(); }

    QStringList mostrados;
    QStringList paginas;
};

TEST_F(RelatoriosJanela, CadaEntradaMostraSeuRelatorio) {
    const AcoesPrincipal& a = janela->acoes();
    // Each menu action paired with the exact title its report must carry; the loop triggers them
    // in this order.
    const std::pair<QAction*, const char*> entradas[] = {
        {a.relIndicadores, "Relatório de Indicadores"},
        {a.relCartaPrefeito, "Carta ao Senhor(a) Prefeito(a)"},
        {a.relCartaSecretario, "Carta ao Senhor(a) Secretário(a) Municipal de Educação"},
        {a.relCartaConselhoMunicipal, "Carta ao Conselho Municipal de Educação"},
        {a.relCartaConselhoFundef,
         "Carta ao Conselho de Acompanhamento e Controle Social do FUNDEF"},
        {a.relDemonstrativoFuncao,
         "Demonstrativo da Função Educação (Administração Direta e Indireta)"},
        {a.relQuadroResumo, "Quadro Resumo da Despesa Liquidada Segundo Subfunções/Natureza"},
        {a.relInformacoesComplementares, "Informações Complementares"},
    };
    // The letters are reached through a submenu, which must be enabled as well as each letter's
    // own action.
    EXPECT_TRUE(a.mnuCartas->isEnabled());
    qsizetype vezes = 0;
    for (const auto& [acao, titulo] : entradas) {
        // The action's object name is printed on failure to show which entry was disabled.
        ASSERT_TRUE(acao->isEnabled()) << acao->objectName().toStdString();
        acao->trigger();
        // Counting calls on each trigger catches an entry that shows no report or more than one.
        ASSERT_EQ(mostrados.size(), ++vezes);
        EXPECT_EQ(mostrados.last(), QString::fromUtf8(titulo));
        // Every report's text, whichever entry built it, must contain the line naming Anápolis,
        // showing it was built from the open declaration.
        EXPECT_TRUE(paginas.last().contains(QStringLiteral("texto Anápolis\n")))
            << paginas.last().toStdString();
    }
    // Building the reports changed nothing the user has to save.
    EXPECT_FALSE(declaracao().dadosAlterados());
}

}  // namespace
