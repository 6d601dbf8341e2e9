// Undo and redo of institutions coming and going: the very nodes come back with their folders,
// code, name and place, the consolidated folders and the calculated values follow, the tree
// selects what the change touched, and DadosAlterados follows the saved state.

#include "FixtureDeclaracao.h"

#include "calc/CatalogoValores.h"
#include "calc/TextoCompleto.h"
#include "calc/ValoresCalculados.h"
#include "declaration/Declaracao.h"
#include "declaration/ExportacaoCsv.h"
#include "declaration/FluxoDeclaracao.h"
#include "declaration/FonteCalculoDeclaracao.h"
#include "declaration/ImportacaoCsv.h"
#include "declaration/Municipios.h"
#include "model/Arvore.h"
#include "model/Consolidacao.h"
#include "model/InfComplementares.h"
#include "model/Instituicao.h"
#include "model/OperacoesInstituicao.h"
#include "model/Pasta.h"

#include "support/InteracaoRoteirizada.h"
#include "support/PastaTeste.h"

#include <QDir>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

using namespace tavro;
using teste::InteracaoRoteirizada;

namespace {

// The dialog answered with one institution.
class FonteUnica : public FonteDadosInstituicao {
public:
    explicit FonteUnica(QString nome) : nome_(std::move(nome)) {}
    // Ignores both arguments and returns a new institution with the name given at construction, a
    // fixed CNPJ and a responsible person but no code; after AdicionaInstituicao the tests expect
    // code 4, the one after the fixture's 2 and 3.
    std::unique_ptr<TInstituicao> pedeDados(const QString&, const TInstituicao*) override {
        auto i = std::make_unique<TInstituicao>(nome_);
        i->defineCnpj(QStringLiteral("11222333000181"));
        i->defineResponsavel(QStringLiteral("Ana"));
        return i;
    }

private:
    QString nome_;
};

// Scans the tree from raiz's position, or from the top when raiz is null, and returns the first
// folder with that code, or null when none matches. The scan does not stop at the end of raiz's
// branch, so it relies on raiz's own branch holding the code.
TPasta* PastaDe(Declaracao& d, const TNodo* raiz, int codigo) {
    for (int i = raiz ? d.arvore().posicao(raiz) : 0; i < d.arvore().quantidade(); ++i) {
        if (TPasta* p = d.arvore().pasta(i); p && p->codigo() == codigo) {
            // Loaded before it is handed out, since every caller goes on to read or set its cells.
            p->carrega();
            return p;
        }
    }
    return nullptr;
}

// Goiânia with indirect administration and two institutions whose folders hold values, just
// saved, with recording on; the tree's selections are noted.
struct ComInstituicoes {
    // Declared before metadados so it is built first: members are initialized in declaration
    // order, and Prepara uses it in the initializer list.
    teste::PastaTeste pasta;
    std::unique_ptr<Metadados> metadados;
    std::unique_ptr<Declaracao> declaracao;
    // Bound to *declaracao, which is already initialized because it is declared earlier.
    Declaracao& d;
    TInstituicao* fundacao = nullptr;
    TInstituicao* autarquia = nullptr;
    // The last node the tree announced as selected. Only the observer set at the end of the
    // constructor writes it, so the fixture's own setup never touches it.
    const TNodo* selecionado = nullptr;

