// The main window: enabled commands, debug actions, the save prompts, the page switch and the
// actions it does itself.

#include "janela/JanelaTeste.h"

#include "base/Log.h"
#include "controls/NumberEdit.h"
#include "model/ui/ModeloArvore.h"
#include "reports/RegistroRelatorios.h"
#include "shell/ui/PaginaDadosGerais.h"
#include "shell/ui/Sobre.h"
#include "shell/ui/VisaoArvore.h"

#include "support/InteracaoRoteirizada.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

using namespace tavro;
using namespace tavro::teste;

namespace {

// Builds the list of enabled commands from a fixed set of actions, in that set's order, so a test
// can compare it with one EXPECT_EQ. Every pointer in the set is dereferenced without a check, so
// each listed member must exist. Actions left out of the set, such as the debug ones or
// relCartaPrefeito, never appear in the result, whatever their state.
QStringList Habilitadas(const AcoesPrincipal& a) {
    QStringList nomes;
    for (QAction* acao : {a.actNovoArquivo,
                          a.actAbrirArquivo,
                          a.actSalvarDados,
                          a.actIncorporarDados,
                          a.actCriarCopiaSeguranca,
                          a.actRestaurarCopiaSeguranca,
                          a.actVerificarDados,
                          a.actExportarDados,
                          a.actImportarDados,
                          a.actImportarDadosVeska,
                          a.actImpCriticasInib,
                          a.actTransmitirDados,
                          a.actManualInstrucoes,
                          a.actSobre,
                          a.actSair,
                          a.mnuDicas,
                          a.mnuColunaDescricao,
                          a.mnuCartas,
                          a.relDemonstrativoFundef,
                          a.relRREO,
                          a.relIndicadores,
                          a.relQuadroResumo,
                          a.relQuadroReceitas,
                          a.relQuadroDespesas,
                          a.relSubfuncao,
                          a.relInformacoesComplementares,
                          a.relDemonstrativoFuncao}) {
        if (acao->isEnabled()) {
            // Falls back to the visible text when an action has no object name, so an unnamed
            // action still shows up in the list.
            nomes << (acao->objectName().isEmpty() ? acao->text() : acao->objectName());
        }
    }
    return nomes;
}

// The end-of-run line that FecharComAlteracoesPergunta looks for in the log after the window has
// closed.
const QString LinhaFim = LinhaFimExecucao;

}  // namespace

