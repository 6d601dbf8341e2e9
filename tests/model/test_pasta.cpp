// Spreadsheet folders: loading, grid layout, cell reads and writes, and the edit procedure.

#include "MetadadosTeste.h"

#include "base/Excecao.h"
#include "base/Numeros.h"
#include "model/Pasta.h"

#include "support/InteracaoRoteirizada.h"
#include "support/TabelaTeste.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tavro;
using teste::InteracaoRoteirizada;

namespace {

const QString AcumuladorRepetido = QStringLiteral("Este acumulador já existe na pasta!");

class PastaTeste : public ::testing::Test {
protected:
    void SetUp() override { teste::PreencheMetadados(md); }

    // Folder `codigo` of 2006/6, loaded outside any tree.
    std::unique_ptr<TPasta> carrega(int codigo, const QString& tipo) {
        auto p = std::make_unique<TPasta>();
        p->defineAno(2006);
        p->definePeriodo(6);
        p->defineCodigo(codigo);
        p->defineTipoPasta(tipo);
        if (codigo == 1) {
            InteracaoRoteirizada roteiro;
            roteiro.esperaMensagem(Icone::Erro, AcumuladorRepetido);
            p->carrega(md);
        } else {
            p->carrega(md);
        }
        return p;
    }

    TdtmClassesCDS md;
};

// Folder 1 positions: rows 0..7 are items 1..8; columns 0 PA, 1 RR, 2 RO.
constexpr int RR = 1;
constexpr int RO = 2;

// Both grids cell for cell, and the has-values flag.
void EsperaGradesIguais(const TPasta& obtida, const TPasta& esperada) {
    ASSERT_EQ(obtida.grade().linhas(), esperada.grade().linhas());
    ASSERT_EQ(obtida.grade().colunas(), esperada.grade().colunas());
    ASSERT_EQ(obtida.gradeAnterior().linhas(), esperada.gradeAnterior().linhas());
    ASSERT_EQ(obtida.gradeAnterior().colunas(), esperada.gradeAnterior().colunas());
    for (int r = 0; r < esperada.grade().linhas(); ++r) {
        for (int c = 0; c < esperada.grade().colunas(); ++c) {
            EXPECT_EQ(obtida.grade().texto(c, r).toStdString(),
                      esperada.grade().texto(c, r).toStdString())
                << c << "," << r;
            EXPECT_EQ(obtida.gradeAnterior().texto(c, r).toStdString(),
                      esperada.gradeAnterior().texto(c, r).toStdString())
                << c << "," << r;
        }
    }
    EXPECT_EQ(obtida.temValores(), esperada.temValores());
}

}  // namespace

TEST_F(PastaTeste, CarregaListasEMontaGrade) {
    auto p = carrega(1, QStringLiteral("E"));
    EXPECT_TRUE(p->carregada());
    ASSERT_EQ(p->itens().quantidade(), 8);
    ASSERT_EQ(p->colunas().quantidade(), 3);
    EXPECT_EQ(p->acumuladores().quantidade(), 4);  // the repeated name was refused
    EXPECT_EQ(p->celulasInibidas().quantidade(), 1);

    const GradeTexto& g = p->grade();
    EXPECT_EQ(g.linhas(), 1 + 8 + 4);
    EXPECT_EQ(g.colunas(), 1 + 3);
    EXPECT_EQ(g.texto(0, 0), QStringLiteral("Código"));
    // Columns in NUM_ORDE order; the budget of the next year carries the next year.
    EXPECT_EQ(g.texto(1, 0), QStringLiteral("Previsão Atualizada 2006"));
    EXPECT_EQ(g.texto(3, 0), QStringLiteral("Receita Orçada 2007"));
    EXPECT_EQ(g.texto(0, 4),
              QStringLiteral("      ") + Indenta(QStringLiteral("4.11.12.02.00.00"), 3));
    EXPECT_EQ(g.texto(0, 9), QStringLiteral("TOTAL DA RECEITA"));
    EXPECT_EQ(p->acumuladores().acumulador(0)->descricao(),
              QStringLiteral("Correntes menos deduções."));

    const TItem& iptu = *p->itens().item(3);
    EXPECT_EQ(iptu.textoLista(), QStringLiteral("4.11.12.02.00.00 - IMPOSTO PREDIAL"));
    EXPECT_EQ(iptu.nomeExibido(), QStringLiteral("IPTU"));
    EXPECT_EQ(iptu.numeroAjuda(), 7);
    EXPECT_EQ(p->itens().item(0)->codigoPai(), 0);  // null parent: a top-level row

    // Parent rows and accumulators cannot be typed into; leaves can.
    EXPECT_TRUE(p->somenteLeitura(1 + RR, 1));
    EXPECT_FALSE(p->somenteLeitura(1 + RR, 4));
    EXPECT_TRUE(p->somenteLeitura(1 + RR, 9));
    EXPECT_TRUE(p->somenteLeitura(0, 4));

    // Loading is not repeated while loaded; unloading empties lists and grids.
    p->carrega(md);
    EXPECT_EQ(p->itens().quantidade(), 8);
    p->descarrega();
    EXPECT_FALSE(p->carregada());
    EXPECT_EQ(p->itens().quantidade(), 0);
    EXPECT_EQ(p->grade().linhas(), 1);
    EXPECT_EQ(p->grade().colunas(), 1);
}

