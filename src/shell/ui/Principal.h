#pragma once
// The main window: menus and tool bar with every command, the folder tree on the left, the
// header strip and one page at a time on the right.
//
// It binds to the open declaration, never the other way round. The declaration belongs to the
// run's SessaoDeclaracao: "Novo" and a successful open swap in a new Declaracao, and the window
// binds again to it (the tree model follows the new tree, every page bound to the declaration
// is built anew, the fields show the new values, the enabled states are recomputed). Field
// edits are written into the declaration's general data and mark it changed; every change the
// declaration reports recomputes the enabled states (AtualizaEstadoAcoes, whose rules live in
// shell/principal/EstadoAcoes.h).
//
// The declaration flows of the window (opening screen, new declaration with the state and
// municipality choosers, open, save) are in PrincipalDeclaracao.cpp and installed as the
// default hooks, the transmission in PrincipalTransmissao.cpp; tests and later features may
// replace any hook. Work of other features (spreadsheet frame, calculated values) connects to
// the actions (acoes()), to the signals below, and fills the remaining hooks.

#include "base/Ambiente.h"
#include "base/Servico.h"
#include "declaration/Declaracao.h"
#include "declaration/SessaoDeclaracao.h"
#include "declaration/ui/SelecaoAcao.h"
#include "shell/principal/Ajuda.h"
#include "shell/principal/Atualizador.h"
#include "shell/principal/ConfirmaSalvar.h"
#include "shell/principal/EstadoAcoes.h"
#include "shell/principal/TextosPrincipal.h"
#include "shell/ui/AcoesPrincipal.h"
#include "verification/Critica.h"

#include <QMainWindow>

#include <functional>

class QLabel;
class QScrollArea;
class QSplitter;
class QStackedWidget;

namespace tavro {

class EnterComoTab;
class FonteDadosInstituicao;
class MenuRelatorios;
class ModeloArvore;
class PaginaAdministracaoDireta;
class PaginaDadosGerais;
class PaginaLimites;
class PilhaDesfazer;
class TfrmDemonstrativoFuncao;
class TfrmPaginaIndireta;
class TfrmPaginaInstituicao;
class TfrmPastaInfComp;
class TfrmPastaPlanilha;
class TfrmTelaItensArvore;
class TNodo;
class TPasta;
class Verificacao;
class VisaoArvore;

class TfrmTavro : public QMainWindow {
    Q_OBJECT
public:
    // What the file list returned: the action and, for Abrir, the chosen file.
    struct EscolhaArquivo {
        TfrmSelecaoAcao::Acao acao = TfrmSelecaoAcao::Acao::Cancelada;
        QString caminho;
    };

    // The window installs its own flows in the first four; an empty hook does nothing.
    struct Ganchos {
        // "Salvar dados": saves the declaration; a successful save clears DadosAlterados.
        FuncaoSalvar salvar;
        // "Novo" and "Abrir arquivo de dados", run once the user agreed to leave the open one.
        std::function<void()> novaDeclaracao;
        std::function<void()> abrirDeclaracao;
        // The file list (opening screen in mode Abertura, open-only list in SomenteAbrir).
        std::function<EscolhaArquivo(TfrmSelecaoAcao::Modo)> escolheArquivo;
        // "DEBUG: Mostra indicadores": computes the calculated values of the current
        // declaration and shows the indicator table in an information box.
        std::function<void()> mostraIndicadores;
        // The desktop: opening the manual and starting the updater (replaced in tests).
        AbreDocumento abreDocumento;
        IniciaPrograma iniciaPrograma;
        // Before each verification run of a transmission (tests replace rule groups here).
        std::function<void(Verificacao&)> preparaVerificacao;
    };

    TfrmTavro(const Ambiente& ambiente, SessaoDeclaracao& sessao, QWidget* parent = nullptr);
    ~TfrmTavro() override;

    const Ambiente& ambiente() const { return ambiente_; }
    SessaoDeclaracao& sessao() const { return sessao_; }
    // The current declaration; another object after "Novo" or an open (declaracaoTrocada).
    Declaracao& declaracao() const { return sessao_.atual(); }
    Ganchos& ganchos() { return ganchos_; }
    AcoesPrincipal& acoes() { return acoes_; }
    const EstadoAcoes& estado() const { return estado_; }

    // Recomputes every enabled state, the page shown and the header strip.
    void AtualizaEstadoAcoes();
    // Before the open declaration is replaced: false when the user cancels (or a save fails).
    bool ConfirmaDescarte();
    // Shows the declaration's general data in every field.
    void carregaDaDeclaracao();
    // Commits what is being typed: the demonstrative's and the supplementary tables' open cell
    // editors, and the money field that has the focus (it takes its value when it loses it).
    void confirmaEdicaoPendente();

