/*
 * Ties the window's report actions to report definitions looked up by each action's object name.
 * The constructor connects every entry's triggered signal to executa. aplica runs after the
 * window's own enabling and only ever disables. executa builds the report under a wait cursor,
 * refreshes the sheet, then hands the report to exibe_.
 */
#include "shell/ui/MenuRelatorios.h"

#include "model/ui/PastaPlanilha.h"
#include "reports/ui/ExibeRelatorio.h"
#include "shell/ui/Principal.h"

#include <QAction>
#include <QApplication>

namespace tavro {

// The window is the QObject parent, so this object is deleted with the window; by default the
// lookup is RelatorioDaAcao and the display calls ExibeRelatorio with the window as parent.
MenuRelatorios::MenuRelatorios(TfrmTavro& janela)
    : QObject(&janela),
      janela_(janela),
      procura_(RelatorioDaAcao),
      exibe_([&janela](std::unique_ptr<Relatorio> r) { ExibeRelatorio(std::move(r), &janela); }) {
    for (QAction* acao : entradas()) {
        connect(acao, &QAction::triggered, this, [this, acao] { executa(acao); });
    }
}

std::vector<QAction*> MenuRelatorios::entradas() const {
    const AcoesPrincipal& a = janela_.acoes();
    return {a.relCartaPrefeito,       a.relCartaSecretario,     a.relCartaConselhoMunicipal,
            a.relCartaConselhoFundef, a.relDemonstrativoFundef, a.relRREO,
            a.relIndicadores,         a.relQuadroResumo,        a.relQuadroReceitas,
            a.relQuadroDespesas,      a.relSubfuncao,           a.relInformacoesComplementares,
            a.relDemonstrativoFuncao};
}

void MenuRelatorios::aplica() {
    bool algumaCarta = false;
    const AcoesPrincipal& a = janela_.acoes();
    for (QAction* acao : entradas()) {
        // An entry with a report keeps whatever enabled state the window gave it; the Cartas
        // submenu goes off only when none of its four letters has a report.
        const bool existe = procura_(acao->objectName()) != nullptr;
        if (!existe) {
            acao->setEnabled(false);
        }
        if (acao == a.relCartaPrefeito || acao == a.relCartaSecretario ||
            acao == a.relCartaConselhoMunicipal || acao == a.relCartaConselhoFundef) {
            algumaCarta = algumaCarta || existe;
        }
    }
    if (!algumaCarta && a.mnuCartas != nullptr) {
        a.mnuCartas->setEnabled(false);
    }
}

void MenuRelatorios::executa(QAction* acao) {
    const DefinicaoRelatorio* definicao = procura_(acao->objectName());
    if (definicao == nullptr) {
        return;
    }
    janela_.confirmaEdicaoPendente();
    ContextoRelatorio contexto{janela_.declaracao(), janela_.posicaoSelecionada()};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<Relatorio> relatorio;
    // The override cursor is restored on both paths, and the exception still reaches the caller.
    try {
        relatorio = definicao->monta(contexto);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // Building a report may have rebuilt the consolidated folders, one of which may be on
    // screen.
    janela_.atualizaPlanilha();
    if (relatorio) {
        exibe_(std::move(relatorio));
    }
}

}  // namespace tavro
