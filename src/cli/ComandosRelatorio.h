#pragma once

#include "cli/Comando.h"

namespace tavro::cli {

// relatorio --lista: the names of the reports, one per line with its description.
// relatorio NOME ARQUIVO [--pasta COD_PAST [--instituicao CODIGO]] (--pdf SAIDA.pdf | --texto):
// runs the named report over the declaration file and writes it as a PDF, or prints its page
// model as text. --pasta chooses the folder of the report "planilha" (with --instituicao, the
// folder of that institution's branch).
int ExecutaRelatorio(const QStringList& args, Contexto& ctx);

}  // namespace tavro::cli
