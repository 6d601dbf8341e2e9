/*
 * Paints a row's connector glyphs slot by slot from the cell's left edge, one TLineFigs entry per
 * slot, as dashed lines of 3-pixel segments and filled circles. The helpers draw pieces relative
 * to a slot's top-left corner; DesenhaLineFigs picks the pieces for each figure kind and saves and
 * restores the painter around them.
 */
#include "model/ui/DesenhoLineFigs.h"

#include <QPainter>

namespace tavro {

namespace {

void Vertical(QPainter& p, int x, int y) {
    p.drawLine(x + 8, y + 3, x + 8, y + 6);
    p.drawLine(x + 8, y + 8, x + 8, y + 11);
    p.drawLine(x + 8, y + 13, x + 8, y + 16);
}

// The dotted stub to the right of the slot and its continuation into the next slot, up to
// the circle there.
void Horizontal(QPainter& p, int x, int y) {
    p.drawLine(x + 10, y + 9, x + 13, y + 9);
    p.drawLine(x + 15, y + 9, x + 18, y + 9);
}

// Drawn one slot to the right, from x+20 to x+28; the last dash runs under that slot's circle
// (x+24 to x+28), which covers it only because the loop paints slots left to right.
void Continuacao(QPainter& p, int x, int y) {
    const int proxima = x + LarguraFigura;
    p.drawLine(proxima + 2, y + 9, proxima + 5, y + 9);
    p.drawLine(proxima + 7, y + 9, proxima + 10, y + 9);
}

void Circulo(QPainter& p, int x, int y, const QColor& fundo) {
    p.setBrush(fundo);
    p.drawEllipse(QRect(x + 6, y + 6, 5, 5));
    p.setBrush(Qt::NoBrush);
}

}  // namespace

void DesenhaLineFigs(QPainter& painter, const QRect& celula, const TLineFigs& figuras,
                     const QColor& fundo) {
    painter.save();
    // Antialiasing off and a zero-width (cosmetic, one-pixel) pen keep each dash on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(128, 128, 128), 0));
    // Example: a 25-pixel cell gives (25 - 19) / 2 = 3; a cell under 19 pixels gives 0, so the
    // shapes keep to the top.
    const int y = celula.top() + std::max(0, (celula.height() - AlturaFiguras) / 2);
    for (int d = 0; d < figuras.quantidade(); ++d) {
        const int x = celula.left() + d * LarguraFigura;
        switch (figuras.figura(d)) {
            case FigVertical:
                Vertical(painter, x, y);
                break;
            case FigRamo:
                Vertical(painter, x, y);
                Horizontal(painter, x, y);
                Continuacao(painter, x, y);
                break;
            case FigUltimoRamo:
                painter.drawLine(x + 8, y + 4, x + 8, y + 7);
                Horizontal(painter, x, y);
                Continuacao(painter, x, y);
                break;
            case FigHorizontal:
                Horizontal(painter, x, y);
                break;
            case FigNoComFilhos:
                Circulo(painter, x, y, fundo);
                painter.drawLine(x + 8, y + 13, x + 8, y + 16);
                break;
            case FigNo:
                Circulo(painter, x, y, fundo);
                break;
            default:
                break;
        }
    }
    painter.restore();
}

}  // namespace tavro
