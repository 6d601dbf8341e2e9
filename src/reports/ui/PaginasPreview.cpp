#include "reports/ui/PaginasPreview.h"

#include "base/Excecao.h"
#include "reports/Composicao.h"
#include "reports/Desenho.h"
#include "reports/Pdf.h"
#include "reports/Relatorio.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <poppler-qt6.h>

#include <algorithm>

namespace tavro {

namespace {

constexpr double MmPorPonto = 25.4 / 72.0;

// A4 in the pages' orientation, the whole sheet addressable (the model has its own margins).
void PreparaImpressora(QPrinter& impressora, Orientacao orientacao) {
    impressora.setFullPage(true);
    impressora.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4),
        orientacao == Orientacao::Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0)));
}

void FalhaImpressao() {
    throw Excecao(QStringLiteral(
        "Não foi possível imprimir o relatório. Verifique a impressora em \"Configurar "
        "Impressora\" e tente novamente."));
}

}  // namespace

void ImprimeModelo(const ModeloPaginas& modelo, QPrinter& impressora) {
    PreparaImpressora(impressora, modelo.orientacao);
    impressora.setDocName(modelo.titulo);
    QPainter painter;
    if (!painter.begin(&impressora)) {
        FalhaImpressao();
    }
    for (size_t i = 0; i < modelo.paginas.size(); ++i) {
        if (i > 0) {
            impressora.newPage();
        }
        DesenhaPagina(painter, modelo.paginas[i]);
    }
    painter.end();
}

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

QSizeF PaginasRelatorio::tamanhoMm(int) const {
    return {relatorio_->larguraPagina(), relatorio_->alturaPagina()};
}

Orientacao PaginasRelatorio::orientacao() const {
    return relatorio_->orientacao();
}

QImage PaginasRelatorio::imagem(int indice, int zoom) const {
    return ImagemPagina(composicao_->modelo(), indice, zoom);
}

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

std::unique_ptr<PaginasPdf> PaginasPdf::Abre(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    std::unique_ptr<PaginasPdf> pdf(new PaginasPdf());
    pdf->bytes_ = arquivo.readAll();
    pdf->documento_ = Poppler::Document::loadFromData(pdf->bytes_);
    if (!pdf->documento_ || pdf->documento_->isLocked() || pdf->documento_->numPages() < 1) {
        return nullptr;
    }
    pdf->documento_->setRenderHint(Poppler::Document::Antialiasing);
    pdf->documento_->setRenderHint(Poppler::Document::TextAntialiasing);
    pdf->titulo_ = pdf->documento_->info(QStringLiteral("Title"));
    if (pdf->titulo_.isEmpty()) {
        pdf->titulo_ = QFileInfo(caminho).completeBaseName();
    }
    return pdf;
}

PaginasPdf::~PaginasPdf() = default;

int PaginasPdf::disponiveis() const {
    return documento_->numPages();
}

QSizeF PaginasPdf::tamanhoMm(int indice) const {
    const std::unique_ptr<Poppler::Page> pagina = documento_->page(indice);
    return pagina ? pagina->pageSizeF() * MmPorPonto : QSizeF(210, 297);
}

Orientacao PaginasPdf::orientacao() const {
    const QSizeF tamanho = tamanhoMm(0);
    return tamanho.width() > tamanho.height() ? Orientacao::Paisagem : Orientacao::Retrato;
}

QImage PaginasPdf::imagem(int indice, int zoom) const {
    const std::unique_ptr<Poppler::Page> pagina = documento_->page(indice);
    if (!pagina) {
        return QImage();
    }
    const double dpi = 96.0 * zoom / 100.0;
    return pagina->renderToImage(dpi, dpi);
}

void PaginasPdf::imprime(QPrinter& impressora) {
    PreparaImpressora(impressora, orientacao());
    impressora.setDocName(titulo_);
    // Poppler draws each page as a picture at the printer's resolution (up to 300 dpi).
    const double dpi = std::min(impressora.resolution(), 300);
    QPainter painter;
    if (!painter.begin(&impressora)) {
        FalhaImpressao();
    }
    for (int i = 0; i < documento_->numPages(); ++i) {
        if (i > 0) {
            impressora.newPage();
        }
        const std::unique_ptr<Poppler::Page> pagina = documento_->page(i);
        const QImage imagem = pagina->renderToImage(dpi, dpi);
        const QRectF folha(QPointF(0, 0), pagina->pageSizeF() / 72.0 * impressora.resolution());
        painter.drawImage(folha, imagem);
    }
    painter.end();
}

void PaginasPdf::grava(const QString& caminho) {
    GravaDocumento(caminho, [this](QIODevice& destino) { destino.write(bytes_); });
}

}  // namespace tavro
