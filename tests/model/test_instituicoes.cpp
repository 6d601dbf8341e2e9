// Indirect-administration institutions: codes, unique names in any letter case, their
// branches in the tree, and the list that follows the tree.

#include "FixtureDeclaracao.h"

#include "model/InfComplementares.h"
#include "model/Instituicao.h"

#include "support/InteracaoRoteirizada.h"

#include <gtest/gtest.h>

using namespace tavro;
using teste::DeclaracaoMontada;
using teste::FonteRoteirizada;
using teste::InteracaoRoteirizada;

namespace {

// Holds a built declaration, a scripted interaction and a scripted dialog source. SetUp records
// every node the tree asks to select, so tests can check which node ends up selected after an
// operation.
class InstituicoesTeste : public ::testing::Test {
protected:
    void SetUp() override {
        d.arvore().observa([this](const EventoArvore& e) {
            if (e.tipo == EventoArvore::Selecionar) {
                selecionados.push_back(e.nodo);
            }
        });
    }

    // Names of the institutions in list order, the order the checks below compare against.
    QStringList nomes() const {
        QStringList r;
        for (int i = 0; i < d.declaracao->instituicoes().quantidade(); ++i) {
            r << d.declaracao->instituicoes().instituicao(i)->nome();
        }
        return r;
    }

    // The captions of the nodes under "Administração Indireta".
    QStringList ramoIndireto() {
        QStringList r;
        TArvore& a = d.arvore();
        // The indirect branch lies strictly between the "Administração Indireta" node and the
        // demonstrative node. Walking that range yields each institution and its folders as
        // "level:caption".
        for (int i = a.posicaoIndireta() + 1; i < a.posicaoDemonstrativo(); ++i) {
            r << QStringLiteral("%1:%2").arg(a.nodo(i)->nivel()).arg(a.nodo(i)->rotulo());
        }
        return r;
    }

    DeclaracaoMontada d;
    InteracaoRoteirizada interacao;
    FonteRoteirizada fonte;
    std::vector<const TNodo*> selecionados;
};

}  // namespace

// A new code is one above the highest in use, and at least 2 on an empty list. With 2, 5 and 3 in
// use, the next code is 6.
TEST_F(InstituicoesTeste, CodigoNovoEUmAMaisQueOMaiorEmUsoENoMinimoDois) {
    EXPECT_EQ(d.lista().proximoCodigo(), 2);
    d.instituicao(QStringLiteral("A"), 2);
    d.instituicao(QStringLiteral("B"), 5);
    d.instituicao(QStringLiteral("C"), 3);
    EXPECT_EQ(d.lista().proximoCodigo(), 6);

    // The source answers the name dialog once with "Nova". AdicionaInstituicao then creates a
    // level-2 institution of kind "I", shows a status text while its folders are built, marks the
    // declaration changed and selects the new node.
    fonte.responde(QStringLiteral("Nova"));
    TInstituicao* nova = AdicionaInstituicao(d.declaracao->contextoInstituicoes(), fonte);
    ASSERT_NE(nova, nullptr);
    EXPECT_EQ(nova->codigo(), 6);
    EXPECT_EQ(nova->nivel(), 2);
    EXPECT_EQ(nova->tipoInstituicao(), QStringLiteral("I"));
    EXPECT_EQ(nova->linhaExportacao(), QStringLiteral("I;6;11222333000181;Nova"));
    ASSERT_EQ(fonte.pedidos.size(), 1u);
    EXPECT_EQ(fonte.pedidos[0].titulo,
              QStringLiteral("Nova Instituição de Administração Indireta"));
    EXPECT_TRUE(fonte.pedidos[0].vazio);
    EXPECT_EQ(interacao.status(), QStringList{QStringLiteral("Inicializando planilhas...")});
    EXPECT_TRUE(d.declaracao->dadosAlterados());
    EXPECT_EQ(selecionados.back(), nova);
    // The new branch is the last child of "Administração Indireta", with its own folders.
    EXPECT_EQ(nomes(), (QStringList{"A", "B", "C", "Nova"}));
    // The three institutions already present take four lines each, the institution and its three
    // folders, so the new branch starts at index 12 of the indirect range.
    EXPECT_EQ(ramoIndireto().mid(12),
              (QStringList{"2:Nova", "3:Receitas", "3:361 - Ensino Fundamental",
                           "3:Informações Complementares"}));
}

