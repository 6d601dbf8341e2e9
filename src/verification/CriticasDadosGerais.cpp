// Group 1, "Dados Gerais": the general data (rules 110 to 172): the two persons responsible for
// the data, the direct administration and the institutions, the municipality's totals against
// the spreadsheets, the order of the expense totals and the previous year's receipt.
//
// Amounts compare as exact decimals (ValoresRegras.h). Only exactly 0 counts as a total not
// informed; a negative amount is informed.

#include "base/Documentos.h"
#include "declaration/DadosGerais.h"
#include "model/DadosMunicipio.h"
#include "model/Instituicao.h"
#include "model/Pasta.h"
#include "verification/Criticas.h"
#include "verification/ValoresRegras.h"

#include <utility>
#include <vector>

namespace tavro {

namespace {

using CC = ControleCritica;

// The e-mail of a responsible person is required above this population.
constexpr double PopulacaoExigeEmail = 50000;

// Rules 120 and 125 both use this message when a name, CNPJ or complete telephone is missing,
// whichever control the finding then points at.
const QString CamposObrigatorios =
    QStringLiteral("Os campos \"Nome\", \"CNPJ\" e \"Telefone\" devem ser preenchidos.");

// The index lists the leaf spreadsheets of group 3 that are not revenue; the education-expense
// ones are those marked expense ("D").
bool PastaMDE(const TPasta* pasta) {
    // A null folder counts as not education expense, so callers pass indice.pasta(p) without
    // checking it first.
    return pasta != nullptr && pasta->despesaReceita() == QLatin1String("D");
}

// Every general-data control lives on the general-data node, so the finding selects that node and
// then focuses the given control.
TDadoRelacionado CampoDadosGerais(const ContextoCriticas& ctx, CC controle) {
    return TDadoRelacionado::Controle(ctx.nodoDadosGerais(), controle);
}

// Rules 110 and 115.
void RegraResponsavel(ContextoCriticas& ctx, int numero, const QString& titulo,
                      const Responsavel& r, CC nome, CC telefone, CC email,
                      const QString& mensagem) {
    TCritica* c = ctx.NovaCritica(numero, titulo);
    if (c == nullptr) {
        return;
    }
    // The rule passes only with a name, a complete telephone and, above the population limit, an
    // e-mail. A population of exactly 50000 needs no e-mail, while one of 50001 with an empty
    // e-mail fails.
    const bool telefoneCompleto = TelefoneCompleto(r.telefone);
    const bool emailDispensado = ctx.municipio().populacao <= PopulacaoExigeEmail;
    if (!Vazio(r.nome) && telefoneCompleto && (emailDispensado || !Vazio(r.email))) {
        return;
    }
    // Points at the first gap in the order name, telephone, e-mail. With a name and an incomplete
    // telephone it is the telephone, even if the e-mail is also empty; with both filled, the only
    // gap left is the e-mail.
    const CC campo = Vazio(r.nome) ? nome : telefoneCompleto ? email : telefone;
    c->pendencia(mensagem, CampoDadosGerais(ctx, campo));
}

// Checks the revenue person. Rule 115 below is the same check on the expense person, with that
// person's controls.
void Regra110(ContextoCriticas& ctx) {
    RegraResponsavel(
        ctx, 110,
        QStringLiteral(
            "Responsável pelo preenchimento dos dados de receita (Nome, telefone e e-mail)"),
        ctx.gerais().responsavelReceita, CC::edtNomRespRece, CC::mseFoneRespRece,
        CC::edtEmailRespRece,
        QStringLiteral("Preenchimento incompleto dos campos relativos ao responsável pelo "
                       "preenchimento dos dados de receita. Informe o nome, o telefone com DDD "
                       "e o e-mail."));
}

void Regra115(ContextoCriticas& ctx) {
    RegraResponsavel(ctx, 115,
                     QStringLiteral("Responsável pelo preenchimento dos dados de Despesa com "
                                    "Educação (Nome, telefone e e-mail)"),
                     ctx.gerais().responsavelDespesa, CC::edtNomRespDesp, CC::mseFoneRespDesp,
                     CC::edtEmailRespDesp,
                     QStringLiteral("Preenchimento incompleto dos campos relativos ao responsável "
                                    "pelo preenchimento dos dados de despesa. Informe o nome, o "
                                    "telefone com DDD e o e-mail."));
}

void Regra120(ContextoCriticas& ctx) {
    TCritica* c = ctx.NovaCritica(
        120, QStringLiteral(
                 "Nome e CNPJ da Instituição da Administração Direta com Despesas em Educação"));
    if (c == nullptr) {
        return;
    }
    const AdministracaoDireta& direta = ctx.gerais().administracaoDireta;
    // Finds the first missing field in the order name, CNPJ, telephone, or Nenhum when all three
    // are filled. The finding points at the direct administration's node, not the general-data
    // node.
    const CC falta = Vazio(direta.nome)                   ? CC::edtNomeDire
                     : Vazio(direta.cnpj)                 ? CC::mseCnpjDire
                     : !TelefoneCompleto(direta.telefone) ? CC::mseFoneDire
                                                          : CC::Nenhum;
    if (falta != CC::Nenhum) {
        // The expense check runs only once the identification is complete, so the rule never
        // reports both findings.
        c->pendencia(CamposObrigatorios, TDadoRelacionado::Controle(ctx.nodoDireta(), falta));
        return;
    }
    // Every education-expense spreadsheet of the tree, the institutions' included.
    const IndiceArvore& indice = ctx.indice();
    // Holds the position of the first education-expense spreadsheet, the place to go to when none
    // holds a positive amount; it stays -1 when the tree has none.
    int primeira = -1;
    for (int p : indice.folhasDespesaGrupo3()) {
        const TPasta* pasta = indice.pasta(p);
        if (!PastaMDE(pasta)) {
            continue;
        }
        // One spreadsheet with a positive amount anywhere in the tree is enough, and the critique
        // stays stOK.
        if (ContextoCriticas::TemValorPositivo(pasta)) {
            return;
        }
        if (primeira < 0) {
            primeira = p;
        }
    }
    // Reached only when no education-expense spreadsheet holds a positive amount. CelulaPasta with
    // no codes selects the folder and leaves its current cell; with no such folder, the finding
    // has no related data.
    c->pendencia(
        QStringLiteral("Despesas com Manutenção e Desenvolvimento do Ensino não informadas."),
        primeira < 0 ? TDadoRelacionado() : TDadoRelacionado::CelulaPasta(indice.nodo(primeira)));
}

void Regra125(ContextoCriticas& ctx) {
    TCritica* c = ctx.NovaCritica(
        125, QStringLiteral(
                 "Nome e CNPJ da Instituição da Administração Indireta com Despesas em Educação"));
    if (c == nullptr) {
        return;
    }
    const TListaInstituicao& lista = ctx.instituicoes();
    // Institutions are checked in list order, and the first incomplete one ends the rule, pointing
    // at the Editar of its institution page. The expense check below runs only when all are
    // complete.
    for (int i = 0; i < lista.quantidade(); ++i) {
        const TInstituicao* inst = lista.instituicao(i);
        if (Vazio(inst->nome()) || Vazio(inst->cnpj()) || !TelefoneCompleto(inst->telefone())) {
            c->pendencia(CamposObrigatorios, TDadoRelacionado::Controle(inst, CC::bitEditaIndi2));
            return;
        }
    }
    // The first institution, in tree order, whose branch ends without an education-expense
    // spreadsheet holding a positive amount. The branch is judged where it ends, whatever its
    // last node is: the institution folders end with a supplementary-information folder, after
    // which a test made only at expense spreadsheets would never report anything.
    const IndiceArvore& indice = ctx.indice();
    const std::vector<int>& mde = indice.folhasDespesaGrupo3();
    // A single cursor runs over the ascending education-expense positions and is shared by all
    // institutions, so the walk visits each position once.
    auto proxima = mde.begin();
    for (int inst : indice.instituicoes()) {
        bool positivo = false;
        // Positions ascend in both lists; the folders of earlier branches were passed already.
        while (proxima != mde.end() && *proxima <= inst) {
            // Example: with institutions at 10 and 20 and folders at 3, 12, 14 and 25, the cursor
            // skips 3 for institution 10 and stops at 12.
            ++proxima;
        }
        // Consumes every folder of this institution's branch, even after a positive one, so the
        // cursor ends past the branch. In the example, 12 and 14 go to institution 10 and 25 to
        // institution 20. An institution with no folders consumes none and is reported.
        for (; proxima != mde.end() && indice.instituicao(*proxima) == inst; ++proxima) {
            const TPasta* pasta = indice.pasta(*proxima);
            if (!positivo && PastaMDE(pasta) && ContextoCriticas::TemValorPositivo(pasta)) {
                positivo = true;
            }
        }
        if (!positivo) {
            // The first institution without a positive amount ends the rule. Only its node is
            // related, so the window selects it without focusing a control.
            const TNodo* nodo = indice.nodo(inst);
            c->pendencia(QStringLiteral("Despesas com Manutenção e Desenvolvimento do Ensino da "
                                        "entidade %1 da administração indireta não informadas.")
                             .arg(nodo->rotulo()),
                         TDadoRelacionado::Nodo(nodo));
            return;
        }
    }
}

void Regra127(ContextoCriticas& ctx) {
    TCritica* c = ctx.NovaCritica(127, QStringLiteral("CNPJ das instituições indiretas."));
    if (c == nullptr) {
        return;
    }
    const IndiceArvore& indice = ctx.indice();
    const QString& cnpjDireta = ctx.gerais().administracaoDireta.cnpj;
    // Holds the first institution seen with each CNPJ, searched linearly. A repeat is compared
    // with that first holder, not with every earlier institution.
    std::vector<const TInstituicao*> vistas;
    for (int p : indice.instituicoes()) {
        const auto* inst = dynamic_cast<const TInstituicao*>(indice.nodo(p));
        // Positions whose node is not an institution are skipped and take no part in the
        // comparison.
        if (inst == nullptr) {
            continue;
        }
        const TInstituicao* primeira = nullptr;
        for (const TInstituicao* v : vistas) {
            if (v->cnpj() == inst->cnpj()) {
                primeira = v;
                break;
            }
        }
        // A new CNPJ is recorded; a repeated one is not added again, so vistas holds one
        // institution per CNPJ.
        if (primeira == nullptr) {
            vistas.push_back(inst);
            continue;
        }
        // Institutions may share the direct administration's CNPJ.
        if (inst->cnpj() != cnpjDireta) {
            // Example: with direct CNPJ A and institutions holding A, A, B, B in tree order, the A
            // pair passes. The second B is reported together with the first B, and the rule ends
            // at that pair; the control is the Editar of the list page.
            c->pendencia(
                QStringLiteral("Há instituições de administração indireta cadastradas com o "
                               "mesmo CNPJ. Verifique os dados abaixo. Para confirmar os dados e "
                               "solicitar a liberação dessa crítica envie e-mail para %1. \r\n"
                               "Instituição: %2 - %3\r\nInstituição: %4 - %5")
                    .arg(ctx.servico().emailSuporte, primeira->nome(),
                         FormataCNPJ(primeira->cnpj()), inst->nome(), FormataCNPJ(inst->cnpj())),
                TDadoRelacionado::Controle(inst, CC::bitEditaIndi1));
            return;
        }
    }
}

// Rules 130, 135 and 137: a revenue total against accumulator 5 (the total revenue) of the
// consolidated revenue folder.
void RegraTotalReceita(ContextoCriticas& ctx, int numero, const QString& titulo, double valor,
                       const char* coluna, CC campo, const QString& naoInformada) {
    TCritica* c = ctx.NovaCritica(numero, titulo);
    if (c == nullptr) {
        return;
    }
    // The not-informed finding and the mismatch finding point at the same general-data control.
    const TDadoRelacionado dado = CampoDadosGerais(ctx, campo);
    if (valor == 0.0) {
        c->pendencia(naoInformada, dado);
        return;
    }
    const DecimalExato informado = ValorExato(valor);
    // Reads accumulator 5 of the consolidated revenue folder in this rule's column class (PA, RR
    // or RO), as an exact decimal.
    const DecimalExato planilhas =
        ContextoCriticas::Acumulador(ctx.receitaConsolidada(), 5, QString::fromLatin1(coluna));
    const DecimalExato tolerancia = DecimalExato::DeInteiro(10);
    // A difference of up to 10 either way passes, the ends included. With spreadsheets at 1000, an
    // informed 990 or 1010 passes and 1010.01 fails.
    if (informado < planilhas - tolerancia || informado > planilhas + tolerancia) {
        // The wording depends only on whether the declaration uses the indirect administration;
        // the status is always stPendente.
        c->pendencia(
            ctx.gerais().usaIndireta
                ? QStringLiteral("Valor informado nos Dados Gerais diferente do informado nas "
                                 "pastas de Receita da Administração Direta e Receita das "
                                 "Entidades da Administração Indireta com Despesa com Manut. e "
                                 "Desenv. do Ensino.")
                : QStringLiteral("O valor informado nos Dados Gerais é diferente da Previsão "
                                 "Atualizada informada na planilha de Receitas. Verifique os "
                                 "valores informados."),
            dado);
    }
}

// Rules 140 to 149: an expense total of the municipality against twice its education expense
// (current and capital) in the consolidated expense folder.
void RegraTotalDespesa(ContextoCriticas& ctx, int numero, const QString& titulo, double valor,
                       const char* coluna, CC campo, const QString& palavra) {
    TCritica* c = ctx.NovaCritica(numero, titulo);
    if (c == nullptr) {
        return;
    }
    const TDadoRelacionado dado = CampoDadosGerais(ctx, campo);
    if (valor == 0.0) {
        c->pendencia(QStringLiteral("%1 Total do Município não informada.").arg(palavra), dado);
        return;
    }
    const QString classe = QString::fromLatin1(coluna);
    const TPasta* despesa = ctx.despesaConsolidada();
    // Sums items 33000000000 and 34000000000 of the consolidated expense folder, exactly, in this
    // rule's column class (DA, DE, DL, DP or DO).
    const DecimalExato educacao =
        ContextoCriticas::ValorItem(despesa, QStringLiteral("33000000000"), classe) +
        ContextoCriticas::ValorItem(despesa, QStringLiteral("34000000000"), classe);
    // Fails when education exceeds half the total. With a total of 1000, education of 500 passes
    // (1000 is not greater) and 500.01 fails; adding the amount to itself keeps the doubling in
    // exact decimals.
    if (educacao + educacao > ValorExato(valor)) {
        c->pendencia(
            QStringLiteral(
                "Na planilha de Dados Gerais informe a %1 Total do município, não apenas a %1 da "
                "despesa com Manutenção e Desenvolvimento do Ensino. Verifique também se nas "
                "planilhas das Despesas com Manutenção e Desenvolvimento do Ensino foi informada "
                "apenas a Despesa com Manutenção e Desenvolvimento do Ensino. Para isso compare "
                "os totais do relatório Quadro Consolidado de Despesas com os totais de seu "
                "balanço de educação.")
                .arg(palavra),
            dado);
    }
}

// Rules 160, 162 and 164: a total smaller than the next stage of the expense.
void RegraOrdemDespesa(ContextoCriticas& ctx, int numero, const QString& titulo, double maior,
                       double menor, CC campo, const QString& mensagem) {
    TCritica* c = ctx.NovaCritica(numero, titulo);
    // A null critique skips the comparison. Otherwise only a strictly smaller total warns, so
    // equal totals pass, while a Dotação of 100 against an Empenhada of 100.01 warns.
    if (c != nullptr && ValorExato(maior) < ValorExato(menor)) {
        c->aviso(mensagem, CampoDadosGerais(ctx, campo));
    }
}

void Regra172(ContextoCriticas& ctx) {
    // Both the title and the message name the year before the declaration's year.
    const int anterior = ctx.ano() - 1;
    TCritica* c = ctx.NovaCritica(
        172, QStringLiteral("Preenchimento do número do recibo de transmissão do ano de %1")
                 .arg(anterior));
    // The receipt number is held as a number, and only exactly 0 counts as not informed.
    if (c != nullptr && ctx.gerais().numeroReciboAnoAnterior == 0.0) {
        c->pendencia(QStringLiteral("Informe o número do recibo de transmissão do ano de %1. Caso "
                                    "não tenha o recibo em mãos, o número do recibo pode ser "
                                    "consultado no site do TAVRO em %2.")
                         .arg(anterior)
                         .arg(ctx.servico().sitio),
                     CampoDadosGerais(ctx, CC::edtNumRecbAnoAnterior));
    }
}

}  // namespace

void CriticaDadosGerais(ContextoCriticas& ctx) {
    const DadosGerais& g = ctx.gerais();
    // The current year labels the executed totals, and the next year labels the budgeted ones
    // (rules 137 and 149).
    const QString ano = QString::number(ctx.ano());
    const QString proximo = QString::number(ctx.ano() + 1);

    // The calls run in the group's rule order, which is the order the critiques take in the
    // group's list and window.
    Regra110(ctx);
    Regra115(ctx);
    Regra120(ctx);
    Regra125(ctx);
    Regra127(ctx);

    // Rules 130, 135 and 137 pair each revenue total with its column class in the spreadsheets:
    // PA, RR and RO.
    RegraTotalReceita(ctx, 130,
                      QStringLiteral("Previsão Atualizada Total do Município para ") + ano,
                      g.receita.previsaoAtualizada, "PA", CC::edtRecePrevAtua,
                      QStringLiteral("Previsão Atualizada Total do Município não informada."));
    RegraTotalReceita(ctx, 135, QStringLiteral("Receita Realizada Total do Município em ") + ano,
                      g.receita.receitaRealizada, "RR", CC::edtReceReal,
                      QStringLiteral("Receita Realizada Total do Município não informada."));
    RegraTotalReceita(ctx, 137, QStringLiteral("Receita Orçada Total do Município para ") + proximo,
                      g.receita.receitaOrcada, "RO", CC::edtReceOrca,
                      QStringLiteral("Receita Orçada Total do Município não informada."));

    // Rules 140 to 149 pair each expense total with its column class: DA, DE, DL, DP and DO. Each
    // rule stops at its own finding and does not affect the next.
    const TotaisDespesa& d = g.despesa;
    RegraTotalDespesa(ctx, 140, QStringLiteral("Dotação Atualizada Total do Município para ") + ano,
                      d.dotacaoAtualizada, "DA", CC::edtDespDotaAtua,
                      QStringLiteral("Dotação Atualizada"));
    RegraTotalDespesa(ctx, 143, QStringLiteral("Despesa Empenhada Total do Município em ") + ano,
                      d.despesaEmpenhada, "DE", CC::edtDespEmpe,
                      QStringLiteral("Despesa Empenhada"));
    RegraTotalDespesa(ctx, 145, QStringLiteral("Despesa Liquidada Total do Município em ") + ano,
                      d.despesaLiquidada, "DL", CC::edtDespLiqu,
                      QStringLiteral("Despesa Liquidada"));
    RegraTotalDespesa(ctx, 147, QStringLiteral("Despesa Paga Total do Município em ") + ano,
                      d.despesaPaga, "DP", CC::edtDespPaga, QStringLiteral("Despesa Paga"));
    RegraTotalDespesa(ctx, 149, QStringLiteral("Despesa Orçada Total do Município para ") + proximo,
                      d.despesaOrcada, "DO", CC::edtDespOrca, QStringLiteral("Despesa Orçada"));

    // Rules 160, 162 and 164 check the chain Dotação ≥ Empenhada ≥ Liquidada ≥ Paga one link at a
    // time. Each warning points at the larger total's control, and the user may accept it.
    RegraOrdemDespesa(
        ctx, 160, QStringLiteral("Dotação Atualizada Total e Despesa Empenhada Total"),
        d.dotacaoAtualizada, d.despesaEmpenhada, CC::edtDespDotaAtua,
        QStringLiteral(
            "A Dotação Atualizada Total informada está menor que a Despesa Empenhada Total."));
    RegraOrdemDespesa(
        ctx, 162, QStringLiteral("Despesa Empenhada Total e Despesa Liquidada Total"),
        d.despesaEmpenhada, d.despesaLiquidada, CC::edtDespEmpe,
        QStringLiteral(
            "A Despesa Empenhada Total informada está menor que a Despesa Liquidada Total."));
    RegraOrdemDespesa(
        ctx, 164, QStringLiteral("Despesa Liquidada Total e Despesa Paga Total"),
        d.despesaLiquidada, d.despesaPaga, CC::edtDespLiqu,
        QStringLiteral("A Despesa Liquidada Total informada está menor que a Despesa Paga Total."));

    Regra172(ctx);
}

}  // namespace tavro
