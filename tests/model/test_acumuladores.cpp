// Accumulator rows: loading, refusals, lookups and the recompute with its rounding.

#include "MetadadosTeste.h"

#include "base/Excecao.h"
#include "base/Numeros.h"
#include "model/Centavos.h"
#include "model/Pasta.h"

#include "support/InteracaoRoteirizada.h"

#include <gtest/gtest.h>

#include <random>

using namespace tavro;
using teste::InteracaoRoteirizada;

namespace {

std::unique_ptr<TPasta> PastaReceitas(TdtmClassesCDS& md) {
    teste::PreencheMetadados(md);
    auto p = std::make_unique<TPasta>();
    p->defineAno(2006);
    p->definePeriodo(6);
    p->defineCodigo(1);
    p->defineTipoPasta(QStringLiteral("E"));
    InteracaoRoteirizada roteiro;
    roteiro.esperaMensagem(Icone::Erro, QStringLiteral("Este acumulador já existe na pasta!"));
    p->carrega(md);
    return p;
}

// Accumulators of folder 1 after loading.
enum { TotalReceita, SemTermos, TotalA, TotalB };

}  // namespace

TEST(Acumuladores, CarregaRecusaNomeRepetidoEAchaOUltimoCodigo) {
    TdtmClassesCDS md;
    auto p = PastaReceitas(md);
    const TListaAcumulador& a = p->acumuladores();
    ASSERT_EQ(a.quantidade(), 4);
    EXPECT_EQ(a.acumulador(TotalReceita)->nome(), QStringLiteral("TOTAL DA RECEITA"));
    EXPECT_EQ(a.acumulador(SemTermos)->nome(), QStringLiteral("SEM TERMOS"));
    EXPECT_EQ(a.localizaPorCodigo(4), TotalB);  // two carry code 4: the later one
    EXPECT_EQ(a.localizaPorCodigo(6), -1);      // refused
    EXPECT_FALSE(a.alterada());
    // Terms keep their order and operator; blank and "+" add, only "-" subtracts.
    const TListaItemFormula& f = a.acumulador(TotalReceita)->formula();
    ASSERT_EQ(f.quantidade(), 3);
    EXPECT_EQ(f.termo(1)->sinal(), -1);
    EXPECT_EQ(f.termo(2)->sinal(), 1);
    EXPECT_EQ(a.acumulador(TotalA)->formula().termo(0)->sinal(), 1);
    EXPECT_EQ(f.localizaPorCodigoItem(6), 1);
}

TEST(Acumuladores, SomaComSinaisIgnoraItemAusenteEArredondaACadaTermo) {
    TdtmClassesCDS md;
    auto p = PastaReceitas(md);
    // Before any recompute the cells read "0".
    EXPECT_EQ(p->celulaAcumuladorTexto(0, SemTermos), QStringLiteral("0"));
    EXPECT_EQ(p->celulaAcumuladorTexto(2, TotalReceita), QStringLiteral("0"));

    // TOTAL DA RECEITA = +item 1 - item 6 + item 99 (not in the folder), over two columns.
    p->defineCelula(0, 3, QStringLiteral("1.000,10"), true);
    p->defineCelula(0, 5, QStringLiteral("250,35"), true);
    p->defineCelula(1, 4, QStringLiteral("10,00"), true);
    p->defineCelula(1, 5, QStringLiteral("12,50"), true);
    EXPECT_EQ(p->celulaAcumuladorTexto(0, TotalReceita), QStringLiteral("749,75"));
    EXPECT_EQ(p->celulaAcumuladorTexto(1, TotalReceita), QStringLiteral("-2,50"));
    EXPECT_DOUBLE_EQ(p->celulaAcumulador(1, TotalReceita), -2.5);
    // No terms: 0,00 in every column once recomputed.
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(p->celulaAcumuladorTexto(c, SemTermos), QStringLiteral("0,00"));
    }
    // Both "TOTAL A" and "TOTAL B" read the terms of code 4.
    p->defineCelula(2, 6, QStringLiteral("100"), true);
    p->defineCelula(2, 7, QStringLiteral("40"), true);
    EXPECT_EQ(p->celulaAcumuladorTexto(2, TotalA), QStringLiteral("60,00"));
    EXPECT_EQ(p->celulaAcumuladorTexto(2, TotalB), QStringLiteral("60,00"));

    // Rounded after each term: 0,004 rounds to 0,00 before the next one is added.
    p->defineCelula(0, 6, QStringLiteral("0,004"), false);
    p->defineCelula(0, 7, QStringLiteral("-0,004"), false);
    p->recalculaAcumuladores();
    EXPECT_EQ(p->celulaAcumuladorTexto(0, TotalA), QStringLiteral("0,00"));
    // 0,006 rounds to 0,01 and 0,01 + 0,006 to 0,02 (0,012 rounded once would be 0,01).
    p->defineCelula(0, 6, QStringLiteral("0,006"), false);
    p->defineCelula(0, 7, QStringLiteral("-0,006"), false);
    p->recalculaAcumuladores();
    EXPECT_EQ(p->celulaAcumuladorTexto(0, TotalA), QStringLiteral("0,02"));
}

