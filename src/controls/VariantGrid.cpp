/*
 * Implements a spreadsheet-like QTableView over a ModeloGrade. Fixed leading rows and columns are
 * hidden in the view and drawn by CabecalhoFixo headers and the corner button, through the same
 * estiloDe/pinta path as data cells. Column widths are kept in larguras_ and pushed to the header
 * by aplicaLarguras, and aplicaGeometria re-hides the fixed sections after any change of
 * dimensions. Structural setters commit any open edit, change the model, then restore the current
 * cell. An optional ColunasCongeladas overlay shows frozen columns and is resynced on each
 * geometry change. Key handling adds copy, cut, paste, delete and Enter navigation.
 */
#include "controls/VariantGrid.h"

#include "base/InteracaoUsuario.h"
#include "base/Numeros.h"
#include "controls/CabecalhoFixo.h"
#include "controls/ColunasCongeladas.h"
#include "controls/DelegadoGrade.h"
#include "controls/EditorCelula.h"
#include "controls/ModeloGrade.h"
#include "controls/RegrasGrade.h"
#include "controls/TeclaDecimal.h"
#include "controls/TextoDecimal.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <optional>
#include <vector>

namespace tavro {

TVariantGrid::TVariantGrid(QWidget* parent) : QTableView(parent), modelo_(new ModeloGrade(this)) {
    // Fixed cells start with the palette's button color, the same as a header.
    fixedColor_ = palette().color(QPalette::Button);
    // These headers paint the fixed rows and columns, which the view itself keeps hidden.
    setHorizontalHeader(new CabecalhoFixo(Qt::Horizontal, this));
    setVerticalHeader(new CabecalhoFixo(Qt::Vertical, this));
    setModel(modelo_);
    setItemDelegate(new DelegadoGrade(this));
    // A range (mouse drag, Shift+arrows) is what Ctrl+C copies as a block.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed lets typing open the editor, so keyPressEvent has to refuse the keys a cell
    // would not take.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setCornerButtonEnabled(false);

    QHeaderView* v = verticalHeader();
    // A minimum of 1 pixel lets the row height and the column widths go below the style's usual
    // minimum section size.
    v->setMinimumSectionSize(1);
    v->setDefaultSectionSize(alturaLinha_);
    // Every row has the same height, alturaLinha_; desenhaCanto and alturaFixa rely on that
    // uniform height.
    v->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* h = horizontalHeader();
    h->setMinimumSectionSize(1);
    h->setDefaultSectionSize(larguraPadrao_);
    h->setSectionResizeMode(QHeaderView::Interactive);
    // When the user drags a header section, colunaRedimensionada stores the new width back into
    // larguras_.
    connect(h, &QHeaderView::sectionResized, this, &TVariantGrid::colunaRedimensionada);
    connect(modelo_, &ModeloGrade::celulaEditada, this, &TVariantGrid::cellEdited);
    // The view repaints the data cells it shows; fixed cells live in the headers and corner.
    connect(modelo_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& inicio, const QModelIndex&) {
                // Only the top-left index of the changed range is tested, to see whether the
                // change touches the fixed area.
                if (inicio.row() < FixedRows() || inicio.column() < FixedCols()) {
                    repinta();
                }
            });

    // The first direct QAbstractButton child is QTableView's corner button, and eventFilter
    // replaces its painting with the fixed corner cells.
    canto_ = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (canto_ != nullptr) {
        canto_->installEventFilter(this);
    }
    // Hides the fixed sections and applies the widths for the model's starting dimensions.
    aplicaGeometria();
}

TVariantGrid::~TVariantGrid() = default;

// --- dimensions -------------------------------------------------------------------------

int TVariantGrid::ColCount() const {
    return modelo_->colunas();
}

int TVariantGrid::RowCount() const {
    return modelo_->linhas();
}

int TVariantGrid::FixedCols() const {
    return modelo_->colunasFixas();
}

int TVariantGrid::FixedRows() const {
    return modelo_->linhasFixas();
}

void TVariantGrid::SetColCount(int colunas) {
    colunas = std::max(colunas, 0);
    if (colunas == ColCount()) {
        return;
    }
    // The open edit is committed first, so its text is written to its own cell before any indices
    // move.
    confirmaEdicao();
    const int col = Col();
    const int row = Row();
    modelo_->defineDimensoes(colunas, RowCount());
    // New columns get larguraPadrao_. larguras_ must hold one entry per column, because
    // aplicaLarguras indexes it up to ColCount().
    larguras_.resize(colunas, larguraPadrao_);
    aplicaGeometria();
    // The old current cell is clamped back into the data area; shrinking from 10 to 6 columns
    // moves a current column 8 to column 5.
    restauraAtual(col, row);
}

