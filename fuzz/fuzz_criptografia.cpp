// Encrypted files (packages, transmission files) and encrypted texts (the proxy password).

#include "ApoioFuzz.h"

#include "base/Excecao.h"
#include "transmission/Criptografia.h"

#include <QFile>

#include <cstddef>
#include <cstdint>

using namespace tavro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    fuzz::Inicializa();
    const QByteArray conteudo(reinterpret_cast<const char*>(dados),
                              static_cast<qsizetype>(tamanho));
    // The bytes are tried first as an encrypted text, read as Latin-1 so that each byte becomes
    // one character. A refusal raises Excecao and is ignored.
    try {
        (void)DescriptografaTexto(QString::fromLatin1(conteudo));
    } catch (const Excecao&) {
    }
    const QString origem = fuzz::GravaRascunho(QStringLiteral("entrada.cml"), conteudo);
    const QString destino = fuzz::PastaRascunho() + QStringLiteral("saida.zip");
    try {
        DescriptografaArquivo(origem, destino);
    } catch (const Excecao&) {
    }
    // Removes any partial output so that the next input never finds a leftover destination file.
    QFile::remove(destino);
    return 0;
}
