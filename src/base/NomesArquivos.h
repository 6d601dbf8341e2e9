#pragma once
// Fixed file names of the program (compared case-insensitively on the user's platform).

#include <QString>

namespace tavro {

// "M" + municipality code + ".xml": the declaration file.
QString NomeArquivoDeclaracao(int codigoMunicipio);
// "M" + code + "_" + year + "_" + period + ".cml": the transmission file.
QString NomeArquivoTransmissao(int codigoMunicipio, int ano, int periodo);
// "Municipio" + state abbreviation + ".xml": the municipality table of one state.
QString NomeArquivoMunicipios(const QString& siglaUF);

}  // namespace tavro
