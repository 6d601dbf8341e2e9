/*
 * Turns the tree's flat, level-tagged node list into a Qt item model. reconstroi builds entries
 * with parent, children and row links plus a lookup by node id, and each QModelIndex carries its
 * entry's index into entradas_ as internal id. The tree's events reach evento through the observer
 * registered in the constructor or in vincula. They reset the model, refresh bold flags upwards,
 * ask for a selection, or drop everything when the tree is destroyed. Bold flags are derived
 * bottom-up by recalculaNegrito.
 */
#include "model/ui/ModeloArvore.h"

#include "model/Arvore.h"
#include "model/Pasta.h"

#include <QFont>

namespace tavro {

ModeloArvore::ModeloArvore(TArvore& arvore, QObject* pai)
    : QAbstractItemModel(pai), arvore_(&arvore) {
    observador_ = arvore.observa([this](const EventoArvore& e) { evento(e); });
    // No begin/endResetModel here: no view can be attached while the constructor runs.
    reconstroi();
}

ModeloArvore::~ModeloArvore() {
    // After the tree sent Destruida, arvore_ is null and there is nothing left to stop observing.
    if (arvore_) {
        arvore_->deixaDeObservar(observador_);
    }
}

void ModeloArvore::vincula(TArvore& arvore) {
    beginResetModel();
    // The old tree is left before the new one is observed, so its events stop reaching this model.
    if (arvore_) {
        arvore_->deixaDeObservar(observador_);
    }
    arvore_ = &arvore;
    observador_ = arvore.observa([this](const EventoArvore& e) { evento(e); });
    reconstroi();
    endResetModel();
}

void ModeloArvore::evento(const EventoArvore& e) {
    switch (e.tipo) {
        case EventoArvore::Reconstruir:
            beginResetModel();
            reconstroi();
            endResetModel();
            break;
        case EventoArvore::ValoresAlterados: {
            // Looked up by id; a node that is not shown, such as a hidden consolidated folder, has
            // no entry and is ignored.
            auto it = porId_.constFind(e.nodo->id());
            if (it == porId_.constEnd()) {
                break;
            }
            entradas_[static_cast<size_t>(*it)].comValores = e.nodo->temValores();
            // The node, then its groups upwards, as long as the flag changes.
            for (int i = *it; i >= 0 && recalculaNegrito(i);
                 i = entradas_[static_cast<size_t>(i)].pai) {
                const QModelIndex indice = createIndex(entradas_[static_cast<size_t>(i)].linha, 0,
                                                       static_cast<quintptr>(i));
                Q_EMIT dataChanged(indice, indice, {Qt::FontRole});
            }
            break;
        }
        case EventoArvore::Selecionar: {
            const int p = arvore_->posicao(e.nodo);
            const QModelIndex i = indicePosicao(p);
            if (i.isValid()) {
                Q_EMIT selecaoPedida(i);
            }
            break;
        }
        // The entries go with the tree, so no index can point at nodes that are gone.
        case EventoArvore::Destruida:
            beginResetModel();
            arvore_ = nullptr;
            entradas_.clear();
            raizes_.clear();
            porId_.clear();
            endResetModel();
            break;
    }
}

void ModeloArvore::reconstroi() {
    entradas_.clear();
    raizes_.clear();
    porId_.clear();
    if (!arvore_) {
        return;
    }
    // Entries that can take children, with their levels: a deeper node hangs under the entry
    // added last, a shallower one climbs back to the entry of the level above it.
    std::vector<std::pair<int, int>> pilha;  // (entry, level)
    for (int p = 0; p < arvore_->quantidade(); ++p) {
        const TNodo& nodo = *arvore_->nodo(p);
        const TPasta* pasta = arvore_->pasta(p);
        // Skipped folders never enter the stack, so they can be the parent of no entry.
        if (pasta && pasta->tipoPasta() == QLatin1String("C") && !arvore_->mostraConsolidadas()) {
            continue;
        }
        // Example with levels 0, 1, 2, 1: the second level-1 node pops the level-2 and level-1
        // entries and hangs under the level-0 one.
        while (!pilha.empty() && pilha.back().second >= nodo.nivel()) {
            pilha.pop_back();
        }
        Entrada e;
        e.rotulo = nodo.rotulo();
        e.comValores = nodo.temValores();
        e.posicao = p;
        e.id = nodo.id();
        e.pai = pilha.empty() ? -1 : pilha.back().first;
        const int indice = static_cast<int>(entradas_.size());
        // The sibling list is extended before entradas_ grows, because growing it can move the
        // entries and leave this reference dangling.
        std::vector<int>& irmaos =
            e.pai < 0 ? raizes_ : entradas_[static_cast<size_t>(e.pai)].filhos;
        e.linha = static_cast<int>(irmaos.size());
        irmaos.push_back(indice);
        entradas_.push_back(std::move(e));
        porId_.insert(nodo.id(), indice);
        pilha.emplace_back(indice, nodo.nivel());
    }
    // Children come after their parent: backwards, every group sees its children done.
    for (int i = static_cast<int>(entradas_.size()) - 1; i >= 0; --i) {
        recalculaNegrito(i);
    }
}

bool ModeloArvore::recalculaNegrito(int indice) {
    Entrada& e = entradas_[static_cast<size_t>(indice)];
    // A root (pai < 0) is bold only for its own values; below it, any bold child makes the entry
    // bold.
    bool negrito = e.comValores;
    if (e.pai >= 0) {
        for (int filho : e.filhos) {
            negrito = negrito || entradas_[static_cast<size_t>(filho)].negrito;
        }
    }
    const bool mudou = negrito != e.negrito;
    e.negrito = negrito;
    return mudou;
}

QModelIndex ModeloArvore::index(int linha, int coluna, const QModelIndex& pai) const {
    // Only column 0 exists; the internal id is the entry's index into entradas_.
    if (coluna != 0 || linha < 0) {
        return {};
    }
    const std::vector<int>& filhos =
        pai.isValid() ? entradas_[static_cast<size_t>(pai.internalId())].filhos : raizes_;
    if (linha >= static_cast<int>(filhos.size())) {
        return {};
    }
    return createIndex(linha, 0, static_cast<quintptr>(filhos[static_cast<size_t>(linha)]));
}

QModelIndex ModeloArvore::parent(const QModelIndex& indice) const {
    if (!indice.isValid()) {
        return {};
    }
    const int pai = entradas_[static_cast<size_t>(indice.internalId())].pai;
    if (pai < 0) {
        return {};
    }
    return createIndex(entradas_[static_cast<size_t>(pai)].linha, 0, static_cast<quintptr>(pai));
}

int ModeloArvore::rowCount(const QModelIndex& pai) const {
    if (pai.column() > 0) {
        return 0;
    }
    return static_cast<int>(pai.isValid()
                                ? entradas_[static_cast<size_t>(pai.internalId())].filhos.size()
                                : raizes_.size());
}

int ModeloArvore::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant ModeloArvore::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid()) {
        return {};
    }
    const Entrada& e = entradas_[static_cast<size_t>(indice.internalId())];
    if (papel == Qt::DisplayRole || papel == Qt::ToolTipRole) {
        return e.rotulo;
    }
    // Without bold the font role stays empty, and the view uses its default font.
    if (papel == Qt::FontRole && e.negrito) {
        QFont fonte;
        fonte.setBold(true);
        return fonte;
    }
    return {};
}

int ModeloArvore::posicao(const QModelIndex& indice) const {
    return indice.isValid() ? entradas_[static_cast<size_t>(indice.internalId())].posicao : -1;
}

// Goes through the node's id, because a hidden node has a list position but no entry.
QModelIndex ModeloArvore::indicePosicao(int posicao) const {
    if (!arvore_) {
        return {};
    }
    const TNodo* nodo = arvore_->nodo(posicao);
    if (!nodo) {
        return {};
    }
    auto it = porId_.constFind(nodo->id());
    if (it == porId_.constEnd()) {
        return {};
    }
    return createIndex(entradas_[static_cast<size_t>(*it)].linha, 0, static_cast<quintptr>(*it));
}

}  // namespace tavro
