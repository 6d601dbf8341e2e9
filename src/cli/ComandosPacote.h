#pragma once
// Subcommands of encrypted files and packages (see their entries in Comandos.cpp).

#include "cli/Comando.h"

namespace tavro::cli {

int ExecutaCifrar(const QStringList& argumentos, Contexto& contexto);
int ExecutaDecifrar(const QStringList& argumentos, Contexto& contexto);
int ExecutaCifrarTexto(const QStringList& argumentos, Contexto& contexto);
int ExecutaDecifrarTexto(const QStringList& argumentos, Contexto& contexto);
// PACOTE ARQUIVO...: the files under their bare names.
int ExecutaEmpacotar(const QStringList& argumentos, Contexto& contexto);
// PACOTE PASTA: lists the extracted files on standard output.
int ExecutaDesempacotar(const QStringList& argumentos, Contexto& contexto);

}  // namespace tavro::cli
