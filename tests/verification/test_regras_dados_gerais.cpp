// The general-data rules ("Dados Gerais") on the shipped metadata: the group's order and titles,
// and per rule family a table of cases with the exact message, the level and the field, node or
// folder the finding points at, at the boundaries the rules name.

#include "verification/CenarioRegras.h"

#include "model/Pasta.h"

#include "support/ImpressaoQt.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tavro;
using teste::CenarioRegras;
using teste::ConfereLista;
using teste::ReferenciaMunicipio;
using CC = ControleCritica;

namespace {

// Group index passed to CenarioRegras::executa for the general-data rules.
constexpr int GrupoDadosGerais = 0;

// Message of rules 120 and 125 when the name, CNPJ or telephone is missing.
const QString CamposObrigatorios =
    QStringLiteral("Os campos \"Nome\", \"CNPJ\" e \"Telefone\" devem ser preenchidos.");
// Message of rule 120 when no education expense is found for the direct administration.
const QString SemMDE =
    QStringLiteral("Despesas com Manutenção e Desenvolvimento do Ensino não informadas.");

// Sets only the municipality's population in the reference data. Rules 110 and 115 use it to
// decide whether the e-mail is required.
void Populacao(CenarioRegras& c, double populacao) {
    ReferenciaMunicipio r;
    r.populacao = populacao;
    c.referencia(r);
}

// A direct administration that passes rule 120's first step.
void DiretaCompleta(CenarioRegras& c) {
    // A 14-digit CNPJ and a ten-digit telephone; the cases below show that nine digits fail.
    AdministracaoDireta& d = c.d().gerais().administracaoDireta;
    d.nome = QStringLiteral("Prefeitura Municipal");
    d.cnpj = QStringLiteral("01612092000123");
    d.telefone = QStringLiteral("6235247000");
}

// Expects a finding at `status` whose related data is `controle` on `nodo`.
void ConfereControle(const TCritica& critica, StatusCritica status, const QString& mensagem,
                     const TNodo* nodo, CC controle) {
    // Controls are compared through NomeControle, so a mismatch is printed as names rather than
    // enum values.
    EXPECT_EQ(critica.status(), status);
    EXPECT_EQ(critica.mensagem(), mensagem);
    const TDadoRelacionado& dado = critica.dadoRelacionado();
    EXPECT_EQ(dado.tipo, drControle);
    EXPECT_EQ(dado.nodo, nodo);
    EXPECT_EQ(NomeControle(dado.controle), NomeControle(controle));
}

void ConfereOK(const TCritica& critica) {
    // A passed critique carries no message and no related data.
    EXPECT_EQ(critica.status(), stOK);
    EXPECT_TRUE(critica.mensagem().isEmpty());
    EXPECT_FALSE(critica.temDadoRelacionado());
}

}  // namespace

TEST(RegrasDadosGerais, OrdemTitulosENiveisSemNadaPreenchido) {
    CenarioRegras c;
    const TListaCriticas& lista = c.executa(GrupoDadosGerais);
    // The list is compared in order, so this also fixes the group's rule sequence. With nothing
    // filled in, the rules that compare values found no conflict and pass.
    ConfereLista(
        lista,
        {
            {110, "Responsável pelo preenchimento dos dados de receita (Nome, telefone e e-mail)",
             stPendente},
            {115,
             "Responsável pelo preenchimento dos dados de Despesa com Educação (Nome, telefone e "
             "e-mail)",
             stPendente},
            {120, "Nome e CNPJ da Instituição da Administração Direta com Despesas em Educação",
             stPendente},
            {125, "Nome e CNPJ da Instituição da Administração Indireta com Despesas em Educação",
             stOK},
            {127, "CNPJ das instituições indiretas.", stOK},
            {130, "Previsão Atualizada Total do Município para 2006", stPendente},
            {135, "Receita Realizada Total do Município em 2006", stPendente},
            {137, "Receita Orçada Total do Município para 2007", stPendente},
            {140, "Dotação Atualizada Total do Município para 2006", stPendente},
            {143, "Despesa Empenhada Total do Município em 2006", stPendente},
            {145, "Despesa Liquidada Total do Município em 2006", stPendente},
            {147, "Despesa Paga Total do Município em 2006", stPendente},
            {149, "Despesa Orçada Total do Município para 2007", stPendente},
            {160, "Dotação Atualizada Total e Despesa Empenhada Total", stOK},
            {162, "Despesa Empenhada Total e Despesa Liquidada Total", stOK},
            {164, "Despesa Liquidada Total e Despesa Paga Total", stOK},
            {172, "Preenchimento do número do recibo de transmissão do ano de 2005", stPendente},
        });
}

