#pragma once
// The main window: menus and tool bar with every command, the folder tree on the left, the
// header strip and one page at a time on the right.
//
// It binds to the open declaration (Declaracao), never the other way round: field edits are
// written into the declaration's general data and mark it changed; carregaDaDeclaracao() shows
// what the declaration holds (after a new declaration or an opened file); every change the
// declaration reports recomputes the enabled states (AtualizaEstadoAcoes, whose rules live in
// shell/principal/EstadoAcoes.h).
//
// The work of most commands belongs to other features: they install the hooks below or connect
// to the actions (acoes()), and put their frames in the empty pages (paginaIndireta(), ...).
// While no save is installed, "Salvar dados" saves nothing, so the save prompts keep asking.

#include "declaration/Declaracao.h"
#include "shell/Ambiente.h"
#include "shell/principal/Ajuda.h"
#include "shell/principal/Atualizador.h"
#include "shell/principal/ConfirmaSalvar.h"
#include "shell/principal/EstadoAcoes.h"
#include "shell/principal/TextosPrincipal.h"
#include "shell/ui/AcoesPrincipal.h"

#include <QMainWindow>

#include <functional>

class QLabel;
class QStackedWidget;

namespace tavro {

class EnterComoTab;
class ModeloArvore;
class PaginaAdministracaoDireta;
class PaginaDadosGerais;
class PaginaLimites;
class TNodo;
class VisaoArvore;

class TfrmTavro : public QMainWindow {
    Q_OBJECT
public:
    // Installed by the features that do the work; an empty hook does nothing.
    struct Ganchos {
        // "Salvar dados": saves the declaration; a successful save clears DadosAlterados.
        FuncaoSalvar salvar;
        // "Novo" and "Abrir arquivo de dados", run once the user agreed to leave the open one.
        std::function<void()> novaDeclaracao;
        std::function<void()> abrirDeclaracao;
        // The desktop: opening the manual and starting the updater (replaced in tests).
        AbreDocumento abreDocumento;
        IniciaPrograma iniciaPrograma;
    };

    TfrmTavro(const Ambiente& ambiente, Declaracao& declaracao, QWidget* parent = nullptr);
    ~TfrmTavro() override;

    const Ambiente& ambiente() const { return ambiente_; }
    Declaracao& declaracao() const { return declaracao_; }
    Ganchos& ganchos() { return ganchos_; }
    AcoesPrincipal& acoes() { return acoes_; }
    const EstadoAcoes& estado() const { return estado_; }

    // Recomputes every enabled state, the page shown and the header strip.
    void AtualizaEstadoAcoes();
    // Before the open declaration is replaced: false when the user cancels (or a save fails).
    bool ConfirmaDescarte();
    // Shows the declaration's general data in every field.
    void carregaDaDeclaracao();

    // "TAVRO Municipal - <period>": the title of the program's message boxes.
    const QString& tituloAplicacao() const { return tituloAplicacao_; }
    const PeriodoDeclaracao& periodo() const { return periodo_; }

    // Filling hints (the "Exibir" menu): off from the start in debug mode.
    bool dicasLigadas() const { return dicasLigadas_; }
    void defineDicasLigadas(bool ligadas) { dicasLigadas_ = ligadas; }

    VisaoArvore* trvArvore() const { return arvore_; }
    ModeloArvore* modeloArvore() const { return modelo_; }
    int posicaoSelecionada() const;
    QLabel* lblCabecalho() const { return cabecalho_; }
    QLabel* lblPeriodo() const { return rotuloPeriodo_; }
    QStackedWidget* paginas() const { return paginas_; }
    QWidget* pagina(Pagina pagina) const;
    PaginaDadosGerais* paginaDadosGerais() const { return dadosGerais_; }
    PaginaAdministracaoDireta* paginaAdministracaoDireta() const { return direta_; }
    PaginaLimites* paginaLimites() const { return limites_; }
    // Empty frames (with a vertical layout) for the features that fill them.
    QWidget* paginaIndireta() const { return indireta_; }
    QWidget* paginaInstituicao() const { return instituicao_; }
    QWidget* paginaPlanilha() const { return planilha_; }
    QWidget* paginaDemonstrativo() const { return demonstrativo_; }
    EnterComoTab& teclado() const { return *teclado_; }

Q_SIGNALS:
    // The selection is about to leave `nodo`: its page commits a pending edit.
    void saindoDoNodo(TNodo* nodo);
    // `nodo` (null for none) is selected and its page shown.
    void nodoSelecionado(TNodo* nodo);

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void montaAreaCentral();
    void defineTextos();
    void conectaAcoes();
    void selecaoMudou(const QModelIndex& atual, const QModelIndex& anterior);
    void mostraAvisoDemonstrativo();
    void inicializaDadosTeste();
    void mostraSobre();

    const Ambiente& ambiente_;
    Declaracao& declaracao_;
    Ganchos ganchos_;
    AcoesPrincipal acoes_;
    EstadoAcoes estado_;
    bool estadoAplicado_ = false;
    PeriodoDeclaracao periodo_;
    QString tituloAplicacao_;
    bool dicasLigadas_ = true;

    QLabel* rotuloPeriodo_ = nullptr;
    ModeloArvore* modelo_ = nullptr;
    VisaoArvore* arvore_ = nullptr;
    QLabel* cabecalho_ = nullptr;
    QStackedWidget* paginas_ = nullptr;
    PaginaDadosGerais* dadosGerais_ = nullptr;
    PaginaAdministracaoDireta* direta_ = nullptr;
    QWidget* indireta_ = nullptr;
    QWidget* instituicao_ = nullptr;
    QWidget* planilha_ = nullptr;
    QWidget* demonstrativo_ = nullptr;
    PaginaLimites* limites_ = nullptr;
    EnterComoTab* teclado_ = nullptr;
};

}  // namespace tavro
