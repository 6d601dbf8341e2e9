// Undo and redo on the open declaration: every kind of change restores the exact texts of the
// cells, their parent totals and accumulators, the general data and the demonstrative, and
// DadosAlterados follows the saved state.

#include "FixtureDeclaracao.h"

#include "declaration/Declaracao.h"
#include "declaration/ExportacaoCsv.h"
#include "declaration/FluxoDeclaracao.h"
#include "declaration/ImportacaoCsv.h"
#include "model/AcoesPlanilhas.h"
#include "model/Arvore.h"
#include "model/InfComplementares.h"
#include "model/Instituicao.h"
#include "model/OperacoesInstituicao.h"
#include "model/Pasta.h"

#include "support/InteracaoRoteirizada.h"

#include <QDir>
#include <QStringList>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using namespace tavro;
using teste::CenarioDeclaracao;
using teste::InteracaoRoteirizada;

namespace {

// Checks the declaration's undo history. Typed cells, supplementary and demonstrative edits,
// general and institution data, bulk steps, random fill, clearing and CSV import must each become
// exactly one named step, and its undo and redo must give back a full text picture of the
// declaration. Salva prepares a declaration as just saved with an empty history, and Retrato
// flattens everything undo should restore into an ordered list that PrimeiraDiferenca compares.
// Other tests follow DadosAlterados against the saved step, the cap on kept steps, the lack of
// recording outside the open declaration, and a lost branch making the saved state unreachable.
TPasta* Pasta(Declaracao& d, int codigo) {
    for (int i = 0; i < d.arvore().quantidade(); ++i) {
        if (TPasta* p = d.arvore().pasta(i); p && p->codigo() == codigo) {
            // Spreadsheets load their cells on demand; loading here lets callers write and read
            // cells directly. When no folder has the code, the function returns nullptr.
            if (p->ehPlanilha() && !p->carregada()) {
                p->carrega();
            }
            return p;
        }
    }
    return nullptr;
}

// Everything undo must give back, as text: both grids of every folder (parents and
// accumulators included), the supplementary tables, the demonstrative and the general data.
QStringList Retrato(const Declaracao& d) {
    QStringList r;
    for (int i = 0; i < d.arvore().quantidade(); ++i) {
        const TPasta* p = d.arvore().pasta(i);
        if (!p) {
            continue;
        }
        // Both the current grid and gradeAnterior are pictured, so an undo that restored only one
        // of them would show up as a difference.
        for (const GradeTexto* g : {&p->grade(), &p->gradeAnterior()}) {
            for (int l = 0; l < g->linhas(); ++l) {
                for (int c = 0; c < g->colunas(); ++c) {
                    // Each entry holds the folder code, column, row and text, so PrimeiraDiferenca
                    // can name the exact cell that differs.
                    r << QStringLiteral("%1:%2,%3=%4")
                             .arg(p->codigo())
                             .arg(c)
                             .arg(l)
                             .arg(g->texto(c, l));
                }
            }
        }
        if (const TInfComplementares* inf = p->infComplementares()) {
            for (int t = 1; t <= TInfComplementares::QuantidadeTabelas; ++t) {
                for (int l = 0; l < inf->linhas(t); ++l) {
                    for (int c = 0; c < inf->colunas(t); ++c) {
                        r << QStringLiteral("%1:T%2:%3,%4=%5")
                                 .arg(p->codigo())
                                 .arg(t)
                                 .arg(c)
                                 .arg(l)
                                 .arg(inf->texto(t, c, l));
                    }
                }
            }
        }
        // temValores is included, so a restore that brought the texts back but not this flag would
        // still differ.
        r << QStringLiteral("%1 valores %2").arg(p->codigo()).arg(p->temValores());
    }
    for (int l = 0; l < TDemonstrativoFuncao::Linhas; ++l) {
        for (int c = 0; c < TDemonstrativoFuncao::Colunas; ++c) {
            r << QStringLiteral("D%1,%2=%3").arg(c).arg(l).arg(d.demonstrativo().texto(c, l));
        }
    }
    const DadosGerais& g = d.gerais();
    // Only these five general fields are sampled; the general-data case changes
    // administracaoDireta.email, which is one of them.
    r << g.responsavelReceita.nome << g.administracaoDireta.email << g.limites.texto
      << QString::number(g.receita.receitaOrcada) << QString::number(g.despesa.despesaPaga);
    return r;
}

QString PrimeiraDiferenca(const QStringList& a, const QStringList& b) {
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) {
            return a[i] + QStringLiteral(" <> ") + b[i];
        }
    }
    // Returns an empty string when the lists are equal, which is what the tests compare against.
    // Otherwise it returns the first unequal pair, or a note when one list is a prefix of the
    // other.
    return a.size() == b.size() ? QString() : QStringLiteral("sizes differ");
}