TEST_F(PastaTeste, PastaSemItensOuSemColunasCarregaVazia) {
    auto semColunas = carrega(3, QStringLiteral("E"));  // no rows, columns or totals of its own
    EXPECT_TRUE(semColunas->carregada());
    EXPECT_EQ(semColunas->grade().linhas(), 1);
    EXPECT_EQ(semColunas->celula(0, 0), 0.0);
    // A heading folder holds nothing and is not loaded.
    auto titulo = carrega(2, QString());
    EXPECT_FALSE(titulo->carregada());
}

TEST_F(PastaTeste, TipoNMostraNomesECodigosSemMascara) {
    auto p = carrega(4, QStringLiteral("N"));
    EXPECT_TRUE(p->mostraNomes());
    EXPECT_EQ(p->colunasFixas(), 2);
    EXPECT_EQ(p->grade().texto(1, 0), QStringLiteral("Descrição"));
    EXPECT_EQ(p->grade().texto(2, 0), QStringLiteral("Outros"));  // class OU: no year
    EXPECT_EQ(p->grade().texto(0, 1), QStringLiteral("      41000000000"));
    EXPECT_EQ(p->grade().texto(1, 2), QStringLiteral("RECEITA TRIBUTÁRIA"));
    EXPECT_EQ(p->grade().texto(1, 3), QStringLiteral("      TOTAL"));
}

TEST_F(PastaTeste, EdicaoSomaADiferencaEmCadaAncestral) {
    auto p = carrega(1, QStringLiteral("E"));
    int notificacoes = 0;
    p->defineNotificacao([&](TPasta&) { ++notificacoes; });

    p->defineCelula(RR, 3, QStringLiteral("5,00"), true);
    p->defineCelula(RR, 4, QStringLiteral("20,00"), true);
    for (int ancestral : {2, 1, 0}) {
        EXPECT_EQ(p->celulaTexto(RR, ancestral), QStringLiteral("25,00")) << ancestral;
    }
    // A parent that holds something else still rises by the difference: it is never summed
    // again from its children.
    p->defineCelula(RR, 1, QStringLiteral("100,00"), false);

    // The user types 10,00 over 5,00 (grid cell: one fixed column, heading row).
    p->escreveGrade(1 + RR, 1 + 3, QStringLiteral("10,00"));
    p->procedimentoEdicao(1 + RR, 1 + 3);
    EXPECT_EQ(p->celulaTexto(RR, 3), QStringLiteral("10,00"));
    EXPECT_EQ(p->gradeAnterior().texto(1 + RR, 1 + 3), QStringLiteral("10,00"));
    EXPECT_EQ(p->celulaTexto(RR, 2), QStringLiteral("30,00"));
    EXPECT_EQ(p->celulaTexto(RR, 1), QStringLiteral("105,00"));
    EXPECT_EQ(p->celulaTexto(RR, 0), QStringLiteral("30,00"));
    EXPECT_DOUBLE_EQ(p->celula(RR, 0), 30.0);
    // Other columns are untouched.
    EXPECT_EQ(p->celulaTexto(0, 2), QString());
    // "TOTAL DA RECEITA" = +item 1 - item 6 (+ a missing item).
    EXPECT_EQ(p->celulaAcumuladorTexto(RR, 0), QStringLiteral("30,00"));
    EXPECT_EQ(notificacoes, 3);
    EXPECT_TRUE(p->temValores());
}

