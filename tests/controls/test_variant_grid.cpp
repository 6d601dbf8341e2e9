// The value grid as the user drives it: keys on the grid and in the cell editor, the clipboard,
// drawing, column insertion and a spreadsheet-sized fill.

#include "controls/EditorCelula.h"
#include "controls/RegrasGrade.h"
#include "controls/VariantGrid.h"

#include "support/ImpressaoQt.h"
#include "support/InteracaoRoteirizada.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

#include <iostream>
#include <map>

using namespace tavro;
using tavro::teste::InteracaoRoteirizada;

namespace {

// Builds QStrings from UTF-8 literals, so accented headings and messages match.
QString Q(const char* s) {
    return QString::fromUtf8(s);
}

// How each cell was drawn in one paint.
using Desenhados = std::map<std::pair<int, int>, EstiloCelula>;

// Keys are (column, row), the grid's Cells order, not the model's (row, column).
bool Tem(const Desenhados& d, int col, int row) {
    return d.count({col, row}) > 0;
}

// An undrawn cell yields a default EstiloCelula, so a check on it fails on its fields rather than
// on a missing key.
EstiloCelula Em(const Desenhados& d, int col, int row) {
    const auto it = d.find({col, row});
    return it == d.end() ? EstiloCelula{} : it->second;
}

// A 5 x 6 grid with one fixed row and column of headings; every data cell numeric, as in a
// spreadsheet. The current cell starts at (1,1).
class GradeTeste : public ::testing::Test {
protected:
    void SetUp() override {
        // Sized before show so the first layout already has its final viewport.
        grade.resize(500, 300);
        grade.SetColCount(5);
        grade.SetRowCount(6);
        grade.SetFixedCols(1);
        grade.SetFixedRows(1);
        grade.SetCells(0, 0, Q("Código"));
        for (int c = 1; c < 5; ++c) {
            grade.SetCells(c, 0, Q("Coluna %1").arg(c));
        }
        for (int r = 1; r < 6; ++r) {
            grade.SetCells(0, r, Q("Conta %1").arg(r));
            for (int c = 1; c < 5; ++c) {
                // Only data cells get the numeric format; the heading row and column keep none.
                grade.SetCellFormat(c, r, FormatoCelulaNumero);
            }
        }
        // Shown, activated and focused so key clicks reach the grid and the current cell is drawn
        // as focused (DesenhoDasCelulas checks foco).
        grade.show();
        QApplication::setActiveWindow(&grade);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grade));
        grade.setFocus();
        // Set last so every test starts at (1,1), whatever the earlier calls did to the current
        // cell.
        grade.SetCurrentCell(1, 1);
    }

    // The open editor (a closed one may linger until its deferred deletion).
    EditorCelula* editor() {
        // Returns the first visible editor among the viewport's children, or nullptr when none is
        // open.
        for (EditorCelula* e : grade.viewport()->findChildren<EditorCelula*>()) {
            if (e->isVisible()) {
                return e;
            }
        }
        return nullptr;
    }

    // Opens the editor of the current cell by typing `primeira` on the grid.
    EditorCelula* digita(char primeira) {
        QTest::keyClick(&grade, primeira);
        // Gives nullptr when the grid refused the key, so tests can ASSERT that the editor opened.
        return grade.editando() ? editor() : nullptr;
    }

    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(&grade, k, m);
    }

    // Paints the grid and returns, per cell, how it was drawn.
    Desenhados desenha() {
        Desenhados vistos;
        // The hook runs for each cell while painting and keeps the last style seen per cell.
        grade.defineEstiloCelula([&vistos](EstiloCelula& e) { vistos[{e.col, e.row}] = e; });
        // grab() paints synchronously, so the map is complete when it returns.
        imagem = grade.grab().toImage();
        // Removed before returning because the lambda holds a reference to the local map, which is
        // destroyed at return.
        grade.defineEstiloCelula(nullptr);
        return vistos;
    }

    QColor corNoCanto(int col, int row) {
        // Reads the last grabbed image, so a desenha() or grab() must come first.
        const QRect r = grade.visualRect(grade.model()->index(row, col));
        // Two pixels inside the cell's top-left corner, mapped from viewport to widget coordinates
        // because the grabbed image also holds the headers.
        const QPoint p = grade.viewport()->mapTo(&grade, r.topLeft() + QPoint(2, 2));
        return imagem.pixelColor(p);
    }

    // Declared before the grid, so it is constructed first and destroyed after it.
    InteracaoRoteirizada interacao;
    TVariantGrid grade;
    QImage imagem;
};

