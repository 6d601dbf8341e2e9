/*
 * Drives the program's notice, wait and status windows and its question box, both directly and
 * through InteracaoGui, whose calls block in a modal loop. Where a call blocks, the test first
 * queues a zero-delay single-shot timer; the timer fires inside the modal loop and finds the open
 * window through QApplication::activeModalWidget. It then acts on that window and finally closes
 * it so the call returns. Countdowns are stepped by hand with avancaContagem rather than by
 * waiting. The question-box tests check the labels offered and the answer Esc gives for each
 * button set.
 */
#include "shell/ui/EsperaStatus.h"
#include "shell/ui/ExibeMensagemUsuario.h"
#include "shell/ui/InteracaoGui.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

using namespace tavro;

TEST(JanelaAviso, ContagemDeCincoSegundosSegurandoOK) {
    // The flags follow the order of exibeAviso (offer the choice, timed, always show), as the
    // tests below bear out: with the second flag false there is no countdown, and with the first
    // false the check box is hidden.
    TfrmExibeMensagemUsuario aviso(QStringLiteral("Leia com atenção."), true, true, true);
    aviso.show();
    EXPECT_EQ(aviso.windowTitle(), QStringLiteral("Aviso"));
    EXPECT_FALSE(aviso.okHabilitado());
    EXPECT_TRUE(aviso.contagemVisivel());
    EXPECT_EQ(aviso.textoContagem(), QStringLiteral("Aguarde 5 segundos."));

    // Neither the close box nor Esc closes it during the countdown.
    aviso.close();
    EXPECT_TRUE(aviso.isVisible());
    QTest::keyClick(&aviso, Qt::Key_Escape);
    EXPECT_TRUE(aviso.isVisible());

    // After s steps the text reads 5 − s seconds; for example, s = 3 gives "Aguarde 2 segundos.".
    // OK stays disabled through the fourth step.
    for (int s = 1; s < 5; ++s) {
        aviso.avancaContagem();
        EXPECT_EQ(aviso.textoContagem(), QStringLiteral("Aguarde %1 segundos.").arg(5 - s));
        EXPECT_FALSE(aviso.okHabilitado());
    }
    // The fifth step frees OK and hides the countdown. From then on Esc closes the notice, and it
    // is counted as Accepted, not Rejected.
    aviso.avancaContagem();
    EXPECT_TRUE(aviso.okHabilitado());
    EXPECT_FALSE(aviso.contagemVisivel());
    QTest::keyClick(&aviso, Qt::Key_Escape);
    EXPECT_FALSE(aviso.isVisible());
    EXPECT_EQ(aviso.result(), QDialog::Accepted);
}

TEST(JanelaAviso, NenhumFechamentoDuranteAContagemPeloCaminhoDosAvisosDePasta) {
    // Shown as a folder's notice is: through the window program's interaction, modal over the
    // main window. Every way a window is closed is tried while OK is held back.
    QWidget principal;
    principal.show();
    InteracaoGui interacao(&principal);
    QStringList abertoApos;
    bool terminou = false;
    // Queued before exibeAviso blocks, so it runs inside the notice's modal loop, once the notice
    // is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* aviso = qobject_cast<TfrmExibeMensagemUsuario*>(QApplication::activeModalWidget());
        ASSERT_NE(aviso, nullptr);
        const std::pair<const char*, std::function<void()>> tentativas[] = {
            {"botão fechar da barra de título", [&] { aviso->windowHandle()->close(); }},
            {"close()", [&] { aviso->close(); }},
            {"Esc", [&] { QTest::keyClick(aviso, Qt::Key_Escape); }},
            {"reject()", [&] { aviso->reject(); }},
        };
        for (const auto& [nome, tentativa] : tentativas) {
            tentativa();
            // Lets the close request delivered through the window handle reach the dialog before
            // its visibility is checked.
            QApplication::processEvents();
            if (aviso->isVisible()) {
                abertoApos << QString::fromUtf8(nome);
            }
        }
        // SegundosContagem steps end the countdown, as the fifth step did in the test above.
        for (int s = 0; s < TfrmExibeMensagemUsuario::SegundosContagem; ++s) {
            aviso->avancaContagem();
        }
        // Once OK is free, the title bar's button closes it like OK.
        aviso->windowHandle()->close();
        QApplication::processEvents();
        terminou = !aviso->isVisible();
        // accept() still ends the modal loop, so exibeAviso returns and the failure shows up as
        // terminou being false instead of a hang.
        if (!terminou) {
            aviso->accept();
        }
    });
    // Returns only after the timer's lambda has closed the notice; the check box is never touched,
    // so the always-show flag passed in is what is expected back.
    EXPECT_TRUE(interacao.exibeAviso(QStringLiteral("Aviso da pasta."), true, true, true));
    // Each of the four attempts must have left the notice open, so all four names appear in the
    // order they were tried.
    EXPECT_EQ(abertoApos, (QStringList{QStringLiteral("botão fechar da barra de título"),
                                       QStringLiteral("close()"), QStringLiteral("Esc"),
                                       QStringLiteral("reject()")}));
    EXPECT_TRUE(terminou);
}

