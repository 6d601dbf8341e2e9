#pragma once
// The declaration's folder tree: every node of the declaration in one flat list in display
// order, each with its depth.
//
// Invariants:
// - The tree owns its nodes; removing a node frees it and its whole subtree. A branch taken out
//   with destaca is owned by the RamoArvore it returns until reinsere puts it back.
// - A node's children are the nodes after it with a greater level, up to the next node whose
//   level is not greater; levels run from 0 to NivelMaximoNodo.
// - posicaoIndireta() is the position of "Administração Indireta", or equals
//   posicaoDemonstrativo() when that node is absent; institutions go before the demonstrative.
//   The three recorded positions follow every insertion and removal.
// - The consolidated folders (kind "C") are the last nodes, so the position of a node in a view
//   that hides them is still its position in the list.
//
// Views do not read the list while it changes: they listen to the tree. "Reconstruir" is sent
// once per change while auto refresh is on, and once when it is switched back on after a batch
// (loading or removing a branch); "ValoresAlterados" tells that a folder's has-values flag
// changed, so its caption can be redrawn.

#include "model/Nodo.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace tavro {

class DiarioCelulas;
class TPasta;
struct TdtmClassesCDS;

struct EventoArvore {
    enum Tipo {
        Reconstruir,       // the view must be rebuilt from the list
        ValoresAlterados,  // `nodo` gained or lost its values
        Selecionar,        // `nodo` must be selected and expanded in the view
        Destruida,         // the tree is being destroyed
    };
    Tipo tipo;
    const TNodo* nodo = nullptr;
};

// Nodes taken out of a tree with their subtree (TArvore::destaca), in display order, levels
// kept. Putting them back restores the same nodes, ids and contents included; dropping the
// branch frees them.
struct RamoArvore {
    std::vector<std::unique_ptr<TNodo>> nodos;

    bool vazio() const { return nodos.empty(); }
    TNodo* raiz() const { return nodos.empty() ? nullptr : nodos.front().get(); }
};

class TArvore {
public:
    using Observador = std::function<void(const EventoArvore&)>;
    using FabricaPasta = std::function<std::unique_ptr<TPasta>()>;
    using NotificacaoPasta = std::function<void(TPasta&)>;

    explicit TArvore(TdtmClassesCDS& metadados);
    ~TArvore();
    TArvore(const TArvore&) = delete;
    TArvore& operator=(const TArvore&) = delete;

    TdtmClassesCDS& metadados() const { return metadados_; }
    int ano() const { return ano_; }
    int periodo() const { return periodo_; }

    // Frees every node, zeroes the positions, refreshes the view, then keeps year and period.
    void reinicia(int ano, int periodo);
    // "Dados Gerais", "Administração Direta", optionally "Administração Indireta", the
    // demonstrative and the limits node of the year (kind 7 before 2009, kind 8 after).
    void constroiEsqueleto(bool comIndireta);
    // "Administração Indireta" at the indirect position (for a tree built without it).
    void insereNodoIndireta();

    // Inserts at `posicao` (appends when at or past the end). A node of level -1 takes the
    // level of the node before the position, plus 1 when `comoFilho`. Returns the position,
    // or -1 when the level would pass NivelMaximoNodo: then the node is logged and freed.
    int insere(int posicao, std::unique_ptr<TNodo> nodo, bool comoFilho = false);
    int adiciona(std::unique_ptr<TNodo> nodo, bool comoFilho = false);
    // Appends after `ancora` the ME_Pasta folders of IDN_DIRE_INDI = letra for the tree's year
    // and period, in display order. Returns how many were inserted.
    int carregaPastas(const QString& letra, int ancora);
    // Removes the node at `posicao` with its subtree.
    void remove(int posicao);
    // Takes the node at `posicao` with its subtree out of the tree without freeing them (the
    // nodes no longer name a tree); empty outside the list.
    RamoArvore destaca(int posicao);
    // Puts a detached branch back at `posicao` (clamped to the list), its levels as they were.
    // Returns the position of its first node, or -1 when the branch is empty.
    int reinsere(int posicao, RamoArvore ramo);
    // Removes every institution and every folder copied under them; with `removeNodoIndireta`
    // the "Administração Indireta" node too.
    void removeParteIndireta(bool removeNodoIndireta);

    int quantidade() const { return static_cast<int>(nodos_.size()); }
    TNodo* nodo(int posicao) const;
    // The folder at the position; null for other kinds and outside the list.
    TPasta* pasta(int posicao) const;
    bool ehPasta(int posicao) const { return pasta(posicao) != nullptr; }
    bool temFilhos(int posicao) const;
    int posicao(const TNodo* nodo) const;
    TNodo* pai(const TNodo* nodo) const;

    int posicaoIndireta() const { return posIndireta_; }
    int posicaoDemonstrativo() const { return posDemonstrativo_; }
    int posicaoLimites() const { return posLimites_; }
    bool temNodoIndireta() const { return posIndireta_ != posDemonstrativo_; }
    // The folders of kind "C" last inserted for revenue ("R") and for expense; null when none.
    TPasta* pastaConsolidadaReceita() const { return consolidadaReceita_; }
    TPasta* pastaConsolidadaDespesa() const { return consolidadaDespesa_; }

    // The journal the folders record their cell writes in for undo; null records nothing.
    DiarioCelulas* diario() const { return diario_; }
    void defineDiario(DiarioCelulas* diario) { diario_ = diario; }

    bool alterada() const { return alterada_; }
    void defineAlterada(bool alterada) { alterada_ = alterada; }

    bool mostraConsolidadas() const { return mostraConsolidadas_; }
    void defineMostraConsolidadas(bool mostra);
    bool atualizacaoAutomatica() const { return atualizacaoAutomatica_; }
    // Switching it on rebuilds the view once.
    void defineAtualizacaoAutomatica(bool ligada);
    // Sends "Reconstruir" when auto refresh is on.
    void atualizaVisao();
    void seleciona(const TNodo* nodo);

    // Folders of kinds "E", "N" and "I" report every edit through `notificacao`; others nobody.
    void instalaNotificacoes(const NotificacaoPasta& notificacao);
    // Creates the folders of carregaPastas (a later kind of folder can be slotted in here).
    void defineFabricaPasta(FabricaPasta fabrica);

    int observa(Observador observador);
    void deixaDeObservar(int id);
    // Called by a folder whose has-values flag changed.
    void notificaValores(const TNodo& nodo);

private:
    void notifica(const EventoArvore& evento);
    // Takes the node at `posicao` alone out of the list, keeping the recorded positions right.
    std::unique_ptr<TNodo> tiraUm(int posicao);
    // Counts a node entering at `posicao`: consolidated folders and the recorded positions.
    void registraEntrada(TNodo& nodo, int posicao, int quantos);

    TdtmClassesCDS& metadados_;
    std::vector<std::unique_ptr<TNodo>> nodos_;
    int ano_ = -1;
    int periodo_ = -1;
    int posIndireta_ = 0;
    int posDemonstrativo_ = 0;
    int posLimites_ = 0;
    TPasta* consolidadaReceita_ = nullptr;
    TPasta* consolidadaDespesa_ = nullptr;
    bool alterada_ = false;
    DiarioCelulas* diario_ = nullptr;
    bool mostraConsolidadas_ = false;
    bool atualizacaoAutomatica_ = true;
    FabricaPasta fabrica_;
    std::vector<std::pair<int, Observador>> observadores_;
    int proximoObservador_ = 1;
};

}  // namespace tavro