void TVariantGrid::SetRowCount(int linhas) {
    linhas = std::max(linhas, 0);
    if (linhas == RowCount()) {
        return;
    }
    confirmaEdicao();
    const int col = Col();
    const int row = Row();
    modelo_->defineDimensoes(ColCount(), linhas);
    aplicaGeometria();
    restauraAtual(col, row);
}

void TVariantGrid::SetFixedCols(int colunas) {
    if (colunas == FixedCols()) {
        return;
    }
    confirmaEdicao();
    const int col = Col();
    const int row = Row();
    modelo_->defineFixas(colunas, FixedRows());
    // Re-hides the sections that are now fixed. restauraAtual then pushes the current cell out of
    // them; with 3 fixed columns, a current column 1 becomes column 3.
    aplicaGeometria();
    restauraAtual(col, row);
}

void TVariantGrid::SetFixedRows(int linhas) {
    if (linhas == FixedRows()) {
        return;
    }
    confirmaEdicao();
    const int col = Col();
    const int row = Row();
    modelo_->defineFixas(FixedCols(), linhas);
    aplicaGeometria();
    restauraAtual(col, row);
}

void TVariantGrid::SetFrozenCols(int colunas) {
    colunas = std::max(colunas, 0);
    if (colunas == congeladas_) {
        return;
    }
    confirmaEdicao();
    congeladas_ = colunas;
    // The overlay is created on first use and then kept; setting the count back to 0 only resyncs
    // it.
    if (congeladas_ > 0 && congelada_ == nullptr) {
        // Pixel steps: a column that comes out from under the frozen ones lines up with them.
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        congelada_ = new ColunasCongeladas(this);
    }
    if (congelada_ != nullptr) {
        congelada_->sincroniza();
    }
}

bool TVariantGrid::colunaCongelada(int col) const {
    // Frozen columns are the congeladas_ columns right after the fixed ones; with 2 fixed and 3
    // frozen, columns 2 to 4 are frozen.
    return congelada_ != nullptr && col >= FixedCols() && col < FixedCols() + congeladas_;
}

bool TVariantGrid::edit(const QModelIndex& indice, EditTrigger gatilho, QEvent* evento) {
    // A frozen cell is edited where it is seen, over the scrolled cells.
    if (indice.isValid() && colunaCongelada(indice.column())) {
        // The overlay opens its own editor, so the edit happens where the frozen cell is shown
        // rather than in the scrolled view underneath.
        return congelada_->abreEditor(indice, gatilho, evento);
    }
    return QTableView::edit(indice, gatilho, evento);
}

void TVariantGrid::scrollTo(const QModelIndex& indice, ScrollHint dica) {
    if (congelada_ == nullptr || !indice.isValid()) {
        QTableView::scrollTo(indice, dica);
        return;
    }
    QScrollBar* barra = horizontalScrollBar();
    if (colunaCongelada(indice.column())) {
        // Always in view: only the rows scroll.
        const int posicao = barra->value();
        QTableView::scrollTo(indice, dica);
        // Putting back the saved horizontal position undoes any horizontal scroll from the base
        // class, so only the vertical scroll stays.
        barra->setValue(posicao);
        return;
    }
    QTableView::scrollTo(indice, dica);
    // A column under the frozen ones comes out to their right.
    const int encoberta = congelada_->largura() - visualRect(indice).left();
    if (encoberta > 0) {
        barra->setValue(barra->value() - encoberta);
    }
}

void TVariantGrid::updateGeometries() {
    // Any change to the view's geometry also moves the cells the overlay mirrors, so the overlay
    // is resynced after the base class has finished.
    QTableView::updateGeometries();
    if (congelada_ != nullptr) {
        congelada_->sincroniza();
    }
}

void TVariantGrid::resizeEvent(QResizeEvent* evento) {
    QTableView::resizeEvent(evento);
    if (congelada_ != nullptr) {
        congelada_->sincroniza();
    }
}

void TVariantGrid::SetDefaultColWidth(int largura) {
    larguraPadrao_ = std::max(largura, 1);
    // Only the header default changes. Entries already in larguras_ keep their widths, and columns
    // added later by SetColCount take the new value.
    horizontalHeader()->setDefaultSectionSize(larguraPadrao_);
}

void TVariantGrid::SetDefaultRowHeight(int altura) {
    alturaLinha_ = std::max(altura, 1);
    verticalHeader()->setDefaultSectionSize(alturaLinha_);
    // aplicaGeometria runs again after the height change so the view's geometry is brought in line
    // with the new alturaLinha_.
    aplicaGeometria();
}

int TVariantGrid::ColWidths(int col) const {
    // A column out of range reads as 0, which adds nothing to the sums in desenhaCanto and
    // larguraFixa.
    return col >= 0 && col < larguras_.size() ? larguras_[col] : 0;
}

