/*
 * Presents a spreadsheet folder. A title strip holds search, a full-screen toggle, the title and a
 * show-names checkbox; below it is the grid, and under a splitter the current row's name and
 * description. definePasta binds a folder, observes its tree and keeps the folder's id, so a tree
 * rebuild that drops the folder unbinds it. mostra loads the folder and montaGrade lays out the
 * grid, classifying each row as heading, parent, leaf or accumulator and marking read-only and
 * inhibited cells. Edits go through the folder's escreveGrade and procedimentoEdicao, then
 * atualizaValores copies changed values back. The full-screen dialog borrows conteudo_ and returns
 * it when it closes.
 */
#include "model/ui/PastaPlanilha.h"

#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"
#include "base/Numeros.h"
#include "controls/LocalizaConta.h"
#include "controls/VariantGrid.h"
#include "controls/ZoomPlanilha.h"
#include "model/AcoesPlanilhas.h"
#include "model/Arvore.h"
#include "model/AvisosPasta.h"
#include "model/DiarioCelulas.h"
#include "model/Pasta.h"
#include "model/ProcuraConta.h"
#include "model/ui/DesenhoLineFigs.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSplitter>
#include <QToolButton>
#include <utility>

#include <algorithm>

namespace tavro {

namespace {

const QColor CorAtual(Qt::yellow);
const QColor CorInibida(192, 192, 192);
const QColor CorFoco(60, 157, 255);
const QColor CorSomenteLeitura(0, 255, 255);  // aqua

// The widest amount a column is laid out for; a longer one widens it when drawn.
const QString ValorLargo = QStringLiteral("999.999.999,99");

// The column goes in the high 32 bits and the row in the low 32, giving one distinct key per cell.
// Column 3, row 5 gives (3 << 32) | 5.
quint64 Chave(int col, int row) {
    return (static_cast<quint64>(static_cast<quint32>(col)) << 32) | static_cast<quint32>(row);
}

QFont FonteArial(int pontos, bool negrito) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(pontos);
    f.setBold(negrito);
    return f;
}

// The two title-strip icons, drawn here so they look the same on every desktop.
QIcon IconeLupa() {
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.6));
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    p.setPen(QPen(QColor(40, 40, 40), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    return QIcon(pix);
}

// restaurar draws two overlapping windows for the restore state; otherwise it draws one window
// with a dark title bar.
QIcon IconeTelaCheia(bool restaurar) {
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    if (restaurar) {
        p.drawRect(5, 1, 9, 8);
        p.fillRect(5, 1, 10, 2, QColor(40, 40, 40));
        p.fillRect(1, 6, 10, 9, Qt::white);
        p.drawRect(1, 6, 9, 8);
        p.fillRect(1, 6, 10, 2, QColor(40, 40, 40));
    } else {
        p.drawRect(1, 2, 13, 12);
        p.fillRect(1, 2, 14, 3, QColor(40, 40, 40));
    }
    return QIcon(pix);
}

}  // namespace

TfrmPastaPlanilha::TfrmPastaPlanilha(QWidget* parent) : QWidget(parent) {
    montaInterface();
}

TfrmPastaPlanilha::TfrmPastaPlanilha(TPasta& pasta, QWidget* parent) : QWidget(parent) {
    montaInterface();
    // The interface must exist before binding, because the tree observer and soltaPasta use the
    // grid.
    definePasta(&pasta);
}

TfrmPastaPlanilha::~TfrmPastaPlanilha() {
    paraDeObservar();
    // The dialog holds conteudo_. Its signals to this widget are cut first, so restauraTelaCheia
    // cannot run during destruction. The content is then taken back and reparented here, so it is
    // destroyed with this widget.
    if (zoom_ != nullptr) {
        // The content is ours: take it back before the window goes.
        zoom_->disconnect(this);
        QWidget* c = zoom_->devolveConteudo();
        delete zoom_.data();
        if (c != nullptr) {
            c->setParent(this);
        }
    }
}

