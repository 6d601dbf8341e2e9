// The main window's verification: "Verificar Dados", the critiques window (also for the check
// before a transmission, PrincipalTransmissao.cpp) with the way from a finding to its data, and the
// inhibited critiques (loaded with the municipality, imported by the user). The run itself is
// verification/Verificacao.h.

#include "shell/ui/Principal.h"

#include "base/InteracaoUsuario.h"
#include "base/Log.h"
#include "controls/NumberEdit.h"
#include "controls/VariantGrid.h"
#include "model/Arvore.h"
#include "model/Pasta.h"
#include "model/ui/ModeloArvore.h"
#include "model/ui/PaginaDemonstrativo.h"
#include "model/ui/PaginaIndireta.h"
#include "model/ui/PaginaInstituicao.h"
#include "model/ui/PastaPlanilha.h"
#include "reports/ui/ExibeRelatorio.h"
#include "shell/ui/CampoMascarado.h"
#include "shell/ui/PaginaAdministracaoDireta.h"
#include "shell/ui/PaginaDadosGerais.h"
#include "shell/ui/PaginaLimites.h"
#include "shell/ui/PainelResponsavel.h"
#include "shell/ui/VisaoArvore.h"
#include "verification/CriticasInibidas.h"
#include "verification/Verificacao.h"
#include "verification/ui/JanelaCriticas.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

namespace tavro {

namespace {

// Shown only when a completed run found nothing; a cancelled run shows no message at all.
const QString MensagemSemPendencias =
    QStringLiteral("Os dados foram verificados e nenhuma pendência foi encontrada.");

// Makes every tab that holds `controle` the current one of its tab widget.
void MostraAbasDe(QWidget* controle) {
    // Walks up from the control to its top-level window, which it does not reach. A QTabWidget
    // keeps its pages in a QStackedWidget, so a widget whose parent is a stack and whose
    // grandparent is a tab widget is a tab page. Choosing each such page on the way up uncovers
    // nested tabs from the inner one out.
    for (QWidget* w = controle; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (pilha == nullptr) {
            continue;
        }
        // A stacked widget that no tab widget owns is left as it is.
        if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget())) {
            abas->setCurrentWidget(w);
        }
    }
}

}  // namespace

// Verifies with a new run over the current declaration; the overload below takes a run the caller
// has already built.
void TfrmTavro::VerificarDados() {
    Verificacao verificacao(declaracao());
    VerificarDados(verificacao);
}

// Order matters: the pending edit is committed first, then the run, then the on-screen folder
// refresh, then the result message.
void TfrmTavro::VerificarDados(Verificacao& verificacao) {
    // The value being typed into a field belongs to what is verified.
    confirmaEdicaoPendente();
    try {
        const bool completa = verificacao.executa();
        // The consolidation rewrote the consolidated folders, one of which may be on screen.
        atualizaPlanilha();
        if (!completa) {
            return;  // cancelled: nothing to say
        }
        // Findings go to the critiques window; otherwise an information box confirms there is
        // nothing pending.
        if (verificacao.temAchados()) {
            MostraCriticas(verificacao);
        } else {
            Interacao().informacao(MensagemSemPendencias);
        }
    } catch (const std::exception& e) {
        // A std::exception from the run or from the critiques window is logged and shown to the
        // user as an error.
        GravaLogExcecao(QStringLiteral("Falha na verificação dos dados."), e);
        Interacao().erro(MensagemDe(e));
    }
    AtualizaEstadoAcoes();
}

// The modal window is built from the run's findings. With no visible tab nothing is shown and
// nothing is navigated. After it closes, a selected critique takes the user to its related data.
void TfrmTavro::MostraCriticas(const Verificacao& verificacao) {
    TfrmCriticas janela(verificacao, this);
    if (!janela.temAbasVisiveis()) {
        return;
    }
    // "Imprimir": the critiques report of this run, in the preview over the critiques window.
    janela.btnImprimir->setEnabled(true);
    // The lambda captures the run and the window by reference. Both live until exec returns, and
    // the button can only be clicked during exec. The report preview gets the critiques window as
    // parent, so it opens over it.
    connect(janela.btnImprimir, &QPushButton::clicked, &janela,
            [&] { ExibeRelatorioCriticas(verificacao, &janela); });
    janela.exec();
    // No selected critique means the window was closed without choosing one, so the view stays
    // where it is.
    if (const TCritica* critica = janela.criticaSelecionada()) {
        vaiParaDado(critica->dadoRelacionado());
    }
}