TEST(JanelaAviso, SemContagemOKLiberadoEEscolhaDevolvida) {
    TfrmExibeMensagemUsuario aviso(QStringLiteral("Dica"), true, false, true);
    EXPECT_TRUE(aviso.okHabilitado());
    EXPECT_FALSE(aviso.contagemVisivel());
    // The notice's only check box; unchecking it is what sempreExibir() reports.
    auto* caixa = aviso.findChild<QCheckBox*>();
    ASSERT_NE(caixa, nullptr);
    caixa->setChecked(false);
    EXPECT_FALSE(aviso.sempreExibir());

    // With the first flag false, the check box still exists but is hidden.
    TfrmExibeMensagemUsuario semEscolha(QStringLiteral("Dica"), false, false, true);
    EXPECT_TRUE(semEscolha.findChild<QCheckBox*>()->isHidden());
}

// Thirty lines joined by CRLF must stretch the window to at least 30 × 17 = 510 pixels, while a
// single line keeps it between 205 and 300.
TEST(JanelaAviso, TextoLongoAumentaAJanela) {
    TfrmExibeMensagemUsuario curto(QStringLiteral("Uma linha."), true, false, true);
    QStringList linhas;
    for (int i = 0; i < 30; ++i) {
        linhas << QStringLiteral("Linha %1").arg(i);
    }
    TfrmExibeMensagemUsuario longo(linhas.join(QStringLiteral("\r\n")), true, false, true);
    EXPECT_GE(curto.height(), 205);
    EXPECT_LT(curto.height(), 300);
    EXPECT_GE(longo.height(), 30 * 17);
}

// Every way of cancelling calls the owner's callback once, as the count after each step shows, but
// the window itself refuses to close.
TEST(JanelaEspera, CancelarChamaODono) {
    int chamadas = 0;
    TfrmEspera espera(QStringLiteral("Verificação dos dados"), QStringLiteral("Verificando..."),
                      [&] { ++chamadas; });
    EXPECT_EQ(espera.windowTitle(), QStringLiteral("Verificação dos dados"));
    auto* cancelar = espera.findChild<QPushButton*>();
    ASSERT_NE(cancelar, nullptr);
    EXPECT_EQ(cancelar->text(), QStringLiteral("&Cancelar"));
    cancelar->click();
    EXPECT_EQ(chamadas, 1);
    // Esc and the close request cancel too, but the window stays until its owner closes it.
    espera.show();
    QTest::keyClick(&espera, Qt::Key_Escape);
    EXPECT_EQ(chamadas, 2);
    EXPECT_TRUE(espera.isVisible());
    // close() returns false because the window turns the request down, yet the callback still runs
    // a third time.
    EXPECT_FALSE(espera.close());
    EXPECT_EQ(chamadas, 3);
    EXPECT_TRUE(espera.isVisible());

    TfrmStatus status;
    MostraStatus(&status, QStringLiteral("Salvando planilhas em arquivo..."));
    EXPECT_TRUE(status.isVisible());
    EXPECT_EQ(status.texto(), QStringLiteral("Salvando planilhas em arquivo..."));
}

TEST(CaixaPergunta, SimParaTodosEntreSimENao) {
    InteracaoGui interacao;
    QStringList rotulos;
    QTimer::singleShot(0, [&] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(caixa, nullptr);
        QAbstractButton* todos = nullptr;
        for (QAbstractButton* b : caixa->buttons()) {
            rotulos << b->text();
            if (b->text() == QStringLiteral("Sim para &Todos")) {
                todos = b;
            }
        }
        ASSERT_NE(todos, nullptr);
        todos->click();
    });
    EXPECT_EQ(interacao.pergunta(QStringLiteral("Preencher?"), Botoes::SimNaoSimParaTodos,
                                 Icone::Pergunta, Resposta::Nao),
              Resposta::SimParaTodos);
    EXPECT_EQ(rotulos.size(), 3);
    EXPECT_TRUE(rotulos.contains(QStringLiteral("&Sim")));
    EXPECT_TRUE(rotulos.contains(QString::fromUtf8("&Não")));
}

// Esc gives the answer that changes nothing, whatever the buttons (with two "Não" buttons Qt
// finds no escape button by itself).
TEST(CaixaPergunta, EscRespondeOQueNadaMuda) {
    // The answer Esc must give for each button set: Cancelar when the set offers it, otherwise
    // Nao, and Ok for the single OK button.
    const std::pair<Botoes, Resposta> casos[] = {
        {Botoes::Ok, Resposta::Ok},
        {Botoes::OkCancelar, Resposta::Cancelar},
        {Botoes::SimNao, Resposta::Nao},
        {Botoes::SimNaoCancelar, Resposta::Cancelar},
        {Botoes::SimNaoSimParaTodos, Resposta::Nao},
        {Botoes::SimNaoTodos, Resposta::Nao},
    };
    InteracaoGui interacao;
    for (const auto& [botoes, esperada] : casos) {
        SCOPED_TRACE(static_cast<int>(botoes));
        bool fechouComEsc = false;
        QTimer::singleShot(0, [&] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(caixa, nullptr);
            QTest::keyClick(caixa, Qt::Key_Escape);
            QApplication::processEvents();
            fechouComEsc = !caixa->isVisible();
            // Clicking a button still closes the box, so pergunta returns and the loop goes on to
            // the next case, while fechouComEsc records the failure.
            if (!fechouComEsc) {
                caixa->buttons().front()->click();
            }
        });
        // The expected answer comes from the table above, not from the default passed here.
        const Resposta r =
            interacao.pergunta(QStringLiteral("Incluir a instituição?"), botoes, Icone::Pergunta,
                               InteracaoUsuario::PrimeiroBotao(botoes));
        EXPECT_TRUE(fechouComEsc);
        EXPECT_EQ(r, esperada);
    }
}
