#pragma once
// When each command and input area of the main window is usable, as a pure function of the
// open declaration and the tree selection. The window applies the result after any change of
// selection, data or file (AtualizaEstadoAcoes); nothing here reads a widget.
//
// "Chosen" means both the state and the municipality are chosen; "folders" is the number of
// nodes in the folder tree.

#include "declaration/Declaracao.h"

#include <QString>

namespace tavro {

// The page shown on the right, chosen by the selected node's kind.
enum class Pagina {
    DadosGerais,
    AdministracaoDireta,
    AdministracaoIndireta,
    Instituicao,
    Planilha,
    Demonstrativo,
    Limites,
};

// Kind 1 (and no selection) the general data; 7 and 8 the limits page.
Pagina PaginaDoNodo(int tipoNodo);

// Municipalities for which the FUNDEF demonstrative does not apply.
bool SemDemonstrativoFundef(int codigoMunicipio);

struct EstadoAcoes {
    // Always usable.
    bool novo = true;
    bool abrir = true;
    bool manual = true;
    bool sobre = true;
    bool sair = true;
    bool atualizar = true;  // shown only in debug mode

    // A municipality is chosen.
    bool verificar = false;
    bool transmitir = false;
    bool importarVeska = false;
    bool incorporar = false;
    bool criarCopia = false;
    bool restaurarCopia = false;
    bool exportar = false;
    bool importar = false;
    bool importarCriticas = false;
    bool salvar = false;  // ... and DadosAlterados

    // The tree has nodes.
    bool dicas = false;
    bool colunaDescricao = false;
    bool cartas = false;
    bool rreo = false;
    bool indicadores = false;
    bool informacoesComplementares = false;
    bool quadroResumo = false;
    bool quadroReceitas = false;
    bool quadroDespesas = false;
    bool demonstrativoFuncao = false;
    bool demonstrativoFundef = false;  // ... and not an excluded municipality
    // A folder without sub-folders and not of kind "I" is selected.
    bool subfuncaoSelecionada = false;
    QString legendaSubfuncao;

    // Debug actions.
    bool dadosTeste = false;
    bool preenchePlanilha = false;
    bool limpaPlanilha = false;
    bool mostraConsolidadas = false;
    bool mostraIndicadores = false;

    // Input areas.
    bool arvore = false;              // the tree has nodes
    bool dadosResponsaveis = false;   // responsible tabs, totals and receipt: chosen
    bool justificativa = false;       // the methodology differs from the audit court's
    bool editarInstituicoes = false;  // "Editar"/"Excluir": an institution exists

    // The selection.
    Pagina pagina = Pagina::DadosGerais;
    bool cabecalho = false;  // a node other than the general data is selected
};

// `posicaoSelecionada`: the selected node's position in the tree list, -1 for none.
EstadoAcoes CalculaEstadoAcoes(const Declaracao& declaracao, int posicaoSelecionada);

}  // namespace tavro
