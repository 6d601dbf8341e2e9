// Group 6, "Despesas por fonte e restos a pagar": the direct administration's supplementary
// tables must be filled (rule 750).

#include "verification/Criticas.h"

#include "model/InfComplementares.h"
#include "model/Pasta.h"

namespace tavro {

namespace {

// Complete: fewer than two rows, or every data cell blocked or holding a text.
bool TabelaCompleta(const TInfComplementares& tabelas, int t) {
    if (tabelas.linhas(t) < 2) {
        return true;
    }
    for (int r = 1; r < tabelas.linhas(t); ++r) {
        for (int c = 1; c < tabelas.colunas(t); ++c) {
            if (!tabelas.somenteLeitura(t, c, r) && tabelas.texto(t, c, r).isEmpty()) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

void CriticaInformacoesComplementares(ContextoCriticas& ctx) {
    TCritica* c = ctx.NovaCritica(750, QStringLiteral("Informações Complementares"));
    if (c == nullptr) {
        return;
    }
    const IndiceArvore& ix = ctx.indice();
    for (int p : ix.pastasInformacoes()) {
        if (p >= ix.fimParteDireta()) {
            break;
        }
        const TInfComplementares* tabelas = ix.pasta(p)->infComplementares();
        if (tabelas == nullptr) {
            continue;
        }
        // The first three tables: restos a pagar, their control and the pension transfers.
        for (int t = 1; t <= 3; ++t) {
            if (TabelaCompleta(*tabelas, t)) {
                continue;
            }
            // The user knows the tables by the spreadsheet group they belong to; a folder
            // hanging from a fixed node is named itself.
            const TPasta* pai = ix.pasta(ix.pai(p));
            const TPasta* nomeada = pai != nullptr ? pai : ix.pasta(p);
            const QString tabela = QString::number(t);
            c->aviso(QStringLiteral("A Tabela ") + tabela +
                         QStringLiteral(" de Informações Complementares da pasta ") +
                         nomeada->rotulo() +
                         QStringLiteral(" não foi totalmente preenchida. Caso não haja valores a "
                                        "declarar na Tabela ") +
                         tabela +
                         QStringLiteral(", informe \"0\" (zero) em todos os "
                                        "campos."),
                     TDadoRelacionado::CelulaPasta(nomeada));
            return;
        }
    }
}

}  // namespace tavro
