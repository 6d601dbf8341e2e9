// Damaged and hostile declaration files: each is refused with a message that says what and
// where, before anything of the open declaration changes, and never crashes the reader.

#include "FixtureDeclaracao.h"

#include "base/Plataforma.h"
#include "declaration/ApoioArquivo.h"
#include "declaration/ArquivoDeclaracao.h"
#include "declaration/FluxoDeclaracao.h"
#include "model/Pasta.h"

#include "support/InteracaoRoteirizada.h"
#include "support/PastaTeste.h"

#include <gtest/gtest.h>

using namespace tavro;
using teste::CenarioDeclaracao;
using teste::InteracaoRoteirizada;
using teste::PastaTeste;

namespace {

// Opening `caminho` fails with a message holding `trecho`, and the open declaration stays.
void EsperaRecusa(CenarioDeclaracao& c, const QString& caminho, const QString& trecho) {
    Declaracao* atual = c.declaracao.get();
    InteracaoRoteirizada ui;
    ui.esperaMensagem(Icone::Erro, trecho);
    EXPECT_FALSE(AbreDeclaracao(c.declaracao, *c.metadados, caminho, c.arquivos));
    EXPECT_EQ(c.declaracao.get(), atual);
    EXPECT_FALSE(ui.pendente());
}

}  // namespace

TEST(ArquivoDanificado, PastasAninhadasSemFimSaoRecusadasSemEstourarAPilha) {
    // Tens of thousands of levels used to be followed by recursion until the stack ran out.
    CenarioDeclaracao c;
    QByteArray aninhadas;
    const int niveis = 100000;
    aninhadas.reserve(niveis * 40);
    for (int i = 0; i < niveis; ++i) {
        aninhadas += "<Pasta><Cod_Past>999</Cod_Past>";
    }
    for (int i = 0; i < niveis; ++i) {
        aninhadas += "</Pasta>";
    }
    const QString caminho =
        c.gravaAlterado("</Administracao_Direta>", aninhadas + "</Administracao_Direta>");
    EsperaRecusa(c, caminho,
                 QStringLiteral("O arquivo tem seções aninhadas em mais de 17 níveis, mais do "
                                "que a árvore de uma declaração tem"));
}

TEST(ArquivoDanificado, ConteudoQueNaoPodeSerMantidoEOQueNaoCabeNumaCelulaSaoRecusados) {
    struct Caso {
        QByteArray de, para;
        const char* mensagem;
    } casos[] = {
        // Every part but the general data used to be dropped without a word.
        {"<Dados_Gerais><UF>52</UF>", "<Dados_Gerais><UF>99</UF>",
         "Os dados gerais indicam a UF de código 99, que não existe nas tabelas desta versão."},
        // Institutions the file's own settings leave no place for.
        {"</Administracao_Direta>",
         "</Administracao_Direta><Administracao_Indireta><Instituicao><Nivel>2</Nivel>"
         "<Codigo>2</Codigo><Nome>Fundação Escola</Nome><CNPJ/><Responsavel/><Telefone/>"
         "<Email/><Direta_Indireta>I</Direta_Indireta></Instituicao></Administracao_Indireta>",
         "O arquivo tem a instituição \"Fundação Escola\", mas a sua configuração indica que a "
         "declaração não tem administração indireta com balanço próprio (Utiliza_Indireta "
         "\"N\", Balanco_Consolidado \"S\")."},
        // Amounts beyond the 13 integer digits a cell takes: in a cell, and in a total of the
        // general data (19 digits used to overflow the exact sums).
        {"<Valor>1000,50</Valor>", "<Valor>9223372036854775807,00</Valor>",
         "'9223372036854775807,00' não é um valor aceito (pasta \"Receitas\", conta "
         "4.11.12.02.00.00 - IPTU, coluna \"Receita Realizada 2006\"): a parte inteira tem mais "
         "de 13 dígitos, mais do que uma célula aceita (o maior valor é 9.999.999.999.999,99)."},
        {"<Valor>1000,50</Valor>", "<Valor>10.000.000.000.000</Valor>",
         "'10.000.000.000.000' não é um valor aceito"},
        // Rounding may carry into a fourteenth digit.
        {"<Valor>1000,50</Valor>", "<Valor>9999999999999,995</Valor>",
         "'9999999999999,995' não é um valor aceito"},
        {"<Despesa_Paga>-12,50</Despesa_Paga>", "<Despesa_Paga>-99999999999999</Despesa_Paga>",
         "'-99999999999999' não é um valor aceito (Dados Gerais, total \"Despesa Paga\")"},
        // Codes wider than 32 bits are not taken for another code.
        {"<Cod_Past>1</Cod_Past>", "<Cod_Past>4294967297</Cod_Past>",
         "O valor \"4294967297\" do elemento Cod_Past não é um número inteiro."},
        // The first message of an open used to leave out which file it was about.
        {"<Cod_Muni>520870</Cod_Muni>", "<Cod_Muni>52O870</Cod_Muni>",
         "A configuração do arquivo \"<arquivo>\" está danificada: O valor \"52O870\" do "
         "elemento Cod_Muni não é um número inteiro."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensagem);
        CenarioDeclaracao c;
        const QString caminho = c.gravaAlterado(k.de, k.para);
        const QByteArray antes = PastaTeste::Le(caminho);
        EsperaRecusa(c, caminho, QString::fromUtf8(k.mensagem).replace("<arquivo>", caminho));
        EXPECT_EQ(PastaTeste::Le(caminho), antes);
    }
}

