#pragma once
// Subcommands of the transmission (see their entries in Comandos.cpp).

#include "base/Ambiente.h"
#include "base/Servico.h"
#include "cli/Comando.h"

#include <functional>

namespace tavro {
class Declaracao;
class Verificacao;
}  // namespace tavro

namespace tavro::cli {

// checksum ARQUIVO: "<checksum x> <checksum y>" as the upload sends them.
int ExecutaChecksum(const QStringList& argumentos, Contexto& contexto);

struct OpcoesTransmitir {
    QString arquivo;
    QString senha;
    QString email;
    QString servidor;  // empty: the endpoint of tavro.ini
    bool aceitaAvisos = false;
};

// transmitir ARQUIVO --senha SENHA --email EMAIL [--servidor URL] [--aceitar-avisos]: opens the
// declaration with the program folder's inhibited critiques, as the window does, and runs the
// window's transmission (TransmiteDeclaracao).
int ExecutaTransmitir(const QStringList& argumentos, Contexto& contexto);

// The transmission flow of "Transmitir dados" on an open declaration: the verification with Yes to
// the totals confirmation and, only with --aceitar-avisos, to the warnings question; then the
// transmission file next to the declaration, the proxy of Proxy.ini and the two requests to URL or
// the configured endpoint, printing "Protocolo: N". Exit 0 when transmitted; 3 when the
// verification stops it (its lines printed as verificar prints them); 2 for any failure (a refusal
// printed as the service's text and "(Código: N)"; a declaration of another version must be
// converted first); other failures raise. `preparaVerificacao` lets a test replace rule groups.
int TransmiteDeclaracao(Declaracao& declaracao, const Ambiente& ambiente,
                        const ConfiguracaoServico& servico, const OpcoesTransmitir& opcoes,
                        Contexto& contexto,
                        const std::function<void(Verificacao&)>& preparaVerificacao = {});

}  // namespace tavro::cli
