// Group 2, "Receitas", continued: the 15 % deductions for the FUNDEF (rules 270 to 320) and the
// federal education transfers against what each program paid the municipality (rules 325 to
// 355).

#include "model/DadosMunicipio.h"
#include "model/ProgramasRepasse.h"
#include "verification/Criticas.h"
#include "verification/MunicipiosRegras.h"
#include "verification/RegrasReceitas.h"
#include "verification/ValoresRegras.h"

#include <algorithm>
#include <array>

namespace tavro::receitas {

namespace {

// The state whose municipalities make no FUNDEF deductions: its deduction rules are switched off
// before the inhibited numbers are looked at.
constexpr int UFSemDeducoes = 43;
// The state where a deduction may have its own upper limit (the FPM's: 22 %).
constexpr int UFTetoProprio = 33;

struct Deducao {
    int numero;
    const char* titulo;  // the deduction account's display form follows
    const char* deducao;
    const char* base;
    // The message reads "O valor informado no item " + deduction + `menos` or `mais` + base.
    const char* menos;
    const char* mais;
    // The upper limit in percent of the base, in state 33; 17 % everywhere else.
    std::int64_t tetoUF33 = 17;
    // No deduction at all from a positive base is reported first, with its own message.
    bool exigeDeducao = false;
};

void RegraDeducao(ContextoCriticas& ctx, const Deducao& r) {
    const QString deducao = QString::fromLatin1(r.deducao);
    const QString base = QString::fromLatin1(r.base);
    TCritica& c = ctx.CriaCritica(r.numero, QString::fromUtf8(r.titulo) + Exibe(deducao));
    if (ctx.codigoUF() == UFSemDeducoes) {
        c.defineStatus(stInibida);
        return;
    }
    if (!ctx.AplicaInibicao(c) || MunicipioSemDeducaoFundef(ctx.codigoMunicipio())) {
        return;
    }
    const DecimalExato d = Valor(ctx, deducao);
    const DecimalExato b = Valor(ctx, base);
    const TDadoRelacionado local = Local(ctx, deducao);
    const std::int64_t teto = ctx.codigoUF() == UFTetoProprio ? r.tetoUF33 : 17;
    const auto mensagem = [&](const char* meio) -> QString {
        return QStringLiteral("O valor informado no item ") + Exibe(deducao) +
               QString::fromUtf8(meio) + Exibe(base);
    };
    if (r.exigeDeducao && d.ehZero() && b > DecimalExato()) {
        c.pendencia(QStringLiteral("Verifique se o valor informado no item %1 corresponde a 100% "
                                   "do IPI-Exportação")
                        .arg(Exibe(base)),
                    local);
    } else if (MenorQue(d, 13, 100, b)) {
        c.pendencia(mensagem(r.menos), local);
    } else if (MaiorQue(d, teto, 100, b)) {
        c.pendencia(mensagem(r.mais), local);
    }
}

// CriticaFaixa: the value of a program's account outside 70 % to 130 % of what the program
// paid, reported at the rule's level.
void CriticaFaixa(ContextoCriticas& ctx, int numero, const QString& titulo, const QString& conta,
                  ProgramaRepasse programa, StatusCritica nivel) {
    TCritica* c = ctx.NovaCritica(numero, titulo);
    if (c == nullptr) {
        return;
    }
    const DecimalExato v = Valor(ctx, conta);
    const DecimalExato pago =
        ValorExato(ctx.municipio().repasses[static_cast<std::size_t>(programa)]);
    const auto mensagem = [&](const char* comparacao) {
        return QStringLiteral(
                   "O valor informado no item %1 é %2 do que o que consta da base de "
                   "dados do BRIX.")
            .arg(Exibe(conta), QLatin1String(comparacao));
    };
    if (MenorQue(v, 7, 10, pago)) {
        c->reporta(nivel, mensagem("menor"), Local(ctx, conta));
    } else if (MaiorQue(v, 13, 10, pago)) {
        c->reporta(nivel, mensagem("maior"), Local(ctx, conta));
    }
}

// Rules 325 to 350 open their titles with the program's name, as the reference table names it.
void CriticaPrograma(ContextoCriticas& ctx, int numero, const char* conta,
                     ProgramaRepasse programa) {
    const std::string_view nome = NomeProgramaRepasse(programa);
    const QString c = QString::fromLatin1(conta);
    CriticaFaixa(ctx, numero,
                 QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size())) +
                     QStringLiteral(" - ") + Exibe(c),
                 c, programa, stAviso);
}

}  // namespace

void RegrasDeducoesFundef(ContextoCriticas& ctx) {
    // No space between the code and "corresponde" in rule 275: that is the message's text.
    static const Deducao deducoes[] = {
        {270, "Dedução do FPM para o FUNDEF (15%) - ", "49721010200", "41721010200",
         " corresponde a menos de 15% do FPM informado no item ",
         " corresponde a mais de 15% do FPM informado no item ", 22},
        {275, "Dedução de LC 87/96 para o FUNDEF (15%) - ", "49721090100", "41721090100",
         "corresponde a menos de 15% da Transferência da LC 87/96 informado no item ",
         "corresponde a mais de 15% da Transferência da LC 87/96 informado no item "},
        {315, "Dedução do ICMS para o FUNDEF (15%) - ", "49722010100", "41722010100",
         " corresponde a menos de 15% da cota-parte do ICMS informado no item ",
         " corresponde a mais de 15% da cota-parte do ICMS informado no item "},
        {320, "Dedução do IPI - Exportação para o FUNDEF (15%) - ", "49722010400", "41722010400",
         " corresponde a menos de 15% da cota-parte do IPI-Exportação informado no item ",
         " corresponde a mais de 15% da cota-parte do IPI-Exportação informado no item ", 17, true},
    };
    for (const Deducao& d : deducoes) {
        RegraDeducao(ctx, d);
    }
}

void RegrasTransferenciasEducacao(ContextoCriticas& ctx) {
    CriticaPrograma(ctx, 325, "41721350010", ProgramaRepasse::AlimentacaoEscolar);
    CriticaPrograma(ctx, 335, "41721350030", ProgramaRepasse::TransporteEscolar);
    CriticaPrograma(ctx, 340, "41721350040", ProgramaRepasse::ApoioJovensAdultos);
    CriticaPrograma(ctx, 345, "41721350050", ProgramaRepasse::Alfabetizacao);
    CriticaPrograma(ctx, 350, "41721350099", ProgramaRepasse::Outros);
    const QString salarioEducacao = QStringLiteral("41721350100");
    CriticaFaixa(ctx, 355,
                 QStringLiteral("Cota Parte da Contribuição do Salário Educação - ") +
                     Exibe(salarioEducacao),
                 salarioEducacao, ProgramaRepasse::SalarioEducacao, stPendente);
}

}  // namespace tavro::receitas
