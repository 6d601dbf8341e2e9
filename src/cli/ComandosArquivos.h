#pragma once
// The file operations on a declaration: CSV export and import, incorporation of another
// declaration file, and the revenue import from the other system's file. Each opens the
// declaration as the program does; those that change it write it back in place, atomically.
// What a read rounded or dropped goes to standard error; a refused file ends with exit code 2
// and the declaration file untouched.

#include "cli/Comando.h"

namespace tavro::cli {

// exportar-csv ARQUIVO SAIDA.csv: the whole tree.
int ExecutaExportarCsv(const QStringList& args, Contexto& ctx);
// importar-csv ARQUIVO ENTRADA.csv: every data-entry spreadsheet ("Todos os dados").
int ExecutaImportarCsv(const QStringList& args, Contexto& ctx);
// incorporar ARQUIVO OUTRO [--partes receita-direta,despesa-direta,receita-indireta,
// despesa-indireta,complementares,demonstrativo,limites]: the parts of OUTRO (all by default);
// institutions the declaration lacks are created.
int ExecutaIncorporar(const QStringList& args, Contexto& ctx);
// importar-ops ARQUIVO ENTRADA.ops: the revenue of the other system's file.
int ExecutaImportarOps(const QStringList& args, Contexto& ctx);

}  // namespace tavro::cli
