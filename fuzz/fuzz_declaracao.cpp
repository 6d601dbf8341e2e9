// The declaration file, read as the program opens it, on the shipped metadata.

#include "ApoioFuzz.h"
#include "DeclaracaoFuzz.h"

#include "base/Excecao.h"
#include "declaration/ArquivoDeclaracao.h"
#include "declaration/FluxoDeclaracao.h"

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace tavro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    fuzz::Inicializa();
    Metadados& metadados = fuzz::MetadadosFuzz();
    const QString caminho = fuzz::GravaRascunho(
        QStringLiteral("M520870.xml"),
        QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho)));
    std::unique_ptr<Declaracao> declaracao;
    try {
        if (AbreDeclaracao(declaracao, metadados, caminho, fuzz::PastaRascunho())) {
            // What was read must be written back without failing.
            (void)DocumentoDeclaracao(*declaracao);
        }
    } catch (const Excecao&) {
        // Raised only for what the flow does not catch itself; no crash is what is looked for.
    }
    return 0;
}
