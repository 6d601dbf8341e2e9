#pragma once
// The folder tree as a Qt item model, for the main window's tree view.
//
// The model keeps its own copy of the entries (caption, bold flag, list position and the node's
// id), rebuilt when the tree sends "Reconstruir": while a batch runs with auto refresh off the
// view keeps showing the last copy and never reads nodes that may already be gone. Folders of
// kind "C" are left out unless the tree shows consolidated folders; since they are the last
// nodes, an entry's list position is the node's position in the tree. A folder holding values
// is drawn in bold, and so is every node that groups others (a folder with sub-folders, an
// administration, an institution) while anything below it holds values; the root "Dados Gerais",
// above everything, is not. The tooltip of an entry is its whole caption (the tree is narrow).

#include <QAbstractItemModel>
#include <QHash>

#include <vector>

namespace tavro {

class TArvore;
struct EventoArvore;

class ModeloArvore : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit ModeloArvore(TArvore& arvore, QObject* pai = nullptr);
    ~ModeloArvore() override;

    // Follows another tree from now on (the open declaration was replaced): one model reset.
    void vincula(TArvore& arvore);

    QModelIndex index(int linha, int coluna, const QModelIndex& pai = {}) const override;
    QModelIndex parent(const QModelIndex& indice) const override;
    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;

    // The node's position in the tree's list, or -1.
    int posicao(const QModelIndex& indice) const;
    // The entry of the node at a list position; invalid when the node is not shown.
    QModelIndex indicePosicao(int posicao) const;

Q_SIGNALS:
    // The tree asked for the node at `indice` to be selected and expanded.
    void selecaoPedida(const QModelIndex& indice);

private:
    struct Entrada {
        QString rotulo;
        bool comValores = false;  // the node itself
        bool negrito = false;     // the node or, below the root, anything under it
        int posicao = -1;
        quint64 id = 0;
        int pai = -1;   // entry index, -1 for a root
        int linha = 0;  // row among the parent's children
        std::vector<int> filhos;
    };

    void evento(const EventoArvore& evento);
    void reconstroi();
    // Recomputes the bold flag of `entrada` from itself and its children; true when it changed.
    bool recalculaNegrito(int entrada);

    TArvore* arvore_;
    int observador_;
    std::vector<Entrada> entradas_;
    std::vector<int> raizes_;
    QHash<quint64, int> porId_;
};

}  // namespace tavro