TEST(RegrasDadosGerais, ResponsaveisPelosDados) {
    struct Regra {
        int numero;
        // Member pointer to the Responsavel that the rule reads. `nome`, `telefone` and `email`
        // are the controls the rule reports for each missing field.
        Responsavel DadosGerais::*responsavel;
        CC nome, telefone, email;
        QString mensagem;
    };
    const Regra regras[] = {
        {110, &DadosGerais::responsavelReceita, CC::edtNomRespRece, CC::mseFoneRespRece,
         CC::edtEmailRespRece,
         QStringLiteral("Preenchimento incompleto dos campos relativos ao responsável pelo "
                        "preenchimento dos dados de receita. Informe o nome, o telefone com DDD e "
                        "o e-mail.")},
        {115, &DadosGerais::responsavelDespesa, CC::edtNomRespDesp, CC::mseFoneRespDesp,
         CC::edtEmailRespDesp,
         QStringLiteral("Preenchimento incompleto dos campos relativos ao responsável pelo "
                        "preenchimento dos dados de despesa. Informe o nome, o telefone com DDD e "
                        "o e-mail.")},
    };
    enum Campo { Nenhum, Nome, Telefone, Email };
    struct Caso {
        double populacao;
        const char* nome;
        const char* telefone;
        const char* email;
        Campo campo;  // Nenhum: the rule passes
    };
    // The fields are judged in the order name, telephone, e-mail, and the first missing one is
    // reported; for example, all three empty gives Nome. A blank string counts as empty.
    const Caso casos[] = {
        {60000, "Ana", "6233334444", "ana@prefeitura.go.gov.br", Nenhum},
        // The e-mail is required above 50.000 inhabitants only.
        {50000, "Ana", "6233334444", "", Nenhum},
        {50001, "Ana", "6233334444", "", Email},
        {50001, "Ana", "6233334444", "  ", Email},
        // Ten digits with the area code; nine are not a telephone.
        {1000, "Ana", "623333444", "", Telefone},
        {60000, "Ana", "", "ana@prefeitura.go.gov.br", Telefone},
        {1000, "  ", "6233334444", "", Nome},
        {60000, "", "", "", Nome},
    };
    // One scenario serves every case. Each case overwrites the population and all three fields,
    // and only the critique of the rule under test is inspected.
    CenarioRegras c;
    for (const Regra& regra : regras) {
        for (const Caso& k : casos) {
            SCOPED_TRACE(testing::Message() << regra.numero << " " << k.populacao << " '" << k.nome
                                            << "' '" << k.telefone << "' '" << k.email << "'");
            Populacao(c, k.populacao);
            Responsavel& r = c.d().gerais().*regra.responsavel;
            r.nome = QString::fromLatin1(k.nome);
            r.telefone = QString::fromLatin1(k.telefone);
            r.email = QString::fromLatin1(k.email);
            c.executa(GrupoDadosGerais);
            const TCritica& critica = c.critica(regra.numero);
            if (k.campo == Nenhum) {
                ConfereOK(critica);
                continue;
            }
            // Picks this rule's control for the missing field; for example, Telefone under rule
            // 115 gives CC::mseFoneRespDesp.
            const CC campo = k.campo == Nome       ? regra.nome
                             : k.campo == Telefone ? regra.telefone
                                                   : regra.email;
            ConfereControle(critica, stPendente, regra.mensagem, c.d().arvore().nodo(0), campo);
        }
        // The person is reset before the next rule's cases run.
        c.d().gerais().*regra.responsavel = {};
    }
}

