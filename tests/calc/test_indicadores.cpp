// The indicator table, the debug text and the listing of every value for tavro-cli.

#include "DeclaracaoCalculo.h"

#include "calc/Indicadores.h"
#include "calc/TextoCompleto.h"
#include "calc/ValoresCalculados.h"
#include "cli/ComandosValores.h"
#include "model/Pasta.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace tavro;
using teste::DeclaracaoCalculo;

namespace {

// The engine copies the municipality data when it is created, so after the declaration is
// filled.
class Indicadores : public ::testing::Test {
protected:
    // Returning d lets the fill run inside the initializer of valores; this relies on d being
    // declared above valores, since members are built in declaration order.
    static DeclaracaoCalculo& Preenchida(DeclaracaoCalculo& d) {
        d.preencheCompleta();
        return d;
    }
    DeclaracaoCalculo d;
    TValoresCalculados valores{Preenchida(d).arvore(), d.fonte()};
};

}  // namespace

TEST_F(Indicadores, QuarentaEDoisLugares) {
    const std::vector<LugarIndicador> t = TabelaIndicadores(valores);
    ASSERT_EQ(t.size(), 42u);
    // Only 26 of the 42 entries are given; the rest are null pointers, which the loop reads as an
    // empty code, so places 27 to 42 must be blank and hold 0.
    const char* codigos[42] = {"1.1", "1.2", "1.3", "1.4", "1.5", "2.1", "2.2", "2.3", "2.4",
                               "2.5", "2.6", "2.7", "2.8", "2.9", "3.0", "3.1", "3.2", "3.3",
                               "3.4", "3.5", "3.6", "3.7", "",    "4.2", "",    "4.4"};
    for (size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].codigo, QString::fromLatin1(codigos[i] ? codigos[i] : "")) << i + 1;
        if (t[i].codigo.isEmpty()) {
            EXPECT_EQ(t[i].valor, 0.0) << i + 1;
        }
    }
    // Spot checks that places take their values by id: place 21 (code 3.6) holds Minimo60Fundef
    // and place 24 (code 4.2) holds Minimo25MDE.
    EXPECT_EQ(t[0].valor, valores.valor(IdValor::Indicador_1_1));
    EXPECT_EQ(t[20].valor, valores.valor(IdValor::Minimo60Fundef));
    EXPECT_EQ(t[23].valor, valores.valor(IdValor::Minimo25MDE));
    EXPECT_EQ(t[25].valor, valores.valor(IdValor::Indicador_4_4));
}

TEST_F(Indicadores, LocalizaPeloCodigoDoIndicador) {
    const std::vector<LugarIndicador> t = TabelaIndicadores(valores);
    // 4.1 and 4.3 have no place: the report prints no amount for them.
    EXPECT_EQ(LocalizaIndicador(t, u"4.1"), nullptr);
    EXPECT_EQ(LocalizaIndicador(t, u"4.3"), nullptr);
    // Blank places exist in the table, yet an empty code finds none of them, so a lookup never
    // lands on a blank place.
    EXPECT_EQ(LocalizaIndicador(t, u""), nullptr);
    ASSERT_NE(LocalizaIndicador(t, u"4.2"), nullptr);
    // 68,2204140627... is printed cut to 68,22; 14,004 to 14,00.
    EXPECT_EQ(IndicadorTruncado(*LocalizaIndicador(t, u"4.2")), 68.22);
    EXPECT_EQ(IndicadorTruncado(*LocalizaIndicador(t, u"2.7")), 14.0);
}

TEST_F(Indicadores, ATabelaReiniciaOsValores) {
    // 2.4 = DespAlimentacaoDL 800 / DespTotalConsolDL 40.000 = 2 %; with the school meals at
    // 1.600,00 it is 4 % once the table is filled again, even though 2.4 was read before.
    EXPECT_EQ(valores.valor(IdValor::Indicador_2_4), 2.0);
    d.digita(d.pasta(5), QStringLiteral("339000000001"), QStringLiteral("DL"),
             QStringLiteral("1600,00"));
    // Typing alone does not change what valores returns; the old 2 stays until the table is built
    // again.
    EXPECT_EQ(valores.valor(IdValor::Indicador_2_4), 2.0);
    EXPECT_EQ(LocalizaIndicador(TabelaIndicadores(valores), u"2.4")->valor, 4.0);
}