TEST_F(PastaTeste, TipoNNaoPropagaMasRecalculaAcumuladores) {
    auto p = carrega(4, QStringLiteral("N"));
    p->defineCelula(0, 1, QStringLiteral("7,50"), true);
    EXPECT_EQ(p->celulaTexto(0, 1), QStringLiteral("7,50"));
    EXPECT_EQ(p->celulaTexto(0, 0), QString());  // the parent row is left alone
    EXPECT_EQ(p->celulaAcumuladorTexto(0, 0), QStringLiteral("7,50"));
}

TEST_F(PastaTeste, CelulaInibidaVoltaAoTextoAnterior) {
    auto p = carrega(1, QStringLiteral("E"));
    EXPECT_TRUE(p->celulaInibida(1 + RO, 1 + 4));
    EXPECT_FALSE(p->celulaInibida(1 + RR, 1 + 4));

    // The consolidation may write it (not as an edit); typing cannot change it.
    p->defineCelula(RO, 4, QStringLiteral("3,00"), false);
    p->defineCelula(RO, 4, QStringLiteral("9,00"), true);
    EXPECT_EQ(p->celulaTexto(RO, 4), QStringLiteral("3,00"));
    EXPECT_EQ(p->gradeAnterior().texto(1 + RO, 1 + 4), QStringLiteral("3,00"));
    p->escreveGrade(1 + RO, 1 + 4, QStringLiteral("8,00"));
    p->procedimentoEdicao(1 + RO, 1 + 4);
    EXPECT_EQ(p->celulaTexto(RO, 4), QStringLiteral("3,00"));
    EXPECT_EQ(p->celulaTexto(RO, 2), QString());  // nothing reached the parent
    // The sibling still adds normally, from the value the parent really holds.
    p->defineCelula(RO, 3, QStringLiteral("1,00"), true);
    EXPECT_EQ(p->celulaTexto(RO, 2), QStringLiteral("1,00"));
}

TEST_F(PastaTeste, DefineCelulaTiraSeparadorDeMilhar) {
    auto p = carrega(1, QStringLiteral("E"));
    p->defineCelula(RR, 3, QStringLiteral("1.234,56"), true);
    EXPECT_EQ(p->celulaTexto(RR, 3), QStringLiteral("1234,56"));
    EXPECT_EQ(p->gradeAnterior().texto(1 + RR, 4), QStringLiteral("1234,56"));
    EXPECT_EQ(p->celulaTexto(RR, 0), QStringLiteral("1234,56"));
    EXPECT_DOUBLE_EQ(p->celula(RR, 3), 1234.56);
    p->defineCelulaAcumulador(RR, 1, QStringLiteral("2.000,00"));
    EXPECT_EQ(p->celulaAcumuladorTexto(RR, 1), QStringLiteral("2000,00"));
}

TEST_F(PastaTeste, PosicaoMenosUmOuForaLeZero) {
    auto p = carrega(1, QStringLiteral("E"));
    p->defineCelula(RR, 3, QStringLiteral("5,00"), true);
    struct Caso {
        int c, r;
    } casos[] = {{-1, 3}, {RR, -1}, {-1, -1}, {3, 3}, {RR, 100}};
    for (const Caso& k : casos) {
        EXPECT_EQ(p->celula(k.c, k.r), 0.0) << k.c << "," << k.r;
        EXPECT_EQ(p->celulaTexto(k.c, k.r), QString());
        p->defineCelula(k.c, k.r, QStringLiteral("1,00"), true);  // ignored
    }
    EXPECT_EQ(p->celulaAcumulador(RR, -1), 0.0);
    EXPECT_EQ(p->celulaAcumulador(RR, 4), 0.0);
    EXPECT_EQ(p->celulaTexto(RR, 0), QStringLiteral("5,00"));
    // A cell that is not a number reports it to the caller.
    p->defineCelula(RR, 6, QStringLiteral("abc"), false);
    EXPECT_THROW(p->celula(RR, 6), EConversao);
}