TEST(RegrasDadosGerais, AdministracaoDiretaEDespesasComEnsino) {
    // With one institution, the direct administration sits at node 1, and rule 120 reports there.
    CenarioRegras c(1);
    const TNodo* direta = c.d().arvore().nodo(1);
    struct Caso {
        const char* nome;
        const char* cnpj;
        const char* telefone;
        CC campo;
    };
    const Caso incompletos[] = {
        {"", "01612092000123", "6235247000", CC::edtNomeDire},
        {"Prefeitura", " ", "6235247000", CC::mseCnpjDire},
        {"Prefeitura", "01612092000123", "623524700", CC::mseFoneDire},
        // The first missing field, in the order name, CNPJ, telephone.
        {"", "", "", CC::edtNomeDire},
    };
    // Each case overwrites all three fields. The CNPJ ' ' shows that whitespace alone counts as
    // missing.
    for (const Caso& k : incompletos) {
        AdministracaoDireta& d = c.d().gerais().administracaoDireta;
        d.nome = QString::fromLatin1(k.nome);
        d.cnpj = QString::fromLatin1(k.cnpj);
        d.telefone = QString::fromLatin1(k.telefone);
        c.executa(GrupoDadosGerais);
        ConfereControle(c.critica(120), stPendente, CamposObrigatorios, direta, k.campo);
    }

    // With the registration complete, rule 120 moves on to the education expense, typed below into
    // the DL column of account 33190110000.
    DiretaCompleta(c);
    // Tree position of the first institution. digita searches for folder 146 from there, which
    // lands inside that institution rather than in the direct part.
    const int instituicao = c.d().arvore().posicao(&c.instituicao(0));
    struct Despesa {
        int pasta;
        int depoisDe;
        const char* valor;
        bool passa;
    };
    // Only a positive value counts: empty and -10 fail, while 0,01, written with a decimal comma,
    // passes.
    const Despesa despesas[] = {
        {5, 0, "", false},
        {5, 0, "-10", false},
        // Inactive staff (group 4) is not an education expense of this kind.
        {47, 0, "1000", false},
        {5, 0, "0,01", true},
        // Any education-expense spreadsheet of the tree counts, an institution's too.
        {146, instituicao, "10", true},
    };
    for (const Despesa& k : despesas) {
        SCOPED_TRACE(testing::Message() << k.pasta << " " << k.valor);
        c.limpa();
        // An empty value types nothing, so that case runs with no expense at all.
        if (*k.valor != '\0') {
            c.digita(k.pasta, "33190110000", "DL", QString::fromLatin1(k.valor), k.depoisDe);
        }
        c.executa(GrupoDadosGerais);
        const TCritica& critica = c.critica(120);
        if (k.passa) {
            ConfereOK(critica);
            continue;
        }
        EXPECT_EQ(critica.status(), stPendente);
        EXPECT_EQ(critica.mensagem(), SemMDE);
        // The first education-expense spreadsheet: 361's first leaf.
        const TDadoRelacionado& dado = critica.dadoRelacionado();
        // The finding points at folder 5 as a whole, with no item or column code.
        EXPECT_EQ(dado.tipo, drCelulaPasta);
        EXPECT_EQ(dado.nodo, c.pasta(5));
        EXPECT_TRUE(dado.codigoItem.isEmpty());
        EXPECT_TRUE(dado.codigoColuna.isEmpty());
    }
}

