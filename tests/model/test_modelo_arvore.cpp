// The tree's item model: hidden consolidated folders, bold folders with values and bold groups
// above them, tooltips, one rebuild per batch.

#include "DeclaracaoTeste.h"
#include "MetadadosTeste.h"

#include "model/Arvore.h"
#include "model/Pasta.h"
#include "model/ui/ModeloArvore.h"

#include <QFont>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tavro;

namespace {

int Entradas(const QAbstractItemModel& m, const QModelIndex& pai = {}) {
    int n = 0;
    for (int i = 0; i < m.rowCount(pai); ++i) {
        n += 1 + Entradas(m, m.index(i, 0, pai));
    }
    return n;
}

class ModeloArvoreTeste : public ::testing::Test {
protected:
    void SetUp() override {
        teste::PreencheMetadados(md);
        arvore.reinicia(2006, 6);
        arvore.constroiEsqueleto(true);
        arvore.defineAtualizacaoAutomatica(false);
        arvore.carregaPastas(QStringLiteral("D"), 1);
        arvore.carregaPastas(QStringLiteral("A"), arvore.quantidade() - 1);
        arvore.defineAtualizacaoAutomatica(true);
    }

    TdtmClassesCDS md;
    TArvore arvore{md};
};

}  // namespace

TEST_F(ModeloArvoreTeste, ConsolidadasSoAparecemQuandoPedidas) {
    ModeloArvore modelo(arvore);
    ASSERT_EQ(arvore.quantidade(), 11);
    EXPECT_EQ(Entradas(modelo), 11 - 2);  // the two trailing "C" folders are hidden
    // "Dados Gerais" is the only root; the rest hangs below it by level.
    ASSERT_EQ(modelo.rowCount(), 1);
    const QModelIndex raiz = modelo.index(0, 0);
    EXPECT_EQ(modelo.data(raiz).toString(), QStringLiteral("Dados Gerais"));
    EXPECT_EQ(modelo.rowCount(raiz), 4);  // direct, indirect, demonstrative, limits
    const QModelIndex direta = modelo.index(0, 0, raiz);
    EXPECT_EQ(modelo.rowCount(direta), 3);
    const QModelIndex ensino = modelo.index(0, 0, modelo.index(1, 0, direta));
    EXPECT_EQ(modelo.data(ensino).toString(), QStringLiteral("361 - Ensino Fundamental"));
    EXPECT_EQ(modelo.parent(ensino), modelo.index(1, 0, direta));
    // A view entry maps to its list position and back.
    EXPECT_EQ(modelo.posicao(ensino), 4);
    EXPECT_EQ(modelo.indicePosicao(4), ensino);
    EXPECT_FALSE(modelo.indicePosicao(9).isValid());

    arvore.defineMostraConsolidadas(true);
    EXPECT_EQ(Entradas(modelo), 11);
    EXPECT_EQ(modelo.posicao(modelo.indicePosicao(10)), 10);
}

TEST_F(ModeloArvoreTeste, PastaComValoresEmNegrito) {
    ModeloArvore modelo(arvore);
    QSignalSpy alteracoes(&modelo, &QAbstractItemModel::dataChanged);
    TPasta& informacoes = *arvore.pasta(5);  // kind "N", no repeated accumulators
    informacoes.carrega();
    const QModelIndex i = modelo.indicePosicao(5);
    EXPECT_FALSE(modelo.data(i, Qt::FontRole).isValid());
    informacoes.defineCelula(0, 1, QStringLiteral("3,00"), true);
    // The folder, then the administration above it.
    ASSERT_EQ(alteracoes.count(), 2);
    EXPECT_EQ(alteracoes.at(0).at(0).value<QModelIndex>(), i);
    EXPECT_TRUE(modelo.data(i, Qt::FontRole).value<QFont>().bold());
    informacoes.limpaValores();
    EXPECT_FALSE(modelo.data(i, Qt::FontRole).isValid());
}

TEST(ModeloArvoreGrupos, GrupoEmNegritoEnquantoAlgoAbaixoTemValores) {
    // 0 Dados Gerais, 1 Direta, 2 Receitas, 3 Despesas com Educação (group), 4 361 (group),
    // 5 366, 6 Outras Despesas, 7 Receitas Diversas, 8 Informações Complementares.
    TdtmClassesCDS md;
    teste::PreencheMetadadosDeclaracao(md);
    TArvore arvore(md);
    arvore.reinicia(2006, 6);
    arvore.constroiEsqueleto(false);
    arvore.carregaPastas(QStringLiteral("D"), 1);
    ModeloArvore modelo(arvore);
    auto negritos = [&] {
        QList<int> r;
        for (int p = 0; p <= 8; ++p) {
            if (modelo.data(modelo.indicePosicao(p), Qt::FontRole).value<QFont>().bold()) {
                r << p;
            }
        }
        return r;
    };
    TPasta& eja = *arvore.pasta(5);
    TPasta& receitas = *arvore.pasta(2);
    eja.carrega();
    receitas.carrega();
    EXPECT_EQ(negritos(), QList<int>{});

    eja.defineCelula(1, 2, QStringLiteral("10"), true);
    // The folder, its two groups and the administration; never the root, nor a sibling.
    EXPECT_EQ(negritos(), (QList<int>{1, 3, 4, 5}));
    receitas.defineCelula(1, 2, QStringLiteral("3"), true);
    EXPECT_EQ(negritos(), (QList<int>{1, 2, 3, 4, 5}));
    eja.limpaValores();
    EXPECT_EQ(negritos(), (QList<int>{1, 2})) << "the direct administration still holds data";
    receitas.limpaValores();
    EXPECT_EQ(negritos(), QList<int>{});

    // A rebuilt picture (an opened file) starts with the groups right.
    eja.defineCelula(1, 2, QStringLiteral("10"), true);
    ModeloArvore outro(arvore);
    for (int p : {1, 3, 4, 5}) {
        EXPECT_TRUE(outro.data(outro.indicePosicao(p), Qt::FontRole).value<QFont>().bold()) << p;
    }
    EXPECT_FALSE(outro.data(outro.indicePosicao(0), Qt::FontRole).isValid());
}

TEST_F(ModeloArvoreTeste, DicaMostraALegendaInteira) {
    ModeloArvore modelo(arvore);
    for (int p = 0; p < 9; ++p) {
        const QModelIndex i = modelo.indicePosicao(p);
        EXPECT_EQ(modelo.data(i, Qt::ToolTipRole).toString(), arvore.nodo(p)->rotulo()) << p;
    }
}

TEST_F(ModeloArvoreTeste, ReconstroiUmaVezPorLote) {
    ModeloArvore modelo(arvore);
    QSignalSpy resets(&modelo, &QAbstractItemModel::modelReset);
    arvore.defineAtualizacaoAutomatica(false);
    const int instituicao =
        arvore.insere(arvore.posicaoDemonstrativo(),
                      std::make_unique<TNodo>(NodoInstituicao, QStringLiteral("Fundação"), 2));
    arvore.carregaPastas(QStringLiteral("I"), instituicao);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(Entradas(modelo), 9);  // still the last picture
    arvore.defineAtualizacaoAutomatica(true);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(Entradas(modelo), 12);
    // Outside a batch every change rebuilds at once.
    arvore.remove(instituicao);
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(Entradas(modelo), 9);

    QSignalSpy selecoes(&modelo, &ModeloArvore::selecaoPedida);
    arvore.seleciona(arvore.nodo(2));
    ASSERT_EQ(selecoes.count(), 1);
    EXPECT_EQ(modelo.posicao(selecoes.at(0).at(0).value<QModelIndex>()), 2);
}