TEST_F(PastaTeste, LimparValoresEsvaziaAsDuasGrades) {
    auto p = carrega(1, QStringLiteral("E"));
    p->defineCelula(RR, 3, QStringLiteral("5,00"), true);
    ASSERT_TRUE(p->temValores());
    p->limpaValores();
    EXPECT_FALSE(p->temValores());
    EXPECT_EQ(p->itens().quantidade(), 8);  // the lists stay
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(p->celulaTexto(c, r), QString());
            EXPECT_EQ(p->gradeAnterior().texto(1 + c, 1 + r), QString());
        }
    }
    // Typing again after clearing starts from empty totals.
    p->defineCelula(RR, 4, QStringLiteral("2,00"), true);
    EXPECT_EQ(p->celulaTexto(RR, 0), QStringLiteral("2,00"));
}

TEST_F(PastaTeste, ZeroNaoContaComoValor) {
    auto p = carrega(1, QStringLiteral("E"));
    p->defineCelula(RR, 3, QStringLiteral("0,00"), true);
    EXPECT_FALSE(p->temValores());
    p->defineCelula(RR, 3, QStringLiteral("-0,01"), true);
    EXPECT_TRUE(p->temValores());
    p->defineCelula(RR, 3, QString(), true);
    EXPECT_FALSE(p->temValores());  // the parents went back to 0,00
    // Accumulator rows do not count.
    p->defineCelulaAcumulador(RR, 0, QStringLiteral("5,00"));
    EXPECT_FALSE(p->temValores());
}

TEST_F(PastaTeste, MostrarNomesNaoMexeNasPosicoes) {
    auto p = carrega(1, QStringLiteral("E"));
    p->defineCelula(RR, 3, QStringLiteral("5,00"), true);
    p->defineMostraNomes(true);
    EXPECT_EQ(p->colunasFixas(), 2);
    EXPECT_EQ(p->grade().texto(1, 4), QStringLiteral("IPTU"));
    EXPECT_EQ(p->grade().texto(1, 9), QStringLiteral("      TOTAL DA RECEITA"));
    EXPECT_EQ(p->grade().texto(2 + RR, 0), QStringLiteral("Receita Realizada 2006"));
    EXPECT_EQ(p->celulaTexto(RR, 3), QStringLiteral("5,00"));
    p->defineCelula(RR, 4, QStringLiteral("1,00"), true);
    EXPECT_EQ(p->celulaTexto(RR, 0), QStringLiteral("6,00"));
    p->defineMostraNomes(false);
    EXPECT_EQ(p->grade().colunas(), 4);
    EXPECT_EQ(p->celulaTexto(RR, 0), QStringLiteral("6,00"));
}

TEST_F(PastaTeste, LocalizaPorCodigoContaOuCodigoCompleto) {
    auto p = carrega(1, QStringLiteral("E"));
    const TListaItem& itens = p->itens();
    struct Caso {
        const char* codigo;
        int posicao;
    } casos[] = {
        {"41112020000", 3},                       // 11 characters: the account number
        {"331000000001", 6},                      // 12 characters: the full account code
        {"331000000002", 7}, {"33100000000", 6},  // shared account number: the first match
        {"4111202000", -1},  {"411120200009", -1},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(itens.localizaPorCodigo(QString::fromLatin1(c.codigo)), c.posicao) << c.codigo;
    }
    EXPECT_EQ(itens.localizaTodosPorCodigo(QStringLiteral("33100000000")),
              (std::vector<int>{6, 7}));
    EXPECT_EQ(itens.localizaPorCodigoItem(5), 4);
    EXPECT_EQ(itens.localizaPorCodigoItem(42), -1);
    EXPECT_EQ(itens.posicaoPai(4), 2);
    EXPECT_EQ(itens.posicaoPai(0), -1);
    EXPECT_TRUE(itens.temFilhos(2));
    EXPECT_FALSE(itens.temFilhos(7));
    EXPECT_EQ(p->colunas().localizaPorCodigo(3), 2);
    EXPECT_EQ(p->colunas().localizaPorClasse(QStringLiteral("RR")), 1);
    EXPECT_EQ(p->colunas().localizaPorClasse(QStringLiteral("DO")), -1);
}

