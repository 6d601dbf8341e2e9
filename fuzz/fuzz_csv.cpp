// The CSV import ("Importar dados de arquivo CSV"): the whole flow on a declaration with
// indirect institutions, from the file's bytes to the filled spreadsheets. What it accepts must
// be a declaration that saves and opens again.

#include "ApoioFuzz.h"
#include "DeclaracaoFuzz.h"

#include "base/Excecao.h"
#include "declaration/ArquivoEntrada.h"
#include "declaration/ImportacaoCsv.h"
#include "model/Arvore.h"

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace tavro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    fuzz::Inicializa();
    // An import that went through changed the declaration: the next input starts afresh.
    static std::unique_ptr<Declaracao> declaracao;
    if (!declaracao) {
        declaracao = fuzz::DeclaracaoFuzz(520110, 1, false);
    }
    const QString arquivo = fuzz::GravaRascunho(
        QStringLiteral("M520110.csv"),
        QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho)));

    // The check alone on a part of the tree (the node picked by the input's size): it must
    // accept or refuse, and change nothing either way.
    try {
        const int nodos = declaracao->arvore().quantidade();
        (void)LeImportacaoCsv(*declaracao, LeArquivoEntrada(arquivo),
                              static_cast<int>(tamanho % static_cast<std::size_t>(nodos)));
    } catch (const Excecao&) {
    }

    fuzz::DefineArquivoEscolhido(arquivo);
    const bool importou =
        ImportaCSV(*declaracao, 0, [](const QString&) { return EscopoArvore::Tudo; });
    fuzz::DefineArquivoEscolhido(QString());
    if (importou) {
        fuzz::ConfereGravaEReabre(*declaracao);
        declaracao.reset();
    }
    return 0;
}
