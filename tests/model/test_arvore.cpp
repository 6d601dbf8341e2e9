// The folder tree: skeleton, branches from the metadata, positions, refusals and removals.

#include "MetadadosTeste.h"

#include "base/Log.h"
#include "model/Arvore.h"
#include "model/Pasta.h"

#include "support/InteracaoRoteirizada.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tavro;

namespace {

// The fixture fills the shared test metadata and listens to the tree, counting rebuild events and
// keeping, in order, the nodes reported as having changed values.
class ArvoreTeste : public ::testing::Test {
protected:
    void SetUp() override {
        teste::PreencheMetadados(md);
        arvore.observa([this](const EventoArvore& e) {
            if (e.tipo == EventoArvore::Reconstruir) {
                ++reconstrucoes;
            } else if (e.tipo == EventoArvore::ValoresAlterados) {
                comValores.push_back(e.nodo);
            }
        });
    }

    // A new declaration as the opening screen builds it.
    void novaDeclaracao(bool comIndireta, int ano = 2006) {
        arvore.reinicia(ano, 6);
        arvore.constroiEsqueleto(comIndireta);
        // The counter is reset after the skeleton, so only rebuilds caused by the batch load are
        // counted.
        reconstrucoes = 0;
        arvore.defineAtualizacaoAutomatica(false);
        arvore.carregaPastas(QStringLiteral("D"), 1);
        // The "A" folders are loaded after the node that is currently last, which is the limits
        // node in 2006. The expected labels place them at level 1 after it.
        arvore.carregaPastas(QStringLiteral("A"), arvore.quantidade() - 1);
        arvore.defineAtualizacaoAutomatica(true);
    }

    // An institution stand-in (kind 4, level 2) with its copy of the "I" folders.
    int adicionaInstituicao(const QString& nome) {
        arvore.defineAtualizacaoAutomatica(false);
        // Institutions go in at the demonstrative's position, so they land before it, at the end
        // of the indirect part. The position they take is returned.
        const int posicao = arvore.insere(arvore.posicaoDemonstrativo(),
                                          std::make_unique<TNodo>(NodoInstituicao, nome, 2));
        arvore.carregaPastas(QStringLiteral("I"), posicao);
        arvore.defineAtualizacaoAutomatica(true);
        return posicao;
    }

    QStringList rotulos() const {
        QStringList r;
        for (int i = 0; i < arvore.quantidade(); ++i) {
            // Each entry is "level:label", e.g. "1:Administração Direta".
            r << QStringLiteral("%1:%2").arg(arvore.nodo(i)->nivel()).arg(arvore.nodo(i)->rotulo());
        }
        return r;
    }

    TdtmClassesCDS md;
    // The members are built in declaration order, so md must stay above arvore, which is
    // constructed from it.
    TArvore arvore{md};
    int reconstrucoes = 0;
    std::vector<const TNodo*> comValores;
};

const QString Justificativa =
    QStringLiteral("Justificativa para o Cumprimento dos Limites Constitucionais");
const QString Demonstrativo =
    QStringLiteral("Demonstrativo da Função Educação (Administração Direta e Indireta)");

}  // namespace

