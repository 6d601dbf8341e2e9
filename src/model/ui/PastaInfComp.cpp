/*
 * Shows the supplementary-information tables of a bound folder, one grid per table, in a page that
 * scrolls vertically. vincula registers an observer on the folder's TInfComplementares, and its
 * events drive the page. A negative table number means the tables are being freed (solta), zero
 * means a full redraw (atualiza), and a positive number updates one cell. Typed or changed cells
 * are written back through the folder's defineTextoInfComp while escrevendo_ is set, so the cell
 * event echoed by that write is ignored. Pasted, cut or cleared blocks on a grid are grouped in
 * the tree's journal between blocoIniciado and blocoConcluido.
 */
#include "model/ui/PastaInfComp.h"

#include "controls/RegrasGrade.h"
#include "controls/VariantGrid.h"
#include "model/Arvore.h"
#include "model/DiarioCelulas.h"
#include "model/InfComplementares.h"
#include "model/Pasta.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

namespace tavro {

namespace {

// The labels column is never narrower than this many pixels, even when every label is short.
constexpr int LarguraMinimaRotulos = 400;
constexpr int Margem = 12;

// The widest text of a column of the table, with the cell's margins.
int LarguraTextos(const QFontMetrics& medida, const TabelaInfComp& tab, int coluna) {
    int largura = 0;
    for (int r = 0; r < tab.linhas(); ++r) {
        largura = std::max(largura, medida.horizontalAdvance(tab.celulas.texto(coluna, r)));
    }
    // The margin is added once to the widest text, so an empty column still gets Margem pixels.
    return largura + Margem;
}

}  // namespace

TfrmPastaInfComp::TfrmPastaInfComp(QWidget* parent) : QWidget(parent) {
    titulo_ = new QLabel(this);
    QFont negrito = titulo_->font();
    negrito.setBold(true);
    titulo_->setFont(negrito);

    auto* area = new QScrollArea(this);
    area->setWidgetResizable(true);
    auto* conteudo = new QWidget(area);
    auto* tabelas = new QVBoxLayout(conteudo);
    // Groups and grids are created once, for table numbers 1 to QuantidadeTabelas, and stored at
    // index t-1. atualiza only resizes, refills and shows or hides them.
    for (int t = 1; t <= TInfComplementares::QuantidadeTabelas; ++t) {
        auto* g = new QGroupBox(QStringLiteral("Tabela %1").arg(t), conteudo);
        auto* grade = new TVariantGrid(g);
        grade->SetEmptyText(QStringLiteral("-"));
        grade->SetEditing(true);
        grade->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* l = new QVBoxLayout(g);
        l->setContentsMargins(4, 4, 4, 4);
        l->addWidget(grade);
        tabelas->addWidget(g);
        grupos_[static_cast<size_t>(t - 1)] = g;
        grades_[static_cast<size_t>(t - 1)] = grade;
        // Both edit signals reach editada with the table number captured, despite their different
        // argument orders.
        connect(grade, &TVariantGrid::cellEdited, this,
                [this, t](int c, int r, const QString& texto) { editada(t, c, r, texto); });
        connect(grade, &TVariantGrid::cellChanged, this,
                [this, t](int c, const QString& texto, int r) { editada(t, c, r, texto); });
        // A block pasted, cut or cleared is one undo step: the folder's journal stays open
        // across its cells.
        auto colagem = std::make_shared<DiarioCelulas*>(nullptr);
        // Each grid has its own shared slot, so blocks on different grids do not mix. The journal
        // is opened only while the slot is empty, so a second start before completion does not
        // open it again.
        connect(grade, &TVariantGrid::blocoIniciado, this, [this, colagem](OperacaoBloco operacao) {
            DiarioCelulas* d = pasta_ && pasta_->arvore() ? pasta_->arvore()->diario() : nullptr;
            if (d && !*colagem) {
                d->abre(NomeOperacaoBloco(operacao, pasta_->nomeExibicao()));
                *colagem = d;
            }
        });
        // The slot is emptied before fecha is called, so a repeated completion closes nothing.
        connect(grade, &TVariantGrid::blocoConcluido, this, [colagem] {
            if (DiarioCelulas* d = std::exchange(*colagem, nullptr)) {
                d->fecha();
            }
        });
    }
    tabelas->addStretch();
    area->setWidget(conteudo);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo_);
    layout->addWidget(area);
    atualiza();
}

