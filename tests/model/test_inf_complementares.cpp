// The supplementary-information tables of kind "I" folders: layout by class and year, cell
// operations, has-values (tables 1 to 5 only) and their life with the folder.

#include "model/Arvore.h"
#include "model/InfComplementares.h"
#include "model/Metadados.h"
#include "model/Pasta.h"

#include <gtest/gtest.h>

using namespace tavro;

namespace {

// Builds a folder outside any tree with kind "I", the given class and a year defaulting to 2006.
// The tests read the tables such a folder exposes through infComplementares(), whose titles,
// shapes and labels depend on class and year.
std::unique_ptr<TPasta> PastaInfComp(const QString& classe, int ano = 2006) {
    auto p = std::make_unique<TPasta>();
    p->defineAno(ano);
    p->defineTipoPasta(QStringLiteral("I"));
    p->defineClasse(classe);
    return p;
}

}  // namespace

// Class F gets the FUNDEF title and shows tables 4 and 6. Table 3 has three rows, and the labels
// are built from the folder's year: with 2006, the column headers of table 4 read "Em 31/12/2005"
// and "Em 2006". Table 4's first column is 100 wide and table 6's is 90.
TEST(InfComplementares, ClasseFMostraTabelas4E6ComOsAnosEAsOutrasClassesNao) {
    auto f = PastaInfComp(QStringLiteral("F"));
    const TInfComplementares& t = *f->infComplementares();
    EXPECT_EQ(t.titulo(), QStringLiteral(" FUNDEF"));
    ASSERT_TRUE(t.tabela(4)->visivel);
    EXPECT_EQ(t.texto(4, 0, 0), QStringLiteral("Saldo Financeiro do FUNDEF "));
    EXPECT_EQ(t.texto(4, 1, 0), QStringLiteral("Em 31/12/2005"));
    EXPECT_EQ(t.texto(4, 2, 0), QStringLiteral("Em 2006"));
    EXPECT_EQ(t.texto(4, 0, 1), QStringLiteral("Saldo Financeiro da Conta Bancária do FUNDEF "));
    EXPECT_TRUE(t.tabela(6)->visivel);
    EXPECT_EQ(t.texto(6, 0, 1),
              QStringLiteral("Despesas Vinculadas ao Superávit Financeiro do Ganho e da "
                             "Complementação do FUNDEF do Exercício Anterior "));
    EXPECT_EQ(t.linhas(3), 3);  // two RPPS rows for FUNDEF
    EXPECT_EQ(t.texto(1, 0, 1), QStringLiteral("Fonte: Recursos do FUNDEF - 2006 "));
    EXPECT_EQ(t.texto(5, 0, 1), QStringLiteral("Ensino Fundamental "));
    EXPECT_EQ(t.tabela(4)->larguraColuna1, 100);
    EXPECT_EQ(t.tabela(6)->larguraColuna1, 90);

    // Each other listed class gets its own title and hides tables 4 and 6, while tables 1, 2, 3
    // and 5 stay visible.
    struct Caso {
        const char* classe;
        const char* titulo;
    } casos[] = {{"P", " Despesas Próprias - 361-Ensino Fundamental"},
                 {"M", " Despesas Próprias - 362-Ensino Médio"},
                 {"E", " Despesas Próprias - 365-Educação Infantil"},
                 {"I", " Despesas Próprias - Outras Subfunções"},
                 {"V", " Despesas Vinculadas"}};
    for (const Caso& c : casos) {
        auto p = PastaInfComp(QString::fromLatin1(c.classe));
        const TInfComplementares& o = *p->infComplementares();
        EXPECT_EQ(o.titulo(), QString::fromUtf8(c.titulo));
        EXPECT_FALSE(o.tabela(4)->visivel) << c.classe;
        EXPECT_FALSE(o.tabela(6)->visivel) << c.classe;
        EXPECT_TRUE(o.tabela(1)->visivel && o.tabela(2)->visivel && o.tabela(3)->visivel &&
                    o.tabela(5)->visivel);
    }
}

