#pragma once

#include "cli/Comando.h"

namespace tavro::cli {

// "manual SAIDA.pdf [--fonte PASTA]": writes the user manual as a PDF, from the chapters and
// pictures built into the program or from the folder PASTA.
int ExecutaManual(const QStringList& argumentos, Contexto& contexto);

}  // namespace tavro::cli
