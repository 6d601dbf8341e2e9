/*
 * Shows one page of a PaginasPreview at a time, with its position kept in estado_ (1-based page, 0
 * when none, zoom and page total). Every change goes through mostraPagina and atualizaEstado,
 * which recount the available pages and refresh the navigation buttons and the status bar.
 * Composition of a report goes on in 30 ms slices, chained by zero-delay single-shot timers
 * started from showEvent, until the source is complete. Keys reach the same executa as the
 * buttons, through keyPressEvent and an event filter on the scroll area. The arrow cursor override
 * is pushed on the first show and popped in done.
 */
#include "reports/ui/PreviewReport.h"

#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"
#include "reports/ui/PersonalizaZoom.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPrintDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavro {

namespace {

// The save and open dialogs share this filter.
const QString FiltroPdf = QStringLiteral("Documento PDF (*.pdf)");

// The report's title as a file name (characters no file system takes replaced).
QString NomeSugerido(const QString& titulo) {
    // For example, " Receitas a/b " becomes "Receitas a_b.pdf", and a blank title becomes
    // "Relatorio.pdf".
    QString nome = titulo.trimmed();
    for (QChar& c : nome) {
        if (QStringLiteral("\\/:*?\"<>|").contains(c)) {
            c = QLatin1Char('_');
        }
    }
    return (nome.isEmpty() ? QStringLiteral("Relatorio") : nome) + QStringLiteral(".pdf");
}

// Runs `acao` with the hourglass, showing a failure to the user.
void ComEspera(const std::function<void()>& acao) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        acao();
    } catch (const Excecao& e) {
        // The cursor is restored before the message box, so the box is used with the normal
        // cursor. Only Excecao is caught here.
        QApplication::restoreOverrideCursor();
        Interacao().erro(e.mensagem());
        return;
    }
    QApplication::restoreOverrideCursor();
}

}  // namespace

