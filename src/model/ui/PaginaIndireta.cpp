/*
 * Builds the indirect-administration page: a read-only table with one column and single-row
 * selection, filled with the names in the context's institution list, plus add, edit and delete
 * buttons. The constructor registers an observer on that list and the destructor removes it, so
 * the table is redrawn whenever the list changes. The buttons pass the work to
 * AdicionaInstituicao, EditaInstituicao and ExcluiInstituicao with the current data source, which
 * is the page's own dialog unless defineFonte replaced it. They emit alterado only when the
 * operation reports success. A double click and Enter both resolve the row through
 * instituicaoAtual and emit irPara.
 */
#include "model/ui/PaginaIndireta.h"

#include "model/ui/DadosInstIndi.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tavro {

// fonte_ can point at the dialog here because the header declares dialogo_ before fonte_, so the
// dialog already exists when fonte_ is initialised.
TfrmPaginaIndireta::TfrmPaginaIndireta(const ContextoInstituicoes& contexto, QWidget* parent)
    : QWidget(parent),
      contexto_(contexto),
      dialogo_(std::make_unique<FonteDadosInstituicaoDialogo>(this)),
      fonte_(dialogo_.get()) {
    auto* grupo = new QGroupBox(QStringLiteral("Instituições de Administração Indireta"), this);
    lista_ = new QTableWidget(0, 1, grupo);
    lista_->setHorizontalHeaderLabels({QStringLiteral("Nome")});
    lista_->horizontalHeader()->setStretchLastSection(true);
    lista_->verticalHeader()->hide();
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The filter lets eventFilter see Return and Enter before the table handles them itself.
    lista_->installEventFilter(this);
    btnAdicionar = new QPushButton(QStringLiteral("Adicionar"), grupo);
    btnEditar = new QPushButton(QStringLiteral("Editar"), grupo);
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), grupo);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnAdicionar);
    botoes->addWidget(btnEditar);
    botoes->addWidget(btnExcluir);
    botoes->addStretch();
    auto* interno = new QVBoxLayout(grupo);
    interno->addWidget(lista_);
    interno->addLayout(botoes);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupo);

    connect(btnAdicionar, &QPushButton::clicked, this, &TfrmPaginaIndireta::adiciona);
    connect(btnEditar, &QPushButton::clicked, this, &TfrmPaginaIndireta::edita);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmPaginaIndireta::exclui);
    // No irPara is sent when the current row yields no institution.
    connect(lista_, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (TInstituicao* i = instituicaoAtual()) {
            Q_EMIT irPara(i);
        }
    });
    // The returned handle is the one the destructor hands back to deixaDeObservar.
    observador_ = contexto_.lista.observa([this] { atualiza(); });
    // The first fill is done directly, so the table is populated before any list change arrives.
    atualiza();
}

TfrmPaginaIndireta::~TfrmPaginaIndireta() {
    contexto_.lista.deixaDeObservar(observador_);
}

void TfrmPaginaIndireta::defineFonte(FonteDadosInstituicao* fonte) {
    // A null argument restores the owned dialog, so fonte_ is never null after this call.
    fonte_ = fonte ? fonte : dialogo_.get();
}

void TfrmPaginaIndireta::atualiza() {
    const TListaInstituicao& lista = contexto_.lista;
    // The row is saved before setRowCount so the cursor can go back to the same index. If row 4
    // was current and the list shrinks to 3 entries, the cursor is clamped to row 2.
    const int atual = lista_->currentRow();
    lista_->setRowCount(lista.quantidade());
    for (int i = 0; i < lista.quantidade(); ++i) {
        auto* item = new QTableWidgetItem(lista.instituicao(i)->nome());
        lista_->setItem(i, 0, item);
    }
    // The guard is needed because, with an empty list, clamp would get an upper bound of -1, below
    // its lower bound of 0.
    if (lista.quantidade() > 0) {
        lista_->setCurrentCell(std::clamp(atual, 0, lista.quantidade() - 1), 0);
    }
    const bool tem = lista.quantidade() > 0;
    btnEditar->setEnabled(tem);
    btnExcluir->setEnabled(tem);
}

TInstituicao* TfrmPaginaIndireta::instituicaoAtual() const {
    // The table row is used directly as the list index, which is valid because atualiza puts
    // institution i in row i.
    return contexto_.lista.instituicao(lista_->currentRow());
}

void TfrmPaginaIndireta::adiciona() {
    if (TInstituicao* nova = AdicionaInstituicao(contexto_, *fonte_)) {
        // The new institution's row is asked from the list rather than assumed to be the last one.
        lista_->setCurrentCell(contexto_.lista.posicao(nova), 0);
        Q_EMIT alterado();
    }
}

void TfrmPaginaIndireta::edita() {
    TInstituicao* i = instituicaoAtual();
    // Edit receives the tree's indirect-administration node as its last argument, whereas the
    // institution page passes the institution itself there.
    const TNodo* indireta = contexto_.arvore.nodo(contexto_.arvore.posicaoIndireta());
    if (i && EditaInstituicao(contexto_, *fonte_, *i, indireta)) {
        Q_EMIT alterado();
    }
}

void TfrmPaginaIndireta::exclui() {
    TInstituicao* i = instituicaoAtual();
    if (i && ExcluiInstituicao(contexto_, *i)) {
        Q_EMIT alterado();
    }
}

bool TfrmPaginaIndireta::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lista_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // The key is consumed even when there is no current row, so the table never receives
        // Return or Enter.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (TInstituicao* i = instituicaoAtual()) {
                Q_EMIT irPara(i);
            }
            return true;
        }
    }
    // Every other object and event goes on to the base filter.
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace tavro
