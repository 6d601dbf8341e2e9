// The numeric edit box as the user drives it: entering, typing, the clipboard keys, leaving.

#include "controls/NumberEdit.h"

#include "support/ImpressaoQt.h"
#include "support/InteracaoRoteirizada.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace tavro;

namespace {

// Turns UTF-8 literals into QString so texts with separators and accents compare directly with
// text().
QString Q(const char* s) {
    return QString::fromUtf8(s);
}

// An amount field, a receipt-number field and a plain edit to move the focus to.
class NumeroTeste : public ::testing::Test {
protected:
    // The window must be active before focus moves reach its widgets; starting with focus on the
    // plain edit makes every entra a real focus-in on the numeric box.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&janela);
        valor = new TNumberEdit(&janela);
        valor->SetMask(Q("#,##0.00"));
        recibo = new TNumberEdit(&janela);
        recibo->SetMask(Q("#########"));
        outro = new QLineEdit(&janela);
        layout->addWidget(valor);
        layout->addWidget(recibo);
        layout->addWidget(outro);
        janela.show();
        QApplication::setActiveWindow(&janela);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        outro->setFocus();
    }

    // An ASSERT inside this void helper returns only from the helper, not from the calling test.
    void entra(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(w->hasFocus());
    }
    // Moving focus to the plain edit triggers the numeric box's focus-out formatting.
    void sai() {
        outro->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(outro->hasFocus());
    }

    // Declared before janela, so janela and its widgets are destroyed first.
    teste::InteracaoRoteirizada interacao;
    QWidget janela;
    TNumberEdit* valor = nullptr;
    TNumberEdit* recibo = nullptr;
    QLineEdit* outro = nullptr;
};

