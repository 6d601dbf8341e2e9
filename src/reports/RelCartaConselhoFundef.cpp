// The letter to the president of the FUNDEF monitoring and social control council.

#include "reports/RelCarta.h"

namespace tavro {

// The year is ignored because ModeloCartaConselho takes none; the parameter is there so the
// function matches FabricaModeloCarta like the executives' models.
ModeloCarta ModeloCartaConselhoFundef(int /*ano*/, const QString& sitio) {
    // This introduction writes "TAVRO - TAVRO" with a space and speaks of the FUNDEF funds
    // received, so it differs from the education council's text.
    return ModeloCartaConselho(
        QStringLiteral("Carta ao Conselho de Acompanhamento e Controle Social do FUNDEF"),
        QStringLiteral(
            "Senhor(a) Presidente do Conselho de Acompanhamento e Controle Social do FUNDEF,"),
        QStringLiteral(
            "Estamos enviando a V.Sa. alguns indicadores sobre receitas totais e gastos com "
            "educação gerados a partir das informações fornecidas pelo município para o Sistema "
            "TAVRO - TAVRO. Acreditamos que esses dados sejam de grande relevância para subsidiar "
            "e apoiar este Conselho no cumprimento das suas atribuições de acompanhar e fiscalizar "
            "a correta aplicação dos recursos recebidos pelo Município do FUNDEF. Servem, também, "
            "para subsidiar sua participação na formulação e avaliação das políticas locais."),
        sitio);
}

namespace {

// Registered during static initialization as "carta-conselho-fundef" for tavro-cli and
// "relCartaConselhoFundef" for the menu.
const RegistraRelatorio registro(DefinicaoCarta(QStringLiteral("carta-conselho-fundef"),
                                                QStringLiteral("relCartaConselhoFundef"),
                                                ModeloCartaConselhoFundef));

}  // namespace

}  // namespace tavro