TEST(RegrasDadosGerais, InstituicoesDaAdministracaoIndireta) {
    // Two institutions, a and b, in list order, named 'Fundação 1' and 'Fundação 2' in the
    // messages.
    CenarioRegras c(2);
    TInstituicao& a = c.instituicao(0);
    TInstituicao& b = c.instituicao(1);
    const int posA = c.d().arvore().posicao(&a);
    const int posB = c.d().arvore().posicao(&b);

    // Their registration first, in list order.
    struct Cadastro {
        TInstituicao* instituicao;
        void (TInstituicao::*define)(const QString&);
        const char* valor;
    };
    // Each step breaks one field of one institution: b's CNPJ empty, a's telephone nine digits,
    // a's name blank. The finding names that institution.
    const Cadastro cadastros[] = {
        {&b, &TInstituicao::defineCnpj, ""},
        {&a, &TInstituicao::defineTelefone, "623333444"},
        {&a, &TInstituicao::defineNome, " "},
    };
    for (const Cadastro& k : cadastros) {
        // The values are saved first and written back after the check, so each step breaks only
        // its own field. Only a's name is ever changed.
        const QString nome = a.nome(), cnpj = k.instituicao->cnpj(),
                      telefone = k.instituicao->telefone();
        (k.instituicao->*k.define)(QString::fromLatin1(k.valor));
        c.executa(GrupoDadosGerais);
        // Every kind of missing registration field is reported on the same control,
        // CC::bitEditaIndi2, with the institution as its node.
        ConfereControle(c.critica(125), stPendente, CamposObrigatorios, k.instituicao,
                        CC::bitEditaIndi2);
        a.defineNome(nome);
        k.instituicao->defineCnpj(cnpj);
        k.instituicao->defineTelefone(telefone);
    }

    // Then each branch needs an education expense: an institution's last spreadsheets are
    // followed by its supplementary-information folder, and it is still judged.
    struct Despesa {
        int pasta;
        int depoisDe;
        const char* valor;
    };
    // Rule 125's message for the named institution.
    const auto semMDE = [](const char* nome) {
        return QStringLiteral(
                   "Despesas com Manutenção e Desenvolvimento do Ensino da entidade %1 "
                   "da administração indireta não informadas.")
            .arg(QString::fromUtf8(nome));
    };
    struct Caso {
        std::vector<Despesa> despesas;
        const TInstituicao* reportada;  // null: the rule passes
        QString mensagem;
    };
    // These are typed into the DE column, where rule 120 above used DL. A negative value does not
    // count, and folders 104, 137 and 146 inside a branch each count. When both institutions lack
    // an expense, a is reported.
    const Caso casos[] = {
        {{}, &a, semMDE("Fundação 1")},
        // The direct administration's expense does not count for an institution.
        {{{5, 0, "100"}}, &a, semMDE("Fundação 1")},
        // The last expense spreadsheet of the first branch, just before its supplementary
        // information and the next institution.
        {{{146, posA, "100"}}, &b, semMDE("Fundação 2")},
        {{{104, posA, "100"}, {104, posB, "-1"}}, &b, semMDE("Fundação 2")},
        {{{104, posB, "100"}}, &a, semMDE("Fundação 1")},
        {{{146, posA, "0,01"}, {146, posB, "0,01"}}, nullptr, {}},
        {{{104, posA, "1"}, {137, posB, "1"}}, nullptr, {}},
    };
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(testing::Message() << "caso " << i);
        const Caso& k = casos[i];
        c.limpa();
        for (const Despesa& d : k.despesas) {
            c.digita(d.pasta, "33190110000", "DE", QString::fromLatin1(d.valor), d.depoisDe);
        }
        c.executa(GrupoDadosGerais);
        const TCritica& critica = c.critica(125);
        if (k.reportada == nullptr) {
            ConfereOK(critica);
            continue;
        }
        EXPECT_EQ(critica.status(), stPendente);
        EXPECT_EQ(critica.mensagem(), k.mensagem);
        // The finding points at the institution's node, not at a control.
        EXPECT_EQ(critica.dadoRelacionado().tipo, drNodo);
        EXPECT_EQ(critica.dadoRelacionado().nodo, k.reportada);
    }
}

