// The numeric edit box's text rules, without a window.

#include "base/ConvencoesLocais.h"
#include "controls/RegrasNumero.h"

#include "support/ImpressaoQt.h"

#include <gtest/gtest.h>

using namespace tavro;

namespace {

// Builds QStrings from UTF-8 literals, so patterns and expected texts compare as Qt strings.
QString Q(const char* s) {
    return QString::fromUtf8(s);
}

}  // namespace

TEST(CaractereAceitoNoNumero, DigitosSeparadorESinal) {
    struct Caso {
        char c;
        const char* mascara;
        int posicao;
        bool aceito;
        const char* porque;
    } casos[] = {
        {'5', "#,##0.00", 3, true, "digit"},
        {',', "#,##0.00", 3, true, "decimal separator when the pattern has decimals"},
        {',', "", 3, true, "decimal separator without a pattern"},
        {',', "#########", 3, false, "no decimals in a receipt number"},
        {'.', "#,##0.00", 3, false, "thousands separator"},
        {'-', "#,##0.00", 0, true, "minus at the first position"},
        {'+', "#,##0.00", 0, true, "plus at the first position"},
        {'-', "#,##0.00", 1, false, "minus elsewhere"},
        {'a', "", 0, false, "letter"},
        {'$', "", 0, false, "currency sign"},
    };
    // Each row gives the typed character, the display pattern, the caret position and the expected
    // answer, and its reason is printed when the check fails.
    for (const Caso& c : casos) {
        // Position 0 is the only place a sign is taken. The ',' is refused only with "#########",
        // a pattern without a decimal part; with no pattern at all it is accepted.
        EXPECT_EQ(CaractereAceitoNoNumero(QLatin1Char(c.c), Q(c.mascara), c.posicao), c.aceito)
            << c.porque;
    }
}

TEST(LimpaNumeroDigitado, MantemSinalInicialDigitosESeparador) {
    struct Caso {
        const char *texto, *limpo;
    } casos[] = {
        {"R$ 1.234,56", "1234,56"},
        {"", "0"},
        {"-12", "-12"},
        {"+5", "+5"},
        {"1-2", "12"},
        {"--5", "-5"},
        {"1,2,3", "1,2,3"},
        {"abc", ""},
        {" -3", "3"},
    };
    // Only a sign at index 0 survives, so in " -3" the space comes first and the minus is lost. ""
    // gives "0" but "abc" gives "", so empty input and input that is wholly discarded differ.
    // Extra separators are kept for the converter to reject.
    for (const Caso& c : casos) {
        EXPECT_EQ(LimpaNumeroDigitado(Q(c.texto)), Q(c.limpo)) << c.texto;
    }
}

TEST(ValorDoNumeroDigitado, ConverteOuDeixaSemValor) {
    // "R$ " and the thousands dots are dropped and the comma becomes the decimal point: 1234.56.
    EXPECT_EQ(ValorDoNumeroDigitado(Q("R$ 1.234,56")), 1234.56);
    EXPECT_EQ(ValorDoNumeroDigitado(Q("")), 0.0);
    EXPECT_EQ(ValorDoNumeroDigitado(Q("-1.234,5")), -1234.5);
    EXPECT_EQ(ValorDoNumeroDigitado(Q("+5")), 5.0);
    EXPECT_EQ(ValorDoNumeroDigitado(Q(",5")), 0.5);
    // These clean to a sign alone, several separators, nothing, or a lone separator, and give no
    // value at all rather than zero; "" instead cleans to "0" and gives 0.0.
    for (const char* ruim : {"-", "+", "1,2,3", "abc", ","}) {
        EXPECT_EQ(ValorDoNumeroDigitado(Q(ruim)), std::nullopt) << ruim;
    }
}

TEST(TextoExibidoDoNumero, PeloPadrao) {
    // "#,##0.00" groups thousands with '.' and always shows two decimals after ','.
    EXPECT_EQ(TextoExibidoDoNumero(1234.5, Q("#,##0.00")), Q("1.234,50"));
    EXPECT_EQ(TextoExibidoDoNumero(0, Q("#,##0.00")), Q("0,00"));
    // With only '#' a zero shows as empty text, while "###0" below forces one digit and, having no
    // ',', does not group 8080.
    EXPECT_EQ(TextoExibidoDoNumero(0, Q("#########")), Q(""));
    EXPECT_EQ(TextoExibidoDoNumero(123456, Q("#########")), Q("123456"));
    EXPECT_EQ(TextoExibidoDoNumero(8080, Q("###0")), Q("8080"));
    // With no decimals in the pattern the value is rounded: 12.6 shows as 13.
    EXPECT_EQ(TextoExibidoDoNumero(12.6, Q("#0")), Q("13"));
    EXPECT_EQ(TextoExibidoDoNumero(1234.5, Q("")), Q("1234,5")) << "no pattern: plain number";
}