// With no declaration loaded, the test expects only the five commands listed below to be enabled.
// The comparison is order-sensitive, so the expected list follows the order in which Habilitadas
// walks its actions.
TEST_F(JanelaTeste, JanelaVaziaSoComOsComandosDeSempre) {
    mostra();
    EXPECT_EQ(Habilitadas(janela->acoes()),
              (QStringList{QStringLiteral("actNovoArquivo"), QStringLiteral("actAbrirArquivo"),
                           QStringLiteral("actManualInstrucoes"), QStringLiteral("actSobre"),
                           QStringLiteral("actSair")}));
    // The tree and the general-data fields stay disabled until a declaration fills them.
    EXPECT_FALSE(janela->trvArvore()->isEnabled());
    PaginaDadosGerais* gerais = janela->paginaDadosGerais();
    EXPECT_FALSE(gerais->tabResponsaveis()->isEnabled());
    EXPECT_FALSE(gerais->edtRecibo()->isEnabled());
    EXPECT_FALSE(gerais->cbxUF()->isEnabled());
    EXPECT_FALSE(janela->lblCabecalho()->isVisible());
    EXPECT_EQ(janela->paginas()->currentWidget(), janela->pagina(Pagina::DadosGerais));
    // Only the prefix is compared, because the title goes on after the final " - " with text this
    // test does not fix. The full title is streamed when the check fails.
    EXPECT_TRUE(janela->windowTitle().startsWith(
        QStringLiteral("TAVRO Municipal - 2006 Anual - Versão 1.1.0 - ")))
        << janela->windowTitle().toStdString();
    // The label keeps five leading spaces before the period.
    EXPECT_EQ(janela->lblPeriodo()->text(), QStringLiteral("     2006 Anual"));
    EXPECT_EQ(janela->tituloAplicacao(), QStringLiteral("TAVRO Municipal - 2006 Anual"));
    // An annual declaration shows the budgeted-revenue field.
    // PeriodoIntermediarioEscondeOsValoresOrcados checks the opposite case.
    EXPECT_TRUE(gerais->edtReceitaOrcada()->isVisibleTo(janela.get()));

    // A chosen municipality and a tree: the declaration's commands and the reports come in;
    // "Salvar dados" waits for a change.
    preenche();
    // A snapshot taken after preenche: the declaration's commands are on, but nothing has changed
    // yet.
    QStringList esperadas = Habilitadas(janela->acoes());
    EXPECT_FALSE(esperadas.contains(QStringLiteral("actSalvarDados")));
    EXPECT_TRUE(esperadas.contains(QStringLiteral("actTransmitirDados")));
    // A report entry comes in once its report is built.
    EXPECT_EQ(esperadas.contains(QStringLiteral("relDemonstrativoFundef")),
              RelatorioDaAcao(QStringLiteral("relDemonstrativoFundef")) != nullptr);
    // The subfunction report stays off here. SelecaoNaArvoreTrocaAPaginaEOCabecalho only reaches
    // it after selecting a folder in the tree.
    EXPECT_FALSE(esperadas.contains(QStringLiteral("relSubfuncao")));
    EXPECT_TRUE(janela->trvArvore()->isEnabled());
    EXPECT_TRUE(gerais->tabResponsaveis()->isEnabled());
    // Marking a change is enough to enable "Salvar dados". Nothing else has to be touched.
    declaracao->marcaAlteracao();
    EXPECT_TRUE(janela->acoes().actSalvarDados->isEnabled());
    declaracao->defineDadosAlterados(false);  // as a save does
    // The save command follows the change flag both ways: clearing the flag disables it again.
    EXPECT_FALSE(janela->acoes().actSalvarDados->isEnabled());
}

TEST_F(JanelaTeste, TamanhoPosicaoEArvoreLembradosNoTavroIni) {
    // Seeds the ini file with keys from another section, so the test can check that closing writes
    // the window keys and keeps what was already there.
    ambiente.arquivoIni =
        pasta.escreve(QStringLiteral("tavro.ini"), "[TelaAbertura]\nOrdem0=1\nOrdem1=0\n");
    // Rebuilds the window in non-debug mode so that it reads the seeded ini.
    // AcoesDeDepuracaoSoComDEBUG contrasts this with cria(true).
    cria(false);
    mostra();
    // The offscreen screen is smaller than the layout needs: the first run opens maximised.
    EXPECT_TRUE(janela->isMaximized());
    // Leaves the maximised state first, so the rectangle set next is the normal geometry that gets
    // remembered, and the second run can expect a window that is not maximised.
    janela->showNormal();
    janela->setGeometry(20, 30, 700, 500);
    // 200 pixels go to the tree and 500 to the pages. The 200 should come back as
    // Janela/LarguraArvore.
    janela->divisor()->setSizes({200, 500});
    // close() succeeds without a question, because no declaration has pending changes.
    EXPECT_TRUE(janela->close());

    QSettings ini(ambiente.arquivoIni, QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("Janela/Largura")).toInt(), 700);
    EXPECT_EQ(ini.value(QStringLiteral("Janela/LarguraArvore")).toInt(), 200);
    // The seeded TelaAbertura key survives the rewrite.
    EXPECT_EQ(ini.value(QStringLiteral("TelaAbertura/Ordem0")).toInt(), 1);

    // The next run opens as the last one closed.
    cria(false);
    mostra();
    // With a remembered geometry, the window opens normal, at the exact saved rectangle and split.
    EXPECT_FALSE(janela->isMaximized());
    EXPECT_EQ(janela->geometry(), QRect(20, 30, 700, 500));
    EXPECT_EQ(janela->divisor()->sizes().value(0), 200);
}

