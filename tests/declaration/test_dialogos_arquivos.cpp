// The dialogs of the file actions: the parts to incorporate and the scope of a CSV export or
// import.

#include "declaration/ui/IncorporarDados.h"
#include "declaration/ui/SelecaoSubArvore.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tavro;

// Drives the two file-action dialogs the way a user would, with mouse clicks, the space bar,
// Return and Escape, and checks their captions, their defaults and the value executa hands back.
// For the incorporation dialog, the seven boxes are matched to their captions by position, and
// partes() is read after the toggles. For the scope dialog, the chosen radio button becomes an
// EscopoArvore. Each run of executa is ended from a zero-delay timer queued just before the call
// it must end.
TEST(DialogoIncorporar, CaixasDesmarcadasEIncorporarSoComAlgumaMarcada) {
    TfrmIncorporarDados dialogo;
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Incorporar dados"));
    // The two lists are paired by index, so their orders must match: the k-th box must carry the
    // k-th caption.
    const QList<QCheckBox*> caixas = {dialogo.chkRecDireta,         dialogo.chkDespDireta,
                                      dialogo.chkRecIndireta,       dialogo.chkDespIndireta,
                                      dialogo.chkInfComplementares, dialogo.chkDemosDespConsol,
                                      dialogo.chkLimitesConst};
    const QStringList legendas = {QStringLiteral("Receita Direta"),
                                  QStringLiteral("Despesa Direta"),
                                  QStringLiteral("Receita Indireta"),
                                  QStringLiteral("Despesa Indireta"),
                                  QStringLiteral("Informações Complementares"),
                                  QStringLiteral("Demonstrativo da Função Educação"),
                                  QStringLiteral("Limites Constitucionais")};
    for (int k = 0; k < caixas.size(); ++k) {
        EXPECT_EQ(caixas[k]->text(), legendas[k]);
        EXPECT_FALSE(caixas[k]->isChecked());
    }
    // This is checked before any box is touched; the button turning off on an empty choice is only
    // checked later, after a box has gone on and off again.
    EXPECT_TRUE(dialogo.btnIncorporar->isEnabled());
    EXPECT_TRUE(dialogo.btnIncorporar->isDefault());
    EXPECT_EQ(dialogo.btnCancelar->text(), QStringLiteral("Cancelar"));

    // The dialog is shown first so that setFocus and the key click below act on a visible box, as
    // they would on screen.
    dialogo.show();
    dialogo.chkDespIndireta->click();
    EXPECT_TRUE(dialogo.btnIncorporar->isEnabled());
    dialogo.chkDespIndireta->click();
    EXPECT_FALSE(dialogo.btnIncorporar->isEnabled());
    // By keyboard too: the space bar on the focused box.
    dialogo.chkLimitesConst->setFocus();
    QTest::keyClick(dialogo.chkLimitesConst, Qt::Key_Space);
    EXPECT_TRUE(dialogo.btnIncorporar->isEnabled());
    const PartesIncorporacao p = dialogo.partes();
    EXPECT_TRUE(p.limites);
    // Only the box turned on by keyboard is set; the one clicked on and off again is back to
    // false.
    EXPECT_FALSE(p.despesaIndireta || p.receitaDireta || p.demonstrativo);
}

TEST(DialogoIncorporar, ExecutaDevolveAsPartesOuNadaAoCancelar) {
    TfrmIncorporarDados dialogo;
    // The zero timer runs only once executa's event loop is spinning, so the clicks reach the open
    // dialog and end it; placed after executa, they would never run.
    QTimer::singleShot(0, &dialogo, [&] {
        dialogo.chkRecDireta->click();
        dialogo.btnIncorporar->click();
    });
    const std::optional<PartesIncorporacao> partes = dialogo.executa();
    ASSERT_TRUE(partes.has_value());
    EXPECT_TRUE(partes->receitaDireta);
    EXPECT_FALSE(partes->despesaDireta);

    TfrmIncorporarDados outro;
    QTimer::singleShot(0, &outro, [&] { outro.btnCancelar->click(); });
    EXPECT_FALSE(outro.executa().has_value());
}

TEST(DialogoEscopo, TodosOsDadosPorPadraoOuApenasOSelecionado) {
    TfrmSelecaoSubArvore dialogo(QStringLiteral("Exportar para arquivo..."));
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Exportar para arquivo..."));
    EXPECT_EQ(dialogo.rbtTodos->text(), QStringLiteral("Todos os dados"));
    EXPECT_EQ(dialogo.rbtSelecionado->text(),
              QStringLiteral("Apenas o item selecionado e suas subplanilhas"));
    EXPECT_TRUE(dialogo.rbtTodos->isChecked());
    QTimer::singleShot(0, &dialogo, [&] { dialogo.btnOk->click(); });
    // Pressing OK without touching the radio buttons gives the default scope, Tudo.
    EXPECT_EQ(dialogo.executa(), std::optional<EscopoArvore>(EscopoArvore::Tudo));

    TfrmSelecaoSubArvore importar(QStringLiteral("Importar arquivo"));
    QTimer::singleShot(0, &importar, [&] {
        importar.rbtSelecionado->click();
        // Return accepts through the default button and carries the radio choice made just before
        // it.
        QTest::keyClick(&importar, Qt::Key_Return);
    });
    EXPECT_EQ(importar.executa(), std::optional<EscopoArvore>(EscopoArvore::Selecionado));
    // The same dialog is run a second time; Escape rejects it and executa gives no value.
    QTimer::singleShot(0, &importar, [&] { QTest::keyClick(&importar, Qt::Key_Escape); });
    EXPECT_FALSE(importar.executa().has_value());
}
