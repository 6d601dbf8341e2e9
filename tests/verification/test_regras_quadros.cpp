// Groups 6 to 8: the direct administration's supplementary tables (750), the free rows of the
// education-function demonstrative (810) and the declaration of responsibility for the
// constitutional limits (820, 821).

#include "verification/CenarioRegras.h"
#include "verification/CenarioVerificacao.h"

#include "model/InfComplementares.h"
#include "model/Pasta.h"

#include "support/ImpressaoQt.h"
#include "support/InteracaoRoteirizada.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

using namespace tavro;
using teste::CenarioRegras;

namespace {

// Group indices handed to CenarioRegras::executa and to Verificacao::defineOperacao and lista;
// rule 750 is read from group 5, rule 810 from group 6 and rules 820 and 821 from group 7.
constexpr int InformacoesComplementares = 5;
constexpr int Demonstrativo = 6;
constexpr int Limites = 7;

// Every data cell of tables 1 to 3 of a supplementary folder holds "0", except the cells named.
void PreencheTabelas(TPasta& pasta, const std::vector<std::array<int, 3>>& exceto = {}) {
    // Dimensions come from the folder's own tables, so the fill follows each table's size; both
    // loops start at 1, so row 0 and column 0 are never written, and linhas(t) and colunas(t) are
    // exclusive bounds.
    const TInfComplementares& tabelas = *pasta.infComplementares();
    for (int t = 1; t <= 3; ++t) {
        for (int r = 1; r < tabelas.linhas(t); ++r) {
            for (int c = 1; c < tabelas.colunas(t); ++c) {
                // Ordered table, column, row, the same order as the entries of exceto and the
                // arguments of defineTextoInfComp: {2, 1, 4} keeps column 1 of row 4 of table 2
                // empty.
                const std::array<int, 3> celula{t, c, r};
                // A linear search per cell; exceto holds at most one entry in these tests.
                if (std::find(exceto.begin(), exceto.end(), celula) == exceto.end()) {
                    pasta.defineTextoInfComp(t, c, r, QStringLiteral("0"));
                }
            }
        }
    }
}

// QString::arg replaces every %1 with the table number before %2 takes the folder name, so
// MensagemTabela(2, "361 - Ensino Fundamental") names table 2 twice and the folder once.
QString MensagemTabela(int tabela, const QString& pasta) {
    return QStringLiteral(
               "A Tabela %1 de Informações Complementares da pasta %2 não foi "
               "totalmente preenchida. Caso não haja valores a declarar na Tabela %1, "
               "informe \"0\" (zero) em todos os campos.")
        .arg(tabela)
        .arg(pasta);
}

}  // namespace

TEST(InformacoesComplementares, TabelasDaAdministracaoDireta) {
    // The direct administration's supplementary folders: 9 (under 4 "361 - Ensino
    // Fundamental"), 14 (under 10 "362 - Ensino Médio"), 19, 34, 40 and 46.
    struct Caso {
        const char* nome;
        std::vector<int> completas;               // folders whose tables 1 to 3 are filled
        std::vector<std::array<int, 3>> faltam9;  // cells of folder 9 left empty
        int tabela;                               // 0: passes
        int pai;                                  // the folder named and selected
        // Expected folder name in the message; null only in the passing case, where it is never
        // read.
        const char* legenda;
    };
    // Every supplementary folder of the direct administration; only when all of them are filled
    // does rule 750 pass.
    const std::vector<int> todas = {9, 14, 19, 34, 40, 46};
    // The expected finding is the lowest incomplete table of the first incomplete folder: a gap in
    // table 2 of folder 9 yields table 2 although tables 1 and 3 are full, and completing folder 9
    // moves the finding to table 1 of folder 14, named after its parent 10.
    const Caso casos[] = {
        {"nada preenchido", {}, {}, 1, 4, "361 - Ensino Fundamental"},
        {"falta uma célula da tabela 2", {9}, {{2, 1, 4}}, 2, 4, "361 - Ensino Fundamental"},
        {"falta a tabela 3", {9}, {{3, 1, 1}}, 3, 4, "361 - Ensino Fundamental"},
        {"a pasta seguinte", {9}, {}, 1, 10, "362 - Ensino Médio"},
        // The institutions' tables (empty here) and tables 4 to 6 are not required.
        {"todas preenchidas", todas, {}, 0, 0, nullptr},
    };
    for (const Caso& caso : casos) {
        // A fresh scenario per case, so no cell filled for one case survives into the next.
        CenarioRegras c(1);
        for (int codigo : caso.completas) {
            // Only folder 9 receives the case's gaps; every other listed folder is filled
            // completely.
            PreencheTabelas(c.planilha(codigo),
                            codigo == 9 ? caso.faltam9 : std::vector<std::array<int, 3>>{});
        }
        c.executa(InformacoesComplementares);
        // Rule 750 is looked up by number in the results of group 5.
        const TCritica& r = c.critica(750);
        EXPECT_EQ(r.titulo(), QStringLiteral("Informações Complementares"));
        if (caso.tabela == 0) {
            EXPECT_EQ(r.status(), stOK) << caso.nome;
            continue;
        }
        EXPECT_EQ(r.status(), stAviso) << caso.nome;
        EXPECT_EQ(r.mensagem(), MensagemTabela(caso.tabela, QString::fromUtf8(caso.legenda)))
            << caso.nome;
        // The finding points at the parent folder whose name appears in the message, not at the
        // supplementary folder itself.
        EXPECT_EQ(r.dadoRelacionado().nodo, &c.planilha(caso.pai)) << caso.nome;
        EXPECT_EQ(r.dadoRelacionado().tipo, drCelulaPasta);
    }
}