TEST_F(ArvoreTeste, EsqueletoPorAnoEComOuSemIndireta) {
    struct Caso {
        int ano;
        bool indireta;
        QStringList rotulos;
        int limite;
    } casos[] = {
        {2006,
         true,
         {"0:Dados Gerais", "1:Administração Direta", "1:Administração Indireta",
          "1:" + Demonstrativo, "1:" + Justificativa},
         NodoJustificativaLimites},
        {2009,
         false,
         {"0:Dados Gerais", "1:Administração Direta", "1:" + Demonstrativo,
          "1:Declaração de Responsabilidade"},
         NodoDeclaracaoResponsabilidade},
    };
    // The last skeleton node depends on the year: the justification node in 2006 and the
    // responsibility declaration in 2009.
    for (const Caso& c : casos) {
        arvore.reinicia(c.ano, 6);
        arvore.constroiEsqueleto(c.indireta);
        EXPECT_EQ(rotulos(), c.rotulos);
        const int demonstrativo = c.indireta ? 3 : 2;
        EXPECT_EQ(arvore.posicaoDemonstrativo(), demonstrativo);
        // Without the indirect node, the indirect position is the demonstrative's own position.
        // That is the place where the node would be inserted.
        EXPECT_EQ(arvore.posicaoIndireta(), c.indireta ? 2 : demonstrativo);
        EXPECT_EQ(arvore.temNodoIndireta(), c.indireta);
        // The limits node always comes right after the demonstrative.
        EXPECT_EQ(arvore.posicaoLimites(), demonstrativo + 1);
        EXPECT_EQ(arvore.nodo(arvore.posicaoLimites())->tipo(), c.limite);
        EXPECT_EQ(arvore.nodo(arvore.posicaoDemonstrativo())->tipo(), NodoDemonstrativo);
    }
}

TEST_F(ArvoreTeste, NovaDeclaracaoCarregaRamosEmOrdem) {
    novaDeclaracao(true);
    EXPECT_EQ(rotulos(),
              (QStringList{"0:Dados Gerais", "1:Administração Direta", "2:Receitas",
                           "2:Despesas com Educação", "3:361 - Ensino Fundamental", "2:Informações",
                           "1:Administração Indireta", "1:" + Demonstrativo, "1:" + Justificativa,
                           "1:Receita Consolidada", "1:Despesa Consolidada"}));
    // With the direct folders at 2 to 5, the indirect node moves from 2 to 6, and the positions
    // after it shift by the same four.
    EXPECT_EQ(arvore.posicaoIndireta(), 6);
    EXPECT_EQ(arvore.posicaoDemonstrativo(), 7);
    EXPECT_EQ(arvore.posicaoLimites(), 8);
    EXPECT_FALSE(arvore.alterada());  // cleared after loading a branch
    // The view was rebuilt once for the whole batch.
    EXPECT_EQ(reconstrucoes, 1);

    const TPasta* receitas = arvore.pasta(2);
    ASSERT_NE(receitas, nullptr);
    EXPECT_EQ(receitas->ano(), 2006);
    EXPECT_EQ(receitas->periodo(), 6);
    EXPECT_EQ(receitas->aviso(), QStringLiteral("Aviso"));
    EXPECT_EQ(arvore.pasta(3)->grupo(), -1);      // null group
    EXPECT_FALSE(arvore.pasta(2)->carregada());   // folders load when first used
    EXPECT_TRUE(arvore.pasta(5)->mostraNomes());  // kind "N"
    // pasta() returns null for nodes that are not folders, such as "Dados Gerais".
    EXPECT_EQ(arvore.pasta(0), nullptr);
    // Node 4 is level 3 under the level-2 node 3, so node 3 has children. Node 4 has none, because
    // the next node is back at level 2.
    EXPECT_TRUE(arvore.temFilhos(3));
    EXPECT_FALSE(arvore.temFilhos(4));
    EXPECT_EQ(arvore.pai(arvore.nodo(4)), arvore.nodo(3));
    EXPECT_EQ(arvore.pai(arvore.nodo(0)), nullptr);
    EXPECT_EQ(arvore.pastaConsolidadaReceita(), arvore.pasta(9));
    EXPECT_EQ(arvore.pastaConsolidadaDespesa(), arvore.pasta(10));

    // A folder loads from the tree's metadata; edits of the folders the user types into ("E",
    // "N", "I") reach the main window.
    int avisos = 0;
    arvore.instalaNotificacoes([&](TPasta&) { ++avisos; });
    teste::InteracaoRoteirizada roteiro;
    // Loading folder 2 from the test metadata raises the repeated-accumulator error once. The
    // script expects it and answers it.
    roteiro.esperaMensagem(Icone::Erro, QStringLiteral("Este acumulador já existe na pasta!"));
    TPasta& pasta = *arvore.pasta(2);
    pasta.carrega();
    pasta.defineCelula(1, 3, QStringLiteral("5,00"), true);
    arvore.pasta(5)->carrega();
    arvore.pasta(5)->defineCelula(0, 1, QStringLiteral("1,00"), true);
    // One notice per edit, one in folder 2 and one in folder 5, in the same order as the value
    // events.
    EXPECT_EQ(avisos, 2);
    EXPECT_EQ(comValores, (std::vector<const TNodo*>{&pasta, arvore.pasta(5)}));
}