TEST(Acumuladores, RecalculoDeUmaColunaIgualAoCompleto) {
    // After writes outside the edit procedure, the next edit recomputes every column.
    TdtmClassesCDS md;
    auto p = PastaReceitas(md);
    p->defineCelula(0, 5, QStringLiteral("3,00"), true);
    p->defineCelula(1, 5, QStringLiteral("7,00"), false);  // consolidation-like write
    p->defineCelula(0, 3, QStringLiteral("1,00"), true);
    EXPECT_EQ(p->celulaAcumuladorTexto(1, TotalReceita), QStringLiteral("-7,00"));
    // Texts typed in one column and processed in another still leave every column right.
    p->escreveGrade(1 + 2, 1 + 5, QStringLiteral("4,00"));
    p->escreveGrade(1 + 1, 1 + 5, QStringLiteral("9,00"));
    p->procedimentoEdicao(1 + 1, 1 + 5);
    EXPECT_EQ(p->celulaAcumuladorTexto(2, TotalReceita), QStringLiteral("-4,00"));
    EXPECT_EQ(p->celulaAcumuladorTexto(1, TotalReceita), QStringLiteral("-9,00"));
}

TEST(Acumuladores, RecusasECopia) {
    InteracaoRoteirizada roteiro;
    roteiro.esperaMensagem(Icone::Erro, QStringLiteral("Este acumulador já existe na pasta!"))
        .esperaMensagem(Icone::Erro,
                        QStringLiteral("Este item já existe na fórmula do acumulador!"));
    TListaAcumulador lista;
    EXPECT_EQ(lista.adiciona(std::make_unique<TAcumulador>(4, QStringLiteral(" Total "))), 0);
    EXPECT_EQ(lista.adiciona(std::make_unique<TAcumulador>(5, QStringLiteral("TOTAL"))), -1);
    TAcumulador& total = *lista.acumulador(0);
    EXPECT_EQ(total.nome(), QStringLiteral("Total"));
    EXPECT_TRUE(lista.alterada());
    lista.limpaAlterada();
    EXPECT_EQ(total.formula().adiciona(std::make_unique<TItemFormula>(7, QLatin1Char('+'))), 0);
    EXPECT_TRUE(lista.alterada());
    EXPECT_EQ(total.formula().adiciona(std::make_unique<TItemFormula>(7, QLatin1Char('-'))), -1);
    total.formula().adiciona(std::make_unique<TItemFormula>(8, QLatin1Char('-')));

    // A rename frees the old name and takes the new one.
    lista.limpaAlterada();
    total.defineNome(QStringLiteral("Geral"));
    EXPECT_TRUE(lista.alterada());
    EXPECT_EQ(lista.adiciona(std::make_unique<TAcumulador>(5, QStringLiteral("total"))), 1);

    auto copia = total.copia();
    EXPECT_EQ(copia->codigo(), 4);
    EXPECT_EQ(copia->nome(), QStringLiteral("Geral"));
    ASSERT_EQ(copia->formula().quantidade(), 2);
    EXPECT_EQ(copia->formula().termo(1)->codigoItem(), 8);
    EXPECT_EQ(copia->formula().termo(1)->operador(), QLatin1Char('-'));
    EXPECT_EQ(copia->lista(), nullptr);
}

TEST(Acumuladores, ArredondaCentavosComoTextoIdaEVolta) {
    std::mt19937_64 gerador(20060);
    std::uniform_real_distribution<double> amplo(-1e12, 1e12);
    std::uniform_int_distribution<std::int64_t> milesimos(-10'000'000, 10'000'000);
    const QString mascara = QStringLiteral("0.00");
    auto confere = [&](double v) {
        EXPECT_EQ(ArredondaCentavos(v), ValorDeTexto(FormataNumero(v, mascara))) << v;
    };
    for (int i = 0; i < 20000; ++i) {
        confere(amplo(gerador));
        confere(static_cast<double>(milesimos(gerador)) / 1000.0);  // the halfway cases
    }
    for (double v : {0.0, -0.0, 0.005, -0.005, 0.015, 2.675, 1e15, -3e14, 0.004999999}) {
        confere(v);
    }
}

TEST(Acumuladores, ConversoesRapidasIguaisAsGerais) {
    std::mt19937_64 gerador(2006);
    std::uniform_int_distribution<std::int64_t> inteiros(-999'999'999'999'999, 999'999'999'999'999);
    std::uniform_int_distribution<int> casas(0, 4);
    for (int i = 0; i < 20000; ++i) {
        const std::int64_t n = inteiros(gerador) >> casas(gerador) * 8;
        const int k = casas(gerador);
        QString t = QString::number(n < 0 ? -n : n).rightJustified(k + 1, QLatin1Char('0'));
        if (k > 0) {
            t.insert(t.size() - k, QLatin1Char(','));
        }
        if (n < 0) {
            t.prepend(QLatin1Char('-'));
        }
        EXPECT_EQ(ValorCelula(t), ValorDeTexto(t)) << t.toStdString();
        const std::int64_t c = n / 1000;
        EXPECT_EQ(TextoCentavos(c),
                  FormataNumero(static_cast<double>(c) / 100.0, QStringLiteral("0.00")))
            << c;
    }
    // Other forms go to the general reader, which also refuses what is not a number.
    for (const char* t : {"", " 5", "1.234,5", "+3", ",5", "1e3", "12345678901234567,1"}) {
        EXPECT_EQ(ValorCelula(QString::fromLatin1(t)), ValorDeTexto(QString::fromLatin1(t))) << t;
    }
    EXPECT_THROW(ValorCelula(QStringLiteral("abc")), EConversao);
    EXPECT_THROW(ValorCelula(QStringLiteral("1,2,3")), EConversao);
    EXPECT_THROW(ValorCelula(QStringLiteral("-")), EConversao);
}
