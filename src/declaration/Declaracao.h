#pragma once
// The open declaration: the one object the main window, the file layer, the calculated values
// and the critique rules work on. It holds the general data, the unsaved-changes flag, the
// current file, the folder tree, the indirect-administration institutions, the municipality's
// reference data, the education-function demonstrative and the numbers of the critiques inhibited
// for the municipality. Windows bind to it; it never reads a widget.
//
// Invariant: DadosAlterados is set by every change of the data and cleared by a successful
// save, by the version check after opening, and by undoing or redoing back to the saved state.
//
// Undo: once the history is switched on (reiniciaHistorico, when the declaration becomes the
// open one), every change the user makes becomes a step of historico(). Folders record their
// cell writes in the tree's journal; the general data and the demonstrative's free cells are
// compared with their state at the last step whenever a change is marked (and so are the
// institutions' data, and which institutions came and went). A typed edit is one step; whatever
// is done while an AlteracaoEmLote lives is one step. An institution deleted through
// contextoInstituicoes() leaves its branch detached for the step to keep, so undo puts the very
// nodes back; one that went otherwise (its branch freed) cannot be recorded: the earlier steps
// stay but the saved state becomes unreachable by undo, so DadosAlterados never claims a state
// the file does not hold.

#include "declaration/DadosGerais.h"
#include "declaration/Historico.h"
#include "model/Arvore.h"
#include "model/DadosMunicipio.h"
#include "model/DemonstrativoFuncao.h"
#include "model/DiarioCelulas.h"
#include "model/Instituicao.h"
#include "model/Metadados.h"
#include "model/OperacoesInstituicao.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <future>
#include <optional>

namespace tavro {

class Declaracao : public QObject {
    Q_OBJECT
public:
    explicit Declaracao(Metadados& metadados, QObject* parent = nullptr);
    ~Declaracao() override;

    Metadados& metadados() const { return metadados_; }
    int ano() const { return metadados_.ano; }
    int periodo() const { return metadados_.periodo; }

    DadosGerais& gerais() { return gerais_; }
    const DadosGerais& gerais() const { return gerais_; }

    TArvore& arvore() { return arvore_; }
    const TArvore& arvore() const { return arvore_; }

    // The institutions in the order of their branches; the tree owns them.
    TListaInstituicao& instituicoes() { return instituicoes_; }
    const TListaInstituicao& instituicoes() const { return instituicoes_; }
    // What the institution operations work on: this tree and list, the changed flag, and the
    // folders' edit notification.
    ContextoInstituicoes contextoInstituicoes();
    // The folders' edit notification: sets DadosAlterados.
    TArvore::NotificacaoPasta notificacaoPastas();

    // The municipality's reference data (population, enrolments, transfers...).
    const TDadosMunicipio& municipio() const { return municipio_; }
    // Reads them for the chosen UF and municipality (Excecao when a reference table cannot be
    // read: the caller shows it when the municipality is chosen).
    void carregaDadosMunicipio();
    // Starts reading them for (UF, municipality) on a second thread, before a file is read:
    // they come from three large tables, the file's folders need none of them, and the two
    // take about as long. `antes`, when given, runs first on that thread (it must not raise:
    // it reports through its own means). Until concluiDadosMunicipio, carregaDadosMunicipio for
    // these UF and municipality leaves the figures to that thread (municipio() keeps the ones
    // it had), and for others discards them and reads its own. Without `antes` nothing starts
    // when the metadata already keep the figures.
    void antecipaDadosMunicipio(int codigoUF, int codigoMunicipio,
                                std::function<void()> antes = {});
    // Takes the figures started above when they are for the chosen UF and municipality,
    // waiting for them (raises what their read raised); discards them otherwise.
    void concluiDadosMunicipio();

    // The education-function demonstrative grid; its typed edits set DadosAlterados.
    TDemonstrativoFuncao& demonstrativo() { return demonstrativo_; }
    const TDemonstrativoFuncao& demonstrativo() const { return demonstrativo_; }

    // The numbers of the critique rules switched off for this municipality, as decimal texts in
    // the order of the inhibited-critiques table (a number listed twice stays twice). Loaded
    // once the municipality is known; a verification run reads it, never changes it.
    const QStringList& criticasInibidas() const { return criticasInibidas_; }
    void defineCriticasInibidas(QStringList numeros) { criticasInibidas_ = std::move(numeros); }