TEST_F(ArvoreTeste, InserirAntesDoDemonstrativoDeslocaPosicoes) {
    arvore.reinicia(2006, 6);
    arvore.constroiEsqueleto(false);  // indirect = demonstrative = 2, limits 3
    // As a child of "Administração Direta": level 2.
    EXPECT_EQ(arvore.insere(2, std::make_unique<TPasta>(), true), 2);
    EXPECT_EQ(arvore.nodo(2)->nivel(), 2);
    EXPECT_EQ(arvore.posicaoIndireta(), 3);
    EXPECT_EQ(arvore.posicaoDemonstrativo(), 3);
    EXPECT_EQ(arvore.posicaoLimites(), 4);
    EXPECT_TRUE(arvore.alterada());
    // After them: nothing moves.
    EXPECT_EQ(arvore.adiciona(std::make_unique<TNodo>(NodoInstituicao, QString(), 1)), 5);
    EXPECT_EQ(arvore.posicaoDemonstrativo(), 3);
    EXPECT_EQ(arvore.posicaoLimites(), 4);
    // Between the demonstrative and the limits node: only the limits position follows.
    arvore.insere(4, std::make_unique<TNodo>(NodoInstituicao, QString(), 1));
    EXPECT_EQ(arvore.posicaoDemonstrativo(), 3);
    EXPECT_EQ(arvore.posicaoLimites(), 5);
    EXPECT_EQ(arvore.nodo(5)->tipo(), NodoJustificativaLimites);
}

namespace {

// The test compares counts taken before and after, so lines already in the log do not matter. An
// unreadable log counts as 0.
int LinhasNivelMaximo() {
    QFile log(ArquivoLog());
    if (!log.open(QIODevice::ReadOnly)) {
        return 0;
    }
    return static_cast<int>(
        QString::fromLatin1(log.readAll())
            .count(QStringLiteral(";Inserção de subpasta atingiu o nível máximo.")));
}

}  // namespace

TEST_F(ArvoreTeste, NivelDezERecusadoComLinhaNoLog) {
    const int linhasAntes = LinhasNivelMaximo();
    arvore.reinicia(2006, 6);
    arvore.constroiEsqueleto(true);
    // The level-9 node at 2 is the would-be parent for the second refusal below.
    arvore.insere(2, std::make_unique<TNodo>(NodoInstituicao, QStringLiteral("nove"), 9));
    // The flag is cleared so that the refusals can be shown not to set it.
    arvore.defineAlterada(false);
    const QStringList antes = rotulos();
    const int indireta = arvore.posicaoIndireta();
    const int demonstrativo = arvore.posicaoDemonstrativo();
    const int limites = arvore.posicaoLimites();

    // Explicitly 10, and -1 as a child of a level-9 node.
    EXPECT_EQ(arvore.insere(2, std::make_unique<TNodo>(NodoInstituicao, QStringLiteral("dez"), 10)),
              -1);
    // The parent is node 2, the level-9 node, so the child would be at level 10.
    EXPECT_EQ(arvore.insere(3, std::make_unique<TPasta>(), true), -1);
    EXPECT_EQ(rotulos(), antes);
    EXPECT_EQ(arvore.posicaoIndireta(), indireta);
    EXPECT_EQ(arvore.posicaoDemonstrativo(), demonstrativo);
    EXPECT_EQ(arvore.posicaoLimites(), limites);
    EXPECT_FALSE(arvore.alterada());
    // Each refused insertion writes one log line.
    EXPECT_EQ(LinhasNivelMaximo() - linhasAntes, 2);
}

