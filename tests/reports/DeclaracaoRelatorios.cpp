/*
 * Builds one example declaration for the report tests on first use and returns that same object on
 * every later call. The metadata is loaded with a temporary directory as the working folder, and
 * the example generator then fills the declaration.
 */
#include "DeclaracaoRelatorios.h"

#include "base/Ambiente.h"
#include "declaration/ExemploDeclaracao.h"
#include "shell/inicio/CarregaMetadados.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace tavro::teste {

namespace {

struct Fixture {
    Fixture() {
        Ambiente ambiente;
        ambiente.pastaMetadados = QStringLiteral(TAVRO_PASTA_METADADOS "/");
        ambiente.pastaTrabalho = trabalho.path() + QLatin1Char('/');
        // The metadata must be loaded before the declaration is built, because the declaration is
        // constructed from it.
        CarregaMetadados(ambiente, metadados);
        declaracao = std::make_unique<Declaracao>(metadados);
        ParametrosExemplo parametros;
        parametros.codigoMunicipio = 520870;  // Goiânia
        parametros.instituicoes = 1;
        parametros.preencher = true;
        CriaExemplo(*declaracao, parametros);
    }
    // Declared first, so it is destroyed last: the declaration and metadata are gone before the
    // temporary folder is removed.
    QTemporaryDir trabalho;
    Metadados metadados;
    std::unique_ptr<Declaracao> declaracao;
};

}  // namespace

Declaracao& DeclaracaoRelatorios() {
    // A function-local static is built once, on the first call, and lives until the program exits.
    static Fixture fixture;
    return *fixture.declaracao;
}

}  // namespace tavro::teste