TfrmPreviewReport::TfrmPreviewReport(std::unique_ptr<PaginasPreview> paginas, QWidget* parent)
    : QDialog(parent), paginas_(std::move(paginas)) {
    setObjectName(QStringLiteral("frmPreviewReport"));
    setWindowTitle(QStringLiteral("Visualização do relatório"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Default dialog hooks; they return 0 on cancel, which defineZoom ignores.
    pedeZoom = [this](int atual) {
        TfrmPersonalizaZoom dialogo(atual, this);
        return dialogo.exec() == QDialog::Accepted ? dialogo.zoom() : 0;
    };
    configuraImpressora = [this](QPrinter& impressora) {
        QPrintDialog dialogo(&impressora, this);
        dialogo.setWindowTitle(QStringLiteral("Configurar Impressora"));
        // PrintToFile lets the user send the output to a file from the same dialog.
        dialogo.setOption(QAbstractPrintDialog::PrintToFile, true);
        dialogo.exec();
    };

    auto* caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->setSpacing(0);
    // montaBarra adds the bar through layout(), so it must run after the box layout is set on the
    // window. Running it before the scroll area is added puts the bar on top.
    montaBarra();

    rolagem_ = new QScrollArea(this);
    rolagem_->setObjectName(QStringLiteral("pagina"));
    rolagem_->setAlignment(Qt::AlignCenter);
    rolagem_->setBackgroundRole(QPalette::Dark);
    vista_ = new QLabel(rolagem_);
    vista_->setObjectName(QStringLiteral("vistaPagina"));
    rolagem_->setWidget(vista_);
    // Both the scroll area and its viewport are filtered, so page keys reach trataTecla before the
    // scroll area can scroll with them.
    rolagem_->installEventFilter(this);
    rolagem_->viewport()->installEventFilter(this);
    caixa->addWidget(rolagem_, 1);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    painelPagina_ = new QLabel(status);
    painelPagina_->setObjectName(QStringLiteral("painelPagina"));
    painelPagina_->setMinimumWidth(140);
    painelZoom_ = new QLabel(status);
    painelZoom_->setObjectName(QStringLiteral("painelZoom"));
    status->addWidget(painelPagina_);
    status->addWidget(painelZoom_, 1);
    caixa->addWidget(status);

    // The first page is laid out before the window shows; the rest follows in slices.
    paginas_->avanca(0);
    // Page 0 means there is nothing to show yet; continuaComposicao moves to page 1 when the first
    // page appears.
    estado_.pagina = paginas_->disponiveis() > 0 ? 1 : 0;
    estado_.zoom = 100;
    mostraPagina();
    resize(1000, 760);
}

TfrmPreviewReport::~TfrmPreviewReport() = default;

QToolButton* TfrmPreviewReport::botao(const char* nome, const QString& dica, const QIcon& icone,
                                      const std::function<void()>& acao) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setIcon(icone);
    // The buttons never take keyboard focus, so focus stays where it was and keys keep reaching
    // the filter.
    b->setFocusPolicy(Qt::NoFocus);
    // With this window as the context, the connection goes away with the window.
    connect(b, &QToolButton::clicked, this, acao);
    return b;
}

void TfrmPreviewReport::montaBarra() {
    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("tbrPreview"));
    // Captions beside the pictures; the page buttons have no caption and show only theirs.
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout()->addWidget(barra);
    QStyle* s = style();

    // Buttons whose picture would say little carry a short caption (their hint says the rest).
    const auto comLegenda = [](QToolButton* b, const QString& legenda) {
        b->setText(legenda);
        // A button with no icon shows only its caption, so no empty picture space is reserved.
        b->setToolButtonStyle(b->icon().isNull() ? Qt::ToolButtonTextOnly
                                                 : Qt::ToolButtonTextBesideIcon);
        return b;
    };
    barra->addWidget(comLegenda(botao("ToolButton2", QStringLiteral("Página inteira"), QIcon(),
                                      [this] { paginaInteira(); }),
                                QStringLiteral("Página inteira")));
    barra->addWidget(comLegenda(botao("ToolButton3", QStringLiteral("Ajustar largura"), QIcon(),
                                      [this] { larguraPagina(); }),
                                QStringLiteral("Largura")));
    QToolButton* zoom = botao("tbtPersonalizaZoom", QStringLiteral("Personalizar Zoom (Ctrl + Z)"),
                              QIcon(), [this] { personalizaZoom(); });
    zoom->setText(QStringLiteral("Personalizar"));
    zoom->setToolButtonStyle(Qt::ToolButtonTextOnly);
    zoom->setPopupMode(QToolButton::MenuButtonPopup);
    popZoom_ = new QMenu(zoom);
    popZoom_->setObjectName(QStringLiteral("popZoom"));
    // Menu entries come from LegendasMenuZoom. The Personalizar entry becomes the default action
    // and opens the dialog; every other entry turns its caption into a zoom through ZoomDaLegenda.
    for (const QString& legenda : LegendasMenuZoom()) {
        QAction* acao = popZoom_->addAction(legenda);
        if (legenda == LegendaPersonalizar) {
            popZoom_->setDefaultAction(acao);
            connect(acao, &QAction::triggered, this, [this] { personalizaZoom(); });
        } else {
            connect(acao, &QAction::triggered, this,
                    [this, acao] { defineZoom(ZoomDaLegenda(acao->text())); });
        }
    }
    zoom->setMenu(popZoom_);
    barra->addWidget(zoom);
    barra->addSeparator();

    primeira_ = botao("tbtPrimeiraPag", QStringLiteral("Primeira página"),
                      s->standardIcon(QStyle::SP_MediaSkipBackward),
                      [this] { executa(ComandoPreview::PrimeiraPagina); });
    anterior_ = botao("tbtPagAnterior", QStringLiteral("Página anterior"),
                      s->standardIcon(QStyle::SP_MediaSeekBackward),
                      [this] { executa(ComandoPreview::PaginaAnterior); });
    proxima_ = botao("tbtProximaPag", QStringLiteral("Próxima página"),
                     s->standardIcon(QStyle::SP_MediaSeekForward),
                     [this] { executa(ComandoPreview::ProximaPagina); });
    ultima_ = botao("tbtUltimaPag", QStringLiteral("Última página"),
                    s->standardIcon(QStyle::SP_MediaSkipForward),
                    [this] { executa(ComandoPreview::UltimaPagina); });
    // These four are kept as members because atualizaEstado enables and disables them from the
    // rules.
    for (QToolButton* b : {primeira_, anterior_, proxima_, ultima_}) {
        barra->addWidget(b);
    }
    barra->addSeparator();
    barra->addWidget(comLegenda(
        botao("ttbConfigurar", QStringLiteral("Configurar Impressora"),
              QIcon::fromTheme(QStringLiteral("document-print-setup")), [this] { configura(); }),
        QStringLiteral("Impressora")));
    barra->addWidget(
        comLegenda(botao("tbtImprimir", QStringLiteral("Imprimir (Ctrl+P)"),
                         QIcon::fromTheme(QStringLiteral("document-print")), [this] { imprime(); }),
                   QStringLiteral("Imprimir")));
    barra->addWidget(
        comLegenda(botao("tbtSalvar", QStringLiteral("Salvar relatório (Ctrl+S)"),
                         s->standardIcon(QStyle::SP_DialogSaveButton), [this] { salva(); }),
                   QStringLiteral("Salvar")));
    barra->addWidget(
        comLegenda(botao("tbtAbrir", QStringLiteral("Abrir relatório (Ctrl+O)"),
                         s->standardIcon(QStyle::SP_DialogOpenButton), [this] { abre(); }),
                   QStringLiteral("Abrir")));
    barra->addSeparator();
    QToolButton* fechar = botao("tbtFechar", QStringLiteral("Fechar"), QIcon(),
                                [this] { executa(ComandoPreview::Fechar); });
    fechar->setText(QStringLiteral("Fechar"));
    fechar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra->addWidget(fechar);
}

