// The revenue rules ("Receitas") on the shipped metadata: the group's order and titles, and per
// rule family a table of cases: passing, firing at its level with its exact message, at the
// thresholds and a cent either side, with the cell the finding points at.

#include "verification/CenarioRegras.h"

#include "model/ColunasPasta.h"
#include "model/Pasta.h"

#include "support/ImpressaoQt.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tavro;
using teste::CenarioRegras;
using teste::ConfereLista;
using teste::NomeStatus;
using teste::ReferenciaMunicipio;

namespace {

// The revenue rules run as group 1 of the verification.
constexpr int GrupoReceitas = 1;

// Typed into the direct administration's revenue folder (COD_PAST 1).
struct Celula {
    // Account code without dots: "49721010200" is the account that messages show as
    // 4.97.21.01.02.00.
    const char* conta;
    // RR is the realised amount that every rule here reads; PA and RO are the columns rules 205
    // and 207 compare with it.
    const char* classe;
    // The amount as a user types it, with a comma before the cents, such as "699,99".
    const char* valor;
};

// One run of one rule: the cells typed, then the expected status, message and target cell.
struct Caso {
    int regra;
    std::vector<Celula> celulas;
    StatusCritica status;
    QString mensagem;        // empty when the rule passes
    // conta and classe are only checked when mensagem is not empty, so passing cases leave the
    // defaults.
    const char* conta = "";  // the cell a finding points at
    const char* classe = "RR";
};

// Runs every case on the same declaration, emptied before each.
void Executa(CenarioRegras& c, const ReferenciaMunicipio& referencia,
             const std::vector<Caso>& casos) {
    // Set once before the loop, so every case of one call runs against the same reference data.
    c.referencia(referencia);
    for (size_t i = 0; i < casos.size(); ++i) {
        const Caso& k = casos[i];
        // Failures report the rule and the case's index in the vector.
        SCOPED_TRACE(testing::Message() << "regra " << k.regra << ", caso " << i);
        // Clearing first keeps cells typed for an earlier case from adding to this case's totals.
        c.limpa();
        for (const Celula& celula : k.celulas) {
            // Every cell goes to folder 1; fromLatin1 suffices because the amounts hold only
            // digits, signs and commas.
            c.digita(1, celula.conta, celula.classe, QString::fromLatin1(celula.valor));
        }
        c.executa(GrupoReceitas);
        // Only the rule under test is checked; other rules of the group may fire on the same
        // cells.
        const TCritica& critica = c.critica(k.regra);
        EXPECT_STREQ(NomeStatus(critica.status()), NomeStatus(k.status));
        EXPECT_EQ(critica.mensagem(), k.mensagem);
        const TDadoRelacionado& dado = critica.dadoRelacionado();
        if (k.mensagem.isEmpty()) {
            // A passing rule must point at nothing.
            EXPECT_FALSE(dado.existe());
            continue;
        }
        EXPECT_EQ(dado.tipo, drCelulaPasta);
        // Every finding points into folder 1, where the cells were typed, at the account and
        // column the case names.
        EXPECT_EQ(dado.nodo, c.pasta(1));
        EXPECT_EQ(dado.codigoItem, QLatin1String(k.conta));
        EXPECT_EQ(dado.codigoColuna, QLatin1String(k.classe));
    }
}

// Shared by every rule that reports a missing value.
const QString NaoInformado = QStringLiteral("Valor não informado.");

}  // namespace

