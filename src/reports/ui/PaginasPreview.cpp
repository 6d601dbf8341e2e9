/*
 * Implements the two page sources of the preview. PaginasRelatorio drives a Composicao in timed
 * slices and draws from its page model; PaginasPdf keeps a file's bytes and the renderer document
 * read from them. Both print on an A4 full-page layout in the pages' orientation and raise Excecao
 * when the printer cannot be started. Printing or saving a report first composes whatever pages
 * remain.
 */
#include "reports/ui/PaginasPreview.h"

#include "base/Excecao.h"
#include "reports/Composicao.h"
#include "reports/Desenho.h"
#include "reports/Pdf.h"
#include "reports/Relatorio.h"
#include "reports/ui/ModuloPdf.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace tavro {

namespace {

// A point is 1/72 inch and an inch is 25.4 mm, so 595 pt × 25.4 / 72 ≈ 209.9 mm.
constexpr double MmPorPonto = 25.4 / 72.0;

// A4 in the pages' orientation, the whole sheet addressable (the model has its own margins).
void PreparaImpressora(QPrinter& impressora, Orientacao orientacao) {
    // With full page on, painter coordinates start at the sheet's corner rather than at the
    // printable area, so the printer's margins are not added to the model's.
    impressora.setFullPage(true);
    impressora.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4),
        orientacao == Orientacao::Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0)));
}

void FalhaImpressao() {
    // Excecao carries the message meant for the user; the caller shows it.
    throw Excecao(QStringLiteral(
        "Não foi possível imprimir o relatório. Verifique a impressora em \"Configurar "
        "Impressora\" e tente novamente."));
}

}  // namespace

// An empty model still opens and closes the painter, but draws nothing.
void ImprimeModelo(const ModeloPaginas& modelo, QPrinter& impressora) {
    PreparaImpressora(impressora, modelo.orientacao);
    impressora.setDocName(modelo.titulo);
    QPainter painter;
    if (!painter.begin(&impressora)) {
        FalhaImpressao();
    }
    for (size_t i = 0; i < modelo.paginas.size(); ++i) {
        // The first sheet is already open after begin; calling newPage before it would leave a
        // blank sheet.
        if (i > 0) {
            impressora.newPage();
        }
        DesenhaPagina(painter, modelo.paginas[i]);
    }
    painter.end();
}

// relatorio_ is declared before composicao_, so it is already moved in when Composicao is built
// from *relatorio_, and it is destroyed after it.
PaginasRelatorio::PaginasRelatorio(std::unique_ptr<Relatorio> relatorio)
    : relatorio_(std::move(relatorio)), composicao_(std::make_unique<Composicao>(*relatorio_)) {}

PaginasRelatorio::~PaginasRelatorio() = default;

QString PaginasRelatorio::titulo() const {
    return relatorio_->titulo();
}

int PaginasRelatorio::disponiveis() const {
    return composicao_->paginasProntas();
}

bool PaginasRelatorio::completas() const {
    return composicao_->terminada();
}

// This loops while Composicao::avanca returns true and stops only after a page beyond the count at
// entry is finished and the budget has run out. For example, with 2 pages ready and 30 ms,
// reaching page 3 in 10 ms keeps going until 30 ms have passed. With 0 ms it stops right after the
// first new page.
void PaginasRelatorio::avanca(int milissegundos) {
    QElapsedTimer relogio;
    relogio.start();
    const int prontas = composicao_->paginasProntas();
    // At least one finished page per call, then as many rows as the time allows.
    while (composicao_->avanca()) {
        if (composicao_->paginasProntas() > prontas && relogio.elapsed() >= milissegundos) {
            break;
        }
    }
}

void PaginasRelatorio::completa() {
    while (composicao_->avanca()) {
    }
}

// Every page of a report has the report's size, so the index is ignored.
QSizeF PaginasRelatorio::tamanhoMm(int) const {
    return {relatorio_->larguraPagina(), relatorio_->alturaPagina()};
}

Orientacao PaginasRelatorio::orientacao() const {
    return relatorio_->orientacao();
}

QImage PaginasRelatorio::imagem(int indice, int zoom) const {
    return ImagemPagina(composicao_->modelo(), indice, zoom);
}

// Without completing first, the printout would hold only the pages composed so far.
void PaginasRelatorio::imprime(QPrinter& impressora) {
    completa();
    ImprimeModelo(composicao_->modelo(), impressora);
}

void PaginasRelatorio::grava(const QString& caminho) {
    completa();
    GravaPdf(composicao_->modelo(), caminho);
}

const ModeloPaginas& PaginasRelatorio::modelo() const {
    return composicao_->modelo();
}

// bytes_ is filled before the document is opened on it, and it is declared before documento_, so
// it outlives the document as the opener requires.
std::unique_ptr<PaginasPdf> PaginasPdf::Abre(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    std::unique_ptr<PaginasPdf> pdf(new PaginasPdf());
    pdf->bytes_ = arquivo.readAll();
    pdf->documento_ = AbreDocumentoPdf(pdf->bytes_);
    if (!pdf->documento_) {
        return nullptr;
    }
    pdf->titulo_ = pdf->documento_->titulo();
    // As a fallback, "c:/x/contas.final.pdf" gives "contas.final".
    if (pdf->titulo_.isEmpty()) {
        pdf->titulo_ = QFileInfo(caminho).completeBaseName();
    }
    return pdf;
}

PaginasPdf::~PaginasPdf() = default;

int PaginasPdf::disponiveis() const {
    return documento_->paginas();
}

QSizeF PaginasPdf::tamanhoMm(int indice) const {
    const QSizeF pontos = documento_->tamanhoPontos(indice);
    // An empty size falls back to A4 portrait in millimetres; otherwise, for example, 842 pt
    // becomes ≈ 297 mm.
    return pontos.isEmpty() ? QSizeF(210, 297) : pontos * MmPorPonto;
}

Orientacao PaginasPdf::orientacao() const {
    // Only the first page decides the orientation; a square page counts as portrait.
    const QSizeF tamanho = tamanhoMm(0);
    return tamanho.width() > tamanho.height() ? Orientacao::Paisagem : Orientacao::Retrato;
}

QImage PaginasPdf::imagem(int indice, int zoom) const {
    // The zoom percent is turned into dots per inch on a 96 dpi screen: 150 % gives 144 dpi.
    return documento_->imagem(indice, 96.0 * zoom / 100.0);
}

void PaginasPdf::imprime(QPrinter& impressora) {
    PreparaImpressora(impressora, orientacao());
    impressora.setDocName(titulo_);
    // The renderer draws each page as a picture at the printer's resolution (up to 300 dpi).
    const double dpi = std::min(impressora.resolution(), 300);
    QPainter painter;
    if (!painter.begin(&impressora)) {
        FalhaImpressao();
    }
    for (int i = 0; i < documento_->paginas(); ++i) {
        if (i > 0) {
            impressora.newPage();
        }
        const QImage imagem = documento_->imagem(i, dpi);
        // The target rectangle is the page in printer pixels: 595 pt / 72 × 600 dpi ≈ 4958 px
        // wide. drawImage scales the 300 dpi image up to fill it.
        const QRectF folha(QPointF(0, 0),
                           documento_->tamanhoPontos(i) / 72.0 * impressora.resolution());
        painter.drawImage(folha, imagem);
    }
    painter.end();
}

void PaginasPdf::grava(const QString& caminho) {
    // Saving writes back the bytes read at open, unchanged.
    GravaDocumento(caminho, [this](QIODevice& destino) { destino.write(bytes_); });
}

}  // namespace tavro