// This is the single entry for tool bar buttons and keys. Each navigation command first asks the
// matching rule in RegrasPreview, so a disabled move does nothing from the keyboard either.
void TfrmPreviewReport::executa(ComandoPreview comando) {
    switch (comando) {
        case ComandoPreview::Abrir:
            abre();
            break;
        case ComandoPreview::Imprimir:
            imprime();
            break;
        case ComandoPreview::Salvar:
            salva();
            break;
        case ComandoPreview::PersonalizarZoom:
            personalizaZoom();
            break;
        case ComandoPreview::Fechar:
            reject();
            break;
        case ComandoPreview::PrimeiraPagina:
            if (PodeIrPrimeira(estado_)) {
                vaiParaPagina(1);
            }
            break;
        case ComandoPreview::PaginaAnterior:
            if (PodeIrAnterior(estado_)) {
                vaiParaPagina(estado_.pagina - 1);
            }
            break;
        case ComandoPreview::ProximaPagina:
            if (PodeIrProxima(estado_)) {
                vaiParaPagina(estado_.pagina + 1);
            }
            break;
        case ComandoPreview::UltimaPagina:
            if (PodeIrUltima(estado_)) {
                // estado_.total counts only the pages composed so far, so the last page moves
                // forward while composition goes on.
                vaiParaPagina(estado_.total);
            }
            break;
        case ComandoPreview::Nenhum:
            break;
    }
}

void TfrmPreviewReport::vaiParaPagina(int pagina) {
    estado_.pagina = pagina;
    mostraPagina();
    // A new page starts scrolled to the top.
    rolagem_->verticalScrollBar()->setValue(0);
}

void TfrmPreviewReport::defineZoom(int zoom) {
    // Zero or less comes from a cancelled dialog or an entry with no zoom, and leaves the view
    // unchanged.
    if (zoom <= 0) {
        return;
    }
    // Values outside the limits are pulled to the nearest one, ZoomMinimo or ZoomMaximo.
    estado_.zoom = std::clamp(zoom, ZoomMinimo, ZoomMaximo);
    mostraPagina();
}

void TfrmPreviewReport::paginaInteira() {
    if (estado_.pagina > 0) {
        // The fit uses the size of the page being shown (index pagina - 1), since PDF pages may
        // differ in size.
        defineZoom(ZoomPaginaInteira(paginas_->tamanhoMm(estado_.pagina - 1),
                                     rolagem_->viewport()->size()));
    }
}

void TfrmPreviewReport::larguraPagina() {
    if (estado_.pagina > 0) {
        // The vertical scroll bar appears once the page is taller than the view.
        const QSize area(rolagem_->viewport()->width() -
                             rolagem_->style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                         rolagem_->viewport()->height());
        defineZoom(ZoomLarguraPagina(paginas_->tamanhoMm(estado_.pagina - 1), area));
    }
}

void TfrmPreviewReport::personalizaZoom() {
    // The dialog opens with the current zoom; its answer goes through the same check and clamp as
    // the menu.
    defineZoom(pedeZoom(estado_.zoom));
}

void TfrmPreviewReport::configura() {
    configuraImpressora(impressora_);
}

void TfrmPreviewReport::imprime() {
    // Printing a report composes every remaining page, so the state is refreshed afterwards for
    // the new total, even when printing failed.
    ComEspera([this] { paginas_->imprime(impressora_); });
    atualizaEstado();
}

void TfrmPreviewReport::salva() {
    QString caminho = Interacao().escolheArquivoSalvar(QStringLiteral("Salvar relatório"),
                                                       NomeSugerido(paginas_->titulo()), FiltroPdf);
    if (caminho.isEmpty()) {
        return;
    }
    // The extension is added only when there is none: "contas" becomes "contas.pdf", while
    // "contas.txt" is kept as typed.
    if (QFileInfo(caminho).suffix().isEmpty()) {
        caminho += QStringLiteral(".pdf");
    }
    // Capturing caminho by reference works because ComEspera runs the action before returning.
    ComEspera([this, &caminho] { paginas_->grava(caminho); });
    atualizaEstado();
}

