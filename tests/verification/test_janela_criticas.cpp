// The critiques window, offscreen: tabs and frames built from a run's records, the totals, the
// keys, and a click on a finding's title.

#include "verification/CenarioVerificacao.h"

#include "model/Pasta.h"
#include "verification/Verificacao.h"
#include "verification/ui/JanelaCriticas.h"
#include "verification/ui/TelaCritica.h"

#include "support/InteracaoRoteirizada.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavro;
using teste::CenarioVerificacao;
using teste::InteracaoRoteirizada;
using teste::RegrasFicticias;

namespace {

// Each test starts from a fresh scenario declaration. `verificacao` stays null until executa runs,
// and every window below is built from it after that call.
class JanelaCriticas : public ::testing::Test {
protected:
    // Runs the verification with `grupos[g]` as the rules of group g (the others make nothing).
    void executa(const std::vector<std::pair<int, OperacaoGrupo>>& grupos) {
        // Each call builds a new Verificacao over the fixture's declaration. SemRegras then
        // switches off every group, so only the groups listed in `grupos` produce critiques.
        verificacao = std::make_unique<Verificacao>(cenario.d());
        teste::SemRegras(*verificacao);
        for (const auto& [g, operacao] : grupos) {
            verificacao->defineOperacao(g, operacao);
        }
        // The run asks about the totals before it finishes; the scripted interaction answers Sim,
        // so no real dialog is needed for executa to return.
        InteracaoRoteirizada ui;
        ui.esperaPergunta(QStringLiteral("Confira os totais"), Resposta::Sim);
        ASSERT_TRUE(verificacao->executa());
    }

    // Tab titles in index order, skipping hidden tabs. The window hides the tab of any group
    // without findings, which the tests compare against.
    QStringList abasVisiveis(const TfrmCriticas& janela) const {
        QStringList abas;
        for (int g = 0; g < janela.pgcCriticas->count(); ++g) {
            if (janela.pgcCriticas->isTabVisible(g)) {
                abas << janela.pgcCriticas->tabText(g);
            }
        }
        return abas;
    }

    CenarioVerificacao cenario;
    std::unique_ptr<Verificacao> verificacao;
};

}  // namespace

