#pragma once
// An open declaration over the small test metadata (tests/model/MetadadosTeste.h), year 2006,
// period 6 ("Anual", the last of the year), with helpers to choose a municipality and build the
// tree. Tree positions once built:
//   0 Dados Gerais, 1 Administração Direta, 2 Receitas (E), 3 Despesas com Educação (heading),
//   4 361 - Ensino Fundamental (E, leaf), 5 Informações (N, leaf), 6 Administração Indireta,
//   7 the demonstrative, 8 the limits, 9-10 the consolidated folders (hidden in the view).

#include "declaration/SessaoDeclaracao.h"

#include <memory>

namespace tavro::teste {

enum PosicaoTeste {
    PosDadosGerais = 0,
    PosDireta = 1,
    PosReceitas = 2,
    PosDespesas = 3,
    PosEnsino = 4,
    PosInformacoes = 5,
    PosIndireta = 6,
    PosDemonstrativo = 7,
    PosLimites = 8,
};

class DeclaracaoTeste {
public:
    explicit DeclaracaoTeste(bool ultimoPeriodo = true);

    // The session's current declaration (another object after a swap).
    Declaracao& operator*() { return sessao_->atual(); }
    Declaracao* operator->() { return &sessao_->atual(); }
    Metadados& metadados() { return metadados_; }
    SessaoDeclaracao& sessao() { return *sessao_; }

    void escolheMunicipio(int codigo = 5300108, const QString& nome = QStringLiteral("Brasília"));
    void constroiArvore();

private:
    Metadados metadados_;
    std::unique_ptr<SessaoDeclaracao> sessao_;
};

}  // namespace tavro::teste
