// The enabled states of the main window's commands as a function of the declaration and the
// tree selection.

#include "janela/DeclaracaoTeste.h"

#include "model/Pasta.h"
#include "shell/principal/EstadoAcoes.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

using namespace tavro;
using namespace tavro::teste;

namespace {

using Membro = bool EstadoAcoes::*;

// The flags of one rule must agree; their common value.
bool Grupo(const EstadoAcoes& e, const char* nome, std::initializer_list<Membro> membros) {
    // The first member's value is taken as the group's, so every call passes at least one member.
    const bool primeiro = e.*(*membros.begin());
    for (Membro m : membros) {
        // Each member that disagrees adds a failure naming the group, but the first value is still
        // returned, so the summary comparison goes on.
        EXPECT_EQ(e.*m, primeiro) << "grupo " << nome << " com estados diferentes";
    }
    return primeiro;
}

// One field per group or single flag. Comparing whole summaries reports every difference of a case
// in one failure, printed by the operator below.
struct Resumo {
    bool escolha;
    bool salvar;
    bool pastas;
    bool fundef;
    bool subfuncao;
    QString legenda;
    bool planilha;
    Pagina pagina;
    bool cabecalho;
    bool justificativa;
    bool instituicoes;

    bool operator==(const Resumo&) const = default;
};

// Used by gtest to print summaries that differ; the page prints as its integer value.
std::ostream& operator<<(std::ostream& os, const Resumo& r) {
    return os << "{escolha " << r.escolha << ", salvar " << r.salvar << ", pastas " << r.pastas
              << ", fundef " << r.fundef << ", subfuncao " << r.subfuncao << " \""
              << r.legenda.toStdString() << "\", planilha " << r.planilha << ", pagina "
              << static_cast<int>(r.pagina) << ", cabecalho " << r.cabecalho << ", justificativa "
              << r.justificativa << ", instituicoes " << r.instituicoes << "}";
}

// Checks the always-usable group in place and folds every other flag into 11 values, so each case
// lists a short summary instead of every flag.
Resumo Resume(const EstadoAcoes& e) {
    // Usable whatever the declaration holds.
    EXPECT_TRUE(Grupo(e, "sempre",
                      {&EstadoAcoes::novo, &EstadoAcoes::abrir, &EstadoAcoes::manual,
                       &EstadoAcoes::sobre, &EstadoAcoes::sair, &EstadoAcoes::atualizar}));
    Resumo r;
    r.escolha =
        Grupo(e, "escolha",
              {&EstadoAcoes::verificar, &EstadoAcoes::transmitir, &EstadoAcoes::importarVeska,
               &EstadoAcoes::incorporar, &EstadoAcoes::criarCopia, &EstadoAcoes::restaurarCopia,
               &EstadoAcoes::exportar, &EstadoAcoes::importar, &EstadoAcoes::importarCriticas,
               &EstadoAcoes::dadosTeste, &EstadoAcoes::dadosResponsaveis});
    r.salvar = e.salvar;
    r.pastas = Grupo(
        e, "pastas",
        {&EstadoAcoes::dicas, &EstadoAcoes::colunaDescricao, &EstadoAcoes::cartas,
         &EstadoAcoes::rreo, &EstadoAcoes::indicadores, &EstadoAcoes::informacoesComplementares,
         &EstadoAcoes::quadroResumo, &EstadoAcoes::quadroReceitas, &EstadoAcoes::quadroDespesas,
         &EstadoAcoes::demonstrativoFuncao, &EstadoAcoes::mostraConsolidadas,
         &EstadoAcoes::mostraIndicadores, &EstadoAcoes::arvore});
    r.fundef = e.demonstrativoFundef;
    r.subfuncao = e.subfuncaoSelecionada;
    r.legenda = e.legendaSubfuncao;
    r.planilha =
        Grupo(e, "planilha", {&EstadoAcoes::preenchePlanilha, &EstadoAcoes::limpaPlanilha});
    r.pagina = e.pagina;
    r.cabecalho = e.cabecalho;
    r.justificativa = e.justificativa;
    r.instituicoes = e.editarInstituicoes;
    return r;
}

// The subfunction caption when the selection is not a data-entry leaf with a subfunction.
const QString Geral = QStringLiteral("SubFunção Selecionada");

// selecionado is a tree position from PosicaoTeste, or -1 for no selection.
struct Caso {
    const char* nome;
    std::function<void(DeclaracaoTeste&)> prepara;
    int selecionado;
    Resumo esperado;
};

}  // namespace

