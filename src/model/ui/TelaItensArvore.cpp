/*
 * Fills a list with the direct children of one tree node and turns the user's choice of a line
 * into a selecionaNodo signal. mostra sets the title, registers one observer on the tree, then
 * walks the tree's flat sequence of nodes from the given position and keeps those exactly one
 * level deeper. Each line carries its node's id under PapelId, and escolhe looks that id up in the
 * tree held in arvore_. paraDeObservar drops the observer when another tree arrives and in the
 * destructor.
 */
#include "model/ui/TelaItensArvore.h"

#include "model/Arvore.h"
#include "model/Pasta.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace tavro {

namespace {

// The role that holds the child's id as a quint64, which escolhe compares with TNodo::id.
constexpr int PapelId = Qt::UserRole + 1;

// Enter on a line chooses it, as a double click does.
class ListaFilhos : public QListWidget {
public:
    using QListWidget::QListWidget;
    // Must be set before any key press: calling an empty std::function throws
    // std::bad_function_call. The constructor sets it.
    std::function<void(QListWidgetItem*)> aoEscolher;

protected:
    void keyPressEvent(QKeyEvent* evento) override {
        // Other keys, and Enter with no current line, go to the base class, so arrow navigation
        // keeps working.
        if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && currentItem()) {
            aoEscolher(currentItem());
            return;
        }
        QListWidget::keyPressEvent(evento);
    }
};

}  // namespace

// A folder with shown code "1.2" and name "Receitas" gives "1.2 - Receitas".
QString TituloItensArvore(const TPasta& pasta) {
    if (pasta.exibeCodigo() && !pasta.codigoExibicao().isEmpty()) {
        return pasta.codigoExibicao() + QStringLiteral(" - ") + pasta.nome();
    }
    return pasta.nome();
}

TfrmTelaItensArvore::TfrmTelaItensArvore(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmTelaItensArvore"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    lblTitulo_ = new QLabel(this);
    lblTitulo_->setObjectName(QStringLiteral("lblTitulo"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(11);
    f.setBold(true);
    lblTitulo_->setFont(f);
    lblTitulo_->setWordWrap(true);
    auto* lista = new ListaFilhos(this);
    lista->aoEscolher = [this](QListWidgetItem* item) { escolhe(item); };
    lista_ = lista;
    lista_->setObjectName(QStringLiteral("lstItens"));
    QFont fl(QStringLiteral("Arial"));
    fl.setPointSize(10);
    lista_->setFont(fl);
    lista_->setToolTip(DicaItensArvore);
    auto* dica = new QLabel(DicaItensArvore, this);
    dica->setEnabled(false);
    layout->addWidget(lblTitulo_);
    layout->addWidget(lista_, 1);
    layout->addWidget(dica);
    connect(lista_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { escolhe(item); });
    hide();
}

TfrmTelaItensArvore::~TfrmTelaItensArvore() {
    paraDeObservar();
}

// Calling it again does nothing, since arvore_ is then null.
void TfrmTelaItensArvore::paraDeObservar() {
    if (arvore_ != nullptr) {
        arvore_->deixaDeObservar(observador_);
    }
    arvore_ = nullptr;
}

// With no folder at the position, the node's caption is the title; with no node either, the title
// is empty.
void TfrmTelaItensArvore::mostra(TArvore& arvore, int posicao) {
    lista_->clear();
    const TPasta* pasta = arvore.pasta(posicao);
    lblTitulo_->setText(pasta
                            ? TituloItensArvore(*pasta)
                            : (arvore.nodo(posicao) ? arvore.nodo(posicao)->rotulo() : QString()));
    // The observer is replaced only when the tree changes, so repeated calls on one tree keep a
    // single registration.
    if (&arvore != arvore_) {
        paraDeObservar();
        arvore_ = &arvore;
        // On Destruida the pointer is cleared without deixaDeObservar and the list emptied, so
        // escolhe returns at once afterwards.
        observador_ = arvore.observa([this](const EventoArvore& e) {
            if (e.tipo == EventoArvore::Destruida) {
                arvore_ = nullptr;
                lista_->clear();
            }
        });
    }
    const TNodo* nodo = arvore.nodo(posicao);
    if (nodo != nullptr) {
        // A node at level 1 with following levels 2, 3, 2, 1 gets the two level-2 lines; the walk
        // stops at the next level-1 node.
        for (int i = posicao + 1; i < arvore.quantidade(); ++i) {
            const TNodo* filho = arvore.nodo(i);
            if (filho->nivel() <= nodo->nivel()) {
                break;
            }
            if (filho->nivel() == nodo->nivel() + 1) {
                auto* linha = new QListWidgetItem(filho->rotulo(), lista_);
                linha->setData(PapelId, QVariant::fromValue<quint64>(filho->id()));
            }
        }
    }
    // The first line is made current so Enter works without a click.
    if (lista_->count() > 0) {
        lista_->setCurrentRow(0);
    }
    show();
}

void TfrmTelaItensArvore::esconde() {
    hide();
}

void TfrmTelaItensArvore::escolhe(QListWidgetItem* item) {
    if (item == nullptr || arvore_ == nullptr) {
        return;
    }
    const quint64 id = item->data(PapelId).value<quint64>();
    // A linear search by id; if the node has left the tree, nothing is emitted.
    for (int i = 0; i < arvore_->quantidade(); ++i) {
        if (arvore_->nodo(i)->id() == id) {
            Q_EMIT selecionaNodo(arvore_->nodo(i));
            return;
        }
    }
}

}  // namespace tavro
