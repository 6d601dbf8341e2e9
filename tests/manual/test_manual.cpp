// The manual as a reader gets it: the PDF read back with pdftotext. The table of contents lists
// every chapter and section of the source, in order, and each entry's page is the page that
// shows that heading and carries that number at its foot.

#include "manual/Capitulos.h"
#include "manual/Manual.h"

#include "base/Excecao.h"
#include "support/PastaTeste.h"
#include "support/Processo.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using tavro::teste::ExecutaProcesso;
using tavro::teste::PastaTeste;

namespace tavro {
namespace {

// The text of each page of a PDF (pdftotext ends every page with a form feed).
QStringList TextoDasPaginas(const QString& pdf, bool layout) {
    QStringList args;
    if (layout) {
        args << QStringLiteral("-layout");
    }
    args << pdf << QStringLiteral("-");
    const auto r = ExecutaProcesso(QStringLiteral("pdftotext"), args);
    EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
    QStringList paginas = r.saida.split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty()) {
        paginas.removeLast();
    }
    return paginas;
}

// Spaces collapsed and typographic ligatures ("ﬁ") taken apart, as a reader searches.
QString Simplifica(const QString& texto) {
    return texto.normalized(QString::NormalizationForm_KC).simplified();
}

struct Entrada {
    QString numero;
    QString titulo;
    int pagina;
};

// The entries of the table of contents: "3.2  Título ........ 12", on the pages after the
// title page up to the first chapter.
std::vector<Entrada> Sumario(const QStringList& paginasLayout) {
    static const QRegularExpression linha(
        QStringLiteral(R"(^\s*(\d+(?:\.\d+)?)\s+(.*?)\s*\.{3,}\s*(\d+)\s*$)"));
    std::vector<Entrada> entradas;
    for (int p = 1; p < paginasLayout.size(); ++p) {
        if (p > 1 && !entradas.empty() && entradas.front().pagina == p + 1) {
            break;  // the first chapter begins here
        }
        for (const QString& l : paginasLayout[p].split(QLatin1Char('\n'))) {
            const auto m = linha.match(l);
            if (m.hasMatch()) {
                entradas.push_back({m.captured(1), m.captured(2), m.captured(3).toInt()});
            }
        }
    }
    return entradas;
}

TEST(Manual, SumarioTemCadaCapituloESecaoComAPaginaCerta) {
    const QString fonte = QStringLiteral(TAVRO_FONTE_MANUAL);
    PastaTeste pasta;
    const QString pdf = pasta.caminho(QStringLiteral("manual.pdf"));
    const ManualGerado gerado = GravaManual(fonte, pdf, QStringLiteral("1.2.3"));

    const QStringList paginas = TextoDasPaginas(pdf, false);
    const QStringList paginasLayout = TextoDasPaginas(pdf, true);
    ASSERT_EQ(paginas.size(), gerado.paginas);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Manual do Usuário")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("1.2.3")));
    EXPECT_TRUE(paginasLayout[1].contains(QStringLiteral("Sumário")));
    for (const QString& pagina : paginas) {
        // Notes for the writers stay out of the reader's pages.
        EXPECT_FALSE(pagina.contains(QStringLiteral("<!--")) ||
                     pagina.contains(QStringLiteral("-->")))
            << pagina.toStdString();
    }

    // What the source says the manual holds, in order.
    std::vector<std::pair<int, QString>> esperadas;  // level, title
    for (const CapituloManual& c : LeCapitulosManual(fonte)) {
        esperadas.emplace_back(1, c.titulo);
        for (const QString& s : SecoesCapitulo(c.markdown)) {
            esperadas.emplace_back(2, s);
        }
    }
    const std::vector<Entrada> sumario = Sumario(paginasLayout);
    ASSERT_EQ(sumario.size(), esperadas.size());
    int capitulo = 0;
    int secao = 0;
    int anterior = 0;
    for (size_t i = 0; i < sumario.size(); ++i) {
        const Entrada& e = sumario[i];
        const auto& [nivel, titulo] = esperadas[i];
        if (nivel == 1) {
            ++capitulo;
            secao = 0;
        }
        const QString numero = nivel == 1 ? QString::number(capitulo)
                                          : QStringLiteral("%1.%2").arg(capitulo).arg(++secao);
        EXPECT_EQ(e.numero, numero) << titulo.toStdString();
        EXPECT_EQ(Simplifica(e.titulo), Simplifica(titulo));
        EXPECT_GE(e.pagina, anterior) << titulo.toStdString();
        anterior = e.pagina;
        ASSERT_GE(e.pagina, 2);
        ASSERT_LE(e.pagina, paginas.size());
        // The heading is on that page, and the page says its number at the foot.
        const QString texto = Simplifica(paginas[e.pagina - 1]);
        EXPECT_TRUE(texto.contains(numero + QLatin1Char(' ') + Simplifica(titulo)))
            << numero.toStdString() << " " << titulo.toStdString() << " na página " << e.pagina;
        EXPECT_TRUE(texto.endsWith(QStringLiteral("Página %1").arg(e.pagina)))
            << texto.right(80).toStdString();
        if (nivel == 1) {
            // A chapter starts its page: nothing of it on the page before.
            EXPECT_FALSE(Simplifica(paginas[e.pagina - 2])
                             .contains(numero + QLatin1Char(' ') + Simplifica(titulo)));
        }
    }

    const auto info = ExecutaProcesso(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(
        info.saida.contains(QRegularExpression(QStringLiteral("Page size: +595.* x 841.*|"
                                                              "Page size: +595 x 842"))))
        << info.saida.toStdString();
    EXPECT_TRUE(info.saida.contains(QStringLiteral("Manual do TAVRO Municipal 2006")));
}

// Every word of every chapter reaches the PDF, in the chapter's order (the PDF adds numbers,
// bullets, legends, headers and footers in between): nothing is lost at a page break.
TEST(Manual, TodoOTextoDosCapitulosChegaAoPdfNaOrdem) {
    const QString fonte = QStringLiteral(TAVRO_FONTE_MANUAL);
    PastaTeste pasta;
    const QString pdf = pasta.caminho(QStringLiteral("manual.pdf"));
    GravaManual(fonte, pdf, QStringLiteral("1"));
    // pdftotext joins a word broken after its hyphen ("cotas-" / "partes" gives "cotaspartes"):
    // words are compared without hyphens.
    const auto palavras = [](const QString& texto) {
        QString t = Simplifica(texto);
        t.remove(QLatin1Char('-'));
        return t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    const QStringList palavrasPdf = palavras(TextoDasPaginas(pdf, false).join(QLatin1Char(' ')));
    qsizetype posicao = 0;
    for (const CapituloManual& c : LeCapitulosManual(fonte)) {
        QTextDocument doc;
        doc.setMarkdown(c.markdown);
        const std::string capitulo = QFileInfo(c.arquivo).fileName().toStdString();
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            QString texto = b.text();
            texto.remove(QChar::ObjectReplacementCharacter);
            // A table's cells come out of the PDF in the order of their lines on the page:
            // there only each word's presence counts.
            const bool tabela = QTextCursor(b).currentTable() != nullptr;
            for (const QString& palavra : palavras(texto)) {
                const qsizetype achada = palavrasPdf.indexOf(palavra, tabela ? 0 : posicao);
                ASSERT_GE(achada, 0)
                    << capitulo << ": \"" << palavra.toStdString() << "\" depois de \""
                    << palavrasPdf.mid(posicao - 8, 8).join(' ').toStdString() << "\"";
                if (!tabela) {
                    posicao = achada + 1;
                }
            }
        }
    }
}

TEST(Manual, FiguraInexistenteRecusaOManualENaoTocaNoArquivoAnterior) {
    PastaTeste pasta;
    pasta.escreve(QStringLiteral("fonte/01-a.md"),
                  "# Capítulo\n\nVeja:\n\n![Legenda](imagens/falta.png)\n");
    const QString pdf = pasta.escreve(QStringLiteral("manual.pdf"), "anterior");
    try {
        GravaManual(pasta.caminho(QStringLiteral("fonte")), pdf, QStringLiteral("1"));
        FAIL();
    } catch (const Excecao& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("01-a.md")));
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("imagens/falta.png")));
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("não existe")));
    }
    EXPECT_EQ(PastaTeste::Le(pdf), QByteArray("anterior"));
}

