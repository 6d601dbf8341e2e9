// The revenue of the VESKA file (M<code>.ops): the whole flow "Importar dados de receita do
// VESKA" on a declaration of the municipality the seeds name. What it accepts must be a
// declaration that saves and opens again.

#include "ApoioFuzz.h"
#include "DeclaracaoFuzz.h"

#include "declaration/ReceitaVeska.h"

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace tavro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    fuzz::Inicializa();
    // An import that went through changed the declaration: the next input starts afresh.
    static std::unique_ptr<Declaracao> declaracao;
    if (!declaracao) {
        declaracao = fuzz::DeclaracaoFuzz(520110, 0, true);
    }
    fuzz::DefineArquivoEscolhido(fuzz::GravaRascunho(
        QStringLiteral("M520110.ops"),
        QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho))));
    const bool importou = ImportaReceitaVeska(*declaracao);
    fuzz::DefineArquivoEscolhido(QString());
    if (importou) {
        fuzz::ConfereGravaEReabre(*declaracao);
        declaracao.reset();
    }
    return 0;
}