// The scenario's declaration as just saved, with recording on.
struct Salva : CenarioDeclaracao {
    // This refers to the base's declaracao, which is constructed before this member.
    Declaracao& d = *declaracao;
    Salva() {
        // Totals are computed before the flag is cleared and the history reset, so whatever
        // calculaTotais changes belongs to the saved state and leaves no step.
        d.demonstrativo().calculaTotais();  // as its page shows it
        d.defineDadosAlterados(false);
        d.reiniciaHistorico();
    }
};

struct CasoAlteracao {
    const char* descricao;
    // The name the recorded step must carry.
    const char* nomePasso;
    // Makes the change on the declaration; every case must change the picture and leave exactly
    // one step.
    std::function<void(Declaracao&)> altera;
    // Most cells of a folder recorded whole change: the step keeps its grids, not cells.
    bool porGrades = false;
};

}  // namespace

TEST(Historico, CadaAlteracaoDesfeitaERefeitaComTotais) {
    // A CSV export of the same declaration with other amounts, for the import case.
    QString csvAlterado;
    {
        // A separate saved declaration produces the CSV, so the declaration under test stays
        // untouched until the import case applies it.
        Salva outra;
        Pasta(outra.d, 1)->defineCelula(1, 2, QStringLiteral("777,77"), true);
        Pasta(outra.d, 3)->defineCelula(2, 1, QStringLiteral("10,10"), true);
        csvAlterado = TextoExportacaoCsv(outra.d, 0);
    }
    const std::vector<CasoAlteracao> casos = {
        {"cell typed as in the grid, parent and accumulator follow",
         "digitação em 4.11.12.02.00.00",
         [](Declaracao& d) {
             TPasta* p = Pasta(d, 1);
             const int gc = 1 + p->colunasFixas();  // realised
             // Writing into the grid and then running the edit procedure is the path a typed cell
             // takes; it must update the parent and accumulator and record the step.
             p->escreveGrade(gc, 2, QStringLiteral("250,25"));
             p->procedimentoEdicao(gc, 2);
         }},
        {"cell emptied through defineCelula", "digitação em 4.90.00.00.00.00",
         [](Declaracao& d) { Pasta(d, 1)->defineCelula(1, 3, QString(), true); }},
        {"expense leaf with its parent", "digitação em 3.31.90.11.00.00",
         [](Declaracao& d) { Pasta(d, 3)->defineCelula(2, 1, QStringLiteral("10,10"), true); }},
        {"supplementary cell", "digitação em Informações Complementares",
         [](Declaracao& d) {
             Pasta(d, 5)->defineTextoInfComp(1, 1, 1, QStringLiteral("12"), true);
         }},
        {"demonstrative free line", "digitação no demonstrativo da função educação",
         [](Declaracao& d) {
             d.demonstrativo().editaCelula(1, TDemonstrativoFuncao::PrimeiraLinhaLivre,
                                           QStringLiteral("5,5"));
         }},
        {"general data field", "alteração dos dados gerais",
         [](Declaracao& d) {
             d.gerais().administracaoDireta.email = QStringLiteral("x@y.gov.br");
             d.marcaAlteracao();
         }},
        {"folder cleared as one bulk step", "limpeza da planilha",
         [](Declaracao& d) {
             // Everything done while lote is alive is expected as one step under its name; the
             // step closes when the lambda returns.
             AlteracaoEmLote lote(d, QStringLiteral("limpeza da planilha"));
             Pasta(d, 1)->limpaValores();
             d.marcaAlteracao();
         }},
        {"cell typed, then its folder cleared twice and refilled, as one step",
         "substituição da planilha",
         [](Declaracao& d) {
             AlteracaoEmLote lote(d, QStringLiteral("substituição da planilha"));
             TPasta* p = Pasta(d, 1);
             // The typed cell, the repeated clears and the refill all fall inside one lote, so
             // undo must return to the state before the first of them.
             p->defineCelula(1, 2, QStringLiteral("5"), true);
             p->limpaValores();
             p->limpaValores();
             p->defineFolhasEmLote({{1, 2, QStringLiteral("9")}, {0, 3, QStringLiteral("4,5")}});
             d.marcaAlteracao();
         }},
        {"every cell of a folder refilled with other amounts, as one step",
         "substituição da planilha",
         [](Declaracao& d) {
             AlteracaoEmLote lote(d, QStringLiteral("substituição da planilha"));
             TPasta* p = Pasta(d, 1);
             p->limpaValores();
             std::vector<TPasta::CelulaLida> celulas;
             for (int r = 0; r < p->itens().quantidade(); ++r) {
                 for (int c = 0; c < p->colunas().quantidade(); ++c) {
                     // Each cell gets a distinct amount: row 0, column 0 gives "1,5", and row 2,
                     // column 1 gives "22,5".
                     celulas.push_back({c, r, QStringLiteral("%1,5").arg(r * 10 + c + 1)});
                 }
             }
             p->defineFolhasEmLote(celulas);
             d.marcaAlteracao();
         },
         true},
        {"debug fill of every folder as one step", "preenchimento aleatório",
         [](Declaracao& d) {
             InteracaoRoteirizada ui;
             // Scripted answers: the fill's question is answered yes-to-all and its closing
             // message is expected.
             ui.esperaPergunta(QStringLiteral("preencher randomicamente"), Resposta::SimParaTodos)
                 .esperaMensagem(Icone::Informacao, QStringLiteral("Planilhas preenchidas."));
             AlteracaoEmLote lote(d, QStringLiteral("preenchimento aleatório"));
             quint32 n = 0;
             // The numbers are deterministic: n grows by 123457 per call and is taken modulo
             // limite. With limite 1000, the first two draws are 457 and 914.
             PreencheAleatoriamente(d.arvore(), nullptr,
                                    [&n](quint32 limite) { return (n += 123457) % limite; });
         }},
        {"CSV import of the whole tree as one step", "importação de CSV",
         [&csvAlterado](Declaracao& d) {
             // The CSV from the other declaration is read and then applied; the whole import must
             // form one step.
             ImportacaoCsv importacao = LeImportacaoCsv(d, csvAlterado, 0);
             AplicaImportacaoCsv(d, importacao);
         }},
        {"debug clear of every folder as one step", "limpeza das planilhas",
         [](Declaracao& d) {
             InteracaoRoteirizada ui;
             ui.esperaPergunta(QStringLiteral("apagar o conteúdo"), Resposta::SimParaTodos);
             AlteracaoEmLote lote(d, QStringLiteral("limpeza das planilhas"));
             LimpaPlanilhas(d.arvore(), nullptr);
             d.marcaAlteracao();
         }},
    };
    for (const CasoAlteracao& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // A fresh saved declaration per case keeps the cases from sharing history or data.
        Salva s;
        // Every spreadsheet loaded, so that the pictures compare their cells.
        for (int i = 0; i < s.d.arvore().quantidade(); ++i) {
            if (TPasta* p = s.d.arvore().pasta(i); p && p->ehPlanilha() && !p->carregada()) {
                p->carrega();
            }
        }
        const QStringList antes = Retrato(s.d);
        caso.altera(s.d);
        const QStringList depois = Retrato(s.d);
        // Without a real change, the undo checks below would pass trivially.
        ASSERT_NE(antes, depois);
        ASSERT_EQ(s.d.historico().quantidade(), 1);
        EXPECT_EQ(s.d.historico().aDesfazer()->nome, QString::fromUtf8(caso.nomePasso));
        EXPECT_TRUE(s.d.dadosAlterados());
        if (caso.porGrades) {
            EXPECT_FALSE(s.d.historico().aDesfazer()->grades.empty());
        }

        // Undo must restore the picture and, being back at the saved step, clear DadosAlterados; a
        // second undo then finds nothing.
        ASSERT_TRUE(s.d.desfaz());
        EXPECT_EQ(PrimeiraDiferenca(Retrato(s.d), antes), QString());
        EXPECT_FALSE(s.d.dadosAlterados());
        EXPECT_FALSE(s.d.desfaz());

        // Redo must give the changed picture again, with the data counted as altered.
        ASSERT_TRUE(s.d.refaz());
        EXPECT_EQ(PrimeiraDiferenca(Retrato(s.d), depois), QString());
        EXPECT_TRUE(s.d.dadosAlterados());

        // The restored texts are the ones later edits build on: a further edit of the same
        // column sums from them exactly.
        ASSERT_TRUE(s.d.desfaz());
        // After the undo, a new cell is typed in folder 1. Its accumulator must equal that of a
        // fresh declaration given the same edit, so the restored texts feed the totals exactly.
        TPasta* receita = Pasta(s.d, 1);
        receita->defineCelula(1, 2, QStringLiteral("0,01"), true);
        const QString total = receita->celulaAcumuladorTexto(1, 0);
        Salva referencia;
        Pasta(referencia.d, 1)->defineCelula(1, 2, QStringLiteral("0,01"), true);
        EXPECT_EQ(total, Pasta(referencia.d, 1)->celulaAcumuladorTexto(1, 0));
        // The new edit drops the undone step, so nothing is left to redo.
        EXPECT_FALSE(s.d.historico().podeRefazer());
    }
}

