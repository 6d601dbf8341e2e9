// The letter to the mayor.

#include "reports/RegistroRelatorios.h"
#include "reports/RelCarta.h"

namespace tavro {

ModeloCarta ModeloCartaPrefeito(int ano, const QString& sitio) {
    ModeloCarta m;
    m.titulo = QStringLiteral("Carta ao Senhor(a) Prefeito(a)");
    m.destinatario = QStringLiteral("Senhor(a) Prefeito(a),");
    m.introducao = IntroducaoExecutivos(ano);
    m.paragrafo25 = true;
    m.fecho = FechoExecutivos(sitio);
    return m;
}

namespace {

const RegistraRelatorio registro(
    {QStringLiteral("carta-prefeito"), QStringLiteral("Carta ao Senhor(a) Prefeito(a)"),
     QStringLiteral("relCartaPrefeito"),
     [](ContextoRelatorio& contexto) { return MontaCarta(contexto, ModeloCartaPrefeito); }});

}  // namespace

}  // namespace tavro
