/*
 * Creates the main window's QActions from one table of captions, tips and shortcuts, then drives
 * their enabled state from an EstadoAcoes. CriaAcoes must run first, because depuracao,
 * mostraDepuracao and aplica dereference the pointers it filled; aplica skips null entries. The
 * returned AcoesPrincipal holds plain pointers, and the actions belong to the owner passed to
 * CriaAcoes.
 */
#include "shell/ui/AcoesPrincipal.h"

#include "shell/principal/EstadoAcoes.h"
#include "shell/principal/TextosPrincipal.h"

#include <QAction>
#include <QKeySequence>

namespace tavro {

namespace {

// One row of the command table: the member to fill, the object name, the caption in UTF-8 so
// accented text comes through, the tip, and a shortcut in QKeySequence's portable text form such
// as "Ctrl+N".
struct DefinicaoAcao {
    // A pointer to member, so the loop can store each new action in its field of any
    // AcoesPrincipal with a.*membro.
    QAction* AcoesPrincipal::*membro;
    const char* nome;
    const char* legenda;
    const char* dica;  // nullptr: none; "=": the caption
    const char* atalho;
};

// CriaAcoes recognises this marker by its address, not its text, so a row must use Igual itself
// for its tip to repeat the caption.
constexpr const char* Igual = "=";

// The command table.
const DefinicaoAcao Definicoes[] = {
    {&AcoesPrincipal::actNovoArquivo, "actNovoArquivo", "Novo", "Criar novo arquivo de dados",
     "Ctrl+N"},
    {&AcoesPrincipal::actAbrirArquivo, "actAbrirArquivo", "Abrir arquivo de dados", Igual,
     "Ctrl+A"},
    {&AcoesPrincipal::actSalvarDados, "actSalvarDados", "Salvar dados", Igual, "Ctrl+S"},
    {&AcoesPrincipal::actIncorporarDados, "actIncorporarDados", "Incorporar dados", Igual,
     "Ctrl+I"},
    {&AcoesPrincipal::actCriarCopiaSeguranca, "actCriarCopiaSeguranca", "Criar cópia de segurança",
     Igual, nullptr},
    {&AcoesPrincipal::actRestaurarCopiaSeguranca, "actRestaurarCopiaSeguranca",
     "Restaurar cópia de segurança", Igual, nullptr},
    {&AcoesPrincipal::actVerificarDados, "actVerificarDados", "Verificar Dados", "Verificar dados",
     nullptr},
    {&AcoesPrincipal::actExportarDados, "actExportarDados", "Exportar dados para arquivo CSV",
     nullptr, nullptr},
    {&AcoesPrincipal::actImportarDados, "actImportarDados", "Importar dados de arquivo CSV",
     nullptr, nullptr},
    {&AcoesPrincipal::actImportarDadosVeska, "actImportarDadosVeska",
     "Importar dados de receita do VESKA", nullptr, nullptr},
    {&AcoesPrincipal::actImpCriticasInib, "actImpCriticasInib",
     "Importar arquivo de críticas inibidas", Igual, nullptr},
    {&AcoesPrincipal::actTransmitirDados, "actTransmitirDados", "Transmitir dados - TAVRO-Net",
     "Transmitir dados", nullptr},
    {&AcoesPrincipal::actManualInstrucoes, "actManualInstrucoes", "Manual de Instruções", nullptr,
     nullptr},
    {&AcoesPrincipal::actSobre, "actSobre", "Sobre o TAVRO", Igual, nullptr},
    {&AcoesPrincipal::actSair, "actSair", "Sair do TAVRO", Igual, nullptr},
    {&AcoesPrincipal::actAtualizaTavro, "actAtualizaTavro", "Atualizar TAVRO", Igual, nullptr},
    {&AcoesPrincipal::actInicializaDadosTeste, "actInicializaDadosTeste",
     "DEBUG: Inicializa dados para teste", Igual, nullptr},
    {&AcoesPrincipal::actPreenchePlan, "actPreenchePlan",
     "DEBUG: Preenche randomicamente a planilha selecionada", Igual, nullptr},
    {&AcoesPrincipal::actLimpaPlan, "actLimpaPlan", "DEBUG: Limpa planilha selecionada", Igual,
     nullptr},
    {&AcoesPrincipal::actMostraConsolidada, "actMostraConsolidada",
     "DEBUG: Mostra pastas consolidadas", Igual, nullptr},
    {&AcoesPrincipal::actMostraIndicadores, "actMostraIndicadores", "DEBUG: Mostra indicadores",
     Igual, nullptr},

    {&AcoesPrincipal::dicasHabilitar, "dicasHabilitar", "Habilitar em todas as planilhas", nullptr,
     nullptr},
    {&AcoesPrincipal::dicasDesabilitar, "dicasDesabilitar", "Desabilitar em todas as planilhas",
     nullptr, nullptr},
    {&AcoesPrincipal::colunaDescricaoHabilitar, "colunaDescricaoHabilitar",
     "Habilitar em todas as planilhas", nullptr, nullptr},
    {&AcoesPrincipal::colunaDescricaoDesabilitar, "colunaDescricaoDesabilitar",
     "Desabilitar em todas as planilhas", nullptr, nullptr},

    {&AcoesPrincipal::relCartaPrefeito, "relCartaPrefeito", "Carta ao Prefeito", nullptr, nullptr},
    {&AcoesPrincipal::relCartaSecretario, "relCartaSecretario",
     "Carta ao Secretário Municipal de Educação", nullptr, nullptr},
    {&AcoesPrincipal::relCartaConselhoMunicipal, "relCartaConselhoMunicipal",
     "Conselho Municipal de Educação", nullptr, nullptr},
    {&AcoesPrincipal::relCartaConselhoFundef, "relCartaConselhoFundef",
     "Conselho de Acompanhamento e Controle Social do FUNDEF", nullptr, nullptr},
    {&AcoesPrincipal::relDemonstrativoFundef, "relDemonstrativoFundef", "Demonstrativo FUNDEF",
     nullptr, nullptr},
    {&AcoesPrincipal::relRREO, "relRREO", "Relatório Resumido da Execução Orçamentária (RREO)",
     nullptr, nullptr},
    {&AcoesPrincipal::relIndicadores, "relIndicadores", "Indicadores", nullptr, nullptr},
    {&AcoesPrincipal::relQuadroResumo, "relQuadroResumo", "Quadro Resumo", nullptr, nullptr},
    {&AcoesPrincipal::relQuadroReceitas, "relQuadroReceitas", "Quadro Consolidado de Receitas",
     nullptr, nullptr},
    {&AcoesPrincipal::relQuadroDespesas, "relQuadroDespesas", "Quadro Consolidado de Despesas",
     nullptr, nullptr},
    {&AcoesPrincipal::relSubfuncao, "relSubfuncao", "SubFunção Selecionada", nullptr, nullptr},
    {&AcoesPrincipal::relInformacoesComplementares, "relInformacoesComplementares",
     "Informações Complementares", nullptr, nullptr},
    {&AcoesPrincipal::mnuAtualizar, "mnuAtualizar", "Atualizar", nullptr, nullptr},
};

}  // namespace

AcoesPrincipal CriaAcoes(QObject* dono) {
    AcoesPrincipal a;
    // Each row yields one action. A row whose tip is nullptr gets neither a tool tip nor a status
    // tip, and a row with Igual gets its caption in both.
    for (const DefinicaoAcao& d : Definicoes) {
        // Parenting to dono makes the owner delete the actions; nothing here deletes them.
        auto* acao = new QAction(QString::fromUtf8(d.legenda), dono);
        acao->setObjectName(QString::fromLatin1(d.nome));
        if (d.dica != nullptr) {
            const QString dica = QString::fromUtf8(d.dica == Igual ? d.legenda : d.dica);
            acao->setToolTip(dica);
            acao->setStatusTip(dica);
        }
        if (d.atalho != nullptr) {
            acao->setShortcut(QKeySequence(QString::fromLatin1(d.atalho)));
        }
        a.*(d.membro) = acao;
    }
    // This action is made apart from the table, whose captions are const char*. Its caption is the
    // shared QString LegendaDemonstrativoFuncao, also used for the tree node, and it gets no tip
    // or shortcut.
    a.relDemonstrativoFuncao = new QAction(LegendaDemonstrativoFuncao, dono);
    a.relDemonstrativoFuncao->setObjectName(QStringLiteral("relDemonstrativoFuncao"));
    // Triggering the menu entry triggers actAtualizaTavro, so a handler connected to
    // actAtualizaTavro serves both.
    QObject::connect(a.mnuAtualizar, &QAction::triggered, a.actAtualizaTavro, &QAction::trigger);
    return a;
}

// The seven actions shown or hidden together by mostraDepuracao; the update action and its menu
// entry are counted with the DEBUG ones.
std::vector<QAction*> AcoesPrincipal::depuracao() const {
    return {actInicializaDadosTeste, actPreenchePlan,  actLimpaPlan, actMostraConsolidada,
            actMostraIndicadores,    actAtualizaTavro, mnuAtualizar};
}

// This changes visibility only; aplica still sets whether the actions are enabled.
void AcoesPrincipal::mostraDepuracao(bool mostra) {
    for (QAction* a : depuracao()) {
        a->setVisible(mostra);
    }
}

// Copies each flag of EstadoAcoes to setEnabled. Several actions share a flag: e.dicas drives the
// hint menu and both its items, e.colunaDescricao does the same for its menu, e.cartas drives the
// letters menu and its four letters, and e.atualizar drives both update entries.
void AcoesPrincipal::aplica(const EstadoAcoes& e) {
    const std::pair<QAction*, bool> estados[] = {
        {actNovoArquivo, e.novo},
        {actAbrirArquivo, e.abrir},
        {actSalvarDados, e.salvar},
        {actIncorporarDados, e.incorporar},
        {actCriarCopiaSeguranca, e.criarCopia},
        {actRestaurarCopiaSeguranca, e.restaurarCopia},
        {actVerificarDados, e.verificar},
        {actExportarDados, e.exportar},
        {actImportarDados, e.importar},
        {actImportarDadosVeska, e.importarVeska},
        {actImpCriticasInib, e.importarCriticas},
        {actTransmitirDados, e.transmitir},
        {actManualInstrucoes, e.manual},
        {actSobre, e.sobre},
        {actSair, e.sair},
        {actAtualizaTavro, e.atualizar},
        {mnuAtualizar, e.atualizar},
        {actInicializaDadosTeste, e.dadosTeste},
        {actPreenchePlan, e.preenchePlanilha},
        {actLimpaPlan, e.limpaPlanilha},
        {actMostraConsolidada, e.mostraConsolidadas},
        {actMostraIndicadores, e.mostraIndicadores},
        {mnuDicas, e.dicas},
        {mnuColunaDescricao, e.colunaDescricao},
        {dicasHabilitar, e.dicas},
        {dicasDesabilitar, e.dicas},
        {colunaDescricaoHabilitar, e.colunaDescricao},
        {colunaDescricaoDesabilitar, e.colunaDescricao},
        {mnuCartas, e.cartas},
        {relCartaPrefeito, e.cartas},
        {relCartaSecretario, e.cartas},
        {relCartaConselhoMunicipal, e.cartas},
        {relCartaConselhoFundef, e.cartas},
        {relDemonstrativoFundef, e.demonstrativoFundef},
        {relRREO, e.rreo},
        {relIndicadores, e.indicadores},
        {relQuadroResumo, e.quadroResumo},
        {relQuadroReceitas, e.quadroReceitas},
        {relQuadroDespesas, e.quadroDespesas},
        {relSubfuncao, e.subfuncaoSelecionada},
        {relInformacoesComplementares, e.informacoesComplementares},
        {relDemonstrativoFuncao, e.demonstrativoFuncao},
    };
    // Null pointers are skipped, so mnuDicas, mnuColunaDescricao and mnuCartas, which CriaAcoes
    // does not create, are passed over while they are unset.
    for (const auto& [acao, habilitada] : estados) {
        if (acao != nullptr) {
            acao->setEnabled(habilitada);
        }
    }
    // The subfunction report's caption follows the current selection. relSubfuncao is dereferenced
    // without the null check above, so it must already be set.
    relSubfuncao->setText(e.legendaSubfuncao);
}

}  // namespace tavro