TEST_F(GradeTeste, DigitarNumeroRespeitaAsRegrasDaCelula) {
    // cellEdited carries (col, row, text), while cellChanged, used further down, carries (col,
    // text, row).
    QSignalSpy editadas(&grade, &TVariantGrid::cellEdited);
    QSignalSpy mudadas(&grade, &TVariantGrid::cellChanged);
    EditorCelula* e = digita('1');
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), Q("1"));
    // The first ',' gives "1,", the second is a repeated separator, 'a' is a letter and '-' is not
    // at position 0, so only '5' is added.
    QTest::keyClicks(e, ",,a-5");  // second separator, letter and minus have no effect
    EXPECT_EQ(e->text(), Q("1,5"));
    // '6' gives "1,56"; '7' would make three decimals, which the two-decimal numeric format does
    // not take.
    QTest::keyClicks(e, "67");  // a third decimal puts the previous text back
    EXPECT_EQ(e->text(), Q("1,56"));
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(grade.Cells(1, 1), Q("1,56"));
    EXPECT_EQ(grade.Row(), 2) << "Enter moves down";
    ASSERT_EQ(editadas.count(), 1);
    EXPECT_EQ(editadas.at(0), (QList<QVariant>{1, 1, Q("1,56")}));
    EXPECT_EQ(mudadas.count(), 0) << "typed edits do not raise cellChanged";

    // Enter moved the current cell to (1,2), so this typing goes there.
    e = digita('1');
    ASSERT_NE(e, nullptr);
    // "1" plus these digits is 14 integer digits; only 13 stay.
    QTest::keyClicks(e, "2345678901234");  // the 14th integer digit does not stay
    EXPECT_EQ(e->text(), Q("1234567890123"));
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_EQ(grade.Cells(1, 2), Q("")) << "Esc drops the typing";
}

TEST_F(GradeTeste, TeclaRecusadaNaoAbreOEditor) {
    grade.SetCells(1, 1, Q("12,5"));
    // A letter and a minus are refused on the grid itself, so the editor never opens and the cell
    // keeps "12,5".
    tecla(Qt::Key_A);
    QTest::keyClick(&grade, '-');
    EXPECT_FALSE(grade.editando());
    EXPECT_EQ(grade.Cells(1, 1), Q("12,5"));
    // The separator replaces the whole text, which the editor selects when it opens.
    EditorCelula* e = digita(',');
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), Q(","));
}

TEST_F(GradeTeste, CelulaSomenteLeituraNaoMuda) {
    grade.SetCells(2, 1, Q("10"));
    grade.SetCellReadOnly(2, 1, true);
    grade.SetCurrentCell(2, 1);
    // Seeded with "99" so that "10" on the clipboard afterwards proves Ctrl+X copied the cell.
    QGuiApplication::clipboard()->setText(Q("99"));
    QSignalSpy mudadas(&grade, &TVariantGrid::cellChanged);
    QSignalSpy editadas(&grade, &TVariantGrid::cellEdited);
    // Typing, Delete, paste and cut below are all no-ops on a read-only cell; only the copy part
    // of cut takes effect.
    QTest::keyClick(&grade, '5');
    EXPECT_FALSE(grade.editando());
    tecla(Qt::Key_Delete);
    tecla(Qt::Key_V, Qt::ControlModifier);
    tecla(Qt::Key_X, Qt::ControlModifier);  // copies, but never empties a read-only cell
    EXPECT_EQ(grade.Cells(2, 1), Q("10"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Q("10"));
    EXPECT_EQ(mudadas.count(), 0);
    EXPECT_EQ(editadas.count(), 0);
    tecla(Qt::Key_Return);
    // Moving on is not blocked by the read-only mark.
    EXPECT_EQ(grade.Row(), 2) << "Enter still moves on";
}

TEST_F(GradeTeste, ApagarCopiarERecortar) {
    QSignalSpy mudadas(&grade, &TVariantGrid::cellChanged);
    grade.SetCells(1, 1, Q("1234,5"));
    tecla(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Q("1234,5"));
    // Copying raises no change signal.
    EXPECT_EQ(mudadas.count(), 0);

    tecla(Qt::Key_Delete);
    EXPECT_EQ(grade.Cells(1, 1), Q(""));
    ASSERT_EQ(mudadas.count(), 1);
    // The cell was cleared from the keyboard, so cellChanged fires with its (col, text, row)
    // order.
    EXPECT_EQ(mudadas.at(0), (QList<QVariant>{1, Q(""), 1}));

    grade.SetCells(3, 4, Q("77"));
    grade.SetCurrentCell(3, 4);
    // Cut copies the raw stored text and then empties the cell, raising one more cellChanged.
    tecla(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Q("77"));
    EXPECT_EQ(grade.Cells(3, 4), Q(""));
    ASSERT_EQ(mudadas.count(), 2);
    EXPECT_EQ(mudadas.at(1), (QList<QVariant>{3, Q(""), 4}));
}

TEST_F(GradeTeste, ColarNumero) {
    QSignalSpy mudadas(&grade, &TVariantGrid::cellChanged);
    QGuiApplication::clipboard()->setText(Q("12.345.678,9"));
    tecla(Qt::Key_V, Qt::ControlModifier);
    // Thousands dots are stripped on paste; the cell stores the plain number.
    EXPECT_EQ(grade.Cells(1, 1), Q("12345678,9"));
    ASSERT_EQ(mudadas.count(), 1);
    EXPECT_EQ(mudadas.at(0), (QList<QVariant>{1, Q("12345678,9"), 1}));
    // Numeric cells are drawn with grouping and two decimals, so the stored "12345678,9" shows as
    // "12.345.678,90".
    EXPECT_EQ(Em(desenha(), 1, 1).texto, Q("12.345.678,90"));

    // "23" is not a valid three-digit thousands group, so the paste is dropped and no message is
    // expected.
    QGuiApplication::clipboard()->setText(Q("1.23.456"));  // refused without a word
    tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grade.Cells(1, 1), Q("12345678,9"));

    // The expected error is registered before the paste that should raise it.
    interacao.esperaMensagem(Icone::Erro, Q("O valor a ser colado é maior que o permitido."));
    // 14 integer digits, one over the limit, so the cell keeps its value.
    QGuiApplication::clipboard()->setText(Q("12345678901234,5"));
    tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grade.Cells(1, 1), Q("12345678,9"));
    // pendente() false means the expected message was shown.
    EXPECT_FALSE(interacao.pendente());
    // Neither rejected paste raised a signal; the count is still that of the first paste.
    EXPECT_EQ(mudadas.count(), 1);

    // With editing off, paste and Delete both leave the cell as it was.
    grade.SetEditing(false);
    QGuiApplication::clipboard()->setText(Q("5"));
    tecla(Qt::Key_V, Qt::ControlModifier);
    tecla(Qt::Key_Delete);
    EXPECT_EQ(grade.Cells(1, 1), Q("12345678,9")) << "editing off";
}

