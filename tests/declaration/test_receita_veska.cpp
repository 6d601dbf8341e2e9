// The revenue of the other system's file (M<code>.ops): the account-code table, the checks of
// period and municipality that change nothing, the import into the direct administration's
// revenue spreadsheet, and the offer right after a new declaration is created.

#include "declaration/CenarioCompleto.h"

#include "base/Excecao.h"
#include "declaration/FluxoDeclaracao.h"
#include "declaration/Municipios.h"
#include "declaration/ReceitaVeska.h"
#include "model/Pasta.h"

#include "support/InteracaoRoteirizada.h"
#include "support/TabelaTeste.h"

#include <gtest/gtest.h>

using namespace tavro;
using teste::CenarioCompleto;
using teste::InteracaoRoteirizada;
using teste::PastaConstruida;
using teste::TextoDeclaracao;

namespace {

const QString Explicacao = QStringLiteral(
    "Para realizar esta operação é necessário o arquivo de dados do VESKA Municipal 2006 Anual de "
    "seu município. Caso você ainda não tenha este arquivo você deve encontrá-lo no diretório em "
    "que o VESKA Municipal 2006 Anual está instalado e seu nome deve ser \"M520110.ops\".");
const QString Sucesso = QStringLiteral(
    "Os dados da receita do VESKA foram importados com sucesso, verifique se os "
    "totais fecham com o seu Balanço.\r\n\r\nALERTA: Existem subcontas");

// Revenue rows of every revenue folder (row index: account):
//   0 41000000000 (parent of all), 1 41112040000, 2 41390000000, 3 41761990000 (parent of 4),
//   4 41761990100, 5 41724010000; columns 1 PA and 2 RR. Expense folders have one row.
void DefineContasReceita(Metadados& md) {
    QString itens = QStringLiteral(
        "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_ITEM:integer\t"
        "NUM_ORDE:integer\tCOD_ITEM_PAI:integer\tNUM_NIVE:integer\tCOD_EXIB:string:12\t"
        "NOM_ITEM:string:200\tNOM_ABRV:string:110\tDES_ITEM:string:3000\tNUM_HELP:integer\n");
    const char* receita[] = {"1\t\\N\t0\t41000000000", "2\t1\t1\t41112040000",
                             "3\t1\t1\t41390000000",   "4\t1\t1\t41761990000",
                             "5\t4\t2\t41761990100",   "6\t1\t1\t41724010000"};
    for (int pasta : {1, 6, 11, 21}) {
        for (const char* linha : receita) {
            const QStringList c = QString::fromLatin1(linha).split(QLatin1Char('\t'));
            itens += QStringLiteral("2006\t6\t%1\t%2\t%2\t%3\t%4\t%5\tConta %2\t\t\t0\n")
                         .arg(pasta)
                         .arg(c[0], c[1], c[2], c[3]);
        }
    }
    for (int pasta : {3, 4, 5, 13, 22}) {
        itens +=
            QStringLiteral("2006\t6\t%1\t1\t1\t\\N\t0\t33000000000\tDespesas\t\t\t0\n").arg(pasta);
    }
    teste::DefineTabela(md.classes.cdsPastaItem, itens);
}

QString Item(const char* conta, const QString& colunas) {
    return QStringLiteral(
               "<ITEM><CO_ITEM>9</CO_ITEM><CO_ITEM_EXIBICAO>%1</CO_ITEM_EXIBICAO>%2"
               "</ITEM>")
        .arg(QLatin1String(conta), colunas);
}

QString Coluna(int tipo, const char* valor) {
    return QStringLiteral("<COLUNA><CO_TIPO>%1</CO_TIPO><NU_VALOR>%2</NU_VALOR></COLUNA>")
        .arg(tipo)
        .arg(QLatin1String(valor));
}

// A data file of the other system with the revenue folder (group 0, folder 3) holding `itens`,
// behind a folder of another group with the same code that must be passed over.
QByteArray ArquivoOps(const QString& itens, const char* ano = "2006", const char* periodo = "6",
                      const char* uf = "52", const char* municipio = "520110") {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<VESKA>"
               "<Configuracao><ANO_BASE>%1</ANO_BASE><PERIODO>%2</PERIODO><VERSAO>x</VERSAO>"
               "</Configuracao>"
               "<DadosGerais><CO_UF>%3</CO_UF><CO_MUNICIPIO>%4</CO_MUNICIPIO></DadosGerais>"
               "<ListaPastas>"
               "<Pasta><CO_PASTA>3</CO_PASTA><GRUPO>1</GRUPO>%5</Pasta>"
               "<PastaReceita><CO_PASTA>3</CO_PASTA><GRUPO>0</GRUPO>%6</PastaReceita>"
               "</ListaPastas></VESKA>")
        .arg(QLatin1String(ano), QLatin1String(periodo), QLatin1String(uf),
             QLatin1String(municipio), Item("1724010000", Coluna(1, "999")), itens)
        .toLatin1();
}