// Unfocused, the mask #,##0.00 shows 0,00; on entry the raw 0 is fully selected, so typing
// replaces it. Leaving with 1234,5 shows 1.234,50 and emits valueChanged once; leaving again with
// no edit emits nothing more.
TEST_F(NumeroTeste, DigitaSaiEVoltaAEntrar) {
    EXPECT_EQ(valor->text(), Q("0,00"));
    EXPECT_EQ(valor->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QSignalSpy mudou(valor, &TNumberEdit::valueChanged);
    entra(valor);
    EXPECT_EQ(valor->text(), Q("0"));
    EXPECT_EQ(valor->selectedText(), Q("0"));
    QTest::keyClicks(valor, "12a34,5");  // the letter is ignored
    EXPECT_EQ(valor->text(), Q("1234,5"));
    EXPECT_EQ(valor->Value(), 1234.5) << "already the typed number while the focus is in";
    sai();
    EXPECT_EQ(valor->text(), Q("1.234,50"));
    EXPECT_EQ(valor->Value(), 1234.5);
    EXPECT_EQ(mudou.count(), 1);

    entra(valor);
    EXPECT_EQ(valor->text(), Q("1234,5"));
    EXPECT_EQ(valor->selectedText(), Q("1234,5"));
    sai();
    EXPECT_EQ(mudou.count(), 1) << "nothing changed";
}

// Entering by mouse must give the same raw, fully selected text as entering by Tab.
TEST_F(NumeroTeste, CliqueParaEntrarTambemSelecionaTudo) {
    valor->SetValue(1234.5);
    QTest::mouseClick(valor, Qt::LeftButton, Qt::NoModifier, QPoint(5, valor->height() / 2));
    ASSERT_TRUE(valor->hasFocus());
    // Events posted during the click are delivered before the selection is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(valor->text(), Q("1234,5"));
    EXPECT_EQ(valor->selectedText(), Q("1234,5"));
}

TEST_F(NumeroTeste, SinalSoNaPrimeiraPosicao) {
    entra(valor);
    QTest::keyClick(valor, '-');  // replaces the selection, which starts at the first position
    // The trailing minus is refused because only the first position takes a sign; so is the plus
    // typed at position 1 below.
    QTest::keyClicks(valor, "5-");
    EXPECT_EQ(valor->text(), Q("-5"));
    valor->setCursorPosition(1);
    QTest::keyClick(valor, '+');
    EXPECT_EQ(valor->text(), Q("-5"));
    sai();
    EXPECT_EQ(valor->Value(), -5.0);
    EXPECT_EQ(valor->text(), Q("-5,00"));
}

// The paste replaces the whole text although the caret sits at 0; on leaving, the currency and
// grouping dots are dropped, giving 1234,56.
TEST_F(NumeroTeste, ColarTextoComMoedaESeparadores) {
    entra(valor);
    QGuiApplication::clipboard()->setText(Q("R$ 1.234,56"));
    valor->setCursorPosition(0);
    QTest::keyClick(valor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(valor->text(), Q("R$ 1.234,56")) << "the whole text is replaced";
    sai();
    EXPECT_EQ(valor->Value(), 1234.56);
    EXPECT_EQ(valor->text(), Q("1.234,56"));
}

// Copy and cut take the whole text although only its first character is selected; cut leaves 0. In
// a read-only field cut only copies.
TEST_F(NumeroTeste, CopiarERecortarLevamOTextoInteiro) {
    valor->SetValue(42.5);
    entra(valor);
    valor->setSelection(0, 1);
    QTest::keyClick(valor, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Q("42,5"));
    QTest::keyClick(valor, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Q("42,5"));
    EXPECT_EQ(valor->text(), Q("0"));
    sai();
    EXPECT_EQ(valor->Value(), 0.0);

    valor->SetValue(7);
    valor->setReadOnly(true);
    entra(valor);
    QTest::keyClick(valor, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Q("7"));
    EXPECT_EQ(valor->text(), Q("7")) << "a read-only field is only copied";
}

// Text that does not convert ("-" alone, "1,2,3") keeps the previous value 10 and redisplays it,
// while an emptied field reads as 0.
TEST_F(NumeroTeste, TextoQueNaoConverteMantemOValor) {
    valor->SetValue(10);
    entra(valor);
    QTest::keyClick(valor, '-');
    EXPECT_EQ(valor->text(), Q("-"));
    sai();
    EXPECT_EQ(valor->Value(), 10.0);
    EXPECT_EQ(valor->text(), Q("10,00"));

    entra(valor);
    QGuiApplication::clipboard()->setText(Q("1,2,3"));
    QTest::keyClick(valor, Qt::Key_V, Qt::ControlModifier);
    sai();
    EXPECT_EQ(valor->Value(), 10.0);

    entra(valor);
    QTest::keyClick(valor, Qt::Key_Backspace);  // emptied: reads as 0
    sai();
    EXPECT_EQ(valor->Value(), 0.0);
    EXPECT_EQ(valor->text(), Q("0,00"));
}

// With the all-digit mask, 0 shows as empty text and a comma is refused, so 98,7 becomes 987.
TEST_F(NumeroTeste, NumeroDoRecibo) {
    EXPECT_EQ(recibo->text(), Q(""));
    QSignalSpy texto(recibo, &QLineEdit::textChanged);
    recibo->SetValue(123456);
    EXPECT_EQ(recibo->text(), Q("123456"));
    EXPECT_EQ(texto.count(), 1) << "setting Value raises the change notification";
    entra(recibo);
    QTest::keyClicks(recibo, "98,7");  // no decimals in this pattern
    EXPECT_EQ(recibo->text(), Q("987"));
    sai();
    EXPECT_EQ(recibo->text(), Q("987"));
    recibo->SetValue(0);
    EXPECT_EQ(recibo->text(), Q(""));
}

// A value set while focused is shown at full precision; rounding to 1.234,57 affects only the
// display after leaving, not Value.
TEST_F(NumeroTeste, ValorDefinidoComFocoNaoArredonda) {
    entra(valor);
    valor->SetValue(1234.567);
    EXPECT_EQ(valor->text(), Q("1234,567"));
    sai();
    EXPECT_EQ(valor->Value(), 1234.567);
    EXPECT_EQ(valor->text(), Q("1.234,57"));
}

}  // namespace

// The keypad period inserts the decimal separator of the active conventions, here a comma.
TEST_F(NumeroTeste, PontoDoTecladoNumericoDigitaOSeparadorLocal) {
    entra(valor);
    QTest::keyClicks(valor, "12");
    QTest::keyClick(valor, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(valor, "5");
    EXPECT_EQ(valor->text(), Q("12,5"));
    QTest::keyClick(valor, Qt::Key_Period);  // the main keyboard's period stays refused
    EXPECT_EQ(valor->text(), Q("12,5"));
    sai();
    EXPECT_EQ(valor->Value(), 12.5);
}
