// The letter to the municipal education secretary.

#include "reports/RegistroRelatorios.h"
#include "reports/RelCarta.h"

namespace tavro {

ModeloCarta ModeloCartaSecretario(int ano, const QString& sitio) {
    ModeloCarta m;
    m.titulo = QStringLiteral("Carta ao Senhor(a) Secretário(a) Municipal de Educação");
    m.destinatario = QStringLiteral("Senhor(a) Secretário(a) Municipal de Educação,");
    m.introducao = IntroducaoExecutivos(ano);
    m.paragrafo25 = true;
    m.fecho = FechoExecutivos(sitio);
    return m;
}

namespace {

const RegistraRelatorio registro(
    {QStringLiteral("carta-secretario"),
     QStringLiteral("Carta ao Senhor(a) Secretário(a) Municipal de Educação"),
     QStringLiteral("relCartaSecretario"),
     [](ContextoRelatorio& contexto) { return MontaCarta(contexto, ModeloCartaSecretario); }});

}  // namespace

}  // namespace tavro
