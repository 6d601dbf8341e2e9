// The letter to the president of the municipal education council.

#include "reports/RelCarta.h"

namespace tavro {

ModeloCarta ModeloCartaConselhoEducacao(int /*ano*/, const QString& sitio) {
    // "TAVRO- TAVRO" (no space before the dash) is how this letter has always read.
    return ModeloCartaConselho(
        QStringLiteral("Carta ao Conselho Municipal de Educação"),
        QStringLiteral("Senhor(a) Presidente do Conselho Municipal de Educação,"),
        QStringLiteral(
            "Estamos enviando a V.Sa. alguns indicadores sobre receitas totais e gastos com "
            "educação gerados a partir das informações fornecidas pelo município para o Sistema "
            "TAVRO- TAVRO. Acreditamos que estes dados sejam de grande relevância para subsidiar "
            "e apoiar este Conselho no cumprimento das suas atribuições de acompanhar e fiscalizar "
            "a arrecadação e as correspondentes despesas do Município em educação. Servem, "
            "também, para subsidiar sua participação na formulação e avaliação das políticas "
            "locais."),
        sitio);
}

namespace {

const RegistraRelatorio registro(DefinicaoCarta(QStringLiteral("carta-conselho-educacao"),
                                                QStringLiteral("relCartaConselhoMunicipal"),
                                                ModeloCartaConselhoEducacao));

}  // namespace

}  // namespace tavro