TEST_F(GradeTeste, ColarNoEditor) {
    EditorCelula* e = digita('3');
    ASSERT_NE(e, nullptr);
    QGuiApplication::clipboard()->setText(Q("1.234,567"));
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    // 1234,567 has three decimals and is rounded to two, giving 1234,57, where a typed third
    // decimal is refused outright.
    EXPECT_EQ(e->text(), Q("1234,57")) << "a pasted number replaces the text, rounded";

    interacao.esperaMensagem(Icone::Erro, MensagemColagemMaior());
    // 14 integer digits again: refused with the same message as a grid paste.
    QGuiApplication::clipboard()->setText(Q("99999999999999"));
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(interacao.pendente());
    // A refused paste leaves the same editor open with its text unchanged.
    ASSERT_EQ(editor(), e);
    EXPECT_EQ(e->text(), Q("1234,57"));
}

TEST_F(GradeTeste, CelulaDeTextoAceitaLetrasEColagemComVirgula) {
    grade.SetCellFormat(4, 5, FormatoCelulaTexto);
    grade.SetCurrentCell(4, 5);
    // A text cell opens on a letter and takes '-' anywhere.
    EditorCelula* e = digita('a');
    ASSERT_NE(e, nullptr);
    QTest::keyClicks(e, "b-c");
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(grade.Cells(4, 5), Q("ab-c"));
    // (4,5) is the last data cell, so Enter has nowhere to go.
    EXPECT_EQ(grade.Col(), 4) << "nothing after the last cell";
    EXPECT_EQ(grade.Row(), 5);

    QGuiApplication::clipboard()->setText(Q("Escola Municipal de Ensino, Centro"));
    tecla(Qt::Key_V, Qt::ControlModifier);
    // The comma does not make the text a number or split it; the whole string is kept.
    EXPECT_EQ(grade.Cells(4, 5), Q("Escola Municipal de Ensino, Centro"));
}

TEST_F(GradeTeste, EnterDesceEPassaParaAProximaColuna) {
    grade.SetCurrentCell(1, 5);
    QSignalSpy atual(&grade, &TVariantGrid::currentCellChanged);
    // Enter on the last row wraps to the first data row of the next column, and currentCellChanged
    // reports (col, row) once.
    tecla(Qt::Key_Return);
    EXPECT_EQ(grade.Col(), 2);
    EXPECT_EQ(grade.Row(), 1);
    ASSERT_EQ(atual.count(), 1);
    EXPECT_EQ(atual.at(0), (QList<QVariant>{2, 1}));
    grade.SetCurrentCell(4, 5);
    // The keypad Enter behaves like Return; at the last cell it stays put.
    tecla(Qt::Key_Enter);
    EXPECT_EQ(grade.Col(), 4);
    EXPECT_EQ(grade.Row(), 5);
}

