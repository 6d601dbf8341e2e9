// The main window's verification, offscreen: from a finding to its data (folder cell, control on
// its tab, grid cell), "Verificar Dados" with its outcomes, the real wait window with its cancel
// button, and the inhibited critiques loaded with the municipality and imported.

#include "janela/JanelaCompleta.h"

#include "declaration/MetadadosCompletos.h"
#include "verification/CenarioVerificacao.h"

#include "controls/NumberEdit.h"
#include "controls/VariantGrid.h"
#include "model/Pasta.h"
#include "model/TabelaTexto.h"
#include "model/ui/PaginaDemonstrativo.h"
#include "model/ui/PastaPlanilha.h"
#include "reports/ui/PreviewReport.h"
#include "shell/ui/EsperaStatus.h"
#include "shell/ui/InteracaoGui.h"
#include "shell/ui/PaginaAdministracaoDireta.h"
#include "shell/ui/PaginaDadosGerais.h"
#include "shell/ui/PaginaLimites.h"
#include "shell/ui/PainelResponsavel.h"
#include "shell/ui/Principal.h"
#include "shell/ui/VisaoArvore.h"
#include "transmission/Criptografia.h"
#include "transmission/Pacote.h"
#include "verification/CriticasInibidas.h"
#include "verification/Verificacao.h"
#include "verification/ui/JanelaCriticas.h"
#include "verification/ui/TelaCritica.h"

#include "support/DialogoModal.h"
#include "support/InteracaoRoteirizada.h"
#include "support/PastaTeste.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace tavro;
using namespace tavro::teste;

namespace {

// Positions of a declaration of Anápolis without the indirect node.
constexpr int Pos366 = 5;  // folder 4, kind "E", columns DA DE DL DP
// Tree positions of the demonstrative page and the limits page in the same Anápolis declaration;
// critique 820 is expected to land on PosLimites.
constexpr int PosDemonstrativo = 9;
constexpr int PosLimites = 10;

// Only the start of the totals question: the timer-driven test checks the box text with startsWith
// against it.
const QString Confira = QStringLiteral("Confira os totais abaixo");
const QString SemPendencias =
    QStringLiteral("Os dados foram verificados e nenhuma pendência foi encontrada.");

// The rows of the inhibited-critiques table for Anápolis (52, 520110) in 2006/6.
QString PacoteInibidas(const PastaTeste& pasta, const QString& nome, const char* linhas) {
    // The table gets a header of five tab-separated integer columns, and each row in linhas needs
    // five tab-separated values and a closing newline. It is written as an XML file under entrada/
    // before being packed.
    const QString xml =
        pasta.escreve(QStringLiteral("entrada/ME_Criticas_Inibidas.xml"),
                      LeTabelaTexto(QByteArray("NUM_ANO:integer\tNUM_PERI:integer\tCOD_UF:integer\t"
                                               "COD_MUNI:integer\tNUM_CRIT:integer\n") +
                                        linhas,
                                    QStringLiteral("ME_Criticas_Inibidas"))
                          .escreve());
    const QString pacote = pasta.caminho(nome);
    // The name can carry a subfolder that does not exist yet, as "baixado/novo.cml" does, so the
    // package's folder is created before packing.
    QDir().mkpath(QFileInfo(pacote).absolutePath());
    EmpacotaArquivos(pacote, {xml});
    return pacote;
}

// Each test gets a fresh metadata folder and work folder, an open complete window with hints off,
// and a window closed in TearDown.
class VerificacaoJanela : public JanelaCompleta {
protected:
    void SetUp() override {
        preparaAmbiente();
        // The trailing slash matters, because the damaged-package test builds the package path by
        // plain concatenation of this folder and the package name.
        ambiente.pastaMetadados = pasta.caminho(QStringLiteral("Metadados_Mun_2006/"));
        ambiente.pastaTrabalho = trabalho;
        // The folder exists before the window opens, so tests can put packages into it before
        // creating the declaration, as the inhibited-critiques test does.
        QDir().mkpath(ambiente.pastaMetadados);
        abreJanela();
        janela->defineDicasLigadas(false);
    }

    void TearDown() override { fechaJanela(); }

    // A run of the open declaration with no rule in any group: the tests put in their own.
    std::unique_ptr<Verificacao> semRegras() {
        // No group has a rule after SemRegras, so a run finds nothing until a test sets an
        // operation on chosen group indexes with defineOperacao.
        auto v = std::make_unique<Verificacao>(declaracao());
        SemRegras(*v);
        return v;
    }

