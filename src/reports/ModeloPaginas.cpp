/*
 * Converts millimetres into the model's whole tenths and turns a page model into its text form.
 * TextoModelo walks the pages and their items in drawing order and writes one line per item. Each
 * line starts with the page number and the item's x and y. Descricao then adds the part that
 * depends on the item's kind.
 */
#include "reports/ModeloPaginas.h"

#include <cmath>

namespace tavro {

Decimos EmDecimos(double milimetros) {
    // Rounds to the nearest tenth, with halves going away from zero: 0.25 mm is 2.5 tenths, which
    // gives 3.
    return static_cast<Decimos>(std::lround(milimetros * 10.0));
}

namespace {

QString Descricao(const ItemPagina& item) {
    const auto n = [](Decimos d) { return QString::number(d); };
    switch (item.tipo) {
        case ItemPagina::Tipo::Texto:
            // Only the weight shows in the text form. The point size and colour do not, so
            // changing either leaves the golden text unchanged.
            return (item.fonte.negrito ? QStringLiteral("negrito ") : QStringLiteral("texto ")) +
                   item.texto;
        case ItemPagina::Tipo::Linha:
            return QStringLiteral("linha ") + n(item.largura) + QLatin1Char(' ') + n(item.altura);
        case ItemPagina::Tipo::Retangulo:
            // An invalid QColor in preenchimento marks an unfilled rectangle.
            return (item.preenchimento.isValid() ? QStringLiteral("retangulo-cheio ")
                                                 : QStringLiteral("retangulo ")) +
                   n(item.largura) + QLatin1Char(' ') + n(item.altura);
        case ItemPagina::Tipo::Imagem:
            // An item with no image still prints its kind, followed by an empty name, so two
            // spaces come before the width.
            return QStringLiteral("imagem ") + (item.imagem ? item.imagem->nome : QString()) +
                   QLatin1Char(' ') + n(item.largura) + QLatin1Char(' ') + n(item.altura);
    }
    // Reached only for a tipo value outside the four enumerators; such an item prints with an
    // empty description.
    return QString();
}

}  // namespace

QString TextoModelo(const ModeloPaginas& modelo) {
    QString texto;
    for (const PaginaRelatorio& pagina : modelo.paginas) {
        for (const ItemPagina& item : pagina.itens) {
            texto += QString::number(pagina.numero) + QLatin1Char(' ') + QString::number(item.x) +
                     QLatin1Char(' ') + QString::number(item.y) + QLatin1Char(' ') +
                     Descricao(item) + QLatin1Char('\n');
        }
    }
    return texto;
}

}  // namespace tavro