    // The declaration flows (the default hooks).
    // The opening screen, run once after the window is first shown: the file list in mode
    // Abertura until a new declaration is started, a file opens, or the list is cancelled (the
    // window then stays empty).
    void TelaInicial();
    // Starts an empty declaration and opens the state chooser.
    void NovaDeclaracao();
    // The open-only file list, again after every refused file, until a file opens or the list
    // is cancelled.
    void AbrirArquivo();
    // Opens `caminho`; on success the window shows it ready for work. False when refused
    // (the open declaration is untouched).
    bool AbreArquivo(const QString& caminho);
    // Saves with the status text and the final message of "Salvar dados".
    bool SalvaDados();
    // "Verificar Dados": confirms what is being typed, runs the verification with the wait
    // window, then shows the findings (MostraCriticas) or says that there are none. A cancelled
    // run says nothing; a failure is reported and leaves the window usable.
    void VerificarDados();
    void VerificarDados(Verificacao& verificacao);
    // The critiques window for a run's findings (nothing when no tab would be shown); a click on
    // a finding's title closes it and goes to the finding's data.
    void MostraCriticas(const Verificacao& verificacao);
    // Selects the node of a finding and, by its kind, makes the folder cell current (a code the
    // folder lacks leaves that coordinate as it was), focuses a control on its tab, or makes a
    // grid cell current.
    void vaiParaDado(const TDadoRelacionado& dado);
    // The widget a finding names.
    QWidget* controle(ControleCritica controle) const;
    // "Importar arquivo de críticas inibidas".
    void ImportarCriticasInibidas();

    // "Transmitir dados - TAVRO-Net": the transmission flow (shell/principal/TransmissaoDados.h)
    // with the critiques window for the findings of a verification that stops it and the wizard
    // as its face; failures are logged and shown in an error box.
    void TransmitirDados();
    // The service's deployment values the transmission uses (tavro.ini unless set).
    void defineServico(const ConfiguracaoServico& servico) { servico_ = servico; }
    const ConfiguracaoServico& servico() const { return servico_; }
    // The state chooser's choice (COD_UF, 0 for none): loads its municipalities.
    void EscolheUF(int codigoUF);
    // The municipality chooser's choice (COD_MUNI): the questions, then the tree.
    void EscolheMunicipio(int codigoMunicipio);

    // "TAVRO Municipal - <period>": the title of the program's message boxes.
    const QString& tituloAplicacao() const { return tituloAplicacao_; }
    const PeriodoDeclaracao& periodo() const { return periodo_; }

    // Filling hints (the "Exibir" menu): off from the start, and after each open, in debug
    // mode. The notices of every folder and the demonstrative's advisory follow them.
    bool dicasLigadas() const { return dicasLigadas_; }
    void defineDicasLigadas(bool ligadas);

    // Where the institution pages ask for an institution's data (the dialog while null; a
    // script in tests). Kept across declaration swaps. Not owned.
    void defineFonteInstituicoes(FonteDadosInstituicao* fonte);

