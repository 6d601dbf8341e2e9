// The spreadsheet page of the main window, offscreen: which frame a folder shows, typing into
// a spreadsheet, the list of a grouping folder's children, and the debug aids on spreadsheets.

#include "janela/JanelaCompleta.h"

#include "declaration/MetadadosCompletos.h"

#include "controls/VariantGrid.h"
#include "model/AvisosPasta.h"
#include "model/Pasta.h"
#include "model/ui/ModeloArvore.h"
#include "model/ui/PastaPlanilha.h"
#include "model/ui/TelaItensArvore.h"
#include "shell/principal/GeometriaJanela.h"
#include "shell/ui/MenuRelatorios.h"
#include "shell/ui/PaginaDadosGerais.h"
#include "shell/ui/PilhaDesfazer.h"
#include "shell/ui/Principal.h"
#include "shell/ui/VisaoArvore.h"

#include "support/InteracaoRoteirizada.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavro;
using namespace tavro::teste;

namespace {

// Folder positions of a declaration of Anápolis without the indirect node.
constexpr int PosDespesasEducacao = 3;  // heading folder with children
constexpr int Pos366 = 5;               // kind "E" leaf under 361

class PlanilhasJanela : public JanelaCompleta {
protected:
    // Debug mode is set before the window opens, so that the debug commands used by these tests
    // exist. Every test then starts on a fresh Anápolis declaration.
    void SetUp() override {
        preparaAmbiente();
        ambiente.modoDepuracao = true;
        abreJanela();
        novaDeclaracaoAnapolis();
    }

    void TearDown() override { fechaJanela(); }

    // Returns the folder at a tree position. A position can lack a folder, which is why
    // EmDepuracaoUmaDeclaracaoNovaNasceSemDicas tests the result before using it.
    TPasta* pastaEm(int posicao) { return declaracao().arvore().pasta(posicao); }
    void seleciona(int posicao) { janela->trvArvore()->selecionaPosicao(posicao); }

    // Types `texto` into the grid cell (c, r) and commits it with Enter.
    static void digita(TVariantGrid* grade, int c, int r, const QString& texto) {
        // The first character, typed into the grid, opens an editor that takes focus, and the
        // assert confirms it. The rest of the text goes into that editor, and Return commits it.
        // An ASSERT failure here returns only from digita, not from the test.
        grade->setFocus();
        grade->SetCurrentCell(c, r);
        QTest::keyClicks(QApplication::focusWidget(), texto.left(1));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, grade);
        QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
    }
};

}  // namespace

TEST_F(PlanilhasJanela, PastaFolhaMostraSuaPlanilhaEADigitacaoAlteraADeclaracao) {
    TfrmPastaPlanilha* frame = janela->frmPastaPlanilha();
    seleciona(PosCompletaReceitas);
    TPasta* receitas = pastaEm(PosCompletaReceitas);
    EXPECT_EQ(janela->paginas()->currentWidget(), janela->pagina(Pagina::Planilha));
    EXPECT_EQ(janela->pilhaPlanilha()->currentWidget(), frame);
    EXPECT_EQ(frame->pasta(), receitas);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->titulo()->text(), receitas->nomeExibicao());

    // Item 3 (a leaf under item 2) in the first value column; the parent row follows.
    digita(frame->planilha(), 1, 3, QStringLiteral("100"));
    EXPECT_EQ(receitas->celula(0, 2), 100.0);
    EXPECT_EQ(receitas->celula(0, 1), 100.0);
    EXPECT_EQ(frame->planilha()->Cells(1, 2), receitas->celulaTexto(0, 1));
    EXPECT_TRUE(declaracao().dadosAlterados());
    EXPECT_TRUE(janela->acoes().actSalvarDados->isEnabled());

    // A cell still being typed is committed when the selection leaves the folder.
    declaracao().defineDadosAlterados(false);
    TVariantGrid* grade = frame->planilha();
    grade->setFocus();
    grade->SetCurrentCell(1, 4);
    // The "7" is left in the editor without Return. Changing the selection must commit it, which
    // makes the parent 100 + 7 = 107.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    seleciona(PosCompletaDireta);
    EXPECT_EQ(receitas->celula(0, 3), 7.0);
    EXPECT_EQ(receitas->celula(0, 1), 107.0);
    EXPECT_TRUE(declaracao().dadosAlterados());
    EXPECT_FALSE(frame->isVisible());

    // Another declaration: the frame lets go of the folder of the previous one.
    seleciona(PosCompletaReceitas);
    {
        InteracaoRoteirizada ui;
        ui.esperaPergunta(PerguntaDescarte, Resposta::Nao);
        // Nao discards the changes. The new declaration then leaves the frame with no folder.
        janela->acoes().actNovoArquivo->trigger();
    }
    EXPECT_EQ(frame->pasta(), nullptr);
}

