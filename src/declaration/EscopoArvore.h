#pragma once
// The part of the folder tree a CSV export or import works on: everything, or the node selected
// in the main window with every node below it.

#include <QString>

#include <functional>
#include <optional>

namespace tavro {

class TArvore;

enum class EscopoArvore {
    Tudo,         // "Todos os dados"
    Selecionado,  // "Apenas o item selecionado e suas subplanilhas"
};

// Asks the user for the scope in a dialog titled `titulo`; nullopt when cancelled.
using EscolheEscopo = std::function<std::optional<EscopoArvore>(const QString& titulo)>;

// The position after the last node below `inicio` (the next node at its level or above, or the
// end of the tree): [inicio, FimSubarvore) is the node with its subtree.
int FimSubarvore(const TArvore& arvore, int inicio);

}  // namespace tavro