void TVariantGrid::SetColWidths(int col, int largura) {
    if (col < 0 || col >= larguras_.size()) {
        return;
    }
    // Fixed columns keep their widths here as well. desenhaCanto and larguraFixa read them back
    // through ColWidths, while aplicaLarguras pushes only data columns to the view.
    larguras_[col] = std::max(largura, 0);
    aplicaLarguras();
}

// --- cells -------------------------------------------------------------------------------

QString NomeOperacaoBloco(OperacaoBloco operacao, const QString& pasta) {
    // Colagem, and any value not listed in the switch, falls through to the paste wording below.
    switch (operacao) {
        case OperacaoBloco::Recorte:
            return QStringLiteral("recorte em %1").arg(pasta);
        case OperacaoBloco::Limpeza:
            return QStringLiteral("limpeza de células em %1").arg(pasta);
        case OperacaoBloco::Colagem:
            break;
    }
    return QStringLiteral("colagem em %1").arg(pasta);
}

QString TVariantGrid::Cells(int col, int row) const {
    return modelo_->texto(col, row);
}

void TVariantGrid::SetCells(int col, int row, const QString& texto) {
    modelo_->defineTexto(col, row, texto);
}

void TVariantGrid::SetCellReadOnly(int col, int row, bool ligado) {
    modelo_->defineSomenteLeitura(col, row, ligado);
}

bool TVariantGrid::IsCellReadOnly(int col, int row) const {
    return modelo_->somenteLeitura(col, row);
}

void TVariantGrid::ClearReadOnly() {
    modelo_->limpaSomenteLeitura();
}

void TVariantGrid::SetCellFormat(int col, int row, int codigo) {
    modelo_->defineFormato(col, row, codigo);
}

int TVariantGrid::GetCellFormat(int col, int row) const {
    return modelo_->formato(col, row);
}

double TVariantGrid::GetCellValue(int col, int row) const {
    // Whatever ValorDeTexto does with text that is not a number, such as raising EConversao,
    // reaches the caller unchanged.
    return ValorDeTexto(Cells(col, row));
}

void TVariantGrid::SetCellValue(int col, int row, double valor) {
    // Storing through TextoDecimalCurto keeps the text round-trippable: 0.1 is stored with the
    // local separator and reads back as the same double.
    SetCells(col, row, TextoDecimalCurto(valor));
}

void TVariantGrid::ClearCells() {
    modelo_->limpaDados();
}

void TVariantGrid::InsertColumn(int index, int width, bool fixed) {
    confirmaEdicao();
    // An index equal to ColCount() appends a column; any other value outside the range is clamped
    // to the nearest end.
    index = std::clamp(index, 0, ColCount());
    const int col = Col();
    const int row = Row();
    modelo_->insereColuna(index, fixed);
    // larguras_ gets its new entry at the same index, so it stays parallel to the columns. A fixed
    // column is hidden afterwards by aplicaGeometria.
    larguras_.insert(index, std::max(width, 0));
    aplicaGeometria();
    restauraAtual(col, row);
}

void TVariantGrid::DeleteColumn(int index) {
    if (index < 0 || index >= ColCount()) {
        return;
    }
    confirmaEdicao();
    const int col = Col();
    const int row = Row();
    modelo_->removeColuna(index);
    larguras_.removeAt(index);
    aplicaGeometria();
    restauraAtual(col, row);
}

// --- current cell --------------------------------------------------------------------------

int TVariantGrid::Col() const {
    const QModelIndex i = currentIndex();
    // Returns -1 when there is no current cell, as in an empty grid.
    return i.isValid() ? i.column() : -1;
}

int TVariantGrid::Row() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TVariantGrid::SetCol(int col) {
    SetCurrentCell(col, Row());
}

void TVariantGrid::SetRow(int row) {
    SetCurrentCell(Col(), row);
}

void TVariantGrid::SetCurrentCell(int col, int row) {
    // Cells outside the grid and fixed cells are never made current; such a call is ignored
    // without any signal.
    if (!modelo_->dentro(col, row) || modelo_->fixa(col, row)) {
        return;
    }
    setCurrentIndex(modelo_->index(row, col));
}

void TVariantGrid::restauraAtual(int col, int row) {
    // With no data row or no data column, there is no cell that could become current.
    if (FixedCols() >= ColCount() || FixedRows() >= RowCount()) {
        return;
    }
    SetCurrentCell(std::clamp(col, FixedCols(), ColCount() - 1),
                   std::clamp(row, FixedRows(), RowCount() - 1));
}

void TVariantGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Fixed cells may be drawn after the current row or column (the owner's style).
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
    if (current.isValid()) {
        Q_EMIT currentCellChanged(current.column(), current.row());
    }
}

// --- appearance and options -------------------------------------------------------------