void TfrmPastaPlanilha::montaInterface() {
    setObjectName(QStringLiteral("frmPastaPlanilha"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    conteudo_ = new QWidget(this);
    layout_->addWidget(conteudo_);
    auto* vertical = new QVBoxLayout(conteudo_);
    vertical->setContentsMargins(0, 0, 0, 0);
    vertical->setSpacing(2);

    // Title strip.
    auto* barra = new QFrame(conteudo_);
    barra->setObjectName(QStringLiteral("pnlTitulo"));
    barra->setFrameShape(QFrame::StyledPanel);
    barra->setFont(FonteArial(10, true));
    auto* linha = new QHBoxLayout(barra);
    linha->setContentsMargins(4, 2, 6, 2);
    linha->setSpacing(4);
    btnProcura_ = new QToolButton(barra);
    btnProcura_->setObjectName(QStringLiteral("btnProcura"));
    btnProcura_->setIcon(IconeLupa());
    btnProcura_->setAutoRaise(true);
    btnProcura_->setToolTip(DicaProcuraConta);
    btnProcura_->setFocusPolicy(Qt::NoFocus);
    btnTelaCheia_ = new QToolButton(barra);
    btnTelaCheia_->setObjectName(QStringLiteral("btnTelaCheia"));
    btnTelaCheia_->setIcon(IconeTelaCheia(false));
    btnTelaCheia_->setAutoRaise(true);
    btnTelaCheia_->setToolTip(DicaMaximizar);
    btnTelaCheia_->setFocusPolicy(Qt::NoFocus);
    lblTitulo_ = new QLabel(barra);
    lblTitulo_->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo_->setFont(FonteArial(10, true));
    lblTitulo_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    chkNomes_ = new QCheckBox(TextoExibirNomes, barra);
    chkNomes_->setObjectName(QStringLiteral("chkExibeNomes"));
    chkNomes_->setFont(FonteArial(9, true));
    linha->addWidget(btnProcura_);
    linha->addWidget(btnTelaCheia_);
    linha->addSpacing(6);
    linha->addWidget(lblTitulo_, 1);
    linha->addWidget(chkNomes_);
    vertical->addWidget(barra);

    // The grid and, below the splitter, the row's name and help.
    divisor_ = new QSplitter(Qt::Vertical, conteudo_);
    divisor_->setChildrenCollapsible(false);
    planilha_ = new TVariantGrid(divisor_);
    planilha_->setObjectName(QStringLiteral("Planilha"));
    planilha_->setFont(FonteArial(9, false));
    // The row height is the font height plus 4 pixels, but never less than 19.
    planilha_->SetDefaultRowHeight(std::max(19, QFontMetrics(planilha_->font()).height() + 4));
    planilha_->SetEmptyText(QStringLiteral("-"));
    planilha_->SetReadOnlyCellColor(CorSomenteLeitura);
    planilha_->setToolTip(DicaGradeMaximizar);
    // A double click shows the grid full-screen; typing (or F2) opens the cell editor.
    planilha_->setEditTriggers(QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    // estilo and desenho read the per-row arrays filled by montaGrade, so they must be called only
    // after montaGrade has run for the shown folder.
    planilha_->defineEstiloCelula([this](EstiloCelula& e) { estilo(e); });
    planilha_->defineDesenhoCelula(
        [this](QPainter& p, const QRect& r, const EstiloCelula& e) { desenho(p, r, e); });

    auto* inferior = new QWidget(divisor_);
    auto* pilha = new QVBoxLayout(inferior);
    pilha->setContentsMargins(0, 0, 0, 0);
    pilha->setSpacing(1);
    panNomItem_ = new QLabel(inferior);
    panNomItem_->setObjectName(QStringLiteral("panNomItem"));
    panNomItem_->setFont(FonteArial(9, true));
    panNomItem_->setFrameShape(QFrame::StyledPanel);
    panNomItem_->setMinimumHeight(QFontMetrics(panNomItem_->font()).height() + 6);
    panNomItem_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    memAviso_ = new QPlainTextEdit(inferior);
    memAviso_->setObjectName(QStringLiteral("memAviso"));
    memAviso_->setReadOnly(true);
    memAviso_->setFont(FonteArial(9, false));
    memAviso_->setFocusPolicy(Qt::NoFocus);
    QPalette paleta = memAviso_->palette();
    paleta.setColor(QPalette::Base, paleta.color(QPalette::ToolTipBase));
    paleta.setColor(QPalette::Text, paleta.color(QPalette::ToolTipText));
    memAviso_->setPalette(paleta);
    pilha->addWidget(panNomItem_);
    pilha->addWidget(memAviso_, 1);
    divisor_->addWidget(planilha_);
    divisor_->addWidget(inferior);
    divisor_->setStretchFactor(0, 1);
    divisor_->setStretchFactor(1, 0);
    divisor_->setSizes({400, 100});
    vertical->addWidget(divisor_, 1);

    connect(btnProcura_, &QToolButton::clicked, this, [this] { ProcuraConta(); });
    connect(btnTelaCheia_, &QToolButton::clicked, this, [this] { AlternaTelaCheia(); });
    connect(chkNomes_, &QCheckBox::toggled, this, [this](bool ligado) {
        defineMostraNomes(ligado);
        planilha_->setFocus();
    });
    connect(planilha_, &TVariantGrid::cellEdited, this,
            [this](int col, int row, const QString&) { celulaEditada(col, row); });
    connect(planilha_, &TVariantGrid::cellChanged, this,
            [this](int col, const QString&, int row) { celulaEditada(col, row); });
    connect(planilha_, &TVariantGrid::currentCellChanged, this,
            [this](int, int row) { atualizaNomeItem(row); });
    // A block pasted, cut or cleared is one undo step: the folder's journal stays open across
    // its cells.
    connect(planilha_, &TVariantGrid::blocoIniciado, this, [this](OperacaoBloco operacao) {
        // This works like the other grid pages: the journal is opened on the first block start
        // while colagem_ is empty, and closed and cleared by blocoConcluido.
        DiarioCelulas* d = pasta_ && pasta_->arvore() ? pasta_->arvore()->diario() : nullptr;
        if (d && !colagem_) {
            d->abre(NomeOperacaoBloco(operacao, pasta_->nomeExibicao()));
            colagem_ = d;
        }
    });
    connect(planilha_, &TVariantGrid::blocoConcluido, this, [this] {
        if (DiarioCelulas* d = std::exchange(colagem_, nullptr)) {
            d->fecha();
        }
    });
    connect(planilha_, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { clique(i.column(), i.row()); });
    connect(planilha_, &QAbstractItemView::doubleClicked, this, [this] { AlternaTelaCheia(); });
    connect(planilha_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this] { AlternaTelaCheia(); });
    connect(planilha_->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this] { AlternaTelaCheia(); });
    auto* atalho = new QShortcut(QKeySequence::Find, conteudo_);
    atalho->setContext(Qt::WidgetWithChildrenShortcut);
    connect(atalho, &QShortcut::activated, this, [this] { ProcuraConta(); });
    // The grid counts as focused when focus is on the grid or on one of its children, such as an
    // open cell editor. focoPlanilha is emitted only when that state flips.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        const bool dentro =
            agora != nullptr && (agora == planilha_ || planilha_->isAncestorOf(agora));
        if (dentro != focoDentro_) {
            focoDentro_ = dentro;
            Q_EMIT focoPlanilha(dentro);
        }
    });
    // The widget stays hidden until mostra finds a folder with a grid to show.
    hide();
}

