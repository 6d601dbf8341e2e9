// Group 5 on the shipped metadata: the Salário-Educação money (630), the MDE expense per
// inhabitant (633 to 637), the main subfunctions left empty (638) and the two percentages of the
// calculated values (640, 652), each at its boundary.

#include "verification/CenarioRegras.h"

#include "calc/ValoresCalculados.h"
#include "declaration/FonteCalculoDeclaracao.h"
#include "model/Pasta.h"

#include "support/ImpressaoQt.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tavro;
using teste::CenarioRegras;
using teste::ReferenciaMunicipio;

namespace {

// The operation number handed to executa in every test of this file; it selects the group of
// calculated-value rules checked here.
constexpr int ValoresCalculados = 4;

// The calculated value as the run computed it from the spreadsheets (after its consolidation).
double Valor(CenarioRegras& c, IdValor id) {
    // Both objects are locals built over the scenario's declaration, so each call recomputes the
    // value from whatever was typed before it.
    FonteCalculoDeclaracao fonte(c.d());
    TValoresCalculados valores(c.d().arvore(), fonte);
    return valores.valor(id);
}

}  // namespace

// The cases show that the expense may exceed the revenue by up to 10,00 and still pass: 1010,00
// against 1000,00 is OK, and 1010,01 warns.
TEST(ValoresCalculados, SalarioEducacaoGastoAlemDaReceita) {
    // Revenue: the quota row 4.17.21.35.01.00 of every revenue spreadsheet; expense: the total of
    // every spreadsheet "98" (folder 42, and 141 of the institution).
    struct Caso {
        const char* nome;
        const char* receitaDireta;
        const char* receitaInstituicao;
        const char* despesaDireta;
        const char* despesaInstituicao;
        // Whether rule 630 must end as stAviso; otherwise stOK is expected and the message and
        // related data are not checked.
        bool avisa;
    };
    // Tracing the cases: 1000,00 revenue against 1010,00 expense is exactly 10,00 over and passes.
    // With no revenue, 10,01 alone already crosses the tolerance. 600,00 plus 400,00 shows that
    // the institution's quota counts with the direct one. 1000,00 plus 10,01 shows that both "98"
    // expenses are added.
    const Caso casos[] = {
        {"dez reais a mais", "1000,00", "", "1010,00", "", false},
        {"um centavo além", "1000,00", "", "1010,01", "", true},
        {"sem receita", "", "", "10,01", "", true},
        {"receitas somadas", "600,00", "400,00", "1010,00", "", false},
        {"despesas somadas", "1000,00", "", "1000,00", "10,01", true},
    };
    for (const Caso& caso : casos) {
        // A fresh scenario for each case, so values typed for one case never reach the next.
        CenarioRegras c(1);
        // Empty strings are typed as well; the "sem receita" case relies on an empty revenue cell
        // adding nothing to the sum.
        c.digita(1, "41721350100", "RR", QString::fromLatin1(caso.receitaDireta));
        c.digita(c.planilha(101), "41721350100", "RR",
                 QString::fromLatin1(caso.receitaInstituicao));
        // The direct expense goes into folder 42 and the institution's into its spreadsheet 141,
        // under a different account; both count toward the same total.
        c.digita(42, "33190110000", "DL", QString::fromLatin1(caso.despesaDireta));
        c.digita(c.planilha(141), "33390300000", "DL",
                 QString::fromLatin1(caso.despesaInstituicao));
        c.executa(ValoresCalculados);
        // The title is checked for every case, including those that pass.
        const TCritica& r = c.critica(630);
        EXPECT_EQ(r.titulo(),
                  QStringLiteral("Despesas Vinculadas a Contribuição Social do Salário Educação"));
        if (!caso.avisa) {
            EXPECT_EQ(r.status(), stOK) << caso.nome;
            continue;
        }
        EXPECT_EQ(r.status(), stAviso) << caso.nome;
        EXPECT_EQ(r.mensagem(),
                  QStringLiteral("A despesa liquidada com recursos vinculados a contribuição "
                                 "social do salário educação está maior que o valor informado na "
                                 "receita realizada da cota-parte da contribuição do salário "
                                 "educação (4.17.21.35.01.00)."));
        // The last spreadsheet "98" in tree order: the institution's.
        EXPECT_EQ(r.dadoRelacionado().nodo, &c.planilha(141)) << caso.nome;
        // The related data points at a folder cell with no item code, so the user is taken to the
        // spreadsheet rather than to a row.
        EXPECT_EQ(r.dadoRelacionado().tipo, drCelulaPasta);
        EXPECT_TRUE(r.dadoRelacionado().codigoItem.isEmpty());
    }
}

