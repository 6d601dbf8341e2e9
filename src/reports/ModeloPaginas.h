#pragma once
// The page model: what running a report produces. A list of pages, each a list of items at
// fixed positions, in the order they are drawn. The one renderer (Desenho.h) draws it the same
// on the screen, on a printer and into a PDF; the text form (TextoModelo) is what golden tests
// and `tavro-cli relatorio --texto` compare.
//
// Positions and sizes are whole tenths of a millimetre from the page's top-left corner, so the
// model is exact and its text form stable. A text item is one line of text already placed: its
// x is where the text starts (alignment and word wrap were resolved by the layout), its width
// the text's measured advance.

#include <QColor>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

namespace tavro {

// Tenths of a millimetre.
using Decimos = int;
Decimos EmDecimos(double milimetros);

enum class Orientacao { Retrato, Paisagem };

// The report's one typeface is DejaVu Sans (embedded in PDFs); only size and weight vary.
struct Fonte {
    double pontos = 9;
    bool negrito = false;
    friend bool operator==(const Fonte&, const Fonte&) = default;
};

// A picture shared by every page that shows it (and written once into a PDF).
struct Imagem {
    QString nome;  // what the text form prints
    QImage raster;
};
using ImagemCompartilhada = std::shared_ptr<const Imagem>;

struct ItemPagina {
    enum class Tipo { Texto, Linha, Retangulo, Imagem };
    Tipo tipo = Tipo::Texto;
    Decimos x = 0;
    Decimos y = 0;
    // Texto: measured advance and line height; Retangulo and Imagem: the box; Linha: the end
    // point relative to (x, y).
    Decimos largura = 0;
    Decimos altura = 0;
    QString texto;
    Fonte fonte;
    QColor cor = Qt::black;
    QColor preenchimento;   // Retangulo: invalid means not filled
    bool contorno = true;   // Retangulo: draw its outline
    Decimos espessura = 2;  // Linha and Retangulo outline
    ImagemCompartilhada imagem;
};

struct PaginaRelatorio {
    int numero = 0;  // 1-based
    std::vector<ItemPagina> itens;
};

struct ModeloPaginas {
    QString titulo;
    Orientacao orientacao = Orientacao::Retrato;
    Decimos larguraPagina = 2100;
    Decimos alturaPagina = 2970;
    std::vector<PaginaRelatorio> paginas;
};

// One line per item: page, x and y in tenths of a millimetre, kind, and what it shows:
//   "1 100 120 texto Relatório de Críticas"   (kind "negrito" for bold text)
//   "1 100 300 linha 1900 0"                  (the line's extent: dx dy)
//   "1 100 300 retangulo 1900 50"             ("retangulo-cheio" when filled)
//   "1 100 100 imagem logo 300 150"           (name, width, height)
QString TextoModelo(const ModeloPaginas& modelo);

}  // namespace tavro