struct CenarioVeska : CenarioCompleto {
    CenarioVeska() : CenarioCompleto(false) {
        DefineContasReceita(*metadados);
        declaracao = novaDeclaracao(false);
    }
    TPasta& receitas() { return *PastaConstruida(*declaracao, 1); }
    QString escreve(const QByteArray& conteudo) {
        return pasta.escreve(QStringLiteral("M520110.ops"), conteudo);
    }
};

}  // namespace

TEST(ReceitaVeska, TabelaDeContas) {
    struct Caso {
        const char* conta;
        ContaVeska resultado;
        const char* depois;
    };
    using C = ContaVeska;
    const Caso casos[] = {
        {"1300000000", C::Mapeada, "1390000000"},
        {"1310000000", C::Ignorada, "1310000000"},  // begins with 13: pair 2 decides
        {"1390000000", C::Ignorada, "1390000000"},
        {"1112043100", C::Mapeada, "1112040000"},  // pair 1
        {"1112043199", C::Ignorada, "1112043199"},
        {"1112040000", C::Inalterada, "1112040000"},
        {"1721090010", C::Mapeada, "1721099900"},  // the "from" code ends in a non-zero digit
        {"1721090011", C::Ignorada, "1721090011"},
        {"1723000099", C::Ignorada, "1723000099"},  // a "to" code is not a "from" code
        {"1761000000", C::Mapeada, "1761990000"},
        {"7600050500", C::Mapeada, "7600980000"},  // the last pair
        {"7600050599", C::Ignorada, "7600050599"},
        {"7600000000", C::Inalterada, "7600000000"},
        {"1724010000", C::Inalterada, "1724010000"},
        {"", C::Inalterada, ""},
    };
    for (const Caso& caso : casos) {
        QString conta = QString::fromLatin1(caso.conta);
        EXPECT_EQ(ConverteContaVeska(conta), caso.resultado) << caso.conta;
        EXPECT_EQ(conta, QString::fromLatin1(caso.depois)) << caso.conta;
    }
}

TEST(ReceitaVeska, ImportaAReceitaTraduzindoSomandoEPulando) {
    CenarioVeska c;
    Declaracao& d = *c.declaracao;
    // What was there before is replaced as a whole.
    c.receitas().defineCelula(0, 5, QStringLiteral("77"), true);
    const QString itens =
        Item("1300000000", Coluna(2, "100,50")) +  // mapped to 41390000000
        Item("1310000000", Coluna(2, "1")) +       // skipped: an account of the other chart
        Item("1112043100", Coluna(1, "10")) +      // mapped to 41112040000 ...
        Item("1112040000", Coluna(1, "5,25") + Coluna(2, "-1")) +      // ... as-is: they add up
        Item("1761000000", Coluna(2, "8")) +                           // mapped onto a parent row
        Item("1724010000", Coluna(2, "1.000,005") + Coluna(7, "3")) +  // rounded; no column 7
        Item("1999999999", Coluna(2, "0"));  // no such row, nothing to lose
    const QString arquivo = c.escreve(ArquivoOps(itens));
    d.defineDadosAlterados(false);
    {
        InteracaoRoteirizada ui;
        ui.esperaMensagem(Icone::Informacao, Explicacao)
            .esperaAbrir(arquivo)
            .esperaMensagem(Icone::Erro,
                            QStringLiteral("A conta 1761990000 possui subcontas e não pode ser "
                                           "importada. Favor entrar em contato com o suporte e "
                                           "informar essa mensagem."))
            .esperaMensagem(Icone::Aviso, QStringLiteral("arredondado"))
            .esperaMensagem(Icone::Aviso, Sucesso);
        ASSERT_TRUE(ImportaReceitaVeska(d));
    }
    const TPasta& p = c.receitas();
    // Cells receive amounts with the currency decimals.
    EXPECT_EQ(p.celulaTexto(1, 2), QStringLiteral("100,50"));
    EXPECT_EQ(p.celulaTexto(0, 1), QStringLiteral("15,25"));
    EXPECT_EQ(p.celulaTexto(1, 1), QStringLiteral("-1,00"));
    EXPECT_EQ(p.celulaTexto(1, 5), QStringLiteral("1000,01"));
    EXPECT_EQ(p.celulaTexto(0, 5), QString());  // the group-1 folder is not read; 77 is gone
    EXPECT_EQ(p.celulaTexto(1, 3), QString());
    EXPECT_EQ(p.celulaTexto(1, 4), QString());
    EXPECT_EQ(p.celulaTexto(1, 0), QStringLiteral("1099,51"));
    EXPECT_TRUE(d.dadosAlterados());
}

