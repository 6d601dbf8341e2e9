// The indicators report, the letters, the education-function demonstrative, the summary table
// and the supplementary information, built from the fixture declaration as their menu entries
// build them: stored page models, and the printed figures against the calculated values and
// against the sums of the printed cells.

#include "DeclaracaoRelatorios.h"
#include "ModeloEsperado.h"
#include "QuadroImpresso.h"

#include "base/Numeros.h"
#include "calc/DecimalExato.h"
#include "calc/Indicadores.h"
#include "calc/ValoresCalculados.h"
#include "declaration/FonteCalculoDeclaracao.h"
#include "model/Pasta.h"
#include "model/QuadroResumo.h"
#include "reports/FormatoValores.h"
#include "reports/RegistroRelatorios.h"
#include "reports/RelQuadroResumo.h"

#include "support/ImpressaoQt.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace tavro {
namespace {

using teste::DeclaracaoRelatorios;

// Builds a report the way its menu entry builds it: finds the registered definition by name, wraps
// the fixture declaration in a report context, assembles the report and runs it. An unregistered
// name records a non-fatal failure and returns an empty page model, so the calling test goes on
// and fails on its own comparisons.
ModeloPaginas Executa(const QString& nome) {
    const DefinicaoRelatorio* definicao = ProcuraRelatorio(nome);
    if (definicao == nullptr) {
        ADD_FAILURE() << nome.toStdString() << " não registrado";
        return {};
    }
    ContextoRelatorio contexto{DeclaracaoRelatorios()};
    return definicao->monta(contexto)->executa();
}

// One parametrized case is created per name; these are the same eight names the menu-entry map
// below checks.
const char* const Nomes[] = {
    "indicadores",           "carta-prefeito",
    "carta-secretario",      "carta-conselho-educacao",
    "carta-conselho-fundef", "demonstrativo-educacao",
    "quadro-resumo",         "complementares",
};

class RelatoriosDaDeclaracao : public ::testing::TestWithParam<const char*> {};

// The page model is turned into text and checked against the stored model for this report name, so
// any change in layout or figures shows up as a text difference.
TEST_P(RelatoriosDaDeclaracao, ProduzemOModeloDePaginasEsperado) {
    const QString nome = QString::fromLatin1(GetParam());
    const QString atual = TextoModelo(Executa(nome));
    EXPECT_EQ(atual, teste::ComparaModelo(nome, atual));
    // Built again from the same declaration, the report is the same.
    EXPECT_EQ(TextoModelo(Executa(nome)), atual);
}

// Test names may hold only letters, digits and underscores, so hyphens become underscores, e.g.
// "carta-conselho-fundef" becomes "carta_conselho_fundef".
INSTANTIATE_TEST_SUITE_P(Relatorios, RelatoriosDaDeclaracao, ::testing::ValuesIn(Nomes),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string nome = info.param;
                             std::replace(nome.begin(), nome.end(), '-', '_');
                             return nome;
                         });

TEST(RelatoriosDaDeclaracao, ListaDoProgramaTemCadaRelatorioComSuaEntradaDeMenu) {
    const std::map<QString, QString> acoes = {
        {"indicadores", "relIndicadores"},
        {"carta-prefeito", "relCartaPrefeito"},
        {"carta-secretario", "relCartaSecretario"},
        {"carta-conselho-educacao", "relCartaConselhoMunicipal"},
        {"carta-conselho-fundef", "relCartaConselhoFundef"},
        {"demonstrativo-educacao", "relDemonstrativoFuncao"},
        {"quadro-resumo", "relQuadroResumo"},
        {"complementares", "relInformacoesComplementares"},
    };
    // The lookup is asserted first so that a missing report stops here instead of comparing
    // against a null definition; the action must then resolve to that very definition, not to an
    // equal copy.
    for (const auto& [nome, acao] : acoes) {
        const DefinicaoRelatorio* definicao = ProcuraRelatorio(nome);
        ASSERT_NE(definicao, nullptr) << nome.toStdString();
        EXPECT_EQ(RelatorioDaAcao(acao), definicao) << nome.toStdString();
    }
}

// A fresh engine over the fixture, as a reader independent of the reports.
class ValoresDaDeclaracao : public ::testing::Test {
protected:
    // fonte_ is declared before valores_, so it is built first and is ready when Prepara receives
    // it; swapping the two field declarations would hand Prepara an unbuilt source.
    ValoresDaDeclaracao()
        : fonte_(DeclaracaoRelatorios()),
          valores_(TValoresCalculados::Prepara(DeclaracaoRelatorios().arvore(), fonte_)) {}

    double valor(IdValor id) { return valores_->valor(id); }

    FonteCalculoDeclaracao fonte_;
    std::unique_ptr<TValoresCalculados> valores_;
};