void TVariantGrid::SetAutoDrawFixedText(bool ligado) {
    autoDrawFixedText_ = ligado;
    repinta();
}

void TVariantGrid::SetAutoDrawNonFixedText(bool ligado) {
    autoDrawNonFixedText_ = ligado;
    repinta();
}

void TVariantGrid::SetEmptyText(const QString& texto) {
    emptyText_ = texto;
    repinta();
}

void TVariantGrid::SetReadOnlyCellColor(const QColor& cor) {
    readOnlyCellColor_ = cor;
    repinta();
}

void TVariantGrid::SetReadOnlyTextColor(const QColor& cor) {
    readOnlyTextColor_ = cor;
    repinta();
}

void TVariantGrid::SetFixedColor(const QColor& cor) {
    fixedColor_ = cor;
    repinta();
}

bool TVariantGrid::Editing() const {
    return modelo_->edicaoHabilitada();
}

void TVariantGrid::SetEditing(bool ligado) {
    if (!ligado) {
        confirmaEdicao();
    }
    modelo_->defineEdicao(ligado);
}

void TVariantGrid::SetColSizing(bool ligado) {
    colSizing_ = ligado;
    horizontalHeader()->setSectionResizeMode(ligado ? QHeaderView::Interactive
                                                    : QHeaderView::Fixed);
    // Reapplies the stored widths after the header's resize mode changes.
    aplicaLarguras();
}

bool TVariantGrid::editando() const {
    // editor_ alone is not enough. The view's editing state or the overlay's tells which of the
    // two actually holds the open editor.
    return editor_ != nullptr && (state() == QAbstractItemView::EditingState ||
                                  (congelada_ != nullptr && congelada_->editando()));
}

void TVariantGrid::confirmaEdicao() {
    if (!editando()) {
        return;
    }
    EditorCelula* editor = editor_;
    if (state() == QAbstractItemView::EditingState) {
        // Data is committed before the editor closes, so the typed text is written. NoHint keeps
        // the current cell where it is.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    } else {
        congelada_->confirmaEdicao(editor);
    }
}

void TVariantGrid::repinta() {
    // Updates every surface that paints cells: the view, the overlay and its header, both headers
    // and the corner button.
    viewport()->update();
    if (congelada_ != nullptr) {
        congelada_->viewport()->update();
        congelada_->horizontalHeader()->viewport()->update();
    }
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
    if (canto_ != nullptr) {
        canto_->update();
    }
}

void TVariantGrid::defineEstiloCelula(EstiloCelulaFn funcao) {
    estiloFn_ = std::move(funcao);
    repinta();
}

void TVariantGrid::defineDesenhoCelula(DesenhoCelulaFn funcao) {
    desenhoFn_ = std::move(funcao);
    repinta();
}

void TVariantGrid::personalizaCelula(EstiloCelula& estilo) const {
    if (estiloFn_) {
        estiloFn_(estilo);
    }
}

void TVariantGrid::desenhaSobreCelula(QPainter& painter, const QRect& rect,
                                      const EstiloCelula& estilo) const {
    if (desenhoFn_) {
        desenhoFn_(painter, rect, estilo);
    }
}

// --- drawing -------------------------------------------------------------------------------

EstiloCelula TVariantGrid::estiloDe(int col, int row, bool foco) const {
    // Builds the complete look of one cell, used both for data cells and for fixed cells. The
    // owner's callback runs last, so it can change any field.
    EstiloCelula e;
    e.col = col;
    e.row = row;
    e.fixa = modelo_->fixa(col, row);
    e.somenteLeitura = modelo_->somenteLeitura(col, row);
    const QModelIndex atual = currentIndex();
    e.atual = atual.isValid() && atual.column() == col && atual.row() == row;
    e.foco = foco && e.atual;
    e.formato = modelo_->formato(col, row);
    e.fonte = font();
    // Fixed takes precedence over read-only in choosing the colors; a cell that is both gets the
    // fixed colors.
    if (e.fixa) {
        e.fundo = fixedColor_;
        e.corTexto = palette().color(QPalette::ButtonText);
    } else if (e.somenteLeitura) {
        e.fundo = readOnlyCellColor_;
        e.corTexto = readOnlyTextColor_;
    } else {
        e.fundo = palette().color(QPalette::Base);
        e.corTexto = palette().color(QPalette::Text);
    }
    const QString& texto = modelo_->texto(col, row);
    if (e.formato != 0) {
        // A formatted cell shows emptyText_ when its text is empty; otherwise its stored text goes
        // through AjustaCasasDecimais and is right-aligned.
        e.texto = texto.isEmpty() ? emptyText_ : AjustaCasasDecimais(texto);
        e.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    } else {
        e.texto = texto;
        e.alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    }
    // Whether text is drawn at all depends on two switches, one for fixed cells and one for data
    // cells.
    e.desenhaTexto = e.fixa ? autoDrawFixedText_ : autoDrawNonFixedText_;
    personalizaCelula(e);
    return e;
}

