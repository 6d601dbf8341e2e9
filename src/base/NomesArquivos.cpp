/*
 * Builds the program's fixed file names from a municipality code, a year, a period or a state
 * abbreviation, with numbers in plain decimal: code 42 gives "M42.xml".
 */
#include "base/NomesArquivos.h"

namespace tavro {

QString NomeArquivoDeclaracao(int codigoMunicipio) {
    return QStringLiteral("M%1.xml").arg(codigoMunicipio);
}

QString NomeArquivoTransmissao(int codigoMunicipio, int ano, int periodo) {
    return QStringLiteral("M%1_%2_%3.cml").arg(codigoMunicipio).arg(ano).arg(periodo);
}

QString NomeArquivoMunicipios(const QString& siglaUF) {
    return QStringLiteral("Municipio") + siglaUF + QStringLiteral(".xml");
}

}  // namespace tavro