// --- binding ----------------------------------------------------------------------------

void TfrmPastaPlanilha::definePasta(TPasta* pasta) {
    // Binding the same folder again keeps the observer and the grid as they are.
    if (pasta == pasta_) {
        return;
    }
    if (zoom_ != nullptr) {
        zoom_->close();
    }
    paraDeObservar();
    pasta_ = pasta;
    // The id is kept because the pointer may dangle after the tree is rebuilt.
    idPasta_ = pasta ? pasta->id() : 0;
    if (pasta && pasta->arvore()) {
        arvore_ = pasta->arvore();
        observador_ = arvore_->observa([this](const EventoArvore& e) { eventoArvore(e); });
    }
    // A non-null folder is only bound here; the grid is built by the next mostra.
    if (!pasta) {
        soltaPasta();
    }
}

void TfrmPastaPlanilha::paraDeObservar() {
    if (arvore_ != nullptr) {
        arvore_->deixaDeObservar(observador_);
    }
    arvore_ = nullptr;
    observador_ = 0;
}

void TfrmPastaPlanilha::eventoArvore(const EventoArvore& evento) {
    if (evento.tipo == EventoArvore::Destruida) {
        // The tree is being destroyed, so arvore_ is cleared without deixaDeObservar.
        arvore_ = nullptr;  // it is going: nothing to stop observing
        soltaPasta();
        return;
    }
    if (evento.tipo != EventoArvore::Reconstruir || pasta_ == nullptr) {
        return;
    }
    // The folder may be gone: look for it by its id, never through the old pointer.
    for (int i = 0; i < arvore_->quantidade(); ++i) {
        if (arvore_->nodo(i)->id() == idPasta_) {
            return;
        }
    }
    // Observation stops before soltaPasta, while arvore_ is still valid.
    paraDeObservar();
    soltaPasta();
}

