/*
 * Sets up the complete main window for flow tests and drives it as a user would. preparaAmbiente
 * creates the work and file folders under the temporary program folder, builds the complete
 * metadata from the work folder and fills the environment. abreJanela builds a session over that
 * metadata and a window over the session, so preparaAmbiente must run first. fechaJanela clears
 * the unsaved flag so closing asks nothing, then drops the window before the session it was built
 * over. The other helpers pick chooser entries by text, run the new-declaration flow with scripted
 * answers and load folders found by code.
 */
#include "janela/JanelaCompleta.h"

#include "declaration/ApoioArquivo.h"
#include "declaration/MetadadosCompletos.h"
#include "declaration/SessaoDeclaracao.h"
#include "model/Pasta.h"
#include "shell/ui/PaginaDadosGerais.h"

#include "support/InteracaoRoteirizada.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTest>

namespace tavro::teste {

// Both folders come from the temporary program folder, so each test has its own. The member
// `pasta` is declared before them, so it already exists here.
JanelaCompleta::JanelaCompleta()
    : trabalho(pasta.caminho(QStringLiteral("trabalho/"))),
      arquivos(pasta.caminho(QStringLiteral("Arquivos_2006/"))) {}

JanelaCompleta::~JanelaCompleta() = default;

void JanelaCompleta::preparaAmbiente() {
    QDir().mkpath(trabalho);
    QDir().mkpath(arquivos);
    // Built from the work folder, which the calls just above make sure exists.
    metadados = MetadadosCompletos(trabalho);
    ambiente.pastaPrograma = pasta.caminho();
    ambiente.pastaArquivos = arquivos;
    ambiente.versaoPrograma = QStringLiteral("1.1.0");
}

void JanelaCompleta::abreJanela(const std::function<void(TfrmTavro&)>& antesDeMostrar) {
    // Closing first lets a test call this again to get a fresh run: the old window goes before a
    // new session replaces the one it was built over.
    fechaJanela();
    sessao = std::make_unique<SessaoDeclaracao>(*metadados);
    janela = std::make_unique<TfrmTavro>(ambiente, *sessao);
    // The hook runs before show, so whatever the window does on showing already goes through it.
    if (antesDeMostrar) {
        antesDeMostrar(*janela);
    }
    janela->show();
    // Made active so focus and key events reach it as they would for a user. A failed ASSERT ends
    // only this helper, since it returns void.
    QApplication::setActiveWindow(janela.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
}

void JanelaCompleta::fechaJanela() {
    if (janela) {
        // Marked unchanged so that destroying the window finds nothing to save and asks no
        // question.
        declaracao().defineDadosAlterados(false);
    }
    janela.reset();
    sessao.reset();
}

void JanelaCompleta::novaDeclaracao() {
    janela->acoes().actNovoArquivo->trigger();
    // Choosing the state fills and enables the municipality chooser. The answers are scripted
    // before the municipality is picked, because picking it asks the questions at once.
    escolhe(janela->paginaDadosGerais()->cbxUF(), QStringLiteral("Goiás"));
    InteracaoRoteirizada ui;
    ui.esperaPergunta(QStringLiteral("Você selecionou o Município"), Resposta::Sim)
        .esperaPergunta(QStringLiteral("O seu município tem entidade de administração"),
                        Resposta::Nao)
        .esperaPergunta(QStringLiteral("Deseja importar os dados de receita do VESKA agora?"),
                        Resposta::Nao);
    escolhe(janela->paginaDadosGerais()->cbxMunicipio(), QStringLiteral("Anápolis"));
}

void JanelaCompleta::novaDeclaracaoAnapolis() {
    novaDeclaracao();
    // Creation leaves the declaration flagged as changed. Clearing the flag keeps a later swap or
    // close from asking to discard.
    declaracao().defineDadosAlterados(false);
}

TPasta* JanelaCompleta::pastaCarregada(int codigo, int depoisDe) {
    // The search starts at depoisDe, so a code that repeats in several branches can be found past
    // a given position.
    TPasta* p = PastaPorCodigo(declaracao().arvore(), codigo, depoisDe);
    if (p != nullptr) {
        // Loaded only when found; a null result goes back unchanged for the caller to check.
        p->carrega();
    }
    return p;
}

void JanelaCompleta::escolhe(QComboBox* seletor, const QString& texto) {
    // findText gives -1 when no entry has the text; the ASSERT then ends the helper and prints the
    // text.
    const int i = seletor->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    seletor->hidePopup();
    seletor->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, so it is emitted by hand, as a user's pick would
    // emit it, for the handlers listening to it.
    Q_EMIT seletor->activated(i);
}

}  // namespace tavro::teste
