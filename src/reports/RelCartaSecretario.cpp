// The letter to the municipal education secretary.

#include "reports/RelCarta.h"

namespace tavro {

// Same executive shape as the mayor's letter; only the title and the recipient's salutation
// differ.
ModeloCarta ModeloCartaSecretario(int ano, const QString& sitio) {
    return ModeloCartaExecutivo(
        QStringLiteral("Carta ao Senhor(a) Secretário(a) Municipal de Educação"),
        QStringLiteral("Senhor(a) Secretário(a) Municipal de Educação,"), ano, sitio);
}

namespace {

// Registered as "carta-secretario" for tavro-cli and as the menu action "relCartaSecretario".
const RegistraRelatorio registro(DefinicaoCarta(QStringLiteral("carta-secretario"),
                                                QStringLiteral("relCartaSecretario"),
                                                ModeloCartaSecretario));

}  // namespace

}  // namespace tavro