TEST_F(JanelaTeste, PeriodoIntermediarioEscondeOsValoresOrcados) {
    // Built with false, this declaration has an intermediate period: the label check below expects
    // "1º Semestre/2006".
    DeclaracaoTeste semestre(false);
    // The window is built on the stack and never shown, so the checks use isVisibleTo, which
    // answers relative to the window.
    TfrmTavro j(ambiente, semestre.sessao());
    EXPECT_FALSE(j.paginaDadosGerais()->edtReceitaOrcada()->isVisibleTo(&j));
    EXPECT_FALSE(j.paginaDadosGerais()->edtDespesaOrcada()->isVisibleTo(&j));
    EXPECT_EQ(j.lblPeriodo()->text(), QStringLiteral("     1º Semestre/2006"));
}

TEST_F(JanelaTeste, AcoesDeDepuracaoSoComDEBUG) {
    // Counts the debug actions whose toolbar button is visible. widgetForAction returns null for
    // an action that has no button on that toolbar, and such actions are skipped rather than
    // counted.
    auto visiveis = [this] {
        QToolBar* barra = janela->findChild<QToolBar*>(QStringLiteral("tbrPrincipal"));
        int n = 0;
        for (QAction* a : janela->acoes().depuracao()) {
            if (QWidget* botao = barra->widgetForAction(a)) {
                n += botao->isVisible() ? 1 : 0;
            }
        }
        return n;
    };
    // Looks for a top-level menu titled "Atualizar". It returns false when no such menu exists.
    auto atualizarNoMenu = [this] {
        for (QAction* a : janela->menuBar()->actions()) {
            if (a->text() == QStringLiteral("Atualizar")) {
                return a->isVisible();
            }
        }
        return false;
    };
    mostra();
    EXPECT_EQ(visiveis(), 0);
    EXPECT_FALSE(atualizarNoMenu());
    // Outside debug mode the hints start on.
    EXPECT_TRUE(janela->dicasLigadas());

    // In debug mode, five debug buttons and the "Atualizar" menu appear, and the hints start off.
    cria(true);
    mostra();
    EXPECT_EQ(visiveis(), 5);
    EXPECT_TRUE(atualizarNoMenu());
    EXPECT_FALSE(janela->dicasLigadas());
}

TEST_F(JanelaTeste, FecharComAlteracoesPergunta) {
    int salvamentos = 0;
    bool salvarConsegue = false;
    // The hook stands in for saving. It counts the calls, and on success it clears the change flag
    // as a real save would, so the final close is accepted without a second question.
    janela->ganchos().salvar = [&] {
        ++salvamentos;
        if (salvarConsegue) {
            declaracao->defineDadosAlterados(false);
        }
        return salvarConsegue;
    };
    preenche();
    mostra();
    declaracao->marcaAlteracao();
    {
        // Each block gets its own script, so each of the three attempts answers the same question
        // with a different reply.
        InteracaoRoteirizada roteiro;
        roteiro.esperaPergunta(QStringLiteral("Deseja salvar os dados antes de sair?"),
                               Resposta::Cancelar);
        // Cancelar refuses the close without trying to save.
        EXPECT_FALSE(janela->close());
        EXPECT_TRUE(janela->isVisible());
        EXPECT_TRUE(declaracao->dadosAlterados());
        EXPECT_EQ(salvamentos, 0);
    }
    {
        InteracaoRoteirizada roteiro;
        roteiro.esperaPergunta(QStringLiteral("Deseja salvar os dados antes de sair?"),
                               Resposta::Sim);
        EXPECT_FALSE(janela->close());  // the save failed: the changes are still there
        EXPECT_TRUE(janela->isVisible());
        EXPECT_EQ(salvamentos, 1);
    }
    {
        InteracaoRoteirizada roteiro;
        roteiro.esperaPergunta(QStringLiteral("Deseja salvar os dados antes de sair?"),
                               Resposta::Nao);
        // The exit command asks the same question as closing the window. Nao closes without
        // calling the save hook, so the count stays at 1.
        janela->acoes().actSair->trigger();
        EXPECT_FALSE(janela->isVisible());
        EXPECT_EQ(salvamentos, 1);
    }
    // Once the window has closed, the log holds the end-of-run line.
    EXPECT_TRUE(QString::fromLatin1(PastaTeste::Le(ArquivoLog())).contains(LinhaFim));

    janela->show();
    salvarConsegue = true;
    InteracaoRoteirizada roteiro;
    roteiro.esperaPergunta(QStringLiteral("Deseja salvar os dados antes de sair?"), Resposta::Sim);
    // The save now succeeds, so the close is accepted, and the hook has run twice in total.
    EXPECT_TRUE(janela->close());
    EXPECT_EQ(salvamentos, 2);
}

