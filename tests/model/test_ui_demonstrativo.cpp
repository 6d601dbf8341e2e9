// The education-function demonstrative page.

#include "FixtureDeclaracao.h"

#include "controls/VariantGrid.h"
#include "model/ui/PaginaDemonstrativo.h"

#include "support/InteracaoRoteirizada.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavro;

TEST(PaginaDemonstrativo, DigitarNumaLinhaLivreSobeOTotalEMarcaAlteracao) {
    teste::DeclaracaoMontada d;
    teste::InteracaoRoteirizada interacao;
    TPasta& eja = d.pasta(4);
    eja.defineCelula(2, 2, QStringLiteral("500,00"), true);
    d.declaracao->defineDadosAlterados(false);

    TfrmDemonstrativoFuncao pagina(d.declaracao->demonstrativo());
    QSignalSpy alterado(&pagina, &TfrmDemonstrativoFuncao::alterado);
    TVariantGrid& g = *pagina.ngrDespConsolSubfun;
    EXPECT_EQ(g.ColCount(), 4);
    EXPECT_EQ(g.RowCount(), 41);
    EXPECT_EQ(g.Cells(0, 0), QStringLiteral("Subfunções"));
    EXPECT_EQ(pagina.lblTitulo->text(), QStringLiteral("Função: 12 (Educação)"));
    EXPECT_TRUE(g.IsCellReadOnly(2, 16));
    EXPECT_FALSE(g.IsCellReadOnly(2, 30));
    EXPECT_TRUE(g.IsCellReadOnly(2, 40));

    interacao.esperaAviso(QStringLiteral("O Demonstrativo da Função Educação"));
    pagina.mostra(d.arvore());
    EXPECT_EQ(g.Cells(2, 16), QStringLiteral("500,00"));
    EXPECT_EQ(g.Cells(2, 40), QStringLiteral("500,00"));

    pagina.show();
    QApplication::setActiveWindow(&pagina);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pagina));
    g.setFocus();
    g.SetCurrentCell(2, 30);
    QTest::keyClick(&g, '1');  // opens the cell editor
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, &g);
    QTest::keyClicks(editor, "000");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(d.declaracao->demonstrativo().texto(2, 30), QStringLiteral("1000"));
    EXPECT_EQ(g.Cells(2, 40), QStringLiteral("1500,00"));
    EXPECT_TRUE(d.declaracao->dadosAlterados());
    EXPECT_EQ(alterado.count(), 1);
}

TEST(PaginaDemonstrativo, ColunaDasSubfuncoesFicaParadaAoRolarParaADireita) {
    teste::DeclaracaoMontada d;
    TfrmDemonstrativoFuncao pagina(d.declaracao->demonstrativo());
    TVariantGrid& g = *pagina.ngrDespConsolSubfun;
    // Narrower than the columns: the amounts scroll right.
    pagina.resize(700, 400);
    pagina.show();
    QApplication::setActiveWindow(&pagina);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pagina));
    QScrollBar* barra = g.horizontalScrollBar();
    ASSERT_GT(barra->maximum(), 0);

    // Going to the last amount column scrolls; the subfunction column stays at the left.
    g.setFocus();
    g.SetCurrentCell(0, 30);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&g, Qt::Key_Right);
    }
    ASSERT_EQ(g.Col(), 3);
    EXPECT_GT(barra->value(), 0);
    // What the left edge of the cells shows: the subfunction column, whole.
    const QPoint canto = g.viewport()->mapTo(&g, QPoint(5, 5));
    auto* vista = qobject_cast<QAbstractItemView*>(g.childAt(canto)->parentWidget());
    ASSERT_NE(vista, nullptr);
    const QModelIndex nome = vista->indexAt(vista->viewport()->mapFrom(&g, canto));
    EXPECT_EQ(nome.column(), 0);
    EXPECT_EQ(vista->viewport()->mapTo(&g, vista->visualRect(nome).topLeft()).x(),
              g.viewport()->mapTo(&g, QPoint(0, 0)).x());
    // The current column is fully out, to the right of the frozen one.
    const int largura0 = g.columnWidth(0);
    EXPECT_GE(g.visualRect(g.model()->index(30, 3)).left(), largura0);
    EXPECT_LE(g.visualRect(g.model()->index(30, 3)).right(), g.viewport()->width());

    // Back to the subfunction name: nothing scrolls; it is typed where it is seen.
    const int rolagem = barra->value();
    QTest::keyClick(&g, Qt::Key_Home);
    ASSERT_EQ(g.Col(), 0);
    EXPECT_EQ(barra->value(), rolagem);
    QTest::keyClick(&g, 'C');
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, &g);
    ASSERT_TRUE(g.editando());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_LT(editor->mapTo(&g, QPoint(0, 0)).x(), largura0);  // over the frozen column
    EXPECT_GE(editor->mapTo(&g, QPoint(0, 0)).x(), 0);
    QTest::keyClicks(editor, "reche");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(d.declaracao->demonstrativo().texto(0, 30), QStringLiteral("Creche"));
    EXPECT_EQ(g.Row(), 31);
    EXPECT_EQ(QApplication::focusWidget(), &g);

    // An open editor in the frozen column is committed like any other.
    QTest::keyClick(&g, 'P');
    ASSERT_TRUE(g.editando());
    pagina.confirmaEdicao();
    EXPECT_FALSE(g.editando());
    EXPECT_EQ(d.declaracao->demonstrativo().texto(0, 31), QStringLiteral("P"));
}
