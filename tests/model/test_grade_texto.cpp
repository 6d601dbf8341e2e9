// The value grid keeps plain amounts as words: whatever is written must read back as the same
// text, and the cents, value and non-zero flag read from a word must be those of that text.

#include "base/ConvencoesLocais.h"
#include "model/Centavos.h"
#include "model/GradeTexto.h"
#include "model/ValorExterno.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace tavro;

namespace {

// Every text of up to `tamanho` characters over an alphabet that covers the plain form and its
// near misses, plus hand-picked ones.
std::vector<QString> Textos(int tamanho) {
    const QString alfabeto = QStringLiteral("0159-,.x");
    std::vector<QString> r{QString()};
    std::vector<QString> nivel{QString()};
    for (int n = 1; n <= tamanho; ++n) {
        std::vector<QString> proximo;
        for (const QString& t : nivel) {
            for (QChar ch : alfabeto) {
                proximo.push_back(t + ch);
            }
        }
        r.insert(r.end(), proximo.begin(), proximo.end());
        nivel = std::move(proximo);
    }
    for (const char* t :
         {"1234,56", "-1234,5", "0,05", "-0,00", "999999999999999", "1234567890123456",
          "99999999999999,9", "9999999999999,99", "-999999999999999", "9999999999999",
          "99999999999999", "-0,5", "0,50", "0000", "1.234,56", "1e5",
          "+5", " 12", "12 ", "      41000000000", "Receita Realizada 2006", "0,001"}) {
        r.push_back(QString::fromLatin1(t));
    }
    return r;
}

bool MesmoDouble(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;  // -0.0 and 0.0 apart
}

}  // namespace

// Each text written into a cell reads back exactly, by every reader, and the readers that skip
// the text agree with the text's own conversions, under either decimal separator.
TEST(GradeTexto, CadaTextoVoltaIgualEComAsMesmasConversoes) {
    for (const auto& conv : {ConvencoesLocais::Brasileiras(), ConvencoesLocais::Inglesas()}) {
        DefineConvencoes(conv);
        GradeTexto g;
        g.redimensiona(2, 1);
        for (const QString& t : Textos(4)) {
            g.defineTexto(1, 0, t);
            const std::string nome = t.toStdString();
            ASSERT_EQ(g.texto(1, 0), t) << nome;
            GradeTexto::Buffer b;
            EXPECT_EQ(g.vista(1, 0, b), t) << nome;
            EXPECT_EQ(g.celula(1, 0).texto(), t) << nome;
            EXPECT_EQ(g.vazia(1, 0), t.isEmpty()) << nome;
            EXPECT_EQ(g.naoZero(1, 0), GradeTexto::NaoZero(t)) << nome;
            for (QChar d : {QLatin1Char(','), QLatin1Char('.'), QLatin1Char('x')}) {
                EXPECT_EQ(g.centavos(1, 0, d), CentavosDeTexto(t, d)) << nome;
            }
            double esperado = 0;
            bool numero = true;
            try {
                esperado = ValorCelula(t);
            } catch (...) {
                numero = false;
            }
            if (numero) {
                EXPECT_TRUE(MesmoDouble(g.valor(1, 0, conv.separadorDecimal), esperado)) << nome;
            }
            // A word holds only what rebuilds exactly.
            if (const GradeTexto::Palavra w = GradeTexto::Compacta(t)) {
                EXPECT_EQ(GradeTexto::TextoPalavra(w), t) << nome;
            }
        }
    }
    DefineConvencoes(ConvencoesLocais::Brasileiras());
}

// Readers that take a word in place of the plain form's check must accept exactly the texts
// that check accepts.
TEST(GradeTexto, PalavraSimplesComoValorSimples) {
    for (const auto& conv : {ConvencoesLocais::Brasileiras(), ConvencoesLocais::Inglesas()}) {
        DefineConvencoes(conv);
        for (const QString& t : Textos(5)) {
            const GradeTexto::Palavra w = GradeTexto::Compacta(t);
            if (w == 0) {
                continue;
            }
            const QByteArray b = t.toLatin1();
            EXPECT_EQ(PalavraSimples(w, conv.separadorDecimal),
                      ValorSimples(b.constData(), b.size(), conv.separadorDecimal))
                << t.toStdString();
        }
    }
    DefineConvencoes(ConvencoesLocais::Brasileiras());
}

TEST(GradeTexto, CentavosEscritosSaoOTextoDeTextoCentavos) {
    for (const auto& conv : {ConvencoesLocais::Brasileiras(), ConvencoesLocais::Inglesas()}) {
        DefineConvencoes(conv);
        GradeTexto g;
        g.redimensiona(1, 1);
        for (const std::int64_t c :
             {std::int64_t{0}, std::int64_t{5}, std::int64_t{-5}, std::int64_t{100},
              std::int64_t{-123456}, std::int64_t{999999999999999}, std::int64_t{-999999999999999},
              std::int64_t{1000000000000000}, std::int64_t{-4000000000000000}}) {
            g.defineCentavos(0, 0, c, conv.separadorDecimal);
            EXPECT_EQ(g.texto(0, 0), TextoCentavos(c)) << c;
            EXPECT_EQ(g.centavos(0, 0, conv.separadorDecimal),
                      CentavosDeTexto(TextoCentavos(c), conv.separadorDecimal))
                << c;
        }
    }
    DefineConvencoes(ConvencoesLocais::Brasileiras());
}

