#pragma once
// Start-up step that turns the base year's encrypted metadata packages into bound tables:
// every package is decrypted into the run's work folder and its contents listed, the tables the
// program cannot run without are checked, the tables are bound, the metadata year is checked
// against the year this build serves, and the current year and period are read.
//
// Only the tables needed at once (UF, ME_Item, Periodo, Parametro) are parsed here; the others
// are parsed the first time they are used and kept for the rest of the run. A package is
// unzipped when one of its tables is first opened (PacotesPendentes.h): the municipality
// tables wait until a municipality is chosen or a declaration opened.

#include "base/Ambiente.h"
#include "model/Metadados.h"

#include <QString>
#include <QStringList>

namespace tavro {

// The tables that must be in the work folder after unpacking, in the order they are checked.
const QStringList& TabelasRequeridas();

// Raises EParadaInicio (log line + box text) for each stop; other exceptions are unexpected.
void CarregaMetadados(const Ambiente& ambiente, Metadados& metadados);

}  // namespace tavro