TEST(ItensPasta, Ano2005TemNumeroDeContaDeDezCaracteres) {
    TPasta p;
    p.defineAno(2005);
    p.defineTipoPasta(QStringLiteral("E"));
    for (const char* conta : {"41112020001", "41112020002"}) {
        auto item = std::make_unique<TItem>();
        item->defineCodigoConta(QString::fromLatin1(conta));
        p.itens().adiciona(std::move(item));
    }
    const TListaItem& itens = p.itens();
    EXPECT_EQ(itens.localizaPorCodigo(QStringLiteral("41112020002")), 1);  // full code
    EXPECT_EQ(itens.localizaTodosPorCodigo(QStringLiteral("4111202000")), (std::vector<int>{0, 1}));
    EXPECT_EQ(itens.localizaPorCodigo(QStringLiteral("411120200020")), -1);
    EXPECT_EQ(itens.item(0)->codigoMostrado(), QStringLiteral("4.11.12.02.00.0 "));
    // The same rows in a 2006 folder have distinct 11-character account numbers.
    p.defineAno(2006);
    EXPECT_EQ(itens.localizaTodosPorCodigo(QStringLiteral("41112020002")), (std::vector<int>{1}));
    EXPECT_EQ(itens.localizaPorCodigo(QStringLiteral("4111202000")), -1);
}

TEST(ItensPasta, IndiceDeContaSegueAcrescimosAlteracoesEEsvaziamento) {
    // The account-code index is built on the first lookup and kept from then on.
    TPasta p;
    p.defineAno(2006);
    p.defineTipoPasta(QStringLiteral("E"));
    TListaItem& itens = p.itens();
    auto acrescenta = [&](const char* conta) {
        auto item = std::make_unique<TItem>();
        item->defineCodigoConta(QString::fromLatin1(conta));
        itens.adiciona(std::move(item));
    };
    acrescenta("41112020001");
    acrescenta("41112020002");
    EXPECT_EQ(itens.localizaPorCodigo(QStringLiteral("41112020002")), 1);
    acrescenta("41112020003");  // after the index exists
    EXPECT_EQ(itens.localizaPorCodigo(QStringLiteral("41112020003")), 2);
    EXPECT_EQ(itens.localizaPorCodigo(QStringLiteral("411120200030")), -1);
    itens.item(0)->defineCodigoConta(QStringLiteral("41112020009"));
    EXPECT_EQ(itens.localizaPorCodigo(QStringLiteral("41112020001")), -1);
    EXPECT_EQ(itens.localizaPorCodigo(QStringLiteral("41112020009")), 0);
    itens.esvazia();
    EXPECT_EQ(itens.localizaPorCodigo(QStringLiteral("41112020002")), -1);
    acrescenta("41112020002");
    EXPECT_EQ(itens.localizaPorCodigo(QStringLiteral("41112020002")), 0);
}

TEST(ItensPasta, AdicionarNoMeioMantemIndicesEGrade) {
    TPasta p;
    p.defineAno(2006);
    p.defineTipoPasta(QStringLiteral("E"));
    p.colunas().adiciona(
        std::make_unique<TColuna>(1, QStringLiteral("Paga"), QStringLiteral("DP")));
    auto novo = [](int codigo, const char* conta, int nivel = -1) {
        auto item = std::make_unique<TItem>();
        item->defineCodigo(codigo);
        item->defineCodigoConta(QString::fromLatin1(conta));
        item->defineNivel(nivel);
        return item;
    };
    TListaItem& itens = p.itens();
    itens.adiciona(novo(10, "33000000000"));               // first row: level 0
    itens.adiciona(novo(12, "33100000000"), 1, true);      // child of 10
    itens.adiciona(novo(14, "33190110000"), 2, true);      // child of 12
    itens.adiciona(novo(13, "33200000000", 1), 3, false);  // level 1: the previous row's parent
    EXPECT_EQ(itens.item(1)->nivel(), 1);
    EXPECT_EQ(itens.item(1)->codigoPai(), 10);
    EXPECT_EQ(itens.item(2)->codigoPai(), 12);
    EXPECT_EQ(itens.item(3)->codigoPai(), 12);
    itens.item(3)->defineCodigoPai(10);
    p.defineCelula(0, 2, QStringLiteral("4,00"), true);
    p.defineCelula(0, 3, QStringLiteral("6,00"), true);
    EXPECT_EQ(p.celulaTexto(0, 0), QStringLiteral("10,00"));

    // A top-level row inserted after 10 adopts 12 and 13; 14 stays under 12.
    itens.adiciona(novo(11, "34000000000", 0), 1, false);
    EXPECT_EQ(itens.item(1)->codigoPai(), 0);
    EXPECT_EQ(itens.item(2)->codigoPai(), 11);
    EXPECT_EQ(itens.item(3)->codigoPai(), 12);
    EXPECT_EQ(itens.item(4)->codigoPai(), 11);
    EXPECT_EQ(itens.localizaPorCodigoItem(13), 4);
    EXPECT_EQ(itens.localizaPorCodigo(QStringLiteral("33190110000")), 3);
    EXPECT_EQ(itens.posicaoPai(3), 2);
    EXPECT_EQ(itens.posicaoPai(4), 1);
    // The values moved with their rows.
    EXPECT_EQ(p.celulaTexto(0, 0), QStringLiteral("10,00"));
    EXPECT_EQ(p.celulaTexto(0, 1), QString());
    EXPECT_EQ(p.celulaTexto(0, 2), QStringLiteral("4,00"));
    EXPECT_EQ(p.celulaTexto(0, 4), QStringLiteral("6,00"));
    EXPECT_EQ(p.grade().texto(0, 4),
              QStringLiteral("      ") + Indenta(QStringLiteral("3.31.90.11.00.00"), 2));
    // An edit of 14 now reaches 12 and no longer 10.
    p.defineCelula(0, 3, QStringLiteral("5,00"), true);
    EXPECT_EQ(p.celulaTexto(0, 2), QStringLiteral("5,00"));
    EXPECT_EQ(p.celulaTexto(0, 0), QStringLiteral("10,00"));
}

