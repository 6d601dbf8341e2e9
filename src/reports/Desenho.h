#pragma once
// The one renderer of the page model: the preview, the printer and the PDF writer all draw a
// page with it, so what is printed or saved is what was shown.

#include "reports/ModeloPaginas.h"

#include <QImage>

class QPainter;

namespace tavro {

// Draws `pagina` with the page's top-left corner at the painter's origin, at the true size for
// the painter's device (its resolution turns millimetres and points into pixels).
void DesenhaPagina(QPainter& painter, const PaginaRelatorio& pagina);

// The page as a picture at `zoom` percent of its size on a 96 dpi screen, on white paper.
QImage ImagemPagina(const ModeloPaginas& modelo, int indicePagina, int zoom);

}  // namespace tavro