TEST(InformacoesComplementares, PastaLogoAbaixoDeUmNoFixoNomeiaASiPropria) {
    // In this tree the supplementary folder hangs from "Administração Direta" itself.
    teste::CenarioVerificacao c;
    // Folder 7 of this scenario is expected to be the supplementary folder; the two assertions
    // stop the test before use if the lookup fails or the type differs.
    TPasta* pasta = c.pasta(7);
    ASSERT_NE(pasta, nullptr);
    ASSERT_EQ(pasta->tipoPasta(), QStringLiteral("I"));
    Verificacao v(c.d());
    // SemRegras leaves the verification with no operations, so the one installed next alone
    // decides what group 5 produces.
    teste::SemRegras(v);
    v.defineOperacao(InformacoesComplementares, CriticaInformacoesComplementares);
    teste::InteracaoRoteirizada ui;
    // The scripted answer Sim to "Confira os totais" lets executa run without a person;
    // ASSERT_TRUE stops the test if the run reports failure.
    ui.esperaPergunta(QStringLiteral("Confira os totais"), Resposta::Sim);
    ASSERT_TRUE(v.executa());
    // The first finding of group 5; a null pointer stops the test before it is dereferenced.
    const TCritica* critica = v.lista(InformacoesComplementares).critica(0);
    ASSERT_NE(critica, nullptr);
    const TCritica& r = *critica;
    EXPECT_EQ(r.status(), stAviso);
    // With no folder between it and the fixed node, the message carries the supplementary folder's
    // own name, "Informações Complementares".
    EXPECT_EQ(r.mensagem(), MensagemTabela(1, QStringLiteral("Informações Complementares")));
    // Points at the same folder object that c.pasta(7) returned.
    EXPECT_EQ(r.dadoRelacionado().nodo, pasta);
}

