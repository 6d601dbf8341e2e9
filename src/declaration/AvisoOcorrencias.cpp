/*
 * Writes the reading occurrences to the log under the file's full path, then shows the user a
 * notice that names only the file.
 */
#include "declaration/AvisoOcorrencias.h"

#include "base/InteracaoUsuario.h"

#include <QFileInfo>

namespace tavro {

void AvisaOcorrencias(const OcorrenciasLeitura& ocorrencias, const QString& caminho) {
    if (ocorrencias.vazia()) {
        return;
    }
    ocorrencias.gravaLog(caminho);
    Interacao().aviso(ocorrencias.aviso(QFileInfo(caminho).fileName()));
}

}  // namespace tavro