TEST_F(GradeTeste, DigitarColunaAbaixoPulaOsTotais) {
    // Rows 2 and 3 of column 1 are read-only totals; column 2 row 2 a read-only text cell.
    grade.SetCellReadOnly(1, 2, true);
    grade.SetCellReadOnly(1, 3, true);
    grade.SetCellFormat(2, 2, FormatoCelulaTexto);
    grade.SetCellReadOnly(2, 2, true);
    auto digitaEConfirma = [&](const char* texto, Qt::Key tecla) {
        EditorCelula* e = digita(texto[0]);
        ASSERT_NE(e, nullptr);
        QTest::keyClicks(e, QString::fromLatin1(texto + 1));
        QTest::keyClick(e, tecla);
    };
    // From (1,1), Enter skips read-only rows 2 and 3 and lands on 4.
    digitaEConfirma("10", Qt::Key_Return);
    EXPECT_EQ(grade.Row(), 4) << "Enter lands on the next row that takes a value";
    // "20" goes into row 4 and Enter moves to row 5.
    digitaEConfirma("20", Qt::Key_Return);
    // "30" is committed in row 5 and Up moves back to row 4.
    digitaEConfirma("30", Qt::Key_Up);
    EXPECT_EQ(grade.Row(), 4);
    // "40" overwrites the 20 in row 4; Up skips rows 3 and 2.
    digitaEConfirma("40", Qt::Key_Up);
    EXPECT_EQ(grade.Row(), 1) << "the arrow while typing passes over the totals too";
    EXPECT_EQ(grade.Cells(1, 1), Q("10"));
    EXPECT_EQ(grade.Cells(1, 4), Q("40"));
    EXPECT_EQ(grade.Cells(1, 5), Q("30"));
    // "50" replaces the 10 in row 1, Down skips to row 4, and the totals are never written.
    digitaEConfirma("50", Qt::Key_Down);
    EXPECT_EQ(grade.Row(), 4);
    EXPECT_EQ(grade.Cells(1, 1), Q("50"));
    EXPECT_EQ(grade.Cells(1, 2), Q(""));
    EXPECT_EQ(grade.Cells(1, 3), Q(""));

    // Not typing, the arrows still visit every row (the totals can be read); a read-only text
    // cell is not passed over by Enter.
    grade.SetCurrentCell(1, 1);
    tecla(Qt::Key_Down);
    EXPECT_EQ(grade.Row(), 2);
    grade.SetCurrentCell(2, 1);
    tecla(Qt::Key_Return);
    // The read-only cell at (2,2) is a text cell and Enter stops on it, so the skip depends on the
    // cell's format as well as its read-only mark.
    EXPECT_EQ(grade.Row(), 2);
}

TEST_F(GradeTeste, SetasNaoEntramNasCelulasFixas) {
    // At (1,1) both Up and Left would enter row 0 or column 0, which are fixed, so the current
    // cell stays.
    tecla(Qt::Key_Up);
    tecla(Qt::Key_Left);
    EXPECT_EQ(grade.Col(), 1);
    EXPECT_EQ(grade.Row(), 1);
    grade.SetCurrentCell(0, 3);  // a fixed cell cannot become current
    EXPECT_EQ(grade.Col(), 1);
    EXPECT_EQ(grade.Row(), 1);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Right);
    EXPECT_EQ(grade.Col(), 2);
    EXPECT_EQ(grade.Row(), 2);
}

TEST_F(GradeTeste, DesenhoDasCelulas) {
    // This text is what an empty numeric cell shows.
    grade.SetEmptyText(Q("-"));
    grade.SetCells(1, 2, Q("-1234,5"));
    grade.SetCells(2, 2, Q("1,239"));
    grade.SetCellFormat(3, 2, FormatoCelulaTexto);
    grade.SetCells(3, 2, Q("1234,5"));
    grade.SetCellReadOnly(4, 3, true);
    grade.SetReadOnlyCellColor(QColor(Qt::cyan));
    auto vistos = desenha();
    EXPECT_EQ(Em(vistos, 1, 1).texto, Q("-")) << "empty numeric cell";
    EXPECT_EQ(Em(vistos, 1, 2).texto, Q("-1.234,50"));
    // Unlike a paste in the editor, which rounds, the display truncates: 1,239 shows as 1,23.
    EXPECT_EQ(Em(vistos, 2, 2).texto, Q("1,23")) << "digits beyond the decimals are cut";
    EXPECT_EQ(Em(vistos, 3, 2).texto, Q("1234,5")) << "text cell";
    EXPECT_TRUE(Em(vistos, 1, 2).alinhamento.testFlag(Qt::AlignRight));
    EXPECT_TRUE(Em(vistos, 3, 2).alinhamento.testFlag(Qt::AlignLeft));
    EXPECT_EQ(Em(vistos, 0, 0).texto, Q("Código")) << "corner drawn";
    EXPECT_TRUE(Em(vistos, 2, 0).fixa) << "fixed row drawn";
    EXPECT_TRUE(Em(vistos, 0, 3).fixa) << "fixed column drawn";
    EXPECT_TRUE(Em(vistos, 1, 1).foco) << "current cell of a focused grid";
    // The read-only cell's corner takes the read-only colour, and its text stays black.
    EXPECT_EQ(corNoCanto(4, 3), QColor(Qt::cyan));
    EXPECT_EQ(Em(vistos, 4, 3).corTexto, QColor(Qt::black));
    // A writable cell has the palette's base background.
    EXPECT_EQ(corNoCanto(4, 4), grade.palette().color(QPalette::Base));

    // A heading changed from code is drawn at once.
    grade.SetCells(2, 0, Q("Receita Orçada 2007"));
    EXPECT_EQ(Em(desenha(), 2, 0).texto, Q("Receita Orçada 2007"));

    // The owner's drawing wins: a blocked cell painted silver, bold parent rows.
    grade.defineEstiloCelula([](EstiloCelula& e) {
        if (e.col == 4 && e.row == 4) {
            e.fundo = QColor(192, 192, 192);
        }
    });
    // grab() is called directly because desenha() would replace this hook with its own.
    imagem = grade.grab().toImage();
    EXPECT_EQ(corNoCanto(4, 4), QColor(192, 192, 192));
}