    // Looks up the tree node at a position of the currently open declaration.
    const TNodo* nodo(int posicao) { return declaracao().arvore().nodo(posicao); }
    TVariantGrid* grade() { return janela->frmPastaPlanilha()->planilha(); }
};

}  // namespace

TEST_F(VerificacaoJanela, DoAchadoParaACelulaDaPasta) {
    novaDeclaracaoAnapolis();
    TPasta* pasta = declaracao().arvore().pasta(Pos366);
    ASSERT_NE(pasta, nullptr);
    pasta->carrega();
    // A folder column index is offset by the fixed columns to become a grid column, and an item
    // index is shifted by one to become a grid row. Row 1 is the first data row, which the -1
    // cases expect.
    const int fixas = pasta->colunasFixas();
    const int colunaDL = pasta->colunas().localizaPorClasse(QStringLiteral("DL")) + fixas;
    const int linha339 = pasta->itens().localizaPorCodigo(QStringLiteral("33390300000")) + 1;
    struct Caso {
        const char* item;
        const char* coluna;
        int colunaEsperada;  // -1: as the folder was shown (first data column, first row)
        int linhaEsperada;
    };
    // An unknown item leaves the row at 1, an unknown column leaves the column at the first data
    // column, and empty strings leave both as the folder was first shown.
    const Caso casos[] = {
        {"33390300000", "DL", colunaDL, linha339},
        {"99999999999", "DL", colunaDL, -1},  // the folder has no such item: the row stays
        {"33390300000", "XX", -1, linha339},
        {"", "", -1, -1},
    };
    for (const Caso& c : casos) {
        // Node 0 is selected before each jump, so the checks prove that vaiParaDado selects the
        // folder's node itself.
        janela->trvArvore()->selecionaPosicao(0);
        janela->vaiParaDado(TDadoRelacionado::CelulaPasta(pasta, QString::fromLatin1(c.item),
                                                          QString::fromLatin1(c.coluna)));
        EXPECT_EQ(janela->posicaoSelecionada(), Pos366);
        EXPECT_EQ(grade()->Col(), c.colunaEsperada < 0 ? fixas : c.colunaEsperada) << c.item;
        EXPECT_EQ(grade()->Row(), c.linhaEsperada < 0 ? 1 : c.linhaEsperada) << c.item;
        EXPECT_TRUE(grade()->hasFocus()) << c.item;
    }
}

TEST_F(VerificacaoJanela, DoAchadoParaOCampoNaSuaAba) {
    novaDeclaracaoAnapolis();
    PaginaDadosGerais* gerais = janela->paginaDadosGerais();
    struct Caso {
        int posicao;
        ControleCritica controle;
        QWidget* esperado;
        int abaResponsaveis;  // -1: not on those tabs
    };
    // The first two controls sit inside the tabs of the responsible panels, so the jump must also
    // switch tabResponsaveis to tab 1 or 0. The others only need their node selected and the focus
    // set.
    const Caso casos[] = {
        {0, ControleCritica::edtEmailRespDesp, gerais->responsavelDespesa()->edtEmail(), 1},
        {0, ControleCritica::edtNomRespRece, gerais->responsavelReceita()->edtNome(), 0},
        {0, ControleCritica::edtReceReal, gerais->edtReceitaRealizada(), -1},
        {1, ControleCritica::edtNomeDire, janela->paginaAdministracaoDireta()->edtNome(), -1},
        {PosLimites, ControleCritica::rdgResponsabilidade, janela->paginaLimites()->rbIgual(), -1},
    };
    for (const Caso& c : casos) {
        // Each jump starts from the folder node, so it must change the selected node to reach the
        // control's own page.
        janela->trvArvore()->selecionaPosicao(Pos366);
        janela->vaiParaDado(TDadoRelacionado::Controle(nodo(c.posicao), c.controle));
        EXPECT_EQ(janela->posicaoSelecionada(), c.posicao);
        EXPECT_EQ(QApplication::focusWidget(), c.esperado)
            << NomeControle(c.controle).toStdString();
        if (c.abaResponsaveis >= 0) {
            EXPECT_EQ(gerais->tabResponsaveis()->currentIndex(), c.abaResponsaveis);
        }
    }

    // The demonstrative's grid cell; and a node alone only selects it.
    janela->vaiParaDado(TDadoRelacionado::CelulaGrade(nodo(PosDemonstrativo),
                                                      ControleCritica::ngrDespConsolSubfun, 2, 25));
    // The grid cell link gives column 2 and row 25, and the grid takes focus at exactly that cell.
    TVariantGrid* demonstrativo = janela->frmDemonstrativo()->ngrDespConsolSubfun;
    EXPECT_EQ(janela->posicaoSelecionada(), PosDemonstrativo);
    EXPECT_EQ(QApplication::focusWidget(), demonstrativo);
    EXPECT_EQ(demonstrativo->Col(), 2);
    EXPECT_EQ(demonstrativo->Row(), 25);
    janela->vaiParaDado(TDadoRelacionado::Nodo(nodo(1)));
    EXPECT_EQ(janela->posicaoSelecionada(), 1);
}