void TfrmPreviewReport::abre() {
    const QString caminho =
        Interacao().escolheArquivoAbrir(QStringLiteral("Abrir relatório"), QString(), FiltroPdf);
    if (caminho.isEmpty()) {
        return;
    }
    // A missing file gets its own message, separate from a file that exists but cannot be read as
    // a PDF.
    if (!QFileInfo::exists(caminho)) {
        Interacao().informacao(QStringLiteral("Arquivo inexistente."));
        return;
    }
    std::unique_ptr<PaginasPdf> pdf = PaginasPdf::Abre(caminho);
    if (!pdf) {
        Interacao().erro(
            QStringLiteral(
                "Não foi possível abrir o arquivo %1: ele não é um relatório em PDF que o programa "
                "consiga ler.")
                .arg(QFileInfo(caminho).fileName()));
        return;
    }
    // This destroys the previous source, including a report still being composed. The timer chain
    // then stops at its next run because a PDF is always complete.
    paginas_ = std::move(pdf);
    estado_.pagina = 1;
    // The opened PDF gets a zoom chosen from its orientation, not the zoom in use before.
    estado_.zoom = ZoomAoAbrir(paginas_->orientacao());
    setWindowTitle(QStringLiteral("Visualização de relatório: ") + paginas_->titulo());
    vaiParaPagina(1);
}

void TfrmPreviewReport::atualizaEstado() {
    // The total is recounted on every call, because a report keeps adding pages between calls.
    estado_.total = paginas_->disponiveis();
    primeira_->setEnabled(PodeIrPrimeira(estado_));
    anterior_->setEnabled(PodeIrAnterior(estado_));
    proxima_->setEnabled(PodeIrProxima(estado_));
    ultima_->setEnabled(PodeIrUltima(estado_));
    painelPagina_->setText(TextoStatusPagina(estado_));
    painelZoom_->setText(TextoStatusZoom(estado_));
}

void TfrmPreviewReport::mostraPagina() {
    atualizaEstado();
    if (estado_.pagina > 0) {
        // Pages are numbered from 1 on screen and from 0 in the source.
        vista_->setPixmap(QPixmap::fromImage(paginas_->imagem(estado_.pagina - 1, estado_.zoom)));
        // Resizing the label to the new picture lets the scroll area scroll over all of it.
        vista_->adjustSize();
    }
}

void TfrmPreviewReport::continuaComposicao() {
    // A complete source ends the chain of single-shot timers.
    if (paginas_->completas()) {
        return;
    }
    // Each slice returns to the event loop, which handles input before the next slice runs.
    paginas_->avanca(30);
    // The window opened with no page; the first composed page is shown as soon as it exists.
    if (estado_.pagina == 0 && paginas_->disponiveis() > 0) {
        estado_.pagina = 1;
        mostraPagina();
    } else {
        atualizaEstado();
    }
    QTimer::singleShot(0, this, &TfrmPreviewReport::continuaComposicao);
}

void TfrmPreviewReport::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // The flag keeps repeated show events from pushing more than one override, so the single
    // restore in done balances it.
    if (!cursorTrocado_) {
        // The window is used with the normal cursor, whatever the caller had set.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        cursorTrocado_ = true;
    }
    // The title comes from the source here and again when a PDF is opened.
    setWindowTitle(QStringLiteral("Visualização de relatório: ") + paginas_->titulo());
    atualizaEstado();
    QTimer::singleShot(0, this, &TfrmPreviewReport::continuaComposicao);
}

void TfrmPreviewReport::done(int resultado) {
    if (cursorTrocado_) {
        QApplication::restoreOverrideCursor();
        cursorTrocado_ = false;
    }
    QDialog::done(resultado);
}

void TfrmPreviewReport::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    atualizaEstado();
}

// ComandoDaTecla maps the key and the Ctrl state; Nenhum means the key is not handled here.
bool TfrmPreviewReport::trataTecla(QKeyEvent* evento) {
    const bool ctrl = evento->modifiers().testFlag(Qt::ControlModifier);
    const ComandoPreview comando = ComandoDaTecla(evento->key(), ctrl);
    if (comando == ComandoPreview::Nenhum) {
        return false;
    }
    executa(comando);
    return true;
}

void TfrmPreviewReport::keyPressEvent(QKeyEvent* evento) {
    if (!trataTecla(evento)) {
        // Keys with no command keep QDialog's default handling.
        QDialog::keyPressEvent(evento);
    }
}

bool TfrmPreviewReport::eventFilter(QObject* objeto, QEvent* evento) {
    // The window sees the keys before the page view (which would scroll with them).
    if (evento->type() == QEvent::KeyPress && trataTecla(static_cast<QKeyEvent*>(evento))) {
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

}  // namespace tavro
