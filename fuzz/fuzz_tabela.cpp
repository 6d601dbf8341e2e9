// The metadata tables: the data packets the service ships, and their readable source form.

#include "ApoioFuzz.h"

#include "base/Excecao.h"
#include "model/TabelaDados.h"
#include "model/TabelaTexto.h"

#include <cstddef>
#include <cstdint>

using namespace tavro;

namespace {

// Reads every value of every row the way the program does, so out-of-range ones surface.
void Percorre(const TabelaDados& t) {
    for (int l = 0; l < t.linhas(); ++l) {
        for (int c = 0; c < static_cast<int>(t.campos().size()); ++c) {
            (void)t.texto(l, c);
            (void)t.decimal(l, c);
            (void)t.inteiro(l, c);
            try {
                (void)t.inteiroEntre(l, c);
            } catch (const Excecao&) {
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    fuzz::Inicializa();
    const QByteArray conteudo(reinterpret_cast<const char*>(dados),
                              static_cast<qsizetype>(tamanho));
    try {
        Percorre(TabelaDados::Le(conteudo, QStringLiteral("fuzz.xml")));
    } catch (const Excecao&) {
    }
    try {
        const TabelaDados t = LeTabelaTexto(conteudo, QStringLiteral("fuzz.tsv"));
        Percorre(t);
        // What the packer writes from it must read back.
        Percorre(TabelaDados::Le(t.escreve(), QStringLiteral("fuzz.xml")));
    } catch (const Excecao&) {
    }
    return 0;
}
