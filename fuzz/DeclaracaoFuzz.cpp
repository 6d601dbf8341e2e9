/*
 * Builds, once per process, a program folder inside the scratch folder with copies of the *.cml
 * metadata packages, sets TAVRO_HOME to it, prepares the run environment and loads the metadata.
 * The accessors and the declaration builder all reach that single load through CargaFuzz.
 * ConfereGravaEReabre saves a declaration under the scratch folder and opens it again, trapping
 * when either step fails.
 */
#include "DeclaracaoFuzz.h"

#include "ApoioFuzz.h"

#include "base/Excecao.h"
#include "declaration/ArquivoDeclaracao.h"
#include "declaration/ExemploDeclaracao.h"
#include "declaration/FluxoDeclaracao.h"
#include "shell/inicio/CarregaMetadados.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace tavro::fuzz {

namespace {

struct Carga {
    Ambiente ambiente;
    Metadados metadados;

    Carga() {
        Inicializa();
        // An unset or empty TAVRO_FUZZ_METADADOS falls back to the folder fixed at build time.
        const QByteArray pasta = qgetenv("TAVRO_FUZZ_METADADOS");
        const QString origem =
            pasta.isEmpty() ? QStringLiteral(TAVRO_PASTA_METADADOS) : QString::fromLocal8Bit(pasta);
        const QString home = PastaRascunho() + QStringLiteral("home/");
        QDir().mkpath(home + QStringLiteral("Metadados_Mun_2006"));
        for (const QString& cml : QDir(origem).entryList({QStringLiteral("*.cml")}, QDir::Files)) {
            QFile::copy(origem + QLatin1Char('/') + cml,
                        home + QStringLiteral("Metadados_Mun_2006/") + cml);
        }
        // Set after the copies are in place and before PreparaAmbiente and CarregaMetadados run.
        qputenv("TAVRO_HOME", QFile::encodeName(home));
        ambiente = PreparaAmbiente({});
        CarregaMetadados(ambiente, metadados);
    }
};

Carga& CargaFuzz() {
    // The lambda runs once. Because atexit is registered after `c` is fully constructed, the work
    // folder is removed at exit before `c` itself is destroyed.
    static Carga* carga = [] {
        static Carga c;
        std::atexit([] { EncerraAmbiente(c.ambiente); });
        return &c;
    }();
    return *carga;
}

}  // namespace

const Ambiente& AmbienteFuzz() {
    return CargaFuzz().ambiente;
}

Metadados& MetadadosFuzz() {
    return CargaFuzz().metadados;
}

std::unique_ptr<Declaracao> DeclaracaoFuzz(int municipio, int instituicoes, bool preencher) {
    auto declaracao = std::make_unique<Declaracao>(MetadadosFuzz());
    CriaExemplo(*declaracao, {municipio, instituicoes, preencher});
    return declaracao;
}

void ConfereGravaEReabre(const Declaracao& declaracao) {
    const QString pasta = PastaRascunho() + QStringLiteral("reaberta/");
    QDir().mkpath(pasta);
    // The file is named after the municipality code: 520110 gives reaberta/M520110.xml.
    const QString arquivo =
        pasta + QStringLiteral("M%1.xml").arg(declaracao.gerais().codigoMunicipio);
    try {
        GravaDeclaracao(declaracao, arquivo);
    } catch (const Excecao&) {
        __builtin_trap();
    }
    std::unique_ptr<Declaracao> reaberta;
    if (!AbreDeclaracao(reaberta, MetadadosFuzz(), arquivo, pasta)) {
        __builtin_trap();
    }
    // Reached only when both steps succeeded, because a trap ends the process first.
    QFile::remove(arquivo);
}

}  // namespace tavro::fuzz