    // With outra a third institution, "Instituto Novo" with code 4 and one value, is added. The
    // import case uses this to export a CSV that creates that institution.
    explicit ComInstituicoes(bool outra = false)
        : metadados(Prepara(pasta)),
          declaracao(std::make_unique<Declaracao>(*metadados)),
          d(*declaracao) {
        EXPECT_TRUE(CarregaMunicipios(d, 52));
        EXPECT_TRUE(DefineMunicipio(d, 520870));
        // Set before the tree is built, so the tree has the indirect administration where Cria
        // inserts the institutions.
        d.gerais().usaIndireta = true;
        ConstroiArvore(d, true);
        fundacao = Cria(QStringLiteral("Fundação Educar"), 2);
        autarquia = Cria(QStringLiteral("Autarquia Escolar"), 3);
        // A null raiz finds the first folder 1 from the top. The fundação gets values in two
        // spreadsheets and one supplementary table, and the autarquia gets one value.
        PastaDe(d, nullptr, 1)->defineCelula(1, 1, QStringLiteral("1000"), true);
        PastaDe(d, fundacao, 11)->defineCelula(1, 1, QStringLiteral("250,25"), true);
        PastaDe(d, fundacao, 13)->defineCelula(0, 1, QStringLiteral("80"), true);
        PastaDe(d, fundacao, 15)->defineTextoInfComp(1, 1, 1, QStringLiteral("12"), true);
        PastaDe(d, autarquia, 11)->defineCelula(1, 2, QStringLiteral("0,75"), true);
        if (outra) {
            TInstituicao* nova = Cria(QStringLiteral("Instituto Novo"), 4);
            PastaDe(d, nova, 11)->defineCelula(1, 1, QStringLiteral("33,33"), true);
        }
        // Every spreadsheet folder is loaded before the saved state and the history are reset, so
        // the grids Retrato reads are already loaded when the "before" picture is taken.
        for (int i = 0; i < d.arvore().quantidade(); ++i) {
            if (TPasta* p = d.arvore().pasta(i); p && p->ehPlanilha()) {
                p->carrega();
            }
        }
        // The setup is marked as saved and the history is emptied. Each case's change is then step
        // 1, and undoing it must return to "no unsaved data".
        d.defineDadosAlterados(false);
        d.reiniciaHistorico();
        // Attached last, so only selections made by a case's change, undo or redo reach
        // selecionado. The lambda captures this, so it reads the fixture's own field.
        d.arvore().observa([this](const EventoArvore& e) {
            if (e.tipo == EventoArvore::Selecionar) {
                selecionado = e.nodo;
            }
        });
    }

    // Static because it runs in the initializer list before the object is complete. It creates the
    // "trabalho/" folder inside the test folder before the metadata are built on it.
    static std::unique_ptr<Metadados> Prepara(teste::PastaTeste& pasta) {
        const QString trabalho = pasta.caminho(QStringLiteral("trabalho/"));
        QDir().mkpath(trabalho);
        return teste::MetadadosDeclaracao(trabalho);
    }

