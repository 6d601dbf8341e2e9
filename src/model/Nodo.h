#pragma once
// A node of the declaration tree. The tree (TArvore) owns its nodes and keeps them in one flat
// list in display order; a node's children are the nodes that follow it with a greater level.
//
// Kinds are fixed integers because they are what the main window switches on to choose a page
// and what the declaration file records. Folders (TPasta, kind 5) and institutions (kind 4)
// derive from TNodo, so the destructor and the value hooks are virtual.

#include <QString>

#include <cstdint>

namespace tavro {

class TArvore;
class TPasta;

enum TipoNodo : int {
    NodoDadosGerais = 1,
    NodoAdministracaoDireta = 2,
    NodoAdministracaoIndireta = 3,
    NodoInstituicao = 4,
    NodoPasta = 5,
    NodoDemonstrativo = 6,
    NodoJustificativaLimites = 7,
    NodoDeclaracaoResponsabilidade = 8,
};

// The deepest level a node may have; deeper insertions are refused.
inline constexpr int NivelMaximoNodo = 9;

class TNodo {
public:
    TNodo(int tipo, QString rotulo = {}, int nivel = -1);
    virtual ~TNodo();
    TNodo(const TNodo&) = delete;
    TNodo& operator=(const TNodo&) = delete;

    int tipo() const { return tipo_; }
    const QString& rotulo() const { return rotulo_; }
    void defineRotulo(const QString& rotulo) { rotulo_ = rotulo; }
    // Depth in the tree: 0 for the root, -1 while not set.
    int nivel() const { return nivel_; }
    void defineNivel(int nivel) { nivel_ = nivel; }
    // The owning tree; null until the node is inserted.
    TArvore* arvore() const { return arvore_; }
    // Unique for the run: lets a view recognise a node without touching it (it may be gone).
    std::uint64_t id() const { return id_; }

    // The node as a folder, or null: only TPasta answers (a node's kind number alone does not
    // make it one).
    virtual TPasta* comoPasta() { return nullptr; }
    const TPasta* comoPasta() const { return const_cast<TNodo*>(this)->comoPasta(); }
    bool ehPasta() const { return comoPasta() != nullptr; }
    // Whether the node holds any non-zero value (drawn in bold by the tree view).
    virtual bool temValores() const { return false; }
    // Empties what the user entered into the node; nodes without values do nothing.
    virtual void limpaValores() {}

protected:
    // Called by the tree when the node enters it; folders take the tree's year and period.
    virtual void inseridoNaArvore(TArvore& arvore);

private:
    friend class TArvore;

    int tipo_;
    QString rotulo_;
    int nivel_;
    TArvore* arvore_ = nullptr;
    std::uint64_t id_;
};

}  // namespace tavro
