#pragma once
// The user manual's source: a folder of Markdown chapters, one file per chapter named
// "NN-nome.md" and read in the order of their names, with the pictures they show beside them.
// A chapter opens with its title on a line "# Título"; its sections are the lines "## Seção".
// Pictures are written ![Legenda](imagens/arquivo.png), relative to the folder. HTML comments
// (<!-- ... -->) are notes for the writers: they are dropped when a chapter is read.
//
// Plain text work (Qt Core): what the layout and the tests both need to know of the source.

#include <QString>
#include <QStringList>

#include <vector>

namespace tavro {

struct CapituloManual {
    QString arquivo;   // path of the .md file
    QString titulo;    // the text after "# " on its first heading line
    QString markdown;  // the whole text, without HTML comments
};

// The chapters of `pasta` in reading order. Raises Excecao when the folder holds none, a file
// cannot be read or a chapter has no "# " title.
std::vector<CapituloManual> LeCapitulosManual(const QString& pasta);

// The section titles ("## ") of a chapter, in order; fenced code is not looked into.
QStringList SecoesCapitulo(const QString& markdown);

// The picture paths a chapter names (![...](caminho)), in order, as written.
QStringList FigurasCapitulo(const QString& markdown);

}  // namespace tavro
