#pragma once
// A declaration of Anápolis (GO) on the metadata of MetadadosCompletos.h, with its tree built
// (with the indirect-administration node unless asked otherwise) and a declaration folder, for
// the tests that save, open and bring data into whole declarations.

#include "declaration/Declaracao.h"
#include "model/Instituicao.h"
#include "model/Metadados.h"

#include "support/PastaTeste.h"

#include <QString>

#include <memory>

namespace tavro::teste {

struct CenarioCompleto {
    PastaTeste pasta;
    QString trabalho = pasta.caminho(QStringLiteral("trabalho/"));
    QString arquivos = pasta.caminho(QStringLiteral("Arquivos_2006/"));
    std::unique_ptr<Metadados> metadados;
    std::unique_ptr<Declaracao> declaracao;

    explicit CenarioCompleto(bool comIndireta = true);

    // Another declaration of the same municipality and shape, on the same metadata, empty.
    std::unique_ptr<Declaracao> novaDeclaracao(bool comIndireta = true) const;
    // Adds an institution (CNPJ, responsible, phone and e-mail filled) to `d` (default: the
    // scenario's declaration).
    TInstituicao* instituicao(const QString& nome, int codigo, Declaracao* d = nullptr);
    // Saves the declaration as <arquivos>M520110.xml (answering the final message); its path.
    QString salva();
    std::unique_ptr<Declaracao> abre(const QString& caminho);
};

// The first folder with that code at or after `depoisDe`, built.
TPasta* PastaConstruida(Declaracao& d, int codigo, int depoisDe = 0);

// The declaration as its file would hold it, without the save date: two declarations with the
// same text hold the same data.
QString TextoDeclaracao(const Declaracao& d);

}  // namespace tavro::teste
