// The main window's declaration flows: the opening screen, a new declaration through the state
// and municipality choosers, opening a saved file, and saving. The work on the declaration
// itself (questions, tree, file) is done by declaration/FluxoDeclaracao.h; here the window
// prepares its choosers and pages around it.

#include "shell/ui/Principal.h"

#include "controls/Controles.h"
#include "declaration/FluxoDeclaracao.h"
#include "declaration/Municipios.h"
#include "declaration/Recuperacao.h"
#include "model/AcoesPlanilhas.h"
#include "model/Metadados.h"
#include "model/ui/ModeloArvore.h"
#include "shell/ui/PaginaDadosGerais.h"
#include "shell/ui/PainelResponsavel.h"
#include "shell/ui/VisaoArvore.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace tavro {

namespace {

const QString StatusSalvando = QStringLiteral("Salvando planilhas em arquivo...");
const QString MensagemSalvo = QStringLiteral("Arquivo salvo corretamente.");

// Opens a chooser's list, but only on a window the user sees (never during unattended runs).
void AbreLista(QComboBox* seletor) {
    seletor->setFocus(Qt::OtherFocusReason);
    if (seletor->window()->isVisible() && seletor->isEnabled() && seletor->count() > 0) {
        seletor->showPopup();
    }
}

void Habilita(QComboBox* seletor, bool habilitado) {
    seletor->setEnabled(habilitado);
    AjustaCorCampo(seletor);
}

}  // namespace

TfrmTavro::EscolhaArquivo TfrmTavro::escolheArquivoPadrao(TfrmSelecaoAcao::Modo modo) {
    TfrmSelecaoAcao lista(modo, ambiente_.pastaArquivos, ambiente_.arquivoIni, this);
    EscolhaArquivo escolha;
    escolha.acao = lista.executa();
    if (escolha.acao == TfrmSelecaoAcao::Acao::Abrir) {
        escolha.caminho = lista.arquivoEscolhido();
    }
    return escolha;
}

void TfrmTavro::TelaInicial() {
    AtualizaEstadoAcoes();
    // What an abnormal end left unsaved comes first.
    if (OfereceRecuperacao(sessao_, ambiente_.pastaArquivos)) {
        if (ambiente_.modoDepuracao) {
            defineDicasLigadas(false);
        }
        prontaParaTrabalho();
        return;
    }
    while (ganchos_.escolheArquivo) {
        const EscolhaArquivo escolha = ganchos_.escolheArquivo(TfrmSelecaoAcao::Abertura);
        switch (escolha.acao) {
            case TfrmSelecaoAcao::Acao::Nova:
                NovaDeclaracao();
                return;
            case TfrmSelecaoAcao::Acao::Abrir:
                if (AbreArquivo(escolha.caminho)) {
                    return;
                }
                break;  // refused: the list again
            case TfrmSelecaoAcao::Acao::Cancelada:
                return;  // the window stays empty
        }
    }
}

void TfrmTavro::AbrirArquivo() {
    while (ganchos_.escolheArquivo) {
        const EscolhaArquivo escolha = ganchos_.escolheArquivo(TfrmSelecaoAcao::SomenteAbrir);
        if (escolha.acao != TfrmSelecaoAcao::Acao::Abrir || AbreArquivo(escolha.caminho)) {
            return;
        }
    }
}

bool TfrmTavro::AbreArquivo(const QString& caminho) {
    // A successful open swaps the declaration (trocaDeclaracao binds the window to it).
    if (!sessao_.abre(caminho, ambiente_.pastaArquivos)) {
        AtualizaEstadoAcoes();
        return false;
    }
    if (ambiente_.modoDepuracao) {
        defineDicasLigadas(false);
    }
    prontaParaTrabalho();
    return true;
}

