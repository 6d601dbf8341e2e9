#pragma once

#include <QTextStream>

namespace tavro {
class TValoresCalculados;
}

namespace tavro::cli {

// Every calculated value as "Nome=valor" (catalogue name, shortest full-precision text with "."
// as decimal separator), one per line in catalogue order; then the 42 places of the indicator
// table as "Indicador[n] codigo=valor" (an empty place has no code and the value 0). Returns the
// exit code (0).
int ImprimeValores(TValoresCalculados& valores, QTextStream& saida);

}  // namespace tavro::cli
