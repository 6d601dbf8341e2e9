// How the reports write the engine's exact values: amounts rounded, percentages cut.

#include "reports/TextosValores.h"

#include "base/ConvencoesLocais.h"

#include "support/ImpressaoQt.h"

#include <gtest/gtest.h>

namespace tavro {
namespace {

// The text is read with the decimal separator of the conventions in force: a comma in these
// tables, a point in the test that switches to the English conventions.
DecimalExato D(const char* texto) {
    return DecimalExato::DeTexto(QString::fromLatin1(texto));
}

// Each value is written both ways. 24,99999999 rounds to 25,00 as an amount but is cut to 24,99.
// -0,005 rounds away from zero to -0,01, while its cut copy loses the sign and shows 0,00. -0,004
// rounds to 0,00 with no minus.
TEST(TextosValores, MontanteArredondaEPercentualCorta) {
    const struct {
        const char* valor;
        const char* montante;
        const char* cortado;
    } casos[] = {
        {"0", "0,00", "0,00"},
        {"1234567,5", "1.234.567,50", "1.234.567,50"},
        // The FUNDEF demonstrative's two shares: the teachers' rounded, the others' cut.
        {"60,019", "60,02", "60,01"},
        {"40,019", "40,02", "40,01"},
        {"24,99999999", "25,00", "24,99"},
        {"0,005", "0,01", "0,00"},
        {"-0,005", "-0,01", "0,00"},
        {"-1,239", "-1,24", "-1,23"},
        {"-0,004", "0,00", "0,00"},
        {"301961,844", "301.961,84", "301.961,84"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(TextoMontante(D(c.valor)), QString::fromUtf8(c.montante)) << c.valor;
        EXPECT_EQ(TextoCortado(D(c.valor)), QString::fromUtf8(c.cortado)) << c.valor;
    }
}

// The percentage is b over a times a hundred, cut to two places: 2000 of 3000 gives 66,666...,
// shown as 66,66. A base of zero, or of 0,000009, gives 0,00, while a base of 0,00001 still
// divides. A zero share also gives 0,00.
TEST(TextosValores, PercentualDaLinhaCortadoEZeroSemBase) {
    const struct {
        const char* a;
        const char* b;
        const char* percentual;
    } casos[] = {
        {"3000", "1000", "33,33"},
        {"3000", "2000", "66,66"},  // 66,666... cut, not 66,67
        {"0", "1000", "0,00"},      // nothing forecast
        {"0,000009", "5", "0,00"},  // below the safe division's threshold
        {"0,00001", "0,00001", "100,00"},
        {"1000", "0", "0,00"},
        {"-3000", "1000", "-33,33"},
        {"1000", "1234,5678", "123,45"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(TextoPercentualLinha(D(c.a), D(c.b)), QString::fromUtf8(c.percentual))
            << c.a << " " << c.b;
    }
}

// The conventions are process-wide, so the last line puts back the Brazilian ones the other tests
// rely on. A failed EXPECT does not return early, so that line always runs.
TEST(TextosValores, SeparadoresDoUsuario) {
    DefineConvencoes(ConvencoesLocais::Inglesas());
    EXPECT_EQ(TextoMontante(D("1234567.891")), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(TextoPercentualLinha(D("3"), D("1")), QStringLiteral("33.33"));
    DefineConvencoes(ConvencoesLocais::Brasileiras());
}

}  // namespace
}  // namespace tavro