// Both bounds are inclusive: 13,00 and the ceiling itself pass, while one cent below the floor or
// above the ceiling fails. The ceiling depends on the municipality code: 700 for 520870, 1400 for
// 330240 and 2800 for 411095.
TEST(ValoresCalculados, DespesaPorHabitante) {
    // The same amount typed into the five columns of one spreadsheet: the consolidated 3.3 + 3.4
    // divided by the population, against 13 and the municipality's ceiling.
    struct Caso {
        const char* nome;
        int municipio;
        double populacao;
        const char* despesa;
        // Selects which of the two messages is expected; 0 means every rule must end as stOK.
        int resultado;  // -1 too low, 0 passes, 1 too high
    };
    // Each amount is divided by a population of 100000; for example, 70001000,00 / 100000 =
    // 700,01, one cent over the 700 ceiling for 520870.
    const Caso casos[] = {
        {"12,99 por habitante", 520870, 100000, "1299000,00", -1},
        {"13,00 por habitante", 520870, 100000, "1300000,00", 0},
        {"700,00 por habitante", 520870, 100000, "70000000,00", 0},
        {"700,01 por habitante", 520870, 100000, "70001000,00", 1},
        {"na lista, 1400,00", 330240, 100000, "140000000,00", 0},
        {"na lista, 1400,01", 330240, 100000, "140001000,00", 1},
        {"411095, 2800,00", 411095, 100000, "280000000,00", 0},
        {"411095, 2800,01", 411095, 100000, "280001000,00", 1},
        // 91,00 / 7 is exactly 13; 90,99 / 7 is 12,998...
        {"divisão exata", 520870, 7, "91,00", 0},
        {"divisão inexata", 520870, 7, "90,99", -1},
        // Without population the figure per inhabitant is 0, whatever was spent.
        {"população 0", 520870, 0, "99999999,00", -1},
    };
    // This suffix follows both the "too low" and the "too high" message of every rule below.
    const QString verifique = QStringLiteral(
        " Verifique no relatório Quadro Consolidado de Despesas se os totais correspondem aos "
        "totais de seu balanço da educação. Se essa for a única crítica do sistema, envie o "
        "arquivo preenchido para ajuda@servico.teste");
    // One entry per column class; rules 633 to 637 each read only their own column, and each has
    // its own title and pair of messages.
    const struct {
        int numero;
        const char* classe;
        const char* titulo;
        const char* baixa;
        const char* elevada;
    } regras[] = {
        {633, "DA", "Dotação Atualizada da despesa com MDE per capita",
         "Dotação atualizada da despesa no ano muito baixa.",
         "Dotação atualizada da despesa no ano muito elevada."},
        {634, "DE", "Despesa Empenhada com MDE per capita", "Despesa empenhada no ano muito baixa.",
         "Despesa Empenhada no ano muito elevada."},
        {635, "DL", "Despesa Liquidada com MDE per capita", "Despesa liquidada no ano muito baixa.",
         "Despesa liquidada no ano muito elevada."},
        {636, "DP", "Despesa Paga com MDE per capita", "Despesa paga no ano muito baixa.",
         "Despesa paga no ano muito elevada."},
        {637, "DO", "Despesa Orçada com MDE para 2007 per capita",
         "Despesa orçada para 2007 muito baixa.", "Despesa orçada para 2007 muito elevada."},
    };
    for (const Caso& caso : casos) {
        // Only the population is overridden on the reference data; the ceiling comes from the
        // municipality code given to the scenario.
        ReferenciaMunicipio ref;
        ref.populacao = caso.populacao;
        CenarioRegras c(0, caso.municipio);
        c.referencia(ref);
        for (const auto& regra : regras) {
            // The same spreadsheet, account and amount go into each class, so all five rules see
            // the same figure per inhabitant and must agree.
            c.digita(5, "33190110000", regra.classe, QString::fromLatin1(caso.despesa));
        }
        c.executa(ValoresCalculados);
        for (const auto& regra : regras) {
            const TCritica& r = c.critica(regra.numero);
            EXPECT_EQ(r.titulo(), QString::fromUtf8(regra.titulo));
            // None of these rules points at related data, whatever its outcome.
            EXPECT_FALSE(r.temDadoRelacionado());
            if (caso.resultado == 0) {
                EXPECT_EQ(r.status(), stOK) << caso.nome << " " << regra.numero;
                continue;
            }
            // Outside the range these rules are pending (errors), unlike the warning of 630.
            EXPECT_EQ(r.status(), stPendente) << caso.nome << " " << regra.numero;
            EXPECT_EQ(
                r.mensagem(),
                QString::fromUtf8(caso.resultado < 0 ? regra.baixa : regra.elevada) + verifique)
                << caso.nome;
        }
    }
}

