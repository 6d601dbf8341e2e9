// Exact amounts: reading cell texts, the one rounding of a quotient, and the safe division.

#include "base/ConvencoesLocais.h"
#include "base/Excecao.h"
#include "base/Numeros.h"
#include "calc/DecimalExato.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>

using namespace tavro;

namespace {

// The amount in units of 10^-8 as a decimal text, for readable expectations.
QString Texto(const QString& entrada) {
    return DecimalExato::DeTexto(entrada).texto();
}

}  // namespace

TEST(DecimalExato, LeTextosComoValorDeTextoMasExatamente) {
    struct Caso {
        const char* entrada;
        const char* esperado;
    };
    const Caso casos[] = {
        {"", "0"},
        {"   ", "0"},
        {"1234,56", "1234.56"},
        {"-0,01", "-0.01"},
        {"1.234.567,89", "1234567.89"},  // thousands separators dropped
        {" 12,5 ", "12.5"},
        {"+7", "7"},
        {",5", "0.5"},
        {"5,", "5"},
        {"0,000000015", "0.00000002"},  // ninth decimal 5: half away from zero
        {"-0,000000015", "-0.00000002"},
        {"0,000000014999", "0.00000001"},
        {"1,5E3", "1500"},
        {"25e-2", "0.25"},
        {"00012,300", "12.3"},
        {"99999999999999999999", "99999999999999999999"},  // 10^20 - 1: inside the range
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Texto(QString::fromUtf8(c.entrada)), QString::fromLatin1(c.esperado))
            << c.entrada;
    }
}

TEST(DecimalExato, RecusaOQueValorDeTextoRecusaEOQuePassaDoLimite) {
    for (const char* t : {"abc", "1,2,3", "-", "1-2", "e5", "12 34", "1e", "1e999"}) {
        EXPECT_THROW(DecimalExato::DeTexto(QString::fromLatin1(t)), EConversao) << t;
    }
    EXPECT_THROW(DecimalExato::DeTexto(QStringLiteral("200000000000000000000")), EConversao);
    EXPECT_THROW(DecimalExato::DeDouble(std::nan("")), EConversao);
    EXPECT_THROW(DecimalExato::DeDouble(1e30), EConversao);
}

TEST(DecimalExato, SeparadorDecimalDasConvencoes) {
    DefineConvencoes(ConvencoesLocais::Inglesas());
    EXPECT_EQ(Texto(QStringLiteral("1,234.5")), QStringLiteral("1234.5"));
    DefineConvencoes(ConvencoesLocais::Brasileiras());
    EXPECT_EQ(Texto(QStringLiteral("1.234,5")), QStringLiteral("1234.5"));
}

TEST(DecimalExato, SomaSemErroBinario) {
    // 0,10 + 0,20 in doubles is 0.30000000000000004; exactly it is 0,30, whose nearest double is
    // the one "0.3" reads as.
    const DecimalExato soma = DecimalExato::DeTexto(QStringLiteral("0,10")) +
                              DecimalExato::DeTexto(QStringLiteral("0,20"));
    EXPECT_EQ(soma.texto(), QStringLiteral("0.3"));
    EXPECT_EQ(soma.paraDouble(), 0.3);
    EXPECT_NE(0.1 + 0.2, 0.3);
}

TEST(DecimalExato, DoDoublePeloValorBinarioExato) {
    // 2.675 is 2.67499999999999982236431605997495353221893310546875 in binary: at eight decimals
    // it is 2.675; 0.1 is a little above 0.1 and stays 0.1; 5e-9 is a little above half a unit.
    EXPECT_EQ(DecimalExato::DeDouble(2.675).texto(), QStringLiteral("2.675"));
    EXPECT_EQ(DecimalExato::DeDouble(0.1).texto(), QStringLiteral("0.1"));
    EXPECT_EQ(DecimalExato::DeDouble(5e-9).texto(), QStringLiteral("0.00000001"));
    EXPECT_EQ(DecimalExato::DeDouble(4e-9).texto(), QStringLiteral("0"));
    EXPECT_EQ(DecimalExato::DeDouble(-1234567.0).texto(), QStringLiteral("-1234567"));
}