TEST(ColunasPasta, RepetidasSaoRecusadas) {
    InteracaoRoteirizada roteiro;
    roteiro.esperaMensagem(Icone::Erro, QStringLiteral("Esta coluna já existe na pasta!"))
        .esperaMensagem(Icone::Erro, QStringLiteral("Esta célula já está inibida na pasta!"));
    TListaColuna colunas;
    EXPECT_EQ(
        colunas.adiciona(std::make_unique<TColuna>(1, QStringLiteral("A"), QStringLiteral("PA"))),
        0);
    EXPECT_EQ(
        colunas.adiciona(std::make_unique<TColuna>(1, QStringLiteral("B"), QStringLiteral("RR"))),
        -1);
    EXPECT_EQ(colunas.quantidade(), 1);
    TListaCelula celulas;
    EXPECT_TRUE(celulas.adiciona(std::make_unique<TCelula>(TCelula{3, 5})));
    EXPECT_FALSE(celulas.adiciona(std::make_unique<TCelula>(TCelula{3, 5})));
    EXPECT_TRUE(celulas.estaInibida(5, 3));
    EXPECT_FALSE(celulas.estaInibida(3, 5));
}

// Writing many leaves at once gives, cell for cell, what typing them one by one gives: parents,
// previous values and accumulators. Folder 1 leaves: rows 3 and 4 (under 2, under 1, under 0),
// 5, 6 and 7; item 5 (row 4) is blocked in column RO.
TEST_F(PastaTeste, FolhasEmLoteComoEdicoesUmaAUma) {
    const std::vector<TPasta::CelulaLida> celulas = {
        {RR, 3, QStringLiteral("1.000,5")},
        {RR, 4, QStringLiteral("-0,75")},
        {0, 3, QStringLiteral("7")},
        {RO, 4, QStringLiteral("99")},     // blocked: stays as it was
        {RR, 1, QStringLiteral("5")},      // a parent row: left alone by both paths
        {RR, 3, QStringLiteral("12,34")},  // the same cell twice: the last text wins
        {RO, 3, QStringLiteral("0")},
        {RR, 5, QStringLiteral("250")},
    };
    for (const bool planas : {true, false}) {
        auto umAUm = carrega(1, QStringLiteral("E"));
        auto lote = carrega(1, QStringLiteral("E"));
        for (auto* p : {umAUm.get(), lote.get()}) {
            p->defineCelula(RR, 4, QStringLiteral("3"), true);  // values already there before
        }
        std::vector<TPasta::CelulaLida> entrada = celulas;
        if (!planas) {
            entrada.push_back({0, 5, QStringLiteral("1,239")});  // more decimals: one by one
        }
        for (const auto& k : entrada) {
            if (!umAUm->itens().temFilhos(k.r)) {
                umAUm->defineCelula(k.c, k.r, k.texto, true);
            }
        }
        lote->defineFolhasEmLote(entrada);
        SCOPED_TRACE(planas ? "planas" : "com mais casas");
        EsperaGradesIguais(*lote, *umAUm);
    }
}