void TfrmPastaPlanilha::soltaPasta() {
    if (zoom_ != nullptr) {
        zoom_->close();
    }
    pasta_ = nullptr;
    idPasta_ = 0;
    tipos_.clear();
    figuras_.clear();
    textosCodigo_.clear();
    inibidas_.clear();
    // Rows are cleared before columns. Inhibited marks and row types are cleared as well, so no
    // callback reads stale entries.
    planilha_->SetRowCount(0);
    planilha_->SetColCount(0);
    panNomItem_->clear();
    memAviso_->clear();
    hide();
}

// --- showing -----------------------------------------------------------------------------

void TfrmPastaPlanilha::mostra() {
    if (pasta_ == nullptr || !pasta_->ehPlanilha()) {
        hide();
        return;
    }
    // A folder is loaded only when it belongs to a tree.
    if (!pasta_->carregada() && pasta_->arvore() != nullptr) {
        pasta_->carrega();
    }
    montaGrade();
    lblTitulo_->setText(pasta_->nomeExibicao());
    lblTitulo_->setToolTip(pasta_->nomeExibicao());
    // A folder with no items or no value columns leaves the widget hidden.
    const bool temGrade = pasta_->itens().quantidade() > 0 && pasta_->colunas().quantidade() > 0;
    if (temGrade) {
        // The cursor starts on the first value column of the first data row.
        planilha_->SetCurrentCell(fixas_, 1);
        planilha_->scrollToTop();
        atualizaNomeItem(1);
    }
    setVisible(temGrade);
    ExibeAvisoEntrada(*pasta_);
}

void TfrmPastaPlanilha::esconde() {
    if (zoom_ != nullptr) {
        zoom_->close();
    }
    hide();
}

void TfrmPastaPlanilha::focaPlanilha() {
    planilha_->setFocus(Qt::OtherFocusReason);
}

// --- grid layout -------------------------------------------------------------------------