TEST(ArquivoDanificado, XmlMalFormadoEDitoEmPortuguesComLinhaEColunaNomeandoOArquivoUmaVez) {
    CenarioDeclaracao c;
    const QString caminho =
        c.gravaAlterado("<Administracao_Direta>", "\n<Administracao_Direta>\n  <Codigo>1</Codigx>");
    Declaracao* atual = c.declaracao.get();
    InteracaoRoteirizada ui;
    ui.esperaMensagem(Icone::Erro,
                      QStringLiteral("Não foi possível abrir o arquivo \"") + caminho +
                          QStringLiteral("\".\r\nO conteúdo não é um XML válido: as marcas de "
                                         "início e de fim não correspondem (linha 3, coluna 14). "
                                         "O arquivo está danificado; use uma cópia de segurança "
                                         "dele."));
    EXPECT_FALSE(AbreDeclaracao(c.declaracao, *c.metadados, caminho, c.arquivos));
    EXPECT_EQ(c.declaracao.get(), atual);
    ASSERT_EQ(ui.registros().size(), 1u);
    EXPECT_EQ(ui.registros().front().texto.count(caminho), 1);
}

TEST(ArquivoDanificado, ValoresComTrezeDigitosInteirosContinuamAceitos) {
    CenarioDeclaracao c;
    const QString caminho =
        c.gravaAlterado("<Valor>1000,50</Valor>", "<Valor>0009.999.999.999.999,99</Valor>");
    InteracaoRoteirizada ui;
    std::unique_ptr<Declaracao> aberta;
    ASSERT_TRUE(AbreDeclaracao(aberta, *c.metadados, caminho, c.arquivos));
    TPasta* receita = teste::PastaPorCodigo(aberta->arvore(), 1);
    EXPECT_EQ(receita->celulaTexto(1, 1), QStringLiteral("0009999999999999,99"));
    EXPECT_EQ(receita->celulaTexto(1, 0), QStringLiteral("9999999999999,99"));
}

TEST(ArquivoDanificado, CodigoDeContaNoTopoDaFaixaNumArquivo100NaoTransborda) {
    // Files of 1.0.0 have their item codes shifted up; a code near 2^31 used to wrap around.
    CenarioDeclaracao c;
    QByteArray doc = DocumentoDeclaracao(*c.declaracao);
    const QByteArray versao =
        QByteArray("<VersaoTavro>") + VersaoPrograma(false).toUtf8() + "</VersaoTavro>";
    ASSERT_TRUE(doc.contains(versao));
    doc.replace(versao, "<VersaoTavro>1.0.0</VersaoTavro>");
    doc.replace("<Item><Cod_Item>4</Cod_Item><Coluna><Cod_Colu>2</Cod_Colu><Valor>300</Valor>",
                "<Item><Cod_Item>2147483647</Cod_Item><Coluna><Cod_Colu>2</Cod_Colu>"
                "<Valor>300</Valor>");
    const QString caminho = c.pasta.escreve(QStringLiteral("Arquivos_2006/M520870.xml"), doc);
    InteracaoRoteirizada ui;
    ui.esperaMensagem(Icone::Aviso, QStringLiteral("foram descartados"));
    ui.esperaPergunta(QStringLiteral("versão diferente"), Resposta::Nao);
    std::unique_ptr<Declaracao> aberta;
    EXPECT_TRUE(AbreDeclaracao(aberta, *c.metadados, caminho, c.arquivos));
    EXPECT_TRUE(
        ui.registros().front().texto.contains(QStringLiteral("conta de código 2147484335, coluna")))
        << ui.registros().front().texto.toStdString();
}