TEST_F(PlanilhasJanela, NaTela1366x768TresColunasDeValoresComOsNomes) {
    // The window as it opens, without a remembered geometry, on a 1366 x 768 screen.
    const GeometriaJanela g = GeometriaInicial(std::nullopt, QRect(0, 0, 1366, 728));
    // The initial geometry for a 1366 x 728 area is not maximised, so the window is placed at that
    // rectangle.
    ASSERT_FALSE(g.maximizada);
    janela->showNormal();
    janela->setGeometry(g.retangulo);
    janela->acoes().colunaDescricaoHabilitar->trigger();
    seleciona(Pos366);
    QApplication::processEvents();
    TVariantGrid* grade = janela->frmPastaPlanilha()->planilha();
    ASSERT_EQ(grade->FixedCols(), 2);  // code and name
    int inteiras = 0;
    // Counts the value columns lying wholly inside the viewport: the left edge is not negative and
    // the right edge fits within the width.
    for (int c = grade->FixedCols(); c < grade->ColCount(); ++c) {
        const int x = grade->columnViewportPosition(c);
        if (x >= 0 && x + grade->columnWidth(c) <= grade->viewport()->width()) {
            ++inteiras;
        }
    }
    EXPECT_GE(inteiras, 3);
}

TEST_F(PlanilhasJanela, DigitarDescendoAColunaPulaTotaisEAcumuladores) {
    // "366": rows 1-2 and 4 are totals, 3 and 5 take values; then the accumulator rows.
    TPasta* eja = pastaCarregada(4);
    ASSERT_NE(eja, nullptr);
    seleciona(declaracao().arvore().posicao(eja));
    TVariantGrid* grade = janela->frmPastaPlanilha()->planilha();
    // After 10 in grid row 3, Return skips the total in row 4 and lands on row 5.
    digita(grade, 1, 3, QStringLiteral("10"));
    EXPECT_EQ(grade->Row(), 5) << "the total of row 4 is passed over";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Past the accumulators and the next column's totals, to its first row that takes a value.
    EXPECT_EQ(grade->Col(), 2);
    EXPECT_EQ(grade->Row(), 3);
    // In the folder, row 2 holds 10, row 4 holds 20, total row 3 repeats 20, and row 0 sums them
    // to 30.
    EXPECT_EQ(eja->celula(0, 2), 10.0);
    EXPECT_EQ(eja->celula(0, 4), 20.0);
    EXPECT_EQ(eja->celula(0, 3), 20.0);
    EXPECT_EQ(eja->celula(0, 0), 30.0);
}

TEST_F(PlanilhasJanela, PastaComFilhosListaOsFilhosEOEscolhidoESelecionado) {
    seleciona(PosDespesasEducacao);
    TfrmTelaItensArvore* itens = janela->frmItensArvore();
    // A heading folder shows the list of its children, and the spreadsheet frame holds no folder.
    EXPECT_EQ(janela->pilhaPlanilha()->currentWidget(), itens);
    EXPECT_EQ(janela->frmPastaPlanilha()->pasta(), nullptr);
    // Its children: 361 (which has children itself) and "Outras Despesas".
    ASSERT_EQ(itens->lista()->count(), 2);
    EXPECT_EQ(itens->lista()->item(0)->text(), declaracao().arvore().nodo(4)->rotulo());

    // 361 groups 366: its list again; choosing 366 there shows 366's spreadsheet.
    Q_EMIT itens->lista()->itemDoubleClicked(itens->lista()->item(0));
    EXPECT_EQ(janela->posicaoSelecionada(), PosCompletaEnsino);
    EXPECT_EQ(janela->pilhaPlanilha()->currentWidget(), itens);
    ASSERT_EQ(itens->lista()->count(), 1);
    Q_EMIT itens->lista()->itemDoubleClicked(itens->lista()->item(0));
    EXPECT_EQ(janela->posicaoSelecionada(), Pos366);
    EXPECT_EQ(janela->pilhaPlanilha()->currentWidget(), janela->frmPastaPlanilha());
    EXPECT_EQ(janela->frmPastaPlanilha()->pasta(), pastaEm(Pos366));

    // A double click in the tree on a folder without children sends the focus to its grid.
    const QModelIndex indice = janela->modeloArvore()->indicePosicao(Pos366);
    // Double-clicking a leaf in the tree moves focus into its grid.
    Q_EMIT janela->trvArvore()->doubleClicked(indice);
    EXPECT_EQ(QApplication::focusWidget(), janela->frmPastaPlanilha()->planilha());
}