void TfrmPastaPlanilha::montaGrade() {
    TVariantGrid& g = *planilha_;
    // An open editor is committed first, so its text lands in the old layout before the rebuild.
    g.confirmaEdicao();
    const GradeTexto& m = pasta_->grade();
    const TListaItem& itens = pasta_->itens();
    const int nItens = itens.quantidade();
    nomes_ = pasta_->mostraNomes();
    fixas_ = pasta_->colunasFixas();
    {
        // The blocker stops this programmatic check from calling defineMostraNomes.
        const QSignalBlocker bloqueio(chkNomes_);
        chkNomes_->setChecked(nomes_);
    }

    // A fresh grid: no text, mark or width of the folder shown before stays behind.
    g.SetRowCount(0);
    // Both sizes are first brought to zero, so no cell state from the previous shape survives.
    g.SetColCount(0);
    g.SetColCount(m.colunas());
    g.SetRowCount(m.linhas());
    g.SetFixedCols(fixas_);
    // One fixed heading row, or none when the folder's grid has no lines.
    g.SetFixedRows(std::min(1, m.linhas()));

    tipos_.assign(static_cast<size_t>(m.linhas()), Cabecalho);
    textosCodigo_.assign(static_cast<size_t>(m.linhas()), QString());
    inibidas_.clear();
    for (int r = 1; r < m.linhas(); ++r) {
        const int p = r - 1;
        // Row r shows item r-1 while that index is below nItens; later rows are accumulators. With
        // 5 items and 7 lines, rows 1 to 5 are items 0 to 4 and row 6 is accumulator 0.
        const TipoLinha tipo = p < nItens ? (itens.temFilhos(p) ? Pai : Folha) : Acumulador;
        tipos_[static_cast<size_t>(r)] = tipo;
        // An accumulator's code text is left empty while names are shown, since its name then
        // appears in the names column.
        textosCodigo_[static_cast<size_t>(r)] =
            tipo == Acumulador
                ? (nomes_ ? QString() : pasta_->acumuladores().acumulador(p - nItens)->nome())
                : itens.item(p)->codigoMostrado();
    }
    figuras_ = CalculaLineFigs(itens, pasta_->acumuladores().quantidade());

    for (int r = 0; r < m.linhas(); ++r) {
        const TipoLinha tipo = tipos_[static_cast<size_t>(r)];
        for (int c = 0; c < m.colunas(); ++c) {
            g.SetCells(c, r, m.texto(c, r));
            // The heading row and the fixed columns get text only: no format and no read-only
            // mark.
            if (r == 0 || c < fixas_) {
                continue;
            }
            g.SetCellFormat(c, r, 1);
            // Parent and accumulator cells are read-only. Inhibited leaf cells are read-only too
            // and are recorded in inibidas_, so estilo can grey them.
            if (tipo != Folha) {
                g.SetCellReadOnly(c, r, true);
            } else if (pasta_->celulaInibida(c, r)) {
                g.SetCellReadOnly(c, r, true);
                inibidas_.insert(Chave(c, r));
            }
        }
    }
    calculaLarguras();
}

void TfrmPastaPlanilha::calculaLarguras() {
    TVariantGrid& g = *planilha_;
    QFont negrito = g.font();
    negrito.setBold(true);
    const QFontMetrics normal(g.font());
    const QFontMetrics forte(negrito);

    // The code column width is the figures' count times LarguraFigura, plus 2, plus the text
    // width, plus 8. Non-leaf rows are measured in bold because estilo draws them in bold.
    // LarguraMinimaCodigo is the floor.
    int codigo = LarguraMinimaCodigo;
    for (size_t r = 1; r < tipos_.size(); ++r) {
        const QFontMetrics& fm = tipos_[r] == Folha ? normal : forte;
        const int figuras = r < figuras_.size() ? figuras_[r].quantidade() : 0;
        codigo = std::max(codigo,
                          figuras * LarguraFigura + 2 + fm.horizontalAdvance(textosCodigo_[r]) + 8);
    }
    g.SetColWidths(0, codigo);
    if (nomes_) {
        g.SetColWidths(1, LarguraNomes);
    }
    // A value column fits ValorLargo plus 10, or its bold heading plus 12, whichever is wider.
    const int valor = normal.horizontalAdvance(ValorLargo) + 10;
    for (int c = fixas_; c < g.ColCount(); ++c) {
        g.SetColWidths(c, std::max(valor, forte.horizontalAdvance(g.Cells(c, 0)) + 12));
    }
}

