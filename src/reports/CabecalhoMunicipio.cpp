/*
 * Places a bold caption and a value side by side through Par, whose widths come from the measured
 * text. A caption measuring 80 gets 80/10 + 1.5 = 9.5, a name measuring 120 gets 13, and the next
 * pair may start 27.5 further right.
 */
#include "reports/CabecalhoMunicipio.h"

#include "reports/Fontes.h"

namespace tavro {

namespace {

// Caption and name side by side; returns where the next label may start.
double Par(Banda& banda, double x, double y, const QString& legenda, const QString& nome,
           Fonte fonte) {
    Fonte negrito = fonte;
    negrito.negrito = true;
    const double larguraLegenda = LarguraTexto(legenda, negrito) / 10.0 + 1.5;
    const double larguraNome = LarguraTexto(nome, fonte) / 10.0 + 1;
    banda.rotulo(x, y, larguraLegenda, legenda, negrito);
    banda.rotulo(x + larguraLegenda, y, larguraNome, nome, fonte);
    return x + larguraLegenda + larguraNome + 5;
}

}  // namespace

void RotulosMunicipio(Banda& banda, double x, double y, const QString& uf, const QString& municipio,
                      Fonte fonte, double entreLinhas) {
    const double depoisUF = Par(banda, x, y, QStringLiteral("UF:"), uf, fonte);
    // The UF pair is already placed, so only the municipality pair is skipped.
    if (municipio.isEmpty()) {
        return;
    }
    // A positive gap puts the second pair under the first at the same x; otherwise it goes to the
    // right of the UF pair.
    if (entreLinhas > 0) {
        Par(banda, x, y + entreLinhas, QStringLiteral("Município:"), municipio, fonte);
    } else {
        Par(banda, depoisUF, y, QStringLiteral("Município:"), municipio, fonte);
    }
}

}  // namespace tavro
