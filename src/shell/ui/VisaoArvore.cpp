/*
 * Sets up a read-only, single-selection tree over a ModeloArvore and keeps selection and expansion
 * in step. A user's expansion selects the node. The expandindoVarios_ flag stops that while
 * expandeTudo opens a whole subtree, or while Qt's own currentChanged handling runs. The model's
 * selecaoPedida signal selects and expands a node from outside the view. Positions go through the
 * model's posicao and indicePosicao.
 */
#include "shell/ui/VisaoArvore.h"

#include "model/ui/ModeloArvore.h"

#include <QHeaderView>
#include <QMenu>

namespace tavro {

VisaoArvore::VisaoArvore(ModeloArvore& modelo, QWidget* parent)
    : QTreeView(parent), modelo_(modelo) {
    setObjectName(QStringLiteral("trvArvore"));
    setModel(&modelo_);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // With no stretch and sizing to contents, the single column is as wide as its widest visible
    // text.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    menu_ = new QMenu(this);
    // Both actions act on currentIndex, which menuContexto sets to the clicked node before the
    // menu pops up.
    menu_->addAction(QStringLiteral("Expandir"), this, [this] { expandeTudo(currentIndex()); });
    menu_->addAction(QStringLiteral("Recolher"), this, [this] { recolheTudo(currentIndex()); });
    connect(this, &QWidget::customContextMenuRequested, this, &VisaoArvore::menuContexto);

    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& indice) {
        // The second test skips a setCurrentIndex that would only repeat the current node.
        if (!expandindoVarios_ && indice != currentIndex()) {
            setCurrentIndex(indice);
        }
    });
    connect(&modelo_, &ModeloArvore::selecaoPedida, this, [this](const QModelIndex& indice) {
        setCurrentIndex(indice);
        expand(indice);
    });
}

int VisaoArvore::posicaoSelecionada() const {
    return modelo_.posicao(currentIndex());
}

// An unknown position gives an invalid index, which clears the current node without scrolling.
void VisaoArvore::selecionaPosicao(int posicao) {
    const QModelIndex indice = modelo_.indicePosicao(posicao);
    setCurrentIndex(indice);
    if (indice.isValid()) {
        scrollTo(indice);
    }
}

void VisaoArvore::currentChanged(const QModelIndex& atual, const QModelIndex& anterior) {
    // The previous value is restored, not cleared, so a call nested inside expandeTudo leaves its
    // flag set.
    const bool antes = expandindoVarios_;
    expandindoVarios_ = true;
    QTreeView::currentChanged(atual, anterior);
    expandindoVarios_ = antes;
}

void VisaoArvore::expandeTudo(const QModelIndex& indice) {
    if (!indice.isValid()) {
        return;
    }
    expandindoVarios_ = true;
    expandRecursively(indice);
    expandindoVarios_ = false;
}

void VisaoArvore::recolheTudo(const QModelIndex& indice) {
    if (!indice.isValid()) {
        return;
    }
    // The children are collapsed before their parent, so that reopening the node later shows them
    // closed rather than in their old expanded state.
    for (int i = 0; i < modelo_.rowCount(indice); ++i) {
        recolheTudo(modelo_.index(i, 0, indice));
    }
    collapse(indice);
}

void VisaoArvore::menuContexto(const QPoint& ponto) {
    // A right click on empty space shows no menu and keeps the selection.
    const QModelIndex indice = indexAt(ponto);
    if (!indice.isValid()) {
        return;
    }
    setCurrentIndex(indice);
    menu_->popup(viewport()->mapToGlobal(ponto));
}

}  // namespace tavro
