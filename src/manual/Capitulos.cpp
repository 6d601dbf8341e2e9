/*
 * Reads the manual's Markdown chapters from a folder and pulls the headings and picture paths out
 * of their text. LeCapitulosManual lists the *.md files sorted by name and strips the HTML
 * comments from each one. It then takes the first "# " line outside fenced code as the chapter's
 * title. SecoesCapitulo and FigurasCapitulo scan the same fence-filtered lines. An empty folder,
 * an unreadable file and a chapter with no title all raise Excecao, so the caller gets either
 * every chapter or none.
 */
#include "manual/Capitulos.h"

#include "base/Excecao.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace tavro {

namespace {

// The lines of a chapter outside fenced code blocks, where a "#" starts a heading.
QStringList LinhasForaDeCodigo(const QString& markdown) {
    QStringList linhas;
    bool codigo = false;
    // Each line goes through a flag that a fence line flips; the fence lines themselves are never
    // returned, and a fence left open hides every line after it. Example: "a", "```", "# x",
    // "```", "b" gives "a" and "b".
    for (const QString& linha : markdown.split(QLatin1Char('\n'))) {
        if (linha.trimmed().startsWith(QLatin1String("```"))) {
            codigo = !codigo;
        } else if (!codigo) {
            linhas << linha;
        }
    }
    return linhas;
}

// The prefix must start the line exactly: an indented "# T" does not count, and "## S" does not
// match "# " because its second character is '#'. The text after the prefix is trimmed, so "#  T "
// gives "T".
QStringList Titulos(const QString& markdown, const QString& marca) {
    QStringList titulos;
    for (const QString& linha : LinhasForaDeCodigo(markdown)) {
        if (linha.startsWith(marca)) {
            titulos << linha.mid(marca.size()).trimmed();
        }
    }
    return titulos;
}

// The text without its HTML comments: notes for whoever completes a chapter, never for the
// reader (the text layout would print a comment that spans lines).
QString SemComentarios(QString markdown) {
    // The lazy match with DotMatchesEverythingOption ends each comment at its own first "-->",
    // even across lines, so the text between two comments stays. Example: "a<!--x-->b<!--y-->c"
    // becomes "abc".
    static const QRegularExpression comentario(QStringLiteral("<!--.*?-->"),
                                               QRegularExpression::DotMatchesEverythingOption);
    return markdown.remove(comentario);
}

}  // namespace

std::vector<CapituloManual> LeCapitulosManual(const QString& pasta) {
    const QDir dir(pasta);
    // The chapters are read in name order, so the numeric prefixes need the same width: "02-..."
    // comes before "10-...", while "2-..." would come after it.
    const QStringList nomes = dir.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
    if (nomes.isEmpty()) {
        throw Excecao(QStringLiteral("A pasta \"%1\" não contém capítulos do manual (*.md).")
                          .arg(QDir::toNativeSeparators(pasta)));
    }
    std::vector<CapituloManual> capitulos;
    for (const QString& nome : nomes) {
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::ReadOnly)) {
            throw Excecao(QStringLiteral("Não foi possível ler o capítulo \"%1\": %2")
                              .arg(QDir::toNativeSeparators(f.fileName()), f.errorString()));
        }
        // The file is decoded as UTF-8. The title is left empty here and filled in only after the
        // checks below.
        CapituloManual c{f.fileName(), QString(), SemComentarios(QString::fromUtf8(f.readAll()))};
        const QStringList titulos = Titulos(c.markdown, QStringLiteral("# "));
        // A "# " line that holds only spaces trims to an empty title and is rejected like a
        // missing one.
        if (titulos.isEmpty() || titulos.first().isEmpty()) {
            throw Excecao(QStringLiteral("O capítulo \"%1\" não tem título (uma linha \"# "
                                         "Título\").")
                              .arg(QDir::toNativeSeparators(c.arquivo)));
        }
        c.titulo = titulos.first();
        capitulos.push_back(std::move(c));
    }
    return capitulos;
}

QStringList SecoesCapitulo(const QString& markdown) {
    return Titulos(markdown, QStringLiteral("## "));
}

QStringList FigurasCapitulo(const QString& markdown) {
    // Group 1 is the path up to the first space or ")". So ![Tela](imagens/a.png "dica") gives
    // "imagens/a.png", and [^)]* skips the quoted title.
    static const QRegularExpression figura(QStringLiteral(R"(!\[[^\]]*\]\(([^)\s]+)[^)]*\))"));
    QStringList caminhos;
    for (const QString& linha : LinhasForaDeCodigo(markdown)) {
        // globalMatch returns every picture on a line in order. Each line is searched on its own,
        // so a picture written across two lines is not found.
        for (auto it = figura.globalMatch(linha); it.hasNext();) {
            caminhos << it.next().captured(1);
        }
    }
    return caminhos;
}

}  // namespace tavro