TEST(RegrasReceitas, OrdemTitulosENiveisSemValores) {
    CenarioRegras c;
    // Every rule of the group yields an entry even with nothing declared; ConfereLista receives
    // number, title and expected status in run order. IPTU and ITBI warn here, as they do below
    // 20.000 inhabitants in ImpostosProprios.
    const TListaCriticas& lista = c.executa(GrupoReceitas);
    // Nothing declared, no reference data, no inhabitants. FPM and LC 87/96 of 0 against a
    // reference of 0 fall inside the band of a transfer declared without its deduction.
    ConfereLista(
        lista,
        {
            {205, "Previsão atualizada Total do Município para 2006", stOK},
            {207, "Receita Orçada Total do Município para 2007", stOK},
            {210,
             "Imposto sobre a Propriedade Predial e Territorial Urbana - IPTU - 4.11.12.02.00.00",
             stAviso},
            {215,
             "Transferência do Imposto de Renda Retido nas Fontes (Art.158-I-CF) - IRRF - "
             "4.11.12.04.00.00",
             stAviso},
            {220,
             "Imposto s/ transmissão \"Inter Vivos\" de Bens e Direitos sobre Imóveis - ITBI - "
             "4.11.12.08.00.00",
             stAviso},
            {225, "Imposto sobre Serviços de Qualquer Natureza - ISS - 4.11.13.05.00.00", stAviso},
            {230, "Cota-Parte Fundo de Participação dos Municípios - FPM - 4.17.21.01.02.00",
             stPendente},
            {235,
             "Imposto sobre Propriedade Territorial Rural - ITR - (4.11.12.01.00.00 + "
             "4.17.21.01.05.00)",
             stOK},
            {237, "Cota-Parte da CIDE - 4.17.22.01.13.00", stOK},
            {240,
             "Transferência Financeira da Lei Complementar nº 87/96 (Lei Kandir) - "
             "4.17.21.09.01.00",
             stPendente},
            {245, "Cota Parte do ICMS(100%) - 4.17.22.01.01.00", stOK},
            {250, "Cota Parte do IPVA - 4.17.22.01.02.00", stAviso},
            {255, "Cota Parte do IPI-Exportação (100%) - 4.17.22.01.04.00", stAviso},
            {260, "Transferência de recursos do FUNDEF - 4.17.24.01.00.00", stOK},
            {265, "Transferências da Complementação da União ao FUNDEF - 4.17.24.02.00.00", stOK},
            {270, "Dedução do FPM para o FUNDEF (15%) - 4.97.21.01.02.00", stOK},
            {275, "Dedução de LC 87/96 para o FUNDEF (15%) - 4.97.21.09.01.00", stOK},
            {315, "Dedução do ICMS para o FUNDEF (15%) - 4.97.22.01.01.00", stOK},
            {320, "Dedução do IPI - Exportação para o FUNDEF (15%) - 4.97.22.01.04.00", stOK},
            {325, "Alimentação Escolar - 4.17.21.35.00.10", stOK},
            {335, "Transporte Escolar - 4.17.21.35.00.30", stOK},
            {340, "Apoio à Educação de Jovens e Adultos - 4.17.21.35.00.40", stOK},
            {345, "Alfabetização - 4.17.21.35.00.50", stOK},
            {350, "Outros - 4.17.21.35.00.99", stOK},
            {355, "Cota Parte da Contribuição do Salário Educação - 4.17.21.35.01.00", stOK},
        });
}

TEST(RegrasReceitas, PrevisaoEOrcamentoContraARealizada) {
    CenarioRegras c;
    const QString inferior = QStringLiteral(
        "A Previsão Atualizada da receita é mais de 30% inferior à Receita Realizada. Verifique "
        "se todos os dados foram inseridos no sistema.");
    const QString superior = QStringLiteral(
        "A Previsão Atualizada da receita é mais de 30% superior à Receita Realizada. Verifique "
        "se os dados informados da Dotação Atualizada foram inseridos corretamente.");
    const QString orcadaInferior = QStringLiteral(
        "A Receita Orçada para 2007 é mais de 30% inferior à Receita Realizada em 2006 Verifique "
        "se todos os dados foram inseridos no sistema.");
    const QString orcadaSuperior = QStringLiteral(
        "A Receita Orçada para 2007 é mais de duas vezes superior à Receita Realizada em 2006 "
        "Verifique se os dados da Receita Orçada foram informados corretamente.");
    // A realised base of 1.000,00 in the IPTU account. Rule 205 accepts a forecast from 700,00 to
    // 1.300,00, 30 % either side, and rule 207 a budget from 700,00 to 2.000,00; each bound passes
    // and a cent beyond it fires.
    const Celula realizada{"41112020000", "RR", "1000"};
    // Findings of both rules point at the total account 41000000000 in the compared column,
    // whichever account the amount was typed in.
    const char* pa = "PA";
    const char* ro = "RO";
    // The forecast of 1.300,01 is typed in another account, so totals are compared, not accounts.
    // In the second deduction case the realised total is 1.100,00 - 99,99 = 1.000,01, whose 70 %
    // is 700,007, so a forecast of 700,00 is too low.
    Executa(c, {},
            {
                {205, {realizada, {"41112020000", "PA", "700"}}, stOK, {}},
                {205,
                 {realizada, {"41112020000", "PA", "699,99"}},
                 stAviso,
                 inferior,
                 "41000000000",
                 pa},
                {205, {realizada, {"41112020000", "PA", "1300"}}, stOK, {}},
                {205,
                 {realizada, {"42114010000", "PA", "1300,01"}},
                 stAviso,
                 superior,
                 "41000000000",
                 pa},
                // The deductions leave the total: 1.100,00 - 100,00 realised.
                {205,
                 {{"41112020000", "RR", "1100"},
                  {"49721010200", "RR", "100"},
                  {"41112020000", "PA", "700"}},
                 stOK,
                 {}},
                {205,
                 {{"41112020000", "RR", "1100"},
                  {"49721010200", "RR", "99,99"},
                  {"41112020000", "PA", "700"}},
                 stAviso,
                 inferior,
                 "41000000000",
                 pa},
                {207, {realizada, {"41112020000", "RO", "700"}}, stOK, {}},
                {207,
                 {realizada, {"41112020000", "RO", "699,99"}},
                 stAviso,
                 orcadaInferior,
                 "41000000000",
                 ro},
                {207, {realizada, {"41112020000", "RO", "2000"}}, stOK, {}},
                {207,
                 {realizada, {"41112020000", "RO", "2000,01"}},
                 stAviso,
                 orcadaSuperior,
                 "41000000000",
                 ro},
            });
}