TEST(Historico, DadosAlteradosSegueOEstadoSalvo) {
    Salva s;
    Declaracao& d = s.d;
    auto digita = [&d](const QString& texto) {
        d.gerais().limites.cargo = texto;
        d.marcaAlteracao();
    };
    // Typing on in one field is one step.
    digita(QStringLiteral("S"));
    digita(QStringLiteral("Se"));
    digita(QStringLiteral("Sec"));
    EXPECT_EQ(d.historico().quantidade(), 1);
    d.defineDadosAlterados(false);  // saved here
    // After the save the same field starts a new step, so undo can come back to the file.
    digita(QStringLiteral("Secr"));
    EXPECT_EQ(d.historico().quantidade(), 2);
    Pasta(d, 1)->defineCelula(0, 1, QStringLiteral("5"), true);
    EXPECT_TRUE(d.dadosAlterados());

    // Undoing the cell leaves the "Secr" step applied, which differs from the file.
    d.desfaz();
    EXPECT_TRUE(d.dadosAlterados());
    // This is back at the saved step: cargo reads "Sec" and the flag clears.
    d.desfaz();
    EXPECT_FALSE(d.dadosAlterados());
    EXPECT_EQ(d.gerais().limites.cargo, QStringLiteral("Sec"));
    // Going past the saved state undoes the merged first step to an empty field, which differs
    // again.
    d.desfaz();
    EXPECT_TRUE(d.dadosAlterados());
    EXPECT_EQ(d.gerais().limites.cargo, QString());
    // Redo returns to the saved step.
    d.refaz();
    EXPECT_FALSE(d.dadosAlterados());

    // A new step after undoing past the saved state makes it unreachable.
    d.desfaz();
    // This step, made from the empty state, drops the redo steps, including the one that matched
    // the file, so undoing it leaves the flag set.
    digita(QStringLiteral("Outro"));
    d.desfaz();
    EXPECT_TRUE(d.dadosAlterados());

    // A view telling again of a recorded edit neither adds a step nor loses the saved state.
    Salva t;
    Pasta(t.d, 1)->defineCelula(0, 1, QStringLiteral("5"), true);
    // A second notice of the same edit adds no step, so one undo reaches the saved state.
    t.d.marcaAlteracao();
    EXPECT_EQ(t.d.historico().quantidade(), 1);
    t.d.desfaz();
    EXPECT_FALSE(t.d.dadosAlterados());

    // Opening or creating empties the history.
    t.d.reiniciaHistorico();
    EXPECT_FALSE(t.d.historico().podeDesfazer());
}

