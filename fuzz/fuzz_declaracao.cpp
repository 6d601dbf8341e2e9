// The declaration file, read as the program opens it, on the shipped metadata.

#include "ApoioFuzz.h"

#include "base/Ambiente.h"
#include "base/Excecao.h"
#include "declaration/ArquivoDeclaracao.h"
#include "declaration/FluxoDeclaracao.h"
#include "shell/inicio/CarregaMetadados.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace tavro;

namespace {

// The packed metadata of the build (or of TAVRO_FUZZ_METADADOS), unpacked once.
Metadados& MetadadosFuzz() {
    static Metadados metadados;
    static bool carregados = false;
    if (!carregados) {
        carregados = true;
        const QByteArray pasta = qgetenv("TAVRO_FUZZ_METADADOS");
        const QString origem =
            pasta.isEmpty() ? QStringLiteral(TAVRO_PASTA_METADADOS) : QString::fromLocal8Bit(pasta);
        const QString home = fuzz::PastaRascunho() + QStringLiteral("home/");
        QDir().mkpath(home + QStringLiteral("Metadados_Mun_2006"));
        for (const QString& cml : QDir(origem).entryList({QStringLiteral("*.cml")}, QDir::Files)) {
            QFile::copy(origem + QLatin1Char('/') + cml,
                        home + QStringLiteral("Metadados_Mun_2006/") + cml);
        }
        qputenv("TAVRO_HOME", QFile::encodeName(home));
        static Ambiente ambiente = PreparaAmbiente({});
        std::atexit([] { EncerraAmbiente(ambiente); });
        CarregaMetadados(ambiente, metadados);
    }
    return metadados;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    fuzz::Inicializa();
    Metadados& metadados = MetadadosFuzz();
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