void TVariantGrid::pinta(QPainter& painter, const QRect& rect, const EstiloCelula& e) const {
    painter.fillRect(rect, e.fundo);
    if (e.desenhaTexto && !e.texto.isEmpty()) {
        painter.setFont(e.fonte);
        painter.setPen(e.corTexto);
        // The text sits 2 pixels in from the cell edge on the side it is aligned to.
        const QRect area = e.alinhamento.testFlag(Qt::AlignRight) ? rect.adjusted(0, 0, -2, 0)
                                                                  : rect.adjusted(2, 0, 0, 0);
        painter.drawText(area, static_cast<int>(e.alinhamento) | Qt::TextSingleLine, e.texto);
        if (autoColumnWidth_) {
            // The width needed is the text's advance plus 2, with 4 more in fixed cells; 40 pixels
            // of text in a fixed cell asks for 46. A request is made only when this exceeds the
            // current width.
            const int necessaria =
                QFontMetrics(e.fonte).horizontalAdvance(e.texto) + 2 + (e.fixa ? 4 : 0);
            if (necessaria > ColWidths(e.col)) {
                solicitaLargura(e.col, necessaria);
            }
        }
    }
    // The cell with keyboard focus gets a dotted 1-pixel frame in its text color.
    if (e.foco) {
        painter.setPen(QPen(e.corTexto, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    // The owner's drawing callback runs after the built-in painting, on top of it.
    desenhaSobreCelula(painter, rect, e);
}

void TVariantGrid::desenhaCelula(QPainter& painter, const QRect& rect, int col, int row,
                                 bool foco) const {
    painter.save();
    // The clip and save/restore keep text and the focus frame inside this cell and leave the
    // painter unchanged for the next one.
    painter.setClipRect(rect, Qt::IntersectClip);
    pinta(painter, rect, estiloDe(col, row, foco));
    painter.restore();
}

void TVariantGrid::desenhaCelulaFixa(QPainter& painter, const QRect& rect, int col, int row) const {
    // The cell is filled one pixel short on the right and bottom, and those edges then take grid
    // lines in the table's grid color.
    const QRect interno = rect.adjusted(0, 0, -1, -1);
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    pinta(painter, interno, estiloDe(col, row, false));
    painter.setPen(corDaGrade());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.restore();
}

void TVariantGrid::desenhaCanto(QPainter& painter) const {
    // Lays out the cells where fixed rows meet fixed columns from the corner's top-left, each
    // ColWidths wide and alturaLinha_ tall.
    int y = 0;
    for (int row = 0; row < FixedRows(); ++row) {
        int x = 0;
        for (int col = 0; col < FixedCols(); ++col) {
            desenhaCelulaFixa(painter, QRect(x, y, ColWidths(col), alturaLinha_), col, row);
            x += ColWidths(col);
        }
        y += alturaLinha_;
    }
}

int TVariantGrid::larguraDoTexto(int col, int row) const {
    const EstiloCelula e = estiloDe(col, row, false);
    // Applies the same width rule as pinta's automatic widening, measured on the text as styled
    // for display.
    return QFontMetrics(e.fonte).horizontalAdvance(e.texto) + 2 + (e.fixa ? 4 : 0);
}

int TVariantGrid::alturaFixa() const {
    return FixedRows() * alturaLinha_;
}

int TVariantGrid::larguraFixa() const {
    int largura = 0;
    for (int col = 0; col < FixedCols(); ++col) {
        largura += ColWidths(col);
    }
    return largura;
}

QColor TVariantGrid::corDaGrade() const {
    QStyleOptionViewItem opcao;
    // The option is filled as it is for the view's items, so the style hint gives the same grid
    // line color the table draws.
    const_cast<TVariantGrid*>(this)->initViewItemOption(&opcao);
    return QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &opcao, this)));
}

// A column grows to fit a text it drew; the widths change after the paint that found them.
void TVariantGrid::solicitaLargura(int col, int largura) const {
    // Requests made during a paint are merged per column, keeping the largest, and applied once in
    // a queued call, so widths never change in the middle of painting.
    int& pedida = largurasPedidas_[col];
    pedida = std::max(pedida, largura);
    if (!alargamentoAgendado_) {
        alargamentoAgendado_ = true;
        QMetaObject::invokeMethod(
            const_cast<TVariantGrid*>(this),
            [this] {
                auto* grade = const_cast<TVariantGrid*>(this);
                // The pending requests are taken and the flag cleared before anything is applied,
                // so a paint caused by aplicaLarguras can schedule a new round.
                const QHash<int, int> pedidas = std::exchange(largurasPedidas_, {});
                alargamentoAgendado_ = false;
                bool mudou = false;
                for (auto it = pedidas.cbegin(); it != pedidas.cend(); ++it) {
                    // Columns removed since the request are skipped, and a column never shrinks
                    // here.
                    if (it.key() < grade->larguras_.size() &&
                        grade->larguras_[it.key()] < it.value()) {
                        grade->larguras_[it.key()] = it.value();
                        mudou = true;
                    }
                }
                if (mudou) {
                    grade->aplicaLarguras();
                }
            },
            Qt::QueuedConnection);
    }
}

