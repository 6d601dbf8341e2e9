/*
 * Builds the main window's menu bar and tool bar from actions that already exist in
 * AcoesPrincipal; neither function creates actions, they only place them and set icons and short
 * labels. MontaMenus also stores the menuAction of the Dicas, Coluna and Cartas submenus back into
 * the struct, so whole submenus can be enabled or disabled later. Undo and redo appear in a menu
 * and on the tool bar only when actDesfazer exists, and actRefazer is then used unchecked, so the
 * two must exist together. MontaBarraFerramentas returns the period label so the window can set
 * its text.
 */
#include "shell/ui/MenusPrincipal.h"

#include "shell/ui/AcoesPrincipal.h"
#include "shell/ui/IconesPadrao.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSizePolicy>
#include <QStyle>
#include <QToolBar>

#include <utility>

namespace tavro {

void MontaMenus(QMainWindow& janela, AcoesPrincipal& a) {
    QMenuBar* barra = janela.menuBar();

    // The & marks the mnemonic letter, so Alt+A opens this menu.
    QMenu* arquivos = barra->addMenu(QStringLiteral("&Arquivos"));
    arquivos->addActions(
        {a.actNovoArquivo, a.actAbrirArquivo, a.actSalvarDados, a.actIncorporarDados});
    arquivos->addSeparator();
    arquivos->addActions({a.actCriarCopiaSeguranca, a.actRestaurarCopiaSeguranca});
    arquivos->addSeparator();
    arquivos->addAction(a.actVerificarDados);
    arquivos->addSeparator();
    arquivos->addActions(
        {a.actExportarDados, a.actImportarDados, a.actImportarDadosVeska, a.actImpCriticasInib});
    arquivos->addSeparator();
    arquivos->addAction(a.actSair);

    // Editar exists only when actDesfazer does; the object name lets the menu be found by name.
    if (a.actDesfazer != nullptr) {
        QMenu* editar = barra->addMenu(QStringLiteral("E&ditar"));
        editar->setObjectName(QStringLiteral("mnuEditar"));
        editar->addActions({a.actDesfazer, a.actRefazer});
    }

    QMenu* exibir = barra->addMenu(QStringLiteral("&Exibir"));
    QMenu* dicas = exibir->addMenu(QStringLiteral("Dicas de preenchimento"));
    dicas->addActions({a.dicasHabilitar, a.dicasDesabilitar});
    QMenu* coluna = exibir->addMenu(QStringLiteral("Coluna de descrição das contas"));
    coluna->addActions({a.colunaDescricaoHabilitar, a.colunaDescricaoDesabilitar});
    // menuAction is the action that stands for the submenu in its parent menu; disabling it
    // disables the whole submenu entry.
    a.mnuDicas = dicas->menuAction();
    a.mnuColunaDescricao = coluna->menuAction();

    QMenu* transmissao = barra->addMenu(QStringLiteral("&Transmissão"));
    transmissao->addAction(a.actTransmitirDados);

    QMenu* relatorios = barra->addMenu(QStringLiteral("&Relatórios"));
    QMenu* cartas = relatorios->addMenu(QStringLiteral("Cartas"));
    cartas->addActions({a.relCartaPrefeito, a.relCartaSecretario, a.relCartaConselhoMunicipal,
                        a.relCartaConselhoFundef});
    // MenuRelatorios::aplica disables this action when no letter has a report.
    a.mnuCartas = cartas->menuAction();
    relatorios->addActions({a.relDemonstrativoFundef, a.relRREO, a.relIndicadores,
                            a.relQuadroResumo, a.relQuadroReceitas, a.relQuadroDespesas});
    relatorios->addSeparator();
    relatorios->addActions(
        {a.relSubfuncao, a.relInformacoesComplementares, a.relDemonstrativoFuncao});

    QMenu* ajuda = barra->addMenu(QStringLiteral("A&juda"));
    ajuda->addActions({a.actManualInstrucoes, a.actSobre});

    // An action added straight to the bar is a top-level entry that triggers at once instead of
    // opening a menu.
    barra->addAction(a.mnuAtualizar);
}

QLabel* MontaBarraFerramentas(QMainWindow& janela, const AcoesPrincipal& a) {
    QToolBar* barra = janela.addToolBar(QStringLiteral("Ferramentas"));
    barra->setObjectName(QStringLiteral("tbrPrincipal"));
    barra->setMovable(false);
    barra->setFloatable(false);
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // With its view action disabled, the tool bar cannot be hidden from the bars' context menu.
    barra->toggleViewAction()->setEnabled(false);

    QStyle* estilo = janela.style();
    a.actNovoArquivo->setIcon(IconePadrao(*estilo, QStyle::SP_FileIcon));
    a.actAbrirArquivo->setIcon(IconePadrao(*estilo, QStyle::SP_DialogOpenButton));
    a.actSalvarDados->setIcon(IconePadrao(*estilo, QStyle::SP_DialogSaveButton));
    a.actVerificarDados->setIcon(IconePadrao(*estilo, QStyle::SP_DialogApplyButton));
    a.actTransmitirDados->setIcon(IconePadrao(*estilo, QStyle::SP_ArrowUp));
    a.actManualInstrucoes->setIcon(IconePadrao(*estilo, QStyle::SP_DialogHelpButton));
    a.actSair->setIcon(IconePadrao(*estilo, QStyle::SP_DialogCloseButton));
    // The debug actions share the warning icon and get one-word labels.
    const std::pair<QAction*, const char*> depuracao[] = {
        {a.actInicializaDadosTeste, "Teste"},
        {a.actPreenchePlan, "Preenche"},
        {a.actLimpaPlan, "Limpa"},
        {a.actMostraConsolidada, "Consolidadas"},
        {a.actMostraIndicadores, "Indicadores"},
    };
    // A standard icon is looked up in the icon theme each time it is asked for: once is enough.
    const QIcon aviso = estilo->standardIcon(QStyle::SP_MessageBoxWarning);
    // setIconText changes only the text under the tool button; the menu entry keeps the action's
    // own text.
    for (const auto& [acao, rotulo] : depuracao) {
        acao->setIcon(aviso);
        acao->setIconText(QString::fromUtf8(rotulo));
    }

    // Buttons carry a short label so the period fits beside them; the hint says the rest.
    a.actAbrirArquivo->setIconText(QStringLiteral("Abrir"));
    a.actSalvarDados->setIconText(QStringLiteral("Salvar"));
    a.actVerificarDados->setIconText(QStringLiteral("Verificar"));
    a.actTransmitirDados->setIconText(QStringLiteral("Transmitir"));
    a.actManualInstrucoes->setIconText(QStringLiteral("Manual"));
    a.actSair->setIconText(QStringLiteral("Sair"));

    barra->addActions({a.actNovoArquivo, a.actAbrirArquivo, a.actSalvarDados});
    barra->addSeparator();
    barra->addActions({a.actVerificarDados, a.actTransmitirDados});
    barra->addSeparator();
    barra->addAction(a.actManualInstrucoes);
    barra->addSeparator();
    barra->addActions({a.actInicializaDadosTeste, a.actPreenchePlan, a.actLimpaPlan,
                       a.actMostraConsolidada, a.actMostraIndicadores});
    // After the debug buttons: on a narrow window the tool bar hides its last buttons first,
    // and the debug run needs those in sight.
    if (a.actDesfazer != nullptr) {
        // IconePadrao turns back and forward into left and right arrows according to the text
        // direction.
        a.actDesfazer->setIcon(IconePadrao(*estilo, QStyle::SP_ArrowBack));
        a.actRefazer->setIcon(IconePadrao(*estilo, QStyle::SP_ArrowForward));
        barra->addSeparator();
        barra->addActions({a.actDesfazer, a.actRefazer});
        barra->addSeparator();
    }
    barra->addAction(a.actSair);

    // The expanding empty widget takes the spare width, pushing the period label to the bar's
    // right end.
    auto* espaco = new QWidget(barra);
    espaco->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    barra->addWidget(espaco);
    auto* periodo = new QLabel(barra);
    periodo->setObjectName(QStringLiteral("lblPeriodo"));
    QFont fonte = periodo->font();
    fonte.setBold(true);
    fonte.setPixelSize(21);
    periodo->setFont(fonte);
    // The stylesheet sets only the text colour; the bold 21-pixel font is set through QFont above.
    periodo->setStyleSheet(QStringLiteral("color: #800000;"));
    // 12 pixels of right margin keep the text off the window edge.
    periodo->setContentsMargins(0, 0, 12, 0);
    barra->addWidget(periodo);
    return periodo;
}

}  // namespace tavro