TEST(ValoresCalculados, SubfuncoesPrincipaisSemDespesas) {
    // Walked in tree order, the first main subfunction (122, 306, 362, 365) without one cell
    // filled is named with its group; a cell holding 0 counts as filled.
    const QString inicio = QStringLiteral("Não foram informadas as despesas da subfunção:\r\n");
    // The expected prefix for a direct-administration spreadsheet; each case appends the path of
    // the missing subfunction.
    const QString direta = inicio + QStringLiteral(
                                        "    Administração Direta:\r\n        Despesas Próprias "
                                        "Custeadas com Impostos e Transferências / ");
    struct Caso {
        const char* nome;
        std::vector<std::pair<int, int>> preenchidas;  // (COD_PAST, occurrence)
        QString mensagem;
        // The spreadsheet, by COD_PAST and occurrence, that must be named as the related data.
        int pasta;
        int ocorrencia;
    };
    // The cases fill a growing prefix of this order, so the first spreadsheet left empty decides
    // the message. Filling nothing names folder 8. Filling 8 names 11. Filling 8, 11 and 16 names
    // 17, and filling up to 18 names 24.
    const std::vector<std::pair<int, int>> todasDiretas = {{8, 0},  {11, 0}, {16, 0},
                                                           {17, 0}, {18, 0}, {24, 0}};
    // Adding the six institution folders leaves nothing empty, which is the only case expected to
    // pass.
    std::vector<std::pair<int, int>> todas = todasDiretas;
    for (int codigo : {107, 110, 115, 116, 117, 123}) {
        todas.push_back({codigo, 0});
    }
    const Caso casos[] = {
        {"nada preenchido",
         {},
         direta + QStringLiteral("361 - Ensino Fundamental / 306 - "
                                 "Alimentação e Nutrição"),
         8,
         0},
        {"sem o ensino médio",
         {{8, 0}},
         direta + QStringLiteral("362 - Ensino Médio / Ensino Médio Regular"),
         11,
         0},
        {"sem a pré-escola",
         {{8, 0}, {11, 0}, {16, 0}},
         direta + QStringLiteral("365 - Educação Infantil / Pré-Escola"),
         17,
         0},
        {"sem a administração geral",
         {{8, 0}, {11, 0}, {16, 0}, {17, 0}, {18, 0}},
         direta + QStringLiteral("Outras Subfunções / 122 - Administração Geral"),
         24,
         0},
        {"na instituição", todasDiretas,
         inicio + QStringLiteral("     Instituição Fundação 1:\r\n        Despesas Próprias "
                                 "Custeadas com Impostos e Transferências / 361 - Ensino "
                                 "Fundamental / 306 - Alimentação e Nutrição"),
         107, 0},
        {"todas preenchidas", todas, {}, 0, 0},
    };
    for (const Caso& caso : casos) {
        CenarioRegras c(1);
        for (const auto& [codigo, ocorrencia] : caso.preenchidas) {
            // A single cell holding 0 is enough to mark a spreadsheet as filled.
            c.digita(c.planilha(codigo, ocorrencia), "33390300000", "DO", QStringLiteral("0"));
        }
        c.executa(ValoresCalculados);
        const TCritica& r = c.critica(638);
        EXPECT_EQ(r.titulo(), QStringLiteral("Administração Geral, Alimentação e Nutrição, Ensino "
                                             "Médio e Educação Infantil não preenchidos"));
        // An empty expected message marks the passing case; there the related data is not checked.
        if (caso.mensagem.isEmpty()) {
            EXPECT_EQ(r.status(), stOK) << caso.nome;
            continue;
        }
        EXPECT_EQ(r.status(), stAviso) << caso.nome;
        EXPECT_EQ(r.mensagem(), caso.mensagem) << caso.nome;
        // The related data is the first unfilled spreadsheet, which the message also names.
        EXPECT_EQ(r.dadoRelacionado().nodo, &c.planilha(caso.pasta, caso.ocorrencia)) << caso.nome;
        EXPECT_EQ(r.dadoRelacionado().tipo, drCelulaPasta);
    }
}

