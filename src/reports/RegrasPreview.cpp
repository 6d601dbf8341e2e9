/*
 * The preview's rules as pure functions of an EstadoPreview, a key, a caption or a size. Zooms are
 * percentages of true size on a 96 dpi screen, and every computed zoom is kept within ZoomMinimo
 * to ZoomMaximo. The fitted zooms are rounded down, so the page always fits the area.
 */
#include "reports/RegrasPreview.h"

#include <algorithm>
#include <cmath>

namespace tavro {

bool PodeIrPrimeira(const EstadoPreview& e) {
    // False both for page 1 and for pagina 0, the state with no page.
    return e.pagina > 1;
}

bool PodeIrAnterior(const EstadoPreview& e) {
    return e.pagina > 1;
}

bool PodeIrProxima(const EstadoPreview& e) {
    // With no page yet (pagina 0) and total 3, moving forward is allowed; with total 0 it is not.
    return e.pagina < e.total;
}

bool PodeIrUltima(const EstadoPreview& e) {
    return e.pagina < e.total;
}

ComandoPreview ComandoDaTecla(int tecla, bool ctrl) {
    // Ctrl combinations are checked first, so a Ctrl chord with Home or End gives Nenhum instead
    // of moving between pages.
    if (ctrl) {
        switch (tecla) {
            case Qt::Key_O:
                return ComandoPreview::Abrir;
            case Qt::Key_P:
                return ComandoPreview::Imprimir;
            case Qt::Key_S:
                return ComandoPreview::Salvar;
            case Qt::Key_Z:
                return ComandoPreview::PersonalizarZoom;
            default:
                return ComandoPreview::Nenhum;
        }
    }
    switch (tecla) {
        case Qt::Key_Escape:
            return ComandoPreview::Fechar;
        case Qt::Key_PageUp:
            return ComandoPreview::PaginaAnterior;
        case Qt::Key_PageDown:
            return ComandoPreview::ProximaPagina;
        case Qt::Key_Home:
            return ComandoPreview::PrimeiraPagina;
        case Qt::Key_End:
            return ComandoPreview::UltimaPagina;
        default:
            return ComandoPreview::Nenhum;
    }
}

QStringList LegendasMenuZoom() {
    QStringList legendas;
    // Twenty entries: 10% to 200% in steps of 10.
    for (int z = 10; z <= 200; z += 10) {
        legendas << QString::number(z) + QLatin1Char('%');
    }
    legendas << LegendaPersonalizar;
    return legendas;
}

int ZoomDaLegenda(const QString& legenda) {
    QString texto = legenda;
    // "1&50%" becomes "150", which reads as 150. "Personalizar..." does not read as a number, so
    // it gives 0.
    texto.remove(QLatin1Char('&')).remove(QLatin1Char('%'));
    bool ok = false;
    const int zoom = texto.trimmed().toInt(&ok);
    return ok ? zoom : 0;
}

int ZoomPersonalizado(const QString& texto) {
    bool ok = false;
    const int zoom = texto.trimmed().toInt(&ok);
    // "500" gives 400, while "5" and "0" give 10, and "abc" gives 0.
    return ok ? std::clamp(zoom, ZoomMinimo, ZoomMaximo) : 0;
}

QString TextoStatusPagina(const EstadoPreview& e) {
    return QStringLiteral("Página: ") + QString::number(e.pagina) + QLatin1Char('/') +
           QString::number(e.total);
}

QString TextoStatusZoom(const EstadoPreview& e) {
    return QStringLiteral("Zoom: ") + QString::number(e.zoom) + QLatin1Char('%');
}

int ZoomAoAbrir(Orientacao orientacao) {
    return orientacao == Orientacao::Paisagem ? 82 : 116;
}

namespace {

// 96 pixels per inch divided by 25.4 mm per inch, about 3.78 pixels per millimetre.
constexpr double PixelsPorMm = 96.0 / 25.4;

int Limita(double zoom) {
    return std::clamp(static_cast<int>(std::floor(zoom)), ZoomMinimo, ZoomMaximo);
}

}  // namespace

int ZoomPaginaInteira(QSizeF paginaMm, QSize area) {
    // Example: an A4 page of 210 by 297 mm in an area of 800 by 600 pixels. The width ratio is 800
    // / 793.7 ≈ 1.008 and the height ratio is 600 / 1122.5 ≈ 0.535. The smaller ratio, 53.5%, is
    // rounded down to 53.
    const double largura = area.width() / (paginaMm.width() * PixelsPorMm);
    const double altura = area.height() / (paginaMm.height() * PixelsPorMm);
    return Limita(std::min(largura, altura) * 100.0);
}

int ZoomLarguraPagina(QSizeF paginaMm, QSize area) {
    return Limita(area.width() / (paginaMm.width() * PixelsPorMm) * 100.0);
}

}  // namespace tavro
