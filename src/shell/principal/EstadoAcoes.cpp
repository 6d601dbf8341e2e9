/*
 * Computes the main window's enabled state from three facts: whether a municipality is chosen,
 * whether the tree has nodes, and what the selected node is. The selected node fixes the page, the
 * header and the leaf-folder actions. Each flag is derived here from the declaration alone.
 */
#include "shell/principal/EstadoAcoes.h"

#include "model/Pasta.h"

#include <algorithm>
#include <array>

namespace tavro {

Pagina PaginaDoNodo(int tipoNodo) {
    // The default covers kind 1 and any kind not listed.
    switch (tipoNodo) {
        case NodoAdministracaoDireta:
            return Pagina::AdministracaoDireta;
        case NodoAdministracaoIndireta:
            return Pagina::AdministracaoIndireta;
        case NodoInstituicao:
            return Pagina::Instituicao;
        case NodoPasta:
            return Pagina::Planilha;
        case NodoDemonstrativo:
            return Pagina::Demonstrativo;
        case NodoJustificativaLimites:
        case NodoDeclaracaoResponsabilidade:
            return Pagina::Limites;
        default:
            return Pagina::DadosGerais;
    }
}

bool SemDemonstrativoFundef(int codigoMunicipio) {
    // A fixed list of 8 codes, searched in order and compared to the stored municipality code.
    static constexpr std::array<int, 8> excluidos{351670, 351380, 354330, 352160,
                                                  354770, 352044, 350370, 430370};
    return std::find(excluidos.begin(), excluidos.end(), codigoMunicipio) != excluidos.end();
}

EstadoAcoes CalculaEstadoAcoes(const Declaracao& declaracao, int posicaoSelecionada) {
    const DadosGerais& g = declaracao.gerais();
    const TArvore& arvore = declaracao.arvore();
    const bool escolhido = g.municipioEscolhido();
    const bool pastas = arvore.quantidade() > 0;

    EstadoAcoes e;
    e.verificar = e.transmitir = e.importarVeska = e.incorporar = escolhido;
    e.criarCopia = e.restaurarCopia = e.exportar = e.importar = e.importarCriticas = escolhido;
    e.salvar = escolhido && declaracao.dadosAlterados();

    e.dicas = e.colunaDescricao = pastas;
    e.cartas = e.rreo = e.indicadores = e.informacoesComplementares = pastas;
    e.quadroResumo = e.quadroReceitas = e.quadroDespesas = e.demonstrativoFuncao = pastas;
    e.demonstrativoFundef = pastas && !SemDemonstrativoFundef(g.codigoMunicipio);

    // Both lookups use the same position; a null result is treated as no node or no folder
    // selected.
    const TNodo* nodo = arvore.nodo(posicaoSelecionada);
    const TPasta* pasta = arvore.pasta(posicaoSelecionada);
    // A leaf is a folder with no children; any other node gives no leaf actions.
    const bool folha = pasta != nullptr && !arvore.temFilhos(posicaoSelecionada);
    e.subfuncaoSelecionada = folha && pasta->tipoPasta() != QLatin1String("I");
    // Only kind "E" names the folder, e.g. "Subfunção Selecionada (Name)"; other selections keep
    // the generic legend.
    e.legendaSubfuncao =
        folha && pasta->tipoPasta() == QLatin1String("E")
            ? QStringLiteral("Subfunção Selecionada (") + pasta->nomeExibicao() + QLatin1Char(')')
            : QStringLiteral("SubFunção Selecionada");

    e.dadosTeste = escolhido;
    // `folha` is tested first, so `pasta` is never null when it is used.
    e.preenchePlanilha = e.limpaPlanilha = folha && pasta->ehPlanilha();
    e.mostraConsolidadas = e.mostraIndicadores = pastas;

    e.arvore = pastas;
    e.dadosResponsaveis = escolhido;
    // The justification depends only on the option, even before a municipality is chosen.
    e.justificativa = g.limites.opcao == 1;
    // The loop stops at the first institution node.
    for (int i = 0; i < arvore.quantidade() && !e.editarInstituicoes; ++i) {
        e.editarInstituicoes = arvore.nodo(i)->tipo() == NodoInstituicao;
    }

    e.pagina = nodo != nullptr ? PaginaDoNodo(nodo->tipo()) : Pagina::DadosGerais;
    // No selection, or the general-data node, hides the header.
    e.cabecalho = nodo != nullptr && nodo->tipo() != NodoDadosGerais;
    return e;
}

}  // namespace tavro