TEST_F(GradeTeste, CabecalhosFicamVisiveisAoRolar) {
    grade.SetRowCount(200);
    grade.SetColCount(40);
    // Making the far corner current scrolls both bars.
    grade.SetCurrentCell(39, 199);  // scrolls to the far corner
    ASSERT_GT(grade.verticalScrollBar()->value(), 0);
    ASSERT_GT(grade.horizontalScrollBar()->value(), 0);
    auto vistos = desenha();
    // The heading row and the code column stay drawn even when scrolled to the end.
    EXPECT_TRUE(Tem(vistos, 0, 0));
    EXPECT_TRUE(Tem(vistos, 39, 0)) << "heading of the last column";
    EXPECT_TRUE(Tem(vistos, 0, 199)) << "code of the last row";
    EXPECT_FALSE(Tem(vistos, 1, 1)) << "scrolled out of sight";
    const QRect r = grade.visualRect(grade.model()->index(199, 39));
    EXPECT_TRUE(grade.viewport()->rect().contains(r)) << "current cell fully visible";
}

TEST_F(GradeTeste, LarguraAutomaticaDaColuna) {
    const int antes = grade.ColWidths(2);
    grade.SetCells(2, 3, Q("1234567890123,45"));
    desenha();
    // Widths are found during paint and applied once pending events are processed, hence paint
    // then processEvents.
    QCoreApplication::processEvents();
    // The width is measured on the displayed, grouped text rather than the stored text, plus a
    // 2-pixel margin.
    const int texto = grade.fontMetrics().horizontalAdvance(Q("1.234.567.890.123,45"));
    EXPECT_GE(grade.ColWidths(2), texto + 2);
    EXPECT_GT(grade.ColWidths(2), antes);
    // ColWidths and the view's own columnWidth agree.
    EXPECT_EQ(grade.columnWidth(2), grade.ColWidths(2));

    grade.SetCells(0, 4, Q("Uma conta de nome comprido"));  // a fixed column grows too
    desenha();
    QCoreApplication::processEvents();
    const int nome = grade.fontMetrics().horizontalAdvance(Q("Uma conta de nome comprido"));
    EXPECT_GE(grade.ColWidths(0), nome + 6);
    // The fixed column is the vertical header, so the header's width follows it.
    EXPECT_EQ(grade.verticalHeader()->width(), grade.ColWidths(0));

    // A drag on the header is read back through ColWidths.
    grade.horizontalHeader()->resizeSection(4, 150);  // the user drags a column wider
    EXPECT_EQ(grade.ColWidths(4), 150);

    // With auto width off, the explicit width of 20 survives a long value.
    grade.SetAutoColumnWidth(false);
    grade.SetColWidths(3, 20);
    grade.SetCells(3, 3, Q("1234567890123,45"));
    desenha();
    QCoreApplication::processEvents();
    EXPECT_EQ(grade.ColWidths(3), 20);
}

TEST_F(GradeTeste, InserirEExcluirColunaLevaMarcasELarguras) {
    grade.SetCells(2, 3, Q("5"));
    grade.SetCellReadOnly(2, 3, true);
    grade.SetCellFormat(2, 4, FormatoCelulaTexto);
    grade.SetColWidths(2, 90);
    // The third argument makes the new column fixed, since FixedCols goes from 1 to 2; old column
    // 2 moves to 3 with its value, marks and width.
    grade.InsertColumn(1, 300, true);
    EXPECT_EQ(grade.ColCount(), 6);
    EXPECT_EQ(grade.FixedCols(), 2);
    EXPECT_EQ(grade.Cells(3, 3), Q("5"));
    EXPECT_TRUE(grade.IsCellReadOnly(3, 3));
    EXPECT_FALSE(grade.IsCellReadOnly(2, 3));
    EXPECT_EQ(grade.GetCellFormat(3, 4), FormatoCelulaTexto);
    EXPECT_EQ(grade.GetCellFormat(3, 3), FormatoCelulaNumero);
    // The inserted column starts with format 0, neither text nor number.
    EXPECT_EQ(grade.GetCellFormat(1, 3), 0) << "the new column has no marks";
    EXPECT_EQ(grade.Cells(1, 3), Q(""));
    EXPECT_EQ(grade.ColWidths(1), 300);
    EXPECT_EQ(grade.ColWidths(3), 90);
    // Column 0 is unchanged; the insertion happened after it.
    EXPECT_EQ(grade.Cells(0, 2), Q("Conta 2"));
    EXPECT_GE(grade.Col(), grade.FixedCols()) << "the current cell is never fixed";

    // Deleting column 1 moves everything back, marks and widths included.
    grade.DeleteColumn(1);
    EXPECT_EQ(grade.ColCount(), 5);
    EXPECT_EQ(grade.FixedCols(), 1);
    EXPECT_TRUE(grade.IsCellReadOnly(2, 3));
    EXPECT_EQ(grade.Cells(2, 3), Q("5"));
    EXPECT_EQ(grade.ColWidths(2), 90);
    EXPECT_EQ(grade.GetCellFormat(2, 4), FormatoCelulaTexto);
}

