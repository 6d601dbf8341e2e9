#include "cli/SessaoCli.h"

#include "base/InteracaoUsuario.h"
#include "declaration/FluxoDeclaracao.h"
#include "shell/inicio/CarregaMetadados.h"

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

}  // namespace tavro::cli

namespace tavro::cli {

std::unique_ptr<Declaracao> SessaoCli::abreDeclaracao(const QString& caminho) {
    InteracaoConsole naoSalva(InteracaoConsole::Politica::SempreNao);
    DefineInteracao(&naoSalva);
    std::unique_ptr<Declaracao> declaracao;
    AbreDeclaracao(declaracao, metadados, caminho, ambiente.pastaArquivos);
    DefineInteracao(nullptr);
    return declaracao;
}

}  // namespace tavro::cli
