// Amounts entering a cell from outside typing, and the report of what a read did not keep.

#include "base/ConvencoesLocais.h"
#include "base/Log.h"
#include "model/OcorrenciasLeitura.h"
#include "model/ValorExterno.h"

#include "support/ImpressaoQt.h"

#include <gtest/gtest.h>

using namespace tavro;

TEST(ValorExterno, ArredondaMeioParaLongeDoZeroSemPassarPorBinario) {
    struct Caso {
        const char* texto;   // file convention
        const char* celula;  // nullptr: not an amount
        bool arredondado;
    } casos[] = {
        {"1234,5678", "1234,57", true},
        {"10,125", "10,13", true},  // 10.125 is exact in binary, but 2.675 below is not
        {"2,675", "2,68", true},
        {"-2,675", "-2,68", true},  // away from zero
        {"10,12499", "10,12", true},
        {"0,000009", "0,00", true},  // changes the amount even though it reads as 0
        {"-0,004", "0,00", true},    // no minus zero
        {"-0,005", "-0,01", true},
        {"99,995", "100,00", true},  // the carry reaches the integer part
        {"999999999999,999", "1000000000000,00", true},
        {"12,3400", "12,34", false},  // trailing zeros change nothing
        {"1.234.567,8", "1234567,8", false},
        {"1234,5", "1234,5", false},  // what fits is kept as it stands
        {"007", "007", false},
        {",5", "0,5", false},
        {"5,", "5", false},
        {" \t12,5\r\n", "12,5", false},
        {"", "", false},
        {"   ", "", false},
        {"abc", nullptr, false},
        {"1,2,3", nullptr, false},
        {"1,234.5", nullptr, false},  // grouping after the decimal separator
        {"+5", nullptr, false},
        {"1e3", nullptr, false},
        {"-", nullptr, false},
        {",", nullptr, false},
        {"--5", nullptr, false},
        {"5-", nullptr, false},
        {"1 000", nullptr, false},
        // At most 13 integer digits, as typing allows; leading zeros do not count.
        {"9999999999999,99", "9999999999999,99", false},
        {"0009.999.999.999.999,99", "0009999999999999,99", false},
        {"-9999999999999", "-9999999999999", false},
        {"10000000000000", nullptr, false},
        {"-10.000.000.000.000,00", nullptr, false},
        {"9999999999999,995", nullptr, false},  // the rounding carries into a 14th digit
        {"9223372036854775807", nullptr, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto);
        // The text of the file's element as it comes, and as a text.
        for (const auto& v :
             {LeValorArquivo(k.texto), LeValorArquivo(QString::fromLatin1(k.texto))}) {
            ASSERT_EQ(v.has_value(), k.celula != nullptr);
            if (v) {
                EXPECT_EQ(v->texto, QString::fromLatin1(k.celula));
                EXPECT_EQ(v->arredondado, k.arredondado);
            }
        }
    }
}

TEST(ValorExterno, GrandeDemaisEDistinguidoDoQueNaoEValor) {
    for (const char* texto : {"10000000000000", "-1.000.000.000.000.000", "9999999999999,995"}) {
        EXPECT_TRUE(
            ValorGrandeDemais(QString::fromLatin1(texto), QLatin1Char(','), QLatin1Char('.')))
            << texto;
    }
    for (const char* texto : {"9999999999999", "abc", "1e20", ""}) {
        EXPECT_FALSE(
            ValorGrandeDemais(QString::fromLatin1(texto), QLatin1Char(','), QLatin1Char('.')))
            << texto;
    }
}

TEST(ValorExterno, CelulaNaConvencaoDoUsuario) {
    DefineConvencoes(ConvencoesLocais::Inglesas());
    const auto doArquivo = LeValorArquivo(QStringLiteral("1.234,565"));
    const auto simples = LeValorArquivo("-1234,5");
    const auto deOutraFonte =
        LeValorExterno(QStringLiteral("1,234.565"), QLatin1Char('.'), QLatin1Char(','));
    DefineConvencoes(ConvencoesLocais::Brasileiras());
    ASSERT_TRUE(doArquivo && deOutraFonte && simples);
    EXPECT_EQ(simples->texto, QStringLiteral("-1234.5"));
    EXPECT_EQ(doArquivo->texto, QStringLiteral("1234.57"));
    EXPECT_EQ(deOutraFonte->texto, QStringLiteral("1234.57"));
}

TEST(OcorrenciasLeitura, AvisoContaMostraAsPrimeirasEGravaTodasNoLog) {
    OcorrenciasLeitura vazia;
    EXPECT_EQ(vazia.aviso(QStringLiteral("M1.xml")), QString());

    OcorrenciasLeitura o;
    o.arredondado(QStringLiteral("pasta \"A\""), QStringLiteral("1,005"), QStringLiteral("1,01"));
    EXPECT_TRUE(o.aviso(QStringLiteral("M1.xml"))
                    .startsWith(QStringLiteral(
                        "Na leitura do arquivo \"M1.xml\", 1 valor com mais de duas casas "
                        "decimais foi arredondado:\r\n- pasta \"A\": \"1,005\" arredondado para "
                        "1,01\r\n\r\nTodas as ocorrências foram registradas no log")));
    for (int i = 0; i < 6; ++i) {
        o.descartado(QStringLiteral("lugar %1").arg(i), QStringLiteral("motivo"));
    }
    EXPECT_EQ(o.arredondados(), 1);
    EXPECT_EQ(o.descartados(), 6);
    const QString aviso = o.aviso(QStringLiteral("M1.xml"), 3);
    EXPECT_TRUE(aviso.startsWith(
        QStringLiteral("Na leitura do arquivo \"M1.xml\", 1 valor com mais de duas casas "
                       "decimais foi arredondado e 6 valores ou itens foram descartados:\r\n")))
        << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("- lugar 1: motivo\r\n- e mais 4 ocorrências.")))
        << aviso.toStdString();
    EXPECT_FALSE(aviso.contains(QStringLiteral("lugar 2")));
    EXPECT_TRUE(aviso.contains(ArquivoLog()));
    ASSERT_EQ(o.linhas().size(), 7);
    EXPECT_EQ(o.linhas().last(), QStringLiteral("lugar 5: motivo"));
}