void TfrmPastaPlanilha::defineMostraNomes(bool mostra) {
    // When there is nothing to change, the checkbox is only resynchronised with the folder's
    // state, without sending its signal.
    if (pasta_ == nullptr || mostra == pasta_->mostraNomes()) {
        const QSignalBlocker bloqueio(chkNomes_);
        chkNomes_->setChecked(pasta_ != nullptr && pasta_->mostraNomes());
        return;
    }
    planilha_->confirmaEdicao();
    const int col = planilha_->Col();
    const int row = planilha_->Row();
    pasta_->defineMostraNomes(mostra);
    montaGrade();
    // The cursor stays on the column it was on, which moved with the names column.
    if (col >= 0 && row >= 0) {
        // The names column shifts the value columns by one, so column 3 becomes column 4 when
        // names are turned on.
        planilha_->SetCurrentCell(col + (mostra ? 1 : -1), row);
    }
}

void TfrmPastaPlanilha::defineMostraNomesEmTodas(TArvore& arvore, bool mostra) {
    // The wait cursor covers the whole update. Only a folder of kind "E" is rebuilt on screen
    // here; the current folder is also passed to DefineNomesContas.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (pasta_ != nullptr && pasta_->tipoPasta() == QLatin1String("E")) {
        defineMostraNomes(mostra);
    }
    DefineNomesContas(arvore, mostra, pasta_);
    QApplication::restoreOverrideCursor();
}

void TfrmPastaPlanilha::atualizaValores() {
    if (pasta_ == nullptr) {
        return;
    }
    const GradeTexto& m = pasta_->grade();
    TVariantGrid& g = *planilha_;
    // Any change in shape leads to a full rebuild instead of a per-cell copy.
    if (m.colunas() != g.ColCount() || m.linhas() != g.RowCount()) {
        montaGrade();  // the folder's shape changed (names column, reload)
        return;
    }
    // Only value cells that differ are rewritten. The heading row and the fixed columns are left
    // alone.
    for (int r = 1; r < m.linhas(); ++r) {
        for (int c = fixas_; c < m.colunas(); ++c) {
            const QString& texto = m.texto(c, r);
            if (g.Cells(c, r) != texto) {
                g.SetCells(c, r, texto);
            }
        }
    }
}

// --- editing -----------------------------------------------------------------------------

void TfrmPastaPlanilha::celulaEditada(int col, int row) {
    if (pasta_ == nullptr) {
        return;
    }
    QString texto = planilha_->Cells(col, row);
    // A single non-digit character, such as a lone separator, is cleared before it is written.
    if (texto.size() == 1 && !texto.at(0).isDigit()) {
        texto.clear();  // a lone decimal separator is no amount: the cell is emptied
    }
    // escreveGrade runs before procedimentoEdicao. On an Excecao the previous text from
    // gradeAnterior is written back and the procedure runs again before the error is shown.
    try {
        pasta_->escreveGrade(col, row, texto);
        pasta_->procedimentoEdicao(col, row);
    } catch (const Excecao& e) {
        // A text the totals cannot take: the cell goes back to what the totals hold.
        pasta_->escreveGrade(col, row, pasta_->gradeAnterior().texto(col, row));
        pasta_->procedimentoEdicao(col, row);
        Interacao().erro(e.mensagem());
    }
    // Recomputed totals elsewhere in the folder reach the grid through this copy.
    atualizaValores();
    Q_EMIT pastaAlterada(pasta_);
}