TEST_F(VerificacaoJanela, VerificarDadosSemAchadosNaoAosTotaisEFalha) {
    novaDeclaracaoAnapolis();
    {
        // Each script lives in its own block, so each run is matched against its own expected
        // boxes only.
        InteracaoRoteirizada ui;
        ui.esperaPergunta(Confira, Resposta::Sim);
        ui.esperaMensagem(Icone::Informacao, SemPendencias);
        // Yes at the totals with no rule leads to a single information box saying that nothing is
        // pending.
        janela->VerificarDados(*semRegras());
    }
    {
        // The window's own action, with the real groups; No at the totals: the run ends
        // without a word.
        InteracaoRoteirizada ui;
        ui.esperaPergunta(Confira, Resposta::Nao);
        janela->acoes().actVerificarDados->trigger();
        // One record means the No answer ended the run without any further box.
        EXPECT_EQ(ui.registros().size(), 1u);
    }
    {
        std::unique_ptr<Verificacao> falha = semRegras();
        Verificacao& v = *falha;
        // Group index 2 throws. The exception's text becomes the error box, and the main window is
        // enabled again afterwards.
        v.defineOperacao(2, [](ContextoCriticas&) { throw Excecao(QStringLiteral("Quebrou.")); });
        InteracaoRoteirizada ui;
        ui.esperaPergunta(Confira, Resposta::Sim);
        ui.esperaMensagem(Icone::Erro, QStringLiteral("Quebrou."));
        janela->VerificarDados(v);
        EXPECT_TRUE(janela->isEnabled());
    }
}

