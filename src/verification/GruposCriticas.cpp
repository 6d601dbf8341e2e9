/*
 * A single fixed table of the eight critique groups, in the order they appear in the array: each
 * entry pairs a group's display name with two identifier strings and the function that runs that
 * group's rules. The table is built on the first call, and every call returns a reference to that
 * same table.
 */
#include "verification/Criticas.h"

namespace tavro {

// The array's size is QuantidadeGrupos, so adding or removing a group means changing that constant
// along with the entries.
const std::array<GrupoCriticas, QuantidadeGrupos>& GruposCriticas() {
    static const std::array<GrupoCriticas, QuantidadeGrupos> grupos = {{
        {QStringLiteral("Dados Gerais"), QStringLiteral("tshDadosGerais"),
         QStringLiteral("scbDadosGerais"), CriticaDadosGerais},
        {QStringLiteral("Receitas"), QStringLiteral("tshReceitas"), QStringLiteral("scbReceitas"),
         CriticaReceitas},
        {QStringLiteral("Duplicatas"), QStringLiteral("tshDuplicatas"),
         QStringLiteral("scbDuplicatas"), CriticaDuplicatas},
        {QStringLiteral("Despesas"), QStringLiteral("tshDespesas"), QStringLiteral("scbDespesas"),
         CriticaDespesas},
        {QStringLiteral("Valores Calculados"), QStringLiteral("tshValoresCalculados"),
         QStringLiteral("scbValoresCalculados"), CriticaValoresCalculados},
        {QStringLiteral("Despesas por fonte e restos a pagar"), QStringLiteral("tshDespPorFonte"),
         QStringLiteral("scbDespPorFonte"), CriticaInformacoesComplementares},
        {QStringLiteral("Demonstrativo da Função Educação"), QStringLiteral("tshDemonsEduc"),
         QStringLiteral("scbDemonsEduc"), CriticaDemonstrativoFuncaoEducacao},
        {QStringLiteral("Limites Constitucionais"), QStringLiteral("tshLimitesConst"),
         QStringLiteral("scbLimitesConst"), CriticaLimitesConstitucionais},
    }};
    return grupos;
}

}  // namespace tavro