void TfrmPastaPlanilha::clique(int col, int row) {
    if (pasta_ == nullptr) {
        return;
    }
    if (pasta_->tipoPasta() == QLatin1String("E")) {
        // The grid row and column become the folder's item index (row minus 1) and value-column
        // index (column minus fixas_).
        ExibeAvisosClique(*pasta_, row - 1, col - fixas_);
    }
    planilha_->repinta();
}

void TfrmPastaPlanilha::atualizaNomeItem(int linha) {
    // Out-of-range rows clear both panels, and so does the heading row.
    if (pasta_ == nullptr || linha < 1 || linha >= static_cast<int>(tipos_.size())) {
        panNomItem_->clear();
        memAviso_->clear();
        return;
    }
    const int nItens = pasta_->itens().quantidade();
    // Rows past the items show an accumulator, indexed from nItens in the same way as in
    // montaGrade.
    if (linha - 1 < nItens) {
        const TItem& item = *pasta_->itens().item(linha - 1);
        panNomItem_->setText(QStringLiteral("  ") + item.textoLista());
        memAviso_->setPlainText(item.descricao());
    } else {
        const TAcumulador& acumulador = *pasta_->acumuladores().acumulador(linha - 1 - nItens);
        panNomItem_->setText(QStringLiteral("  ") + acumulador.nome());
        memAviso_->setPlainText(acumulador.descricao());
    }
}

// --- full screen and search ----------------------------------------------------------------

void TfrmPastaPlanilha::AlternaTelaCheia() {
    // The toggle closes an open dialog; its finished signal then runs restauraTelaCheia.
    if (zoom_ != nullptr) {
        zoom_->close();
        return;
    }
    if (pasta_ == nullptr) {
        return;
    }
    QWidget* janela = window();
    // The content leaves this layout and is handed to the dialog, which is titled after the main
    // window.
    layout_->removeWidget(conteudo_);
    zoom_ = new TfrmZoomPlanilha(conteudo_, janela->windowTitle(), janela);
    planilha_->setToolTip(DicaGradeVoltar);
    btnTelaCheia_->setToolTip(DicaRestaurar);
    btnTelaCheia_->setIcon(IconeTelaCheia(true));
    connect(zoom_, &QDialog::finished, this, &TfrmPastaPlanilha::restauraTelaCheia);
    zoom_->show();
    zoom_->activateWindow();
    planilha_->setFocus(Qt::ActiveWindowFocusReason);
}

void TfrmPastaPlanilha::restauraTelaCheia() {
    // zoom_ is cleared first, so a second call returns at once.
    TfrmZoomPlanilha* zoom = zoom_;
    zoom_ = nullptr;
    if (zoom == nullptr) {
        return;
    }
    planilha_->confirmaEdicao();
    QWidget* c = zoom->devolveConteudo();
    // deleteLater is used because this runs from the dialog's own finished signal.
    zoom->deleteLater();
    if (c != nullptr) {
        c->setParent(this);
        layout_->addWidget(c);
        c->show();
    }
    planilha_->setToolTip(DicaGradeMaximizar);
    btnTelaCheia_->setToolTip(DicaMaximizar);
    btnTelaCheia_->setIcon(IconeTelaCheia(false));
    // Focus is given back only when the widget is visible; esconde may have hidden it while the
    // dialog was open.
    if (isVisible()) {
        planilha_->setFocus(Qt::OtherFocusReason);
    }
}

void TfrmPastaPlanilha::ProcuraConta() {
    if (pasta_ == nullptr) {
        return;
    }
    planilha_->confirmaEdicao();
    TfrmLocalizaConta dialogo(window());
    dialogo.defineModo(pasta_->modoBusca());
    dialogo.defineTexto(pasta_->textoBusca());
    if (dialogo.exec() != QDialog::Accepted) {
        return;
    }
    procura(dialogo.modo(), dialogo.texto());
}

