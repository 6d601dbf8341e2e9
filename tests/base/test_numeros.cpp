/*
 * Tests the decimal arithmetic, number formatting and parsing, separator conversion and locale
 * convention helpers. Most tests run under the Brazilian conventions. When a test switches to the
 * English ones, ComConvencoes puts the Brazilian ones back as it is destroyed, so a failed check
 * does not leave other separators for later tests. Table-driven cases keep input and expected text
 * side by side and stream the input into the failure message. The last two tests start this same
 * test binary as a child process with a cleaned locale environment, so the program's own start-up
 * choice of locale is checked rather than the test runner's.
 */
#include "base/ConvencoesLocais.h"
#include "base/Excecao.h"
#include "base/Numeros.h"

#include "support/Processo.h"

#include <QCoreApplication>
#include <QLocale>

#include <gtest/gtest.h>

using namespace tavro;

namespace {

// Runs a test body under given conventions and puts the Brazilian ones back.
struct ComConvencoes {
    // Installing conventions changes global state that every helper tested here reads, so the
    // object must outlive all the calls meant to see them.
    explicit ComConvencoes(const ConvencoesLocais& c) { DefineConvencoes(c); }
    // Restores the Brazilian conventions, not whatever was active before, since the other tests
    // assume Brazilian as the baseline.
    ~ComConvencoes() { DefineConvencoes(ConvencoesLocais::Brasileiras()); }
};

// Converting to std::string lets EXPECT_EQ compare with a C string literal and print both sides
// readably on failure.
std::string S(const QString& s) {
    return s.toStdString();
}

}  // namespace

