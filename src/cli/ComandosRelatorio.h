#pragma once

#include "cli/Comando.h"

namespace tavro::cli {

// relatorio --lista: the names of the reports, one per line with its description.
// relatorio NOME ARQUIVO (--pdf SAIDA.pdf | --texto): runs the named report over the
// declaration file and writes it as a PDF, or prints its page model as text.
int ExecutaRelatorio(const QStringList& args, Contexto& ctx);

}  // namespace tavro::cli
