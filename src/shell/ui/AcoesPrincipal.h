#pragma once
// Every command of the main window as a named action (caption, hint, shortcut), plus the menu
// entries that have no action of their own (the "Exibir" switches and the reports). The menus
// and the tool bar are built from these (MenusPrincipal.h); the enabled states come from
// EstadoAcoes. The work of most commands belongs to other features, which connect to
// `triggered` of the action they implement.

#include <QObject>

#include <vector>

class QAction;

namespace tavro {

struct EstadoAcoes;

struct AcoesPrincipal {
    QAction* actNovoArquivo = nullptr;
    QAction* actAbrirArquivo = nullptr;
    QAction* actSalvarDados = nullptr;
    QAction* actIncorporarDados = nullptr;
    QAction* actCriarCopiaSeguranca = nullptr;
    QAction* actRestaurarCopiaSeguranca = nullptr;
    QAction* actVerificarDados = nullptr;
    QAction* actExportarDados = nullptr;
    QAction* actImportarDados = nullptr;
    QAction* actImportarDadosVeska = nullptr;
    QAction* actImpCriticasInib = nullptr;
    QAction* actTransmitirDados = nullptr;
    QAction* actManualInstrucoes = nullptr;
    QAction* actSobre = nullptr;
    QAction* actSair = nullptr;
    QAction* actAtualizaTavro = nullptr;
    QAction* actInicializaDadosTeste = nullptr;
    QAction* actPreenchePlan = nullptr;
    QAction* actLimpaPlan = nullptr;
    QAction* actMostraConsolidada = nullptr;
    QAction* actMostraIndicadores = nullptr;

    // "Editar": set by the window from its undo stack (PilhaDesfazer), which keeps their texts
    // and enabled states.
    QAction* actDesfazer = nullptr;
    QAction* actRefazer = nullptr;

    // "Exibir"
    QAction* dicasHabilitar = nullptr;
    QAction* dicasDesabilitar = nullptr;
    QAction* colunaDescricaoHabilitar = nullptr;
    QAction* colunaDescricaoDesabilitar = nullptr;
    QAction* mnuDicas = nullptr;  // the submenus themselves (set by the menus)
    QAction* mnuColunaDescricao = nullptr;

    // "Relatórios"
    QAction* mnuCartas = nullptr;  // the submenu (set by the menus)
    QAction* relCartaPrefeito = nullptr;
    QAction* relCartaSecretario = nullptr;
    QAction* relCartaConselhoMunicipal = nullptr;
    QAction* relCartaConselhoFundef = nullptr;
    QAction* relDemonstrativoFundef = nullptr;
    QAction* relRREO = nullptr;
    QAction* relIndicadores = nullptr;
    QAction* relQuadroResumo = nullptr;
    QAction* relQuadroReceitas = nullptr;
    QAction* relQuadroDespesas = nullptr;
    QAction* relSubfuncao = nullptr;
    QAction* relInformacoesComplementares = nullptr;
    QAction* relDemonstrativoFuncao = nullptr;

    // The top-level "Atualizar" entry, which runs actAtualizaTavro.
    QAction* mnuAtualizar = nullptr;

    // The actions shown only in debug mode: the five DEBUG ones and the updater.
    std::vector<QAction*> depuracao() const;
    void mostraDepuracao(bool mostra);
    void aplica(const EstadoAcoes& estado);
};

// Creates every action, owned by `dono`, with its object name, caption, hint and shortcut.
AcoesPrincipal CriaAcoes(QObject* dono);

}  // namespace tavro