// Percentages cut to hundredths without trailing zeros; amounts rounded to cents.
QString Percentual(double v) {
    // Truncates toward zero at hundredths, then trims. For 12.349: 1234.9 truncates to 1234,
    // giving "12.34". For 25.5 the text "25.50" loses its trailing zero and becomes "25.5". For
    // 30, "30.00" is trimmed to "30.".
    QString t = QString::number(std::trunc(v * 100) / 100, 'f', 2);
    while (t.endsWith(QLatin1Char('0'))) {
        t.chop(1);
    }
    // Removes the point left behind when every decimal was zero, so "30." becomes "30".
    if (t.endsWith(QLatin1Char('.'))) {
        t.chop(1);
    }
    // The letters write the decimal separator as a comma.
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

TEST_F(ValoresDaDeclaracao, CartasCitamOsValoresCalculados) {
    // Percentages go through Percentual, which truncates; amounts go through FormataNumero with
    // the "#,##0.00" pattern. Each phrase keeps its surrounding words so a figure is matched only
    // in its own sentence.
    const QStringList esperados = {
        QStringLiteral("representaram ") + Percentual(valor(IdValor::Minimo25MDE)) +
            QStringLiteral("% dos"),
        QStringLiteral("representaram ") + Percentual(valor(IdValor::Indicador_3_6)) +
            QStringLiteral("% da receita do FUNDEF"),
        QStringLiteral("representaram ") + Percentual(valor(IdValor::Indicador_3_7)) +
            QStringLiteral("% da receita vinculada"),
        QStringLiteral("ensino fundamental foi de R$") +
            FormataNumero(valor(IdValor::Indicador_2_5), QStringLiteral("#,##0.00")) +
            QLatin1Char(';'),
        QStringLiteral("educação infantil foi de R$") +
            FormataNumero(valor(IdValor::Indicador_2_9), QStringLiteral("#,##0.00")) +
            QLatin1Char('.'),
    };
    // All four letters must quote every one of the five figures.
    for (const char* carta : {"carta-prefeito", "carta-secretario", "carta-conselho-educacao",
                              "carta-conselho-fundef"}) {
        // The wrapped lines joined again: a sentence may be cut anywhere between words.
        const QString texto =
            teste::TextosModelo(Executa(QString::fromLatin1(carta))).replace('\n', ' ');
        for (const QString& esperado : esperados) {
            EXPECT_TRUE(texto.contains(esperado)) << carta << ": " << esperado.toStdString();
        }
    }
}

TEST_F(ValoresDaDeclaracao, IndicadoresMostramOValorCalculadoDeCadaCodigo) {
    const std::vector<LugarIndicador> tabela = TabelaIndicadores(*valores_);
    const ModeloPaginas modelo = Executa(QStringLiteral("indicadores"));
    // The code and value of each detail row share its line.
    std::map<std::pair<int, int>, QStringList> linhas;
    for (const PaginaRelatorio& pagina : modelo.paginas) {
        for (const ItemPagina& item : pagina.itens) {
            if (item.tipo == ItemPagina::Tipo::Texto) {
                linhas[{pagina.numero, item.y}] << item.texto;
            }
        }
    }
    int conferidos = 0;
    for (const auto& [posicao, textos] : linhas) {
        // The first text of a line is looked up as an indicator code. Lines whose first text
        // matches no code, or that hold fewer than three texts, are not detail rows and are
        // skipped.
        const LugarIndicador* lugar = LocalizaIndicador(tabela, textos.first());
        if (lugar == nullptr || textos.size() < 3) {
            continue;
        }
        // The value is truncated, not rounded, before formatting. It is accepted either as a
        // percentage with a " %" suffix or as an amount with an "R$ " prefix.
        const QString numero = FormataNumero(IndicadorTruncado(*lugar), QStringLiteral("#,##0.00"));
        EXPECT_TRUE(textos.last() == numero + QStringLiteral(" %") ||
                    textos.last() == QStringLiteral("R$ ") + numero)
            << textos.join(QLatin1Char('|')).toStdString();
        ++conferidos;
    }
    EXPECT_EQ(conferidos, 24);  // every code of the table; 4.1 and 4.3 have no value
}

TEST(QuadroResumoDaDeclaracao, TotaisSaoASomaDasCelulasImpressas) {
    const std::vector<teste::ColunaImpressa> colunas =
        teste::ColunasImpressas(Executa(QStringLiteral("quadro-resumo")));
    // One printed column per summary-table row, plus the "Total" column.
    ASSERT_EQ(colunas.size(), LinhasQuadroResumo(DeclaracaoRelatorios().arvore()).size() + 1);
    const teste::ColunaImpressa& total = colunas.back();
    ASSERT_EQ(total.titulo, QStringLiteral("Total"));
    // DecimalExato sums the printed cells exactly, so the equality check is not thrown off by
    // binary rounding. Every column except "Total" must have 13 cells before it is added in.
    for (int r = 0; r < LinhasQuadroResumoRelatorio; ++r) {
        DecimalExato soma;
        for (size_t c = 0; c + 1 < colunas.size(); ++c) {
            ASSERT_EQ(colunas[c].celulas.size(), 13u) << colunas[c].titulo.toStdString();
            soma += teste::NumeroImpresso(colunas[c].celulas[static_cast<size_t>(r)]);
        }
        EXPECT_EQ(teste::NumeroImpresso(total.celulas[static_cast<size_t>(r)]), soma)
            << TitulosQuadroResumo()[static_cast<size_t>(r)].toStdString();
    }
    // "Total Geral" of every column, "Total" included, is the sum of its six group rows.
    for (const teste::ColunaImpressa& coluna : colunas) {
        DecimalExato grupos;
        // Rows 0, 1, 2, 6, 9 and 10 are the group rows whose sum is compared with row 11.
        for (int r : {0, 1, 2, 6, 9, 10}) {
            grupos += teste::NumeroImpresso(coluna.celulas[static_cast<size_t>(r)]);
        }
        EXPECT_EQ(teste::NumeroImpresso(coluna.celulas[11]), grupos) << coluna.titulo.toStdString();
    }
}

}  // namespace
}  // namespace tavro