// Labels must match exactly, trailing blank included. The 2007 class V folder shows that the year
// in a label follows the folder's year: where a 2006 folder reads 2005, it reads 2006.
TEST(InfComplementares, RotulosExatosComBrancosFinais) {
    auto m = PastaInfComp(QStringLiteral("M"));
    const TInfComplementares& t = *m->infComplementares();
    EXPECT_EQ(t.texto(2, 0, 1),
              QStringLiteral("Restos a Pagar de Despesas com MDE - Aplic. Mínima em 2005 "));
    EXPECT_EQ(t.texto(2, 0, 3),
              QStringLiteral("Restos a Pagar de Despesas com MDE - Inscritos em 31/12/2005 "));
    EXPECT_EQ(t.texto(2, 0, 4),
              QStringLiteral("Restos a Pagar de Despesas com MDE - Cancelados em 2006 "));
    EXPECT_EQ(t.texto(1, 0, 1),
              QStringLiteral("Fonte: Impostos (inclusive Transferências Constitucionais e Legais) "
                             "- 2006 "));
    EXPECT_EQ(t.texto(3, 0, 1),
              QStringLiteral("Repasse Patronal ao Regime Próprio de Previdência Social - RPPS"));
    EXPECT_EQ(t.texto(5, 0, 0), QStringLiteral("Compensação de Restos a Pagar Cancelados em 2006"));
    EXPECT_EQ(t.texto(5, 0, 1), QStringLiteral("Manutenção e Desenvolvimento do Ensino "));

    auto v = PastaInfComp(QStringLiteral("V"), 2007);
    EXPECT_EQ(v->infComplementares()->texto(2, 0, 2),
              QStringLiteral("Restos a Pagar - Recursos Vinculados - Aplic. Apurada em 2006 "));
    EXPECT_EQ(v->infComplementares()->texto(3, 1, 0), QStringLiteral("Repasses "));

    // A class outside the list keeps the empty two-by-two shapes; table 2 its bare labels.
    auto o = PastaInfComp(QStringLiteral("O"));
    const TInfComplementares& to = *o->infComplementares();
    EXPECT_EQ(to.titulo(), QString());
    EXPECT_EQ(to.linhas(1), 2);
    EXPECT_EQ(to.colunas(1), 2);
    EXPECT_EQ(to.texto(1, 0, 0), QString());
    EXPECT_EQ(to.texto(2, 0, 1), QStringLiteral("Aplic. Mínima em 2005 "));
}

// Reads outside a table's rows or columns, or on table numbers 0 and 7, give 0.0, an empty text
// and vazio true. A write there is dropped, so table 3 of class P keeps its two rows after a write
// aimed at row 2.
TEST(InfComplementares, CelulasForaDaTabelaLeemZeroEVazioENaoSeEscrevem) {
    auto p = PastaInfComp(QStringLiteral("P"));
    TInfComplementares& t = *p->infComplementares();
    // The folder's defineTextoInfComp writes into the same table object t reads, and "12,5" reads
    // back as 12.5.
    p->defineTextoInfComp(3, 1, 1, QStringLiteral("12,5"));
    EXPECT_EQ(t.valor(3, 1, 1), 12.5);
    EXPECT_EQ(t.valor(3, 1, 2), 0.0);  // two-row table 3 in class P
    EXPECT_EQ(t.texto(3, 1, 2), QString());
    EXPECT_TRUE(t.vazio(3, 1, 2));
    EXPECT_FALSE(t.vazio(3, 1, 1));
    EXPECT_TRUE(t.vazio(1, 2, 1));
    p->defineTextoInfComp(3, 1, 2, QStringLiteral("7"));
    EXPECT_EQ(t.linhas(3), 2);
    EXPECT_EQ(t.tabela(0), nullptr);
    EXPECT_EQ(t.tabela(7), nullptr);
    EXPECT_EQ(t.valor(7, 1, 1), 0.0);
    // defineTexto reports failure with false when the table number has no table.
    EXPECT_FALSE(t.defineTexto(0, 1, 1, QStringLiteral("1")));
    // Row 0 and column 0 hold labels and are read-only, as is row 2, which lies outside class P's
    // table 3. Only value cells inside the table accept typing.
    EXPECT_TRUE(t.somenteLeitura(3, 0, 1));
    EXPECT_TRUE(t.somenteLeitura(3, 1, 0));
    EXPECT_FALSE(t.somenteLeitura(3, 1, 1));
    EXPECT_TRUE(t.somenteLeitura(3, 1, 2));
}