TEST(RegrasReceitas, ImpostosProprios) {
    const QString abaixo100 = QStringLiteral(
        "O valor informado é inferior a R$100 ao ano, o que é considerado muito baixo. Para "
        "confirmar o valor e solicitar a liberação dessa crítica envie e-mail para "
        "ajuda@servico.teste.");
    const QString abaixo1000 = QStringLiteral(
        "O valor informado é inferior a R$1000 ao ano, o que é considerado muito baixo. Para "
        "confirmar o valor envie e-mail para ajuda@servico.teste solicitando a liberação dessa "
        "crítica.");
    const QString semIss = QStringLiteral(
        "Valor não informado. Caso o seu município não arrecade ISS, envie e-mail para "
        "ajuda@servico.teste.");
    const QString naoArrecada = QStringLiteral(
        "Valor não informado. Certifique-se de que seu município realmente não arrecada ISS.");
    // Cases grouped by the population put into the reference data; every other reference field
    // keeps its default.
    struct PorPopulacao {
        double populacao;
        std::vector<Caso> casos;
    };
    // At 20.000 inhabitants a missing IPTU, IRRF, ITBI or IPVA is pending and small amounts are
    // checked (IPTU and ISS below 100,00, IRRF below 1.000,00, negatives included); at 19.999 a
    // missing value only warns and small amounts pass. A missing ISS is pending with semIss at
    // 5.000 and 19.999 inhabitants and a warning at 4.999. A missing IPI-Exportação warns at
    // 20.000 and is pending at 100.000.
    const PorPopulacao tabela[] = {
        {20000,
         {
             {210, {}, stPendente, NaoInformado, "41112020000"},
             {210, {{"41112020000", "RR", "99,99"}}, stPendente, abaixo100, "41112020000"},
             {210, {{"41112020000", "RR", "-5"}}, stPendente, abaixo100, "41112020000"},
             {210, {{"41112020000", "RR", "100"}}, stOK, {}},
             {215, {}, stPendente, NaoInformado, "41112040000"},
             {215, {{"41112040000", "RR", "999,99"}}, stPendente, abaixo1000, "41112040000"},
             {215, {{"41112040000", "RR", "1000"}}, stOK, {}},
             {220, {}, stPendente, NaoInformado, "41112080000"},
             {220, {{"41112080000", "RR", "0,01"}}, stOK, {}},
             {225, {{"41113050000", "RR", "99,99"}}, stPendente, abaixo100, "41113050000"},
             {250, {}, stPendente, NaoInformado, "41722010200"},
             {250, {{"41722010200", "RR", "0,01"}}, stOK, {}},
             {255, {}, stAviso, NaoInformado, "41722010400"},
         }},
        {19999,
         {
             {210, {}, stAviso, NaoInformado, "41112020000"},
             // Below the population only a missing value is reported.
             {210, {{"41112020000", "RR", "50"}}, stOK, {}},
             {215, {{"41112040000", "RR", "1"}}, stOK, {}},
             {220, {}, stAviso, NaoInformado, "41112080000"},
             {225, {}, stPendente, semIss, "41113050000"},
             {250, {}, stAviso, NaoInformado, "41722010200"},
         }},
        {5000, {{225, {}, stPendente, semIss, "41113050000"}}},
        {4999,
         {
             {225, {}, stAviso, naoArrecada, "41113050000"},
             {225, {{"41113050000", "RR", "1"}}, stOK, {}},
         }},
        {100000,
         {
             {255, {}, stPendente, NaoInformado, "41722010400"},
             {255, {{"41722010400", "RR", "0,01"}}, stOK, {}},
         }},
    };
    // One scenario for all populations; Executa sets the new reference and clears the cells before
    // each case.
    CenarioRegras c;
    for (const PorPopulacao& p : tabela) {
        SCOPED_TRACE(testing::Message() << "populacao " << p.populacao);
        // A fresh reference per population, so only the population differs from the defaults.
        ReferenciaMunicipio r;
        r.populacao = p.populacao;
        Executa(c, r, p.casos);
    }
}

