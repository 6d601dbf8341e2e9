// The education-function demonstrative page.

#include "FixtureDeclaracao.h"

#include "controls/VariantGrid.h"
#include "model/ui/PaginaDemonstrativo.h"

#include "support/InteracaoRoteirizada.h"

#include <QApplication>
#include <QLabel>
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
