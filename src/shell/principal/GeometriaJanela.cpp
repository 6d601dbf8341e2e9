#include "shell/principal/GeometriaJanela.h"

#include "base/ArquivoConfiguracoes.h"
#include "base/Log.h"

#include <algorithm>

namespace tavro {

namespace {

const QString Secao = QStringLiteral("Janela");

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
    const ArquivoConfiguracoes ini = ArquivoConfiguracoes::Le(arquivoIni);
    int valores[5];
    const char* chaves[] = {"X", "Y", "Largura", "Altura", "LarguraArvore"};
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        valores[i] = ini.valor(Secao, QLatin1String(chaves[i])).trimmed().toInt(&ok);
        if (!ok) {
            return std::nullopt;
        }
    }
    GeometriaJanela g;
    g.retangulo = QRect(valores[0], valores[1], valores[2], valores[3]);
    g.larguraArvore = valores[4];
    const QString maximizada = ini.valor(Secao, u"Maximizada").trimmed();
    g.maximizada = maximizada.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                   maximizada == QLatin1String("1");
    if (g.retangulo.width() < LarguraMinima || g.retangulo.height() < AlturaMinima) {
        return std::nullopt;
    }
    return g;
}

void GravaGeometriaJanela(const QString& arquivoIni, const GeometriaJanela& g) {
    if (arquivoIni.isEmpty()) {
        return;
    }
    ArquivoConfiguracoes ini = ArquivoConfiguracoes::Le(arquivoIni);
    const auto define = [&ini](const char* chave, const QString& valor) {
        ini.defineValor(Secao, QLatin1String(chave), valor);
    };
    define("X", QString::number(g.retangulo.x()));
    define("Y", QString::number(g.retangulo.y()));
    define("Largura", QString::number(g.retangulo.width()));
    define("Altura", QString::number(g.retangulo.height()));
    define("Maximizada", g.maximizada ? QStringLiteral("true") : QStringLiteral("false"));
    define("LarguraArvore", QString::number(g.larguraArvore));
    // Losing the window's place is no reason to trouble the user at the end of a run.
    QString erro;
    if (!ini.grava(arquivoIni, &erro)) {
        GravaLog(erro);
    }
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
