#pragma once
// The pictures the reports print: the program's logo (every report header) and the critique
// status icons. Each is parsed once and shared by every page that shows it.

#include "reports/ModeloPaginas.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tavro {

ImagemCompartilhada LogoTavro();
ImagemCompartilhada IconeErro();
ImagemCompartilhada IconeAviso();

// A picture of a report's own (for example a glyph drawn by the program). An SVG is drawn
// once into a raster picture of `pixels` on its long side (the logo, 3 cm wide on paper, has
// 480: some 400 dpi; the 4 mm icons 96).
ImagemCompartilhada ImagemSvg(const QString& nome, const QByteArray& svg, int pixels);
ImagemCompartilhada ImagemRaster(const QString& nome, const QImage& imagem);

}  // namespace tavro
