#pragma once
// A small declaration for the calculated-values tests: folder metadata built in memory with
// LeTabelaTexto, the tree of a municipality with two institutions, and a scripted source for the
// supplementary tables, the municipality data and the consolidation.
//
// Year 2006, period 6. Tree (positions in list order):
//    0 Dados Gerais, 1 Administração Direta, then the "D" folders (level 2 unless noted):
//   COD_PAST COD_EXIB COD_SUBF grp kind class show  name
//    1       -        -        3   E    -     N     Receitas (revenue, columns PA RR RO)
//    2       -        -        -   -    -     N     Despesas com Educação (heading)
//    3       361      361      3   E    P     S     Ensino Fundamental            (level 3)
//    4       365      365      3   E    E     S     Educação Infantil             (level 3)
//    5       306      306      3   E    E     S     Merenda Escolar               (level 3)
//    6       361      361      3   E    F     S     FUNDEF (heading of 7-9, no rows) (level 3)
//    7       361      361      3   E    F     S     Magistério                    (level 4)
//    8       366      366      3   E    F     N     EJA - FUNDEF: code of parent 361 (level 4)
//    9       367      367      3   E    F     S     Educação Especial - FUNDEF    (level 4)
//   10       364      364      3   E    I     S     Ensino Superior               (level 3)
//   11       363      363      3   E    I     S     Ensino Profissional           (level 3)
//   12       362      362      3   E    I     S     Ensino Médio                  (level 3)
//   13       361      366      3   E    I     S     Jovens e Adultos              (level 3)
//   14       362      362      3   E    M     S     Ensino Médio (class M)        (level 3)
//   15       98       361      3   E    V     S     Salário-Educação              (level 3)
//   16       97       361      3   E    V     S     Operações de Crédito          (level 3)
//   17       366      366      3   E    V     S     Outros Recursos Vinculados    (level 3)
//   18       361      361      2   E    P     S     Outro Grupo (group 2)         (level 3)
//   19       122      122      3   E    I     S     Administração Geral           (level 3)
//   20-23    -        -        3   I    P,E,I,F N   Informações (supplementary)   (level 3)
//   24       -        -        3   I    F     N     Informações F (second one)    (level 3)
// then "Administração Indireta" and two institutions (kind 4, level 2), each followed by its
// copy of the "I" folders (level 3): 31 Receitas (revenue, PA RR), 32 FUNDEF 361 (E, F, 361,
// show S), 33 Informações P (kind I), 34 Informações F (kind I); then the demonstrative, the
// limits node, 41 Receita Consolidada (C, revenue, PA RR) and 42 Despesa Consolidada (C,
// expense, DA DL, accumulator 4).
//
// Expense folders have columns DA (1), DE (2), DL (3) and the rows (item code, account):
//   1 331000000001 personnel (parent of 2, 3, 4), 2 331900100001 retirements,
//   3 331900300001 pensions, 4 331901100001 salaries, 5 339000000001 other current,
//   6 344900000001 investments;
// folder 8 has no pensions row, folder 9 only rows 5 and 6. Accumulators, in order: 4 TOTAL
// (+1 +5 +6), 5 PESSOAL (+1 -2 -3), 6 INVESTIMENTOS (+6).

#include "calc/FonteCalculo.h"
#include "model/Arvore.h"
#include "model/Metadados.h"

#include <map>
#include <set>
#include <tuple>

namespace tavro {
class TPasta;
}

namespace tavro::teste {

// The supplementary tables, municipality data and consolidation of the tests.
class FonteTeste : public FonteCalculo {
public:
    bool consolida() override {
        ++consolidacoes;
        return !cancelada;
    }
    QString textoInformacao(const TPasta& pasta, int tabela, int coluna, int linha) const override {
        ++leituras;
        const auto it = tabelas.find({&pasta, tabela, coluna, linha});
        return it == tabelas.end() ? QString() : it->second;
    }
    DadosMunicipioCalculo dadosMunicipio() const override { return municipio; }

    std::map<std::tuple<const TPasta*, int, int, int>, QString> tabelas;
    DadosMunicipioCalculo municipio;
    int consolidacoes = 0;
    mutable int leituras = 0;
    bool cancelada = false;
};

struct OpcoesDeclaracao {
    bool receitaDiretaSemPA = false;       // folder 1 without its PA column
    bool receitaConsolidadaSemRR = false;  // folder 41 without its RR column
    bool despesaConsolidadaSemDL = false;  // folder 42 without its DL column
    std::set<int> pastasOmitidas;          // COD_PAST left out of the metadata
};

class DeclaracaoCalculo {
public:
    explicit DeclaracaoCalculo(const OpcoesDeclaracao& opcoes = {});

    TArvore& arvore() { return arvore_; }
    FonteTeste& fonte() { return fonte_; }

    // The `ocorrencia`-th folder (0 the first) with COD_PAST `codigo`; the institutions' copies
    // of 31-34 are occurrences 0 (first institution) and 1 (second).
    TPasta& pasta(int codigo, int ocorrencia = 0);
    // The same, or null when the options left the folder out.
    TPasta* encontra(int codigo, int ocorrencia = 0);
    // Types `texto` into the first row of `conta`, column of class `classe`, as the user would
    // (parents and accumulators follow). Consolidated folders are written as the consolidation
    // writes them, without the edit procedure. A column the options left out is skipped.
    void digita(TPasta& pasta, const QString& conta, const QString& classe, const QString& texto);
    // Writes accumulator 4 of a consolidated folder in the column of class `classe`.
    void totalConsolidado(TPasta& pasta, const QString& classe, const QString& texto);
    // A cell of supplementary table `tabela` of a kind "I" folder.
    void informacao(TPasta& pasta, int tabela, int coluna, int linha, const QString& texto);

    // Fills every folder with the amounts of the catalogue test (see DeclaracaoCalculo.cpp);
    // folders and columns the options left out are skipped.
    void preencheCompleta();

private:
    TdtmClassesCDS md_;
    TArvore arvore_{md_};
    FonteTeste fonte_;
};

}  // namespace tavro::teste
