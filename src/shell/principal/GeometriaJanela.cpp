#include "shell/principal/GeometriaJanela.h"

#include <QSettings>

#include <algorithm>

namespace tavro {

namespace {

const QString Secao = QStringLiteral("Janela/");

// Room left around the window for the frame a window manager draws.
constexpr int MargemMoldura = 16;
constexpr int AlturaMoldura = 40;
// Smaller than this, a remembered window is a mistake rather than a choice.
constexpr int LarguraMinima = 640;
constexpr int AlturaMinima = 480;
constexpr int LarguraMinimaArvore = 120;

GeometriaJanela Padrao(const QRect& area) {
    GeometriaJanela g;
    if (area.width() < LarguraNecessaria || area.height() < AlturaNecessaria) {
        g.maximizada = true;
        g.retangulo = area;
        return g;
    }
    const QSize tamanho(std::min(area.width() - MargemMoldura, LarguraPreferida),
                        std::min(area.height() - AlturaMoldura, AlturaPreferida));
    g.retangulo = QRect(QPoint(), tamanho);
    g.retangulo.moveCenter(area.center());
    return g;
}

}  // namespace

std::optional<GeometriaJanela> LeGeometriaJanela(const QString& arquivoIni) {
    if (arquivoIni.isEmpty()) {
        return std::nullopt;
    }
    QSettings ini(arquivoIni, QSettings::IniFormat);
    int valores[5];
    const char* chaves[] = {"X", "Y", "Largura", "Altura", "LarguraArvore"};
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        valores[i] = ini.value(Secao + QLatin1String(chaves[i])).toInt(&ok);
        if (!ok) {
            return std::nullopt;
        }
    }
    GeometriaJanela g;
    g.retangulo = QRect(valores[0], valores[1], valores[2], valores[3]);
    g.larguraArvore = valores[4];
    g.maximizada = ini.value(Secao + QStringLiteral("Maximizada"), false).toBool();
    if (g.retangulo.width() < LarguraMinima || g.retangulo.height() < AlturaMinima) {
        return std::nullopt;
    }
    return g;
}

void GravaGeometriaJanela(const QString& arquivoIni, const GeometriaJanela& g) {
    if (arquivoIni.isEmpty()) {
        return;
    }
    QSettings ini(arquivoIni, QSettings::IniFormat);
    ini.setValue(Secao + QStringLiteral("X"), g.retangulo.x());
    ini.setValue(Secao + QStringLiteral("Y"), g.retangulo.y());
    ini.setValue(Secao + QStringLiteral("Largura"), g.retangulo.width());
    ini.setValue(Secao + QStringLiteral("Altura"), g.retangulo.height());
    ini.setValue(Secao + QStringLiteral("Maximizada"), g.maximizada);
    ini.setValue(Secao + QStringLiteral("LarguraArvore"), g.larguraArvore);
    ini.sync();
}

GeometriaJanela GeometriaInicial(const std::optional<GeometriaJanela>& salva, const QRect& area) {
    if (!salva) {
        return Padrao(area);
    }
    // The tree keeps room for the pages, and a collapsed tree is not a choice to keep.
    const int arvore = std::clamp(salva->larguraArvore, LarguraMinimaArvore,
                                  std::max(LarguraMinimaArvore, salva->retangulo.width() / 2));
    // Mostly on the screen: at least two thirds of it in each direction.
    const QRect visivel = salva->retangulo.intersected(area);
    if (visivel.width() * 3 < salva->retangulo.width() * 2 ||
        visivel.height() * 3 < salva->retangulo.height() * 2) {
        GeometriaJanela g = Padrao(area);
        g.larguraArvore = arvore;
        return g;
    }
    GeometriaJanela g = *salva;
    g.larguraArvore = arvore;
    // A window taller or wider than the screen is brought inside it, and opens maximised: the
    // screen is smaller than the one it was sized on.
    if (g.retangulo.width() > area.width() || g.retangulo.height() > area.height()) {
        g.maximizada = true;
    }
    g.retangulo.setSize(g.retangulo.size().boundedTo(area.size()));
    g.retangulo.moveLeft(
        std::clamp(g.retangulo.left(), area.left(), area.right() + 1 - g.retangulo.width()));
    g.retangulo.moveTop(
        std::clamp(g.retangulo.top(), area.top(), area.bottom() + 1 - g.retangulo.height()));
    return g;
}

}  // namespace tavro
