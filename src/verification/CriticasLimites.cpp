// Group 8, "Limites Constitucionais": the declaration of responsibility for the constitutional
// limits (rules 820, 821).

#include "verification/Criticas.h"

#include "base/Documentos.h"
#include "declaration/DadosGerais.h"

namespace tavro {

namespace {

void Responsabilidade(ContextoCriticas& ctx) {
    TCritica* c =
        ctx.NovaCritica(820, QStringLiteral("Responsabilidade pelas informações preenchidas"));
    // A negative option is treated as no answer; the finding points at the responsibility radio
    // group on the limits node.
    if (c != nullptr && ctx.gerais().limites.opcao < 0) {
        c->pendencia(
            QStringLiteral("Informe qual a situação de sua UF em relação a metodologia de "
                           "cálculo dos limites constitucionais."),
            TDadoRelacionado::Controle(ctx.nodoLimites(), ControleCritica::rdgResponsabilidade));
    }
}

void ResponsavelJustificativa(ContextoCriticas& ctx) {
    TCritica* c = ctx.NovaCritica(821, QStringLiteral("Responsável pela Justificativa do "
                                                      "Cumprimento dos Limites Constitucionais"));
    const JustificativaLimites& j = ctx.gerais().limites;
    // Only a written justification needs someone to answer for it.
    if (c == nullptr || j.texto.isEmpty()) {
        return;
    }
    // Fields are checked in the order name, CPF, telephone, position. Only the first gap is
    // reported, and the finding points at that control.
    ControleCritica falta = ControleCritica::Nenhum;
    if (Vazio(j.nome)) {
        falta = ControleCritica::edtNomRespJustificativa;
    } else if (Vazio(j.cpf)) {
        falta = ControleCritica::mseCpfRespJustificativa;
    } else if (!TelefoneCompleto(j.telefone)) {
        falta = ControleCritica::mseFoneRespJustificativa;
    } else if (Vazio(j.cargo)) {
        falta = ControleCritica::edtCargoRespJustificativa;
    }
    if (falta != ControleCritica::Nenhum) {
        c->pendencia(QStringLiteral("Preenchimento incompleto dos campos relativos ao responsável "
                                    "pela justificativa pelo cumprimento dos limites "
                                    "constitucionais. Informe o nome, o CPF e o telefone com DDD."),
                     TDadoRelacionado::Controle(ctx.nodoLimites(), falta));
    }
}

}  // namespace

void CriticaLimitesConstitucionais(ContextoCriticas& ctx) {
    // Each rule asks NovaCritica on its own, so a null result skips only that rule.
    Responsabilidade(ctx);
    ResponsavelJustificativa(ctx);
}

}  // namespace tavro
