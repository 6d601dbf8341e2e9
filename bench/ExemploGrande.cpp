/*
 * Builds the benchmarks' filled example declaration: the metadata is loaded through a work folder
 * inside the temporary folder, then the example of municipality 520870 is created with every cell
 * filled.
 */
#include "ExemploGrande.h"

#include "declaration/ExemploDeclaracao.h"
#include "shell/inicio/CarregaMetadados.h"

#include <QDir>

namespace tavro {

ExemploGrande::ExemploGrande(int instituicoes) {
    ambiente.pastaMetadados = QStringLiteral(TAVRO_PASTA_METADADOS "/");
    ambiente.pastaTrabalho = tmp.path() + QStringLiteral("/w/");
    ambiente.pastaArquivos = tmp.path() + QStringLiteral("/");
    QDir().mkpath(ambiente.pastaTrabalho);
    CarregaMetadados(ambiente, metadados);
    declaracao = std::make_unique<Declaracao>(metadados);
    ParametrosExemplo p;
    p.codigoMunicipio = 520870;
    p.instituicoes = instituicoes;
    p.preencher = true;
    CriaExemplo(*declaracao, p);
}

}  // namespace tavro
