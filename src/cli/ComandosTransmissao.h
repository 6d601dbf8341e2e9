#pragma once
// Subcommands of the transmission (see their entries in Comandos.cpp).

#include "cli/Comando.h"

namespace tavro::cli {

// checksum ARQUIVO: "<checksum x> <checksum y>" as the upload sends them.
int ExecutaChecksum(const QStringList& argumentos, Contexto& contexto);

// transmitir ARQUIVO --senha SENHA --email EMAIL [--servidor URL] [--aceitar-avisos]: builds the
// transmission file next to the declaration, takes the proxy from Proxy.ini and makes the two
// requests to URL or the configured endpoint; prints "Protocolo: N". A failure prints its
// message (a refusal as the service's text and "(Código: N)") and exits with 2.
int ExecutaTransmitir(const QStringList& argumentos, Contexto& contexto);

}  // namespace tavro::cli
