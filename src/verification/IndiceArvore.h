#pragma once
// The folder tree as the critique rules search it, indexed once per verification run so that no
// rule walks the tree to find a node's position, parent, institution or the folders of a kind.
//
// Built from the tree as it is after the consolidation; the tree must not change while the
// index is in use (the main window is disabled for the whole run).
//
// Parts of the tree (positions):
// - the direct part runs from 0 ("Dados Gerais") to fimParteDireta() - 1: up to the node before
//   "Administração Indireta", or before the demonstrative when there is no such node;
// - the indirect part runs strictly between "Administração Indireta" and the demonstrative; it
//   is empty without an "Administração Indireta" node.

#include <QHash>
#include <QString>

#include <vector>

namespace tavro {

class TArvore;
class TNodo;
class TPasta;

class IndiceArvore {
public:
    explicit IndiceArvore(const TArvore& arvore);

    const TArvore& arvore() const { return arvore_; }
    int quantidade() const { return static_cast<int>(nodos_.size()); }
    TNodo* nodo(int posicao) const;
    // The folder at the position; null for other kinds and outside the tree.
    TPasta* pasta(int posicao) const;
    // -1 for a node that is not in the tree.
    int posicao(const TNodo* nodo) const;
    // No child node follows it (false outside the tree).
    bool folha(int posicao) const;
    // The nearest earlier node one level up; -1 for the root and outside the tree.
    int pai(int posicao) const;
    // The institution node whose branch holds the position (the institution itself included);
    // -1 for the direct part, the fixed nodes and the consolidated folders.
    int instituicao(int posicao) const;

    int fimParteDireta() const { return fimDireta_; }
    // -1 without an "Administração Indireta" node.
    int posicaoIndireta() const { return indireta_; }
    int posicaoDemonstrativo() const { return demonstrativo_; }
    int posicaoLimites() const { return limites_; }

    // Positions, in tree order: every folder; every institution node; the leaf folders of kind
    // "E" and COD_GRUP 3 of revenue ("R") and of expense (any other IDN_DESP_RECE letter, the
    // MDE expense spreadsheets).
    const std::vector<int>& pastas() const { return pastas_; }
    const std::vector<int>& instituicoes() const { return instituicoes_; }
    const std::vector<int>& folhasReceitaGrupo3() const { return folhasReceita3_; }
    const std::vector<int>& folhasDespesaGrupo3() const { return folhasDespesa3_; }

    // --- Groups 3 to 8 (duplicates, expenses, calculated values, supplementary tables) ---
    // Positions, in tree order, of the folders of kind "E" and COD_GRUP 3, leaf or not, of
    // revenue (IDN_DESP_RECE "R") and of expense ("D" exactly); and of the folders of kind "I"
    // (supplementary information).
    const std::vector<int>& pastasReceitaGrupo3() const { return receita3_; }
    const std::vector<int>& pastasDespesaGrupo3() const { return despesa3_; }
    const std::vector<int>& pastasInformacoes() const { return informacoes_; }
    // The caption (name) of the institution whose branch holds the position; empty for the
    // direct part, the fixed nodes and the consolidated folders.
    QString nomeInstituicao(int posicao) const;

private:
    const TArvore& arvore_;
    std::vector<TNodo*> nodos_;
    std::vector<bool> folha_;
    std::vector<int> pai_;
    std::vector<int> instituicao_;
    QHash<const TNodo*, int> posicoes_;
    int fimDireta_ = 0;
    int indireta_ = -1;
    int demonstrativo_ = 0;
    int limites_ = 0;
    std::vector<int> pastas_;
    std::vector<int> instituicoes_;
    std::vector<int> folhasReceita3_;
    std::vector<int> folhasDespesa3_;
    // Groups 3 to 8.
    std::vector<int> receita3_;
    std::vector<int> despesa3_;
    std::vector<int> informacoes_;
};

}  // namespace tavro