    bool dadosAlterados() const { return dadosAlterados_; }
    // Records what changed since the last step as a new step (unless a typed edit or a bulk
    // change is under way: its end records it), sets DadosAlterados and tells the observers.
    void marcaAlteracao();
    void defineDadosAlterados(bool alterados);

    const QString& arquivoAtual() const { return arquivoAtual_; }
    void defineArquivoAtual(const QString& caminho);

    const Historico& historico() const { return historico_; }
    // Switches recording on and empties the history: the declaration was opened or created.
    // The saved state is the present one unless DadosAlterados is set.
    void reiniciaHistorico();
    // Undo and redo of one step: the cells, parent totals and accumulators get their exact
    // texts back, the general data and the demonstrative theirs, institutions added or removed
    // leave or come back with their folders, code and place (the tree then selects the
    // institution that came back, or "Administração Indireta" when one left); DadosAlterados
    // follows the saved state. False when there is nothing to move or a change is under way.
    bool desfaz();
    bool refaz();
    // The journal the folders record into (AlteracaoEmLote opens it).
    DiarioCelulas& diario() { return diario_; }

    // Tells the observers that something changed without touching DadosAlterados (a selection,
    // a file name): the main window recomputes its enabled states.
    void notificaMudanca() { Q_EMIT mudou(); }

Q_SIGNALS:
    void mudou();
    void dadosAlteradosMudou(bool alterados);
    // A step was added, undone or redone, or the history emptied.
    void historicoMudou();
    // A step was undone or redone: views re-read what they show.
    void historicoAplicado();

private:
    Metadados& metadados_;
    DadosGerais gerais_;
    TArvore arvore_;
    // After the tree: destroyed first, so the institutions freed with the tree find no list.
    TListaInstituicao instituicoes_;
    TDadosMunicipio municipio_;
    struct DadosAntecipados {
        int codigoUF = 0;
        int codigoMunicipio = 0;
        std::future<TDadosMunicipio> dados;
    };
    std::optional<DadosAntecipados> antecipados_;
    // Waits for figures started and not taken: their tables are free again.
    void descartaDadosAntecipados();
    TDemonstrativoFuncao demonstrativo_;
    QStringList criticasInibidas_;
    bool dadosAlterados_ = false;
    QString arquivoAtual_;

    void conclui(const QString& nome, std::vector<AlteracaoCelula> celulas,
                 std::vector<AlteracaoGrades> grades);
    // Puts into `passo` the institutions' data changed, added and removed between the two
    // lists; true when one went whose branch nobody kept (the step cannot bring it back).
    bool registraInstituicoes(PassoHistorico& passo,
                              const std::vector<DadosInstituicaoPasso>& anteriores,
                              const std::vector<DadosInstituicaoPasso>& atuais);
    void aplica(PassoHistorico& passo, bool depois);
    void aplicaCelulas(const PassoHistorico& passo, bool depois);
    void aplicaDadosInstituicoes(const PassoHistorico& passo, bool depois);
    // Puts the institution's branch back in the tree and the list; null when there is no
    // place for it (no "Administração Indireta").
    TInstituicao* recoloca(InstituicaoPasso& instituicao);
    void retira(InstituicaoPasso& instituicao);
    void registraEstado();

    DiarioCelulas diario_;
    Historico historico_;
    // The general data and the demonstrative's free cells as the last step left them.
    DadosGerais geraisRegistrados_;
    std::vector<QString> demonstrativoRegistrado_;
    std::vector<DadosInstituicaoPasso> instituicoesRegistradas_;
    // Branches of institutions deleted since the last step, for the step to keep.
    std::vector<RamoArvore> ramosSoltos_;
    bool aplicando_ = false;
    bool marcadaDuranteDiario_ = false;
};

// Makes everything done while it lives one undo step named `nome` ("importação de CSV"):
// cells of any folder, general data, the demonstrative's free cells. Bulk operations create one
// around their work; nested ones join the outermost. Without recording (the command line) it
// does nothing.
class AlteracaoEmLote {
public:
    AlteracaoEmLote(Declaracao& declaracao, const QString& nome)
        : abertura_(&declaracao.diario(), nome) {}

private:
    AberturaDiario abertura_;
};

}  // namespace tavro
