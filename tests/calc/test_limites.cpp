// The constitutional limits worked by hand: the 25 % of MDE, the 60 % of MDE in primary
// education and the 60 % of FUNDEF in teachers' pay, on a municipality filled only with the
// cells each case names.

#include "DeclaracaoCalculo.h"

#include "calc/Indicadores.h"
#include "calc/ValoresCalculados.h"

#include <gtest/gtest.h>

using namespace tavro;
using teste::DeclaracaoCalculo;

namespace {

const QString RR = QStringLiteral("RR");
const QString DL = QStringLiteral("DL");
const QString Vencimentos = QStringLiteral("331901100001");
const QString Aposentadorias = QStringLiteral("331900100001");
const QString Pensoes = QStringLiteral("331900300001");
const QString Outras = QStringLiteral("339000000001");

class Limites : public ::testing::Test {
protected:
    void receita(const char* conta, const char* rr) {
        d.digita(d.pasta(1), QString::fromLatin1(conta), RR, QString::fromLatin1(rr));
    }
    void despesa(int pasta, const QString& conta, const char* dl) {
        d.digita(d.pasta(pasta), conta, DL, QString::fromLatin1(dl));
    }
    double valor(IdValor id) { return valores.valor(id); }
    QString exato(IdValor id) { return valores.exato(id).texto(); }

    DeclaracaoCalculo d;
    TValoresCalculados valores{d.arvore(), d.fonte()};
};

}  // namespace

TEST_F(Limites, Minimo25ComESemCompensacao) {
    // Revenue resulting from taxes 1.000.000,00 (ISS alone); primary education (class P, 361)
    // settled 200.000,00; nothing else: no FUNDEF flows (c = t = 0, no loss, no gain), no
    // deductions, so TotalLimConst = 200.000,00 and the limit is 200.000 / 1.000.000 = 20 %.
    receita("41113050000", "1000000,00");
    despesa(3, Vencimentos, "200000,00");
    EXPECT_EQ(exato(IdValor::ReceitaResultImpostosRR), QStringLiteral("1000000"));
    EXPECT_EQ(exato(IdValor::TotalLimConst), QStringLiteral("200000"));
    EXPECT_EQ(valor(IdValor::Minimo25MDE), 20.0);
    // 60 % of MDE: (200.000 − 0) / (1.000.000 × 0,25) = 80 %.
    EXPECT_EQ(valor(IdValor::Minimo60MDE), 80.0);

    // A compensation of 50.000,00 of cancelled restos a pagar (class P, table 5) does not count
    // for this year: (200.000 − 50.000) / 1.000.000 = 15 %, and the 60 % bracket becomes
    // 200.000 − 50.000 = 150.000, of 250.000: 60 %.
    d.informacao(d.pasta(20), 5, 1, 1, QStringLiteral("50000,00"));
    valores.reinicia();
    EXPECT_EQ(valor(IdValor::Minimo25MDE), 15.0);
    EXPECT_EQ(valor(IdValor::Minimo60MDE), 60.0);
    EXPECT_EQ(valor(IdValor::Indicador_4_2), 15.0);
}