// Maps a critique's control identifier to the widget on screen. Nenhum, and any value not listed,
// gives nullptr, which vaiParaDado takes as nothing to focus.
QWidget* TfrmTavro::controle(ControleCritica controle) const {
    switch (controle) {
        case ControleCritica::Nenhum:
            break;
        case ControleCritica::edtNomRespRece:
            return dadosGerais_->responsavelReceita()->edtNome();
        case ControleCritica::mseFoneRespRece:
            return dadosGerais_->responsavelReceita()->edtTelefone();
        case ControleCritica::edtEmailRespRece:
            return dadosGerais_->responsavelReceita()->edtEmail();
        case ControleCritica::edtNomRespDesp:
            return dadosGerais_->responsavelDespesa()->edtNome();
        case ControleCritica::mseFoneRespDesp:
            return dadosGerais_->responsavelDespesa()->edtTelefone();
        case ControleCritica::edtEmailRespDesp:
            return dadosGerais_->responsavelDespesa()->edtEmail();
        case ControleCritica::edtNomeDire:
            return paginaAdministracaoDireta()->edtNome();
        case ControleCritica::mseCnpjDire:
            return paginaAdministracaoDireta()->edtCNPJ();
        case ControleCritica::mseFoneDire:
            return paginaAdministracaoDireta()->edtTelefone();
        case ControleCritica::edtRecePrevAtua:
            return dadosGerais_->edtPrevisaoAtualizada();
        case ControleCritica::edtReceReal:
            return dadosGerais_->edtReceitaRealizada();
        case ControleCritica::edtReceOrca:
            return dadosGerais_->edtReceitaOrcada();
        case ControleCritica::edtDespDotaAtua:
            return dadosGerais_->edtDotacaoAtualizada();
        case ControleCritica::edtDespEmpe:
            return dadosGerais_->edtDespesaEmpenhada();
        case ControleCritica::edtDespLiqu:
            return dadosGerais_->edtDespesaLiquidada();
        case ControleCritica::edtDespPaga:
            return dadosGerais_->edtDespesaPaga();
        case ControleCritica::edtDespOrca:
            return dadosGerais_->edtDespesaOrcada();
        case ControleCritica::edtNumRecbAnoAnterior:
            return dadosGerais_->edtRecibo();
        case ControleCritica::bitEditaIndi1:
            return frmIndireta()->btnEditar;
        case ControleCritica::bitEditaIndi2:
            return frmInstituicao()->btnEditar;
        case ControleCritica::rdgResponsabilidade:
            // The radio group is reached through its rbIgual button.
            return paginaLimites()->rbIgual();
        case ControleCritica::memJustificativa:
            return paginaLimites()->memJustificativa();
        case ControleCritica::edtNomRespJustificativa:
            return paginaLimites()->edtNome();
        case ControleCritica::mseCpfRespJustificativa:
            return paginaLimites()->edtCPF();
        case ControleCritica::mseFoneRespJustificativa:
            return paginaLimites()->edtTelefone();
        case ControleCritica::edtCargoRespJustificativa:
            return paginaLimites()->edtCargo();
        case ControleCritica::ngrDespConsolSubfun:
            // This is a grid, which the drCelulaGrade case needs in order to place the cell.
            return frmDemonstrativo()->ngrDespConsolSubfun;
    }
    return nullptr;
}

// Selecting the node in the tree first brings its page on screen; the kind of data then decides
// how much further to go.
void TfrmTavro::vaiParaDado(const TDadoRelacionado& dado) {
    TArvore& arvore = declaracao().arvore();
    const int posicao = arvore.posicao(dado.nodo);
    if (posicao < 0) {
        return;  // the node is gone: nothing to show
    }
    arvore_->selecionaPosicao(posicao);
    switch (dado.tipo) {
        case drCelulaPasta: {
            TPasta* pasta = arvore.pasta(posicao);
            // Cells are reached only when the node is a spreadsheet folder and is the one the
            // spreadsheet page is showing now; otherwise only the node stays selected.
            if (pasta == nullptr || !pasta->ehPlanilha() || frmPastaPlanilha()->pasta() != pasta) {
                return;
            }
            TVariantGrid* grade = pastaPlanilha_->planilha();
            // An empty code gives -1, and so does a code the folder lacks.
            const int c = dado.codigoColuna.isEmpty()
                              ? -1
                              : pasta->colunas().localizaPorClasse(dado.codigoColuna);
            const int r =
                dado.codigoItem.isEmpty() ? -1 : pasta->itens().localizaPorCodigo(dado.codigoItem);
            // A code the folder does not have leaves that coordinate as it was.
            if (c >= 0) {
                // Grid columns start after the folder's fixed columns: with 2 fixed columns,
                // folder column 0 is grid column 2.
                grade->SetCol(c + pasta->colunasFixas());
            }
            if (r >= 0) {
                // Item r sits on grid row r + 1, so item 0 is row 1.
                grade->SetRow(r + 1);
            }
            pastaPlanilha_->focaPlanilha();
            break;
        }
        case drControle:
            // The widget may sit inside tabs that are not current, so those tabs are selected
            // before it takes the focus.
            if (QWidget* w = controle(dado.controle)) {
                MostraAbasDe(w);
                w->setFocus(Qt::OtherFocusReason);
            }
            break;
        case drCelulaGrade:
            // qobject_cast gives null for a control that is not a TVariantGrid, and for nullptr,
            // so nothing happens then; SetCurrentCell takes the column before the row.
            if (auto* grade = qobject_cast<TVariantGrid*>(controle(dado.controle))) {
                grade->setFocus(Qt::OtherFocusReason);
                grade->SetCurrentCell(dado.coluna, dado.linha);
            }
            break;
        // For a node, selecting it in the tree is all there is to do.
        case drNodo:
            break;
    }
}

// Called from prontaParaTrabalho once the municipality is known. A read failure still lets the
// declaration open.
void TfrmTavro::carregaCriticasInibidas() {
    try {
        CarregaCriticasInibidas(declaracao(), ambiente_);
    } catch (const std::exception& e) {
        // Nothing is inhibited, and the user knows why.
        GravaLogExcecao(QStringLiteral("Falha ao ler o arquivo de críticas inibidas."), e);
        // The message names the package and puts the exception text on a new line after a CRLF.
        Interacao().erro(QStringLiteral("Não foi possível ler o arquivo de críticas inibidas "
                                        "\"%1\"; nenhuma crítica será inibida.\r\n%2")
                             .arg(NomePacoteCriticasInibidas, MensagemDe(e)));
    }
}

void TfrmTavro::ImportarCriticasInibidas() {
    // Exceptions from the import are not caught here, unlike during loading.
    ImportaCriticasInibidas(declaracao(), ambiente_);
}

}  // namespace tavro