TEST_F(JanelaCriticas, AbasEQuadrosDosAchadosETotais) {
    // Folder with COD_PAST 4, used as the related data of critique 120 so that its frame becomes
    // clickable.
    const TPasta* pasta = cenario.pasta(4);
    executa({
        {0,
         [&](ContextoCriticas& ctx) {
             // The stub yields 110 passed and 115 pending, and 120 follows them in group 0. Only
             // 115 and 120 get frames, in that order, since a passed rule has none.
             RegrasFicticias({{110, stOK}, {115, stPendente}})(ctx);
             // The text uses CRLF breaks; the memo is expected to show them as plain newlines.
             ctx.NovaCritica(120, QStringLiteral("Com dado"))
                 ->pendencia(QStringLiteral("Linha 1\r\nLinha 2\r\nLinha 3"),
                             TDadoRelacionado::CelulaPasta(pasta, QStringLiteral("33190110000"),
                                                           QStringLiteral("DL")));
         }},
        {1, RegrasFicticias({{205, stAviso}, {210, stOK}})},
        {3, RegrasFicticias({{509, stOK}})},  // only passed: the tab stays hidden
        {7, RegrasFicticias({{820, stAviso}})},
    });
    // Groups 0, 1 and 7 have a pending or warning critique, so their tabs show. Group 3 has only a
    // passed rule.
    TfrmCriticas janela(*verificacao);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Críticas"));
    EXPECT_TRUE(janela.temAbasVisiveis());
    EXPECT_EQ(abasVisiveis(janela),
              (QStringList{QStringLiteral("Dados Gerais"), QStringLiteral("Receitas"),
                           QStringLiteral("Limites Constitucionais")}));
    // The first visible tab, index 0, is the current one.
    EXPECT_EQ(janela.pgcCriticas->currentIndex(), 0);
    EXPECT_EQ(janela.rolagem(1)->objectName(), QStringLiteral("scbReceitas"));

    ASSERT_EQ(janela.telas(0).size(), 2u);
    const TfrmTelaCritica* erro = janela.telas(0)[0];
    // A frame title is '<number> - <title>'; the stub titles rule 115 as 'Regra 115'.
    EXPECT_EQ(erro->lblTitulo->text(), QStringLiteral("115 - Regra 115"));
    EXPECT_EQ(erro->memTexto->toPlainText(), QStringLiteral("Mensagem 115"));
    EXPECT_FALSE(erro->imgPendente->isHidden());
    EXPECT_TRUE(erro->imgAviso->isHidden());
    // Without related data the title is not clickable and has no tooltip.
    EXPECT_FALSE(erro->clicavel());
    EXPECT_TRUE(erro->lblTitulo->toolTip().isEmpty());
    const TfrmTelaCritica* comDado = janela.telas(0)[1];
    EXPECT_TRUE(comDado->clicavel());
    EXPECT_EQ(comDado->lblTitulo->toolTip(), DicaTituloCritica);
    EXPECT_EQ(comDado->lblTitulo->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(comDado->memTexto->toPlainText(), QStringLiteral("Linha 1\nLinha 2\nLinha 3"));
    ASSERT_EQ(janela.telas(1).size(), 1u);
    // Group 1's only frame is 205's warning, with the warning icon shown and the pending icon
    // hidden; 210 passed and has none.
    EXPECT_TRUE(janela.telas(1)[0]->imgPendente->isHidden());
    EXPECT_FALSE(janela.telas(1)[0]->imgAviso->isHidden());
    EXPECT_TRUE(janela.telas(3).empty());

    // The totals count across all groups: pending 115 and 120, warnings 205 and 820, two of each.
    EXPECT_EQ(janela.edtTotalPendente->text(), QStringLiteral("2"));
    EXPECT_EQ(janela.edtTotalAviso->text(), QStringLiteral("2"));
    EXPECT_TRUE(janela.edtTotalAviso->isReadOnly());
    EXPECT_FALSE(janela.btnImprimir->isEnabled());

    // The window is shown so that focus and layout are real; the OK button takes the first focus.
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    EXPECT_TRUE(janela.btnOK->hasFocus());
    // The memo holds its whole message: three lines are taller than one.
    EXPECT_GT(comDado->memTexto->height(), erro->memTexto->height());
}

TEST_F(JanelaCriticas, CtrlTabPercorreAsAbasVisiveisEEscFecha) {
    // Only groups 1, 4 and 7 have findings, so index 1 is current when the window opens.
    executa({{1, RegrasFicticias({{205, stAviso}})},
             {4, RegrasFicticias({{640, stPendente}})},
             {7, RegrasFicticias({{820, stPendente}})}});
    TfrmCriticas janela(*verificacao);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    EXPECT_EQ(janela.pgcCriticas->currentIndex(), 1);
    // One Tab press: the modifiers held and the tab index expected after it.
    struct Passo {
        Qt::KeyboardModifiers modificadores;
        int aba;
    };
    // Ctrl+Tab moves forward over visible tabs only, from 1 to 4 to 7 and back to 1.
    // Ctrl+Shift+Tab moves back, from 1 wrapping to 7.
    const Passo passos[] = {
        {Qt::ControlModifier, 4},
        {Qt::ControlModifier, 7},
        {Qt::ControlModifier, 1},  // wraps around
        {Qt::ControlModifier | Qt::ShiftModifier, 7},
        {Qt::ControlModifier | Qt::ShiftModifier, 4},
    };
    for (const Passo& p : passos) {
        // Keys go to whichever widget has focus, as a user's keystroke would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, p.modificadores);
        EXPECT_EQ(janela.pgcCriticas->currentIndex(), p.aba);
    }
    // Escape rejects the dialog and leaves no critique selected.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(janela.result(), QDialog::Rejected);
    EXPECT_EQ(janela.criticaSelecionada(), nullptr);
}

TEST_F(JanelaCriticas, CliqueNoTituloComDadoRelacionadoFechaComACritica) {
    const TPasta* pasta = cenario.pasta(4);
    // Group 7 gets two pending critiques: 820 without related data, and 821 pointing at folder 4's
    // node.
    executa({{7, [&](ContextoCriticas& ctx) {
                  ctx.NovaCritica(820, QStringLiteral("Sem dado"))->pendencia(QStringLiteral("x"));
                  ctx.NovaCritica(821, QStringLiteral("Com dado"))
                      ->pendencia(QStringLiteral("y"), TDadoRelacionado::Nodo(pasta));
              }}});
    TfrmCriticas janela(*verificacao);
    // Only the last group has findings: its tab alone is visible, and current.
    EXPECT_EQ(abasVisiveis(janela), QStringList{QStringLiteral("Limites Constitucionais")});
    EXPECT_EQ(janela.pgcCriticas->currentIndex(), 7);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));

    QLabel* semDado = janela.telas(7)[0]->lblTitulo;
    // A click on a title without related data does nothing; the window stays open.
    QTest::mouseClick(semDado, Qt::LeftButton);
    EXPECT_TRUE(janela.isVisible());

    QLabel* comDado = janela.telas(7)[1]->lblTitulo;
    // Entering the clickable title turns it blue and underlined. Leaving it restores the colour
    // saved here and drops the underline.
    const QColor antes = comDado->palette().color(QPalette::WindowText);
    QEvent entra(QEvent::Enter);
    QApplication::sendEvent(comDado, &entra);
    EXPECT_EQ(comDado->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_TRUE(comDado->font().underline());
    QEvent sai(QEvent::Leave);
    QApplication::sendEvent(comDado, &sai);
    EXPECT_EQ(comDado->palette().color(QPalette::WindowText), antes);
    EXPECT_FALSE(comDado->font().underline());

    // Clicking the title accepts the dialog and returns the clicked critique, 821.
    QTest::mouseClick(comDado, Qt::LeftButton);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    ASSERT_NE(janela.criticaSelecionada(), nullptr);
    EXPECT_EQ(janela.criticaSelecionada()->numero(), 821);
}

TEST_F(JanelaCriticas, SemAchadosNenhumaAbaVisivel) {
    // 205 is inhibited, so group 1's pending critique is not shown. With 110 passed, no group has
    // a finding and every tab stays hidden.
    cenario.d().defineCriticasInibidas({QStringLiteral("205")});
    executa({{0, RegrasFicticias({{110, stOK}})}, {1, RegrasFicticias({{205, stPendente}})}});
    TfrmCriticas janela(*verificacao);
    EXPECT_FALSE(janela.temAbasVisiveis());
}