TEST_F(JanelaTeste, NovoEAbrirConfirmamODescarte) {
    int novas = 0;
    int aberturas = 0;
    janela->ganchos().novaDeclaracao = [&] { ++novas; };
    janela->ganchos().abrirDeclaracao = [&] { ++aberturas; };
    janela->ganchos().salvar = [] { return false; };  // a save that keeps the changes
    preenche();
    // Nothing has changed yet, so the first new-declaration command runs straight away and novas
    // becomes 1.
    janela->acoes().actNovoArquivo->trigger();  // nothing to lose: no question
    EXPECT_EQ(novas, 1);
    declaracao->marcaAlteracao();
    InteracaoRoteirizada roteiro;
    // The three replies are used in order by the three triggers below: Cancelar stops the first
    // open, Sim with the failing save stops the new declaration, and Nao lets the second open go
    // ahead.
    roteiro
        .esperaPergunta(QStringLiteral("Deseja salvar as alterações realizadas?"),
                        Resposta::Cancelar)
        .esperaPergunta(QStringLiteral("Deseja salvar as alterações realizadas?"), Resposta::Sim)
        .esperaPergunta(QStringLiteral("Deseja salvar as alterações realizadas?"), Resposta::Nao);
    janela->acoes().actAbrirArquivo->trigger();
    janela->acoes().actNovoArquivo->trigger();  // the save failed: "Sim" keeps the data
    janela->acoes().actAbrirArquivo->trigger();
    // Only the first new declaration and the last open went through.
    EXPECT_EQ(novas, 1);
    EXPECT_EQ(aberturas, 1);
}

