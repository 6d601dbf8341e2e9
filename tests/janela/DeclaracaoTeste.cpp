/*
 * Test fixture that fills the metadata and opens a declaration session. escolheMunicipio and
 * constroiArvore change the session's current declaration and then notify, so they run after
 * construction.
 */
#include "janela/DeclaracaoTeste.h"

#include "model/MetadadosTeste.h"

namespace tavro::teste {

DeclaracaoTeste::DeclaracaoTeste(bool ultimoPeriodo) {
    PreencheMetadados(metadados_.classes);
    metadados_.ano = 2006;
    // Period 6 is the annual, last period of the year, and period 1 is the first half.
    metadados_.periodo = ultimoPeriodo ? 6 : 1;
    metadados_.descricaoPeriodo =
        ultimoPeriodo ? QStringLiteral("Anual") : QStringLiteral("1º Semestre");
    metadados_.ultimoPeriodoAno = ultimoPeriodo;
    sessao_ = std::make_unique<SessaoDeclaracao>(metadados_);
}

// The state is always Distrito Federal, whatever municipality code is passed.
void DeclaracaoTeste::escolheMunicipio(int codigo, const QString& nome) {
    DadosGerais& g = sessao_->atual().gerais();
    g.codigoUF = 53;
    g.siglaUF = QStringLiteral("DF");
    g.nomeUF = QStringLiteral("Distrito Federal");
    g.codigoMunicipio = codigo;
    g.nomeMunicipio = nome;
    sessao_->atual().notificaMudanca();
}

void DeclaracaoTeste::constroiArvore() {
    TArvore& arvore = sessao_->atual().arvore();
    arvore.reinicia(2006, 6);
    // Automatic updating stays off while the skeleton and both folder sets load, and comes back on
    // only after the tree is complete. The "A" folders go after the last node present at that
    // point.
    arvore.defineAtualizacaoAutomatica(false);
    arvore.constroiEsqueleto(true);
    arvore.carregaPastas(QStringLiteral("D"), PosDireta);
    arvore.carregaPastas(QStringLiteral("A"), arvore.quantidade() - 1);
    arvore.defineAtualizacaoAutomatica(true);
    sessao_->atual().notificaMudanca();
}

}  // namespace tavro::teste