TfrmPastaInfComp::~TfrmPastaInfComp() {
    // The observer is removed here so the tables do not call back into a destroyed page.
    solta();
}

void TfrmPastaInfComp::solta() {
    // solta also clears both pointers, so calling it again, or with nothing bound, only clears
    // them.
    if (tabelas_) {
        tabelas_->deixaDeObservar(observador_);
    }
    tabelas_ = nullptr;
    pasta_ = nullptr;
}

void TfrmPastaInfComp::vincula(TPasta* pasta) {
    solta();
    // A folder without tables stays unbound, and atualiza then hides every group.
    if (pasta && pasta->infComplementares()) {
        pasta_ = pasta;
        tabelas_ = pasta->infComplementares();
        observador_ = tabelas_->observa([this](int t, int c, int r) { evento(t, c, r); });
    }
    atualiza();
}

void TfrmPastaInfComp::evento(int t, int c, int r) {
    // Freed tables are let go before the redraw, so atualiza never reads them.
    if (t < 0) {
        solta();  // the tables are being freed
        atualiza();
    } else if (t == 0) {
        atualiza();
    } else if (!escrevendo_) {
        grade(t)->SetCells(c, r, tabelas_->texto(t, c, r));
    }
}

void TfrmPastaInfComp::atualiza() {
    titulo_->setText(tabelas_ ? tabelas_->titulo() : QString());
    for (int t = 1; t <= TInfComplementares::QuantidadeTabelas; ++t) {
        TVariantGrid* g = grade(t);
        const TabelaInfComp* tab = tabelas_ ? tabelas_->tabela(t) : nullptr;
        if (!tab) {
            grupo(t)->hide();
            continue;
        }
        g->SetColCount(tab->colunas());
        g->SetRowCount(tab->linhas());
        g->SetFixedCols(1);
        g->SetFixedRows(1);
        // The value columns keep the table's width unless a heading needs more; the labels'
        // column takes its longest label.
        const QFontMetrics medida(g->font());
        // The labels column takes the larger of 400 and its widest label plus the margin, so a
        // 450-pixel label gives 462. Value columns take the larger of larguraColuna1 and their own
        // widest text plus the margin.
        int larguraTotal = std::max(LarguraMinimaRotulos, LarguraTextos(medida, *tab, 0));
        g->SetColWidths(0, larguraTotal);
        for (int c = 1; c < tab->colunas(); ++c) {
            const int largura = std::max(tab->larguraColuna1, LarguraTextos(medida, *tab, c));
            g->SetColWidths(c, largura);
            larguraTotal += largura;
        }
        // A table wider than the page scrolls the page sideways instead of being cut.
        g->setMinimumWidth(larguraTotal + 2 * g->frameWidth() + 2);
        for (int r = 0; r < tab->linhas(); ++r) {
            for (int c = 0; c < tab->colunas(); ++c) {
                g->SetCells(c, r, tab->celulas.texto(c, r));
                // The heading row and the labels column keep the default format; only data cells
                // are numeric.
                if (r > 0 && c > 0) {
                    g->SetCellFormat(c, r, FormatoCelulaNumero);
                }
            }
        }
        // The group is one row taller than the table's rows, plus 30 pixels. Ten rows at 20 pixels
        // give 250.
        const int altura = (tab->linhas() + 1) * g->DefaultRowHeight() + 30;
        grupo(t)->setFixedHeight(altura);
        // A table that exists can still be hidden by its own visivel flag.
        grupo(t)->setVisible(tab->visivel);
    }
}

void TfrmPastaInfComp::editada(int t, int c, int r, const QString& texto) {
    // An edit made with no folder bound is dropped, and alterado is not emitted.
    if (!pasta_) {
        return;
    }
    escrevendo_ = true;
    pasta_->defineTextoInfComp(t, c, r, texto, true);
    escrevendo_ = false;
    Q_EMIT alterado();
}

}  // namespace tavro