void TfrmTavro::NovaDeclaracao() {
    // An empty declaration: empty tree, no file, the fields, totals, limits and the
    // demonstrative's free rows cleared, nothing to save.
    sessao_.nova();
    QComboBox* uf = dadosGerais_->cbxUF();
    QComboBox* municipio = dadosGerais_->cbxMunicipio();
    limpaSeletores();
    Tabela& estados = sessao_.metadados().geral.cdsUF;
    estados.abre();
    for (int linha : estados.linhas()) {
        uf->addItem(estados.texto(linha, u"NOM_UF"), estados.inteiroEntre(linha, u"COD_UF"));
    }
    uf->setCurrentIndex(-1);
    Habilita(uf, true);
    Habilita(municipio, false);
    AtualizaEstadoAcoes();
    AbreLista(uf);
}

void TfrmTavro::limpaSeletores() {
    QComboBox* uf = dadosGerais_->cbxUF();
    QComboBox* municipio = dadosGerais_->cbxMunicipio();
    uf->hidePopup();
    municipio->hidePopup();
    uf->setCurrentIndex(-1);
    municipio->clear();
}

void TfrmTavro::travaSeletores() {
    Habilita(dadosGerais_->cbxUF(), false);
    Habilita(dadosGerais_->cbxMunicipio(), false);
}

void TfrmTavro::EscolheUF(int codigoUF) {
    QComboBox* municipio = dadosGerais_->cbxMunicipio();
    dadosGerais_->cbxUF()->hidePopup();
    municipio->clear();
    Habilita(municipio, false);
    if (codigoUF == 0 || !CarregaMunicipios(declaracao(), codigoUF)) {
        AtualizaEstadoAcoes();
        return;
    }
    Tabela& tabela = sessao_.metadados().geral.municipios(declaracao().gerais().siglaUF);
    for (int linha : tabela.linhas()) {
        municipio->addItem(tabela.texto(linha, u"NOM_MUNI"),
                           tabela.inteiroEntre(linha, u"COD_MUNI"));
    }
    municipio->setCurrentIndex(-1);
    Habilita(municipio, true);
    AtualizaEstadoAcoes();
    AbreLista(municipio);
}

void TfrmTavro::EscolheMunicipio(int codigoMunicipio) {
    dadosGerais_->cbxMunicipio()->hidePopup();
    if (codigoMunicipio == 0) {
        return;
    }
    if (!tavro::EscolheMunicipio(declaracao(), codigoMunicipio, ambiente_.pastaArquivos)) {
        // Declined: back to an empty state chooser, nothing created.
        DadosGerais& g = declaracao().gerais();
        g.codigoUF = 0;
        g.siglaUF.clear();
        g.nomeUF.clear();
        limpaSeletores();
        Habilita(dadosGerais_->cbxMunicipio(), false);
        AtualizaEstadoAcoes();
        AbreLista(dadosGerais_->cbxUF());
        return;
    }
    prontaParaTrabalho();
}

void TfrmTavro::prontaParaTrabalho() {
    // The municipality is known now: its inhibited critiques with it.
    carregaCriticasInibidas();
    // The new tree's folders follow the window's hints setting (off in debug mode).
    DefineDicasPreenchimento(declaracao().arvore(), dicasLigadas_);
    travaSeletores();
    carregaDaDeclaracao();
    dadosGerais_->tabResponsaveis()->setCurrentIndex(0);
    // Expanding a node selects it in this view: node 0 is selected last.
    arvore_->expand(modelo_->indicePosicao(0));
    arvore_->expand(modelo_->indicePosicao(1));
    arvore_->selecionaPosicao(0);
    AtualizaEstadoAcoes();
    QLineEdit* nome = dadosGerais_->responsavelReceita()->edtNome();
    if (nome->isEnabled() && nome->isVisible()) {
        nome->setFocus(Qt::OtherFocusReason);
    }
}

bool TfrmTavro::SalvaDados() {
    confirmaEdicaoPendente();
    const bool salvo =
        SalvaDeclaracao(declaracao(), ambiente_.pastaArquivos, StatusSalvando, MensagemSalvo);
    AtualizaEstadoAcoes();
    return salvo;
}

}  // namespace tavro