    // Inserts through the institutions' context and returns the pointer that InsereInstituicao
    // gives back. The tests keep this pointer as fundacao or autarquia and compare later nodes
    // with it by identity.
    TInstituicao* Cria(const QString& nome, int codigo) {
        auto i = std::make_unique<TInstituicao>(nome);
        i->defineCodigo(codigo);
        i->defineCnpj(QStringLiteral("11222333000181"));
        return InsereInstituicao(d.contextoInstituicoes(), std::move(i));
    }
};

// Everything the institutions' undo must give back: every node in order with its id, the list,
// every cell of every folder, the consolidated folders computed afresh as the program does when
// they are next shown.
QStringList Retrato(Declaracao& d) {
    QStringList r;
    TArvore& a = d.arvore();
    // The three section positions come first, so if undo shifts a section, that is the first
    // difference reported.
    r << QStringLiteral("posições %1 %2 %3")
             .arg(a.posicaoIndireta())
             .arg(a.posicaoDemonstrativo())
             .arg(a.posicaoLimites());
    // Each list entry carries its index, id, code, name and CNPJ. An institution rebuilt with the
    // same data but a new id therefore still shows as different.
    for (int k = 0; k < d.instituicoes().quantidade(); ++k) {
        const TInstituicao* i = d.instituicoes().instituicao(k);
        r << QStringLiteral("lista %1 %2 %3 %4 %5")
                 .arg(k)
                 .arg(i->id())
                 .arg(i->codigo())
                 .arg(i->nome(), i->cnpj());
    }
    // Retrato recomputes the consolidated folders each time it runs, so taking a picture changes
    // their contents.
    Consolida(a);
    for (int n = 0; n < a.quantidade(); ++n) {
        const TNodo* nodo = a.nodo(n);
        // One line per node: position, id, type, level, label and whether it has values.
        r << QStringLiteral("%1: %2 %3 %4 %5 %6")
                 .arg(n)
                 .arg(nodo->id())
                 .arg(nodo->tipo())
                 .arg(nodo->nivel())
                 .arg(nodo->rotulo())
                 .arg(nodo->temValores());
        const TPasta* p = nodo->comoPasta();
        if (!p) {
            continue;
        }
        // Both the current and the previous grid are listed cell by cell as
        // "node:column,row=text", so a folder that comes back with either grid changed is caught.
        for (const GradeTexto* g : {&p->grade(), &p->gradeAnterior()}) {
            for (int l = 0; l < g->linhas(); ++l) {
                for (int c = 0; c < g->colunas(); ++c) {
                    r << QStringLiteral("%1:%2,%3=%4").arg(n).arg(c).arg(l).arg(g->texto(c, l));
                }
            }
        }
        // Supplementary tables are numbered from 1 to QuantidadeTabelas, and every row and column
        // is listed, including index 0.
        if (const TInfComplementares* inf = p->infComplementares()) {
            for (int t = 1; t <= TInfComplementares::QuantidadeTabelas; ++t) {
                for (int l = 0; l < inf->linhas(t); ++l) {
                    for (int c = 0; c < inf->colunas(t); ++c) {
                        r << QStringLiteral("%1:T%2:%3,%4=%5")
                                 .arg(n)
                                 .arg(t)
                                 .arg(c)
                                 .arg(l)
                                 .arg(inf->texto(t, c, l));
                    }
                }
            }
        }
    }
    return r;
}

// Every calculated value, computed afresh.
QStringList ValoresCalculados(Declaracao& d) {
    QStringList r;
    FonteCalculoDeclaracao fonte(d);
    TValoresCalculados valores(d.arvore(), fonte);
    // Every value in catalog order is listed as "name=full text", so the first differing line
    // names the value that moved.
    for (int i = 0; i < QuantidadeValores; ++i) {
        const IdValor id = ValorDoIndice(i);
        r << NomeValor(id) + QLatin1Char('=') + TextoCompleto(valores.valor(id));
    }
    return r;
}

// Returns an empty string when both lists are equal, "a <> b" for the first pair that differs, or
// "sizes differ" when one list is a prefix of the other. Compared with QString(), a failure prints
// only the offending line.
QString PrimeiraDiferenca(const QStringList& a, const QStringList& b) {
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) {
            return a[i] + QStringLiteral(" <> ") + b[i];
        }
    }
    return a.size() == b.size() ? QString() : QStringLiteral("sizes differ");
}

struct CasoInstituicao {
    const char* descricao;
    // The name the history must give to the case's only undo step.
    const char* nomePasso;
    std::function<void(ComInstituicoes&)> altera;
    // What the tree selects after undo and after redo (null: "Administração Indireta").
    std::function<const TNodo*(ComInstituicoes&)> aposDesfazer;
    std::function<const TNodo*(ComInstituicoes&)> aposRefazer;
    bool mudaValores;  // the change moves calculated values
};

// The node at the indirect administration's position. It is the selection expected when a change
// leaves no institution of its own to select.
const TNodo* Indireta(ComInstituicoes& c) {
    return c.d.arvore().nodo(c.d.arvore().posicaoIndireta());
}

}  // namespace

