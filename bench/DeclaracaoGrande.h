#pragma once
// The large declaration of the benchmarks: Goiânia with 20 institutions and every data-entry
// cell filled (what `tavro-cli exemplo --municipio 520870 --instituicoes 20 --preencher`
// writes), over the shipped metadata unpacked into a private work folder. The declaration
// folder is the temporary folder itself.

#include "base/Ambiente.h"
#include "declaration/Declaracao.h"
#include "declaration/ExemploDeclaracao.h"
#include "shell/inicio/CarregaMetadados.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace tavro {

struct DeclaracaoGrande {
    QTemporaryDir tmp;
    Ambiente ambiente;
    Metadados metadados;
    std::unique_ptr<Declaracao> declaracao;

    DeclaracaoGrande() {
        ambiente.pastaMetadados = QStringLiteral(TAVRO_PASTA_METADADOS "/");
        ambiente.pastaTrabalho = tmp.path() + QStringLiteral("/w/");
        ambiente.pastaArquivos = tmp.path() + QStringLiteral("/");
        QDir().mkpath(ambiente.pastaTrabalho);
        CarregaMetadados(ambiente, metadados);
        declaracao = std::make_unique<Declaracao>(metadados);
        ParametrosExemplo p;
        p.codigoMunicipio = 520870;
        p.instituicoes = 20;
        p.preencher = true;
        CriaExemplo(*declaracao, p);
    }
};

}  // namespace tavro
