/*
 * Gives the table of tavro-cli subcommands with their usage text, help summary, allowed argument
 * counts and handler functions. The table is a function-local static vector, built on the first
 * call to Comandos() and then returned by reference on every call. Each handler receives the
 * argument list and a Contexto with the output and error streams, and returns one of the exit
 * codes. The counts include option flags and their values, so the usage text and the two limits
 * must be kept in step when an entry changes.
 */
#include "cli/Comando.h"
#include "cli/ComandosArquivos.h"
#include "cli/ComandosDeclaracao.h"
#include "cli/ComandosManual.h"
#include "cli/ComandosMetadados.h"
#include "cli/ComandosPacote.h"
#include "cli/ComandosRelatorio.h"
#include "cli/ComandosTransmissao.h"
#include "cli/ComandosVerificacao.h"

namespace tavro::cli {

const std::vector<Comando>& Comandos() {
    // A local static is initialized exactly once, even if the first calls come from several
    // threads, so the table is never built twice.
    static const std::vector<Comando> comandos = {
        {"cifrar", "ORIGEM DESTINO", "criptografa um arquivo", 2, 2, ExecutaCifrar},
        {"decifrar", "ORIGEM DESTINO", "descriptografa um arquivo", 2, 2, ExecutaDecifrar},
        {"cifrar-texto", "TEXTO", "criptografa um texto (como a senha do proxy)", 1, 1,
         ExecutaCifrarTexto},
        {"decifrar-texto", "TEXTO", "descriptografa um texto criptografado", 1, 1,
         ExecutaDecifrarTexto},
        {"empacotar", "PACOTE.cml ARQUIVO...",
         "compacta os arquivos e criptografa o resultado no pacote", 2, -1, ExecutaEmpacotar},
        {"desempacotar", "PACOTE.cml PASTA",
         "descriptografa o pacote e extrai seus arquivos na pasta", 2, 2, ExecutaDesempacotar},
        {"metadados",
         "empacotar FONTE DESTINO | xml TABELA.tsv SAIDA.xml | tsv TABELA.xml SAIDA.tsv",
         "empacota a fonte dos metadados em pacotes .cml; converte uma tabela", 3, 3,
         ExecutaMetadados},
        {"converter", "ARQUIVO [SAIDA]",
         "abre uma declaração como o programa e a grava na versão atual (em SAIDA ou no lugar)", 1,
         2, ExecutaConverter},
        {"valores", "ARQUIVO",
         "imprime os valores calculados e a tabela de indicadores da declaração", 1, 1,
         ExecutaValores},
        {"verificar", "ARQUIVO",
         "verifica a declaração com as críticas e imprime o resultado de cada uma (saída 3 com "
         "pendências)",
         1, 1, ExecutaVerificar},
        {"exemplo", "--municipio CODIGO [--instituicoes N] [--preencher] SAIDA",
         "cria uma declaração de exemplo para o município, opcionalmente preenchida", 3, 6,
         ExecutaExemplo},
        {"exportar-csv", "ARQUIVO SAIDA.csv",
         "exporta as planilhas da declaração para um arquivo CSV (Windows-1252)", 2, 2,
         ExecutaExportarCsv},
        {"importar-csv", "ARQUIVO ENTRADA.csv",
         "preenche as planilhas da declaração com o arquivo CSV e grava a declaração", 2, 2,
         ExecutaImportarCsv},
        {"incorporar", "ARQUIVO OUTRO [--partes PARTE,...]",
         "incorpora à declaração partes de outro arquivo do mesmo município (todas, sem "
         "--partes) e a grava;\n      PARTE: receita-direta, despesa-direta, receita-indireta, "
         "despesa-indireta, complementares,\n      demonstrativo, limites",
         2, 4, ExecutaIncorporar},
        {"importar-ops", "ARQUIVO ENTRADA.ops",
         "importa a receita do arquivo do VESKA para a declaração e a grava", 2, 2,
         ExecutaImportarOps},
        {"relatorio",
         "--lista | NOME ARQUIVO [--pasta COD_PAST [--instituicao CODIGO]] "
         "(--pdf SAIDA.pdf | --texto)",
         "lista os relatórios; gera o relatório da declaração em PDF ou como texto", 1, 8,
         ExecutaRelatorio},
        {"checksum", "ARQUIVO", "imprime os dois checksums do arquivo como a transmissão os envia",
         1, 1, ExecutaChecksum},
        {"transmitir", "ARQUIVO --senha SENHA --email EMAIL [--servidor URL] [--aceitar-avisos]",
         "verifica e transmite a declaração ao TAVRO; o proxy vem do Proxy.ini", 1, 8,
         ExecutaTransmitir},
        {"manual", "SAIDA.pdf [--fonte PASTA]",
         "grava o manual do usuário em PDF (os capítulos do programa ou os da PASTA)", 1, 3,
         ExecutaManual},
    };
    // A reference to the static is returned, so callers see the same table for the whole run.
    return comandos;
}

}  // namespace tavro::cli
