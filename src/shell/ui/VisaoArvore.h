#pragma once
// The folder tree on the left of the main window: read-only, a right click selects the node
// under the mouse before the context menu ("Expandir", "Recolher": the node and everything
// below it), and expanding a node also selects it.

#include <QTreeView>

class QMenu;

namespace tavro {

class ModeloArvore;

class VisaoArvore : public QTreeView {
    Q_OBJECT
public:
    explicit VisaoArvore(ModeloArvore& modelo, QWidget* parent = nullptr);

    ModeloArvore& modelo() const { return modelo_; }
    // The selected node's position in the tree list, -1 for none.
    int posicaoSelecionada() const;
    void selecionaPosicao(int posicao);
    void expandeTudo(const QModelIndex& indice);
    void recolheTudo(const QModelIndex& indice);

protected:
    void currentChanged(const QModelIndex& atual, const QModelIndex& anterior) override;

private:
    void menuContexto(const QPoint& ponto);

    ModeloArvore& modelo_;
    QMenu* menu_;
    // While set, an expansion is not the user's (a recursive one, or the view opening the
    // parents of a node it selects) and selects nothing.
    bool expandindoVarios_ = false;
};

}  // namespace tavro
