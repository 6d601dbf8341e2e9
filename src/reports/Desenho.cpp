/*
 * Draws the page model with QPainter, turning tenths of a millimetre into device pixels through
 * the device's logical DPI. Items are drawn in their stored order, so later ones cover earlier
 * ones. ImagemPagina makes a white raster at a resolution derived from the zoom and draws one page
 * on it.
 */
#include "reports/Desenho.h"

#include "reports/Fontes.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace tavro {

namespace {

constexpr double PolegadaMm = 25.4;
constexpr double DpiTela = 96.0;

}  // namespace

void DesenhaPagina(QPainter& painter, const PaginaRelatorio& pagina) {
    const QPaintDevice* dispositivo = painter.device();
    // At 300 dpi, one tenth of a millimetre is 300 / 25.4 / 10 ≈ 1.18 pixels.
    const double px = dispositivo->logicalDpiX() / PolegadaMm / 10.0;  // per tenth of a mm
    const double py = dispositivo->logicalDpiY() / PolegadaMm / 10.0;
    const auto ponto = [&](Decimos x, Decimos y) { return QPointF(x * px, y * py); };
    const auto caixa = [&](const ItemPagina& i) {
        return QRectF(ponto(i.x, i.y), QSizeF(i.largura * px, i.altura * py));
    };
    const auto caneta = [&](const ItemPagina& i) {
        QPen pen(i.cor);
        // At least one pixel wide, so zero-thickness lines still show; flat caps end lines exactly
        // at their endpoints.
        pen.setWidthF(std::max(i.espessura * px, 1.0));
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    };

    // Save and restore hand the painter back to the caller unchanged.
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    Fonte fonte;
    bool temFonte = false;
    for (const ItemPagina& item : pagina.itens) {
        switch (item.tipo) {
            case ItemPagina::Tipo::Texto:
                // Most texts share the previous one's font: setting a font costs a lookup.
                if (!temFonte || !(item.fonte == fonte)) {
                    fonte = item.fonte;
                    temFonte = true;
                    painter.setFont(FonteQt(fonte));
                }
                painter.setPen(item.cor);
                // drawText takes the baseline while the item's y is its top, so the ascent
                // (millimetres × 10) is added.
                painter.drawText(
                    QPointF(item.x * px, (item.y + AscendenteMm(item.fonte) * 10.0) * py),
                    item.texto);
                break;
            case ItemPagina::Tipo::Linha:
                painter.setPen(caneta(item));
                painter.drawLine(ponto(item.x, item.y),
                                 ponto(item.x + item.largura, item.y + item.altura));
                break;
            case ItemPagina::Tipo::Retangulo:
                if (item.preenchimento.isValid()) {
                    painter.fillRect(caixa(item), item.preenchimento);
                }
                if (item.contorno) {
                    painter.setPen(caneta(item));
                    // Only the outline is drawn here; the fill was already painted.
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(caixa(item));
                }
                break;
            case ItemPagina::Tipo::Imagem:
                if (!item.imagem) {
                    break;
                }
                painter.drawImage(caixa(item), item.imagem->raster);
                break;
        }
    }
    painter.restore();
}

QImage ImagemPagina(const ModeloPaginas& modelo, int indicePagina, int zoom) {
    // Whole dots per inch: the device's resolution, which also sizes the fonts, is an integer.
    const double dpi = std::max(1.0, std::floor(DpiTela * zoom / 100.0));
    // A 2100-tenth (210 mm) width at 96 dpi: 210 / 25.4 × 96 ≈ 793.7, so 794 pixels; no side is
    // ever below 1.
    const QSize tamanho(
        std::max(1, static_cast<int>(std::lround(modelo.larguraPagina / 10.0 / PolegadaMm * dpi))),
        std::max(1, static_cast<int>(std::lround(modelo.alturaPagina / 10.0 / PolegadaMm * dpi))));
    QImage imagem(tamanho, QImage::Format_RGB32);
    // The image's resolution makes DesenhaPagina size items for this dpi: 96 / 0.0254 ≈ 3780 dots
    // per metre.
    const int pontosPorMetro = static_cast<int>(std::lround(dpi / 0.0254));
    imagem.setDotsPerMeterX(pontosPorMetro);
    imagem.setDotsPerMeterY(pontosPorMetro);
    imagem.fill(Qt::white);
    // An index outside the model gives a blank white page.
    if (indicePagina >= 0 && indicePagina < static_cast<int>(modelo.paginas.size())) {
        QPainter painter(&imagem);
        DesenhaPagina(painter, modelo.paginas[static_cast<size_t>(indicePagina)]);
    }
    return imagem;
}

}  // namespace tavro