TEST_F(GradeTeste, ValoresEDimensoes) {
    grade.SetCellValue(1, 1, 1234.5);
    // A value set from code is stored with the local comma.
    EXPECT_EQ(grade.Cells(1, 1), Q("1234,5"));
    EXPECT_EQ(grade.GetCellValue(1, 1), 1234.5);
    // An empty cell reads as 0.0, not as an error.
    EXPECT_EQ(grade.GetCellValue(2, 2), 0.0) << "empty";
    grade.SetCells(2, 2, Q("7"));
    // Clears only the data cells; the headings in the fixed row and column remain.
    grade.ClearCells();
    EXPECT_EQ(grade.Cells(1, 1), Q(""));
    EXPECT_EQ(grade.Cells(2, 2), Q(""));
    EXPECT_EQ(grade.Cells(0, 1), Q("Conta 1")) << "fixed cells stay";
    EXPECT_EQ(grade.Cells(1, 0), Q("Coluna 1"));

    grade.SetCellReadOnly(4, 5, true);
    grade.SetRowCount(4);
    grade.SetRowCount(6);
    // Shrinking the row count discards the marks of the removed rows.
    EXPECT_FALSE(grade.IsCellReadOnly(4, 5)) << "rows that come back are clean";
    EXPECT_EQ(grade.Cells(0, 3), Q("Conta 3"));
    // A negative column reads as empty, and the out-of-range write below must not crash.
    EXPECT_EQ(grade.Cells(-1, 3), Q(""));
    grade.SetCells(9, 9, Q("x"));  // out of range: ignored

    grade.SetDefaultRowHeight(25);
    EXPECT_EQ(grade.rowHeight(3), 25);
    // The fixed rows form the horizontal header, so its height is their count times the row
    // height: 1 × 25, then 2 × 25 = 50.
    EXPECT_EQ(grade.horizontalHeader()->height(), 25) << "one fixed row";
    grade.SetFixedRows(2);
    EXPECT_EQ(grade.horizontalHeader()->height(), 50);
    // Row 1 became fixed, so the current cell moved down to row 2.
    EXPECT_EQ(grade.Row(), 2) << "the current cell left the fixed rows";
}

TEST_F(GradeTeste, ConfirmaEdicaoGravaOTextoDigitado) {
    EditorCelula* e = digita('4');
    ASSERT_NE(e, nullptr);
    QTest::keyClicks(e, "2");
    // Commits the open editor without a key, writing "42" and closing it.
    grade.confirmaEdicao();
    EXPECT_EQ(grade.Cells(1, 1), Q("42"));
    EXPECT_FALSE(grade.editando());
}

// A spreadsheet of 600 rows and 8 columns: filling it and drawing it must stay instantaneous.
TEST(GradeGrande, PreencheEDesenha600Por8) {
    TVariantGrid grade;
    grade.resize(1000, 700);
    grade.show();
    // Waits only for exposure: no key input is sent, so activation is not needed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));
    QElapsedTimer t;
    t.start();
    grade.SetColCount(8);
    // 601 rows: one heading row plus 600 data rows.
    grade.SetRowCount(601);
    grade.SetFixedCols(2);
    grade.SetFixedRows(1);
    grade.SetEmptyText(Q("-"));
    for (int r = 1; r <= 600; ++r) {
        grade.SetCells(0, r, Q("      1.1.%1").arg(r));
        grade.SetCells(1, r, Q("Conta de receita número %1").arg(r));
        for (int c = 2; c < 8; ++c) {
            grade.SetCellFormat(c, r, FormatoCelulaNumero);
            if (r % 10 == 0) {
                // Every tenth row is read-only across the numeric columns.
                grade.SetCellReadOnly(c, r, true);
            }
            // Roughly one cell in three stays empty; for example r=1, c=2 gives 3 % 3 == 0.
            if ((r + c) % 3 != 0) {
                grade.SetCells(c, r, QString::number(r * 1000 + c) + Q(",5"));
            }
        }
    }
    const qint64 preenche = t.restart();
    // The first grab finds the widths, processEvents applies them, and the second grab paints with
    // them; both count toward the first-paint time.
    QImage tela = grade.grab().toImage();
    QCoreApplication::processEvents();  // column widths found by the first paint
    tela = grade.grab().toImage();
    const qint64 desenha = t.restart();
    constexpr int vezes = 20;
    for (int i = 0; i < vezes; ++i) {
        // Each frame scrolls 25 more and repaints.
        grade.verticalScrollBar()->setValue(i * 25);
        tela = grade.grab().toImage();
    }
    const double porQuadro = static_cast<double>(t.restart()) / vezes;
    // Tall enough that every row is painted in a single grab.
    grade.resize(1400, 601 * 19 + 40);  // every row on screen at once
    tela = grade.grab().toImage();
    const qint64 inteira = t.elapsed();
    std::cout << "600x8: fill " << preenche << " ms, first paint " << desenha
              << " ms, scrolled repaint " << porQuadro << " ms, all rows painted " << inteira
              << " ms\n";
    ::testing::Test::RecordProperty("fill_ms", static_cast<int>(preenche));
    ::testing::Test::RecordProperty("repaint_ms", static_cast<int>(porQuadro));
    // Only fill time and per-frame repaint have limits: 2000 ms and 200 ms. The first and
    // full-height paints are printed and recorded, not checked.
    EXPECT_LT(preenche, 2000);
    EXPECT_LT(porQuadro, 200.0);
}

}  // namespace

