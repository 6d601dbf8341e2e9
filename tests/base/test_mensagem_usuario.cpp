#include "base/InteracaoUsuario.h"
#include "base/MensagemUsuario.h"

#include "support/InteracaoRoteirizada.h"

#include <gtest/gtest.h>

using namespace tavro;

namespace {

// Records how the notice was asked to show itself.
struct InteracaoAviso : teste::InteracaoRoteirizada {
    bool ultimoTemporizado = false;
    bool ultimaEscolha = false;
    bool exibeAviso(const QString& texto, bool ofereceEscolha, bool temporizado,
                    bool sempreExibir) override {
        ultimoTemporizado = temporizado;
        ultimaEscolha = ofereceEscolha;
        return InteracaoRoteirizada::exibeAviso(texto, ofereceEscolha, temporizado, sempreExibir);
    }
};

}  // namespace

TEST(MensagemUsuario, TextoVazioNuncaAbre) {
    teste::InteracaoRoteirizada interacao;  // any notice would fail the test
    TMensagemUsuario m(false);
    m.ExibeMensagem();
    EXPECT_FALSE(m.exibida());
}

TEST(MensagemUsuario, DesmarcadoNaoAparecedeNovoPeloMesmoObjeto) {
    InteracaoAviso interacao;
    interacao.esperaAviso(QStringLiteral("Dica"), false).esperaAviso(QStringLiteral("Dica"), true);
    TMensagemUsuario m(false);
    m.texto = QStringLiteral("Dica de preenchimento");
    m.ExibeMensagem();
    EXPECT_TRUE(interacao.ultimoTemporizado);
    EXPECT_FALSE(m.sempreExibir);
    m.ExibeMensagem();  // not shown again: nothing scripted is consumed
    TMensagemUsuario outro(false);
    outro.texto = m.texto;
    outro.ExibeMensagem();  // a new object shows it again
}

TEST(MensagemUsuario, DepuracaoSemContagemESemEscolhaMantemSempreExibir) {
    InteracaoAviso interacao;
    interacao.esperaAviso(QStringLiteral("Aviso"), false)
        .esperaAviso(QStringLiteral("Aviso"), false);
    TMensagemUsuario depuracao(true);
    depuracao.texto = QStringLiteral("Aviso");
    depuracao.ExibeMensagem();
    EXPECT_FALSE(interacao.ultimoTemporizado);

    TMensagemUsuario semEscolha(false);
    semEscolha.texto = QStringLiteral("Aviso");
    semEscolha.ofereceEscolha = false;
    semEscolha.ExibeMensagem();
    EXPECT_FALSE(interacao.ultimaEscolha);
    EXPECT_TRUE(semEscolha.sempreExibir);  // the answer is ignored without the check box
}

TEST(MensagemUsuario, DicaDesligadaAntesDeAparecerFicaEmSilencioAteSerReligada) {
    InteracaoAviso interacao;
    TMensagemUsuario m(false);
    m.texto = QStringLiteral("Dica");
    m.defineSempreExibir(false);
    m.ExibeMensagem();  // nothing scripted: the hint was switched off before its first showing
    interacao.esperaAviso(QStringLiteral("Dica")).esperaAviso(QStringLiteral("Dica"));
    m.defineSempreExibir(true);
    m.ExibeMensagem();
    m.ExibeMensagem();
}
