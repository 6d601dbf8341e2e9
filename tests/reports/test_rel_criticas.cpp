// The critiques report over the records of a verification run.

#include "ModeloEsperado.h"

#include "reports/RelCriticas.h"

#include "support/ImpressaoQt.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tavro {
namespace {

// Builds a report input whose eight groups each hold one row with status 3. Receitas (index 1)
// gets four rows, and group index 4 is left empty. The stored model compared in the next test is
// built from exactly this input.
EntradaRelCriticas Entrada() {
    EntradaRelCriticas e;
    e.nomeUF = QStringLiteral("Goiás");
    e.nomeMunicipio = QStringLiteral("Goiânia");
    e.ano = 2006;
    // The totals of the run, whatever is printed below them.
    e.totalPendencias = 7;
    e.totalAvisos = 3;
    e.totalInibidas = 2;
    // Status 3 rows are named as passing rules and carry no message.
    for (auto& grupo : e.grupos) {
        grupo.push_back({110, QStringLiteral("Regra que passou"), 3, QString()});
    }
    e.grupos[4].clear();  // a group without critiques still has its page
    // These rows mix a long message, a row without a message and an inhibited row whose text is
    // marked as never printed.
    e.grupos[1] = {
        {210, QStringLiteral("Receita realizada"), 1,
         QStringLiteral("A receita realizada do município está zerada. Preencha a coluna "
                        "Receita Realizada da planilha de receitas da administração direta, que é "
                        "obrigatória para a transmissão.")},
        {220, QStringLiteral("Previsão atualizada"), 3, QString()},
        {230, QStringLiteral("Cota-parte do FPM"), 2,
         QStringLiteral("O valor informado difere do transferido.")},
        {240, QStringLiteral("Regra inibida"), 4, QStringLiteral("texto que não se imprime")},
    };
    return e;
}

TEST(RelatorioCriticas, UmaPaginaPorGrupoComAsCriticasQueNaoPassaram) {
    // When ConfereModelo finds a difference, the EXPECT_EQ shows the whole expected and actual
    // texts.
    const QString atual = TextoModelo(RelatorioCriticas(Entrada())->executa());
    if (!teste::ConfereModelo("criticas", atual)) {
        EXPECT_EQ(atual, teste::ModeloEsperado("criticas"));
    }
}

TEST(RelatorioCriticas, GrupoLongoContinuaSobOMesmoCabecalho) {
    EntradaRelCriticas e = Entrada();
    // Thirty extra rows in the "Despesas" group (index 3) are more than one page holds.
    for (int i = 0; i < 30; ++i) {
        e.grupos[3].push_back({500 + i, QStringLiteral("Despesa %1").arg(i), 1,
                               QStringLiteral("Mensagem da despesa %1.").arg(i)});
    }
    const ModeloPaginas modelo = RelatorioCriticas(e)->executa();
    // Pages: one per group, and the "Despesas" group on more than one.
    ASSERT_GT(modelo.paginas.size(), 8u);
    int paginasDespesas = 0;
    int criticasDespesas = 0;
    for (const PaginaRelatorio& p : modelo.paginas) {
        QString cabecalho;
        int criticas = 0;
        for (const ItemPagina& item : p.itens) {
            // The group heading is the item printed at 11 points; the loop keeps the last such
            // item on the page.
            if (item.fonte.pontos == 11) {
                cabecalho = item.texto;
            }
            // The boolean counts as 0 or 1.
            criticas += item.texto.startsWith(QStringLiteral("Mensagem da despesa"));
        }
        if (cabecalho == QStringLiteral("Despesas")) {
            ++paginasDespesas;
            criticasDespesas += criticas;
        } else {
            // Pages of the other groups must hold none of the added messages.
            EXPECT_EQ(criticas, 0) << cabecalho.toStdString();
        }
        // Every page is numbered.
        EXPECT_EQ(p.itens.back().texto, QStringLiteral("Página: %1").arg(p.numero));
    }
    EXPECT_GE(paginasDespesas, 2);
    // All thirty messages appear, across the pages headed "Despesas".
    EXPECT_EQ(criticasDespesas, 30);
}

TEST(RelatorioCriticas, CabecalhosDosGrupos) {
    const char* const esperados[] = {"Dados Gerais",
                                     "Receitas",
                                     "Duplicatas",
                                     "Despesas",
                                     "Valores Calculados",
                                     "Despesas por fonte e Despesas a pagar",
                                     "Demonstrativo da Subfunção Educação",
                                     "Limites Constitucionais"};
    for (int g = 1; g <= 8; ++g) {
        EXPECT_EQ(CabecalhoGrupoCriticas(g), QString::fromUtf8(esperados[g - 1]));
    }
    // Group numbers run from 1 to 8; anything else gives an empty heading.
    EXPECT_EQ(CabecalhoGrupoCriticas(9), QString());
}

}  // namespace
}  // namespace tavro