// Another period or municipality is refused (information box) and changes nothing; a number
// that is not one ends the import with the conversion error.
TEST(ReceitaVeska, RecusasNaoAlteramADeclaracao) {
    CenarioVeska c;
    Declaracao& d = *c.declaracao;
    c.receitas().defineCelula(0, 2, QStringLiteral("77"), true);
    d.defineDadosAlterados(false);
    const QString antes = TextoDeclaracao(d);
    const QString itens = Item("1300000000", Coluna(2, "100"));
    const QString periodo = QStringLiteral(
        "O dados não puderam ser importados porque o arquivo do VESKA não corresponde ao mesmo "
        "ano e período do TAVRO.");
    const QString municipio = QStringLiteral(
        "O dados não puderam ser importados porque o arquivo selecionado não contém dados de "
        "Anápolis-GO.");
    struct Caso {
        QByteArray arquivo;
        Icone icone;
        QString mensagem;
    };
    const Caso casos[] = {
        {ArquivoOps(itens, "2006", "2"), Icone::Informacao, periodo},
        {ArquivoOps(itens, "2006", "6", "52", "520870"), Icone::Informacao, municipio},
        {ArquivoOps(itens, "2006", "6", "53", "520110"), Icone::Informacao, municipio},
        {ArquivoOps(itens, "2006", "seis"), Icone::Erro, QStringLiteral("'seis'")},
        {ArquivoOps(Item("1300000000", Coluna(2, "cem"))), Icone::Erro, QStringLiteral("'cem'")},
        // More integer digits than a cell holds.
        {ArquivoOps(Item("1300000000", Coluna(2, "12345678901234"))), Icone::Erro,
         QStringLiteral("'12345678901234' não é um valor numérico válido")},
        // Amounts a cell takes that add up, in one cell, to more than it takes: the file used
        // to be imported and then saved as a declaration the program refused to open.
        {ArquivoOps(Item("1112043100", Coluna(1, "9999999999999")) +
                    Item("1112040000", Coluna(1, "1"))),
         Icone::Erro,
         QStringLiteral("Os valores da conta 1112040000, coluna de código 1, do arquivo \"") +
             c.pasta.caminho(QStringLiteral("M520110.ops")) +
             QStringLiteral("\" somam 10000000000000,00: a parte inteira tem mais de 13 dígitos, "
                            "mais do que uma célula aceita (o maior valor é "
                            "9.999.999.999.999,99). Nada foi importado; corrija os valores no "
                            "VESKA e salve o arquivo de novo.")},
        {QByteArray("<nada/>"), Icone::Erro, QStringLiteral("não é um arquivo de dados do VESKA")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem.toStdString());
        const QString arquivo = c.escreve(caso.arquivo);
        InteracaoRoteirizada ui;
        ui.esperaMensagem(Icone::Informacao, Explicacao)
            .esperaAbrir(arquivo)
            .esperaMensagem(caso.icone, caso.mensagem);
        EXPECT_FALSE(ImportaReceitaVeska(d));
        EXPECT_EQ(TextoDeclaracao(d), antes);
        EXPECT_FALSE(d.dadosAlterados());
    }
    InteracaoRoteirizada ui;  // no file chosen
    ui.esperaMensagem(Icone::Informacao, Explicacao).esperaAbrir(QString());
    EXPECT_FALSE(ImportaReceitaVeska(d));
    EXPECT_EQ(TextoDeclaracao(d), antes);
}

// PERIODO 1 is the first half of a half-yearly year, PERIODO 2 a whole year; any other period
// is accepted. ANO_BASE is compared only for those two.
TEST(ReceitaVeska, PeriodoConformeOTipoDePeriodo) {
    struct Caso {
        const char* tipo;
        int periodoPrograma;
        const char* ano;
        const char* periodo;
        bool aceito;
    };
    const Caso casos[] = {
        {"A", 6, "2006", "2", true},  {"S", 6, "2006", "2", false}, {"A", 6, "2005", "2", false},
        {"S", 1, "2006", "1", true},  {"S", 6, "2006", "1", false}, {"A", 1, "2006", "1", false},
        {"S", 1, "2005", "1", false}, {"A", 6, "1999", "6", true},  {"S", 6, "ano", "3", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.tipo) + " " + caso.ano + "/" + caso.periodo);
        CenarioVeska c;
        c.metadados->tipoPeriodo = QString::fromLatin1(caso.tipo);
        c.metadados->periodo = caso.periodoPrograma;
        Declaracao& d = *c.declaracao;
        const QByteArray ops =
            ArquivoOps(Item("1300000000", Coluna(2, "100")), caso.ano, caso.periodo);
        try {
            const ReceitaVeska r = LeReceitaVeska(d, ops, QStringLiteral("M520110.ops"));
            EXPECT_TRUE(caso.aceito);
            AplicaReceitaVeska(d, r);
            EXPECT_EQ(c.receitas().celulaTexto(1, 2), QStringLiteral("100,00"));
        } catch (const ERecusaVeska&) {
            EXPECT_FALSE(caso.aceito);
            EXPECT_EQ(c.receitas().celulaTexto(1, 2), QString());
        }
    }
}