TEST(Manual, LinhaDeComandoGravaOManualQueOProgramaAbre) {
    PastaTeste pasta;
    const QString cli = QStringLiteral(TAVRO_CLI_BIN);
    const QString pdf = pasta.caminho(QStringLiteral("saida.pdf"));
    const auto r = ExecutaProcesso(cli, {QStringLiteral("manual"), pdf});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("capítulos"))) << r.saida.toStdString();
    const QStringList paginas = TextoDasPaginas(pdf, false);
    ASSERT_GT(paginas.size(), 3);
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Sumário")));

    EXPECT_EQ(ExecutaProcesso(cli, {QStringLiteral("manual")}).codigo, 1);
    EXPECT_EQ(ExecutaProcesso(cli, {QStringLiteral("manual"),
                                    pasta.caminho(QStringLiteral("nao/existe/saida.pdf"))})
                  .codigo,
              2);
    // The build puts the same manual in the program folder, where "Manual de Instruções"
    // looks for it.
    EXPECT_EQ(QFileInfo(QStringLiteral(TAVRO_MANUAL_PDF)).fileName(),
              QStringLiteral("Manual_TAVRO_Municipal_2006.pdf"));
    EXPECT_EQ(TextoDasPaginas(QStringLiteral(TAVRO_MANUAL_PDF), false).size(), paginas.size());
}

}  // namespace
}  // namespace tavro