TEST_F(Indicadores, TextoDeDepuracao) {
    const QString texto = TextoDepuracaoIndicadores(valores);
    // The fixture's source reports one consolidation once the debug text has been built.
    EXPECT_EQ(d.fonte().consolidacoes, 1);
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    ASSERT_EQ(linhas.size(), 43);  // 42 lines, each ended by a line break
    // The debug text uses "," as decimal separator and full precision, with no truncation: 1.1
    // keeps every digit of its double.
    EXPECT_EQ(linhas[0], QStringLiteral("1.1 = 11,618804920913885"));
    EXPECT_EQ(linhas[5], QStringLiteral("2.1 = 3,92"));
    EXPECT_EQ(linhas[12], QStringLiteral("2.8 = 0"));
    EXPECT_EQ(linhas[22], QStringLiteral(" = 0"));
    EXPECT_EQ(linhas[23], QStringLiteral("4.2 = 68,22041406276442"));
    EXPECT_EQ(linhas[41], QStringLiteral(" = 0"));
    EXPECT_TRUE(linhas[42].isEmpty());
}

TEST_F(Indicadores, ImprimeTodosOsValores) {
    QString saida;
    QTextStream fluxo(&saida);
    // The output is QuantidadeValores catalogue lines followed by the 42 indicator lines; each
    // ends in a line break, so split leaves one empty trailing element, which takeLast removes and
    // checks.
    EXPECT_EQ(cli::ImprimeValores(valores, fluxo), 0);
    QStringList linhas = saida.split(QLatin1Char('\n'));
    ASSERT_EQ(linhas.takeLast(), QString());
    ASSERT_EQ(linhas.size(), QuantidadeValores + 42);
    // Catalogue order, "." as decimal separator whatever the locale, shortest exact text.
    EXPECT_EQ(linhas[0], QStringLiteral("Imposto41112020000PA=1000"));
    EXPECT_TRUE(linhas.contains(QStringLiteral("ReceitaImpostosRR=12212.2")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("AplicarProfFUNDEF=4088.004")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Minimo25MDE=68.22041406276442")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("PerdaFundef=0")));
    // The last catalogue entry is Indicador_4_4; the indicator lines that follow count from 1 and
    // put the code after a space, so a blank place prints as "Indicador[23] =0".
    EXPECT_EQ(linhas[QuantidadeValores - 1], QStringLiteral("Indicador_4_4=2.5925925925925926"));
    EXPECT_EQ(linhas[QuantidadeValores], QStringLiteral("Indicador[1] 1.1=11.618804920913885"));
    EXPECT_EQ(linhas[QuantidadeValores + 22], QStringLiteral("Indicador[23] =0"));
    EXPECT_EQ(linhas[QuantidadeValores + 23],
              QStringLiteral("Indicador[24] 4.2=68.22041406276442"));
    EXPECT_EQ(linhas.last(), QStringLiteral("Indicador[42] =0"));
    // Every catalogue line must be a plain name, "=", an optional minus sign and digits with an
    // optional "." fraction: no exponent and no ",".
    const QRegularExpression formaValor(QStringLiteral("^[A-Za-z0-9_]+=-?[0-9]+(\\.[0-9]+)?$"));
    for (int i = 0; i < QuantidadeValores; ++i) {
        EXPECT_TRUE(formaValor.match(linhas[i]).hasMatch()) << linhas[i].toStdString();
    }
}

TEST(TextoCompleto, MenorTextoExatoSemExpoente) {
    // The shortest text that reads back to the same double, so binary error shows
    // (0.30000000000000004) while 0.3 stays short; large and small values are written out without
    // an exponent, -0.0 prints as "0", and the second argument replaces ".".
    EXPECT_EQ(TextoCompleto(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
    EXPECT_EQ(TextoCompleto(0.3), QStringLiteral("0.3"));
    EXPECT_EQ(TextoCompleto(1e20), QStringLiteral("100000000000000000000"));
    EXPECT_EQ(TextoCompleto(1e-7), QStringLiteral("0.0000001"));
    EXPECT_EQ(TextoCompleto(-0.0), QStringLiteral("0"));
    EXPECT_EQ(TextoCompleto(-12.5), QStringLiteral("-12.5"));
    EXPECT_EQ(TextoCompleto(1234.5, QLatin1Char(',')), QStringLiteral("1234,5"));
}