TEST(DecimalExato, MultiplicaETrunca) {
    const DecimalExato t = DecimalExato::DeTexto(QStringLiteral("6813,34"));
    EXPECT_EQ(t.multiplicado(6, 10).texto(), QStringLiteral("4088.004"));
    EXPECT_EQ(t.multiplicado(25, 100).texto(), QStringLiteral("1703.335"));
    EXPECT_EQ(DecimalExato::DeTexto(QStringLiteral("24,99999999")).truncado(2).texto(),
              QStringLiteral("24.99"));
    EXPECT_EQ(DecimalExato::DeTexto(QStringLiteral("-1,239")).truncado(2).texto(),
              QStringLiteral("-1.23"));
}

TEST(DecimalExato, QuocienteArredondadoUmaVez) {
    // Both operands below 2^53 are exact doubles, and IEEE division rounds once: the two must
    // agree on every pair.
    QRandomGenerator gerador(12);
    for (int i = 0; i < 20000; ++i) {
        const auto a = static_cast<std::int64_t>(gerador.generate64() >> 11) - (1LL << 52);
        auto b = static_cast<std::int64_t>(gerador.generate64() >> (11 + gerador.bounded(50)));
        if (b == 0) {
            b = 7;
        }
        ASSERT_EQ(QuocienteMaisProximo(a, b), static_cast<double>(a) / static_cast<double>(b))
            << a << " / " << b;
    }
    // Beyond 2^53: ties go to the even mantissa.
    const Int128 p53 = static_cast<Int128>(1) << 53;
    EXPECT_EQ(QuocienteMaisProximo(p53 + 1, 1), 9007199254740992.0);
    EXPECT_EQ(QuocienteMaisProximo(p53 + 3, 1), 9007199254740996.0);
    EXPECT_EQ(QuocienteMaisProximo(-(p53 + 3), 1), -9007199254740996.0);
    EXPECT_EQ(QuocienteMaisProximo((p53 + 3) * 1000, 1000), 9007199254740996.0);
    EXPECT_EQ(QuocienteMaisProximo(1, 3), 1.0 / 3.0);
    EXPECT_EQ(QuocienteMaisProximo(0, -5), 0.0);
}

TEST(DecimalExato, DivisaoSeguraZeraDivisorMenorQueUmCentMilesimo) {
    const DecimalExato cem = DecimalExato::DeInteiro(100);
    // 0,000009 is below the threshold in either sign; 0,00001 is not.
    EXPECT_EQ(DivideSeguroExato(DecimalExato::DeTexto(QStringLiteral("0,000009")), cem).valor, 0.0);
    EXPECT_EQ(DivideSeguroExato(DecimalExato::DeTexto(QStringLiteral("-0,000009")), cem).valor,
              0.0);
    EXPECT_EQ(DivideSeguroExato({}, cem, 100).truncado, DecimalExato());
    EXPECT_EQ(DivideSeguroExato(DecimalExato::DeTexto(QStringLiteral("0,00001")), cem).valor, 1e7);
    // The double route agrees on the threshold.
    EXPECT_EQ(DivideSeguro(0.000009, 100.0), 0.0);
}

TEST(DecimalExato, PercentualExatoNaoCaiAbaixoDoLimite) {
    // 162.089,49 is exactly 60 % of 25 % of 1.080.596,60. Divided as doubles the result is
    // 59.999999999999986, which a report cutting to two decimals prints as 59,99 %.
    const double porDouble = 162089.49 / (1080596.60 * 0.25) * 100;
    EXPECT_LT(porDouble, 60.0);
    const DecimalExato receita = DecimalExato::DeTexto(QStringLiteral("1080596,60"));
    const Razao r = DivideSeguroExato(receita.multiplicado(25, 100),
                                      DecimalExato::DeTexto(QStringLiteral("162089,49")), 100);
    EXPECT_EQ(r.valor, 60.0);
    EXPECT_EQ(r.truncado.texto(), QStringLiteral("60"));
    // Cut towards zero, never rounded up: 2/3 × 100.
    const Razao doisTercos =
        DivideSeguroExato(DecimalExato::DeInteiro(3), DecimalExato::DeInteiro(2), 100);
    EXPECT_EQ(doisTercos.truncado.texto(), QStringLiteral("66.66666666"));
    EXPECT_EQ(doisTercos.valor, 200.0 / 3.0);
    const Razao negativo =
        DivideSeguroExato(DecimalExato::DeInteiro(-3), DecimalExato::DeInteiro(2), 100);
    EXPECT_EQ(negativo.truncado.texto(), QStringLiteral("-66.66666666"));
}