TEST(ValoresCalculados, PercentuaisDosLimites) {
    // 640: revenue resulting from taxes 1.000.000,00 (ISS alone) and an own-resources primary
    // education expense, so the MDE percentage is the expense over 10.000; an error only above
    // 36 %, and nothing in the verification blocks below the 25 % minimum.
    // 652: FUNDEF revenue 100.000,00 and other (non-teacher) FUNDEF expenses, the share of the
    // FUNDEF demonstrative that should stay within 40 %; an error above 50 %.
    const struct Regra {
        int numero;
        const char* titulo;
        IdValor valor;
        const char* receita;  // the revenue account and its amount
        const char* montante;
        int pasta;  // where the expense is typed
        const char* conta;
        const char* mensagem;
    } mde{640,
          "Percentual Aplicado na Manutenção e Desenvolvimento do Ensino",
          IdValor::Minimo25MDE,
          "41113050000",
          "1000000,00",
          5,
          "33190110000",
          "O percentual aplicado na manutenção e desenvolvimento do ensino está ultrapassando 35%. "
          "Verifique as informações prestadas e em caso de dúvida entre em contato com o TAVRO. "
          "Para ver o valor calculado pelo TAVRO veja o Relatório Resumido da Execução "
          "Orçamentária"},
        fundef{652,
               "Demais Despesas com Manutenção e Desenvolvimento do Ensino Fundamental (40% do "
               "FUNDEF)",
               IdValor::PorcDemaisFUNDEF,
               "41724010000",
               "100000,00",
               37,
               "33390300000",
               "O percentual das demais despesas com manutenção e desenvolvimento do ensino "
               "fundamental está maior que 50%. Verifique os dados informados. Para ver o valor "
               "calculado pelo TAVRO visualize o relatório Demonstrativo FUNDEF."};
    struct Caso {
        const Regra* regra;
        const char* despesa;
        // The percentage the calculation must produce, compared with EXPECT_DOUBLE_EQ. For
        // example, 249999,99 / 10000 = 24.999999.
        double percentual;
        bool erro;
    };
    // The boundary cases: 360000,00 / 10000 = 36 still passes, and 360100,00 gives 36.01, an
    // error. For FUNDEF, 50000,00 / 100000 is 50 % and passes, and 50010,00 gives 50.01, an error.
    const Caso casos[] = {
        {&mde, "249999,99", 24.999999, false}, {&mde, "250000,00", 25, false},
        {&mde, "355000,00", 35.5, false},      {&mde, "360000,00", 36, false},
        {&mde, "360100,00", 36.01, true},      {&fundef, "40000,00", 40, false},
        {&fundef, "50000,00", 50, false},      {&fundef, "50010,00", 50.01, true},
        {&fundef, "60000,00", 60, true},
    };
    for (const Caso& caso : casos) {
        const Regra& regra = *caso.regra;
        // A default scenario; only the revenue and the single expense below are typed.
        CenarioRegras c;
        c.digita(1, regra.receita, "RR", QString::fromLatin1(regra.montante));
        c.digita(regra.pasta, regra.conta, "DL", QString::fromLatin1(caso.despesa));
        c.executa(ValoresCalculados);
        // The computed percentage is checked apart from the rule's status, so a boundary failure
        // can be traced either to the value or to the comparison.
        EXPECT_DOUBLE_EQ(Valor(c, regra.valor), caso.percentual) << caso.despesa;
        const TCritica& r = c.critica(regra.numero);
        EXPECT_EQ(r.titulo(), QString::fromUtf8(regra.titulo));
        EXPECT_EQ(r.status(), caso.erro ? stPendente : stOK) << regra.numero << " " << caso.despesa;
        // A passing rule leaves its message empty.
        EXPECT_EQ(r.mensagem(), caso.erro ? QString::fromUtf8(regra.mensagem) : QString())
            << regra.numero << " " << caso.despesa;
        EXPECT_FALSE(r.temDadoRelacionado());
    }
}