TEST_F(VerificacaoJanela, AchadosNaJanelaDeCriticasECliqueLevaAoDado) {
    novaDeclaracaoAnapolis();
    TPasta* pasta = declaracao().arvore().pasta(Pos366);
    std::unique_ptr<Verificacao> verificacao = semRegras();
    Verificacao& v = *verificacao;
    // Group 0 raises a pendency linked to the folder cell, and group 4 a warning with no linked
    // data. Only their two tabs are expected to be visible, named as in the check below.
    v.defineOperacao(0, [&](ContextoCriticas& ctx) {
        ctx.NovaCritica(145, QStringLiteral("Despesa Liquidada"))
            ->pendencia(QStringLiteral("Informe."),
                        TDadoRelacionado::CelulaPasta(pasta, QStringLiteral("33390300000"),
                                                      QStringLiteral("DL")));
    });
    v.defineOperacao(4, [](ContextoCriticas& ctx) {
        ctx.NovaCritica(640, QStringLiteral("Percentual"))->aviso(QStringLiteral("Alto."));
    });
    QStringList abas;
    std::unique_ptr<QuandoModal<TfrmPreviewReport>> preview;
    QString relatorio;
    // The handler runs when the critiques window shows modally. It records the visible tabs,
    // prints, then clicks the first screen's title.
    QuandoModal<TfrmCriticas> clique([&](TfrmCriticas* criticas) {
        for (int g = 0; g < QuantidadeGrupos; ++g) {
            if (criticas->pgcCriticas->isTabVisible(g)) {
                abas << criticas->pgcCriticas->tabText(g);
            }
        }
        // "Imprimir" shows the critiques report in the preview, over the critiques window.
        preview = std::make_unique<QuandoModal<TfrmPreviewReport>>([&](TfrmPreviewReport* p) {
            relatorio = p->windowTitle();
            p->reject();
        });
        criticas->btnImprimir->click();
        // Clicking the title of group 0's first screen goes to the pendency's cell. The final
        // check shows that no modal window stays open after that.
        QTest::mouseClick(criticas->telas(0)[0]->lblTitulo, Qt::LeftButton);
    });
    InteracaoRoteirizada ui;
    ui.esperaPergunta(Confira, Resposta::Sim);
    janela->VerificarDados(v);
    EXPECT_EQ(abas,
              (QStringList{QStringLiteral("Dados Gerais"), QStringLiteral("Valores Calculados")}));
    EXPECT_FALSE(relatorio.isEmpty()) << "the preview was not shown";
    EXPECT_EQ(janela->posicaoSelecionada(), Pos366);
    EXPECT_EQ(grade()->Row(), pasta->itens().localizaPorCodigo(QStringLiteral("33390300000")) + 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(VerificacaoJanela, JanelaDeEsperaRealCancelaEntreGrupos) {
    novaDeclaracaoAnapolis();
    // The real GUI interaction is used here instead of a script, so the actual wait window
    // appears. It is reset to nullptr after the run.
    InteracaoGui gui(janela.get());
    DefineInteracao(&gui);
    struct Observado {
        bool principalHabilitada = true;
        bool esperaVisivel = false;
        bool caixaHabilitada = false;
    } visto;
    // The totals box, once it is up: the main window is disabled behind the wait window, the
    // box is usable.
    QuandoModal<QMessageBox> resposta([&](QMessageBox* caixa) {
        // The state is sampled while the totals box is up: the main window disabled, the box
        // enabled, and a visible TfrmEspera among the top-level widgets.
        visto.principalHabilitada = janela->isEnabled();
        visto.caixaHabilitada = caixa->isEnabled();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            visto.esperaVisivel |= qobject_cast<TfrmEspera*>(w) != nullptr && w->isVisible();
        }
        for (QAbstractButton* b : caixa->buttons()) {
            // The button is found by its text including the accelerator mark, and only Sim is
            // clicked.
            if (b->text() == QStringLiteral("&Sim")) {
                b->click();
            }
        }
    });
    std::vector<int> grupos;
    Verificacao v(declaracao());
    for (int g = 0; g < QuantidadeGrupos; ++g) {
        // Every group records its 1-based number, and group index 1 clicks Cancelar. Only {1, 2}
        // being recorded shows that the run stops before the next group starts.
        v.defineOperacao(g, [&, g](ContextoCriticas&) {
            grupos.push_back(g + 1);
            if (g == 1) {
                // The user clicks Cancelar while group 2 runs.
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (auto* espera = qobject_cast<TfrmEspera*>(w)) {
                        QTest::mouseClick(espera->btnCancelar(), Qt::LeftButton);
                    }
                }
            }
        });
    }
    janela->VerificarDados(v);
    DefineInteracao(nullptr);
    EXPECT_FALSE(visto.principalHabilitada);
    EXPECT_TRUE(visto.caixaHabilitada);
    EXPECT_TRUE(visto.esperaVisivel);
    EXPECT_EQ(grupos, (std::vector<int>{1, 2}));
    EXPECT_TRUE(v.cancelado());
    // After cancelling, the main window is enabled again and no wait window is still visible.
    EXPECT_TRUE(janela->isEnabled());
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(qobject_cast<TfrmEspera*>(w) != nullptr && w->isVisible());
    }
}

TEST_F(VerificacaoJanela, FalhaDuranteAEsperaRealDeixaAJanelaHabilitada) {
    novaDeclaracaoAnapolis();
    InteracaoGui gui(janela.get());
    DefineInteracao(&gui);
    // Every box answered with its first button (Sim, then OK), its text kept.
    QStringList caixas;
    // The timer fires inside the modal loops and answers whatever QMessageBox is active with its
    // first button, keeping each text. Exactly two boxes are expected: the totals question and the
    // error from group 5.
    QTimer respostas;
    respostas.setInterval(10);
    QObject::connect(&respostas, &QTimer::timeout, [&] {
        if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            caixas << caixa->text();
            caixa->buttons().first()->click();
        }
    });
    respostas.start();
    std::unique_ptr<Verificacao> verificacao = semRegras();
    Verificacao& v = *verificacao;
    v.defineOperacao(5, [](ContextoCriticas&) { throw Excecao(QStringLiteral("Quebrou.")); });
    janela->VerificarDados(v);
    DefineInteracao(nullptr);
    ASSERT_EQ(caixas.size(), 2);
    EXPECT_TRUE(caixas[0].startsWith(Confira));
    EXPECT_EQ(caixas[1], QStringLiteral("Quebrou."));
    EXPECT_TRUE(janela->isEnabled());
}

