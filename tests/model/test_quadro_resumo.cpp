// The lines of the summary table of settled expenses by subfunction and nature of expense.

#include "FixtureDeclaracao.h"

#include "model/QuadroResumo.h"

#include <gtest/gtest.h>

using namespace tavro;

TEST(QuadroResumo, LinhasPorPastaOuGrupoComOsLiquidadosSomados) {
    teste::DeclaracaoMontada d;
    TInstituicao* a = d.instituicao(QStringLiteral("A"), 2);
    TPasta& eja = d.pasta(4);                                // shows 366: its own line
    TPasta& inst = d.pasta(13, d.arvore().posicao(a));       // shows 361: its own line
    eja.defineCelula(2, 2, QStringLiteral("10,00"), true);   // DL, 33190110000
    eja.defineCelula(2, 4, QStringLiteral("2,50"), true);    // DL, 33390300000
    eja.defineCelula(1, 2, QStringLiteral("999,00"), true);  // DE: not summed
    inst.defineCelula(2, 2, QStringLiteral("1,25"), true);
    d.pasta(5).defineCelula(2, 2, QStringLiteral("7,00"), true);  // class O: no line

    const auto linhas = LinhasQuadroResumo(d.arvore());
    QStringList nomes;
    for (const auto& l : linhas) {
        nomes << l->nome();
    }
    EXPECT_EQ(nomes,
              (QStringList{"361 - Ensino Fundamental", "366 - Educação de Jovens e Adultos"}));

    const TPasta& l366 = *linhas[1];
    ASSERT_EQ(l366.colunas().quantidade(), 1);
    EXPECT_EQ(l366.colunas().coluna(0)->classe(), QStringLiteral("DL"));
    // Only the natures of the table: 33100000000 (parent of the leaf), 33300000000, 33390300000.
    ASSERT_EQ(l366.itens().quantidade(), 3);
    EXPECT_EQ(l366.celulaTexto(0, l366.itens().localizaPorCodigo(QStringLiteral("33100000000"))),
              QStringLiteral("10,00"));
    EXPECT_EQ(l366.celulaTexto(0, l366.itens().localizaPorCodigo(QStringLiteral("33390300000"))),
              QStringLiteral("2,50"));
    // Accumulator 4 = row 0 - row 2: 12,50 - 10,00.
    ASSERT_EQ(l366.acumuladores().quantidade(), 1);
    EXPECT_EQ(l366.celulaAcumuladorTexto(0, 0), QStringLiteral("2,50"));

    // The 361 line gathers the direct group folder's children that show no code (none loaded
    // here but the institution's own 361 folder, which shares the name).
    const TPasta& l361 = *linhas[0];
    EXPECT_EQ(l361.celulaTexto(0, l361.itens().localizaPorCodigo(QStringLiteral("33100000000"))),
              QStringLiteral("1,25"));
}
