#include "cli/Comando.h"
#include "cli/ComandosPacote.h"

namespace tavro::cli {

const std::vector<Comando>& Comandos() {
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
    };
    return comandos;
}

}  // namespace tavro::cli