TEST(RegrasReceitas, TransferenciasContraAsReferenciasDoMunicipio) {
    const auto extrato = [](const char* comparacao, const char* orgao, const char* de,
                            const char* fim) {
        // %4 is the closing text: a full stop for most messages, nothing for the lower LC 87/96
        // one.
        return QStringLiteral(
                   "O valor informado é %1 do que o que consta da base de dados da %2 "
                   "(para consultar o extrato %3 acesse o site www.banco.teste - "
                   "clique em \"Governo\", \"Poder Exec. Mun.\" e \"Distrib. "
                   "Arrecadação Federal\")%4")
            .arg(QLatin1String(comparacao), QString::fromUtf8(orgao), QString::fromUtf8(de),
                 QLatin1String(fim));
    };
    const char* stn = "Secretaria do Tesouro Nacional/MF";
    const char* snt = "Secretaria Nacional do Tesouro Nacional/MF";
    const QString fpmSem =
        QStringLiteral("FPM foi informado sem os 15% deduzidos para o FUNDEF. Informe 100%.");
    const QString fpmMenor = extrato("menor", stn, "do FPM", ".");
    const QString fpmMaior = extrato("maior", stn, "do FPM", ".");
    const QString lcSem = QStringLiteral(
        "A transferência da LC 87/96 (Lei Kandir) foi informada sem os 15% deduzidos para o "
        "FUNDEF. Informe 100%");
    const QString lcMenor = extrato("menor", snt, "da LC 87/96", "");
    const QString lcMaior = extrato("maior", snt, "da LC 87/96", ".");
    const QString fundefMenor = extrato("menor", snt, "da transf. do FUNDEF", ".");
    const QString fundefMaior = extrato("maior", snt, "da transf. do FUNDEF", ".");
    const QString baseDaDados = QStringLiteral(
        "O valor informado é menor do que o que consta da base da dados da Secretaria do Tesouro "
        "Nacional/MF.");
    const QString icms = QStringLiteral(
        "O valor informado é menor do que o mínimo esperado para o seu município com base em "
        "informações da Secretaria do Tesouro Nacional/MF (coeficiente de participação) e do "
        "CONFAZ (arrecadação do Estado).");
    const QString complementoMenor = QStringLiteral(
        "O valor informado é menor do que o que consta da base de dados da Secretaria do Tesouro "
        "Nacional/MF.");
    const QString complementoMaior = QStringLiteral(
        "O valor informado é maior do que o que consta da base de dados da Secretaria do Tesouro "
        "Nacional/MF.");
    const QString semComplemento = QStringLiteral(
        "Verifique a conta 4.17.24.02.00.00 - Complementação da União ao FUNDEF uma vez que seu "
        "município não recebe complementação de recursos da união ao FUNDEF.");

    // Accounts as typed: FPM, LC 87/96, own ITR, FUNDEF transfer and the Union's complement to it.
    const char* fpm = "41721010200";
    const char* lc = "41721090100";
    const char* itr = "41112010000";
    const char* fundef = "41724010000";
    const char* cp = "41724020000";
    struct PorReferencia {
        ReferenciaMunicipio referencia;
        std::vector<Caso> casos;
    };
    ReferenciaMunicipio r;
    // FPM reference 1.000.000,00: rule 230 passes from 900.000,00 to 1.100.000,00, 10 % either
    // side, takes 845.000,00 to 855.000,00 (85 % plus or minus 0,5 %) as declared net of the
    // deduction, and otherwise reports the amount lower or higher.
    r.fpm = 1000000;
    r.lc = 240000;  // 209/240 of it: 209.000,00
    // ITR reference 10.000,00: the own tax and the transferred share together must reach 8.000,00,
    // its 80 %.
    r.itr = 10000;
    // CIDE reference 5.000,00: 4.000,00 passes and 3.999,99 fires.
    r.cide = 5000;
    // 80 % of it is 683.753.225,864: far beyond the amounts a double carries to the cent
    // after a product.
    r.icms = 854691532.33;
    // FUNDEF transfer reference: 800,00 to 2.000,00 pass, 80 % to 200 %.
    r.fundef = 1000;
    // The complement follows the same bounds, and with this reference a missing complement is
    // pending.
    r.cpFundef = 1000;
    ReferenciaMunicipio pequena;
    // Just under 5.000,00; 80 % of 4.999,99 is 3.999,992, so 3.999,99 falls short and 4.000,00
    // passes.
    pequena.itr = 4999.99;
    pequena.cide = 4999.99;
    pequena.lc = 100000;  // 209/240 of it: 87.083,333...
    // All references zero: any positive complement to the FUNDEF is questioned, while a missing or
    // negative one passes.
    ReferenciaMunicipio semComplementacao;
    // With r, LC 87/96 passes from 209.000,00 to 264.000,00 (110 % of 240.000,00) and is taken as
    // net of the deduction from 201.600,00 to 206.400,00, 84 % to 86 %; between the bands it is
    // lower.
    const PorReferencia tabela[] = {
        {r,
         {
             {230, {{fpm, "RR", "844999,99"}}, stPendente, fpmMenor, fpm},
             {230, {{fpm, "RR", "845000"}}, stPendente, fpmSem, fpm},
             {230, {{fpm, "RR", "855000"}}, stPendente, fpmSem, fpm},
             {230, {{fpm, "RR", "855000,01"}}, stPendente, fpmMenor, fpm},
             {230, {{fpm, "RR", "899999,99"}}, stPendente, fpmMenor, fpm},
             {230, {{fpm, "RR", "900000"}}, stOK, {}},
             {230, {{fpm, "RR", "1100000"}}, stOK, {}},
             {230, {{fpm, "RR", "1100000,01"}}, stPendente, fpmMaior, fpm},
             {240, {{lc, "RR", "201599,99"}}, stPendente, lcMenor, lc},
             {240, {{lc, "RR", "201600"}}, stPendente, lcSem, lc},
             {240, {{lc, "RR", "206400"}}, stPendente, lcSem, lc},
             {240, {{lc, "RR", "208999,99"}}, stPendente, lcMenor, lc},
             {240, {{lc, "RR", "209000"}}, stOK, {}},
             {240, {{lc, "RR", "264000"}}, stOK, {}},
             {240, {{lc, "RR", "264000,01"}}, stPendente, lcMaior, lc},
             // ITR: the own tax and the transferred share together.
             {235, {{itr, "RR", "4000"}, {"41721010500", "RR", "4000"}}, stOK, {}},
             {235,
              {{itr, "RR", "4000"}, {"41721010500", "RR", "3999,99"}},
              stPendente,
              baseDaDados,
              itr},
             {237, {{"41722011300", "RR", "4000"}}, stOK, {}},
             {237, {{"41722011300", "RR", "3999,99"}}, stPendente, baseDaDados, "41722011300"},
             {245, {{"41722010100", "RR", "683753225,87"}}, stOK, {}},
             {245, {{"41722010100", "RR", "683753225,86"}}, stPendente, icms, "41722010100"},
             {260, {{fundef, "RR", "799,99"}}, stPendente, fundefMenor, fundef},
             {260, {{fundef, "RR", "800"}}, stOK, {}},
             {260, {{fundef, "RR", "2000"}}, stOK, {}},
             {260, {{fundef, "RR", "2000,01"}}, stPendente, fundefMaior, fundef},
             {265, {}, stPendente, NaoInformado, cp},
             {265, {{cp, "RR", "799,99"}}, stPendente, complementoMenor, cp},
             {265, {{cp, "RR", "800"}}, stOK, {}},
             {265, {{cp, "RR", "2000"}}, stOK, {}},
             {265, {{cp, "RR", "2000,01"}}, stPendente, complementoMaior, cp},
         }},
        {pequena,
         {
             // Below 5.000,00 of reference the ITR is a warning and the CIDE is not checked.
             {235, {}, stAviso, baseDaDados, itr},
             {235, {{itr, "RR", "3999,99"}}, stAviso, baseDaDados, itr},
             {235, {{itr, "RR", "4000"}}, stOK, {}},
             {237, {}, stOK, {}},
             // Exactly between two cents: 87.083,33 is below 209/240 of the reference.
             {240, {{lc, "RR", "87083,33"}}, stPendente, lcMenor, lc},
             {240, {{lc, "RR", "87083,34"}}, stOK, {}},
         }},
        {semComplementacao,
         {
             {265, {}, stOK, {}},
             {265, {{cp, "RR", "-1"}}, stOK, {}},
             {265, {{cp, "RR", "0,01"}}, stPendente, semComplemento, cp},
         }},
    };
    // Each reference gets its own Executa call; the scenario is reused and cleared per case.
    CenarioRegras c;
    for (size_t i = 0; i < std::size(tabela); ++i) {
        SCOPED_TRACE(testing::Message() << "referencia " << i);
        Executa(c, tabela[i].referencia, tabela[i].casos);
    }
}

