// The declaration's reports on small inputs built for their edge cases: how figures are
// written, which rows and columns print, where pages break, and what an empty input prints.

#include "ModeloEsperado.h"
#include "QuadroImpresso.h"

#include "calc/DecimalExato.h"
#include "reports/RelCarta.h"
#include "reports/RelDemonstrativoFuncao.h"
#include "reports/RelIndicadores.h"
#include "reports/RelInformacoesComplementares.h"
#include "reports/RelQuadroResumo.h"

#include "support/ImpressaoQt.h"

#include <gtest/gtest.h>

namespace tavro {
namespace {

using teste::TextosModelo;

// The identification shared by these tests; the headers print it as "UF:", "Município:" and
// "Exercício de 2006".
const IdentificacaoRelatorio Goiania{QStringLiteral("Goiás"), QStringLiteral("Goiânia"), 2006};

// Parses decimal text written with a comma, such as "12,349", into an exact decimal, so cases
// avoid binary rounding.
DecimalExato Dec(const char* texto) {
    return DecimalExato::DeTexto(QString::fromLatin1(texto));
}

// The texts of one page, one per line.
QString TextosPagina(const ModeloPaginas& modelo, int pagina) {
    // Copies the one page, numbered from 1, into a model of its own so that TextosModelo reads
    // only that page; at() throws if the page does not exist.
    ModeloPaginas uma;
    uma.paginas.push_back(modelo.paginas.at(static_cast<size_t>(pagina - 1)));
    return TextosModelo(uma);
}

TEST(FigurasDasCartas, PercentuaisCortadosSemZerosEValoresArredondados) {
    struct Caso {
        DecimalExato valor;
        const char* percentual;
        const char* moeda;
    };
    // Percentages are truncated and trimmed, with no thousands separator. Amounts are rounded to
    // cents and grouped. For 12,349: "12,34" against "12,35". For 1234,567: "1234,56" against
    // "1.234,57". For -1,005: truncation gives -1,00, trimmed to "-1", while the amount rounds
    // away from zero to "-1,01". For 0,004: "0" and "0,00".
    const Caso casos[] = {
        {Dec("25,5"), "25,5", "25,50"},
        {Dec("30"), "30", "30,00"},
        {Dec("60,5"), "60,5", "60,50"},
        {Dec("12,349"), "12,34", "12,35"},
        {Dec("1234,567"), "1234,56", "1.234,57"},
        // Exact decimals: 2,675 is 2,67499... as a double, but rounds up here.
        {Dec("2,675"), "2,67", "2,68"},
        {Dec("0,004"), "0", "0,00"},
        {Dec("-1,005"), "-1", "-1,01"},
        // A quotient that is exactly 25 is never cut to 24,99.
        {DivideSeguroExato(Dec("4000000"), Dec("1000000"), 100).truncado, "25", "25,00"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(PercentualCarta(c.valor), QString::fromLatin1(c.percentual)) << c.percentual;
        EXPECT_EQ(ValorCarta(c.valor), QString::fromLatin1(c.moeda)) << c.moeda;
    }
}

TEST(Cartas, AssinaturaESitioSaoOsDaImplantacao) {
    EntradaRelCarta entrada;
    entrada.identificacao = Goiania;
    entrada.assinatura = {QStringLiteral("Ministério de Teste"),
                          QStringLiteral("Secretaria de Teste - SETE"),
                          QStringLiteral("www.exemplo.gov.br")};
    const QString sitio = entrada.assinatura.sitio;
    // Both letter models take the year and the site address, and the same site is also in the
    // entry, so each letter is checked for the signature lines in order and for the site sentence.
    for (auto modelo : {ModeloCartaPrefeito, ModeloCartaConselhoFundef}) {
        const QString textos =
            TextosModelo(RelatorioCarta(modelo(2006, sitio), entrada)->executa());
        EXPECT_TRUE(
            textos.contains(QStringLiteral("\nMinistério de Teste\n"
                                           "Secretaria de Teste - SETE\n"
                                           "SISTEMA TAVRO - TAVRO\n")))
            << textos.toStdString();
        EXPECT_TRUE(textos.contains(QStringLiteral("No sítio www.exemplo.gov.br, V.")));
    }
}

TEST(RelatorioIndicadores, ValorCortadoNoFormatoDoTipoEVazioSemLugar) {
    std::vector<LugarIndicador> tabela(LugaresIndicadores);
    // Fills one table slot by index with a code, its exact value and its double copy. All other
    // slots keep their defaults.
    const auto lugar = [&tabela](int i, const char* codigo, DecimalExato valor) {
        tabela[static_cast<size_t>(i)].codigo = QString::fromLatin1(codigo);
        tabela[static_cast<size_t>(i)].exato = valor;
        tabela[static_cast<size_t>(i)].valor = valor.paraDouble();
    };
    lugar(0, "1.1", Dec("12,349"));
    lugar(5, "2.1", Dec("1234,567"));
    lugar(23, "4.2", DivideSeguroExato(Dec("4"), Dec("1"), 100).truncado);
    lugar(25, "4.4", Dec("-0,004"));
    struct Caso {
        const char* codigo;
        bool percentual;
        const char* texto;
    };
    // The flag selects the form: a " %" suffix, or an "R$ " prefix. Values are truncated, so
    // 1234,567 prints "R$ 1.234,56", where a letter prints 1.234,57. -0,004 prints "0,00 %" with
    // no sign. A code that no slot carries, and an empty code, both give empty text.
    const Caso casos[] = {
        {"1.1", true, "12,34 %"}, {"2.1", false, "R$ 1.234,56"},
        {"4.2", true, "25,00 %"}, {"4.4", true, "0,00 %"},
        {"4.1", true, ""},        {"", false, ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(
            TextoValorIndicador(tabela, {QString::fromLatin1(c.codigo), QString(), c.percentual}),
            QString::fromLatin1(c.texto))
            << c.codigo;
    }
}

TEST(RelatoriosSemEntrada, TerminamNumaPaginaSoComOsTitulos) {
    struct Caso {
        const char* nome;
        std::unique_ptr<Relatorio> relatorio;
        QStringList titulos;
    };
    // Each report gets an entry with only the identification and empty data. The expected texts
    // are the header fields, the report's titles and the page number.
    Caso casos[] = {
        {"indicadores",
         RelatorioIndicadores({Goiania, {}, {}}),
         {TituloRelIndicadores, QStringLiteral("Indicador"), QStringLiteral("Valor")}},
        {"quadro-resumo", RelatorioQuadroResumo({Goiania, {}}),
         QStringList{TituloRelQuadroResumo} +
             QStringList(TitulosQuadroResumo().begin(), TitulosQuadroResumo().end())},
        {"complementares", RelatorioInfComplementares({Goiania, {}}), {TituloRelInfComplementares}},
    };
    for (Caso& c : casos) {
        const ModeloPaginas modelo = c.relatorio->executa();
        ASSERT_EQ(modelo.paginas.size(), 1u) << c.nome;
        QStringList esperados = {QStringLiteral("UF:"), QStringLiteral("Goiás"),
                                 QStringLiteral("Município:"), QStringLiteral("Goiânia"),
                                 QStringLiteral("Exercício de 2006")};
        esperados += c.titulos;
        esperados << QStringLiteral("Página: 1");
        // Both lists are sorted before comparing, so only which texts print is checked, not their
        // order on the page.
        QStringList textos = TextosModelo(modelo).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The summary table's wrapped column title comes in two lines.
        textos.removeAll(QStringLiteral("Natureza da despesa /"));
        textos.removeAll(QStringLiteral("Sub-funcões"));
        textos.sort();
        esperados.sort();
        EXPECT_EQ(textos, esperados) << c.nome;
    }
}

// Every settled-amount slot and the "without inactive" value take the same text, "1,00" unless one
// is given. A column of n rows then sums to a known figure.
ColunaQuadroResumo Coluna(const QString& nome, const char* valor = "1,00") {
    ColunaQuadroResumo c;
    c.nome = nome;
    c.liquidados.fill(QString::fromLatin1(valor));
    c.semInativos = QString::fromLatin1(valor);
    return c;
}

TEST(QuadroResumo, TotalSegueAUltimaLinhaNaBandaSeguinteQuandoHaMenosDeSeis) {
    struct Caso {
        int linhas;
        std::vector<int> colunasPorBanda;  // the last column of the last band is "Total"
    };
    // From these cases a band holds at most six columns. With 3 or 6 rows, "Total" goes to a band
    // of its own. With 7 it shares the second band with row 7. With 12 it opens a third band.
    const Caso casos[] = {{3, {3, 1}}, {6, {6, 1}}, {7, {6, 2}}, {12, {6, 6, 1}}};
    for (const Caso& c : casos) {
        EntradaRelQuadroResumo entrada{Goiania, {}};
        for (int i = 0; i < c.linhas; ++i) {
            entrada.colunas.push_back(Coluna(QStringLiteral("Linha %1").arg(i + 1)));
        }
        const auto colunas = teste::ColunasImpressas(RelatorioQuadroResumo(entrada)->executa());
        std::vector<int> porBanda;
        for (const teste::ColunaImpressa& coluna : colunas) {
            // Bands are counted by growing the vector up to the highest band index seen; a band
            // with no columns would count as zero.
            porBanda.resize(static_cast<size_t>(coluna.banda) + 1);
            ++porBanda[static_cast<size_t>(coluna.banda)];
        }
        EXPECT_EQ(porBanda, c.colunasPorBanda) << c.linhas;
        ASSERT_EQ(colunas.size(), static_cast<size_t>(c.linhas) + 1);
        EXPECT_EQ(colunas.back().titulo, QStringLiteral("Total"));
        // With every cell at 1,00, Total's first row equals the row count; for 7 rows it is
        // "7,00".
        EXPECT_EQ(colunas.back().celulas[0], QStringLiteral("%1,00").arg(c.linhas));
    }
}

TEST(QuadroResumo, LinhaSemANaturezaOuSemColunaLiquidadaMostraTraco) {
    ColunaQuadroResumo semObras = Coluna(QStringLiteral("361 - Ensino Fundamental"), "1000,5");
    semObras.liquidados[7].reset();  // "Obras e Instalações"
    ColunaQuadroResumo vazia;        // a folder never loaded: no settled column
    vazia.nome = QStringLiteral("365 - Educação Infantil");
    const auto colunas =
        teste::ColunasImpressas(RelatorioQuadroResumo({Goiania, {semObras, vazia}})->executa());
    ASSERT_EQ(colunas.size(), 3u);
    // The removed nature prints "-". Row 11 adds the six group rows, 6 × 1.000,50 = 6.003,00. Row
    // 12 is the "without inactive" value.
    const std::vector<QString> esperadoSemObras = {
        "1.000,50", "1.000,50", "1.000,50", "1.000,50", "1.000,50", "1.000,50", "1.000,50",
        "-",        "1.000,50", "1.000,50", "1.000,50", "6.003,00", "1.000,50"};
    EXPECT_EQ(colunas[0].celulas, esperadoSemObras);
    // A column with no settled amounts prints "-" in its first 11 rows and 0,00 in rows 11 and 12.
    std::vector<QString> esperadoVazia(11, QStringLiteral("-"));
    esperadoVazia.insert(esperadoVazia.end(), {QStringLiteral("0,00"), QStringLiteral("0,00")});
    EXPECT_EQ(colunas[1].celulas, esperadoVazia);
    // In the Total column a row that is "-" in every column prints 0,00, not "-".
    EXPECT_EQ(colunas[2].celulas[7], QStringLiteral("0,00"));
    EXPECT_EQ(colunas[2].celulas[11], QStringLiteral("6.003,00"));
}

TEST(DemonstrativoFuncao, PulaLinhasVaziasEDestacaOTotal) {
    EntradaRelDemonstrativoFuncao entrada{Goiania, {}};
    // The empty second row is skipped. Empty amount fields print 0,00, and filled ones get
    // grouping and two decimals, e.g. "1234,5" becomes "1.234,50". endsWith checks that the rows
    // print in order right before the page footer.
    entrada.linhas = {
        {QStringLiteral("361 - Ensino Fundamental"), QStringLiteral("1234,5"),
         QStringLiteral("1000"), QString()},
        {},
        {QStringLiteral("Transporte"), QString(), QStringLiteral("0,01"), QString()},
        {QStringLiteral("Total da função educação"), QStringLiteral("1234,5"),
         QStringLiteral("1000,01"), QString()},
    };
    const ModeloPaginas modelo = RelatorioDemonstrativoFuncao(entrada)->executa();
    const QString textos = TextosModelo(modelo);
    EXPECT_TRUE(
        textos.endsWith(QStringLiteral("361 - Ensino Fundamental\n1.234,50\n1.000,00\n"
                                       "0,00\nTransporte\n0,00\n0,01\n0,00\n"
                                       "Total da função educação\n1.234,50\n"
                                       "1.000,01\n0,00\nPágina: 1\n")))
        << textos.toStdString();
    // One filled rectangle, silver, behind the total row only.
    std::vector<const ItemPagina*> cheios;
    // Starts at -1 so that, if the total label is never found, the rectangle checks below fail.
    Decimos yTotal = -1;
    for (const ItemPagina& item : modelo.paginas[0].itens) {
        if (item.tipo == ItemPagina::Tipo::Retangulo && item.preenchimento.isValid()) {
            cheios.push_back(&item);
        }
        if (item.texto == QStringLiteral("Total da função educação")) {
            yTotal = item.y;
        }
    }
    ASSERT_EQ(cheios.size(), 1u);
    EXPECT_EQ(cheios[0]->preenchimento, QColor(192, 192, 192));
    // The rectangle starts above the label's position and ends below it, so it lies behind the
    // total row.
    EXPECT_LT(cheios[0]->y, yTotal);
    EXPECT_GT(cheios[0]->y + cheios[0]->altura, yTotal);
}

// The first row is a heading carrying "2005" and "1234,5". Each later row has a label and "1234,5"
// with an empty third field. A table of n rows gives one heading and n - 1 detail rows.
TabelaInfCompRelatorio Tabela(const QString& titulo, int linhas, bool visivel = true) {
    TabelaInfCompRelatorio t;
    t.visivel = visivel;
    t.linhas.push_back({titulo, QStringLiteral("2005"), QStringLiteral("1234,5")});
    for (int r = 1; r < linhas; ++r) {
        t.linhas.push_back({QStringLiteral("%1 linha %2").arg(titulo).arg(r),
                            QStringLiteral("1234,5"), QString()});
    }
    return t;
}

TEST(InformacoesComplementares, TabelasVisiveisEmPaginasPorPastaComONomeNoCabecalho) {
    // Tables T2 and T4 are hidden. The second folder's 70-row table is long enough to run onto a
    // third page, and that folder starts on a page of its own.
    PastaInfCompRelatorio fundef{QStringLiteral("Informações Complementares"),
                                 QStringLiteral("Administração Direta - FUNDEF"),
                                 {Tabela("T1", 2), Tabela("T2", 3, false), Tabela("T3", 2),
                                  Tabela("T4", 2, false), Tabela("T5", 2), Tabela("T6", 2)}};
    // Long enough to continue on a second page.
    PastaInfCompRelatorio longa{
        QStringLiteral("Outra Pasta"), QStringLiteral("Instituição 1"), {Tabela("L1", 70)}};
    const ModeloPaginas modelo = RelatorioInfComplementares({Goiania, {fundef, longa}})->executa();
    ASSERT_EQ(modelo.paginas.size(), 3u);

    const QString pagina1 = TextosPagina(modelo, 1);
    // The report title and the folder name are the same text here, so it appears twice, followed
    // by the institution.
    EXPECT_TRUE(
        pagina1.contains(QStringLiteral("Informações Complementares\n"
                                        "Informações Complementares\n"
                                        "Administração Direta - FUNDEF\n")))
        << pagina1.toStdString();
    // Tables 2 and 4 are hidden. Headings print as they are, other amounts with two decimals.
    EXPECT_FALSE(pagina1.contains(QStringLiteral("T2")));
    EXPECT_FALSE(pagina1.contains(QStringLiteral("T4")));
    // The heading row's "1234,5" prints as given, while the detail row's copy is formatted as
    // "1.234,50".
    EXPECT_TRUE(pagina1.contains(QStringLiteral("T3\n2005\n1234,5\nT3 linha 1\n1.234,50\n")));
    EXPECT_FALSE(pagina1.contains(QStringLiteral("Outra Pasta")));

    // The folder and institution header is repeated on every page of the folder, including the
    // continuation page.
    for (int p : {2, 3}) {
        EXPECT_TRUE(
            TextosPagina(modelo, p).contains(QStringLiteral("Outra Pasta\nInstituição 1\n")))
            << p;
    }
    EXPECT_TRUE(TextosPagina(modelo, 3).contains(QStringLiteral("L1 linha 69\n")));

    // Heading rows are bold in all three columns, the others regular; table rows are boxed,
    // the empty line between tables is not.
    for (const ItemPagina& item : modelo.paginas[0].itens) {
        // "1.234,50" occurs only in detail rows on page 1, and "2005" only in headings, so each
        // text stands for one kind of row.
        if (item.texto == QStringLiteral("T1") || item.texto == QStringLiteral("2005")) {
            EXPECT_TRUE(item.fonte.negrito) << item.texto.toStdString();
        }
        if (item.texto == QStringLiteral("T1 linha 1") ||
            item.texto == QStringLiteral("1.234,50")) {
            EXPECT_FALSE(item.fonte.negrito) << item.texto.toStdString();
        }
    }
}

}  // namespace
}  // namespace tavro
