#pragma once
// The reports' typeface, DejaVu Sans, and its measures in tenths of a millimetre. Layout and
// drawing use the same unhinted outlines, so text measured here keeps its width at every zoom,
// on paper and in a PDF.

#include "reports/ModeloPaginas.h"

#include <QFont>
#include <QStringList>

namespace tavro {

// The font to draw with: DejaVu Sans at the given points (the paint device turns points into
// pixels), unhinted.
QFont FonteQt(const Fonte& fonte);

// Raises Excecao when DejaVu Sans is not installed: the reports would silently take another
// typeface and their layout would no longer match what was measured.
void VerificaFonteRelatorios();

Decimos LarguraTexto(const QString& texto, const Fonte& fonte);
// Distance from one line's top to the next's.
Decimos AlturaLinha(const Fonte& fonte);
// From the line's top to its baseline, in millimetres (drawing needs the fraction).
double AscendenteMm(const Fonte& fonte);

// Word wrap: the lines of `texto` no wider than `largura`. Line breaks in the text ("\n",
// "\r\n", "\r") are kept; a word wider than the line is cut between characters. An empty text
// gives no line.
QStringList QuebraLinhas(const QString& texto, const Fonte& fonte, Decimos largura);

}  // namespace tavro