TEST(Demonstrativo, LinhasLivresPrecisamDeNomeEValor) {
    // %1 takes the subfunction name typed in column 0 of the offending row.
    const QString semValor = QStringLiteral(
        "Nenhum valor foi informado para a subfunção %1 na planilha do "
        "Demonstrativo da Função Educação.");
    const QString semNome = QStringLiteral(
        "Há valores na planilha do Demonstrativo da Função Educação que não estão associados a "
        "nenhuma subfunção.");
    struct Celula {
        int coluna;
        int linha;
        const char* texto;
    };
    struct Caso {
        const char* nome;
        std::vector<Celula> celulas;
        QString mensagem;  // empty: passes
        // Expected cell of the finding, read only when mensagem is not empty.
        int coluna;
        int linha;
    };
    // Column 0 holds the subfunction name, columns 1 to 3 its values. Zeros in any spelling,
    // "-0,00" included, count as no value, and a name of only spaces counts as no name. A missing
    // value points at the name cell; a missing name points at the first valued column of its row,
    // column 2 in "valor sem nome". In "a primeira linha" the unnamed value in row 24 is reported,
    // not the name without value in row 25.
    const Caso casos[] = {
        {"linhas vazias", {}, {}, 0, 0},
        {"nome e valor", {{0, 23, "Ação Social"}, {2, 23, "100,00"}}, {}, 0, 0},
        {"nome sem valor",
         {{0, 23, "Ação Social"}},
         semValor.arg(QStringLiteral("Ação Social")),
         0,
         23},
        {"nome com zeros",
         {{0, 23, "Ação Social"}, {1, 23, "0"}, {2, 23, "0,00"}, {3, 23, "-0,00"}},
         semValor.arg(QStringLiteral("Ação Social")),
         0,
         23},
        // A value that is not a number declares nothing.
        {"valor que não é número",
         {{0, 23, "Ação Social"}, {2, 23, "abc"}},
         semValor.arg(QStringLiteral("Ação Social")),
         0,
         23},
        {"valor sem nome", {{2, 30, "100,00"}, {3, 30, "5,00"}}, semNome, 2, 30},
        {"nome em branco", {{0, 30, "   "}, {3, 30, "5,00"}}, semNome, 3, 30},
        {"a primeira linha", {{0, 25, "Ação Social"}, {1, 24, "1,00"}}, semNome, 1, 24},
        {"a última linha livre",
         {{0, 39, "Transporte"}},
         semValor.arg(QStringLiteral("Transporte")),
         0,
         39},
    };
    for (const Caso& caso : casos) {
        CenarioRegras c;
        for (const Celula& x : caso.celulas) {
            // Every cell, amounts included, is typed as text through defineTexto.
            c.d().demonstrativo().defineTexto(x.coluna, x.linha, QString::fromUtf8(x.texto));
        }
        c.executa(Demonstrativo);
        const TCritica& r = c.critica(810);
        EXPECT_EQ(r.titulo(), QStringLiteral("Demonstrativo da Função Educação"));
        if (caso.mensagem.isEmpty()) {
            EXPECT_EQ(r.status(), stOK) << caso.nome;
            continue;
        }
        EXPECT_EQ(r.status(), stPendente) << caso.nome;
        EXPECT_EQ(r.mensagem(), caso.mensagem) << caso.nome;
        const TDadoRelacionado& dado = r.dadoRelacionado();
        // The finding names the demonstrative's node in the tree and its grid control; column and
        // row are checked per case.
        EXPECT_EQ(dado.nodo, c.d().arvore().nodo(c.d().arvore().posicaoDemonstrativo()));
        EXPECT_EQ(dado.tipo, drCelulaGrade);
        EXPECT_EQ(dado.controle, ControleCritica::ngrDespConsolSubfun);
        EXPECT_EQ(dado.coluna, caso.coluna) << caso.nome;
        EXPECT_EQ(dado.linha, caso.linha) << caso.nome;
    }
}

TEST(Limites, Responsabilidade) {
    // Only -1 fires; 0 and 1 both pass.
    for (const int opcao : {-1, 0, 1}) {
        CenarioRegras c;
        // Only the option changes; the rest of the limits data keeps the scenario's defaults.
        c.d().gerais().limites.opcao = opcao;
        c.executa(Limites);
        const TCritica& r = c.critica(820);
        EXPECT_EQ(r.titulo(), QStringLiteral("Responsabilidade pelas informações preenchidas"));
        if (opcao >= 0) {
            EXPECT_EQ(r.status(), stOK) << opcao;
            continue;
        }
        EXPECT_EQ(r.status(), stPendente);
        EXPECT_EQ(r.mensagem(), QStringLiteral("Informe qual a situação de sua UF em relação a "
                                               "metodologia de cálculo dos limites "
                                               "constitucionais."));
        // The finding points at the responsibility control on the limits node rather than at a
        // cell.
        EXPECT_EQ(r.dadoRelacionado().tipo, drControle);
        EXPECT_EQ(r.dadoRelacionado().nodo, c.d().arvore().nodo(c.d().arvore().posicaoLimites()));
        EXPECT_EQ(r.dadoRelacionado().controle, ControleCritica::rdgResponsabilidade);
    }
}