// --- geometry ------------------------------------------------------------------------------

void TVariantGrid::aplicaLarguras() {
    // The flag keeps colunaRedimensionada from writing back while widths are pushed. Only data
    // columns are set, because fixed ones stay hidden in the view.
    aplicandoGeometria_ = true;
    for (int col = FixedCols(); col < ColCount(); ++col) {
        if (columnWidth(col) != larguras_[col]) {
            setColumnWidth(col, larguras_[col]);
        }
    }
    aplicandoGeometria_ = false;
    // Runs updateGeometries after the widths change so the overlay is resynced to them.
    updateGeometries();
    repinta();
}

void TVariantGrid::aplicaGeometria() {
    aplicandoGeometria_ = true;
    const int fixasC = FixedCols();
    const int fixasL = FixedRows();
    for (int col = 0; col < ColCount(); ++col) {
        // Fixed columns are hidden in the view, because the vertical header and the corner draw
        // them instead.
        setColumnHidden(col, col < fixasC);
    }
    // The loop only goes as far as needed: up to the larger of the new and the previous fixed-row
    // count, so rows that stop being fixed are shown again. Going from 3 fixed rows to 1 visits
    // rows 0 to 2 and shows rows 1 and 2.
    const int limite = std::min(RowCount(), std::max(fixasL, linhasOcultas_));
    for (int row = 0; row < limite; ++row) {
        setRowHidden(row, row < fixasL);
    }
    linhasOcultas_ = fixasL;
    // Each header is shown only when there is something fixed for it to draw.
    horizontalHeader()->setVisible(fixasL > 0);
    verticalHeader()->setVisible(fixasC > 0);
    aplicandoGeometria_ = false;
    aplicaLarguras();
}

void TVariantGrid::colunaRedimensionada(int col, int, int nova) {
    // Changes during programmatic geometry updates and on fixed or hidden columns are ignored.
    // Hiding a section reports it as resized to 0, which would otherwise overwrite its stored
    // width.
    if (aplicandoGeometria_ || col < FixedCols() || col >= larguras_.size() ||
        isColumnHidden(col)) {
        return;
    }
    larguras_[col] = nova;
}

// --- keyboard ------------------------------------------------------------------------------

bool TVariantGrid::event(QEvent* evento) {
    // The grid's own keys win over window shortcuts while the grid has the focus.
    if (evento->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt deliver these keys to the grid as key presses instead of
        // firing a window shortcut.
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->matches(QKeySequence::Copy) || k->matches(QKeySequence::Cut) ||
            k->matches(QKeySequence::Paste) || k->key() == Qt::Key_Delete ||
            k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            evento->accept();
            return true;
        }
    }
    return QTableView::event(evento);
}

bool TVariantGrid::eventFilter(QObject* objeto, QEvent* evento) {
    // The corner button's own painting is replaced entirely by the fixed corner cells.
    if (objeto == canto_ && evento->type() == QEvent::Paint) {
        QPainter painter(canto_);
        desenhaCanto(painter);
        return true;
    }
    return QTableView::eventFilter(objeto, evento);
}

void TVariantGrid::keyPressEvent(QKeyEvent* evento) {
    const QModelIndex atual = currentIndex();
    if (!atual.isValid()) {
        QTableView::keyPressEvent(evento);
        return;
    }
    const int col = atual.column();
    const int row = atual.row();
    if (GetCellFormat(col, row) != FormatoCelulaTexto) {
        // The editor this key may open gets the converted key too.
        if (const auto local = TeclaDecimalLocal(*evento)) {
            keyPressEvent(local.get());
            evento->setAccepted(local->isAccepted());
            return;
        }
    }
    if (evento->matches(QKeySequence::Copy)) {
        copia();
    } else if (evento->matches(QKeySequence::Cut)) {
        recorta();
    } else if (evento->matches(QKeySequence::Paste)) {
        cola();
    } else if (evento->key() == Qt::Key_Delete &&
               (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        apaga();
    } else if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        // Enter moves to another cell; it never opens the editor.
        avancaComEnter();
    } else {
        const std::optional<TeclaCelula> tecla = TeclaDoEvento(evento);
        if (tecla == TeclaCelula::Caractere || tecla == TeclaCelula::Retrocesso) {
            // A key the cell refuses must not open its editor either.
            const QString t = evento->text();
            const QChar caractere = t.isEmpty() ? QChar() : t.at(0);
            if (!modificavel(col, row) ||
                !TeclaAceitaNaCelula(GetCellFormat(col, row) != 0, false, *tecla, caractere,
                                     TextoEmEdicao::TudoSelecionado(Cells(col, row)))) {
                evento->accept();
                return;
            }
        }
        QTableView::keyPressEvent(evento);
        return;
    }
    // Copy, cut, paste, Delete and Enter are handled here and never reach QTableView.
    evento->accept();
}

