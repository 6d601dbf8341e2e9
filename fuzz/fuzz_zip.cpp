// Zip packages: names, sizes and data of every entry come from outside.

#include "ApoioFuzz.h"

#include "base/Arquivos.h"
#include "base/Excecao.h"
#include "transmission/Zip.h"

#include <QDir>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>

using namespace tavro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    fuzz::Inicializa();
    const QString zip = fuzz::GravaRascunho(
        QStringLiteral("entrada.zip"),
        QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho)));
    const QString destino = fuzz::PastaRascunho() + QStringLiteral("destino/");
    QStringList extraidos;
    try {
        // A small ceiling: an input that declares more must be refused, not written.
        ExtraiArquivos(zip, destino, &extraidos, 4 << 20);
    } catch (const Excecao&) {
    }
    // Whatever happened, nothing may have landed outside the target folder.
    const QStringList fora = QDir(fuzz::PastaRascunho())
                                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& nome : fora) {
        if (nome != QLatin1String("entrada.zip") && nome != QLatin1String("destino") &&
            nome != QLatin1String("log.csv")) {
            __builtin_trap();
        }
    }
    ApagaDiretorio(destino);
    return 0;
}
