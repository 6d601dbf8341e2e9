#pragma once
// What a tavro-cli subcommand that works on declarations needs: the program's folders, a private
// work folder and the packed metadata loaded, as the window program has them. The work folder
// is removed when the session ends.

#include "base/Ambiente.h"
#include "model/Metadados.h"

#include <QString>

#include <memory>

namespace tavro {
class Declaracao;
}

namespace tavro::cli {

class SessaoCli {
public:
    // Raises Excecao (EParadaInicio for the start-up stops) when the metadata cannot be loaded.
    SessaoCli();
    ~SessaoCli();
    SessaoCli(const SessaoCli&) = delete;
    SessaoCli& operator=(const SessaoCli&) = delete;

    // Opens a declaration as the program does, without writing it anywhere: the conversion
    // question is answered No (the caller writes where it is told to). Null when the file was
    // refused (the reason went to standard error).
    std::unique_ptr<Declaracao> abreDeclaracao(const QString& caminho);

    Ambiente ambiente;
    Metadados metadados;
};

}  // namespace tavro::cli