bool TfrmPastaPlanilha::procura(int modo, const QString& texto) {
    if (pasta_ == nullptr) {
        return false;
    }
    // The search is stored in the folder only when the mode or the text differs.
    if (modo != pasta_->modoBusca() || texto != pasta_->textoBusca()) {
        pasta_->defineBusca(modo, texto);
    }
    const int linha = planilha_->Row();
    // The current row becomes an item index. The heading row, or no current row, gives -1.
    const int p = tavro::ProcuraConta(pasta_->itens(), linha < 1 ? -1 : linha - 1, modo, texto);
    if (p < 0) {
        Interacao().informacao(MensagemContaNaoEncontrada(modo));
        return false;
    }
    const int col = planilha_->Col();
    // Item p is on row p+1. The column is kept unless it is one of the fixed columns.
    planilha_->SetCurrentCell(col < fixas_ ? fixas_ : col, p + 1);
    planilha_->setFocus(Qt::OtherFocusReason);
    return true;
}

// --- drawing -----------------------------------------------------------------------------

bool TfrmPastaPlanilha::inibida(int col, int row) const {
    return inibidas_.contains(Chave(col, row));
}

void TfrmPastaPlanilha::estilo(EstiloCelula& e) const {
    // Rows outside tipos_, including every row before montaGrade runs, are treated as headings.
    const TipoLinha tipo =
        e.row >= 0 && e.row < static_cast<int>(tipos_.size()) ? tipos_[e.row] : Cabecalho;
    bool negrito = false;
    if (e.fixa) {
        // The fixed cells of the current data row get a yellow background.
        if (e.row > 0 && e.row == planilha_->Row()) {
            e.fundo = CorAtual;
        }
        negrito = tipo != Folha;
        if (e.row > 0 && e.col == 0) {
            // The code text of data rows is drawn by desenho after the line figures, so the
            // default text is turned off here.
            e.desenhaTexto = false;  // drawn after the line figures
        } else if (e.row > 0 && nomes_ && e.col == 1) {
            QFont f = e.fonte;
            f.setBold(negrito);
            // Names are trimmed and elided to the names column width minus 6 pixels, and
            // accumulator names are indented by six spaces.
            e.texto = QFontMetrics(f).elidedText(e.texto.trimmed(), Qt::ElideRight,
                                                 planilha_->ColWidths(1) - 6);
            if (tipo == Acumulador) {
                e.texto = QStringLiteral("      ") + e.texto;
            }
        }
    } else if (tipo == Acumulador) {
        negrito = true;
    } else if (tipo == Folha || tipo == Pai) {
        // The grey of an inhibited cell wins over everything else. A parent cell is bold black,
        // and a focused leaf cell is white on blue.
        if (inibida(e.col, e.row)) {
            e.fundo = CorInibida;
        } else if (tipo == Pai) {
            negrito = true;
            e.corTexto = Qt::black;
        } else if (e.foco) {
            e.fundo = CorFoco;
            e.corTexto = Qt::white;
        }
    }
    if (negrito) {
        e.fonte.setBold(true);
    }
}

void TfrmPastaPlanilha::desenho(QPainter& painter, const QRect& rect, const EstiloCelula& e) const {
    // Only the code column of data rows gets custom drawing.
    if (e.col != 0 || e.row < 1 || e.row >= static_cast<int>(tipos_.size())) {
        return;
    }
    int x = rect.left();
    if (e.row < static_cast<int>(figuras_.size())) {
        // The text starts after the figures, shifted by their count times LarguraFigura.
        DesenhaLineFigs(painter, rect, figuras_[e.row], e.fundo);
        x += figuras_[e.row].quantidade() * LarguraFigura;
    }
    const QString& texto = textosCodigo_[e.row];
    if (!texto.isEmpty()) {
        painter.save();
        painter.setFont(e.fonte);
        painter.setPen(e.corTexto);
        painter.drawText(QRect(x + 2, rect.top(), rect.right() - x - 1, rect.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texto);
        painter.restore();
    }
}

}  // namespace tavro
