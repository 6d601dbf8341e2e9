// The preview window's rules as plain functions.

#include "reports/RegrasPreview.h"

#include "support/ImpressaoQt.h"

#include <gtest/gtest.h>

namespace tavro {
namespace {

// Each row gives a page, a page count and the expected answer of the four movement rules. The
// expectations pair up: "first" and "previous" are both true only when the page is past 1, and
// "next" and "last" only when the page is below the count. For example, 1/3 gives false, false,
// true, true.
TEST(RegrasPreview, MovimentosDePaginaRespeitamOsLimites) {
    struct Caso {
        int pagina, total;
        bool primeira, anterior, proxima, ultima;
    };
    const Caso casos[] = {
        {1, 1, false, false, false, false},  // a single page: nothing moves
        {1, 3, false, false, true, true},    // on page 1, Home and "Primeira página" do nothing
        {2, 3, true, true, true, true},
        {3, 3, true, true, false, false},    // on the last page, Page Down does nothing
        {0, 0, false, false, false, false},  // no page yet
        {2, 5, true, true, true, true},      // pages still being laid out: the count grows
    };
    for (const Caso& c : casos) {
        // The zoom is held at 100 in every case; only the page and the count vary here.
        const EstadoPreview e{c.pagina, c.total, 100};
        // The streamed page/count pair names the failing row, since one loop checks every case.
        EXPECT_EQ(PodeIrPrimeira(e), c.primeira) << c.pagina << "/" << c.total;
        EXPECT_EQ(PodeIrAnterior(e), c.anterior) << c.pagina << "/" << c.total;
        EXPECT_EQ(PodeIrProxima(e), c.proxima) << c.pagina << "/" << c.total;
        EXPECT_EQ(PodeIrUltima(e), c.ultima) << c.pagina << "/" << c.total;
    }
}

// Maps a key and the Ctrl state to a window command; any combination outside the table yields
// Nenhum.
TEST(RegrasPreview, TeclasDaJanela) {
    struct Caso {
        int tecla;
        bool ctrl;
        ComandoPreview comando;
    };
    const Caso casos[] = {
        {Qt::Key_O, true, ComandoPreview::Abrir},
        {Qt::Key_P, true, ComandoPreview::Imprimir},
        {Qt::Key_S, true, ComandoPreview::Salvar},
        {Qt::Key_Z, true, ComandoPreview::PersonalizarZoom},
        {Qt::Key_Escape, false, ComandoPreview::Fechar},
        {Qt::Key_PageUp, false, ComandoPreview::PaginaAnterior},
        {Qt::Key_PageDown, false, ComandoPreview::ProximaPagina},
        {Qt::Key_Home, false, ComandoPreview::PrimeiraPagina},
        {Qt::Key_End, false, ComandoPreview::UltimaPagina},
        // The letters need Ctrl; the page keys work without it only.
        {Qt::Key_O, false, ComandoPreview::Nenhum},
        {Qt::Key_S, false, ComandoPreview::Nenhum},
        {Qt::Key_PageDown, true, ComandoPreview::Nenhum},
        {Qt::Key_X, true, ComandoPreview::Nenhum},
        {Qt::Key_Down, false, ComandoPreview::Nenhum},
    };
    for (const Caso& c : casos) {
        // The key code and the Ctrl flag are printed so that a failure points at its row.
        EXPECT_EQ(ComandoDaTecla(c.tecla, c.ctrl), c.comando) << c.tecla << " ctrl=" << c.ctrl;
    }
}

TEST(RegrasPreview, MenuDeZoomEZoomPersonalizado) {
    // The label list is twenty percentages and a final custom entry. The checked entries fit steps
    // of 10 %: index 14 is (14 + 1) × 10 = 150 and index 19 is 200.
    const QStringList legendas = LegendasMenuZoom();
    ASSERT_EQ(legendas.size(), 21);
    EXPECT_EQ(legendas.first(), QStringLiteral("10%"));
    EXPECT_EQ(legendas[14], QStringLiteral("150%"));
    EXPECT_EQ(legendas[19], QStringLiteral("200%"));
    EXPECT_EQ(legendas.last(), QStringLiteral("Personalizar..."));

    EXPECT_EQ(ZoomDaLegenda(QStringLiteral("150%")), 150);
    // The '&' that marks a menu accelerator is dropped wherever it sits, so "1&0%" still reads as
    // 10.
    EXPECT_EQ(ZoomDaLegenda(QStringLiteral("&150%")), 150);  // with its accelerator
    EXPECT_EQ(ZoomDaLegenda(QStringLiteral("1&0%")), 10);
    // A label that is not a percentage gives 0.
    EXPECT_EQ(ZoomDaLegenda(QStringLiteral("Personalizar...")), 0);

    EXPECT_EQ(ZoomPersonalizado(QStringLiteral("75")), 75);
    // Surrounding spaces are ignored.
    EXPECT_EQ(ZoomPersonalizado(QStringLiteral(" 250 ")), 250);
    EXPECT_EQ(ZoomPersonalizado(QStringLiteral("0")), ZoomMinimo);  // no page would show
    // Values out of range are clamped to ZoomMinimo or ZoomMaximo instead of being refused.
    EXPECT_EQ(ZoomPersonalizado(QStringLiteral("5000")), ZoomMaximo);
    // Empty or non-numeric text gives 0, not the clamped minimum.
    EXPECT_EQ(ZoomPersonalizado(QStringLiteral("")), 0);
    EXPECT_EQ(ZoomPersonalizado(QStringLiteral("abc")), 0);
}

TEST(RegrasPreview, TextosDaBarraDeStatus) {
    // Both texts are built from the same state: the page over the count, and the zoom with a
    // percent sign.
    const EstadoPreview e{2, 5, 150};
    EXPECT_EQ(TextoStatusPagina(e), QStringLiteral("Página: 2/5"));
    EXPECT_EQ(TextoStatusZoom(e), QStringLiteral("Zoom: 150%"));
}

TEST(RegrasPreview, ZoomsAjustados) {
    EXPECT_EQ(ZoomAoAbrir(Orientacao::Paisagem), 82);
    EXPECT_EQ(ZoomAoAbrir(Orientacao::Retrato), 116);
    // A4 portrait is 794 x 1123 pixels at 100 %.
    const QSizeF a4(210, 297);
    // Whole-page zoom takes the smaller of the width and height ratios against the 100 % size. 794
    // × 1123 gives 100 on both.
    EXPECT_EQ(ZoomPaginaInteira(a4, QSize(794, 1123)), 100);
    // Here 2000 / 794 would allow more than 200, but 1123 / 1123 keeps it at 100.
    EXPECT_EQ(ZoomPaginaInteira(a4, QSize(2000, 1123)), 100);  // the height limits
    // The width ratio is 397 / 794 = 0.5, so the zoom is 50.
    EXPECT_EQ(ZoomPaginaInteira(a4, QSize(397, 2000)), 50);    // the width limits
    // Page-width zoom ignores the height: 1191 / 794 = 1.5 gives 150, even though 300 pixels
    // cannot show the page.
    EXPECT_EQ(ZoomLarguraPagina(a4, QSize(1191, 300)), 150);
    // The result is clamped at both ends, as in ZoomPersonalizado.
    EXPECT_EQ(ZoomLarguraPagina(a4, QSize(10, 10)), ZoomMinimo);
    EXPECT_EQ(ZoomLarguraPagina(a4, QSize(10000, 10)), ZoomMaximo);
}

}  // namespace
}  // namespace tavro
