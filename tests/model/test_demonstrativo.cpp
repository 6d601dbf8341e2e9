// The education-function demonstrative: subfunction rows from the expense folders, the free
// rows the user types into, the totals and the advisory.

#include "FixtureDeclaracao.h"

#include "model/DemonstrativoFuncao.h"

#include "support/InteracaoRoteirizada.h"

#include <gtest/gtest.h>

using namespace tavro;
using D = TDemonstrativoFuncao;
using teste::DeclaracaoMontada;

namespace {

// Expense folder columns: DA, DE, DL, DP; row 2 (33190110000) is a leaf under row 0's total.
void Despesa(TPasta& p, const char* de, const char* dl, const char* dp) {
    p.defineCelula(1, 2, QString::fromLatin1(de), true);
    p.defineCelula(2, 2, QString::fromLatin1(dl), true);
    p.defineCelula(3, 2, QString::fromLatin1(dp), true);
}

}  // namespace

TEST(Demonstrativo, GradeFixa) {
    D dem;
    EXPECT_EQ(dem.texto(0, 0), QStringLiteral("Subfunções"));
    EXPECT_EQ(dem.texto(3, 0), QStringLiteral("Despesas Pagas"));
    EXPECT_EQ(dem.texto(0, 1), QStringLiteral("122 - Administração Geral"));
    EXPECT_EQ(dem.texto(0, 16), QStringLiteral("366 - Educação de Jovens e Adultos"));
    EXPECT_EQ(dem.texto(0, 21),
              QStringLiteral("Vinculadas a Contribuição Social do Salário-Educação"));
    EXPECT_EQ(dem.texto(0, 22), QStringLiteral("Financiadas com Recursos de Operações de Crédito"));
    EXPECT_EQ(dem.texto(0, 40), QStringLiteral("Total da função educação"));
    EXPECT_EQ(D::CodigoSubfuncao(D::Subfuncoes()[8]), QStringLiteral("306"));
    EXPECT_TRUE(dem.somenteLeitura(1, 22));
    EXPECT_FALSE(dem.somenteLeitura(0, 23));
    EXPECT_FALSE(dem.somenteLeitura(3, 39));
    EXPECT_TRUE(dem.somenteLeitura(1, 40));
    EXPECT_TRUE(dem.somenteLeitura(4, 30));
}

TEST(Demonstrativo, PastaFolha366SobOGrupo361VaiParaALinhaDoCodigoMostrado) {
    DeclaracaoMontada d;
    TPasta& eja = d.pasta(4);  // 366 under the 361 group folder
    Despesa(eja, "10,00", "20,00", "30,00");
    D& dem = d.declaracao->demonstrativo();
    dem.calcula(d.arvore());
    EXPECT_EQ(dem.texto(1, 16), QStringLiteral("10,00"));
    EXPECT_EQ(dem.texto(2, 16), QStringLiteral("20,00"));
    EXPECT_EQ(dem.texto(3, 16), QStringLiteral("30,00"));
    // The class "O" leaf under the 361 group is not loaded: it adds 0 to row 11.
    EXPECT_EQ(dem.texto(2, 11), QStringLiteral("0,00"));
    EXPECT_EQ(dem.texto(2, 12), QString());
    EXPECT_EQ(dem.texto(2, 40), QStringLiteral("20,00"));

    eja.defineExibeCodigo(false);
    dem.calcula(d.arvore());
    EXPECT_EQ(dem.texto(2, 16), QString()) << "rows 1-22 are emptied first";
    EXPECT_EQ(dem.texto(2, 11), QStringLiteral("20,00"));

    // An institution's 361 folder adds into the same row; a class "O" leaf under the group too.
    TInstituicao* a = d.instituicao(QStringLiteral("A"), 2);
    Despesa(d.pasta(13, d.arvore().posicao(a)), "1,00", "2,00", "3,00");
    Despesa(d.pasta(5), "0,10", "0,20", "0,30");
    dem.calcula(d.arvore());
    EXPECT_EQ(dem.texto(1, 11), QStringLiteral("11,10"));
    EXPECT_EQ(dem.texto(2, 11), QStringLiteral("22,20"));
    EXPECT_EQ(dem.texto(3, 40), QStringLiteral("33,30"));
}

TEST(Demonstrativo, LinhaLivreDigitadaSobeOTotalEMarcaAlteracao) {
    DeclaracaoMontada d;
    Despesa(d.pasta(4), "0", "500,00", "0");
    D& dem = d.declaracao->demonstrativo();
    dem.calcula(d.arvore());
    ASSERT_EQ(dem.texto(2, 40), QStringLiteral("500,00"));
    int avisos = 0;
    dem.observa([&] { ++avisos; });

    EXPECT_TRUE(dem.editaCelula(0, 30, QStringLiteral("Ensino Superior Privado")));
    EXPECT_TRUE(dem.editaCelula(2, 30, QStringLiteral("1000,00")));
    EXPECT_EQ(dem.texto(2, 40), QStringLiteral("1500,00"));
    EXPECT_TRUE(d.declaracao->dadosAlterados());
    EXPECT_EQ(avisos, 2);

    // Computed rows and the total refuse typing.
    d.declaracao->defineDadosAlterados(false);
    EXPECT_FALSE(dem.editaCelula(2, 16, QStringLiteral("1,00")));
    EXPECT_FALSE(dem.editaCelula(2, 40, QStringLiteral("1,00")));
    EXPECT_FALSE(d.declaracao->dadosAlterados());

    // Recomputing keeps the free rows; a damaged free cell counts 0.
    dem.defineTexto(1, 31, QStringLiteral("abc"));
    dem.calcula(d.arvore());
    EXPECT_EQ(dem.texto(2, 30), QStringLiteral("1000,00"));
    EXPECT_EQ(dem.texto(1, 40), QStringLiteral("0,00"));
    EXPECT_EQ(dem.texto(2, 40), QStringLiteral("1500,00"));

    dem.limpa();
    EXPECT_EQ(dem.texto(0, 30), QString());
    EXPECT_EQ(dem.texto(2, 40), QStringLiteral("0,00"));
    EXPECT_EQ(dem.texto(0, 11), QStringLiteral("361 - Ensino Fundamental"));
}

TEST(Demonstrativo, AvisoSoComAsDicasLigadasENovoACadaVez) {
    teste::InteracaoRoteirizada interacao;
    D dem;
    interacao
        .esperaAviso(QStringLiteral("O Demonstrativo da Função Educação mostra nas linhas "
                                    "coloridas"),
                     false)
        .esperaAviso(QStringLiteral("acrescente nas linhas em branco deste demonstrativo"));
    dem.exibeAviso();
    dem.exibeAviso();  // a new notice: clearing "Sempre exibir" does not silence the next one
    dem.defineDicasLigadas(false);
    dem.exibeAviso();
    EXPECT_FALSE(interacao.pendente());
}