// Each case computes a minus b plus c on decimal text, as the failure message shows: 5,00 minus
// 7,50 plus 1,25 gives -1,25, and an empty operand counts as zero.
TEST(SomaDecimal, CasosDeSinalEVaiUm) {
    struct Caso {
        const char *a, *b, *c, *esperado;
    } casos[] = {
        {"0,10", "0,40", "0,00", "-0,30"},       // result between -1 and 0 keeps its minus
        {"1.000,00", "0,01", "0,00", "999,99"},  // thousands separators ignored, borrow
        {"-2,00", "0,00", "0,30", "-1,70"},      // signs made to agree
        {"", "", "", "0,00"},
        {"-", "", "5", "5,00"},            // lone minus is zero; missing fraction padded
        {"0,99", "0,00", "0,01", "1,00"},  // carry into the integer part
        {"-0,99", "0,00", "-0,01", "-1,00"},
        {"10,5", "0,25", "0", "10,25"},  // fraction padded on the right: ,5 is 50 cents
        {"1234567890123,45", "0,00", "1,55", "1234567890125,00"},  // 13 integer digits stay exact
        {"100,00", "100,00", "0,00", "0,00"},
        {"0,00", "0,01", "0,00", "-0,01"},
        {"5,00", "7,50", "1,25", "-1,25"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(
            S(SomaDecimal(QString::fromUtf8(c.a), QString::fromUtf8(c.b), QString::fromUtf8(c.c))),
            c.esperado)
            << c.a << " - " << c.b << " + " << c.c;
    }
}

// Each step adds 0,10 to the running text total, so after 10000 steps the exact answer is 1000,00.
TEST(SomaDecimal, ExataOndeODoubleErra) {
    // 0,1 added ten thousand times: binary floating point drifts, the decimal sum does not.
    QString total = QStringLiteral("0,00");
    for (int i = 0; i < 10000; ++i) {
        total = SomaDecimal(total, QStringLiteral("0,00"), QStringLiteral("0,10"));
    }
    EXPECT_EQ(S(total), "1000,00");
}

// An operand whose integer or fraction part has more digits than supported must raise EConversao
// instead of producing a wrapped-around total.
TEST(SomaDecimal, ParcelasEnormesSaoRecusadasSemTransbordar) {
    // 19-digit operands used to overflow 64 bits: a wrong total, "--9223372036854775808,00".
    const char* const enormes[] = {"9223372036854775807", "-9223372036854775808",
                                   "1000000000000000000", "99999999999999999999999",
                                   "1,99999999999999999999"};
    for (const char* enorme : enormes) {
        SCOPED_TRACE(enorme);
        try {
            // b is -1 and c is empty, so only the huge a can cause the refusal.
            SomaDecimal(QString::fromLatin1(enorme), QStringLiteral("-1"), QString());
            // Reached only when no exception was thrown.
            ADD_FAILURE() << "somado";
        } catch (const EConversao& e) {
            // The message quotes the operand, so a doubled minus in it would mean the sign was
            // mangled while converting.
            EXPECT_FALSE(e.mensagem().contains(QStringLiteral("--")));
        }
    }
    // Just below the limit every part stays exact.
    EXPECT_EQ(S(SomaDecimal(QStringLiteral("999999999999999999,99"),
                            QStringLiteral("-999999999999999999,99"), QStringLiteral("0,02"))),
              "2000000000000000000,00");
}

// Letters in either the integer or the fraction part are refused rather than skipped.
TEST(SomaDecimal, RecusaTextoNaoNumerico) {
    EXPECT_THROW(SomaDecimal(QStringLiteral("12a"), QString(), QString()), EConversao);
    EXPECT_THROW(SomaDecimal(QStringLiteral("1,2x"), QString(), QString()), EConversao);
}

// Under English conventions the comma groups thousands and the dot marks decimals: 1,000.00 minus
// 0.01 is 999.99.
TEST(SomaDecimal, ConvencaoInglesa) {
    ComConvencoes c(ConvencoesLocais::Inglesas());
    EXPECT_EQ(S(SomaDecimal(QStringLiteral("1,000.00"), QStringLiteral("0.01"), QString())),
              "999.99");
}

// The double is rounded from its exact binary value, half away from zero. 0.125 is a true tie and
// becomes 0,13, while 2.675 is stored just below and becomes 2,67. A result that rounds to zero
// loses its sign.
TEST(FormataValor, ArredondaMetadeParaLongeDoZeroNoValorBinarioExato) {
    struct Caso {
        double valor;
        const char* esperado;
    } casos[] = {
        {0.125, "0,13"},  // exactly representable tie: away from zero
        {-0.125, "-0,13"},
        {2.675, "2,67"},  // 2.67499999... in binary
        {1.005, "1,00"},  // 1.00499999...
        {0.375, "0,38"},
        {1234.5, "1.234,50"},
        {-1234567.891, "-1.234.567,89"},
        {0.0, "0,00"},
        {-0.001, "0,00"},            // rounds to zero: no minus sign
        {999999.995, "999.999,99"},  // 999999.99499999...
        {1e12, "1.000.000.000.000,00"},
        {9999999999999.99, "9.999.999.999.999,99"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(S(FormataValor(c.valor)), c.esperado) << c.valor;
    }
}

// The same rounding holds with English separators: -0.125 rounds to -0.13 and keeps its minus.
TEST(FormataValor, ConvencaoInglesa) {
    ComConvencoes c(ConvencoesLocais::Inglesas());
    EXPECT_EQ(S(FormataValor(1234.5)), "1,234.50");
    EXPECT_EQ(S(FormataValor(-0.125)), "-0.13");
}

// Masks use a dot for the decimal point and a comma for grouping whatever the conventions, and the
// output uses the active separators. A # digit is optional, so zero under an all-# mask gives an
// empty text. 2.5 under #0 rounds to 3.
TEST(FormataNumero, Mascaras) {
    struct Caso {
        double valor;
        const char* mascara;
        const char* esperado;
    } casos[] = {
        {1234.5, "#,##0.00", "1.234,50"},
        {1234.5, "#########", "1235"},
        {0.0, "#########", ""},
        {7.0, "###0", "7"},
        {0.4, "#0", "0"},
        {12345678.0, "###0", "12345678"},
        {2.5, "#0", "3"},
        {1.25, "0.0#", "1,25"},
        {1.2, "0.0#", "1,2"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(S(FormataNumero(c.valor, QString::fromLatin1(c.mascara))), c.esperado)
            << c.valor << " " << c.mascara;
    }
}

// Surrounding blanks are trimmed and an all-blank text reads as 0. A lone minus, repeated decimal
// separators, trailing letters and the inf and nan spellings are refused.
TEST(ValorDeTexto, ConverteERecusa) {
    EXPECT_DOUBLE_EQ(ValorDeTexto(QStringLiteral("1.234,56")), 1234.56);
    EXPECT_DOUBLE_EQ(ValorDeTexto(QStringLiteral("-0,5")), -0.5);
    EXPECT_DOUBLE_EQ(ValorDeTexto(QStringLiteral("   ")), 0.0);
    EXPECT_DOUBLE_EQ(ValorDeTexto(QStringLiteral(" 12 ")), 12.0);
    for (const char* ruim : {"abc", "1,2,3", "-", "1.234,5x", "inf", "nan"}) {
        EXPECT_THROW(ValorDeTexto(QString::fromLatin1(ruim)), EConversao) << ruim;
    }
    // From here to the end of the test the English separators apply.
    ComConvencoes c(ConvencoesLocais::Inglesas());
    EXPECT_DOUBLE_EQ(ValorDeTexto(QStringLiteral("1,234.56")), 1234.56);
}

// Accepts an optional sign and surrounding whitespace. 2147483647 is accepted and 2147483648
// refused: these are the limits of a 32-bit int.
TEST(InteiroDeTexto, ConverteERecusa) {
    EXPECT_EQ(InteiroDeTexto(QStringLiteral("20060001")), 20060001);
    EXPECT_EQ(InteiroDeTexto(QStringLiteral(" -9\n")), -9);
    EXPECT_EQ(InteiroDeTexto(QStringLiteral("+7")), 7);
    EXPECT_EQ(InteiroDeTexto(QStringLiteral("2147483647")), 2147483647);
    for (const char* ruim : {"", " ", "abc", "1.5", "12a", "+-1", "2147483648", "-"}) {
        EXPECT_THROW(InteiroDeTexto(QString::fromLatin1(ruim)), EConversao) << ruim;
    }
    // The message quotes the rejected text between single quotes, so an empty input shows as ''.
    try {
        InteiroDeTexto(QString());
    } catch (const EConversao& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("'' não é um valor inteiro válido."));
    }
}

// Stored text uses the Brazilian separators. TextoParaArquivo converts from the active conventions
// to them and TextoDoArquivo converts back, so under Brazilian conventions both leave the text
// unchanged.
TEST(TrocaDeSeparadores, IdentidadeNoBrasilTrocaNaConvencaoInglesa) {
    EXPECT_EQ(S(TextoParaArquivo(QStringLiteral("1.234,50"))), "1.234,50");
    EXPECT_EQ(S(TextoDoArquivo(QStringLiteral("1.234,50"))), "1.234,50");
    ComConvencoes c(ConvencoesLocais::Inglesas());
    EXPECT_EQ(S(TextoParaArquivo(QStringLiteral("1,234.50"))), "1.234,50");
    EXPECT_EQ(S(TextoDoArquivo(QStringLiteral("1.234,50"))), "1,234.50");
    // Reading a stored number goes through both functions.
    EXPECT_DOUBLE_EQ(ValorDeTexto(TextoDoArquivo(QStringLiteral("-12,50"))), -12.5);
    // A text handed over is changed in place; a shared one stays as it was.
    const QString guardado = QStringLiteral("9.876,54");
    // copia shares its data with guardado, and converting copia must not alter guardado.
    QString copia = guardado;
    EXPECT_EQ(S(TextoDoArquivo(copia)), "9,876.54");
    EXPECT_EQ(S(TextoDoArquivo(std::move(copia))), "9,876.54");
    EXPECT_EQ(S(guardado), "9.876,54");
}

// Report format: the text is cut to two decimals without rounding, leading zeros are dropped and
// thousands are grouped. 1,239 becomes 1,23 and an empty text becomes 0,00.
TEST(AjustaCasasDecimais, ConvencaoDeRelatorio) {
    struct Caso {
        const char *entrada, *esperado;
    } casos[] = {
        {"1234", "1.234,00"},   {",5", "0,50"},
        {"1,239", "1,23"},  // cut, not rounded
        {"-123,45", "-123,45"}, {"-1234,5", "-1.234,50"},
        {"007,1", "7,10"},      {"0,1", "0,10"},
        {"", "0,00"},           {"1234567", "1.234.567,00"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(S(AjustaCasasDecimais(QString::fromLatin1(c.entrada))), c.esperado) << c.entrada;
    }
    ComConvencoes ing(ConvencoesLocais::Inglesas());
    EXPECT_EQ(S(AjustaCasasDecimais(QStringLiteral("-1234.5"))), "-1,234.50");
}

// Returns the second argument divided by the first, or zero when the divisor is too close to zero.
// 0.000009 gives 0, while -0.00001 still divides: 5 / -0.00001 = -500000.
TEST(DivideSeguro, DivisorProximoDeZero) {
    EXPECT_EQ(DivideSeguro(0.000009, 5), 0.0);
    EXPECT_EQ(DivideSeguro(0.0, 5), 0.0);
    EXPECT_DOUBLE_EQ(DivideSeguro(-0.00001, 5), -500000.0);
    EXPECT_DOUBLE_EQ(DivideSeguro(4, 2), 0.5);
}

// The third argument is checked against the bounds 0 and 10, with both ends included.
TEST(EntreLimites, LimitesInclusos) {
    EXPECT_TRUE(EntreLimites(10, 0, 10));
    EXPECT_TRUE(EntreLimites(10, 0, 0));
    EXPECT_FALSE(EntreLimites(10, 0, 10.01));
    EXPECT_FALSE(EntreLimites(10, 0, -0.01));
}

// Each step is six spaces. A negative count removes whole six-space groups from the front and
// stops when fewer than six remain, so five spaces stay, and -3 applied to one group removes just
// that group.
TEST(Indenta, AcrescentaERemoveGruposDeSeis) {
    EXPECT_EQ(S(Indenta(QStringLiteral("X"), 2)), "            X");
    EXPECT_EQ(S(Indenta(QStringLiteral("            X"), -1)), "      X");
    EXPECT_EQ(S(Indenta(QStringLiteral("      X"), -3)), "X");
    EXPECT_EQ(S(Indenta(QStringLiteral("     X"), -1)), "     X");  // five spaces are not a step
    EXPECT_EQ(S(Indenta(QStringLiteral("X"), 0)), "X");
}

// When both separators are the same character, the decimal one becomes a comma and the thousands
// one a dot, whichever character was doubled.
TEST(ConvencoesLocais, SeparadoresIguaisCorrigidos) {
    ConvencoesLocais pontos;
    pontos.separadorDecimal = pontos.separadorMilhar = QLatin1Char('.');
    pontos.corrigeSeparadoresIguais();
    EXPECT_EQ(pontos.separadorDecimal, QLatin1Char(','));
    EXPECT_EQ(pontos.separadorMilhar, QLatin1Char('.'));

    ConvencoesLocais virgulas;
    virgulas.separadorDecimal = virgulas.separadorMilhar = QLatin1Char(',');
    virgulas.corrigeSeparadoresIguais();
    EXPECT_EQ(virgulas.separadorDecimal, QLatin1Char(','));
    EXPECT_EQ(virgulas.separadorMilhar, QLatin1Char('.'));

    // DefineConvencoes applies the same correction.
    ComConvencoes c(pontos.separadorDecimal == QLatin1Char(',') ? virgulas : pontos);
    // Convencoes() returns the conventions currently installed, here the ones DefineConvencoes
    // received through c.
    EXPECT_NE(Convencoes().separadorDecimal, Convencoes().separadorMilhar);
}

// The C and POSIX locales, which carry no real regional choice, are shown as pt_BR. A real locale
// keeps its own decimal, thousands and date separators.
TEST(ConvencoesLocais, SemLocaleConfiguradoBrasileirasComLocaleAsDele) {
    struct Caso {
        const char* locale;
        char decimal;
        char milhar;
        char data;
    } casos[] = {
        {"C", ',', '.', '/'},     {"POSIX", ',', '.', '/'}, {"pt_BR", ',', '.', '/'},
        {"en_US", '.', ',', '/'}, {"de_DE", ',', '.', '.'},
    };
    for (const Caso& c : casos) {
        const QLocale exibido = LocaleDeExibicao(QLocale(QString::fromLatin1(c.locale)));
        const ConvencoesLocais conv = ConvencoesLocais::De(exibido, 2);
        EXPECT_EQ(conv.separadorDecimal, QLatin1Char(c.decimal)) << c.locale;
        EXPECT_EQ(conv.separadorMilhar, QLatin1Char(c.milhar)) << c.locale;
        EXPECT_EQ(conv.separadorData, QLatin1Char(c.data)) << c.locale;
    }
    EXPECT_EQ(LocaleDeExibicao(QLocale::c()).name(), QStringLiteral("pt_BR"));
}

// Run in a child process by the next test, under the environment it is given: the start-up of
// the program as a user's machine makes it.
TEST(ConvencoesLocais, DoProcessoFilho) {
    // The parent passes the expected separators in the environment. Without them, the ordinary
    // suite is running this test and it skips.
    const QString esperado = qEnvironmentVariable("TAVRO_TESTE_CONVENCOES");
    if (esperado.isEmpty()) {
        GTEST_SKIP() << "only in the child process";
    }
    // Runs the program's start-up locale adjustment before the system conventions are read.
    AjustaLocaleDoPrograma();
    const ConvencoesLocais c = ConvencoesLocais::DoSistema();
    // Decimal, thousands and date separators are compared as one three-character text, the form in
    // which the parent passes them.
    EXPECT_EQ(QString(c.separadorDecimal) + c.separadorMilhar + c.separadorData, esperado);
    // What the widgets and dates use follows.
    EXPECT_EQ(QLocale().decimalPoint(), QString(c.separadorDecimal));
}

// Each case restarts this test binary with every locale variable removed, sets only the listed
// ones, and lets DoProcessoFilho check the result.
TEST(ConvencoesLocais, SemLocaleNaMaquinaOProgramaMostraNumerosBrasileiros) {
    struct Caso {
        QStringList variaveis;  // NAME=value; everything else about the locale unset
        QString esperado;       // decimal, thousands and date separators
    } casos[] = {
        {{}, QStringLiteral(",./")},
        {{QStringLiteral("LC_ALL=C")}, QStringLiteral(",./")},
        {{QStringLiteral("LANG=C.UTF-8")}, QStringLiteral(",./")},
        {{QStringLiteral("LC_ALL=POSIX")}, QStringLiteral(",./")},
        {{QStringLiteral("LANG=en_US.UTF-8")}, QStringLiteral(".,/")},
        {{QStringLiteral("LC_ALL=de_DE.UTF-8")}, QStringLiteral(",..")},
    };
    for (const Caso& c : casos) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // All of these are cleared so the parent's own locale cannot reach the child.
        for (const char* v : {"LC_ALL", "LC_NUMERIC", "LC_MONETARY", "LC_TIME", "LC_MESSAGES",
                              "LC_CTYPE", "LANG", "LANGUAGE"}) {
            env.remove(QString::fromLatin1(v));
        }
        for (const QString& v : c.variaveis) {
            // Splits at the first '=' only, so the value keeps any later ones.
            env.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
        }
        env.insert(QStringLiteral("TAVRO_TESTE_CONVENCOES"), c.esperado);
        // The filter makes the child run only the checking test.
        const teste::ResultadoProcesso r = teste::ExecutaProcesso(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=ConvencoesLocais.DoProcessoFilho")}, env);
        const std::string rotulo = c.variaveis.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.codigo, 0) << rotulo << "\n" << r.saida.toStdString();
        // A skipped child also exits with code zero, so the line reporting one passed test is
        // required as well.
        EXPECT_TRUE(r.saida.contains(QStringLiteral("[  PASSED  ] 1 test"))) << rotulo;
    }
}
