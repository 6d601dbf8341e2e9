/*
 * Shows a TDemonstrativoFuncao in an editable TVariantGrid and keeps the two in step: cells are
 * written from demonstrativo_.texto, each edit goes to editaCelula, and the statement's observer
 * refreshes the grid. escrevendo_ is set only while editada hands a cell over. It makes the
 * observer rewrite just the total row instead of every cell, including the one being typed. The
 * destructor removes the observer registered in the constructor.
 */
#include "model/ui/PaginaDemonstrativo.h"

#include "controls/RegrasGrade.h"
#include "controls/VariantGrid.h"
#include "model/DemonstrativoFuncao.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavro {

namespace {

using D = TDemonstrativoFuncao;

const QColor AzulFoco(60, 157, 255);

}  // namespace

TfrmDemonstrativoFuncao::TfrmDemonstrativoFuncao(TDemonstrativoFuncao& demonstrativo,
                                                 QWidget* parent)
    : QWidget(parent), demonstrativo_(demonstrativo) {
    lblTitulo = new QLabel(QStringLiteral("Função: 12 (Educação)"), this);
    QFont negrito = lblTitulo->font();
    negrito.setBold(true);
    lblTitulo->setFont(negrito);

    auto* g = new TVariantGrid(this);
    ngrDespConsolSubfun = g;
    g->SetColCount(D::Colunas);
    g->SetRowCount(D::Linhas);
    g->SetFixedRows(1);
    g->SetFixedCols(0);
    // The subfunction's name stays in view while the amounts scroll (it is typed into in the
    // free rows, so it cannot be a fixed heading column).
    g->SetFrozenCols(1);
    g->SetColWidths(0, 420);
    for (int c = 1; c < D::Colunas; ++c) {
        g->SetColWidths(c, 160);
    }
    // Row 0 is the fixed heading row, so it gets neither the number format nor the statement's
    // read-only rule; column 0 is never number-formatted.
    for (int r = 1; r < D::Linhas; ++r) {
        for (int c = 0; c < D::Colunas; ++c) {
            if (c > 0) {
                g->SetCellFormat(c, r, FormatoCelulaNumero);
            }
            g->SetCellReadOnly(c, r, demonstrativo_.somenteLeitura(c, r));
        }
    }
    g->SetEditing(true);
    g->defineEstiloCelula([](EstiloCelula& e) {
        if (e.row == 0) {
            e.fonte.setBold(true);
        }
        if (e.foco) {
            e.fundo = AzulFoco;
            e.corTexto = Qt::white;
        }
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitulo);
    layout->addWidget(g);

    connect(g, &TVariantGrid::cellEdited, this,
            [this](int c, int r, const QString& texto) { editada(c, r, texto); });
    // cellChanged gives the text before the row, so this lambda puts the arguments back into
    // editada's order.
    connect(g, &TVariantGrid::cellChanged, this,
            [this](int c, const QString& texto, int r) { editada(c, r, texto); });
    observador_ = demonstrativo_.observa([this] {
        if (!escrevendo_) {
            atualiza();
        } else {
            // The typed cell is already in the grid; the totals changed with it.
            for (int c = 1; c < D::Colunas; ++c) {
                ngrDespConsolSubfun->SetCells(c, D::LinhaTotal,
                                              demonstrativo_.texto(c, D::LinhaTotal));
            }
        }
    });
    atualiza();
    // The cursor starts on the name column of the first free row.
    g->SetCurrentCell(0, D::PrimeiraLinhaLivre);
}

TfrmDemonstrativoFuncao::~TfrmDemonstrativoFuncao() {
    demonstrativo_.deixaDeObservar(observador_);
}

void TfrmDemonstrativoFuncao::atualiza() {
    for (int r = 0; r < D::Linhas; ++r) {
        for (int c = 0; c < D::Colunas; ++c) {
            ngrDespConsolSubfun->SetCells(c, r, demonstrativo_.texto(c, r));
        }
    }
}

void TfrmDemonstrativoFuncao::mostra(const TArvore& arvore) {
    demonstrativo_.calcula(arvore);
    demonstrativo_.exibeAviso();
}

void TfrmDemonstrativoFuncao::confirmaEdicao() {
    ngrDespConsolSubfun->confirmaEdicao();
}

void TfrmDemonstrativoFuncao::editada(int c, int r, const QString& texto) {
    escrevendo_ = true;
    const bool aceita = demonstrativo_.editaCelula(c, r, texto);
    escrevendo_ = false;
    // A rejected edit is undone by writing the statement's text back into the cell; only an
    // accepted one is reported through alterado.
    if (aceita) {
        Q_EMIT alterado();
    } else {
        ngrDespConsolSubfun->SetCells(c, r, demonstrativo_.texto(c, r));
    }
}

}  // namespace tavro