// A file's amount ("," decimal) read into the local convention: the word is that of the text
// the reader would have built, and a thousands separator is no plain amount.
TEST(GradeTexto, PalavraDeBytesDeOutraConvencao) {
    struct Caso {
        const char* bytes;
        QChar decimalCelula;
        const char* texto;  // null: no word
    };
    const Caso casos[] = {
        {"1234,56", QLatin1Char(','), "1234,56"}, {"1234,56", QLatin1Char('.'), "1234.56"},
        {"-0,5", QLatin1Char('.'), "-0.5"},       {"12", QLatin1Char('.'), "12"},
        {"1.234", QLatin1Char(','), nullptr},     {"1.234", QLatin1Char('.'), nullptr},
        {"007", QLatin1Char(','), nullptr},       {"1,234", QLatin1Char('x'), nullptr},
    };
    for (const Caso& c : casos) {
        const GradeTexto::Palavra w = GradeTexto::CompactaBytes(
            c.bytes, static_cast<qsizetype>(std::strlen(c.bytes)), ',', c.decimalCelula);
        if (c.texto == nullptr) {
            EXPECT_EQ(w, 0U) << c.bytes;
        } else {
            EXPECT_EQ(GradeTexto::TextoPalavra(w), QString::fromLatin1(c.texto)) << c.bytes;
        }
    }
}

// Texts kept beside the grid follow their cells through every change of shape, and a slot is
// reused, never shared.
TEST(GradeTexto, TextosSeguemAsCelulas) {
    GradeTexto g;
    g.redimensiona(3, 3);
    auto preenche = [&] {
        for (int l = 0; l < g.linhas(); ++l) {
            for (int c = 0; c < g.colunas(); ++c) {
                g.defineTexto(c, l,
                              (c + l) % 2 ? QStringLiteral("t%1%2").arg(c).arg(l)
                                          : QString::number(c * 10 + l));
            }
        }
    };
    preenche();
    g.insereColuna(1);
    g.insereLinhas(1, 2);
    EXPECT_EQ(g.texto(0, 0), QStringLiteral("0"));
    EXPECT_EQ(g.texto(2, 0), QStringLiteral("t10"));
    EXPECT_EQ(g.texto(3, 4), QStringLiteral("22"));
    EXPECT_TRUE(g.vazia(1, 0) && g.vazia(0, 1) && g.vazia(2, 2));
    g.removeColuna(2);  // t10, t12 go
    g.removeLinhas(1, 2);
    EXPECT_EQ(g.texto(0, 1), QStringLiteral("t01"));
    EXPECT_EQ(g.texto(2, 2), QStringLiteral("22"));
    // Overwriting a text with an amount and back, many times, keeps every other cell.
    for (int i = 0; i < 100; ++i) {
        g.defineTexto(0, 1, i % 2 ? QStringLiteral("7") : QStringLiteral("x%1").arg(i));
        g.defineTexto(2, 1, QStringLiteral("y%1").arg(i));
    }
    EXPECT_EQ(g.texto(0, 1), QStringLiteral("7"));
    EXPECT_EQ(g.texto(2, 1), QStringLiteral("y99"));
    EXPECT_EQ(g.texto(2, 0), QStringLiteral("20"));
    EXPECT_EQ(g.texto(0, 2), QStringLiteral("2"));

    const GradeTexto a = g.area(1, 1);
    ASSERT_EQ(a.colunas(), 2);
    ASSERT_EQ(a.linhas(), 2);
    EXPECT_TRUE(a.mesmoTexto(1, 0, g, 2, 1));
    EXPECT_TRUE(a.mesmoTexto(1, 1, g, 2, 2));
    EXPECT_FALSE(a.mesmoTexto(1, 0, g, 2, 2));
    g.limpaArea(1, 1);
    EXPECT_TRUE(g.vazia(2, 1) && g.vazia(1, 2));
    EXPECT_EQ(g.texto(0, 2), QStringLiteral("2"));
    g.copiaCelula(2, 2, a, 1, 0);
    EXPECT_EQ(g.texto(2, 2), QStringLiteral("y99"));
    g.defineCelula(1, 1, a.celula(1, 1));
    EXPECT_EQ(g.texto(1, 1), QStringLiteral("22"));
    EXPECT_EQ(a.texto(1, 0), QStringLiteral("y99"));  // the copy keeps its own
}