TEST(RegrasReceitas, DeducoesParaOFundef) {
    const auto mensagem = [](const char* deducao, const char* meio, const char* base) -> QString {
        return QStringLiteral("O valor informado no item ") + QString::fromUtf8(deducao) +
               QString::fromUtf8(meio) + QString::fromUtf8(base);
    };
    const QString fpmMenos =
        mensagem("4.97.21.01.02.00", " corresponde a menos de 15% do FPM informado no item ",
                 "4.17.21.01.02.00");
    const QString fpmMais =
        mensagem("4.97.21.01.02.00", " corresponde a mais de 15% do FPM informado no item ",
                 "4.17.21.01.02.00");
    const QString lcMenos =
        mensagem("4.97.21.09.01.00",
                 "corresponde a menos de 15% da Transferência da LC 87/96 informado no item ",
                 "4.17.21.09.01.00");
    const QString lcMais =
        mensagem("4.97.21.09.01.00",
                 "corresponde a mais de 15% da Transferência da LC 87/96 informado no item ",
                 "4.17.21.09.01.00");
    const QString icmsMenos = mensagem(
        "4.97.22.01.01.00", " corresponde a menos de 15% da cota-parte do ICMS informado no item ",
        "4.17.22.01.01.00");
    const QString icmsMais = mensagem(
        "4.97.22.01.01.00", " corresponde a mais de 15% da cota-parte do ICMS informado no item ",
        "4.17.22.01.01.00");
    const QString ipiMenos =
        mensagem("4.97.22.01.04.00",
                 " corresponde a menos de 15% da cota-parte do IPI-Exportação informado no item ",
                 "4.17.22.01.04.00");
    const QString ipiMais =
        mensagem("4.97.22.01.04.00",
                 " corresponde a mais de 15% da cota-parte do IPI-Exportação informado no item ",
                 "4.17.22.01.04.00");
    const QString ipiZero = QStringLiteral(
        "Verifique se o valor informado no item 4.17.22.01.04.00 corresponde a 100% do "
        "IPI-Exportação");

    // Each base account at 1.000,00.
    const Celula fpm{"41721010200", "RR", "1000"};
    // With every base at 1.000,00 the bounds read directly: the shared cases accept 13 % to 17 %
    // for LC 87/96, ICMS and IPI-Exportação, and 13 % as the FPM floor.
    const Celula lc{"41721090100", "RR", "1000"};
    const Celula icms{"41722010100", "RR", "1000"};
    const Celula ipi{"41722010400", "RR", "1000"};
    const auto deducao = [](const char* conta, const char* valor) {
        return Celula{conta, "RR", valor};
    };
    // Deduction accounts; findings of rules 270 to 320 point at these, not at the base.
    const char* dFpm = "49721010200";
    const char* dLc = "49721090100";
    const char* dIcms = "49722010100";
    // Rule 320 fires on an IPI-Exportação base with no deduction at all, and passes when neither
    // is typed.
    const char* dIpi = "49722010400";
    // Tried in every state but 43 and in no exempt municipality.
    const std::vector<Caso> limites = {
        {270, {fpm, deducao(dFpm, "130")}, stOK, {}},
        {270, {fpm, deducao(dFpm, "129,99")}, stPendente, fpmMenos, dFpm},
        {275, {lc, deducao(dLc, "170")}, stOK, {}},
        {275, {lc, deducao(dLc, "170,01")}, stPendente, lcMais, dLc},
        {275, {lc, deducao(dLc, "129,99")}, stPendente, lcMenos, dLc},
        {315, {icms, deducao(dIcms, "129,99")}, stPendente, icmsMenos, dIcms},
        {315, {icms, deducao(dIcms, "170,01")}, stPendente, icmsMais, dIcms},
        {315, {icms, deducao(dIcms, "150")}, stOK, {}},
        {320, {ipi}, stPendente, ipiZero, dIpi},
        {320, {ipi, deducao(dIpi, "129,99")}, stPendente, ipiMenos, dIpi},
        {320, {ipi, deducao(dIpi, "170,01")}, stPendente, ipiMais, dIpi},
        {320, {ipi, deducao(dIpi, "170")}, stOK, {}},
        {320, {}, stOK, {}},
    };
    struct PorMunicipio {
        int uf;
        int municipio;
        // The declaration's inhibited-critiques list, given as rule numbers in text.
        QStringList inibidas;
        std::vector<Caso> casos;
    };
    // Starts from the shared cases, so state 33 must also keep the common floors and the ceilings
    // of LC 87/96, ICMS and IPI-Exportação.
    std::vector<Caso> rioDeJaneiro = limites;
    rioDeJaneiro.insert(rioDeJaneiro.end(),
                        {
                            // Up to 22 % of the FPM in state 33; LC 87/96 keeps 17 %.
                            {270, {fpm, deducao(dFpm, "220")}, stOK, {}},
                            {270, {fpm, deducao(dFpm, "220,01")}, stPendente, fpmMais, dFpm},
                            {275, {lc, deducao(dLc, "200")}, stPendente, lcMais, dLc},
                        });
    // State 52 keeps the FPM ceiling at 17 %: 170,00 passes, while 170,01 and 200,00 fire, where
    // 200,00 passes in state 33.
    std::vector<Caso> goias = limites;
    goias.insert(goias.end(), {
                                  {270, {fpm, deducao(dFpm, "170")}, stOK, {}},
                                  {270, {fpm, deducao(dFpm, "170,01")}, stPendente, fpmMais, dFpm},
                                  {270, {fpm, deducao(dFpm, "200")}, stPendente, fpmMais, dFpm},
                              });
    std::vector<Caso> inibidas;
    std::vector<Caso> isentas;
    // All four bases typed with no deduction, which in states 52 and 33 fires the FPM, LC 87/96
    // and IPI-Exportação rules.
    for (int regra : {270, 275, 315, 320}) {
        // Whatever the values: no deduction at all.
        inibidas.push_back({regra, {fpm, lc, icms, ipi}, stInibida, {}});
        isentas.push_back({regra, {fpm, lc, icms, ipi}, stOK, {}});
    }
    // The last entry inhibits rules 270 and 320 by list in state 52: they report stInibida, while
    // rule 275 still runs and finds a zero deduction, below 13 % of the LC 87/96 base.
    const PorMunicipio tabela[] = {
        {52, 520870, {}, goias},
        {33, 330455, {}, rioDeJaneiro},
        // State 43 switches them off without the inhibited-critiques list, and even for a
        // municipality that is also exempt.
        {43, 431490, {}, inibidas},
        {43, 430370, {}, inibidas},
        {35, 351670, {}, isentas},
        {52,
         520870,
         {QStringLiteral("270"), QStringLiteral("320")},
         {{270, {fpm}, stInibida, {}},
          {275, {lc}, stPendente, lcMenos, dLc},
          {320, {ipi}, stInibida, {}}}},
    };
    CenarioRegras c;
    // Each entry reassigns state, municipality and inhibited list, so nothing set for one entry
    // carries into the next; the reference data stays empty.
    for (const PorMunicipio& m : tabela) {
        SCOPED_TRACE(testing::Message() << "municipio " << m.municipio);
        c.d().gerais().codigoUF = m.uf;
        c.d().gerais().codigoMunicipio = m.municipio;
        c.d().defineCriticasInibidas(m.inibidas);
        Executa(c, {}, m.casos);
    }
}