TEST(HistoricoInstituicoes, InclusaoEExclusaoDesfeitasERefeitasComTotais) {
    // Exported from a separate fixture that has the third institution. That fixture lives in its
    // own scope, so its folder and declaration are gone before the cases run.
    QString csvComOutra;
    {
        ComInstituicoes outra(true);
        csvComOutra = TextoExportacaoCsv(outra.d, 0);
    }
    // Shared by reference between a case's altera and its aposRefazer: altera sets it, and it is
    // read after redo. Each case that sets it overwrites the last value.
    const TNodo* incluida = nullptr;
    const std::vector<CasoInstituicao> casos = {
        {"added through the dialog", "inclusão da instituição Instituto Novo",
         [&incluida](ComInstituicoes& c) {
             FonteUnica fonte(QStringLiteral("Instituto Novo"));
             // The new institution has no values, so this case expects the calculated values to
             // stay the same (mudaValores false).
             incluida = AdicionaInstituicao(c.d.contextoInstituicoes(), fonte);
             ASSERT_NE(incluida, nullptr);
             EXPECT_EQ(static_cast<const TInstituicao*>(incluida)->codigo(), 4);
         },
         Indireta, [&incluida](ComInstituicoes&) { return incluida; }, false},
        {"the first of two removed, with its values", "exclusão da instituição Fundação Educar",
         [](ComInstituicoes& c) {
             // The scripted interaction lives only inside the lambda. It expects the removal's
             // confirmation and answers Sim.
             InteracaoRoteirizada ui;
             ui.esperaPergunta(QStringLiteral("excluir a instituição"), Resposta::Sim);
             ASSERT_TRUE(ExcluiInstituicao(c.d.contextoInstituicoes(), *c.fundacao));
         },
         [](ComInstituicoes& c) { return c.fundacao; }, Indireta, true},
        {"the last one removed", "exclusão da instituição Autarquia Escolar",
         [](ComInstituicoes& c) {
             InteracaoRoteirizada ui;
             ui.esperaPergunta(QStringLiteral("excluir a instituição"), Resposta::Sim);
             ASSERT_TRUE(ExcluiInstituicao(c.d.contextoInstituicoes(), *c.autarquia));
         },
         [](ComInstituicoes& c) { return c.autarquia; }, Indireta, true},
        {"created with its values by a CSV import", "importação de CSV",
         [&csvComOutra, &incluida](ComInstituicoes& c) {
             // The CSV comes from a declaration with three institutions, so importing it creates
             // the third at index 2, with its value of 33,33.
             ImportacaoCsv importacao = LeImportacaoCsv(c.d, csvComOutra, 0);
             AplicaImportacaoCsv(c.d, importacao);
             ASSERT_EQ(c.d.instituicoes().quantidade(), 3);
             incluida = c.d.instituicoes().instituicao(2);
         },
         Indireta, [&incluida](ComInstituicoes&) { return incluida; }, true},
    };
    // Each case gets a fresh fixture, so no history or selection carries over between cases.
    for (const CasoInstituicao& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        ComInstituicoes c;
        const QStringList antes = Retrato(c.d);
        const QStringList valoresAntes = ValoresCalculados(c.d);
        caso.altera(c);
        const QStringList depois = Retrato(c.d);
        const QStringList valoresDepois = ValoresCalculados(c.d);
        // The change must show in the picture. Whether the calculated values move must match
        // mudaValores.
        ASSERT_NE(antes, depois);
        EXPECT_EQ(valoresAntes != valoresDepois, caso.mudaValores);
        // The change is a single step, named as the case says, and it leaves unsaved data.
        ASSERT_EQ(c.d.historico().quantidade(), 1);
        EXPECT_EQ(c.d.historico().aDesfazer()->nome, QString::fromUtf8(caso.nomePasso));
        EXPECT_TRUE(c.d.dadosAlterados());

        // Undo must restore the picture and the values exactly. The data count as unaltered
        // because the history is back at the point reset as saved.
        ASSERT_TRUE(c.d.desfaz());
        EXPECT_EQ(PrimeiraDiferenca(Retrato(c.d), antes), QString());
        EXPECT_EQ(PrimeiraDiferenca(ValoresCalculados(c.d), valoresAntes), QString());
        EXPECT_EQ(c.selecionado, caso.aposDesfazer(c));
        EXPECT_FALSE(c.d.dadosAlterados());

        // Redo must give back the "after" picture, including node ids, which Retrato lists.
        ASSERT_TRUE(c.d.refaz());
        EXPECT_EQ(PrimeiraDiferenca(Retrato(c.d), depois), QString());
        EXPECT_EQ(PrimeiraDiferenca(ValoresCalculados(c.d), valoresDepois), QString());
        EXPECT_EQ(c.selecionado, caso.aposRefazer(c));
        EXPECT_TRUE(c.d.dadosAlterados());

        // Saved after the change: undoing leaves the file's state, redoing comes back to it.
        c.d.defineDadosAlterados(false);
        // After the save, the saved point is after step 1. Undo moves away from it (altered), and
        // redo returns to it (not altered).
        ASSERT_TRUE(c.d.desfaz());
        EXPECT_TRUE(c.d.dadosAlterados());
        ASSERT_TRUE(c.d.refaz());
        EXPECT_FALSE(c.d.dadosAlterados());
    }
}