TEST_F(GradeTeste, BlocoCopiadoEColado) {
    grade.SetCells(1, 1, Q("1234,5"));
    grade.SetCells(2, 2, Q("7"));
    // Shift+arrows select the range Ctrl+C copies, as shown on screen.
    tecla(Qt::Key_Right, Qt::ShiftModifier);
    tecla(Qt::Key_Down, Qt::ShiftModifier);
    tecla(Qt::Key_C, Qt::ControlModifier);
    // Rows are separated by tabs and each ends with "\n"; empty cells are empty fields, and values
    // appear as drawn, grouped with two decimals.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Q("1.234,50\t\n\t7,00\n"));

    // A block from a spreadsheet program in the other convention, pasted from (2,3).
    QSignalSpy inicio(&grade, &TVariantGrid::blocoIniciado);
    QSignalSpy fim(&grade, &TVariantGrid::blocoConcluido);
    QSignalSpy mudadas(&grade, &TVariantGrid::cellChanged);
    grade.SetCurrentCell(2, 3);
    // With "," as grouping and "." as decimal point, "1,234.56" is read as 1234.56; "\r\n" line
    // ends are accepted.
    QGuiApplication::clipboard()->setText(Q("1,234.56\t8\r\n\t0.5\r\n"));
    tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grade.Cells(2, 3), Q("1234,56"));
    EXPECT_EQ(grade.Cells(3, 3), Q("8"));
    // The empty field leaves (2,4) empty and raises no cellChanged.
    EXPECT_EQ(grade.Cells(2, 4), Q(""));
    EXPECT_EQ(grade.Cells(3, 4), Q("0,5"));
    // The whole paste is bracketed once by blocoIniciado and blocoConcluido.
    EXPECT_EQ(inicio.count(), 1);
    EXPECT_EQ(fim.count(), 1);
    EXPECT_EQ(mudadas.count(), 3);  // the empty cell stayed empty
}

