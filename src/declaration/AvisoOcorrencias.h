#pragma once
// The one notice after reading outside data into the declaration (a declaration file to
// incorporate, a CSV file, the other system's revenue file): what was rounded or dropped goes to
// the event log, every place, and to the user, the counts and the first places.

#include "model/OcorrenciasLeitura.h"

#include <QString>

namespace tavro {

// Nothing when `ocorrencias` is empty; `caminho` is the file read.
void AvisaOcorrencias(const OcorrenciasLeitura& ocorrencias, const QString& caminho);

}  // namespace tavro