// A freshly loaded folder filled at once (as a file read fills it) keeps no previous-value grid
// of its own until a write sets the two grids apart: whatever comes next must find the
// previous values a folder filled edit by edit has, or the parent sums go wrong.
TEST_F(PastaTeste, ValoresAnterioresDepoisDoPreenchimentoEmLote) {
    const std::vector<TPasta::CelulaLida> lidas = {{RR, 3, QStringLiteral("10")},
                                                   {RR, 4, QStringLiteral("2,5")},
                                                   {RO, 3, QStringLiteral("1")},
                                                   {RR, 6, QStringLiteral("4")}};
    auto digita = [](TPasta& p, int c, int r, const char* texto) {
        p.escreveGrade(c + p.colunasFixas(), r + 1, QString::fromUtf8(texto));
        p.procedimentoEdicao(c + p.colunasFixas(), r + 1);
    };
    struct Caso {
        const char* nome;
        std::function<void(TPasta&)> depois;
    };
    const std::vector<Caso> casos = {
        {"digitação numa folha", [&](TPasta& p) { digita(p, RR, 3, "7"); }},
        {"digitação de duas folhas do mesmo pai",
         [&](TPasta& p) {
             digita(p, RR, 4, "1");
             digita(p, RR, 3, "-2");
         }},
        {"célula inibida digitada", [&](TPasta& p) { digita(p, RO, 4, "9"); }},
        {"definição como edição",
         [](TPasta& p) { p.defineCelula(RR, 4, QStringLiteral("1"), true); }},
        {"coluna de nomes, depois edição",
         [&](TPasta& p) {
             p.defineMostraNomes(true);
             digita(p, RR, 3, "0");
         }},
        {"valores limpos, depois edição",
         [&](TPasta& p) {
             p.limpaValores();
             digita(p, RR, 3, "3");
         }},
        {"valor anterior restaurado",
         [](TPasta& p) {
             p.restauraCelula(static_cast<std::int8_t>(GradeCelula::Anteriores), RR, 1 + 3,
                              QStringLiteral("8"));
             p.concluiRestauracao();
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto umAUm = carrega(1, QStringLiteral("E"));
        auto lote = carrega(1, QStringLiteral("E"));
        for (const auto& k : lidas) {
            umAUm->defineCelula(k.c, k.r, k.texto, true);
        }
        lote->defineFolhasEmLote(lidas);
        caso.depois(*umAUm);
        caso.depois(*lote);
        EsperaGradesIguais(*lote, *umAUm);
    }
}

TEST_F(PastaTeste, NivelDeContaForaDaFaixaRecusaATabelaNomeandoCampoELinha) {
    // A level near 2^31 used to overflow the level arithmetic of the row list.
    for (const char* nivel : {"2147483647", "-5", "100"}) {
        SCOPED_TRACE(nivel);
        teste::DefineTabela(
            md.cdsPastaItem,
            QStringLiteral("NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_ITEM:integer\t"
                           "NUM_ORDE:integer\tCOD_ITEM_PAI:integer\tNUM_NIVE:integer\t"
                           "COD_EXIB:string:12\tNOM_ITEM:string:200\tNOM_ABRV:string:110\t"
                           "DES_ITEM:string:3000\tNUM_HELP:integer\n"
                           "2006\t6\t3\t1\t1\t\\N\t0\t33000000000\tDESPESAS\t\t\t0\n"
                           "2006\t6\t3\t2\t2\t1\t%1\t33100000000\tPESSOAL\t\t\t0\n")
                .arg(QString::fromLatin1(nivel)));
        try {
            carrega(3, QStringLiteral("E"));
            ADD_FAILURE() << "carregada";
        } catch (const Excecao& e) {
            EXPECT_TRUE(e.mensagem().contains(
                QStringLiteral("o campo NUM_NIVE da linha 2 vale %1, fora da faixa de 0 a 99")
                    .arg(QString::fromLatin1(nivel))))
                << e.mensagem().toStdString();
        }
    }
}