TEST(RegrasDadosGerais, CnpjRepetidoEntreInstituicoes) {
    // Three institutions, named 'Fundação 1' to 'Fundação 3' by index.
    CenarioRegras c(3);
    const QString direta = QStringLiteral("01612092000123");
    c.d().gerais().administracaoDireta.cnpj = direta;
    const QString x = QStringLiteral("11222333000181");
    const QString y = QStringLiteral("99888777000166");
    // The pair is listed on CRLF-separated lines with the CNPJ formatted; for example,
    // 11222333000181 becomes 11.222.333/0001-81.
    const auto mensagem = [](const char* primeira, const char* segunda, const char* cnpj) {
        return QStringLiteral(
                   "Há instituições de administração indireta cadastradas com o mesmo "
                   "CNPJ. Verifique os dados abaixo. Para confirmar os dados e "
                   "solicitar a liberação dessa crítica envie e-mail para "
                   "ajuda@servico.teste. \r\nInstituição: %1 - %3\r\nInstituição: %2 - "
                   "%3")
            .arg(QString::fromUtf8(primeira), QString::fromUtf8(segunda), QLatin1String(cnpj));
    };
    struct Caso {
        QString cnpjs[3];
        int reportada;  // -1: the rule passes
        QString mensagem;
    };
    // The finding points at the later institution of the repeated pair. For example, {y, x, y}
    // reports index 2 and names 'Fundação 1' and 'Fundação 3'.
    const Caso casos[] = {
        {{x, y, direta}, -1, {}},
        {{x, x, y}, 1, mensagem("Fundação 1", "Fundação 2", "11.222.333/0001-81")},
        {{y, x, y}, 2, mensagem("Fundação 1", "Fundação 3", "99.888.777/0001-66")},
        // The direct administration's CNPJ may repeat.
        {{direta, direta, direta}, -1, {}},
        {{direta, x, x}, 2, mensagem("Fundação 2", "Fundação 3", "11.222.333/0001-81")},
    };
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(testing::Message() << "caso " << i);
        for (int j = 0; j < 3; ++j) {
            c.instituicao(j).defineCnpj(casos[i].cnpjs[j]);
        }
        c.executa(GrupoDadosGerais);
        const TCritica& critica = c.critica(127);
        if (casos[i].reportada < 0) {
            ConfereOK(critica);
            continue;
        }
        // Reported on control CC::bitEditaIndi1 of the later institution.
        ConfereControle(critica, stPendente, casos[i].mensagem, &c.instituicao(casos[i].reportada),
                        CC::bitEditaIndi1);
    }
}