TEST(Historico, MemoriaLimitada) {
    Salva s;
    TPasta* p = Pasta(s.d, 1);
    // The loop makes LimitePassos + 20 edits of one cell, each writing its own i; only the newest
    // LimitePassos steps can be kept.
    for (int i = 1; i <= Historico::LimitePassos + 20; ++i) {
        p->defineCelula(0, 1, QString::number(i), true);
    }
    EXPECT_EQ(s.d.historico().quantidade(), Historico::LimitePassos);
    // A typed edit records the leaf, its parent and the accumulator in both grids: six cells.
    EXPECT_LE(s.d.historico().celulasGuardadas(), size_t{6} * Historico::LimitePassos);
    while (s.d.desfaz()) {
    }
    // Undoing every kept step stops at the state after edit 20, the newest of the dropped steps,
    // so the cell reads "20".
    EXPECT_EQ(p->celulaTexto(0, 1), QString::number(20));
    EXPECT_TRUE(s.d.dadosAlterados());  // the saved state's step was dropped
}

TEST(Historico, SemGravacaoNadaERegistrado) {
    CenarioDeclaracao c;  // never made the open declaration: as the command line works
    Pasta(*c.declaracao, 1)->defineCelula(0, 1, QStringLiteral("5"), true);
    {
        AlteracaoEmLote lote(*c.declaracao, QStringLiteral("x"));
        Pasta(*c.declaracao, 1)->defineCelula(0, 2, QStringLiteral("5"), true);
    }
    // Neither the direct edit nor the lote produces a step, yet the data still count as altered.
    EXPECT_EQ(c.declaracao->historico().quantidade(), 0);
    EXPECT_TRUE(c.declaracao->dadosAlterados());
}