TEST(EstadoAcoes, RegrasDeHabilitacao) {
    auto escolhe = [](DeclaracaoTeste& d) { d.escolheMunicipio(); };
    auto completa = [](DeclaracaoTeste& d) {
        d.escolheMunicipio();
        d.constroiArvore();
    };
    // Each expected summary follows Resumo's order: escolha, salvar, pastas, fundef, subfuncao,
    // legenda, planilha, pagina, cabecalho, justificativa, instituicoes.
    const Caso casos[] = {
        {"vazia: so os comandos de sempre",
         [](DeclaracaoTeste&) {},
         -1,
         {false, false, false, false, false, Geral, false, Pagina::DadosGerais, false, false,
          false}},
        {"alterada sem municipio nao salva",
         [](DeclaracaoTeste& d) { d->marcaAlteracao(); },
         -1,
         {false, false, false, false, false, Geral, false, Pagina::DadosGerais, false, false,
          false}},
        {"municipio escolhido, nada alterado",
         escolhe,
         -1,
         {true, false, false, false, false, Geral, false, Pagina::DadosGerais, false, false,
          false}},
        {"escolhido e alterado salva",
         [](DeclaracaoTeste& d) {
             // Example: the same change that left salvar off without a municipality (the case
             // before) turns it on once a municipality is chosen.
             d.escolheMunicipio();
             d->marcaAlteracao();
         },
         -1,
         {true, true, false, false, false, Geral, false, Pagina::DadosGerais, false, false, false}},
        {"arvore montada: relatorios",
         completa,
         PosDadosGerais,
         {true, false, true, true, false, Geral, false, Pagina::DadosGerais, false, false, false}},
        {"municipio sem demonstrativo FUNDEF",
         [](DeclaracaoTeste& d) {
             // A code for which SemDemonstrativoFundef holds, so fundef stays off even with the
             // tree built.
             d.escolheMunicipio(351670, QStringLiteral("Excluído"));
             d.constroiArvore();
         },
         PosDireta,
         {true, false, true, false, false, Geral, false, Pagina::AdministracaoDireta, true, false,
          false}},
        {"pasta E sem subpastas",
         completa,
         PosEnsino,
         {true, false, true, true, true,
          QStringLiteral("Subfunção Selecionada (361 - Ensino Fundamental)"), true,
          Pagina::Planilha, true, false, false}},
        {"pasta que agrupa subpastas",
         completa,
         PosDespesas,
         {true, false, true, true, false, Geral, false, Pagina::Planilha, true, false, false}},
        {"pasta N sem subpastas",
         completa,
         PosInformacoes,
         {true, false, true, true, true, Geral, true, Pagina::Planilha, true, false, false}},
        {"pasta de informacoes complementares",
         [](DeclaracaoTeste& d) {
             d.escolheMunicipio();
             d.constroiArvore();
             auto pasta = std::make_unique<TPasta>();
             pasta->defineNome(QStringLiteral("Complementares"));
             pasta->defineTipoPasta(QStringLiteral("I"));
             d->arvore().insere(PosInformacoes + 1, std::move(pasta));
         },
         PosInformacoes + 1,
         {true, false, true, true, false, Geral, false, Pagina::Planilha, true, false, false}},
        {"administracao indireta com instituicao",
         [](DeclaracaoTeste& d) {
             d.escolheMunicipio();
             d.constroiArvore();
             // An institution node right after the indirect administration turns
             // editarInstituicoes on when that node is selected.
             d->arvore().insere(PosIndireta + 1, std::make_unique<TNodo>(
                                                     NodoInstituicao, QStringLiteral("Inst"), 2));
         },
         PosIndireta,
         {true, false, true, true, false, Geral, false, Pagina::AdministracaoIndireta, true, false,
          true}},
        {"demonstrativo",
         completa,
         PosDemonstrativo,
         {true, false, true, true, false, Geral, false, Pagina::Demonstrativo, true, false, false}},
        {"limites com metodologia diferente",
         [](DeclaracaoTeste& d) {
             d.escolheMunicipio();
             d.constroiArvore();
             // opcao 1 turns justificativa on on the limits page; with 0 (next case) it stays off.
             d->gerais().limites.opcao = 1;
         },
         PosLimites,
         {true, false, true, true, false, Geral, false, Pagina::Limites, true, true, false}},
        {"limites com metodologia igual",
         [](DeclaracaoTeste& d) {
             d.escolheMunicipio();
             d.constroiArvore();
             d->gerais().limites.opcao = 0;
         },
         PosLimites,
         {true, false, true, true, false, Geral, false, Pagina::Limites, true, false, false}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from a new declaration, so no preparation leaks into the next case.
        DeclaracaoTeste d;
        c.prepara(d);
        EXPECT_EQ(Resume(CalculaEstadoAcoes(*d, c.selecionado)), c.esperado);
    }
}

TEST(EstadoAcoes, PaginaPorTipoDeNodoEMunicipiosSemFundef) {
    EXPECT_EQ(PaginaDoNodo(NodoDadosGerais), Pagina::DadosGerais);
    EXPECT_EQ(PaginaDoNodo(NodoAdministracaoDireta), Pagina::AdministracaoDireta);
    EXPECT_EQ(PaginaDoNodo(NodoAdministracaoIndireta), Pagina::AdministracaoIndireta);
    EXPECT_EQ(PaginaDoNodo(NodoInstituicao), Pagina::Instituicao);
    EXPECT_EQ(PaginaDoNodo(NodoPasta), Pagina::Planilha);
    EXPECT_EQ(PaginaDoNodo(NodoDemonstrativo), Pagina::Demonstrativo);
    EXPECT_EQ(PaginaDoNodo(NodoJustificativaLimites), Pagina::Limites);
    EXPECT_EQ(PaginaDoNodo(NodoDeclaracaoResponsabilidade), Pagina::Limites);
    // Codes for which no FUNDEF demonstrative exists. The default municipality of the test
    // declaration is not among them, as the last check shows.
    for (int codigo : {351670, 351380, 354330, 352160, 354770, 352044, 350370, 430370}) {
        EXPECT_TRUE(SemDemonstrativoFundef(codigo)) << codigo;
    }
    EXPECT_FALSE(SemDemonstrativoFundef(5300108));
}
