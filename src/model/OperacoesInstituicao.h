#pragma once
// Adding, editing, deleting and going to an indirect-administration institution, with their
// effect on the folder tree: each institution is a node under "Administração Indireta"
// followed by its own copy of the folders marked "I".
//
// The operations ask the user through a FonteDadosInstituicao (the institution dialog in the
// window program, a script in tests) and through Interacao() for the boxes. Selections go
// through TArvore::seleciona, which the tree view follows. Every completed change calls
// `marcaAlteracao` of the context (the declaration's changed flag and the actions' states).

#include "model/Arvore.h"
#include "model/Instituicao.h"

#include <QString>

#include <functional>
#include <memory>

namespace tavro {

inline const QString TituloNovaInstituicao =
    QStringLiteral("Nova Instituição de Administração Indireta");
inline const QString TituloEditaInstituicao =
    QStringLiteral("Editando Instituição de Administração Indireta");
inline const QString MensagemInstituicaoRepetida =
    QStringLiteral("Já existe instituição de administração indireta cadastrada com este nome.");
inline const QString PerguntaExcluiInstituicao =
    QStringLiteral("Deseja realmente excluir a instituição selecionada?");
inline const QString StatusInicializandoPlanilhas = QStringLiteral("Inicializando planilhas...");

// Asks the user for an institution's data.
class FonteDadosInstituicao {
public:
    virtual ~FonteDadosInstituicao() = default;
    // Shows the dialog titled `titulo`, filled from `inicial` (empty when null). Returns the
    // entered institution (kind "I", level 2, code 0), or null when the user cancels.
    virtual std::unique_ptr<TInstituicao> pedeDados(const QString& titulo,
                                                    const TInstituicao* inicial) = 0;
};

// What the operations work on; the declaration builds it (Declaracao::contextoInstituicoes).
struct ContextoInstituicoes {
    TArvore& arvore;
    TListaInstituicao& lista;
    // Sets the declaration's changed flag; may be empty.
    std::function<void()> marcaAlteracao;
    // The edit notification installed on the new folders; empty installs nothing.
    TArvore::NotificacaoPasta notificacaoPasta;
    // Takes the branch of a deleted institution, detached whole (undo puts it back); empty
    // frees it.
    std::function<void(RamoArvore)> guardaRamo = {};
};

// Inserts an institution as the last child of "Administração Indireta", appends it to the list
// and loads its folders (the tree's auto refresh off meanwhile). The code, level and kind are
// kept as given: the file reader passes the stored ones. Returns the node, or null when the
// tree has no "Administração Indireta" node or refused the level.
TInstituicao* InsereInstituicao(const ContextoInstituicoes& contexto,
                                std::unique_ptr<TInstituicao> instituicao);

// Asks for a new institution until its name is not in use or the user cancels; then gives it
// the next code, inserts it with its folders under the status "Inicializando planilhas...",
// selects it and marks the change. Null when cancelled or when there is no indirect node.
TInstituicao* AdicionaInstituicao(const ContextoInstituicoes& contexto,
                                  FonteDadosInstituicao& fonte);

// Asks for the institution's new data until its name is used by no other institution (its own
// name in other letter case is accepted) or the user cancels; copies them in keeping the code and
// kind,
// then selects "Administração Indireta" and the node selected before (`selecionadoAntes`, the
// institution itself when null) and marks the change. False when cancelled.
bool EditaInstituicao(const ContextoInstituicoes& contexto, FonteDadosInstituicao& fonte,
                      TInstituicao& instituicao, const TNodo* selecionadoAntes = nullptr);

// Asks "Deseja realmente excluir a instituição selecionada?"; on Yes removes the institution
// from the list and its branch from the tree (handed to `guardaRamo` when there is one),
// selects "Administração Indireta" and marks the change. False when the user answers No.
bool ExcluiInstituicao(const ContextoInstituicoes& contexto, TInstituicao& instituicao);

}  // namespace tavro