TEST_F(VerificacaoJanela, CriticasInibidasCarregadasComOMunicipioEImportadas) {
    // The first row is for Anápolis (520110) with critique 210, and the second is for another
    // municipality. Loading keeps only Anápolis's row, so the list is just "210".
    PacoteInibidas(pasta, QStringLiteral("Metadados_Mun_2006/ME_Criticas_Inibidas.cml"),
                   "2006\t6\t52\t520110\t210\n2006\t6\t52\t520870\t215\n");
    novaDeclaracaoAnapolis();
    EXPECT_EQ(declaracao().criticasInibidas(), QStringList{QStringLiteral("210")});

    // The imported package holds only 820 and 821 for Anápolis. The result is exactly those two,
    // so the earlier 210 is replaced rather than kept.
    const QString novo = PacoteInibidas(pasta, QStringLiteral("baixado/novo.cml"),
                                        "2006\t6\t52\t520110\t820\n2006\t6\t52\t520110\t821\n");
    InteracaoRoteirizada ui;
    ui.esperaAbrir(novo);
    ui.esperaMensagem(Icone::Informacao, MensagemCriticasInibidasImportadas);
    janela->acoes().actImpCriticasInib->trigger();
    EXPECT_EQ(declaracao().criticasInibidas(),
              (QStringList{QStringLiteral("820"), QStringLiteral("821")}));
}

TEST_F(VerificacaoJanela, PacoteDeInibidasDanificadoEhInformadoNaEscolhaDoMunicipio) {
    // Encrypted, but no zip inside.
    CriptografaArquivo(pasta.escreve(QStringLiteral("lixo.bin"), QByteArray(300, 'z')),
                       ambiente.pastaMetadados + NomePacoteCriticasInibidas);

    janela->acoes().actNovoArquivo->trigger();
    // The state is chosen first; choosing Anápolis below is what brings up the scripted questions
    // and the error box.
    escolhe(janela->paginaDadosGerais()->cbxUF(), QStringLiteral("Goiás"));
    InteracaoRoteirizada ui;
    ui.esperaPergunta(QStringLiteral("Você selecionou o Município"), Resposta::Sim)
        .esperaPergunta(QStringLiteral("O seu município tem entidade de administração"),
                        Resposta::Nao)
        .esperaPergunta(QStringLiteral("Deseja importar os dados de receita do VESKA agora?"),
                        Resposta::Nao)
        .esperaMensagem(Icone::Erro, QStringLiteral("nenhuma crítica será inibida"));
    escolhe(janela->paginaDadosGerais()->cbxMunicipio(), QStringLiteral("Anápolis"));
    // The broken package only costs the inhibited list: it stays empty, and the new declaration
    // still opens on node 0.
    EXPECT_TRUE(declaracao().criticasInibidas().isEmpty());
    EXPECT_EQ(janela->posicaoSelecionada(), 0) << "the declaration is ready for work";
}

// The rules themselves, through the window's own action: a new declaration has no answer on the
// limits page and no supplementary table filled; the titles of those critiques lead to the
// limits choice and to the folder that holds the tables.
TEST_F(VerificacaoJanela, AchadosDasRegrasLevamAoSeuDado) {
    novaDeclaracaoAnapolis();
    struct Caso {
        int grupo;
        int numero;
    };
    // Critique 820 comes from group index 7 and critique 750 from group index 5.
    for (const Caso caso : {Caso{7, 820}, Caso{5, 750}}) {
        janela->trvArvore()->selecionaPosicao(0);
        const TNodo* esperado = nullptr;
        QuandoModal<TfrmCriticas> clique([&](TfrmCriticas* criticas) {
            for (TfrmTelaCritica* tela : criticas->telas(caso.grupo)) {
                if (tela->critica().numero() == caso.numero) {
                    // The expected node is the critique's own linked node. If the critique never
                    // shows, the window is rejected, esperado stays null, and the ASSERT reports
                    // it.
                    esperado = tela->critica().dadoRelacionado().nodo;
                    QTest::mouseClick(tela->lblTitulo, Qt::LeftButton);
                    return;
                }
            }
            criticas->reject();
        });
        InteracaoRoteirizada ui;
        ui.esperaPergunta(Confira, Resposta::Sim);
        janela->acoes().actVerificarDados->trigger();
        ASSERT_NE(esperado, nullptr) << caso.numero << " was not shown";
        EXPECT_EQ(janela->posicaoSelecionada(), declaracao().arvore().posicao(esperado))
            << caso.numero;
        if (caso.numero == 820) {
            EXPECT_EQ(janela->posicaoSelecionada(), PosLimites);
            // The window's own focus: offscreen, no window is active once the modal one closed.
            EXPECT_EQ(janela->focusWidget(), janela->paginaLimites()->rbIgual());
        }
    }
}