// A name equal to an existing one apart from letter case is refused with an information message.
// The dialog reopens holding what was typed, and the second answer is accepted with code 3, one
// above the 2 in use.
TEST_F(InstituicoesTeste, NomeRepetidoEmOutraCaixaERecusadoEODialogoVoltaComOQueFoiDigitado) {
    d.instituicao(QStringLiteral("Fundação Educar"), 2);
    fonte.responde(QStringLiteral("FUNDAÇÃO EDUCAR")).responde(QStringLiteral("Autarquia"));
    interacao.esperaMensagem(
        Icone::Informacao,
        QStringLiteral(
            "Já existe instituição de administração indireta cadastrada com este nome."));
    TInstituicao* nova = AdicionaInstituicao(d.declaracao->contextoInstituicoes(), fonte);
    ASSERT_NE(nova, nullptr);
    EXPECT_EQ(nova->codigo(), 3);
    ASSERT_EQ(fonte.pedidos.size(), 2u);
    EXPECT_EQ(fonte.pedidos[1].nomeInicial, QStringLiteral("FUNDAÇÃO EDUCAR"));
    EXPECT_EQ(nomes(), (QStringList{"Fundação Educar", "Autarquia"}));

    // Cancelling adds nothing and changes nothing.
    d.declaracao->defineDadosAlterados(false);
    // cancela makes the next dialog request come back cancelled. AdicionaInstituicao then returns
    // null, leaving the list at two names and the changed flag false.
    fonte.cancela();
    EXPECT_EQ(AdicionaInstituicao(d.declaracao->contextoInstituicoes(), fonte), nullptr);
    EXPECT_EQ(nomes().size(), 2);
    EXPECT_FALSE(d.declaracao->dadosAlterados());
}

// Renaming an institution to its own name in another case is accepted. The code is kept, the tree
// caption follows the new name, and the CNPJ takes the answered value.
TEST_F(InstituicoesTeste, RenomearParaOProprioNomeEmOutraCaixaEAceitoEOutroNomeEmUsoNao) {
    TInstituicao* a = d.instituicao(QStringLiteral("Fundação Educar"), 4);
    d.instituicao(QStringLiteral("Autarquia"), 7);
    const TNodo* indireta = d.arvore().nodo(d.arvore().posicaoIndireta());

    fonte.responde(QStringLiteral("FUNDAÇÃO EDUCAR"), QStringLiteral("99888777000160"));
    ASSERT_TRUE(EditaInstituicao(d.declaracao->contextoInstituicoes(), fonte, *a));
    EXPECT_EQ(a->nome(), QStringLiteral("FUNDAÇÃO EDUCAR"));
    EXPECT_EQ(a->rotulo(), QStringLiteral("FUNDAÇÃO EDUCAR"));  // the tree's caption
    EXPECT_EQ(a->cnpj(), QStringLiteral("99888777000160"));
    EXPECT_EQ(a->codigo(), 4);  // kept
    EXPECT_EQ(fonte.pedidos[0].titulo,
              QStringLiteral("Editando Instituição de Administração Indireta"));
    EXPECT_EQ(fonte.pedidos[0].nomeInicial, QStringLiteral("Fundação Educar"));
    EXPECT_TRUE(d.declaracao->dadosAlterados());
    // "Administração Indireta" expanded, then the node selected before (itself by default).
    ASSERT_GE(selecionados.size(), 2u);
    EXPECT_EQ(selecionados[selecionados.size() - 2], indireta);
    EXPECT_EQ(selecionados.back(), a);

    // Another institution's name, in any case, is refused; the dialog is filled again from the
    // stored institution; cancelling leaves it as it was.
    fonte.pedidos.clear();
    // Two answers are queued. "autarquia" clashes with "Autarquia" and is refused with a message,
    // and the reopened dialog is then cancelled, so EditaInstituicao returns false and the name
    // stays as stored.
    fonte.responde(QStringLiteral("autarquia")).cancela();
    interacao.esperaMensagem(Icone::Informacao, QStringLiteral("Já existe instituição"));
    EXPECT_FALSE(EditaInstituicao(d.declaracao->contextoInstituicoes(), fonte, *a, indireta));
    ASSERT_EQ(fonte.pedidos.size(), 2u);
    EXPECT_EQ(fonte.pedidos[1].nomeInicial, QStringLiteral("FUNDAÇÃO EDUCAR"));
    EXPECT_EQ(a->nome(), QStringLiteral("FUNDAÇÃO EDUCAR"));
}