TEST(Historico, DadosDaInstituicaoDesfeitosRamoPerdidoTornaOSalvoInalcancavel) {
    teste::PastaTeste pasta;
    const QString trabalho = pasta.caminho(QStringLiteral("trabalho/"));
    QDir().mkpath(trabalho);
    auto metadados = teste::MetadadosDeclaracao(trabalho);
    Declaracao d(*metadados);
    d.gerais().usaIndireta = true;
    ConstroiArvore(d, true);
    auto nova = std::make_unique<TInstituicao>(QStringLiteral("Fundação Educar"));
    nova->defineNivel(2);
    nova->defineCodigo(1);
    // The institution is inserted through the declaration's context before the saved state and the
    // empty history are taken, so the insertion itself is no step.
    TInstituicao* inst = InsereInstituicao(d.contextoInstituicoes(), std::move(nova));
    ASSERT_NE(inst, nullptr);
    d.defineDadosAlterados(false);
    d.reiniciaHistorico();

    inst->defineNome(QStringLiteral("Fundação Aprender"));
    inst->defineCnpj(QStringLiteral("11222333000181"));
    // A single notice after both setters makes the name and CNPJ changes one step, named after the
    // institution's earlier name.
    d.contextoInstituicoes().marcaAlteracao();
    ASSERT_EQ(d.historico().quantidade(), 1);
    EXPECT_EQ(d.historico().aDesfazer()->nome,
              QStringLiteral("alteração da instituição Fundação Educar"));
    d.desfaz();
    EXPECT_EQ(inst->nome(), QStringLiteral("Fundação Educar"));
    // Undo restores the earlier name and the empty CNPJ together, landing on the saved state.
    EXPECT_EQ(inst->cnpj(), QString());
    EXPECT_FALSE(d.dadosAlterados());
    d.refaz();
    EXPECT_EQ(inst->nome(), QStringLiteral("Fundação Aprender"));

    // An institution freed with its branch (not deleted through the declaration's context)
    // is no step; undoing what came before cannot reach the file again.
    d.instituicoes().esvazia(true);
    // Freeing the institutions adds no step: the count stays at the rename step.
    d.contextoInstituicoes().marcaAlteracao();
    EXPECT_EQ(d.historico().quantidade(), 1);
    EXPECT_TRUE(d.dadosAlterados());
    // Undo cannot bring back the freed institutions, so the list stays empty and the flag stays
    // set.
    d.desfaz();
    EXPECT_TRUE(d.dadosAlterados());
    EXPECT_EQ(d.instituicoes().quantidade(), 0);
}
