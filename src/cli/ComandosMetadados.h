#pragma once

#include "cli/Comando.h"

namespace tavro::cli {

// empacotar FONTE DESTINO: each FONTE/<Package>/ of .tsv tables becomes DESTINO/<Package>.cml;
// xml / tsv: one table from the source form to a data packet and back.
int ExecutaMetadados(const QStringList& args, Contexto& ctx);

}  // namespace tavro::cli