// temValores counts only non-zero values in tables 1 to 5. 500,00 in table 6 and 0,00 in table 5
// leave it false, and 1,00 in table 5 turns it true. The tree then raises one ValoresAlterados
// event for the folder.
TEST(InfComplementares, TemValoresOlhaSoAsTabelas1A5) {
    TdtmClassesCDS md;
    TArvore arvore(md);
    arvore.reinicia(2006, 6);
    std::vector<const TNodo*> negrito;
    arvore.observa([&](const EventoArvore& e) {
        if (e.tipo == EventoArvore::ValoresAlterados) {
            negrito.push_back(e.nodo);
        }
    });
    auto nova = PastaInfComp(QStringLiteral("F"));
    TPasta* p = nova.get();
    arvore.adiciona(std::move(nova));
    int notificacoes = 0;
    p->defineNotificacao([&](TPasta&) { ++notificacoes; });

    // The trailing true marks a typed edit, which calls the folder's notification. The later
    // writes without it do not, so the count stays at 1.
    p->defineTextoInfComp(6, 1, 1, QStringLiteral("500,00"), true);
    EXPECT_FALSE(p->temValores()) << "table 6 is not looked at";
    EXPECT_TRUE(negrito.empty());
    EXPECT_EQ(notificacoes, 1) << "a typed edit notifies";

    p->defineTextoInfComp(5, 1, 1, QStringLiteral("0,00"));
    EXPECT_FALSE(p->temValores());
    p->defineTextoInfComp(5, 1, 1, QStringLiteral("1,00"));
    EXPECT_TRUE(p->temValores());
    EXPECT_EQ(negrito, std::vector<const TNodo*>{p});
    EXPECT_EQ(notificacoes, 1) << "a programmatic write does not";

    // limpaValores empties the values of every table, table 6 included, while the labels stay.
    p->limpaValores();
    EXPECT_FALSE(p->temValores());
    EXPECT_TRUE(p->infComplementares()->vazio(6, 1, 1));
    EXPECT_EQ(p->infComplementares()->texto(6, 0, 0).left(9), QStringLiteral("Superávit"));
}

// Changing class rebuilds the tables and drops their values, so class P gives table 3 two rows and
// temValores turns false. Changing kind away from "I" frees them, and infComplementares() returns
// null. The observer sees table 1 for the write, then 0, then -1.
TEST(InfComplementares, TrocarClasseRefazAsTabelasETrocarTipoAsLibera) {
    auto p = PastaInfComp(QStringLiteral("F"));
    std::vector<int> eventos;
    p->infComplementares()->observa([&](int t, int, int) { eventos.push_back(t); });
    p->defineTextoInfComp(1, 1, 1, QStringLiteral("3"));
    p->defineClasse(QStringLiteral("P"));
    EXPECT_EQ(p->infComplementares()->linhas(3), 2);
    EXPECT_TRUE(p->infComplementares()->vazio(1, 1, 1));
    EXPECT_FALSE(p->temValores());
    p->defineTipoPasta(QStringLiteral("E"));
    EXPECT_EQ(p->infComplementares(), nullptr);
    EXPECT_EQ(eventos, (std::vector<int>{1, 0, -1}));
}