TEST_F(JanelaTeste, SelecaoNaArvoreTrocaAPaginaEOCabecalho) {
    preenche();
    mostra();
    VisaoArvore* arvore = janela->trvArvore();
    // Starting from the general data before the spies are attached makes the first leave signal
    // name that node.
    arvore->selecionaPosicao(PosDadosGerais);
    QSignalSpy saindo(janela.get(), &TfrmTavro::saindoDoNodo);
    QSignalSpy selecionados(janela.get(), &TfrmTavro::nodoSelecionado);
    struct Caso {
        int posicao;
        Pagina pagina;
        bool cabecalho;
    };
    // Each case gives a position, the page it should raise and whether the header shows. The
    // education folder uses the generic spreadsheet page, and only the general data hides the
    // header.
    const Caso casos[] = {
        {PosDireta, Pagina::AdministracaoDireta, true},     {PosEnsino, Pagina::Planilha, true},
        {PosIndireta, Pagina::AdministracaoIndireta, true}, {PosLimites, Pagina::Limites, true},
        {PosDadosGerais, Pagina::DadosGerais, false},
    };
    for (const Caso& c : casos) {
        arvore->selecionaPosicao(c.posicao);
        EXPECT_EQ(janela->posicaoSelecionada(), c.posicao);
        EXPECT_EQ(janela->paginas()->currentWidget(), janela->pagina(c.pagina)) << c.posicao;
        EXPECT_EQ(janela->lblCabecalho()->isVisible(), c.cabecalho) << c.posicao;
    }
    EXPECT_EQ(janela->lblCabecalho()->text(),
              QStringLiteral("UF: Distrito Federal   Município: Brasília"));
    // Five selections give five signals. Entry 1 is the second case, PosEnsino.
    ASSERT_EQ(selecionados.count(), 5);
    EXPECT_EQ(selecionados.at(1).at(0).value<TNodo*>(), declaracao->arvore().nodo(PosEnsino));
    // Each leave signal names the node selected before: first the general data, then Direta.
    ASSERT_EQ(saindo.count(), 5);
    EXPECT_EQ(saindo.at(0).at(0).value<TNodo*>(), declaracao->arvore().nodo(PosDadosGerais));
    EXPECT_EQ(saindo.at(1).at(0).value<TNodo*>(), declaracao->arvore().nodo(PosDireta));

    // The subfunction report follows the selected folder.
    arvore->selecionaPosicao(PosEnsino);
    // The report entry names the selected folder's code and description.
    EXPECT_EQ(janela->acoes().relSubfuncao->text(),
              QStringLiteral("Subfunção Selecionada (361 - Ensino Fundamental)"));
    EXPECT_TRUE(janela->estado().subfuncaoSelecionada);
    // The entry itself is usable once its report is built.
    EXPECT_EQ(janela->acoes().relSubfuncao->isEnabled(),
              RelatorioDaAcao(QStringLiteral("relSubfuncao")) != nullptr);
}

TEST_F(JanelaTeste, DemonstrativoAvisaEnquantoAsDicasEstaoLigadas) {
    preenche();
    mostra();
    {
        InteracaoRoteirizada roteiro;
        roteiro.esperaAviso(QStringLiteral("O Demonstrativo da Função Educação mostra nas linhas "
                                           "coloridas"),
                            false);
        // Selecting the demonstrative raises the notice and switches to its page.
        janela->trvArvore()->selecionaPosicao(PosDemonstrativo);
        EXPECT_EQ(janela->paginas()->currentWidget(), janela->pagina(Pagina::Demonstrativo));
    }
    {
        // A new notice each time: clearing its box last time does not silence it.
        InteracaoRoteirizada roteiro;
        roteiro.esperaAviso(QStringLiteral("O Demonstrativo da Função Educação"));
        // Going to another node first makes the next selection a real change of node.
        janela->trvArvore()->selecionaPosicao(PosDireta);
        janela->trvArvore()->selecionaPosicao(PosDemonstrativo);
    }
    InteracaoRoteirizada semAviso;  // any notice now fails the test
    // With the hints off, the demonstrative no longer raises its notice.
    janela->acoes().dicasDesabilitar->trigger();
    janela->trvArvore()->selecionaPosicao(PosDireta);
    janela->trvArvore()->selecionaPosicao(PosDemonstrativo);
}

