// Where the main window opens and what of its geometry the settings file keeps.

#include "shell/principal/GeometriaJanela.h"

#include "support/PastaTeste.h"

#include <QSettings>

#include <gtest/gtest.h>

using namespace tavro;
using teste::PastaTeste;

namespace {

GeometriaJanela Geometria(QRect r, bool maximizada = false, int arvore = 265) {
    GeometriaJanela g;
    g.retangulo = r;
    g.maximizada = maximizada;
    g.larguraArvore = arvore;
    return g;
}

}  // namespace

TEST(GeometriaJanela, SemNadaGuardadoCabeNaTelaOuAbreMaximizada) {
    struct Caso {
        const char* tela;
        QRect area;
        GeometriaJanela esperada;
    } casos[] = {
        // 1366 x 768 with a 40-pixel panel: nearly all of it, centred.
        {"1366x768", QRect(0, 0, 1366, 728), Geometria(QRect(8, 20, 1350, 688))},
        // A large screen: the preferred size, centred.
        {"1920x1080", QRect(0, 0, 1920, 1040), Geometria(QRect(160, 40, 1600, 960))},
        // Smaller than the layout needs, in either direction: maximised.
        {"1280x600", QRect(0, 0, 1280, 600), Geometria(QRect(0, 0, 1280, 600), true)},
        {"1024x768", QRect(0, 0, 1024, 738), Geometria(QRect(0, 0, 1024, 738), true)},
        // A second screen on the right.
        {"à direita", QRect(1920, 0, 1366, 728), Geometria(QRect(1928, 20, 1350, 688))},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(GeometriaInicial(std::nullopt, c.area), c.esperada) << c.tela;
    }
}

TEST(GeometriaJanela, GuardadaUsadaEnquantoEstiverNaTela) {
    const QRect area(0, 0, 1366, 728);
    struct Caso {
        const char* nome;
        GeometriaJanela salva;
        GeometriaJanela esperada;
    } casos[] = {
        {"como ficou", Geometria(QRect(100, 50, 1000, 600), false, 300),
         Geometria(QRect(100, 50, 1000, 600), false, 300)},
        {"maximizada", Geometria(QRect(100, 50, 1000, 600), true, 300),
         Geometria(QRect(100, 50, 1000, 600), true, 300)},
        // A little outside is brought in.
        {"pouco fora", Geometria(QRect(500, 300, 1000, 600)),
         Geometria(QRect(366, 128, 1000, 600))},
        // Mostly outside (a screen that is gone): the default, with the tree's width kept.
        {"fora da tela", Geometria(QRect(1800, 100, 1000, 600), false, 300),
         Geometria(QRect(8, 20, 1350, 688), false, 300)},
        // Sized on a bigger screen: inside, and maximised.
        {"tela menor", Geometria(QRect(0, 0, 1600, 960)), Geometria(QRect(0, 0, 1366, 728), true)},
        // A tree collapsed or wider than half the window is not kept as it is.
        {"árvore fechada", Geometria(QRect(100, 50, 1000, 600), false, 0),
         Geometria(QRect(100, 50, 1000, 600), false, 120)},
        {"árvore larga", Geometria(QRect(100, 50, 1000, 600), false, 900),
         Geometria(QRect(100, 50, 1000, 600), false, 500)},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(GeometriaInicial(c.salva, area), c.esperada) << c.nome;
    }
}

TEST(GeometriaJanela, GuardadaNoArquivoDeConfiguracaoSemTocarNoResto) {
    PastaTeste p;
    const QString ini = p.escreve(QStringLiteral("tavro.ini"),
                                  "[Servico]\nSitio=www.exemplo.gov.br\n\n"
                                  "[TelaAbertura]\nOrdem0=1\nOrdem1=0\n");
    EXPECT_EQ(LeGeometriaJanela(ini), std::nullopt);
    const GeometriaJanela g = Geometria(QRect(-20, 15, 1100, 700), true, 310);
    GravaGeometriaJanela(ini, g);
    EXPECT_EQ(LeGeometriaJanela(ini), g);
    QSettings s(ini, QSettings::IniFormat);
    EXPECT_EQ(s.value(QStringLiteral("Servico/Sitio")).toString(),
              QStringLiteral("www.exemplo.gov.br"));
    EXPECT_EQ(s.value(QStringLiteral("TelaAbertura/Ordem0")).toInt(), 1);

    // Incomplete or implausible values are no geometry.
    const char* ruins[] = {
        "[Janela]\nX=1\nY=2\nLargura=900\nLarguraArvore=265\n",              // no height
        "[Janela]\nX=1\nY=2\nLargura=abc\nAltura=700\nLarguraArvore=265\n",  // not a number
        "[Janela]\nX=1\nY=2\nLargura=300\nAltura=200\nLarguraArvore=100\n",  // too small
    };
    for (const char* ruim : ruins) {
        EXPECT_EQ(LeGeometriaJanela(p.escreve(QStringLiteral("ruim.ini"), ruim)), std::nullopt)
            << ruim;
    }
    EXPECT_EQ(LeGeometriaJanela(QString()), std::nullopt);
}