TEST_F(Limites, MunicipioCompleto) {
    // Revenue (RR):
    //   taxes: ISS 300.000,00 + IPTU 200.000,00 = 500.000,00
    //   FPM 1.000.000,00 − deduction 150.000,00 = 850.000,00; ICMS 2.000.000,00 − 300.000,00 =
    //   1.700.000,00; TransFUNDEF = 150.000 + 300.000 = 450.000,00;
    //   RecTranfConstLegais = 850.000 + 1.700.000 + 450.000 = 3.000.000,00
    //   ReceitaResultImpostosRR = 500.000 + 3.000.000 = 3.500.000,00
    //   FUNDEF: contribution c (49000000000) 450.000,00, received t 500.000,00: gain 50.000,00;
    //   return on FUNDEF deposits 1.000,00; TransfMultiRR = 501.000,00.
    receita("41113050000", "300000,00");
    receita("41112020000", "200000,00");
    receita("41721010200", "1000000,00");
    receita("49721010200", "150000,00");
    receita("41722010100", "2000000,00");
    receita("49722010100", "300000,00");
    receita("490000000001", "450000,00");
    receita("41724010000", "500000,00");
    receita("41325010200", "1000,00");
    // Expenses (DL):
    //   class P 361: salaries 400.000 + other 100.000 → DespEnsFundDL 500.000,00
    //   class E 365: salaries 150.000 → DespEducInfantilDL 150.000,00
    //   → DespVincRecResultImpDL 650.000,00
    //   FUNDEF 361: salaries 330.000, retirements 10.000, pensions 5.000, other 100.000:
    //   T = 445.000; teachers = personnel 345.000 − 10.000 − 5.000 = 330.000 = PagtoMagisterioDL;
    //   OutrasDespEnsFundDL = 445.000 − 330.000 = 115.000; DespVincFUNDEFDL = 445.000,00.
    despesa(3, Vencimentos, "400000,00");
    despesa(3, Outras, "100000,00");
    despesa(4, Vencimentos, "150000,00");
    despesa(7, Vencimentos, "330000,00");
    despesa(7, Aposentadorias, "10000,00");
    despesa(7, Pensoes, "5000,00");
    despesa(7, Outras, "100000,00");
    // Supplementary: class P restos a pagar without funds 20.000,00 and compensation 5.000,00;
    // class F surplus of the previous year 3.000,00.
    d.informacao(d.pasta(20), 1, 2, 1, QStringLiteral("20000,00"));
    d.informacao(d.pasta(20), 5, 1, 1, QStringLiteral("5000,00"));
    d.informacao(d.pasta(23), 6, 1, 1, QStringLiteral("3000,00"));

    EXPECT_EQ(exato(IdValor::ReceitaResultImpostosRR), QStringLiteral("3500000"));
    EXPECT_EQ(exato(IdValor::GanhoFundef), QStringLiteral("50000"));
    EXPECT_EQ(exato(IdValor::PerdaFundef), QStringLiteral("0"));
    EXPECT_EQ(exato(IdValor::DespVincRecResultImpDL), QStringLiteral("650000"));
    EXPECT_EQ(exato(IdValor::PagtoMagisterioDL), QStringLiteral("330000"));
    EXPECT_EQ(exato(IdValor::DespVincFUNDEFDL), QStringLiteral("445000"));
    // TotalDeducoes = ParcelaAplicada (50.000 + 0) + restos 20.000 + surplus 3.000 = 73.000;
    // TotalLimConst = 650.000 + 445.000 + 0 − 73.000 = 1.022.000,00.
    EXPECT_EQ(exato(IdValor::TotalDeducoes), QStringLiteral("73000"));
    EXPECT_EQ(exato(IdValor::TotalLimConst), QStringLiteral("1022000"));
    // 25 %: (1.022.000 − 5.000) / 3.500.000 × 100 = 1017/35 = 29,0571428571...: complies.
    EXPECT_EQ(valor(IdValor::Minimo25MDE), 29.057142857142857);
    EXPECT_EQ(exato(IdValor::Minimo25MDE), QStringLiteral("29.05714285"));
    // 60 % of MDE: [(500.000 + 445.000 + 0) − (50.000 + 20.000 + 3.000 + 5.000 + 0)] /
    // (3.500.000 × 0,25) × 100 = 867.000 / 875.000 × 100 = 3468/35 = 99,0857142857...
    EXPECT_EQ(valor(IdValor::Minimo60MDE), 99.08571428571429);
    // 60 % of FUNDEF: 330.000 / 501.000 × 100 = 11000/167 = 65,8682634730...: complies.
    EXPECT_EQ(valor(IdValor::Minimo60Fundef), 65.86826347305389);
    EXPECT_EQ(valor(IdValor::Indicador_3_6), 65.86826347305389);
    // The other FUNDEF expenses: 115.000 / TotalReceitasFUNDEF 501.000 × 100 = 11500/501.
    EXPECT_EQ(valor(IdValor::PorcDemaisFUNDEF), 22.954091816367267);

    // The same municipality losing in FUNDEF: received only 400.000,00, so the loss
    // c − t = 50.000 counts as applied and there is no gain to deduct:
    // TotalLimConst = 650.000 + 445.000 + 50.000 − (0 + 20.000 + 3.000) = 1.122.000,00 and the
    // limit is (1.122.000 − 5.000) / 3.500.000 × 100 = 1117/35 = 31,9142857142...
    receita("41724010000", "400000,00");
    valores.reinicia();
    EXPECT_EQ(exato(IdValor::PerdaFundef), QStringLiteral("50000"));
    EXPECT_EQ(exato(IdValor::ParcelaAplicada), QStringLiteral("0"));
    EXPECT_EQ(exato(IdValor::TotalLimConst), QStringLiteral("1122000"));
    EXPECT_EQ(valor(IdValor::Minimo25MDE), 31.914285714285715);
}

TEST_F(Limites, Exatamente25PorCentoNaoViram24Virgula99) {
    // Revenue 1.897.516,36; MDE of 218.199,72 (class P) + 58.246,72 (class E) + 197.932,65
    // (class I, subfunction 122) = 474.379,09, exactly a quarter. Added in doubles the three give
    // 474379.08999999997 and the ratio 24.999999999999996, printed as 24,99 %: a municipality
    // that complies would be told it does not.
    receita("41113050000", "1897516,36");
    despesa(3, Outras, "218199,72");
    despesa(4, Outras, "58246,72");
    despesa(19, Outras, "197932,65");
    EXPECT_LT((218199.72 + 58246.72 + 197932.65) / 1897516.36 * 100, 25.0);
    EXPECT_EQ(exato(IdValor::TotalLimConst), QStringLiteral("474379.09"));
    EXPECT_EQ(valor(IdValor::Minimo25MDE), 25.0);
    EXPECT_EQ(exato(IdValor::Minimo25MDE), QStringLiteral("25"));
    const std::vector<LugarIndicador> tabela = TabelaIndicadores(valores);
    EXPECT_EQ(IndicadorTruncado(*LocalizaIndicador(tabela, u"4.2")), 25.0);
}

TEST_F(Limites, Exatamente60PorCentoDoMDE) {
    // Revenue 1.080.596,60; primary education 162.089,49, which is 60 % of 25 % of it. In
    // doubles 162089.49 / (1080596.6 × 0.25) × 100 gives 59.999999999999986.
    receita("41113050000", "1080596,60");
    despesa(3, Outras, "162089,49");
    EXPECT_LT(162089.49 / (1080596.60 * 0.25) * 100, 60.0);
    EXPECT_EQ(valor(IdValor::Minimo60MDE), 60.0);
    EXPECT_EQ(exato(IdValor::Minimo60MDE), QStringLiteral("60"));
}

TEST_F(Limites, SemReceitaOsLimitesSaoZero) {
    // Expenses without any revenue: the divisor is 0 and so is every limit (no error).
    despesa(3, Outras, "1000,00");
    despesa(7, Vencimentos, "1000,00");
    EXPECT_EQ(valor(IdValor::Minimo25MDE), 0.0);
    EXPECT_EQ(valor(IdValor::Minimo60MDE), 0.0);
    EXPECT_EQ(valor(IdValor::Minimo60Fundef), 0.0);
    EXPECT_EQ(valor(IdValor::PorcDemaisFUNDEF), 0.0);
}