TEST_F(JanelaTeste, MenuDeContextoDaArvore) {
    preenche();
    mostra();
    VisaoArvore* arvore = janela->trvArvore();
    ModeloArvore& modelo = arvore->modelo();
    const QModelIndex raiz = modelo.indicePosicao(PosDadosGerais);
    const QModelIndex despesas = modelo.indicePosicao(PosDespesas);
    // Selects Informacoes first, so the check at 324 can show that expandeTudo left the selection
    // alone.
    arvore->selecionaPosicao(PosInformacoes);
    // Expands every descendant of the root, down to Despesas.
    arvore->expandeTudo(raiz);
    EXPECT_TRUE(arvore->isExpanded(despesas));
    EXPECT_EQ(janela->posicaoSelecionada(), PosInformacoes);  // expanding many selects none
    arvore->recolheTudo(raiz);
    EXPECT_FALSE(arvore->isExpanded(raiz));
    EXPECT_FALSE(arvore->isExpanded(despesas));

    // A right click selects the node under the mouse before the menu opens.
    arvore->expand(raiz);  // expanding one node selects it
    EXPECT_EQ(janela->posicaoSelecionada(), PosDadosGerais);
    const QModelIndex direta = modelo.indicePosicao(PosDireta);
    // The click point is the centre of Direta's row. visualRect is only non-empty because the root
    // was expanded just before, which makes the row visible.
    Q_EMIT arvore->customContextMenuRequested(arvore->visualRect(direta).center());
    EXPECT_EQ(janela->posicaoSelecionada(), PosDireta);
    // The context menu is created as a child of the tree. It is closed at the end so that it does
    // not stay open after the test.
    QMenu* menu = arvore->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    menu->close();
}

TEST_F(JanelaTeste, ManualEAtualizador) {
    QStringList abertos;
    // Records the paths instead of opening documents.
    janela->ganchos().abreDocumento = [&](const QString& caminho) {
        abertos << caminho;
        return 0;
    };
    QStringList iniciados;
    // Records the program name followed by its arguments instead of starting a process.
    janela->ganchos().iniciaPrograma = [&](const QString& programa, const QStringList& args) {
        iniciados << programa << args;
        return true;
    };
    mostra();
    {
        InteracaoRoteirizada roteiro;
        // Without the PDF in the folder, the command only shows an error, and nothing is recorded.
        roteiro.esperaMensagem(Icone::Erro, QStringLiteral("O arquivo do manual não foi"));
        janela->acoes().actManualInstrucoes->trigger();
    }
    // Once the file exists in the program folder, the same command opens it by its full path.
    pasta.escreve(QStringLiteral("Manual_TAVRO_Municipal_2006.pdf"), "%PDF");
    janela->acoes().actManualInstrucoes->trigger();
    EXPECT_EQ(abertos,
              QStringList{pasta.caminho(QStringLiteral("Manual_TAVRO_Municipal_2006.pdf"))});

    InteracaoRoteirizada roteiro;
    roteiro.esperaPergunta(QStringLiteral("Para atualizar o TAVRO"), Resposta::Sim);
    janela->acoes().mnuAtualizar->trigger();  // the "Atualizar" menu runs the updater
    // The updater is started from the program folder, with the folder path and three more
    // arguments, in this exact order.
    EXPECT_EQ(iniciados,
              (QStringList{pasta.caminho(QStringLiteral("AtualizaTavro")), pasta.caminho(),
                           QStringLiteral("M"), QStringLiteral("2006"), QStringLiteral("6")}));
    EXPECT_FALSE(janela->isVisible());  // started: the window closes
}

TEST(Sobre, VersaoDataEEscFechaComoOK) {
    // The date in the label is formatted day/month/year with two-digit day and month: 9 March 2007
    // becomes "09/03/2007".
    TfrmSobre sobre(QStringLiteral("1.1.0"), QDate(2007, 3, 9));
    EXPECT_EQ(sobre.windowTitle(), QStringLiteral("Sobre o TAVRO"));
    QLabel* versao = sobre.findChild<QLabel*>(QStringLiteral("lblVersao"));
    ASSERT_NE(versao, nullptr);
    EXPECT_EQ(versao->text(), QStringLiteral("Versão 1.1.0 - 09/03/2007"));
    sobre.show();
    // Escape is pressed in the text box, and the dialog still ends as Accepted.
    QTest::keyClick(sobre.findChild<QPlainTextEdit*>(), Qt::Key_Escape);
    EXPECT_FALSE(sobre.isVisible());
    EXPECT_EQ(sobre.result(), QDialog::Accepted);
}
