// Group 7, "Demonstrativo da Função Educação": the free rows of the demonstrative grid, where
// the user adds subfunctions without a spreadsheet, must pair a name with amounts (rule 810).

#include "verification/Criticas.h"

#include "base/Documentos.h"
#include "model/DemonstrativoFuncao.h"

namespace tavro {

void CriticaDemonstrativoFuncaoEducacao(ContextoCriticas& ctx) {
    TCritica* c = ctx.NovaCritica(810, QStringLiteral("Demonstrativo da Função Educação"));
    if (c == nullptr) {
        return;
    }
    const TDemonstrativoFuncao& d = ctx.demonstrativo();
    for (int r = TDemonstrativoFuncao::PrimeiraLinhaLivre;
         r <= TDemonstrativoFuncao::UltimaLinhaLivre; ++r) {
        const bool nomeada = !Vazio(d.texto(0, r));
        // An amount that is not a number counts as 0: it declares nothing.
        int coluna = 0;
        for (int col = 1; col < TDemonstrativoFuncao::Colunas; ++col) {
            if (!Vazio(d.texto(col, r)) && d.valor(col, r) != 0.0) {
                coluna = col;
                break;
            }
        }
        const bool comValor = coluna > 0;
        if (nomeada == comValor) {
            continue;
        }
        const TDadoRelacionado dado = TDadoRelacionado::CelulaGrade(
            ctx.nodoDemonstrativo(), ControleCritica::ngrDespConsolSubfun, coluna, r);
        c->pendencia(nomeada ? QStringLiteral("Nenhum valor foi informado para a subfunção ") +
                                   d.texto(0, r) +
                                   QStringLiteral(" na planilha do Demonstrativo da Função "
                                                  "Educação.")
                             : QStringLiteral("Há valores na planilha do Demonstrativo da Função "
                                              "Educação que não estão associados a nenhuma "
                                              "subfunção."),
                     dado);
        return;
    }
}

}  // namespace tavro