TEST(RegrasReceitas, TransferenciasFederaisDaEducacao) {
    struct Programa {
        int regra;
        const char* conta;
        const char* exibida;
        size_t posicao;  // in the transfer amounts of the reference data
        // stAviso for the programme transfers, stPendente for the Salário Educação share of rule
        // 355.
        StatusCritica nivel;
    };
    const Programa programas[] = {
        {325, "41721350010", "4.17.21.35.00.10", 0, stAviso},
        {335, "41721350030", "4.17.21.35.00.30", 1, stAviso},
        {340, "41721350040", "4.17.21.35.00.40", 2, stAviso},
        {345, "41721350050", "4.17.21.35.00.50", 3, stAviso},
        {350, "41721350099", "4.17.21.35.00.99", 6, stAviso},
        {355, "41721350100", "4.17.21.35.01.00", 5, stPendente},
    };
    CenarioRegras c;
    for (const Programa& p : programas) {
        const auto mensagem = [&](const char* comparacao) {
            return QStringLiteral(
                       "O valor informado no item %1 é %2 do que o que consta da base de dados "
                       "do BRIX.")
                .arg(QLatin1String(p.exibida), QLatin1String(comparacao));
        };
        const auto valor = [&](const char* v) { return Celula{p.conta, "RR", v}; };
        // A fresh reference with only this programme's position at 10.000,00: 7.000,00 to
        // 13.000,00 pass, 30 % either side, and a cent beyond fires at the programme's level.
        ReferenciaMunicipio r;
        r.repasses[p.posicao] = 10000;
        Executa(c, r,
                {
                    {p.regra, {valor("6999,99")}, p.nivel, mensagem("menor"), p.conta},
                    {p.regra, {valor("7000")}, stOK, {}},
                    {p.regra, {valor("13000")}, stOK, {}},
                    {p.regra, {valor("13000,01")}, p.nivel, mensagem("maior"), p.conta},
                });
        // Nothing paid: any amount is more than the reference, none passes.
        Executa(c, {},
                {
                    {p.regra, {}, stOK, {}},
                    {p.regra, {valor("0,01")}, p.nivel, mensagem("maior"), p.conta},
                });
    }
}