TEST_F(GradeTeste, BlocoRecortadoOuApagadoEsvaziaSoAsCelulasModificaveis) {
    struct Caso {
        const char* descricao;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        OperacaoBloco operacao;
        QString copiado;  // the clipboard afterwards
    };
    const QString anterior = Q("anterior");
    const std::vector<Caso> casos = {
        {"Delete", Qt::Key_Delete, Qt::NoModifier, OperacaoBloco::Limpeza, anterior},
        {"Delete of the keypad", Qt::Key_Delete, Qt::KeypadModifier, OperacaoBloco::Limpeza,
         anterior},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, OperacaoBloco::Recorte,
         Q("1,00\t2,00\t\n4,00\t5,00\t6,00\n")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        QGuiApplication::clipboard()->setText(anterior);
        for (int c = 1; c <= 3; ++c) {
            for (int r = 2; r <= 3; ++r) {
                // Row 2 holds 1, 2, 3 and row 3 holds 4, 5, 6 across columns 1 to 3.
                grade.SetCells(c, r, QString::number((r - 2) * 3 + c));
            }
        }
        grade.SetCells(3, 2, QString());    // nothing to empty: no signal for it
        grade.SetCells(4, 2, Q("99"));      // outside the selection
        grade.SetCellReadOnly(2, 3, true);  // a total inside the selection
        grade.SetCurrentCell(1, 2);
        // Selects (1,2) to (3,3): two rights, then one down.
        tecla(Qt::Key_Right, Qt::ShiftModifier);
        tecla(Qt::Key_Right, Qt::ShiftModifier);
        tecla(Qt::Key_Down, Qt::ShiftModifier);
        // The spies are made after the setup, so only the operation's own signals are counted.
        QSignalSpy inicio(&grade, &TVariantGrid::blocoIniciado);
        QSignalSpy fim(&grade, &TVariantGrid::blocoConcluido);
        QSignalSpy mudadas(&grade, &TVariantGrid::cellChanged);
        tecla(caso.tecla, caso.modificadores);

        // Delete leaves the clipboard alone. Cut copies the whole selection as drawn, including
        // the read-only 5 it does not empty.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), caso.copiado);
        EXPECT_EQ(grade.Cells(2, 3), Q("5"));
        EXPECT_EQ(grade.Cells(4, 2), Q("99"));
        for (const QPoint p : {QPoint(1, 2), QPoint(2, 2), QPoint(1, 3), QPoint(3, 3)}) {
            EXPECT_EQ(grade.Cells(p.x(), p.y()), QString()) << p.x() << "," << p.y();
        }
        // Four changes, at (1,2), (2,2), (1,3) and (3,3); (3,2) was already empty and (2,3) is
        // read-only.
        EXPECT_EQ(mudadas.count(), 4);
        ASSERT_EQ(inicio.count(), 1);
        // The first argument of blocoIniciado names the kind of operation.
        EXPECT_EQ(inicio.at(0).at(0).value<OperacaoBloco>(), caso.operacao);
        EXPECT_EQ(fim.count(), 1);
        // The read-only mark is reset so the next case starts from the same state.
        grade.SetCellReadOnly(2, 3, false);
    }
    // The description names the operation and the sheet passed in.
    EXPECT_EQ(NomeOperacaoBloco(OperacaoBloco::Limpeza, Q("Receitas")),
              Q("limpeza de células em Receitas"));
    EXPECT_EQ(NomeOperacaoBloco(OperacaoBloco::Recorte, Q("Receitas")), Q("recorte em Receitas"));
}

TEST_F(GradeTeste, BlocoQueNaoCabeOuCaiEmCelulasBloqueadas) {
    grade.SetCellReadOnly(3, 5, true);  // a total
    // From (3,4) two columns of three fit, and two rows of three; one value falls on the total.
    interacao.esperaMensagem(Icone::Aviso, Q("Alguns valores não foram colados: 1 em células "
                                             "bloqueadas, de totais ou somente leitura; 5 fora "
                                             "da planilha. Os demais foram colados."));
    // A 3×3 block pasted from (3,4) fits only in columns 3 and 4 and rows 4 and 5, leaving 5
    // values outside; of the 4 that fit, (3,5) is a total.
    QGuiApplication::clipboard()->setText(Q("1\t2\t3\n4\t5\t6\n7\t8\t9\n"));
    grade.SetCurrentCell(3, 4);
    tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(interacao.pendente());
    EXPECT_EQ(grade.Cells(3, 4), Q("1"));
    EXPECT_EQ(grade.Cells(4, 4), Q("2"));
    EXPECT_EQ(grade.Cells(3, 5), Q(""));
    // Three values land: 1, 2 and 5; the total stays empty.
    EXPECT_EQ(grade.Cells(4, 5), Q("5"));
}

TEST_F(GradeTeste, BlocoComValorInvalidoNaoColaNada) {
    grade.SetCells(1, 1, Q("10"));
    interacao.esperaMensagem(Icone::Erro, Q("O valor \"abc\" da linha Conta 2, coluna \"Coluna "
                                            "2\", não é um número que a célula aceite. Nada foi "
                                            "colado."));
    QSignalSpy mudadas(&grade, &TVariantGrid::cellChanged);
    // The invalid "abc" falls at (2,2), whose headings are "Conta 2" and "Coluna 2", as the
    // message names.
    QGuiApplication::clipboard()->setText(Q("5\t6\n7\tabc\n"));
    tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(interacao.pendente());
    EXPECT_EQ(grade.Cells(1, 1), Q("10"));
    // Every value is checked before any is written, so the valid 5, 6 and 7 are not pasted and no
    // signal fires.
    EXPECT_EQ(mudadas.count(), 0);
}

TEST_F(GradeTeste, PontoDoTecladoNumericoDigitaASeparadorLocal) {
    QTest::keyClick(&grade, '1');
    EditorCelula* e = editor();
    ASSERT_NE(e, nullptr);
    // The keypad period is turned into the local comma.
    QTest::keyClick(e, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(e, '5');
    EXPECT_EQ(e->text(), Q("1,5"));
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(grade.Cells(1, 1), Q("1,5"));
    // The key that opens the editor is converted too; the main keyboard's period is not.
    grade.SetCurrentCell(2, 1);
    // The keypad period that opens the editor is converted as well.
    QTest::keyClick(&grade, Qt::Key_Period, Qt::KeypadModifier);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), Q(","));
    // The main period is a thousands separator, which is refused, so the text stays ",".
    QTest::keyClick(editor(), Qt::Key_Period);
    EXPECT_EQ(editor()->text(), Q(","));
}