void TVariantGrid::keyboardSearch(const QString&) {
    // Typing goes into cells; it never jumps to a cell that starts with the typed text.
}

void TVariantGrid::avancaComEnter() {
    const QModelIndex atual = currentIndex();
    if (!atual.isValid()) {
        return;
    }
    const std::optional<PosicaoCelula> destino = DestinoDoEnter(
        {atual.column(), atual.row()}, ColCount(), RowCount(), FixedRows(), celulaPulada());
    if (destino) {
        SetCurrentCell(destino->col, destino->row);
    }
}

void TVariantGrid::avancaComSeta(int passo) {
    const QModelIndex atual = currentIndex();
    if (!atual.isValid()) {
        return;
    }
    const std::optional<PosicaoCelula> destino = DestinoDaSeta(
        {atual.column(), atual.row()}, passo, RowCount(), FixedRows(), celulaPulada());
    if (destino) {
        SetCurrentCell(destino->col, destino->row);
    }
}

CelulaPulada TVariantGrid::celulaPulada() const {
    // A typed value would be thrown away there, and the next ones land a row off.
    return [this](PosicaoCelula p) {
        // Only read-only cells that are not text cells are skipped; a read-only text cell still
        // stops the move.
        return IsCellReadOnly(p.col, p.row) && GetCellFormat(p.col, p.row) != FormatoCelulaTexto;
    };
}

bool TVariantGrid::modificavel(int col, int row) const {
    // A cell can be written only while editing is on, and only when it is inside the grid, not
    // fixed and not read-only.
    return Editing() && modelo_->dentro(col, row) && !modelo_->fixa(col, row) &&
           !IsCellReadOnly(col, row);
}

QRect TVariantGrid::intervaloSelecionado() const {
    QRect r;
    const QItemSelectionModel* s = selectionModel();
    if (s != nullptr) {
        for (const QModelIndex& i : s->selectedIndexes()) {
            // Joining the 1x1 rectangles of all selected cells gives their bounding range, in
            // columns and rows.
            r |= QRect(i.column(), i.row(), 1, 1);
        }
    }
    // With no selection, or a selection that does not contain the current cell, the range is the
    // current cell alone.
    if (!r.isValid() || !r.contains(Col(), Row())) {
        return QRect(Col(), Row(), 1, 1);
    }
    return r;
}