    VisaoArvore* trvArvore() const { return arvore_; }
    ModeloArvore* modeloArvore() const { return modelo_; }
    int posicaoSelecionada() const;
    QLabel* lblCabecalho() const { return cabecalho_; }
    QLabel* lblPeriodo() const { return rotuloPeriodo_; }
    QStackedWidget* paginas() const { return paginas_; }
    QWidget* pagina(Pagina pagina) const;
    // The pages bound to the declaration. Only the general data is built with the window (it
    // opens on it, and most runs start with the opening screen); each other page is built the
    // first time it is shown or asked for here, and built anew after the declaration changed.
    PaginaDadosGerais* paginaDadosGerais() const { return dadosGerais_; }
    PaginaAdministracaoDireta* paginaAdministracaoDireta() const;
    PaginaLimites* paginaLimites() const;
    // The page frames (each with a vertical layout) of the other node kinds.
    QWidget* paginaIndireta() const { return indireta_; }
    QWidget* paginaInstituicao() const { return instituicao_; }
    QWidget* paginaPlanilha() const { return planilha_; }
    QWidget* paginaDemonstrativo() const { return demonstrativo_; }
    // Their contents.
    TfrmPaginaIndireta* frmIndireta() const;
    TfrmPaginaInstituicao* frmInstituicao() const;
    TfrmDemonstrativoFuncao* frmDemonstrativo() const;
    // The spreadsheet page holds one frame at a time (pilhaPlanilha): the spreadsheet of a
    // folder of kind "C", "E" or "N" without children, the supplementary tables of a kind "I"
    // folder, the list of children of a folder that groups others, or an empty placeholder.
    // The three frames are built the first time one of them is needed (the window opens on the
    // general data, and most runs start with the opening screen).
    QStackedWidget* pilhaPlanilha() const { return pilhaPlanilha_; }
    TfrmPastaPlanilha* frmPastaPlanilha();
    TfrmPastaInfComp* frmPastaInfComp();
    TfrmTelaItensArvore* frmItensArvore();
    // The spreadsheet on screen, if any, reads its values again (after work that rewrote them).
    void atualizaPlanilha();
    QWidget* semPlanilha() const { return semPlanilha_; }
    EnterComoTab& teclado() const { return *teclado_; }
    // The tree on the left, the header strip and pages on the right.
    QSplitter* divisor() const { return divisor_; }
    MenuRelatorios& menuRelatorios() const { return *menuRelatorios_; }
    // "Desfazer" and "Refazer" of the "Editar" menu and the tool bar.
    PilhaDesfazer& pilhaDesfazer() const { return *desfazer_; }

Q_SIGNALS:
    // The selection is about to leave `nodo`: its page commits a pending edit.
    void saindoDoNodo(TNodo* nodo);
    // `nodo` (null for none) is selected and its page shown.
    void nodoSelecionado(TNodo* nodo);
    // A new declaration replaced the previous one and the window is bound to it.
    void declaracaoTrocada();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void montaAreaCentral();
    void montaQuadrosPlanilha();
    // Size, position and tree width: remembered in the settings file, or fitted to the screen.
    void aplicaGeometriaInicial();
    void guardaGeometria();
    // Builds the general-data page for the current declaration and drops the other pages
    // bound to the previous one.
    void montaPaginasDeclaracao();
    // Builds page `pagina` for the current declaration unless it is built (const: the
    // accessors above build on demand).
    void garantePagina(Pagina pagina) const;
    void montaPagina(Pagina pagina);
    // Inputs white with tab stops, Enter as Tab.
    void preparaCampos(QWidget* pagina);
    void defineTextos();
    void conectaAcoes();
    void trocaDeclaracao();
    void selecaoMudou(const QModelIndex& atual, const QModelIndex& anterior);
    void mostraNodo(TNodo* nodo);
    void mostraPlanilha(TPasta* pasta);
    void vaiParaNodo(const TNodo* nodo);
    void mostraConsolidadas();
    // A double click in the tree: a node without children sends the focus into its page.
    void focaPagina(const QModelIndex& indice);
    // The folder selected in the tree, null when the selection is not a folder.
    TPasta* pastaSelecionada() const;
    // "Coluna de descrição das contas" in every folder.
    void defineNomesContas(bool mostra);
    // The debug aids on the selected spreadsheet and the indicators box.
    void preenchePlanilhaSelecionada();
    void limpaPlanilhaSelecionada();
    void mostraIndicadoresDepuracao();
    void inicializaDadosTeste();
    void mostraSobre();
    // After a municipality was chosen or a file opened: the choosers locked, the first tabs,
    // nodes 0 and 1 expanded, node 0 selected, the revenue responsible's name focused.
    void prontaParaTrabalho();
    // The municipality's inhibited critiques into the declaration (a package that cannot be
    // read is reported, and nothing is inhibited).
    void carregaCriticasInibidas();
    void travaSeletores();
    void limpaSeletores();
    EscolhaArquivo escolheArquivoPadrao(TfrmSelecaoAcao::Modo modo);

    const Ambiente& ambiente_;
    SessaoDeclaracao& sessao_;
    QMetaObject::Connection conexaoMudou_;
    QMetaObject::Connection conexaoHistorico_;
    PilhaDesfazer* desfazer_ = nullptr;
    // Binds undo and redo to the current declaration.
    void vinculaHistorico();
    Ganchos ganchos_;
    AcoesPrincipal acoes_;
    EstadoAcoes estado_;
    bool estadoAplicado_ = false;
    PeriodoDeclaracao periodo_;
    QString tituloAplicacao_;
    bool dicasLigadas_ = true;
    FonteDadosInstituicao* fonteInstituicoes_ = nullptr;
    ConfiguracaoServico servico_;

    QLabel* rotuloPeriodo_ = nullptr;
    QSplitter* divisor_ = nullptr;
    ModeloArvore* modelo_ = nullptr;
    VisaoArvore* arvore_ = nullptr;
    QLabel* cabecalho_ = nullptr;
    QStackedWidget* paginas_ = nullptr;
    QScrollArea* rolagemDadosGerais_ = nullptr;
    QScrollArea* rolagemDireta_ = nullptr;
    QScrollArea* rolagemLimites_ = nullptr;
    PaginaDadosGerais* dadosGerais_ = nullptr;
    PaginaAdministracaoDireta* direta_ = nullptr;
    QWidget* indireta_ = nullptr;
    QWidget* instituicao_ = nullptr;
    QWidget* planilha_ = nullptr;
    QWidget* demonstrativo_ = nullptr;
    PaginaLimites* limites_ = nullptr;
    TfrmPaginaIndireta* frmIndireta_ = nullptr;
    TfrmPaginaInstituicao* frmInstituicao_ = nullptr;
    TfrmDemonstrativoFuncao* frmDemonstrativo_ = nullptr;
    QStackedWidget* pilhaPlanilha_ = nullptr;
    QWidget* semPlanilha_ = nullptr;
    TfrmPastaInfComp* infComp_ = nullptr;
    TfrmPastaPlanilha* pastaPlanilha_ = nullptr;
    TfrmTelaItensArvore* itensArvore_ = nullptr;
    EnterComoTab* teclado_ = nullptr;
    MenuRelatorios* menuRelatorios_ = nullptr;
};

}  // namespace tavro