TEST(HistoricoInstituicoes, EdicoesAntesEDepoisSeguemOsMesmosNodos) {
    ComInstituicoes c;
    InteracaoRoteirizada ui;
    // Cell (1,0) is read before and after typing in row 2 of the same column. Comparing later with
    // totalAntes and totalDigitado shows whether the typed value is in effect.
    TPasta* receita = PastaDe(c.d, c.fundacao, 11);
    const QString totalAntes = receita->celulaTexto(1, 0);
    receita->defineCelula(1, 2, QStringLiteral("100"), true);  // step 1
    const QString totalDigitado = receita->celulaTexto(1, 0);
    ui.esperaPergunta(QStringLiteral("excluir a instituição"), Resposta::Sim);
    ASSERT_TRUE(ExcluiInstituicao(c.d.contextoInstituicoes(), *c.fundacao));  // step 2
    // Taken right after the removal, while the history holds the removed branch's folders. The
    // check below expects that to be more than 100 cells.
    const size_t comRamo = c.d.historico().celulasGuardadas();
    FonteUnica fonte(QStringLiteral("Fundação Educar"));  // the name is free again
    // The removed institution's name can be used again, but its code 2 is not given out: the new
    // one gets 4.
    TInstituicao* nova = AdicionaInstituicao(c.d.contextoInstituicoes(), fonte);  // step 3
    ASSERT_NE(nova, nullptr);
    EXPECT_EQ(nova->codigo(), 4);
    PastaDe(c.d, nova, 11)->defineCelula(1, 1, QStringLiteral("9"), true);  // step 4
    // Steps: typed value, removal, inclusion, value in the new folder.
    ASSERT_EQ(c.d.historico().quantidade(), 4);

    // The removed branch is the step's: the history counts its cells.
    EXPECT_GT(comRamo, size_t{100});

    for (int i = 0; i < 3; ++i) {
        // The three undos reverse the new folder's value, the inclusion and the removal, in that
        // order.
        ASSERT_TRUE(c.d.desfaz());
    }
    // The very institution and folder are back, the typed value still there, then gone.
    ASSERT_EQ(c.d.instituicoes().quantidade(), 2);
    // The same TInstituicao object and folder are back, with the folder right after its
    // institution in the tree.
    EXPECT_EQ(c.d.instituicoes().instituicao(0), c.fundacao);
    EXPECT_EQ(c.d.arvore().posicao(receita), c.d.arvore().posicao(c.fundacao) + 1);
    EXPECT_EQ(receita->celulaTexto(1, 0), totalDigitado);
    EXPECT_LT(c.d.historico().celulasGuardadas(), comRamo);  // the new one's branch held now
    // The fourth undo reverses the typing. The total returns to its first value, and the data
    // count as saved again.
    ASSERT_TRUE(c.d.desfaz());
    EXPECT_EQ(receita->celulaTexto(1, 0), totalAntes);
    EXPECT_FALSE(c.d.dadosAlterados());

    // Redo all: the institution added in its place gets its code and its typed value back.
    while (c.d.refaz()) {
    }
    // After redoing everything, the fundação is gone and the new institution is the same object,
    // with its code 4 and its typed 9.
    ASSERT_EQ(c.d.instituicoes().quantidade(), 2);
    EXPECT_EQ(c.d.instituicoes().instituicao(0), c.autarquia);
    EXPECT_EQ(c.d.instituicoes().instituicao(1), nova);
    EXPECT_EQ(nova->codigo(), 4);
    EXPECT_EQ(PastaDe(c.d, nova, 11)->celulaTexto(1, 1), QStringLiteral("9"));

    // A new change after undoing the inclusion drops it with its branch.
    ASSERT_TRUE(c.d.desfaz());
    // The two undos reverse the value and the inclusion, leaving only the autarquia.
    ASSERT_TRUE(c.d.desfaz());
    EXPECT_EQ(c.d.instituicoes().quantidade(), 1);
    // A new edit clears the redo steps. The history keeps the typing, the removal and this edit.
    PastaDe(c.d, nullptr, 1)->defineCelula(1, 2, QStringLiteral("5"), true);
    EXPECT_FALSE(c.d.historico().podeRefazer());
    EXPECT_EQ(c.d.historico().quantidade(), 3);
}
