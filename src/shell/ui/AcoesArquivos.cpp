/*
 * Connects the window's file actions to their declaration/ flows. Each handler passes the flow the
 * window's declaration, its selected position and the dialog functions. The handlers that change
 * data refresh the window through mostraAlteracoes, and only when the flow reports a change.
 */
#include "shell/ui/AcoesArquivos.h"

#include "declaration/CopiaSeguranca.h"
#include "declaration/ExportacaoCsv.h"
#include "declaration/ImportacaoCsv.h"
#include "declaration/ReceitaVeska.h"
#include "declaration/ui/IncorporarDados.h"
#include "declaration/ui/SelecaoSubArvore.h"
#include "model/ui/ModeloArvore.h"
#include "model/ui/PastaPlanilha.h"
#include "shell/ui/Principal.h"
#include "shell/ui/VisaoArvore.h"

#include <QAction>
#include <QApplication>

namespace tavro {

// With the window as QObject parent, this object is destroyed with it. The default dialog
// functions build a new dialog parented to the window on each call, and tests may replace them.
AcoesArquivos::AcoesArquivos(TfrmTavro& janela) : QObject(&janela), janela_(janela) {
    setObjectName(QStringLiteral("acoesArquivos"));
    escolhePartes = [this]() { return TfrmIncorporarDados(&janela_).executa(); };
    escolheEscopo = [this](const QString& titulo) {
        return TfrmSelecaoSubArvore(titulo, &janela_).executa();
    };
    const AcoesPrincipal& a = janela.acoes();
    connect(a.actIncorporarDados, &QAction::triggered, this, &AcoesArquivos::incorpora);
    connect(a.actCriarCopiaSeguranca, &QAction::triggered, this, &AcoesArquivos::criaCopia);
    connect(a.actRestaurarCopiaSeguranca, &QAction::triggered, this, &AcoesArquivos::restaura);
    connect(a.actExportarDados, &QAction::triggered, this, &AcoesArquivos::exporta);
    connect(a.actImportarDados, &QAction::triggered, this, &AcoesArquivos::importa);
    connect(a.actImportarDadosVeska, &QAction::triggered, this, &AcoesArquivos::importaVeska);
}

void AcoesArquivos::mostraAlteracoes() {
    janela_.atualizaPlanilha();
    janela_.carregaDaDeclaracao();
    janela_.AtualizaEstadoAcoes();
}

void AcoesArquivos::incorpora() {
    // Every handler that reads the declaration calls confirmaEdicaoPendente before its flow runs.
    // restaura does not call it; its flow asks through ConfirmaDescarte before another file is
    // opened.
    janela_.confirmaEdicaoPendente();
    if (IncorporaDados(janela_.declaracao(), escolhePartes)) {
        // The tree as after an open: the top nodes expanded, the general data selected.
        VisaoArvore* arvore = janela_.trvArvore();
        arvore->expand(janela_.modeloArvore()->indicePosicao(0));
        arvore->expand(janela_.modeloArvore()->indicePosicao(1));
        arvore->selecionaPosicao(0);
        mostraAlteracoes();
    }
}

void AcoesArquivos::criaCopia() {
    janela_.confirmaEdicaoPendente();
    CriaCopiaSeguranca(janela_.declaracao());
}

void AcoesArquivos::restaura() {
    // The restore gets two callbacks, one asking the window to confirm discarding the open data
    // and one opening the restored file through the window. The action states are refreshed
    // afterwards, whatever the outcome.
    RestauraCopiaSeguranca(
        janela_.sessao().metadados(), janela_.ambiente().pastaArquivos,
        [this] { return janela_.ConfirmaDescarte(); },
        [this](const QString& caminho) { return janela_.AbreArquivo(caminho); });
    janela_.AtualizaEstadoAcoes();
}

void AcoesArquivos::exporta() {
    janela_.confirmaEdicaoPendente();
    ExportaCSV(janela_.declaracao(), janela_.posicaoSelecionada(), escolheEscopo);
}

void AcoesArquivos::importa() {
    janela_.confirmaEdicaoPendente();
    if (ImportaCSV(janela_.declaracao(), janela_.posicaoSelecionada(), escolheEscopo)) {
        mostraAlteracoes();
    }
}

void AcoesArquivos::importaVeska() {
    janela_.confirmaEdicaoPendente();
    if (ImportaReceitaVeska(janela_.declaracao())) {
        mostraAlteracoes();
    }
}

}  // namespace tavro