TEST(RegrasDadosGerais, TotaisDeReceitaContraAsPlanilhas) {
    CenarioRegras c;
    // Accumulator 5 (total revenue) of the consolidated folder: 1.000,00 in each column.
    for (const char* coluna : {"PA", "RR", "RO"}) {
        c.digita(1, "41112020000", coluna, QStringLiteral("1000"));
    }
    struct Regra {
        int numero;
        double TotaisReceita::*campo;
        CC controle;
        QString naoInformada;
    };
    const Regra regras[] = {
        {130, &TotaisReceita::previsaoAtualizada, CC::edtRecePrevAtua,
         QStringLiteral("Previsão Atualizada Total do Município não informada.")},
        {135, &TotaisReceita::receitaRealizada, CC::edtReceReal,
         QStringLiteral("Receita Realizada Total do Município não informada.")},
        {137, &TotaisReceita::receitaOrcada, CC::edtReceOrca,
         QStringLiteral("Receita Orçada Total do Município não informada.")},
    };
    const QString diferenteDireta = QStringLiteral(
        "O valor informado nos Dados Gerais é diferente da Previsão Atualizada informada na "
        "planilha de Receitas. Verifique os valores informados.");
    const QString diferenteIndireta = QStringLiteral(
        "Valor informado nos Dados Gerais diferente do informado nas pastas de Receita da "
        "Administração Direta e Receita das Entidades da Administração Indireta com Despesa com "
        "Manut. e Desenv. do Ensino.");
    struct Caso {
        double valor;
        bool indireta;
        int mensagem;  // 0 passes, 1 not informed, 2 different
    };
    // The spreadsheet total is 1.000,00 and a difference of up to 10 passes: 1010 and 990 pass,
    // while 1010.01 and 989.99 fail. Only 0 counts as not informed; -5 is reported as different.
    // `indireta` changes only the wording of the difference message.
    const Caso casos[] = {
        {1010, false, 0},   {990, false, 0},    {1010.01, false, 2},
        {989.99, false, 2}, {1010.01, true, 2}, {0, false, 1},
        {0, true, 1},       {-5, false, 2},     {1000, true, 0},
    };
    for (const Regra& regra : regras) {
        for (const Caso& k : casos) {
            SCOPED_TRACE(testing::Message() << regra.numero << " " << k.valor << " " << k.indireta);
            // Each rule's field keeps the last case's value, 1000, which passes, while the next
            // rule runs.
            c.d().gerais().receita.*regra.campo = k.valor;
            c.d().gerais().usaIndireta = k.indireta;
            c.executa(GrupoDadosGerais);
            const TCritica& critica = c.critica(regra.numero);
            if (k.mensagem == 0) {
                ConfereOK(critica);
                continue;
            }
            ConfereControle(critica, stPendente,
                            k.mensagem == 1 ? regra.naoInformada
                            : k.indireta    ? diferenteIndireta
                                            : diferenteDireta,
                            c.d().arvore().nodo(0), regra.controle);
        }
    }
}

TEST(RegrasDadosGerais, TotaisDeDespesaContraODobroDaDespesaComEnsino) {
    CenarioRegras c;
    struct Regra {
        int numero;
        double TotaisDespesa::*campo;
        const char* coluna;
        CC controle;
        const char* palavra;
    };
    const Regra regras[] = {
        {140, &TotaisDespesa::dotacaoAtualizada, "DA", CC::edtDespDotaAtua, "Dotação Atualizada"},
        {143, &TotaisDespesa::despesaEmpenhada, "DE", CC::edtDespEmpe, "Despesa Empenhada"},
        {145, &TotaisDespesa::despesaLiquidada, "DL", CC::edtDespLiqu, "Despesa Liquidada"},
        {147, &TotaisDespesa::despesaPaga, "DP", CC::edtDespPaga, "Despesa Paga"},
        {149, &TotaisDespesa::despesaOrcada, "DO", CC::edtDespOrca, "Despesa Orçada"},
    };
    // Current 500,00 and capital 250,00 of education expense in every column: the total must
    // be at least 1.500,00.
    for (const Regra& regra : regras) {
        // The same two accounts are typed into each rule's column, so each rule compares its own
        // column.
        c.digita(5, "33190110000", regra.coluna, QStringLiteral("500"));
        c.digita(5, "34490520000", regra.coluna, QStringLiteral("250"));
    }
    const struct {
        double valor;
        int mensagem;  // 0 passes, 1 not informed, 2 only education
    } casos[] = {{1500, 0}, {1499.99, 2}, {0, 1}, {-1, 2}, {1e9, 0}};
    for (const Regra& regra : regras) {
        const QString palavra = QString::fromUtf8(regra.palavra);
        for (const auto& k : casos) {
            SCOPED_TRACE(testing::Message() << regra.numero << " " << k.valor);
            c.d().gerais().despesa.*regra.campo = k.valor;
            // Each rule is checked in turn with its field set, while the fields of earlier rules
            // keep the last case's value, 1e9.
            c.executa(GrupoDadosGerais);
            const TCritica& critica = c.critica(regra.numero);
            if (k.mensagem == 0) {
                ConfereOK(critica);
                continue;
            }
            ConfereControle(
                critica, stPendente,
                k.mensagem == 1
                    ? palavra + QStringLiteral(" Total do Município não informada.")
                    : QStringLiteral(
                          "Na planilha de Dados Gerais informe a %1 Total do município, não "
                          "apenas a %1 da despesa com Manutenção e Desenvolvimento do Ensino. "
                          "Verifique também se nas planilhas das Despesas com Manutenção e "
                          "Desenvolvimento do Ensino foi informada apenas a Despesa com "
                          "Manutenção e Desenvolvimento do Ensino. Para isso compare os totais "
                          "do relatório Quadro Consolidado de Despesas com os totais de seu "
                          "balanço de educação.")
                          .arg(palavra),
                c.d().arvore().nodo(0), regra.controle);
        }
    }
}

