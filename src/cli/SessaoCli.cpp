/*
 * Prepares the environment and loads metadata when a session is built, and ends the environment
 * when it is destroyed. abreDeclaracao opens a file on that metadata and files folder, answering
 * No to any question asked while opening.
 */
#include "cli/SessaoCli.h"

#include "base/InteracaoUsuario.h"
#include "declaration/FluxoDeclaracao.h"
#include "shell/inicio/CarregaMetadados.h"

#include <QFileInfo>

namespace tavro::cli {

SessaoCli::SessaoCli() : ambiente(PreparaAmbiente({})) {
    try {
        CarregaMetadados(ambiente, metadados);
    } catch (...) {
        EncerraAmbiente(ambiente);
        throw;
    }
}

SessaoCli::~SessaoCli() {
    EncerraAmbiente(ambiente);
}

std::unique_ptr<Declaracao> SessaoCli::abreDeclaracao(const QString& caminho) {
    // Any question during the opening is answered No; the previous interaction is restored on both
    // exits, and the result may be null.
    InteracaoConsole naoSalva(InteracaoConsole::Politica::SempreNao);
    InteracaoUsuario& anterior = Interacao();
    DefineInteracao(&naoSalva);
    std::unique_ptr<Declaracao> declaracao;
    try {
        AbreDeclaracao(declaracao, metadados, QFileInfo(caminho).absoluteFilePath(),
                       ambiente.pastaArquivos);
    } catch (...) {
        DefineInteracao(&anterior);
        throw;
    }
    DefineInteracao(&anterior);
    return declaracao;
}

}  // namespace tavro::cli
