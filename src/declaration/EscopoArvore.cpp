/*
 * Finds where a node's subtree ends by scanning forward while nodes are deeper than it; an absent
 * node ends at itself, giving an empty range.
 */
#include "declaration/EscopoArvore.h"

#include "model/Arvore.h"

namespace tavro {

int FimSubarvore(const TArvore& arvore, int inicio) {
    const TNodo* no = arvore.nodo(inicio);
    if (no == nullptr) {
        return inicio;
    }
    int p = inicio + 1;
    while (p < arvore.quantidade() && arvore.nodo(p)->nivel() > no->nivel()) {
        ++p;
    }
    return p;
}

}  // namespace tavro