// Answering No leaves the tree, the list and the changed flag untouched. Answering Yes removes the
// institution's node and its three folders, four nodes in all, selects "Administração Indireta"
// and marks the declaration changed.
TEST_F(InstituicoesTeste, ExcluirAUnicaDeixaAIndiretaSemFilhos) {
    TInstituicao* a = d.instituicao(QStringLiteral("Única"), 2);
    const int antes = d.arvore().quantidade();
    interacao.esperaPergunta(QStringLiteral("Deseja realmente excluir a instituição selecionada?"),
                             Resposta::Nao);
    EXPECT_FALSE(ExcluiInstituicao(d.declaracao->contextoInstituicoes(), *a));
    EXPECT_EQ(d.arvore().quantidade(), antes);
    EXPECT_FALSE(d.declaracao->dadosAlterados());

    interacao.esperaPergunta(QStringLiteral("Deseja realmente excluir"), Resposta::Sim);
    EXPECT_TRUE(ExcluiInstituicao(d.declaracao->contextoInstituicoes(), *a));
    EXPECT_EQ(d.lista().quantidade(), 0);
    EXPECT_TRUE(ramoIndireto().isEmpty());
    EXPECT_FALSE(d.arvore().temFilhos(d.arvore().posicaoIndireta()));
    EXPECT_EQ(d.arvore().quantidade(), antes - 4);
    EXPECT_EQ(selecionados.back(), d.arvore().nodo(d.arvore().posicaoIndireta()));
    EXPECT_TRUE(d.declaracao->dadosAlterados());
}

// Each institution gets its own folder objects, reached by indexes 11 and 14 under its node. A
// value in A's row 2 reaches A's row 0 total only, and B's cells stay zero.
TEST_F(InstituicoesTeste, CadaInstituicaoTemAsSuasPastas) {
    TInstituicao* a = d.instituicao(QStringLiteral("A"), 2);
    TInstituicao* b = d.instituicao(QStringLiteral("B"), 3);
    TPasta& receitaA = d.pasta(11, d.arvore().posicao(a));
    TPasta& receitaB = d.pasta(11, d.arvore().posicao(b));
    ASSERT_NE(&receitaA, &receitaB);
    receitaA.defineCelula(1, 2, QStringLiteral("100,00"), true);
    EXPECT_EQ(receitaA.celula(1, 0), 100.0);
    EXPECT_EQ(receitaB.celula(1, 2), 0.0);
    EXPECT_EQ(receitaB.celula(1, 0), 0.0);
    EXPECT_TRUE(d.declaracao->dadosAlterados()) << "the new folders notify the declaration";
    // Their supplementary tables too.
    TPasta& infA = d.pasta(14, d.arvore().posicao(a));
    TPasta& infB = d.pasta(14, d.arvore().posicao(b));
    ASSERT_NE(infA.infComplementares(), nullptr);
    // With the trailing true this counts as a typed edit. temValores turns true only for A's
    // folder, whose table 1 is one of the tables it looks at.
    infA.defineTextoInfComp(1, 1, 1, QStringLiteral("5"), true);
    EXPECT_TRUE(infA.temValores());
    EXPECT_FALSE(infB.temValores());
    EXPECT_EQ(infB.infComplementares()->texto(1, 1, 1), QString());

    // Removing A's branch leaves B's untouched.
    interacao.esperaPergunta(QStringLiteral("Deseja realmente excluir"), Resposta::Sim);
    ExcluiInstituicao(d.declaracao->contextoInstituicoes(), *a);
    EXPECT_EQ(ramoIndireto(), (QStringList{"2:B", "3:Receitas", "3:361 - Ensino Fundamental",
                                           "3:Informações Complementares"}));
}

