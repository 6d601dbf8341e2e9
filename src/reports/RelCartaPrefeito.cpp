// The letter to the mayor.

#include "reports/RelCarta.h"

namespace tavro {

// Only the title and the recipient are set here; ModeloCartaExecutivo supplies the year's
// introduction and the 25 % paragraph.
ModeloCarta ModeloCartaPrefeito(int ano, const QString& sitio) {
    return ModeloCartaExecutivo(QStringLiteral("Carta ao Senhor(a) Prefeito(a)"),
                                QStringLiteral("Senhor(a) Prefeito(a),"), ano, sitio);
}

namespace {

// Registered as "carta-prefeito" on the command line and "relCartaPrefeito" in the menu.
const RegistraRelatorio registro(DefinicaoCarta(QStringLiteral("carta-prefeito"),
                                                QStringLiteral("relCartaPrefeito"),
                                                ModeloCartaPrefeito));

}  // namespace

}  // namespace tavro
