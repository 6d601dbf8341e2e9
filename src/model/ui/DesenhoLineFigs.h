#pragma once
// Draws a row's connector figures (TLineFigs) at the start of its code cell, one 18-pixel slot
// per depth, in grey. The shapes are laid out for a 19-pixel row; a taller cell centres them.

#include "model/LineFigs.h"

#include <QColor>
#include <QRect>

class QPainter;

namespace tavro {

inline constexpr int LarguraFigura = 18;
inline constexpr int AlturaFiguras = 19;

// `fundo` fills the circles, so the lines that reach them stop at their edge.
void DesenhaLineFigs(QPainter& painter, const QRect& celula, const TLineFigs& figuras,
                     const QColor& fundo);

}  // namespace tavro