void TVariantGrid::copia() {
    const QRect r = intervaloSelecionado();
    if (r.width() == 1 && r.height() == 1) {
        // A single cell is copied as its stored text, not as its display text.
        QGuiApplication::clipboard()->setText(Cells(Col(), Row()));
        return;
    }
    // As shown on screen, so a spreadsheet program reads the same figures the user sees.
    QStringList linhas;
    for (int row = r.top(); row <= r.bottom(); ++row) {
        QStringList celulas;
        for (int col = r.left(); col <= r.right(); ++col) {
            const EstiloCelula e = estiloDe(col, row, false);
            // Empty non-text cells are copied as empty text rather than as emptyText_. Cells are
            // joined with tabs and rows with newlines, with a final newline; a 2x2 block gives
            // "a\tb\nc\td\n".
            celulas << (e.formato != FormatoCelulaTexto && Cells(col, row).isEmpty() ? QString()
                                                                                     : e.texto);
        }
        linhas << celulas.join(QLatin1Char('\t'));
    }
    QGuiApplication::clipboard()->setText(linhas.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void TVariantGrid::recorta() {
    // Copying comes first, so the clipboard holds the values before they are cleared.
    copia();
    apaga(OperacaoBloco::Recorte);
}

void TVariantGrid::apaga() {
    apaga(OperacaoBloco::Limpeza);
}

void TVariantGrid::apaga(OperacaoBloco operacao) {
    const QRect r = intervaloSelecionado();
    if (r.width() == 1 && r.height() == 1) {
        const int col = Col();
        const int row = Row();
        // A single writable cell is cleared and reported even if it is already empty, and no block
        // signals are sent.
        if (modificavel(col, row)) {
            SetCells(col, row, QString());
            Q_EMIT cellChanged(col, QString(), row);
        }
        return;
    }
    std::vector<QPoint> alvos;
    for (int row = r.top(); row <= r.bottom(); ++row) {
        for (int col = r.left(); col <= r.right(); ++col) {
            // In a block, only writable cells that are not already empty are collected.
            if (modificavel(col, row) && !Cells(col, row).isEmpty()) {
                alvos.emplace_back(col, row);
            }
        }
    }
    if (alvos.empty()) {
        return;
    }
    // blocoIniciado and blocoConcluido bracket the per-cell cellChanged signals of one block
    // operation; an empty block sends none of them.
    Q_EMIT blocoIniciado(operacao);
    for (const QPoint& a : alvos) {
        SetCells(a.x(), a.y(), QString());
        Q_EMIT cellChanged(a.x(), QString(), a.y());
    }
    Q_EMIT blocoConcluido();
}

void TVariantGrid::cola() {
    const int col = Col();
    const int row = Row();
    // The current cell must be writable even for a block paste, which then starts at that cell.
    if (!modificavel(col, row)) {
        return;
    }
    const QString colado = QGuiApplication::clipboard()->text();
    if (EhBlocoColado(colado)) {
        colaBloco(colado);
        return;
    }
    const qsizetype tamanho = Cells(col, row).size();
    const ResultadoColagem r =
        AvaliaColagemNaCelula(GetCellFormat(col, row) != 0, colado, tamanho, tamanho);
    // A paste the cell refuses leaves it untouched and sends no signal.
    if (!ColagemAceita(r)) {
        return;
    }
    SetCells(col, row, r.texto);
    Q_EMIT cellChanged(col, r.texto, row);
}

void TVariantGrid::colaBloco(const QString& colado) {
    const QList<QStringList> bloco = LeBlocoColado(colado);
    const int col0 = Col();
    const int row0 = Row();
    struct Alvo {
        int col;
        int row;
        QString texto;
    };
    std::vector<Alvo> alvos;
    int puladas = 0;
    int fora = 0;
    // Every value is checked before any cell changes: a bad one leaves the grid as it was.
    for (qsizetype i = 0; i < bloco.size(); ++i) {
        for (qsizetype j = 0; j < bloco.at(i).size(); ++j) {
            // Clipboard row i, column j lands at the current cell offset by j columns and i rows.
            const int col = col0 + static_cast<int>(j);
            const int row = row0 + static_cast<int>(i);
            const QString& valor = bloco.at(i).at(j);
            if (!modelo_->dentro(col, row)) {
                // Cells past the grid edge, and cells that cannot be written, are skipped. Only
                // non-blank values skipped this way count toward the partial-paste warning.
                fora += valor.trimmed().isEmpty() ? 0 : 1;
                continue;
            }
            if (!modificavel(col, row)) {
                puladas += valor.trimmed().isEmpty() ? 0 : 1;
                continue;
            }
            std::optional<QString> texto = valor;
            if (GetCellFormat(col, row) != FormatoCelulaTexto) {
                // Numeric cells take the value converted by ValorDeBlocoColado, which may give
                // nothing. Text cells refuse values longer than MaximoCaracteresCelula.
                texto = ValorDeBlocoColado(valor);
            } else if (valor.size() > MaximoCaracteresCelula) {
                texto.reset();
            }
            if (!texto) {
                // The error names the value, the row by its first-column text (or by its number
                // when that text is blank), and the column by its first-row text.
                const QString linha = Cells(0, row).trimmed();
                Interacao().erro(MensagemValorColadoInvalido(
                    valor.trimmed(), linha.isEmpty() ? QString::number(row) : linha,
                    Cells(col, 0).trimmed()));
                return;
            }
            alvos.push_back({col, row, *texto});
        }
    }
    Q_EMIT blocoIniciado(OperacaoBloco::Colagem);
    for (const Alvo& a : alvos) {
        // Only cells whose text actually changes are written and reported.
        if (Cells(a.col, a.row) != a.texto) {
            SetCells(a.col, a.row, a.texto);
            Q_EMIT cellChanged(a.col, a.texto, a.row);
        }
    }
    Q_EMIT blocoConcluido();
    if (!alvos.empty()) {
        const Alvo& ultimo = alvos.back();
        // The selection covers the range from the start cell to the last cell written, in
        // row-major order.
        selectionModel()->select(
            QItemSelection(modelo_->index(row0, col0), modelo_->index(ultimo.row, ultimo.col)),
            QItemSelectionModel::ClearAndSelect);
    }
    // The partial-paste warning, if there is one, appears after the grid has been updated.
    const QString aviso = MensagemColagemParcial(puladas, fora);
    if (!aviso.isEmpty()) {
        Interacao().aviso(aviso);
    }
}

}  // namespace tavro
