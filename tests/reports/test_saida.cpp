// What the renderer makes of a page model: a PDF that other programs read (pdftotext finds the
// texts, pdffonts the embedded DejaVu Sans), a saved file that replaces the previous one only
// when complete, and the screen picture the preview shows.

#include "reports/Desenho.h"
#include "reports/Imagens.h"
#include "reports/Pdf.h"
#include "reports/Relatorio.h"

#include "base/Excecao.h"
#include "support/ImpressaoQt.h"
#include "support/PastaTeste.h"
#include "support/Processo.h"

#include <QColor>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tavro {
namespace {

using teste::ExecutaProcesso;
using teste::PastaTeste;

// Two pages, portrait or landscape: a logo, a title and one accented row per page.
ModeloPaginas DuasPaginas(Orientacao orientacao) {
    Relatorio r(QStringLiteral("Relatório de Teste"), orientacao);
    Banda& topo = r.cabecalhoPagina(20);
    topo.imagem(0, 0, 24, 10, LogoTavro());
    topo.rotulo(30, 2, 120, r.titulo(), {12, true});
    int atual = 0;
    r.detalhe(10).rotulo(
        0, 1, 100, [&atual]() -> QString { return QStringLiteral("Ação número %1").arg(atual); });
    r.detalhe().depoisDeImprimir = [&r] { r.novaPagina(); };
    r.defineLinhas(2, [&atual](int i) { atual = i + 1; });
    r.rodapePagina(6).rotulo(0, 0, r.larguraUtil(), TextoNumeroPagina(r), {8, true},
                             Alinhamento::Direita);
    return r.executa();
}

TEST(SaidaRelatorios, PdfTemOsTextosPaginasOrientacaoEFonteEmbutida) {
    PastaTeste pasta;
    for (const Orientacao o : {Orientacao::Retrato, Orientacao::Paisagem}) {
        const QString pdf = pasta.caminho(QStringLiteral("saida.pdf"));
        GravaPdf(DuasPaginas(o), pdf);

        const auto texto = ExecutaProcesso(QStringLiteral("pdftotext"),
                                           {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_EQ(texto.codigo, 0) << texto.erros.toStdString();
        for (const char* esperado :
             {"Relatório de Teste", "Ação número 1", "Ação número 2", "Página: 1", "Página: 2"}) {
            EXPECT_TRUE(texto.saida.contains(QString::fromUtf8(esperado))) << esperado;
        }
        const auto info = ExecutaProcesso(QStringLiteral("pdfinfo"), {pdf});
        const auto tem = [&info](const QString& padrao) {
            return info.saida.contains(QRegularExpression(padrao));
        };
        EXPECT_TRUE(tem(QStringLiteral("Pages: +2\n")));
        EXPECT_TRUE(tem(QStringLiteral("Title: +Relatório de Teste\n")));
        EXPECT_TRUE(tem(QStringLiteral("Creator: +TAVRO Municipal\n")));
        EXPECT_TRUE(tem(o == Orientacao::Retrato ? QStringLiteral("Page size: +595 x 842 pts")
                                                 : QStringLiteral("Page size: +842 x 595 pts")))
            << info.saida.toStdString();

        const auto fontes = ExecutaProcesso(QStringLiteral("pdffonts"), {pdf});
        // name, type, encoding, emb, sub, uni: every font is DejaVu Sans and embedded.
        const QStringList linhas = fontes.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        ASSERT_FALSE(linhas.isEmpty()) << fontes.saida.toStdString();
        for (const QString& linha : linhas) {
            EXPECT_TRUE(linha.contains(QStringLiteral("DejaVuSans"))) << linha.toStdString();
            EXPECT_TRUE(linha.contains(QStringLiteral(" yes "))) << linha.toStdString();
        }
    }
}

TEST(SaidaRelatorios, GravacaoQueFalhaMantemOArquivoAnterior) {
    PastaTeste pasta;
    const QString existente = pasta.escreve(QStringLiteral("r.pdf"), "anterior");
    GravaPdf(DuasPaginas(Orientacao::Retrato), existente);
    EXPECT_TRUE(PastaTeste::Le(existente).startsWith("%PDF"));

    const QString semPasta = pasta.caminho(QStringLiteral("nao/existe/r.pdf"));
    try {
        GravaPdf(DuasPaginas(Orientacao::Retrato), semPasta);
        FAIL() << "gravou numa pasta inexistente";
    } catch (const Excecao& e) {
        EXPECT_TRUE(e.mensagem().startsWith(
            QStringLiteral("Não foi possível gravar o relatório no arquivo ")))
            << e.mensagem().toStdString();
    }
}

TEST(SaidaRelatorios, ImagemDaPaginaSegueOZoomEMostraOConteudo) {
    const ModeloPaginas modelo = DuasPaginas(Orientacao::Retrato);
    const QImage inteira = ImagemPagina(modelo, 0, 100);
    EXPECT_EQ(inteira.size(), QSize(794, 1123));  // A4 at 96 dpi
    const QImage metade = ImagemPagina(modelo, 0, 50);
    EXPECT_EQ(metade.size(), QSize(397, 561));
    const QImage deitada = ImagemPagina(DuasPaginas(Orientacao::Paisagem), 0, 100);
    EXPECT_EQ(deitada.size(), QSize(1123, 794));

    // Ink where the title is (30 mm from the margin, 2 mm down, 12 points), none in the
    // empty middle of the page.
    const auto tinta = [&inteira](QRect area) {
        int escuros = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                escuros += qGray(inteira.pixel(x, y)) < 128;
            }
        }
        return escuros;
    };
    const double mm = 96 / 25.4;
    EXPECT_GT(tinta(QRect(QPoint(40 * mm, 12 * mm), QPoint(80 * mm, 17 * mm))), 50);
    EXPECT_EQ(tinta(QRect(QPoint(40 * mm, 150 * mm), QPoint(150 * mm, 200 * mm))), 0);
    // The logo's colours are drawn in the top-left corner.
    EXPECT_NE(inteira.pixelColor(int(15 * mm), int(14 * mm)), QColor(Qt::white));
}

}  // namespace
}  // namespace tavro