TEST(Limites, ResponsavelPelaJustificativa) {
    struct Caso {
        const char* nome;
        JustificativaLimites j;
        ControleCritica falta;  // Nenhum: passes
    };
    // A justification with text, option 1 and every field of the responsible filled; the
    // "completa" case shows it passes rule 821.
    const auto completa = [](const char* texto) {
        JustificativaLimites j;
        j.opcao = 1;
        j.texto = QString::fromUtf8(texto);
        j.nome = QStringLiteral("Maria da Silva");
        j.cpf = QStringLiteral("12345678909");
        // Ten digits with area code; "telefone incompleto" drops one to nine digits and fires.
        j.telefone = QStringLiteral("6233334444");
        j.cargo = QStringLiteral("Secretária de Educação");
        return j;
    };
    // Copies a complete justification and overwrites one QString field chosen by pointer to
    // member, so each case differs from a passing one in that field alone.
    const auto sem = [&](QString JustificativaLimites::*campo, const char* valor) {
        JustificativaLimites j = completa("Aplicamos menos por causa da enchente.");
        j.*campo = QString::fromUtf8(valor);
        return j;
    };
    // Default except for a null text: with no justification nobody has to answer for it, and rule
    // 821 passes although name, CPF and telephone are empty.
    JustificativaLimites vazia;
    vazia.texto = QString();
    const Caso casos[] = {
        {"sem justificativa", vazia, ControleCritica::Nenhum},
        {"completa", completa("Aplicamos menos."), ControleCritica::Nenhum},
        {"sem cargo", sem(&JustificativaLimites::cargo, ""),
         ControleCritica::edtCargoRespJustificativa},
        {"nome em branco", sem(&JustificativaLimites::nome, "  "),
         ControleCritica::edtNomRespJustificativa},
        {"sem CPF", sem(&JustificativaLimites::cpf, ""), ControleCritica::mseCpfRespJustificativa},
        {"telefone incompleto", sem(&JustificativaLimites::telefone, "623333444"),
         ControleCritica::mseFoneRespJustificativa},
        // Name and telephone missing: the first field in the form's order.
        {"vários faltando",
         [&] {
             // Built from sem, so text, cargo and CPF stay filled and only name and telephone are
             // missing.
             JustificativaLimites j = sem(&JustificativaLimites::telefone, "");
             j.nome.clear();
             return j;
         }(),
         ControleCritica::edtNomRespJustificativa},
        // A text of one empty line is a line: someone must answer for it.
        {"uma linha vazia",
         [] {
             // Every field of the responsible keeps its default, so the name is the first found
             // missing.
             JustificativaLimites j;
             j.texto = QStringLiteral("\r\n");
             return j;
         }(),
         ControleCritica::edtNomRespJustificativa},
    };
    for (const Caso& caso : casos) {
        CenarioRegras c;
        // The case's justification replaces the scenario's limits data as a whole, option
        // included.
        c.d().gerais().limites = caso.j;
        c.executa(Limites);
        const TCritica& r = c.critica(821);
        EXPECT_EQ(r.titulo(), QStringLiteral("Responsável pela Justificativa do Cumprimento dos "
                                             "Limites Constitucionais"));
        if (caso.falta == ControleCritica::Nenhum) {
            EXPECT_EQ(r.status(), stOK) << caso.nome;
            continue;
        }
        EXPECT_EQ(r.status(), stPendente) << caso.nome;
        // Every missing field yields this one message; only the related control tells the cases
        // apart.
        EXPECT_EQ(r.mensagem(),
                  QStringLiteral("Preenchimento incompleto dos campos relativos ao responsável "
                                 "pela justificativa pelo cumprimento dos limites "
                                 "constitucionais. Informe o nome, o CPF e o telefone com DDD."));
        EXPECT_EQ(r.dadoRelacionado().tipo, drControle);
        EXPECT_EQ(r.dadoRelacionado().nodo, c.d().arvore().nodo(c.d().arvore().posicaoLimites()));
        EXPECT_EQ(NomeControle(r.dadoRelacionado().controle), NomeControle(caso.falta))
            << caso.nome;
    }
}
