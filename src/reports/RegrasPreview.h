#pragma once
// The preview window's rules as plain functions: which page moves are possible, what each key
// does, the zoom menu and the custom zoom, the status texts and the fitted zooms. The window
// (reports/ui/PreviewReport.h) only applies them.

#include "reports/ModeloPaginas.h"

#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace tavro {

// Zoom is a percentage of the page's true size on a 96 dpi screen.
inline constexpr int ZoomMinimo = 10;
inline constexpr int ZoomMaximo = 400;

struct EstadoPreview {
    int pagina = 1;  // 1-based; 0 while there is no page
    int total = 0;   // pages available so far
    int zoom = 100;
};

bool PodeIrPrimeira(const EstadoPreview& e);  // the current page is after page 1
bool PodeIrAnterior(const EstadoPreview& e);
bool PodeIrProxima(const EstadoPreview& e);
bool PodeIrUltima(const EstadoPreview& e);  // the current page is before the last one

enum class ComandoPreview {
    Nenhum,
    Abrir,
    Imprimir,
    Salvar,
    PersonalizarZoom,
    Fechar,
    PaginaAnterior,
    ProximaPagina,
    PrimeiraPagina,
    UltimaPagina,
};

// With Ctrl: O opens, P prints, S saves, Z the custom zoom. Without: Escape closes, Page Up,
// Page Down, Home and End move between pages. Anything else is left to the page view.
ComandoPreview ComandoDaTecla(int tecla, bool ctrl);

// The zoom menu's entries: "10%" to "200%" in steps of 10, then "Personalizar...".
QStringList LegendasMenuZoom();
inline const QString LegendaPersonalizar = QStringLiteral("Personalizar...");
// The zoom an entry stands for: its caption without "&" and "%", read as a whole number; 0 when
// it is not one (the custom entry).
int ZoomDaLegenda(const QString& legenda);
// What the custom-zoom dialog's edit holds, as the zoom to apply: a whole number kept within
// ZoomMinimo .. ZoomMaximo (a zoom of 0 would show no page); 0 when the text is no number.
int ZoomPersonalizado(const QString& texto);

QString TextoStatusPagina(const EstadoPreview& e);  // "Página: 2/5"
QString TextoStatusZoom(const EstadoPreview& e);    // "Zoom: 150%"

// The zoom a saved report opens with: 82 for a landscape page, 116 for a portrait one.
int ZoomAoAbrir(Orientacao orientacao);
// The largest zoom at which the whole page, or its width, fits `area` (pixels of a 96 dpi
// screen), within the zoom limits.
int ZoomPaginaInteira(QSizeF paginaMm, QSize area);
int ZoomLarguraPagina(QSizeF paginaMm, QSize area);

}  // namespace tavro
