#pragma once
// The user manual as a PDF: the Markdown chapters of a folder (manual/Capitulos.h) laid out on
// A4 pages with Qt's own text engine. Page 1 is the title page, the table of contents
// ("Sumário") follows with the page of every chapter and section, then the chapters, each
// starting on a new page. Chapters and sections are numbered ("3", "3.2"); every page after the
// title page has its number at the foot, and a chapter's pages carry its title at the top.
// Page numbers are the physical pages of the file, so a reader's "go to page" agrees with them.
//
// Layout rules that make it read like a printed manual: a picture is centred and scaled to the
// text width (never taller than about half a page), its legend ("Figura n: ...") below it and on
// the same page; a heading never ends a page (it moves to the next one with what follows).

#include <QString>

#include <vector>

namespace tavro {

struct EntradaSumario {
    int nivel = 1;   // 1 chapter, 2 section
    QString numero;  // "3", "3.2"
    QString titulo;
    int pagina = 0;  // physical page, counted from 1
};

struct ManualGerado {
    std::vector<EntradaSumario> sumario;
    int paginas = 0;
};

// Lays out the chapters of `pastaFonte` and writes the PDF atomically to `saida` (the previous
// file stays until the new one is complete). `versao` goes onto the title page. Raises Excecao
// when a chapter cannot be read, names a picture that does not exist or cannot be read, or the
// file cannot be written. Needs a QGuiApplication (fonts), not a display.
ManualGerado GravaManual(const QString& pastaFonte, const QString& saida, const QString& versao);

}  // namespace tavro