// Removing the indirect part or restarting the tree frees the institutions' nodes, and the list
// must drop them as well. The list notifies its observers at least twice here, once per
// institution removed.
TEST_F(InstituicoesTeste, AListaNuncaGuardaUmaInstituicaoLiberadaPelaArvore) {
    d.instituicao(QStringLiteral("A"), 2);
    d.instituicao(QStringLiteral("B"), 3);
    int avisos = 0;
    d.lista().observa([&] { ++avisos; });
    // Opening a file drops the indirect part; a new declaration resets the tree.
    d.arvore().removeParteIndireta(false);
    EXPECT_EQ(d.lista().quantidade(), 0);
    EXPECT_GE(avisos, 2);
    d.instituicao(QStringLiteral("C"), 2);
    d.arvore().reinicia(2006, 6);
    EXPECT_EQ(d.lista().quantidade(), 0);
}

// esvazia(true) empties the list and also removes the institutions' branches from the tree.
TEST_F(InstituicoesTeste, EsvaziarLiberandoRemoveOsRamos) {
    d.instituicao(QStringLiteral("A"), 2);
    d.instituicao(QStringLiteral("B"), 3);
    d.lista().esvazia(true);
    EXPECT_EQ(d.lista().quantidade(), 0);
    EXPECT_TRUE(ramoIndireto().isEmpty());
}

// In a declaration built without the indirect node, AdicionaInstituicao returns null before any
// dialog is requested.
TEST(InstituicoesSemIndireta, NaoSeAdicionaSemONodoDeAdministracaoIndireta) {
    DeclaracaoMontada d(false);
    FonteRoteirizada fonte;
    fonte.responde(QStringLiteral("A"));
    EXPECT_EQ(AdicionaInstituicao(d.declaracao->contextoInstituicoes(), fonte), nullptr);
    EXPECT_TRUE(fonte.pedidos.empty()) << "nothing is asked";
}

// atribui copies the name, code, CNPJ, contact fields and kind. TituloGrupoInstituicao picks its
// text from the kind: "D" gives the direct-administration title and "I" the indirect one.
TEST(Instituicao, AtribuiCopiaOsDadosEOTituloDoGrupoSegueOTipo) {
    TInstituicao origem(QStringLiteral("Escola"));
    origem.defineCodigo(9);
    origem.defineCnpj(QStringLiteral("11222333000181"));
    origem.defineResponsavel(QStringLiteral("José"));
    origem.defineTelefone(QStringLiteral("6233334444"));
    origem.defineEmail(QStringLiteral("a@b.c"));
    origem.defineTipoInstituicao(QStringLiteral("D"));
    TInstituicao copia;
    copia.atribui(origem);
    EXPECT_EQ(copia.nome(), QStringLiteral("Escola"));
    EXPECT_EQ(copia.codigo(), 9);
    EXPECT_EQ(copia.cnpj(), origem.cnpj());
    EXPECT_EQ(copia.responsavel(), origem.responsavel());
    EXPECT_EQ(copia.telefone(), origem.telefone());
    EXPECT_EQ(copia.email(), origem.email());
    EXPECT_EQ(TituloGrupoInstituicao(copia), QStringLiteral("Instituição de administração direta"));
    copia.defineTipoInstituicao(QStringLiteral("I"));
    EXPECT_EQ(TituloGrupoInstituicao(copia),
              QStringLiteral("Instituição de administração indireta"));
}
