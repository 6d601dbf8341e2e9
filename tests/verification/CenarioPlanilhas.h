#pragma once
// A declaration on the shipped 2006 metadata for the tests of the rules that read the
// spreadsheets themselves (groups 3 to 8): the real folders, accounts, columns, accumulators and
// supplementary tables; the municipality's reference data set by the test; one rule group run
// as "Verificar Dados" runs it (consolidation, totals confirmation answered Yes), the others
// switched off.
//
// Folders used by the tests (COD_PAST; the direct administration's, then each institution's
// copy in 101-147): 1 Receitas; 4 "361 - Ensino Fundamental" (group of 5-9): 5 Ensino
// Fundamental Regular, 8 "306 - Alimentação e Nutrição", 9 Informações Complementares; 10 "362 -
// Ensino Médio" (group of 11); 15 "365 - Educação Infantil" (group of 16 Creche, 17 Pré-Escola);
// 36 "361 - Ensino Fundamental" of FUNDEF (group of 37 Ensino Fundamental Regular); 42 "98 -
// Vinculadas à Contribuição Social do Salário-Educação"; 45 (group of 217 Transporte Escolar and
// 218 Dinheiro Direto na Escola, which borrow its code). Institutions: 104 Ensino Fundamental
// Regular, 107 "306 - Alimentação e Nutrição", 136 FUNDEF Ensino Fundamental Regular.

#include "base/Servico.h"
#include "declaration/Declaracao.h"
#include "verification/Verificacao.h"

#include <QString>

#include <memory>

namespace tavro {
class TPasta;
}

namespace tavro::teste {

// What the reference tables hold for the declaring municipality; every other amount is 0.
struct DadosReferencia {
    double populacao = 100000;
    double matriculas361 = 1000;
};

// The shipped metadata, loaded once for the test program.
Metadados& MetadadosEnviados();
// Rewrites the reference tables with this one row for the declaration's municipality and
// reloads its reference data.
void EscreveReferencia(Declaracao& d, const DadosReferencia& referencia);

class CenarioPlanilhas {
public:
    // A declaration of `municipio` (its state is the code's first two digits) with
    // `instituicoes` institutions named "Fundação 1", "Fundação 2"...
    explicit CenarioPlanilhas(int instituicoes = 0, int municipio = 520870,
                              const DadosReferencia& referencia = {});
    ~CenarioPlanilhas();

    Declaracao& d() { return *declaracao_; }
    // The deployment values the run quotes (support e-mail "ajuda@servico.teste").
    const ConfiguracaoServico& servico() const { return servico_; }

    // The `ocorrencia`-th folder with COD_PAST `codigo` in tree order, loaded.
    TPasta& pasta(int codigo, int ocorrencia = 0);
    // Types `texto` into the first row of `conta`, column of class `classe`, as the user would.
    void digita(TPasta& pasta, const char* conta, const char* classe, const QString& texto);
    void digita(int codigo, const char* conta, const char* classe, const QString& texto) {
        digita(pasta(codigo), conta, classe, texto);
    }

    // Runs group `grupo` (0 = "Dados Gerais") alone; returns its list.
    const TListaCriticas& executa(int grupo);
    // The critique of rule `numero` in the last run; null when the run made none.
    const TCritica* critica(int numero) const;

private:
    ConfiguracaoServico servico_;
    std::unique_ptr<Declaracao> declaracao_;
    std::unique_ptr<Verificacao> verificacao_;
};

}  // namespace tavro::teste
