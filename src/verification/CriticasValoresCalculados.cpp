// Group 5, "Valores Calculados": the Salário-Educação money, the MDE expense per inhabitant,
// the main subfunctions left empty and two legal percentages of the calculated values (rules
// 630 to 652).

#include "verification/Criticas.h"

#include "base/Documentos.h"
#include "calc/SelecaoArvore.h"
#include "calc/ValoresCalculados.h"
#include "model/DadosMunicipio.h"
#include "model/ItensPasta.h"
#include "model/Pasta.h"
#include "verification/ValoresRegras.h"

namespace tavro {

namespace {

// --- 630 ---------------------------------------------------------------------------------------

const QString ContaCotaSalarioEducacao = QStringLiteral("41721350100");

// The row whose code is exactly `codigo` (not merely its account number); 0 when missing.
DecimalExato ValorCodigoExato(const TPasta* pasta, const QString& codigo, const QString& classe) {
    // A folder without a column of this class yields 0 rather than an error, so a missing column
    // simply adds nothing to the caller's sum.
    const int c = pasta->colunas().localizaPorClasse(classe);
    if (c < 0) {
        return {};
    }
    // The lookup can return rows whose code does not match `codigo` exactly, so each row is
    // checked. The first exact match wins, and any later rows with the same code are ignored.
    for (int r : pasta->itens().localizaTodosPorCodigo(codigo)) {
        if (pasta->itens().item(r)->codigoConta() == codigo) {
            return SelecaoArvore::valorCelula(*pasta, c, r);
        }
    }
    return {};
}

// The rule sums the realized revenue of the cota-parte account over every leaf revenue spreadsheet
// of group 3. It then sums the "DL" accumulator of every leaf expense spreadsheet shown as "98",
// and warns only when that expense is more than 10,00 above the revenue.
void SalarioEducacao(ContextoCriticas& ctx) {
    TCritica* c = ctx.NovaCritica(
        630, QStringLiteral("Despesas Vinculadas a Contribuição Social do Salário Educação"));
    if (c == nullptr) {
        return;
    }
    const IndiceArvore& ix = ctx.indice();
    DecimalExato receita;
    for (int p : ix.folhasReceitaGrupo3()) {
        receita += ValorCodigoExato(ix.pasta(p), ContaCotaSalarioEducacao, QStringLiteral("RR"));
    }
    DecimalExato despesa;
    TDadoRelacionado dado;
    for (int p : ix.folhasDespesaGrupo3()) {
        const TPasta* pasta = ix.pasta(p);
        // Only folders displayed as "98" count. The finding points at the last such folder in tree
        // order.
        if (pasta->codigoExibicao() == QLatin1String("98")) {
            despesa += ContextoCriticas::Acumulador(pasta, 3, QStringLiteral("DL"));
            dado = TDadoRelacionado::CelulaPasta(pasta);
        }
    }
    // The margin is exact, not rounded. With revenue 1000,00, an expense of 1010,00 passes and
    // 1010,01 warns.
    if (despesa > receita + DecimalExato::DeInteiro(10)) {
        c->aviso(QStringLiteral("A despesa liquidada com recursos vinculados a contribuição social "
                                "do salário educação está maior que o valor informado na receita "
                                "realizada da cota-parte da contribuição do salário educação (") +
                     FormataCodigoConta(ContaCotaSalarioEducacao) + QStringLiteral(")."),
                 dado);
    }
}

// --- 633 to 637 --------------------------------------------------------------------------------

// Where the expense per inhabitant falls against a limit: -1 below, 0 at, 1 above, compared
// exactly. A population of 0 (below 0,00001, as every ratio decides) makes the figure per
// inhabitant 0.
int ComparaPorHabitante(DecimalExato gasto, DecimalExato populacao, std::int64_t limite) {
    // Escala / 100000 units is 0,00001. A population whose absolute value is smaller than that
    // counts as zero.
    const DecimalExato minimo = DecimalExato::DeUnidades(DecimalExato::Escala / 100000);
    if (populacao < minimo && -populacao < minimo) {
        // With no population the figure per inhabitant is 0, so the result is the sign of 0
        // against the limit. A limit of 13 gives -1, which is "below".
        return limite > 0 ? -1 : (limite == 0 ? 0 : 1);
    }
    // A negative divisor turns the comparison round.
    const bool abaixo = populacao > DecimalExato() ? MenorQue(gasto, limite, 1, populacao)
                                                   : MaiorQue(gasto, limite, 1, populacao);
    const bool acima = populacao > DecimalExato() ? MaiorQue(gasto, limite, 1, populacao)
                                                  : MenorQue(gasto, limite, 1, populacao);
    return abaixo ? -1 : (acima ? 1 : 0);
}

// The default ceiling per inhabitant is 700, and the codes in the list get 1400. The one code
// tested first gets 2800 and never reaches the list.
int TetoPorHabitante(int municipio) {
    // Each code is enclosed in colons, so only a whole six-digit code matches, never a part of
    // one.
    static const QString lista = QStringLiteral(
        ":240450:291992:292920:330023:330240:330360:330411:350720:351350:352470:352760:353286:"
        "353650:500025:510631:510774:510776:510779:");
    if (municipio == 411095) {
        return 2800;
    }
    return lista.contains(QLatin1Char(':') + QString::number(municipio) + QLatin1Char(':')) ? 1400
                                                                                            : 700;
}

// One per-inhabitant rule: the column class whose totals are compared, and the two openings of its
// message.
struct RegraPorHabitante {
    int numero;
    QString titulo;
    QString classe;
    QString baixa;    // the message's opening when too low
    QString elevada;  // ... and when too high
};

// The expense is the sum of items 33000000000 and 34000000000 in the consolidated expense folder,
// in the rule's column. The floor is tested before the ceiling, so at most one finding is raised.
// A population of 0 always falls below the floor of 13 and reports the "too low" message.
void PorHabitante(ContextoCriticas& ctx, const RegraPorHabitante& regra) {
    TCritica* c = ctx.NovaCritica(regra.numero, regra.titulo);
    if (c == nullptr) {
        return;
    }
    // The same closing sentence follows both the low and the high message.
    const QString verifique =
        QStringLiteral(
            " Verifique no relatório Quadro Consolidado de Despesas se os totais "
            "correspondem aos totais de seu balanço da educação. Se essa for a única "
            "crítica do sistema, envie o arquivo preenchido para ") +
        ctx.servico().emailSuporte;
    const TPasta* consolidada = ctx.despesaConsolidada();
    const DecimalExato gasto =
        ContextoCriticas::SomaItem(consolidada, QStringLiteral("33000000000"), regra.classe) +
        ContextoCriticas::SomaItem(consolidada, QStringLiteral("34000000000"), regra.classe);
    const DecimalExato populacao = ValorExato(ctx.municipio().populacao);
    if (ComparaPorHabitante(gasto, populacao, 13) < 0) {
        c->pendencia(regra.baixa + verifique);
    } else if (ComparaPorHabitante(gasto, populacao, TetoPorHabitante(ctx.codigoMunicipio())) > 0) {
        c->pendencia(regra.elevada + verifique);
    }
}

// --- 638 ---------------------------------------------------------------------------------------

void SubfuncoesPrincipais(ContextoCriticas& ctx) {
    // The rule walks the group-3 expense folders in tree order. Non-leaf folders only record the
    // latest caption and code of a direct or indirect group. The first qualifying leaf with no
    // filled cell is reported, and the walk stops there.
    TCritica* c = ctx.NovaCritica(638, QStringLiteral("Administração Geral, Alimentação e "
                                                      "Nutrição, Ensino Médio e Educação Infantil "
                                                      "não preenchidos"));
    if (c == nullptr) {
        return;
    }
    static const QString principais = QStringLiteral(":122:306:362:365:");
    const IndiceArvore& ix = ctx.indice();
    QString grupoDireta;
    QString grupoIndireta;
    QString codigoGrupo;
    for (int p : ix.pastasDespesaGrupo3()) {
        const TPasta* pasta = ix.pasta(p);
        const QString& classe = pasta->classe();
        // Folders of other classes are skipped before any group is recorded, so a group folder of
        // another class never becomes the current group.
        if (!(classe.startsWith(QLatin1Char('E')) || classe.startsWith(QLatin1Char('F')) ||
              classe.startsWith(QLatin1Char('I')) || classe.startsWith(QLatin1Char('P')))) {
            continue;
        }
        const QString& codigo = pasta->codigoExibicao();
        const bool direta = pasta->diretaIndireta() == QLatin1String("D");
        // A direct group replaces only grupoDireta and an indirect one only grupoIndireta. Both
        // keep their value until a later group of the same kind replaces it.
        if (!ix.folha(p)) {
            if (direta) {
                grupoDireta = pasta->rotulo();
                codigoGrupo = codigo;
            } else if (pasta->diretaIndireta() == QLatin1String("I")) {
                grupoIndireta = pasta->rotulo();
                codigoGrupo = codigo;
            }
            continue;
        }
        // The code must be one of the four listed, matched whole between colons.
        if (!principais.contains(QLatin1Char(':') + codigo + QLatin1Char(':'))) {
            continue;
        }
        // A leaf that hides its code still counts when its code equals the code of the latest
        // recorded group.
        if (!pasta->exibeCodigo() && codigo != codigoGrupo) {
            continue;
        }
        if (ContextoCriticas::TemCelulaPreenchida(pasta)) {
            continue;
        }
        // The first main subfunction without a single cell filled.
        const QString prefixo =
            classe == QLatin1String("P") || classe == QLatin1String("E") ||
                    classe == QLatin1String("I")
                ? QStringLiteral("Despesas Próprias Custeadas com Impostos e Transferências / ")
                : QString();
        // The folder's line: its group when one was passed, indented deeper without one and
        // deeper again under an institution.
        const QString& grupo = direta ? grupoDireta : grupoIndireta;
        // The indentation is 4 for a direct folder with a group and 6 for one without. An indirect
        // folder gets 8 with a group and 10 without.
        const int recuo = (Vazio(grupo) ? 6 : 4) + (direta ? 0 : 4);
        const QString linha =
            QString(recuo, QLatin1Char(' ')) + prefixo +
            (Vazio(grupo) ? pasta->rotulo()
                          : QString(grupo + QStringLiteral(" / ") + pasta->rotulo()));
        QString texto = QStringLiteral("Não foram informadas as despesas da subfunção:\r\n");
        if (direta) {
            texto += QStringLiteral("    Administração Direta:\r\n    ") + linha;
        } else {
            // The institution line is omitted when the position lies in no institution's branch.
            const QString instituicao = ix.nomeInstituicao(p);
            if (!instituicao.isEmpty()) {
                texto +=
                    QStringLiteral("     Instituição ") + instituicao + QStringLiteral(":\r\n");
            }
            texto += linha;
        }
        c->aviso(texto, TDadoRelacionado::CelulaPasta(pasta));
        // Returning here limits the rule to one warning per run, for the earliest empty
        // subfunction in tree order.
        return;
    }
}

// --- 640, 652 ----------------------------------------------------------------------------------

void PercentualMde(ContextoCriticas& ctx) {
    // Nothing is checked when NovaCritica returns no critique.
    TCritica* c = ctx.NovaCritica(
        640, QStringLiteral("Percentual Aplicado na Manutenção e Desenvolvimento do Ensino"));
    // The message names 35 % while the test allows up to 36 %.
    if (c != nullptr && ctx.valores().valor(IdValor::Minimo25MDE) > 36) {
        c->pendencia(QStringLiteral(
            "O percentual aplicado na manutenção e desenvolvimento do ensino está ultrapassando "
            "35%. Verifique as informações prestadas e em caso de dúvida entre em contato com o "
            "TAVRO. Para ver o valor calculado pelo TAVRO veja o Relatório Resumido da Execução "
            "Orçamentária"));
    }
}

void DemaisDespesasFundef(ContextoCriticas& ctx) {
    TCritica* c = ctx.NovaCritica(652, QStringLiteral("Demais Despesas com Manutenção e "
                                                      "Desenvolvimento do Ensino Fundamental (40% "
                                                      "do FUNDEF)"));
    // The test is strict, so a percentage of exactly 50 passes.
    if (c != nullptr && ctx.valores().valor(IdValor::PorcDemaisFUNDEF) > 50) {
        c->pendencia(QStringLiteral(
            "O percentual das demais despesas com manutenção e desenvolvimento do ensino "
            "fundamental está maior que 50%. Verifique os dados informados. Para ver o valor "
            "calculado pelo TAVRO visualize o relatório Demonstrativo FUNDEF."));
    }
}

}  // namespace

// The rules run in order: 630, then 633 to 637, then 638, 640 and 652.
void CriticaValoresCalculados(ContextoCriticas& ctx) {
    SalarioEducacao(ctx);
    // This is the year after ctx.ano(), and it appears only in the title and messages of rule 637.
    const QString seguinte = QString::number(ctx.ano() + 1);
    const RegraPorHabitante regras[] = {
        {633, QStringLiteral("Dotação Atualizada da despesa com MDE per capita"),
         QStringLiteral("DA"), QStringLiteral("Dotação atualizada da despesa no ano muito baixa."),
         QStringLiteral("Dotação atualizada da despesa no ano muito elevada.")},
        {634, QStringLiteral("Despesa Empenhada com MDE per capita"), QStringLiteral("DE"),
         QStringLiteral("Despesa empenhada no ano muito baixa."),
         QStringLiteral("Despesa Empenhada no ano muito elevada.")},
        {635, QStringLiteral("Despesa Liquidada com MDE per capita"), QStringLiteral("DL"),
         QStringLiteral("Despesa liquidada no ano muito baixa."),
         QStringLiteral("Despesa liquidada no ano muito elevada.")},
        {636, QStringLiteral("Despesa Paga com MDE per capita"), QStringLiteral("DP"),
         QStringLiteral("Despesa paga no ano muito baixa."),
         QStringLiteral("Despesa paga no ano muito elevada.")},
        {637,
         QStringLiteral("Despesa Orçada com MDE para ") + seguinte + QStringLiteral(" per capita"),
         QStringLiteral("DO"),
         QStringLiteral("Despesa orçada para ") + seguinte + QStringLiteral(" muito baixa."),
         QStringLiteral("Despesa orçada para ") + seguinte + QStringLiteral(" muito elevada.")},
    };
    for (const RegraPorHabitante& r : regras) {
        PorHabitante(ctx, r);
    }
    SubfuncoesPrincipais(ctx);
    PercentualMde(ctx);
    DemaisDespesasFundef(ctx);
}

}  // namespace tavro