TEST(RegrasReceitas, SemColunaRealizadaOsValoresValemZero) {
    CenarioRegras c;
    ReferenciaMunicipio r;
    // 30.000 inhabitants place the IPTU rule where a missing value is pending.
    r.populacao = 30000;
    r.itr = 10000;
    r.cide = 10000;
    // An ICMS reference of 1.000,00, which the 1.000,00 typed meets while the column exists.
    r.icms = 1000;
    c.referencia(r);
    // 500,00 clears the IPTU floor of 100,00, so the missing-value message shows the amount was
    // read as zero.
    c.digita(1, "41112020000", "RR", QStringLiteral("500"));
    c.digita(1, "41722010100", "RR", QStringLiteral("1000"));
    // The consolidated revenue folder loses its columns: the typed amounts no longer reach it.
    c.pasta(301)->colunas().esvazia();
    c.executa(GrupoReceitas);
    EXPECT_EQ(c.critica(210).status(), stPendente);
    EXPECT_EQ(c.critica(210).mensagem(), NaoInformado);
    EXPECT_EQ(c.critica(245).status(), stPendente);
    // The ITR and the CIDE are tested only when the realised column exists.
    EXPECT_EQ(c.critica(235).status(), stOK);
    EXPECT_EQ(c.critica(237).status(), stOK);
}
