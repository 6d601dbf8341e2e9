// Group 2, "Receitas": the consolidated revenue (rules 205 to 355). This file holds the group's
// run, the overall totals, the own taxes and the constitutional transfers against the
// municipality's reference data; CriticasReceitasTransferencias.cpp holds the FUNDEF deductions
// and the federal education transfers.
//
// Every value is read from the consolidated revenue folder (0 for whatever is missing) and
// compared exactly; every finding points at its account in the direct administration's revenue
// spreadsheet.

#include "model/DadosMunicipio.h"
#include "model/ItensPasta.h"
#include "verification/Criticas.h"
#include "verification/RegrasReceitas.h"
#include "verification/ValoresRegras.h"

namespace tavro {

namespace receitas {

DecimalExato Valor(const ContextoCriticas& ctx, const QString& conta, const QString& classe) {
    // Missing items read as 0. Callers that pass only an account rely on the default column
    // declared with this function.
    return ContextoCriticas::ValorItem(ctx.receitaConsolidada(), conta, classe);
}

TDadoRelacionado Local(const ContextoCriticas& ctx, const QString& conta, const QString& classe) {
    const std::vector<int>& folhas = ctx.indice().folhasReceitaGrupo3();
    // With no revenue leaf, the finding is still reported but points at nothing.
    if (folhas.empty()) {
        return {};
    }
    return TDadoRelacionado::CelulaPasta(ctx.indice().nodo(folhas.front()), conta, classe);
}

QString Exibe(const QString& conta) {
    return FormataCodigoConta(conta);
}

}  // namespace receitas

namespace {

using namespace receitas;

// A fraction of a reference amount.
struct Fracao {
    std::int64_t numerador;
    // For example, {7, 10} stands for 70 % and {2, 1} for 200 % of the reference.
    std::int64_t denominador;
};

bool Abaixo(DecimalExato valor, Fracao f, DecimalExato referencia) {
    // The bound is numerador / denominador times referencia. For example, Abaixo(799, {8, 10},
    // 1000) is true and Abaixo(800, {8, 10}, 1000) is false.
    return MenorQue(valor, f.numerador, f.denominador, referencia);
}

bool Acima(DecimalExato valor, Fracao f, DecimalExato referencia) {
    return MaiorQue(valor, f.numerador, f.denominador, referencia);
}

// Findings of rules 205 and 207 point at this account's cell.
const QString ContaReceitaCorrente = QStringLiteral("41000000000");

// Current plus capital revenue less the deductions, in one column.
DecimalExato ReceitaTotal(const ContextoCriticas& ctx, const QString& classe) {
    // Example: current 1000, capital 200, deductions 100 give 1100.
    return Valor(ctx, ContaReceitaCorrente, classe) +
           Valor(ctx, QStringLiteral("42000000000"), classe) -
           Valor(ctx, QStringLiteral("49000000000"), classe);
}

// Rules 205 and 207: the total of a column against the realised total, from 30 % below up to
// `maximo` times it.
void RegraContraRealizada(ContextoCriticas& ctx, int numero, const QString& titulo,
                          const char* coluna, Fracao maximo, const QString& inferior,
                          const QString& superior) {
    TCritica* c = ctx.NovaCritica(numero, titulo);
    if (c == nullptr) {
        return;
    }
    const QString classe = QString::fromLatin1(coluna);
    const DecimalExato total = ReceitaTotal(ctx, classe);
    const DecimalExato realizada = ReceitaTotal(ctx, ColunaRealizada);
    // Example with a realised total of 1000: 690 is below 700 and gives the lower warning. For
    // rule 205, 1310 exceeds 1300 and gives the upper one. Anything from 700 to 1300 passes.
    if (Abaixo(total, {7, 10}, realizada)) {
        c->aviso(inferior, Local(ctx, ContaReceitaCorrente, classe));
    } else if (Acima(total, maximo, realizada)) {
        c->aviso(superior, Local(ctx, ContaReceitaCorrente, classe));
    }
}

void Regra205(ContextoCriticas& ctx) {
    // The upper bound here is 130 % of the realised total.
    RegraContraRealizada(
        ctx, 205, QStringLiteral("Previsão atualizada Total do Município para %1").arg(ctx.ano()),
        "PA", {13, 10},
        QStringLiteral("A Previsão Atualizada da receita é mais de 30% inferior à Receita "
                       "Realizada. Verifique se todos os dados foram inseridos no sistema."),
        QStringLiteral("A Previsão Atualizada da receita é mais de 30% superior à Receita "
                       "Realizada. Verifique se os dados informados da Dotação Atualizada foram "
                       "inseridos corretamente."));
}

void Regra207(ContextoCriticas& ctx) {
    const int ano = ctx.ano();
    // The title and messages name the next year; the upper bound is twice the realised total.
    RegraContraRealizada(
        ctx, 207, QStringLiteral("Receita Orçada Total do Município para %1").arg(ano + 1), "RO",
        {2, 1},
        QStringLiteral("A Receita Orçada para %1 é mais de 30% inferior à Receita Realizada em %2 "
                       "Verifique se todos os dados foram inseridos no sistema.")
            .arg(ano + 1)
            .arg(ano),
        QStringLiteral("A Receita Orçada para %1 é mais de duas vezes superior à Receita "
                       "Realizada em %2 Verifique se os dados da Receita Orçada foram informados "
                       "corretamente.")
            .arg(ano + 1)
            .arg(ano));
}

const QString ValorNaoInformado = QStringLiteral("Valor não informado.");

// An own tax or tax share every municipality from `populacao` inhabitants up must declare:
// missing there it is an error, missing below it a warning. With `minimo`, a non-zero value
// below it (a negative one included) is an error from that population up too.
struct ImpostoProprio {
    int numero;
    const char* titulo;  // the account's display form follows
    const char* conta;
    // Population from which a missing value is a pending item rather than a warning.
    int populacao;
    // Non-positive disables the minimum check, and abaixoMinimo is then never used.
    int minimo;  // 0: no lower bound
    QString semValor;
    QString abaixoMinimo;
    QString semValorPequeno;  // the warning below `populacao`
};

void RegraImpostoProprio(ContextoCriticas& ctx, const ImpostoProprio& r) {
    const QString conta = QString::fromLatin1(r.conta);
    TCritica* c = ctx.NovaCritica(r.numero, QString::fromUtf8(r.titulo) + Exibe(conta));
    if (c == nullptr) {
        return;
    }
    const DecimalExato v = Valor(ctx, conta);
    const TDadoRelacionado local = Local(ctx, conta);
    // Example for IPTU (20000 inhabitants, minimum 100): population 25000 with 0 gives semValor,
    // and 50 or -5 gives abaixoMinimo. Population 15000 with 0 gives only the warning, and 50
    // gives nothing.
    if (ctx.municipio().populacao >= r.populacao) {
        if (v.ehZero()) {
            c->pendencia(r.semValor, local);
        } else if (r.minimo > 0 && v < DecimalExato::DeInteiro(r.minimo)) {
            c->pendencia(r.abaixoMinimo, local);
        }
    } else if (v.ehZero()) {
        c->aviso(r.semValorPequeno, local);
    }
}

// The part of a transfer statement's message that says where to look it up.
QString Extrato(const ContextoCriticas& ctx, const char* transferencia) {
    return QStringLiteral(
               "(para consultar o extrato %1 acesse o site %2 - clique em \"Governo\", "
               "\"Poder Exec. Mun.\" e \"Distrib. Arrecadação Federal\")")
        .arg(QString::fromUtf8(transferencia), ctx.servico().sitioBanco);
}

// Rules 230 and 240: a transfer declared at 100 %, against the reference amount. A value inside
// the band around 85 % was declared net of the FUNDEF deduction.
struct TransferenciaIntegral {
    int numero;
    const char* titulo;
    const char* conta;
    double referencia;
    // bandaDe and bandaAte bound the net-of-deduction band; minimo and maximo bound the accepted
    // range.
    Fracao bandaDe, bandaAte, minimo, maximo;
    QString semDeducao, menor, maior;
};

void RegraTransferenciaIntegral(ContextoCriticas& ctx, const TransferenciaIntegral& r) {
    const QString conta = QString::fromLatin1(r.conta);
    TCritica* c = ctx.NovaCritica(r.numero, QString::fromUtf8(r.titulo) + Exibe(conta));
    if (c == nullptr) {
        return;
    }
    const DecimalExato v = Valor(ctx, conta);
    const DecimalExato ref = ValorExato(r.referencia);
    const TDadoRelacionado local = Local(ctx, conta);
    // The band is tested first. Example for FPM with reference 1000: 850 lies in 845 to 855 and
    // gives semDeducao; 800 is below 900 and gives menor. 1150 is above 1100 and gives maior; 860
    // passes.
    if (!Abaixo(v, r.bandaDe, ref) && !Acima(v, r.bandaAte, ref)) {
        c->pendencia(r.semDeducao, local);
    } else if (Abaixo(v, r.minimo, ref)) {
        c->pendencia(r.menor, local);
    } else if (Acima(v, r.maximo, ref)) {
        c->pendencia(r.maior, local);
    }
}

void Regra230(ContextoCriticas& ctx) {
    const auto texto = [&](const char* comparacao) {
        return QStringLiteral(
                   "O valor informado é %1 do que o que consta da base de dados da "
                   "Secretaria do Tesouro Nacional/MF %2.")
            .arg(QLatin1String(comparacao), Extrato(ctx, "do FPM"));
    };
    RegraTransferenciaIntegral(
        ctx, {230,
              "Cota-Parte Fundo de Participação dos Municípios - FPM - ",
              "41721010200",
              ctx.municipio().fpm,
              {845, 1000},
              {855, 1000},
              {9, 10},
              {11, 10},
              QStringLiteral("FPM foi informado sem os 15% deduzidos para o FUNDEF. Informe 100%."),
              texto("menor"),
              texto("maior")});
}

// Rules 235 and 237: a share below 80 % of the reference amount. Tested only when the
// consolidated revenue has a realised column.
const QString AbaixoBaseDados = QStringLiteral(
    "O valor informado é menor do que o que consta da base da dados da Secretaria do Tesouro "
    "Nacional/MF.");

void Regra235(ContextoCriticas& ctx) {
    const QString itr = QStringLiteral("41112010000");
    const QString cotaItr = QStringLiteral("41721010500");
    TCritica* c = ctx.NovaCritica(
        235, QStringLiteral("Imposto sobre Propriedade Territorial Rural - ITR - (%1 + %2)")
                 .arg(Exibe(itr), Exibe(cotaItr)));
    // Without a realised column in the consolidated revenue, the rule creates its critique but
    // tests nothing.
    if (c == nullptr || !ContextoCriticas::TemColuna(ctx.receitaConsolidada(), ColunaRealizada)) {
        return;
    }
    // The own tax and the state-share account are summed against one reference; the finding points
    // at the own-tax account.
    const DecimalExato v = Valor(ctx, itr) + Valor(ctx, cotaItr);
    const DecimalExato ref = ValorExato(ctx.municipio().itr);
    if (Abaixo(v, {8, 10}, ref)) {
        // Example: reference 10000 with 7999 is pending. Reference 4000 with 3000 (below 3200) is
        // only a warning.
        c->reporta(ref >= DecimalExato::DeInteiro(5000) ? stPendente : stAviso, AbaixoBaseDados,
                   Local(ctx, itr));
    }
}

void Regra237(ContextoCriticas& ctx) {
    const QString conta = QStringLiteral("41722011300");
    TCritica* c = ctx.NovaCritica(237, QStringLiteral("Cota-Parte da CIDE - ") + Exibe(conta));
    if (c == nullptr || !ContextoCriticas::TemColuna(ctx.receitaConsolidada(), ColunaRealizada)) {
        return;
    }
    const DecimalExato ref = ValorExato(ctx.municipio().cide);
    // References under 5000 are not tested at all.
    if (ref >= DecimalExato::DeInteiro(5000) && Abaixo(Valor(ctx, conta), {8, 10}, ref)) {
        c->pendencia(AbaixoBaseDados, Local(ctx, conta));
    }
}

void Regra240(ContextoCriticas& ctx) {
    // Only the message for a value too small ends without a period.
    const auto texto = [&](const char* comparacao, const char* fim) {
        return QStringLiteral(
                   "O valor informado é %1 do que o que consta da base de dados da "
                   "Secretaria Nacional do Tesouro Nacional/MF %2%3")
            .arg(QLatin1String(comparacao), Extrato(ctx, "da LC 87/96"), QLatin1String(fim));
    };
    // Accepted range 209/240 to 110 % of the reference. With 1000, anything below about 870.83 is
    // menor; the band is 840 to 860.
    RegraTransferenciaIntegral(
        ctx, {240,
              "Transferência Financeira da Lei Complementar nº 87/96 (Lei Kandir) - ",
              "41721090100",
              ctx.municipio().lc,
              {84, 100},
              {86, 100},
              {209, 240},
              {11, 10},
              QStringLiteral("A transferência da LC 87/96 (Lei Kandir) foi informada sem os 15% "
                             "deduzidos para o FUNDEF. Informe 100%"),
              texto("menor", ""),
              texto("maior", ".")});
}

void Regra245(ContextoCriticas& ctx) {
    const QString conta = QStringLiteral("41722010100");
    TCritica* c =
        ctx.NovaCritica(245, QStringLiteral("Cota Parte do ICMS(100%) - ") + Exibe(conta));
    // There is only a lower bound here; a value above the reference is never flagged.
    if (c != nullptr && Abaixo(Valor(ctx, conta), {8, 10}, ValorExato(ctx.municipio().icms))) {
        c->pendencia(QStringLiteral("O valor informado é menor do que o mínimo esperado para o seu "
                                    "município com base em informações da Secretaria do Tesouro "
                                    "Nacional/MF (coeficiente de participação) e do CONFAZ "
                                    "(arrecadação do Estado)."),
                     Local(ctx, conta));
    }
}

void Regra260(ContextoCriticas& ctx) {
    const QString conta = QStringLiteral("41724010000");
    TCritica* c = ctx.NovaCritica(
        260, QStringLiteral("Transferência de recursos do FUNDEF - ") + Exibe(conta));
    if (c == nullptr) {
        return;
    }
    const DecimalExato v = Valor(ctx, conta);
    const DecimalExato ref = ValorExato(ctx.municipio().fundef);
    const auto texto = [&](const char* comparacao) {
        return QStringLiteral(
                   "O valor informado é %1 do que o que consta da base de dados da "
                   "Secretaria Nacional do Tesouro Nacional/MF %2.")
            .arg(QLatin1String(comparacao), Extrato(ctx, "da transf. do FUNDEF"));
    };
    // Example with reference 1000: below 800 gives menor, above 2000 gives maior.
    if (Abaixo(v, {8, 10}, ref)) {
        c->pendencia(texto("menor"), Local(ctx, conta));
    } else if (Acima(v, {2, 1}, ref)) {
        c->pendencia(texto("maior"), Local(ctx, conta));
    }
}

void Regra265(ContextoCriticas& ctx) {
    const QString conta = QStringLiteral("41724020000");
    TCritica* c = ctx.NovaCritica(
        265,
        QStringLiteral("Transferências da Complementação da União ao FUNDEF - ") + Exibe(conta));
    if (c == nullptr) {
        return;
    }
    const DecimalExato v = Valor(ctx, conta);
    const DecimalExato ref = ValorExato(ctx.municipio().contribuicaoFundef);
    const TDadoRelacionado local = Local(ctx, conta);
    const QString texto = QStringLiteral(
        "O valor informado é %1 do que o que consta da base de dados da Secretaria do Tesouro "
        "Nacional/MF.");
    // With a positive reference, zero counts as not informed. With a reference of zero or less,
    // any positive value is pending.
    if (ref > DecimalExato()) {
        if (v.ehZero()) {
            c->pendencia(ValorNaoInformado, local);
        } else if (Abaixo(v, {8, 10}, ref)) {
            c->pendencia(texto.arg(QStringLiteral("menor")), local);
        } else if (Acima(v, {2, 1}, ref)) {
            c->pendencia(texto.arg(QStringLiteral("maior")), local);
        }
    } else if (v > DecimalExato()) {
        c->pendencia(QStringLiteral("Verifique a conta %1 - Complementação da União ao FUNDEF uma "
                                    "vez que seu município não recebe complementação de recursos "
                                    "da união ao FUNDEF.")
                         .arg(Exibe(conta)),
                     local);
    }
}

}  // namespace

void CriticaReceitas(ContextoCriticas& ctx) {
    Regra205(ctx);
    Regra207(ctx);

    const QString& suporte = ctx.servico().emailSuporte;
    // The support address is read once and shared by the messages of several rules.
    const QString abaixo100 =
        QStringLiteral(
            "O valor informado é inferior a R$100 ao ano, o que é considerado muito "
            "baixo. Para confirmar o valor e solicitar a liberação dessa crítica envie "
            "e-mail para %1.")
            .arg(suporte);
    const QString abaixo1000 =
        QStringLiteral(
            "O valor informado é inferior a R$1000 ao ano, o que é considerado muito "
            "baixo. Para confirmar o valor envie e-mail para %1 solicitando a "
            "liberação dessa crítica.")
            .arg(suporte);
    const QString semIss =
        QStringLiteral(
            "Valor não informado. Caso o seu município não arrecade ISS, envie e-mail "
            "para %1.")
            .arg(suporte);
    // IPTU: required from 20000 inhabitants, minimum 100.
    RegraImpostoProprio(
        ctx, {210, "Imposto sobre a Propriedade Predial e Territorial Urbana - IPTU - ",
              "41112020000", 20000, 100, ValorNaoInformado, abaixo100, ValorNaoInformado});
    // IRRF: same population, minimum 1000.
    RegraImpostoProprio(
        ctx, {215, "Transferência do Imposto de Renda Retido nas Fontes (Art.158-I-CF) - IRRF - ",
              "41112040000", 20000, 1000, ValorNaoInformado, abaixo1000, ValorNaoInformado});
    // ITBI: no minimum, so the empty abaixoMinimo is never shown.
    RegraImpostoProprio(
        ctx, {220,
              "Imposto s/ transmissão \"Inter Vivos\" de Bens e Direitos sobre Imóveis - ITBI - ",
              "41112080000",
              20000,
              0,
              ValorNaoInformado,
              {},
              ValorNaoInformado});
    // ISS is required from 5000 inhabitants and has its own messages for a missing value.
    RegraImpostoProprio(
        ctx, {225, "Imposto sobre Serviços de Qualquer Natureza - ISS - ", "41113050000", 5000, 100,
              semIss, abaixo100,
              QStringLiteral("Valor não informado. Certifique-se de que seu município realmente "
                             "não arrecada ISS.")});

    Regra230(ctx);
    Regra235(ctx);
    Regra237(ctx);
    Regra240(ctx);
    Regra245(ctx);

    RegraImpostoProprio(ctx, {250,
                              "Cota Parte do IPVA - ",
                              "41722010200",
                              20000,
                              0,
                              ValorNaoInformado,
                              {},
                              ValorNaoInformado});
    // IPI-Exportação is required only from 100000 inhabitants.
    RegraImpostoProprio(ctx, {255,
                              "Cota Parte do IPI-Exportação (100%) - ",
                              "41722010400",
                              100000,
                              0,
                              ValorNaoInformado,
                              {},
                              ValorNaoInformado});

    Regra260(ctx);
    Regra265(ctx);

    // The FUNDEF deductions and education transfers run last, after all the rules above.
    receitas::RegrasDeducoesFundef(ctx);
    receitas::RegrasTransferenciasEducacao(ctx);
}

}  // namespace tavro