TEST_F(PlanilhasJanela, DepuracaoLimpaAPlanilhaSelecionadaSoComSim) {
    seleciona(PosCompletaReceitas);
    TPasta* receitas = pastaEm(PosCompletaReceitas);
    // Seeds a value, clears the flag and refreshes the frame, so the test starts from a clean,
    // displayed state.
    receitas->defineCelula(0, 2, QStringLiteral("50"), true);
    declaracao().defineDadosAlterados(false);
    janela->frmPastaPlanilha()->atualizaValores();
    const QString pergunta = QStringLiteral("Deseja realmente apagar o conteúdo da planilha?");
    {
        InteracaoRoteirizada ui;
        ui.esperaPergunta(pergunta, Resposta::Nao);
        janela->acoes().actLimpaPlan->trigger();
    }
    // Nao leaves the folder and the flag untouched.
    EXPECT_EQ(receitas->celula(0, 1), 50.0);
    EXPECT_FALSE(declaracao().dadosAlterados());
    {
        InteracaoRoteirizada ui;
        ui.esperaPergunta(pergunta, Resposta::Sim);
        janela->acoes().actLimpaPlan->trigger();
    }
    // Sim empties the folder, including the parent total, and marks a change.
    EXPECT_EQ(receitas->celula(0, 2), 0.0);
    EXPECT_EQ(receitas->celula(0, 1), 0.0);
    EXPECT_FALSE(receitas->temValores());
    EXPECT_TRUE(declaracao().dadosAlterados());
    // The grid on screen shows the cleared folder.
    EXPECT_EQ(janela->frmPastaPlanilha()->planilha()->Cells(1, 3), receitas->celulaTexto(0, 2));
}

TEST_F(PlanilhasJanela, DepuracaoPreencheAPlanilhaSelecionada) {
    seleciona(PosCompletaReceitas);
    TPasta* receitas = pastaEm(PosCompletaReceitas);
    {
        InteracaoRoteirizada ui;
        ui.esperaPergunta(QStringLiteral("Deseja realmente preencher randomicamente"),
                          Resposta::Sim);
        janela->acoes().actPreenchePlan->trigger();
    }
    EXPECT_TRUE(declaracao().dadosAlterados());
    EXPECT_FALSE(receitas->celulaTexto(0, 2).isEmpty());
    // The tolerance allows for rounding when the random children are summed into the parent.
    EXPECT_NEAR(receitas->celula(0, 1), receitas->celula(0, 2) + receitas->celula(0, 3), 0.001);
    EXPECT_EQ(janela->frmPastaPlanilha()->planilha()->Cells(1, 3), receitas->celulaTexto(0, 2));
}

TEST_F(PlanilhasJanela, DepuracaoMostraIndicadoresDaDeclaracaoAtual) {
    seleciona(PosCompletaReceitas);
    {
        InteracaoRoteirizada ui;
        ui.esperaMensagem(Icone::Informacao, QStringLiteral("\n2.1 = "));
        janela->acoes().actMostraIndicadores->trigger();
    }
    // The box changes nothing to save; after a new declaration it is computed over the new one.
    EXPECT_FALSE(declaracao().dadosAlterados());
    // After a new declaration, the box is computed again over that declaration.
    novaDeclaracaoAnapolis();
    InteracaoRoteirizada ui;
    ui.esperaMensagem(Icone::Informacao, QStringLiteral("1.1 = "));
    janela->acoes().actMostraIndicadores->trigger();
}

