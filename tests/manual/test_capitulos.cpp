// The manual's source as the layout reads it, and the manual's own chapters: every picture a
// chapter shows is in the repository, and every picture there is shown somewhere.

#include "manual/Capitulos.h"

#include "base/Excecao.h"
#include "support/PastaTeste.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

using tavro::teste::PastaTeste;

namespace tavro {
namespace {

TEST(CapitulosManual, LidosNaOrdemDosNomesComTitulosSecoesEFiguras) {
    PastaTeste pasta;
    // The file named 02 is written first, so the order asserted below comes from the file names. A
    // heading and a picture inside the fenced block must be ignored, and a title attribute after a
    // picture path must not become part of that path.
    pasta.escreve(QStringLiteral("02-segundo.md"),
                  "# Segundo\n\nTexto.\n\n## Parte A\n\n```sh\n## não é seção\n![x](nao.png)\n"
                  "```\n\n## Parte B\n\n![Uma figura](imagens/a.png) e ![](imagens/b.png "
                  "\"título\")\n");
    // The trailing spaces of this title are trimmed. The HTML comment hides a section and a
    // picture and is removed from the markdown, while the text after it stays.
    pasta.escreve(QStringLiteral("01-primeiro.md"),
                  "# Primeiro  \n\nSem seções.\n\n<!--\n  A completar:\n## Seção futura\n"
                  "![](imagens/futura.png)\n-->\nFim.\n");
    // A file that is not .md is not read as a chapter, so only two chapters result.
    pasta.escreve(QStringLiteral("leia-me.txt"), "não é capítulo");

    const std::vector<CapituloManual> c = LeCapitulosManual(pasta.caminho());
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].titulo, QStringLiteral("Primeiro"));
    EXPECT_EQ(c[1].titulo, QStringLiteral("Segundo"));
    EXPECT_TRUE(SecoesCapitulo(c[0].markdown).isEmpty());
    EXPECT_TRUE(FigurasCapitulo(c[0].markdown).isEmpty());
    EXPECT_FALSE(c[0].markdown.contains(QStringLiteral("completar")));
    EXPECT_TRUE(c[0].markdown.contains(QStringLiteral("Fim.")));
    EXPECT_EQ(SecoesCapitulo(c[1].markdown),
              (QStringList{QStringLiteral("Parte A"), QStringLiteral("Parte B")}));
    EXPECT_EQ(FigurasCapitulo(c[1].markdown),
              (QStringList{QStringLiteral("imagens/a.png"), QStringLiteral("imagens/b.png")}));
}

TEST(CapitulosManual, PastaSemCapitulosOuCapituloSemTituloRecusados) {
    struct Caso {
        const char* arquivo;
        QByteArray conteudo;
        const char* mensagem;
    };
    // The cases are an empty folder, text before any title, a hash with no space after it, and a
    // title found only inside a fenced block.
    const Caso casos[] = {
        {nullptr, {}, "não contém capítulos"},
        {"01-a.md", "Texto sem título.\n\n## Seção\n", "não tem título"},
        {"01-a.md", "#Título colado\n", "não tem título"},
        {"01-a.md", "```\n# Dentro do código\n```\n", "não tem título"},
    };
    for (const Caso& caso : casos) {
        // Each case gets a fresh folder, so files from one case never reach the next.
        PastaTeste pasta;
        if (caso.arquivo != nullptr) {
            pasta.escreve(QString::fromUtf8(caso.arquivo), caso.conteudo);
        }
        try {
            LeCapitulosManual(pasta.caminho());
            // Reached only if reading did not throw, which makes the case fail with its content.
            ADD_FAILURE() << caso.conteudo.toStdString();
        } catch (const Excecao& e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(caso.mensagem)))
                << e.mensagem().toStdString();
        }
    }
}

TEST(CapitulosManual, CadaFiguraCitadaExisteECadaFiguraECitada) {
    const QString fonte = QStringLiteral(TAVRO_FONTE_MANUAL);
    QSet<QString> citadas;
    for (const CapituloManual& c : LeCapitulosManual(fonte)) {
        for (const QString& figura : FigurasCapitulo(c.markdown)) {
            EXPECT_TRUE(QFileInfo(QDir(fonte).filePath(figura)).isFile())
                << QFileInfo(c.arquivo).fileName().toStdString() << ": " << figura.toStdString();
            citadas.insert(figura);
        }
    }
    // The title page shows the main window without a chapter naming it.
    citadas.insert(QStringLiteral("imagens/capa.png"));
    qint64 total = 0;
    for (QDirIterator it(QDir(fonte).filePath(QStringLiteral("imagens")), {QStringLiteral("*")},
                         QDir::Files);
         it.hasNext();) {
        const QString caminho = it.next();
        EXPECT_TRUE(citadas.contains(QStringLiteral("imagens/") + it.fileName()))
            << "figura sem capítulo: " << caminho.toStdString();
        // The size of every file under imagens is summed against the 4 MiB limit checked after the
        // loop.
        total += QFileInfo(caminho).size();
    }
    // The pictures travel in the repository and inside tavro-cli.
    EXPECT_LT(total, 4 * 1024 * 1024);
}

}  // namespace
}  // namespace tavro