TEST(ReceitaVeska, SemPastaDeReceitaNoArquivoOuNaDeclaracao) {
    CenarioVeska c;
    Declaracao& d = *c.declaracao;
    c.receitas().defineCelula(0, 2, QStringLiteral("77"), true);
    d.defineDadosAlterados(false);
    const QString antes = TextoDeclaracao(d);
    // No group-0 folder 3: nothing imported, yet the success warning.
    QByteArray ops = ArquivoOps(Item("1300000000", Coluna(2, "100")));
    ops.replace("<GRUPO>0</GRUPO>", "<GRUPO>2</GRUPO>");
    {
        InteracaoRoteirizada ui;
        ui.esperaMensagem(Icone::Informacao, Explicacao)
            .esperaAbrir(c.escreve(ops))
            .esperaMensagem(Icone::Aviso, Sucesso);
        EXPECT_FALSE(ImportaReceitaVeska(d));
    }
    EXPECT_EQ(TextoDeclaracao(d), antes);
    EXPECT_FALSE(d.dadosAlterados());

    // A declaration without a direct revenue folder: silence, nothing changed.
    CenarioCompleto semReceita(false);
    teste::DefineTabela(
        semReceita.metadados->classes.cdsPasta,
        "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_EXIB:string:3\t"
        "COD_SUBF:string:3\tNOM_PAST:string:100\tCOD_GRUP:integer\tNUM_NIVE:integer\t"
        "NUM_ORDE:integer\tIDN_DESP_RECE:string:1\tIDN_DIRE_INDI:string:1\t"
        "IDN_TIPO_PAST:string:1\tIDN_CLAS:string:1\tNOM_ABRV:string:50\t"
        "DES_AVIS_ENTR:string:2500\tIDN_EXIB_CODI:string:1\n"
        "2006\t6\t5\t\t\tOutras Despesas\t3\t2\t5\tD\tD\tE\tO\t\t\tN\n");
    std::unique_ptr<Declaracao> s = semReceita.novaDeclaracao(false);
    s->defineDadosAlterados(false);
    InteracaoRoteirizada ui;
    ui.esperaMensagem(Icone::Informacao, Explicacao)
        .esperaAbrir(semReceita.pasta.escreve(QStringLiteral("M520110.ops"),
                                              ArquivoOps(Item("1300000000", Coluna(2, "1")))));
    EXPECT_FALSE(ImportaReceitaVeska(*s));
    EXPECT_FALSE(s->dadosAlterados());
}

// Right after a new declaration is built the user is offered the import; Yes runs it.
TEST(ReceitaVeska, OferecidaAoCriarUmaDeclaracao) {
    CenarioVeska c;
    Declaracao d(*c.metadados);
    ASSERT_TRUE(CarregaMunicipios(d, 52));
    const QString arquivo = c.escreve(ArquivoOps(Item("1300000000", Coluna(2, "100"))));
    InteracaoRoteirizada ui;
    ui.esperaPergunta(QStringLiteral("Você selecionou o Município Anápolis (Goiás)"), Resposta::Sim)
        .esperaPergunta(QStringLiteral("entidade de administração indireta"), Resposta::Nao)
        .esperaPergunta(QStringLiteral("Caso o município já tenha declarado o VESKA é possível "
                                       "importar as informações de receita do arquivo salvo. "
                                       "\rDeseja importar os dados de receita do VESKA agora?"),
                        Resposta::Sim)
        .esperaMensagem(Icone::Informacao, Explicacao)
        .esperaAbrir(arquivo)
        .esperaMensagem(Icone::Aviso, Sucesso);
    ASSERT_TRUE(EscolheMunicipio(d, 520110, c.arquivos));
    EXPECT_EQ(PastaConstruida(d, 1)->celulaTexto(1, 2), QStringLiteral("100,00"));
    EXPECT_TRUE(d.dadosAlterados());
}
