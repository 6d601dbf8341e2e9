#pragma once
// A declaration of Anápolis (52, 520110) over the complete test metadata, for the verification
// tests: the tree of tests/declaration/MetadadosCompletos.h, optionally with the indirect
// administration and institutions, saved where a test needs a file. Stub rule groups stand in
// for the real ones.

#include "declaration/Declaracao.h"
#include "verification/Criticas.h"
#include "verification/Verificacao.h"

#include "support/PastaTeste.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace tavro {
class TPasta;
}

namespace tavro::teste {

struct CenarioVerificacao {
    explicit CenarioVerificacao(bool comIndireta = false);

    Declaracao& d() { return *declaracao; }
    // Adds an institution (with its folders) at the end of the indirect part.
    void instituicao(const QString& nome);
    // The first folder with that COD_PAST at or after `depoisDe`, loaded.
    TPasta* pasta(int codigo, int depoisDe = 0);
    // Types `texto` into the row of `conta`, column of class `classe`, as the user would.
    void digita(int codigoPasta, const char* conta, const char* classe, const QString& texto);
    // Saves into the declaration folder; the file becomes the declaration's current file.
    QString salva();

    PastaTeste pasta_;
    QString trabalho = pasta_.caminho(QStringLiteral("trabalho/"));
    QString arquivos = pasta_.caminho(QStringLiteral("Arquivos_2006/"));
    QString metadadosPasta = pasta_.caminho(QStringLiteral("Metadados_Mun_2006/"));
    std::unique_ptr<Metadados> metadados;
    std::unique_ptr<Declaracao> declaracao;
};

// Switches off every rule group of `v`, so that a test runs only the groups it sets.
void SemRegras(Verificacao& v);

// A stub group: for each (number, status) a critique made by the rule protocol, reporting
// "Mensagem <number>" when the status is stPendente or stAviso.
OperacaoGrupo RegrasFicticias(std::vector<std::pair<int, StatusCritica>> regras);

}  // namespace tavro::teste
