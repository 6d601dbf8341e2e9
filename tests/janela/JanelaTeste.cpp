/*
 * Drives the main window over a DeclaracaoTeste. cria rebuilds the window over the test
 * declaration's session, with the temporary folder as both program and file folder. TearDown
 * clears the unsaved flag before destroying the window, and the remaining helpers show, fill, type
 * into and process the window as a user would.
 */
#include "janela/JanelaTeste.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace tavro::teste {

void JanelaTeste::cria(bool depuracao) {
    // The old window goes before the environment changes and a new one is built over the same
    // session.
    janela.reset();
    ambiente.pastaPrograma = pasta.caminho();
    ambiente.pastaArquivos = pasta.caminho();
    ambiente.modoDepuracao = depuracao;
    ambiente.versaoPrograma = QStringLiteral("1.1.0");
    janela = std::make_unique<TfrmTavro>(ambiente, declaracao.sessao());
}

void JanelaTeste::TearDown() {
    if (janela) {
        // Nothing left to ask when the test closes the window.
        declaracao->defineDadosAlterados(false);
        janela.reset();
    }
}

void JanelaTeste::mostra() {
    janela->show();
    QApplication::setActiveWindow(janela.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
}

void JanelaTeste::preenche() {
    declaracao.escolheMunicipio();
    declaracao.constroiArvore();
    janela->carregaDaDeclaracao();
}

void JanelaTeste::digita(QWidget* campo, const QString& texto) {
    campo->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(campo); edit && !edit->inputMask().isEmpty()) {
        // Without selectAll, the typed text would land after the mask's digits instead of
        // replacing them.
        edit->selectAll();  // a masked field puts the caret after its digits instead
    }
    QTest::keyClicks(campo, texto);
}

void JanelaTeste::processa() {
    // Run twice: work queued during the first pass, such as the checks after a focus change, runs
    // in the second.
    QApplication::processEvents();
    QApplication::processEvents();
}

}  // namespace tavro::teste