TEST_F(ArvoreTeste, RemoverInstituicaoLevaSoOSeuRamo) {
    novaDeclaracao(true);
    const int a = adicionaInstituicao(QStringLiteral("Fundação A"));
    const int b = adicionaInstituicao(QStringLiteral("Autarquia B"));
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 10);  // after A and its two folders
    EXPECT_EQ(arvore.posicaoDemonstrativo(), 13);
    TPasta& receitasB = *arvore.pasta(11);
    ASSERT_EQ(receitasB.nome(), QStringLiteral("Receitas"));
    receitasB.carrega();
    receitasB.defineCelula(0, 1, QStringLiteral("50,00"), true);

    arvore.remove(a);
    // A and its two folders are removed, leaving the 11 nodes of the declaration plus B and its
    // two folders.
    EXPECT_EQ(arvore.quantidade(), 11 + 3);
    EXPECT_EQ(arvore.nodo(7)->rotulo(), QStringLiteral("Autarquia B"));
    // B's revenue folder is the same object, moved from 11 to 8, and it keeps its typed value.
    EXPECT_EQ(arvore.pasta(8), &receitasB);
    EXPECT_EQ(receitasB.celulaTexto(0, 0), QStringLiteral("50,00"));
    EXPECT_EQ(arvore.posicaoIndireta(), 6);
    EXPECT_EQ(arvore.posicaoDemonstrativo(), 10);
    EXPECT_EQ(arvore.posicaoLimites(), 11);
    EXPECT_TRUE(arvore.alterada());

    // Opening a file that has no indirect administration drops the whole part.
    arvore.removeParteIndireta(true);
    EXPECT_FALSE(arvore.temNodoIndireta());
    EXPECT_EQ(arvore.posicaoIndireta(), 6);
    EXPECT_EQ(arvore.posicaoDemonstrativo(), 6);
    EXPECT_EQ(arvore.nodo(6)->tipo(), NodoDemonstrativo);
    EXPECT_EQ(arvore.quantidade(), 10);
    EXPECT_NE(arvore.pastaConsolidadaReceita(), nullptr);  // the "A" folders stay
    // And one that has it puts the node back.
    arvore.insereNodoIndireta();
    EXPECT_EQ(arvore.posicaoIndireta(), 6);
    EXPECT_EQ(arvore.posicaoDemonstrativo(), 7);
    EXPECT_EQ(arvore.nodo(6)->tipo(), NodoAdministracaoIndireta);
}

TEST_F(ArvoreTeste, RemoverParteIndiretaMantemONodoQuandoPedido) {
    novaDeclaracao(true);
    adicionaInstituicao(QStringLiteral("A"));
    adicionaInstituicao(QStringLiteral("B"));
    // With false, only the institutions are removed; the indirect node stays, now without
    // children.
    arvore.removeParteIndireta(false);
    EXPECT_EQ(arvore.quantidade(), 11);
    EXPECT_EQ(arvore.posicaoIndireta(), 6);
    EXPECT_EQ(arvore.posicaoDemonstrativo(), 7);
    EXPECT_FALSE(arvore.temFilhos(6));
}

TEST_F(ArvoreTeste, ReiniciarLiberaTudo) {
    novaDeclaracao(true);
    // Restarting drops every node and resets the positions to 0, even with the same year and
    // period.
    arvore.reinicia(2006, 6);
    EXPECT_EQ(arvore.quantidade(), 0);
    EXPECT_EQ(arvore.posicaoDemonstrativo(), 0);
    EXPECT_EQ(arvore.pastaConsolidadaReceita(), nullptr);
    EXPECT_EQ(arvore.nodo(0), nullptr);
}
