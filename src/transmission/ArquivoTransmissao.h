#pragma once
// The transmission file: the declaration file zipped under its bare name and the archive
// encrypted, written next to the declaration as "M" + code + "_" + year + "_" + period +
// ".cml". The intermediate archive (the same name with ".zip") is removed in every case, and
// an older transmission file is removed before the new one is made, so a failure never leaves
// an old file to be sent in its place.

#include <QString>

namespace tavro {

// Builds the file and returns its path. A zip or encryption failure is logged with its details
// and raised as Excecao with the general message (naming the service's site); other failures
// pass unchanged.
QString PreparaArquivoTransmissao(const QString& arquivoDeclaracao, int codigoMunicipio, int ano,
                                  int periodo);

// "Não foi possível gravar o arquivo para transmissão. ..." with the service's site.
QString MensagemErroArquivoTransmissao();

}  // namespace tavro