TEST_F(PlanilhasJanela, DicasEColunaDeNomesEmTodasAsPlanilhas) {
    seleciona(PosCompletaReceitas);
    TfrmPastaPlanilha* frame = janela->frmPastaPlanilha();
    const int colunas = frame->planilha()->ColCount();
    janela->acoes().colunaDescricaoHabilitar->trigger();
    // The name column adds one grid column. Its flag reaches folders that are not selected, such
    // as 366, and is removed from them again.
    EXPECT_EQ(frame->planilha()->ColCount(), colunas + 1);
    EXPECT_TRUE(pastaEm(PosCompletaReceitas)->mostraNomes());
    EXPECT_TRUE(pastaEm(Pos366)->mostraNomes());
    janela->acoes().colunaDescricaoDesabilitar->trigger();
    EXPECT_EQ(frame->planilha()->ColCount(), colunas);
    EXPECT_FALSE(pastaEm(Pos366)->mostraNomes());

    // The hints reach the four notices of every folder (and the demonstrative's advisory).
    janela->acoes().dicasHabilitar->trigger();
    EXPECT_TRUE(janela->dicasLigadas());
    EXPECT_TRUE(pastaEm(Pos366)->avisos().despesaOrcada.sempreExibir);
    EXPECT_TRUE(pastaEm(PosCompletaReceitas)->avisos().entrada.sempreExibir);
    janela->acoes().dicasDesabilitar->trigger();
    EXPECT_FALSE(pastaEm(Pos366)->avisos().despesaOrcada.sempreExibir);
    EXPECT_FALSE(pastaEm(PosCompletaReceitas)->avisos().magisterio.sempreExibir);
    EXPECT_FALSE(pastaEm(PosCompletaReceitas)->avisos().entrada.sempreExibir);
}

TEST_F(PlanilhasJanela, EmDepuracaoAbrirUmArquivoDesligaAsDicasDeTodasAsPlanilhas) {
    janela->acoes().dicasHabilitar->trigger();
    declaracao().marcaAlteracao();
    {
        InteracaoRoteirizada ui;
        ui.esperaMensagem(Icone::Informacao, QStringLiteral("Arquivo salvo corretamente."));
        // Saving first gives the declaration a file path to reopen.
        janela->acoes().actSalvarDados->trigger();
    }
    const QString caminho = declaracao().arquivoAtual();
    ASSERT_FALSE(caminho.isEmpty());
    // In debug mode, opening a file turns the hints off in the window and in every folder.
    ASSERT_TRUE(janela->AbreArquivo(caminho));
    EXPECT_FALSE(janela->dicasLigadas());
    EXPECT_FALSE(pastaEm(PosCompletaReceitas)->avisos().entrada.sempreExibir);
    EXPECT_FALSE(pastaEm(Pos366)->avisos().despesaOrcada.sempreExibir);
}

TEST_F(PlanilhasJanela, EmDepuracaoUmaDeclaracaoNovaNasceSemDicas) {
    ASSERT_FALSE(janela->dicasLigadas());
    novaDeclaracaoAnapolis();
    ASSERT_GT(declaracao().arvore().quantidade(), 2);
    // Walks every position, skipping the ones without a folder.
    for (int p = 0; p < declaracao().arvore().quantidade(); ++p) {
        if (TPasta* pasta = pastaEm(p)) {
            EXPECT_FALSE(pasta->avisos().entrada.sempreExibir) << p;
        }
    }
}

// The report entries over the spreadsheets: the folder selected in the tree (nothing for a
// heading), the two consolidated folders rebuilt from what was typed, the annex and the
// FUNDEF demonstrative.
TEST_F(PlanilhasJanela, MenuImprimeAPlanilhaSelecionadaEOsQuadrosDaDeclaracao) {
    QStringList titulos;
    QStringList modelos;
    // Captures each report's title and text instead of showing it.
    janela->menuRelatorios().defineExibe([&](std::unique_ptr<Relatorio> r) {
        titulos << r->titulo();
        modelos << TextoModelo(r->executa());
    });
    const AcoesPrincipal& a = janela->acoes();
    seleciona(Pos366);
    // Item 3 (a leaf, 3.31.90.11.00.00) in the first value column.
    digita(janela->frmPastaPlanilha()->planilha(), 1, 3, QStringLiteral("1234,5"));
    // The five entries must all be usable, and they are triggered in this order, which the title
    // list below follows.
    for (QAction* acao : {a.relSubfuncao, a.relQuadroReceitas, a.relQuadroDespesas, a.relRREO,
                          a.relDemonstrativoFundef}) {
        EXPECT_TRUE(acao->isEnabled()) << acao->objectName().toStdString();
        acao->trigger();
    }
    EXPECT_EQ(
        titulos,
        QStringList({QStringLiteral("Administração Direta - ") + pastaEm(Pos366)->nomeExibicao(),
                     QStringLiteral("Receita Consolidada"), QStringLiteral("Despesa Consolidada"),
                     QStringLiteral("Quadro Demonstrativo das Receitas e Despesas com "
                                    "Manutenção e Desenvolvimento do Ensino - MDE"),
                     QStringLiteral("Demonstrativo FUNDEF")}));
    ASSERT_EQ(modelos.size(), 5);
    // The subfunction report and the consolidated expense both show the typed 1.234,50.
    EXPECT_TRUE(modelos[0].contains(QStringLiteral(" 1.234,50\n")));
    EXPECT_TRUE(modelos[2].contains(QStringLiteral(" 1.234,50\n")));

    seleciona(PosDespesasEducacao);
    // With a heading selected, the subfunction entry produces no report, so there are still five
    // titles.
    a.relSubfuncao->trigger();
    EXPECT_EQ(titulos.size(), 5);
}

