#pragma once
// TfrmTelaItensArvore: the page of a folder that groups other nodes. It shows a title and one
// line per child node (the child's caption); a double click or Enter on a line asks for that
// child to be selected (and expanded) in the tree.
//
// The page keeps the children's ids, not their pointers, and looks the node up in the tree
// when a line is chosen, so a line whose node has gone does nothing.

#include "model/Nodo.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace tavro {

class TArvore;
class TPasta;
struct EventoArvore;

inline const QString DicaItensArvore =
    QStringLiteral("Dê um duplo clique no item desejado para abri-lo");

// The page's title for a folder: COD_EXIB + " - " + NOM_PAST when the code is shown and not
// empty, else NOM_PAST.
QString TituloItensArvore(const TPasta& pasta);

class TfrmTelaItensArvore : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTelaItensArvore(QWidget* parent = nullptr);
    ~TfrmTelaItensArvore() override;

    // Fills the page with the children of the folder at `posicao` of `arvore` and shows it.
    void mostra(TArvore& arvore, int posicao);
    void esconde();

    QLabel* titulo() const { return lblTitulo_; }
    QListWidget* lista() const { return lista_; }

Q_SIGNALS:
    // The user chose a child line; the window selects the node in the tree (TArvore::seleciona).
    void selecionaNodo(TNodo* nodo);

private:
    void escolhe(QListWidgetItem* item);
    void paraDeObservar();

    QLabel* lblTitulo_;
    QListWidget* lista_;
    TArvore* arvore_ = nullptr;
    int observador_ = 0;
};

}  // namespace tavro
