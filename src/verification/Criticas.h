#pragma once
// The verification: numbered rules ("críticas") checked against the open declaration, in eight
// groups that run in a fixed order. Each rule yields one critique record (TCritica, Critica.h)
// in its group's list: passed (stOK), an error that blocks the transmission (stPendente), a
// warning the user may accept (stAviso), or switched off for the municipality (stInibida).
//
// Writing a rule
// --------------
// A rule is a small function of its group's file (CriticasDadosGerais.cpp for group 1, ...,
// CriticasLimites.cpp for group 8) called, in run order, by the group's operation declared
// below. It reads the declaration only through the context (ContextoCriticas.h), never a
// widget, and follows the protocol:
//
//   void Regra999(ContextoCriticas& ctx) {
//       // 1. Create the critique; null means the rule is inhibited: it is not evaluated.
//       TCritica* c = ctx.NovaCritica(999, QStringLiteral("Despesa Liquidada com Educação"));
//       if (c == nullptr) {
//           return;
//       }
//       // 2. Evaluate. Nothing found: the critique stays stOK.
//       const DecimalExato liquidada =
//           ContextoCriticas::Acumulador(ctx.despesaConsolidada(), 3, QStringLiteral("DL"));
//       if (liquidada.ehZero()) {
//           // 3. A finding: the message, the status (pendencia = stPendente, aviso = stAviso)
//           //    and what it is about, which the critiques window offers to go to.
//           const std::vector<int>& mde = ctx.indice().folhasDespesaGrupo3();
//           c->pendencia(QStringLiteral("Despesa Liquidada com Educação não informada."),
//                        mde.empty() ? TDadoRelacionado()
//                                    : TDadoRelacionado::CelulaPasta(
//                                          ctx.indice().nodo(mde.front()),
//                                          QStringLiteral("33190110000"), QStringLiteral("DL")));
//       }
//   }
//
// Related data (TDadoRelacionado): Nodo(node) selects a tree node; Controle(node, control)
// selects it and focuses a main-window control on its tab; CelulaPasta(folder, item code,
// column class) selects a folder and makes that cell current (either code may be empty);
// CelulaGrade(node, grid, column, row) for the demonstrative's grid. Without related data the
// finding is shown but its title does not react to clicks.
//
// Reads: ctx.gerais() (general data), ctx.arvore() and ctx.indice() (positions, parents, leaf
// flags, institutions, the folders of each kind: never walk the tree to find a position),
// ctx.instituicoes(), ctx.municipio(), ctx.demonstrativo(), ctx.valores() (calculated values,
// computed from the current spreadsheets), ctx.receitaConsolidada(), ctx.despesaConsolidada(),
// ctx.servico() (support e-mail, web site, bank site), ctx.ano(). Cell reads are exact
// (DecimalExato) and read 0 for anything missing: ValorItem, SomaItem, Acumulador. Keep rules
// cheap: a rule that needs an index the context lacks adds it to IndiceArvore.
//
// Rules whose protocol differs use CriaCritica + AplicaInibicao (a rule that is inhibited by
// another condition first), or create nothing at all (a rule that does not apply).

#include "verification/ContextoCriticas.h"
#include "verification/Critica.h"

#include <QString>

#include <array>

namespace tavro {

// The eight groups' operations, in run order.
void CriticaDadosGerais(ContextoCriticas& ctx);                  // 1: rules 110 to 172
void CriticaReceitas(ContextoCriticas& ctx);                     // 2: rules 205 to 355
void CriticaDuplicatas(ContextoCriticas& ctx);                   // 3: rules 405 to 425
void CriticaDespesas(ContextoCriticas& ctx);                     // 4: rules 509 to 521
void CriticaValoresCalculados(ContextoCriticas& ctx);            // 5: rules 630 to 652
void CriticaInformacoesComplementares(ContextoCriticas& ctx);    // 6: rule 750
void CriticaDemonstrativoFuncaoEducacao(ContextoCriticas& ctx);  // 7: rule 810
void CriticaLimitesConstitucionais(ContextoCriticas& ctx);       // 8: rules 820, 821

inline constexpr int QuantidadeGrupos = 8;

struct GrupoCriticas {
    QString titulo;   // the tab's caption in the critiques window
    QString aba;      // the tab's name ("tshDadosGerais")
    QString rolagem;  // its scroll box's name ("scbDadosGerais")
    void (*operacao)(ContextoCriticas&);
};

// The eight groups in run order.
const std::array<GrupoCriticas, QuantidadeGrupos>& GruposCriticas();

}  // namespace tavro
