// The consolidation of the direct administration's and every institution's folders into the
// consolidated revenue and expense folders.

#include "FixtureDeclaracao.h"

#include "model/Consolidacao.h"

#include "support/InteracaoRoteirizada.h"

#include <gtest/gtest.h>

using namespace tavro;
using teste::DeclaracaoMontada;

namespace {

class ConsolidacaoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        a = d.instituicao(QStringLiteral("A"), 2);
        b = d.instituicao(QStringLiteral("B"), 3);
    }
    TPasta& receitaDe(const TInstituicao* i) { return d.pasta(11, d.arvore().posicao(i)); }
    TPasta& despesaDe(const TInstituicao* i) { return d.pasta(13, d.arvore().posicao(i)); }

    DeclaracaoMontada d;
    TInstituicao* a = nullptr;
    TInstituicao* b = nullptr;
};

constexpr int RR = 1;  // column positions of the revenue folders: PA, RR

}  // namespace

TEST_F(ConsolidacaoTeste, DuasInstituicoesEADiretaSomamNaLinhaENosPais) {
    d.pasta(1).defineCelula(RR, 2, QStringLiteral("200,00"), true);
    receitaDe(a).defineCelula(RR, 2, QStringLiteral("100,00"), true);
    receitaDe(b).defineCelula(RR, 2, QStringLiteral("50,00"), true);
    receitaDe(b).defineCelula(RR, 3, QStringLiteral("0,01"), true);
    d.pasta(1).defineCelula(0, 2, QStringLiteral("999,00"), true);  // PA: no such target column
    d.declaracao->defineDadosAlterados(false);

    ASSERT_TRUE(Consolida(d.arvore()));
    TPasta& c = *d.arvore().pastaConsolidadaReceita();
    ASSERT_TRUE(c.carregada());
    EXPECT_TRUE(c.mostraNomes());
    ASSERT_EQ(c.colunas().quantidade(), 1);  // RR only
    EXPECT_EQ(c.celulaTexto(0, 2), QStringLiteral("350,00"));
    EXPECT_EQ(c.celulaTexto(0, 3), QStringLiteral("0,01"));
    // Parent rows are the sums of the sources' parent rows.
    EXPECT_EQ(c.celulaTexto(0, 1), QStringLiteral("350,01"));
    EXPECT_EQ(c.celulaTexto(0, 0), QStringLiteral("350,01"));
    // Accumulators (4 = row 0 - row 2): the sum of the sources' accumulators.
    EXPECT_EQ(c.celulaAcumuladorTexto(0, 0), QStringLiteral("0,01"));
    EXPECT_TRUE(c.temValores());
    EXPECT_FALSE(d.declaracao->dadosAlterados()) << "consolidating is no edit";

    // A second run starts from empty folders.
    receitaDe(b).defineCelula(RR, 2, QStringLiteral("0"), true);
    ASSERT_TRUE(Consolida(d.arvore()));
    EXPECT_EQ(c.celulaTexto(0, 2), QStringLiteral("300,00"));
}

TEST_F(ConsolidacaoTeste, DespesaDeClasseONaoEntraMasReceitaDeClasseOSim) {
    d.pasta(5).defineCelula(2, 2, QStringLiteral("70,00"), true);   // expense class O
    d.pasta(4).defineCelula(2, 2, QStringLiteral("30,00"), true);   // expense class P
    despesaDe(a).defineCelula(2, 2, QStringLiteral("5,50"), true);  // institution expense
    d.pasta(6).defineCelula(RR, 3, QStringLiteral("40,00"), true);  // revenue class O
    d.pasta(3);  // the group folder above 366 is loaded but is no source (it has children)

    ASSERT_TRUE(Consolida(d.arvore()));
    TPasta& despesa = *d.arvore().pastaConsolidadaDespesa();
    EXPECT_EQ(despesa.celulaTexto(2, 2), QStringLiteral("35,50"));
    EXPECT_EQ(despesa.celulaTexto(2, 0), QStringLiteral("35,50"));
    EXPECT_EQ(despesa.celulaTexto(0, 2), QStringLiteral("0,00")) << "sources add even empty cells";
    TPasta& receita = *d.arvore().pastaConsolidadaReceita();
    EXPECT_EQ(receita.celulaTexto(0, 3), QStringLiteral("40,00"));
}

TEST_F(ConsolidacaoTeste, CancelarParaAntesDaPastaSeguinteEGuardaOQueJaSomou) {
    d.pasta(1).defineCelula(RR, 2, QStringLiteral("200,00"), true);
    receitaDe(a).defineCelula(RR, 2, QStringLiteral("100,00"), true);
    int perguntas = 0;
    // The direct revenue folder is the first source; stop before the second one.
    EXPECT_FALSE(Consolida(d.arvore(), [&] { return ++perguntas < 2; }));
    EXPECT_EQ(perguntas, 2);
    EXPECT_EQ(d.arvore().pastaConsolidadaReceita()->celulaTexto(0, 2), QStringLiteral("200,00"));
}

TEST_F(ConsolidacaoTeste, CadaParcelaEArredondadaADuasCasasComoOTextoDaCelula) {
    // A file may bring more decimals than typing allows; the sum is rounded after each folder.
    d.pasta(1).defineCelula(RR, 3, QStringLiteral("1,005"), false);  // 1,00499... -> 1,00
    receitaDe(a).defineCelula(RR, 3, QStringLiteral("2,5"), false);
    receitaDe(b).defineCelula(RR, 3, QStringLiteral("-0,25"), false);
    ASSERT_TRUE(Consolida(d.arvore()));
    EXPECT_EQ(d.arvore().pastaConsolidadaReceita()->celulaTexto(0, 3), QStringLiteral("3,25"));

    receitaDe(b).defineCelula(RR, 3, QStringLiteral("0,006"), false);
    ASSERT_TRUE(Consolida(d.arvore()));
    EXPECT_EQ(d.arvore().pastaConsolidadaReceita()->celulaTexto(0, 3), QStringLiteral("3,51"));
}

TEST(Consolidacao, SemPastasConsolidadasNadaAcontece) {
    DeclaracaoMontada d;
    while (d.arvore().pastaConsolidadaDespesa() || d.arvore().pastaConsolidadaReceita()) {
        d.arvore().remove(d.arvore().quantidade() - 1);
    }
    d.pasta(1).defineCelula(1, 2, QStringLiteral("1,00"), true);
    EXPECT_TRUE(Consolida(d.arvore()));
    const PastasConsolidadas p = LocalizaPastasConsolidadas(d.arvore());
    EXPECT_EQ(p.receita, nullptr);
    EXPECT_EQ(p.despesa, nullptr);
}