TEST(RegrasDadosGerais, OrdemDosTotaisDeDespesa) {
    CenarioRegras c;
    const QString dotacao = QStringLiteral(
        "A Dotação Atualizada Total informada está menor que a Despesa Empenhada Total.");
    const QString empenhada = QStringLiteral(
        "A Despesa Empenhada Total informada está menor que a Despesa Liquidada Total.");
    const QString liquidada =
        QStringLiteral("A Despesa Liquidada Total informada está menor que a Despesa Paga Total.");
    struct Caso {
        TotaisDespesa totais;
        bool avisos[3];  // 160, 162, 164
    };
    // Fields in order: dotação, empenhada, liquidada, paga, orçada. A rule warns when its total is
    // below the next one; equal totals pass. For example, 0, 100, 200, 300 trips all three
    // warnings.
    const Caso casos[] = {
        {{100, 100, 100, 100, 0}, {false, false, false}},
        {{99.99, 100, 100, 100, 0}, {true, false, false}},
        {{100, 99.99, 100, 100, 0}, {false, true, false}},
        {{100, 100, 99.99, 100, 0}, {false, false, true}},
        {{300, 200, 100, 0, 0}, {false, false, false}},
        {{0, 100, 200, 300, 0}, {true, true, true}},
    };
    const struct {
        int numero;
        const QString& mensagem;
        CC controle;
    } regras[] = {{160, dotacao, CC::edtDespDotaAtua},
                  {162, empenhada, CC::edtDespEmpe},
                  {164, liquidada, CC::edtDespLiqu}};
    for (size_t i = 0; i < std::size(casos); ++i) {
        // The whole struct is replaced, so no case inherits totals from the one before.
        c.d().gerais().despesa = casos[i].totais;
        c.executa(GrupoDadosGerais);
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE(testing::Message() << "caso " << i << ", regra " << regras[r].numero);
            const TCritica& critica = c.critica(regras[r].numero);
            if (casos[i].avisos[r]) {
                // Unlike the rules above, these report at stAviso level rather than stPendente.
                ConfereControle(critica, stAviso, regras[r].mensagem, c.d().arvore().nodo(0),
                                regras[r].controle);
            } else {
                ConfereOK(critica);
            }
        }
    }
}

TEST(RegrasDadosGerais, ReciboDoAnoAnterior) {
    CenarioRegras c;
    // With nothing filled in, rule 172 is pending on the receipt-number control.
    c.executa(GrupoDadosGerais);
    ConfereControle(c.critica(172), stPendente,
                    QStringLiteral("Informe o número do recibo de transmissão do ano de 2005. Caso "
                                   "não tenha o recibo em mãos, o número do recibo pode ser "
                                   "consultado no site do TAVRO em www.servico.teste."),
                    c.d().arvore().nodo(0), CC::edtNumRecbAnoAnterior);
    // Once a receipt number is set, the rule passes.
    c.d().gerais().numeroReciboAnoAnterior = 20050123456;
    c.executa(GrupoDadosGerais);
    ConfereOK(c.critica(172));
}
