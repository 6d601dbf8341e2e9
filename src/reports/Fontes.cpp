#include "reports/Fontes.h"

#include "base/Excecao.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>

#include <cmath>
#include <utility>
#include <vector>

namespace tavro {

namespace {

const QString Familia = QStringLiteral("DejaVu Sans");

// Measures are taken at 1200 dots per inch, where unhinted advances are exact enough to be
// rounded to tenths of a millimetre.
constexpr double PontosPorPolegada = 1200.0;
constexpr double MmPorPixel = 25.4 / PontosPorPolegada;

const QImage& DispositivoReferencia() {
    static const QImage imagem = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int pontosPorMetro = static_cast<int>(std::lround(PontosPorPolegada / 0.0254));
        i.setDotsPerMeterX(pontosPorMetro);
        i.setDotsPerMeterY(pontosPorMetro);
        return i;
    }();
    return imagem;
}

// The few sizes a report uses, measured once each.
const QFontMetricsF& Metricas(const Fonte& fonte) {
    thread_local std::vector<std::pair<Fonte, QFontMetricsF>> cache;
    for (const auto& [f, m] : cache) {
        if (f == fonte) {
            return m;
        }
    }
    cache.emplace_back(fonte, QFontMetricsF(FonteQt(fonte), &DispositivoReferencia()));
    return cache.back().second;
}

double LarguraMm(const QString& texto, const Fonte& fonte) {
    return Metricas(fonte).horizontalAdvance(texto) * MmPorPixel;
}

// Greedy wrap of one paragraph (no line breaks inside). Runs of spaces inside a line are kept;
// the spaces where a line is broken are dropped.
void QuebraParagrafo(const QString& paragrafo, const Fonte& fonte, double largura,
                     QStringList& linhas) {
    const QStringList palavras = paragrafo.split(QLatin1Char(' '));
    const double espaco = LarguraMm(QStringLiteral(" "), fonte);
    QString linha;
    double larguraLinha = 0;
    bool aberta = false;   // the line holds its first word (possibly an empty one)
    bool quebrou = false;  // a line was broken: spaces at the start of the next are dropped
    for (QString palavra : palavras) {
        double larguraPalavra = LarguraMm(palavra, fonte);
        if (!aberta) {
            if (palavra.isEmpty() && quebrou) {
                continue;
            }
        } else if (larguraLinha + espaco + larguraPalavra <= largura) {
            linha += QLatin1Char(' ') + palavra;
            larguraLinha += espaco + larguraPalavra;
            continue;
        } else {
            linhas << linha;
            quebrou = true;
            if (palavra.isEmpty()) {
                aberta = false;
                linha.clear();
                larguraLinha = 0;
                continue;
            }
        }
        // A word wider than the line goes out in pieces that fit.
        while (larguraPalavra > largura && palavra.size() > 1) {
            qsizetype n = 1;
            while (n < palavra.size() && LarguraMm(palavra.left(n + 1), fonte) <= largura) {
                ++n;
            }
            linhas << palavra.left(n);
            quebrou = true;
            palavra = palavra.mid(n);
            larguraPalavra = LarguraMm(palavra, fonte);
        }
        linha = palavra;
        larguraLinha = larguraPalavra;
        aberta = true;
    }
    if (aberta) {
        linhas << linha;
    }
}

}  // namespace

QFont FonteQt(const Fonte& fonte) {
    QFont f(Familia);
    f.setPointSizeF(fonte.pontos);
    f.setBold(fonte.negrito);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

void VerificaFonteRelatorios() {
    const QFontInfo info(FonteQt(Fonte{}));
    if (info.family() != Familia) {
        throw Excecao(QStringLiteral(
            "A fonte DejaVu Sans, usada nos relatórios, não está instalada neste computador. "
            "Instale-a (pacote fonts-dejavu-core) e tente novamente."));
    }
}

Decimos LarguraTexto(const QString& texto, const Fonte& fonte) {
    return EmDecimos(LarguraMm(texto, fonte));
}

Decimos AlturaLinha(const Fonte& fonte) {
    return EmDecimos(Metricas(fonte).lineSpacing() * MmPorPixel);
}

double AscendenteMm(const Fonte& fonte) {
    return Metricas(fonte).ascent() * MmPorPixel;
}

QStringList QuebraLinhas(const QString& texto, const Fonte& fonte, Decimos largura) {
    QStringList linhas;
    if (texto.isEmpty()) {
        return linhas;
    }
    QString normalizado = texto;
    normalizado.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalizado.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& paragrafo : normalizado.split(QLatin1Char('\n'))) {
        QuebraParagrafo(paragrafo, fonte, largura / 10.0, linhas);
    }
    return linhas;
}

}  // namespace tavro
