/*
 * The constructor indexes the tree in one pass over its nodes in position order. It records for
 * each node its parent, whether it is a leaf and the institution whose branch holds it, and it
 * lists the folders. Two later passes over the folders sort them into the group-3 revenue, expense
 * and information lists. Every accessor returns -1, null, false or empty for a position outside
 * the tree.
 */
#include "verification/IndiceArvore.h"

#include "model/Arvore.h"
#include "model/Pasta.h"

namespace tavro {

IndiceArvore::IndiceArvore(const TArvore& arvore) : arvore_(arvore) {
    const int n = arvore.quantidade();
    nodos_.reserve(static_cast<size_t>(n));
    folha_.assign(static_cast<size_t>(n), true);
    pai_.assign(static_cast<size_t>(n), -1);
    instituicao_.assign(static_cast<size_t>(n), -1);
    posicoes_.reserve(n);

    demonstrativo_ = arvore.posicaoDemonstrativo();
    limites_ = arvore.posicaoLimites();
    // The end of the direct part is clipped to the node count.
    fimDireta_ = std::min(arvore.posicaoIndireta(), n);
    indireta_ = arvore.temNodoIndireta() ? arvore.posicaoIndireta() : -1;

    // The last node seen at each level: a node's parent is the last one a level up.
    std::vector<int> ultimoNoNivel;
    int instituicaoAtual = -1;
    for (int p = 0; p < n; ++p) {
        TNodo* nodo = arvore.nodo(p);
        nodos_.push_back(nodo);
        posicoes_.insert(nodo, p);
        // A negative level is treated as 0.
        const int nivel = std::max(nodo->nivel(), 0);
        // A node gets a parent only when a node one level up has already been seen. Otherwise it
        // keeps -1.
        if (nivel > 0 && nivel - 1 < static_cast<int>(ultimoNoNivel.size())) {
            pai_[static_cast<size_t>(p)] = ultimoNoNivel[static_cast<size_t>(nivel - 1)];
        }
        // Resizing drops the entries deeper than this node. With levels 0, 1, 2, 1, the fourth
        // node removes the level-2 entry, so a later level-3 node cannot take a parent from the
        // closed branch.
        ultimoNoNivel.resize(static_cast<size_t>(nivel) + 1, -1);
        ultimoNoNivel[static_cast<size_t>(nivel)] = p;
        if (p > 0) {
            const int anterior = p - 1;
            // The previous node stops being a leaf when this node is deeper, so the last node in
            // the tree is always a leaf.
            if (nivel > std::max(nodos_[static_cast<size_t>(anterior)]->nivel(), 0)) {
                folha_[static_cast<size_t>(anterior)] = false;
            }
        }

        // Institution nodes count only strictly between "Administração Indireta" and the
        // demonstrative. The same test resets the institution to -1 from the demonstrative onward.
        const bool naParteIndireta = indireta_ >= 0 && p > indireta_ && p < demonstrativo_;
        if (nodo->tipo() == NodoInstituicao && naParteIndireta) {
            instituicaoAtual = p;
            instituicoes_.push_back(p);
        }
        instituicao_[static_cast<size_t>(p)] = naParteIndireta ? instituicaoAtual : -1;
        if (nodo->ehPasta()) {
            pastas_.push_back(p);
        }
    }
    for (int p : pastas_) {
        const TPasta* pasta = arvore.pasta(p);
        // A leaf of kind "E" in group 3 is revenue only for "R". Any other letter puts it in the
        // expense list, unlike the exact "D" test below.
        if (folha(p) && pasta->tipoPasta() == QLatin1String("E") && pasta->grupo() == 3) {
            (pasta->despesaReceita() == QLatin1String("R") ? folhasReceita3_ : folhasDespesa3_)
                .push_back(p);
        }
    }

    // Groups 3 to 8.
    for (int p : pastas_) {
        const TPasta* pasta = arvore.pasta(p);
        if (pasta->tipoPasta() == QLatin1String("I")) {
            informacoes_.push_back(p);
        } else if (pasta->tipoPasta() == QLatin1String("E") && pasta->grupo() == 3) {
            if (pasta->despesaReceita() == QLatin1String("R")) {
                receita3_.push_back(p);
            } else if (pasta->despesaReceita() == QLatin1String("D")) {
                despesa3_.push_back(p);
            }
        }
    }
}

TNodo* IndiceArvore::nodo(int posicao) const {
    return posicao >= 0 && posicao < quantidade() ? nodos_[static_cast<size_t>(posicao)] : nullptr;
}

TPasta* IndiceArvore::pasta(int posicao) const {
    TNodo* n = nodo(posicao);
    return n != nullptr ? n->comoPasta() : nullptr;
}

int IndiceArvore::posicao(const TNodo* nodo) const {
    return posicoes_.value(nodo, -1);
}

bool IndiceArvore::folha(int posicao) const {
    return posicao >= 0 && posicao < quantidade() && folha_[static_cast<size_t>(posicao)];
}

int IndiceArvore::pai(int posicao) const {
    return posicao >= 0 && posicao < quantidade() ? pai_[static_cast<size_t>(posicao)] : -1;
}

int IndiceArvore::instituicao(int posicao) const {
    return posicao >= 0 && posicao < quantidade() ? instituicao_[static_cast<size_t>(posicao)] : -1;
}

QString IndiceArvore::nomeInstituicao(int posicao) const {
    // For a position outside any institution, instituicao gives -1, nodo returns null, and the
    // name comes back empty.
    const TNodo* n = nodo(instituicao(posicao));
    return n != nullptr ? n->rotulo() : QString();
}

}  // namespace tavro