TEST_F(PlanilhasJanela, DesfazerERefazerPeloMenuEditar) {
    QAction* desfazer = janela->acoes().actDesfazer;
    QAction* refazer = janela->acoes().actRefazer;
    ASSERT_NE(desfazer, nullptr);
    EXPECT_EQ(desfazer->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(refazer->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                   QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    EXPECT_FALSE(desfazer->isEnabled()) << "a new declaration starts with nothing to undo";
    EXPECT_EQ(desfazer->text(), QStringLiteral("Desfazer"));

    // The flag is cleared first, so undoing back to this point can be expected to clear it again.
    declaracao().defineDadosAlterados(false);  // as if saved
    seleciona(PosCompletaReceitas);
    TfrmPastaPlanilha* frame = janela->frmPastaPlanilha();
    TPasta* receitas = pastaEm(PosCompletaReceitas);
    TVariantGrid* grade = frame->planilha();
    const QString pai = receitas->celulaTexto(0, 1);
    digita(grade, 1, 3, QStringLiteral("100"));
    // The step is named after the row's code, taken from grid column 0.
    EXPECT_EQ(desfazer->text(),
              QStringLiteral("Desfazer digitação em ") + grade->Cells(0, 3).trimmed());

    // A block pasted from (1,3) down is one more step.
    grade->SetCurrentCell(1, 3);
    QApplication::clipboard()->setText(QStringLiteral("5\n6\n"));
    // The two pasted lines fill folder rows 2 and 3 as one step.
    QTest::keyClick(grade, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(receitas->celula(0, 2), 5.0);
    EXPECT_EQ(receitas->celula(0, 3), 6.0);
    EXPECT_EQ(desfazer->text(), QStringLiteral("Desfazer colagem em ") + receitas->nomeExibicao());

    desfazer->trigger();
    EXPECT_EQ(receitas->celula(0, 2), 100.0);
    EXPECT_EQ(grade->Cells(1, 3), receitas->celulaTexto(0, 2)) << "the grid on screen follows";
    EXPECT_EQ(refazer->text(), QStringLiteral("Refazer colagem em ") + receitas->nomeExibicao());
    // The second undo returns the parent to its earlier text. Because the history is back at the
    // point where the flag was cleared, saving is off and nothing is left to undo.
    desfazer->trigger();
    EXPECT_EQ(receitas->celulaTexto(0, 1), pai);
    EXPECT_FALSE(declaracao().dadosAlterados());
    EXPECT_FALSE(janela->acoes().actSalvarDados->isEnabled());
    EXPECT_FALSE(desfazer->isEnabled());
    // Two redos bring back the typing and then the paste.
    refazer->trigger();
    refazer->trigger();
    EXPECT_EQ(receitas->celula(0, 3), 6.0);
    EXPECT_TRUE(declaracao().dadosAlterados());

    // The debug fill of the folder is a single step too.
    {
        InteracaoRoteirizada ui;
        ui.esperaPergunta(QStringLiteral("preencher randomicamente"), Resposta::Sim);
        janela->acoes().actPreenchePlan->trigger();
    }
    // Undoing the random fill restores the pasted 6.
    EXPECT_EQ(desfazer->text(), QStringLiteral("Desfazer preenchimento aleatório"));
    desfazer->trigger();
    EXPECT_EQ(receitas->celula(0, 3), 6.0);
}

TEST_F(PlanilhasJanela, BlocoRecortadoOuApagadoEUmPassoComOsTotais) {
    struct Caso {
        const char* descricao;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        QString passo;
    };
    const std::vector<Caso> casos = {
        {"Delete", Qt::Key_Delete, Qt::NoModifier, QStringLiteral("limpeza de células em ")},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, QStringLiteral("recorte em ")},
    };
    QAction* desfazer = janela->acoes().actDesfazer;
    seleciona(PosCompletaReceitas);
    TPasta* receitas = pastaEm(PosCompletaReceitas);
    TVariantGrid* grade = janela->frmPastaPlanilha()->planilha();
    // The two leaves under item 2, both value columns.
    grade->setFocus();
    grade->SetCurrentCell(1, 3);
    // The 2x2 block fills folder rows 2 and 3, columns 0 and 1, so the parent in column 1 is 2 + 4
    // = 6.
    QApplication::clipboard()->setText(QStringLiteral("1\t2\n3\t4\n"));
    QTest::keyClick(grade, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(receitas->celula(1, 1), 6.0);
    const QString paiAntes = receitas->celulaTexto(1, 1);
    const QString totalAntes = receitas->celulaAcumuladorTexto(1, 0);
    const int passos = declaracao().historico().quantidade();

    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // From the parent row (a total, left alone) down to the second leaf.
        grade->SetCurrentCell(1, 2);
        QTest::keyClick(grade, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(grade, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(grade, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(grade, caso.tecla, caso.modificadores);
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(receitas->celulaTexto(c, 2), QString());
            EXPECT_EQ(receitas->celulaTexto(c, 3), QString());
            EXPECT_EQ(receitas->celula(c, 1), 0.0) << "the parent follows";
            EXPECT_EQ(grade->Cells(1 + c, 3), QString());
        }
        // Each case adds exactly one history step.
        EXPECT_EQ(declaracao().historico().quantidade(), passos + 1);
        EXPECT_EQ(desfazer->text(),
                  QStringLiteral("Desfazer ") + caso.passo + receitas->nomeExibicao());

        desfazer->trigger();
        EXPECT_EQ(receitas->celulaTexto(1, 3), QStringLiteral("4"));
        EXPECT_EQ(receitas->celulaTexto(1, 1), paiAntes);
        EXPECT_EQ(receitas->celulaAcumuladorTexto(1, 0), totalAntes);
        EXPECT_EQ(grade->Cells(2, 4), receitas->celulaTexto(1, 3)) << "the grid on screen follows";
    }
    // The clipboard holds the Ctrl+X cut from the last case. The parent row comes first, 1 + 3 = 4
    // and 2 + 4 = 6, followed by both leaves, all formatted.
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("4,00\t6,00\n1,00\t2,00\n3,00\t4,00\n"));
}

TEST_F(PlanilhasJanela, PilhaDoMenuSegueOHistoricoAlemDoLimite) {
    const PilhaDesfazer& pilha = janela->pilhaDesfazer();
    const Historico& historico = declaracao().historico();
    QAction* desfazer = janela->acoes().actDesfazer;
    TPasta* receitas = pastaEm(PosCompletaReceitas);
    receitas->carrega();
    // The menu's undo stack must match the history in size, position and every step name.
    auto confere = [&] {
        ASSERT_EQ(pilha.pilha().count(), historico.quantidade());
        ASSERT_EQ(pilha.pilha().index(), historico.indice());
        for (int i = 0; i < historico.quantidade(); ++i) {
            ASSERT_EQ(pilha.pilha().text(i), historico.passo(i).nome) << i;
        }
    };
    // Past the limit, alternating two accounts so that the oldest names leave first; typing on
    // in one general-data field joins its step.
    for (int i = 1; i <= Historico::LimitePassos + 5; ++i) {
        receitas->defineCelula(0, 2 + i % 2, QString::number(i), true);
    }
    confere();
    declaracao().gerais().limites.cargo = QStringLiteral("S");
    declaracao().marcaAlteracao();
    declaracao().gerais().limites.cargo = QStringLiteral("Se");
    declaracao().marcaAlteracao();
    confere();
    // The two edits to the title field show up as a single general-data step.
    EXPECT_EQ(desfazer->text(), QStringLiteral("Desfazer alteração dos dados gerais"));
    // Undone steps are dropped by the next one.
    desfazer->trigger();
    desfazer->trigger();
    // A new step after two undos drops them, so redo is no longer available.
    receitas->defineCelula(0, 2, QStringLiteral("1"), true);
    confere();
    EXPECT_FALSE(janela->acoes().actRefazer->isEnabled());
}
