/*
 * Tests how a declaration becomes its XML file and comes back. The tests cover the element layout
 * and number format of the written document, its independence from the user's locale conventions,
 * and byte-equal round trips. They cover the refusals on opening a file of another period, of a
 * newer program version, of a mismatched municipality, or that breaks the rules, and the integer
 * parsing of codes. They also cover the conversion of version-1.0.0 files, with their item-code
 * shift and backup copies, and the guards of saving. Each test builds its own CenarioDeclaracao,
 * and every message or question the code raises is scripted through InteracaoRoteirizada before
 * the call.
 */
#include "FixtureDeclaracao.h"

#include "base/ConvencoesLocais.h"
#include "base/Excecao.h"
#include "base/Numeros.h"
#include "base/Plataforma.h"
#include "declaration/ApoioArquivo.h"
#include "declaration/ArquivoDeclaracao.h"
#include "declaration/EscritaXml.h"
#include "declaration/FluxoDeclaracao.h"
#include "declaration/Municipios.h"
#include "model/Pasta.h"

#include "support/ImpressaoQt.h"
#include "support/InteracaoRoteirizada.h"
#include "support/PastaTeste.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tavro;
using teste::InteracaoRoteirizada;
using teste::PastaPorCodigo;
using teste::PastaTeste;
using teste::SemData;

namespace {

using Cenario = teste::CenarioDeclaracao;

}  // namespace

// Checks fragments of one generated document, in the file's Brazilian convention, against values
// set in the scenario.
TEST(ArquivoDeclaracao, ElementosEValoresNaConvencaoDoArquivo) {
    Cenario c;
    const QString xml = QString::fromUtf8(DocumentoDeclaracao(*c.declaracao));
    // The configuration block comes first in a fixed element order and ends where the save date
    // begins; the date itself is not checked.
    EXPECT_TRUE(xml.startsWith(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Tavro><Configuracao><Cod_Muni>520870</Cod_Muni>"
        "<Nom_Muni>Goiânia</Nom_Muni><Sig_UF>GO</Sig_UF><Utiliza_Indireta>N</Utiliza_Indireta>"
        "<Balanco_Consolidado>S</Balanco_Consolidado><Data>")));
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<Num_Ano>2006</Num_Ano><Num_Peri>6</Num_Peri><VersaoTavro>") +
                     VersaoPrograma(false) + QStringLiteral("</VersaoTavro>")));
    // In this environment the system version is written as the fixed text Desconhecido, and the
    // service-pack element is empty.
    EXPECT_TRUE(xml.contains(QStringLiteral("<WinVersion>Desconhecido</WinVersion>")));
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<Win32CSDVersion/><Email_Recibo/></SistemaOperacional></"
                                    "Configuracao><Dados_Gerais><UF>52</UF>")));
    // -12.5 keeps its sign and gets two decimals, while 1234567.891 is rounded to two decimals and
    // grouped by thousands.
    EXPECT_TRUE(xml.contains(QStringLiteral("<Despesa_Paga>-12,50</Despesa_Paga>")));
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<Receita_Realizada>1.234.567,89</Receita_Realizada>")));
    // The ampersand and angle brackets of the name set in the scenario come out as entities.
    EXPECT_TRUE(xml.contains(QStringLiteral("<Nome>José Souza &amp; Filhos &lt;Ltda&gt;</Nome>")));
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<Numero_Recibo_Ano_Anterior>123456789</Numero_Recibo_Ano_Anterior>")));
    // In the folder 1 block that follows, the leaf cells keep the text typed (7, 300), while row
    // 1, rebuilt from its leaves, is written with two decimals (7,00). Row 3, with nothing typed,
    // is an empty Item.
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<Administracao_Direta><Codigo>1</Codigo><Nome>Prefeitura de Goiânia</Nome>")));
    // Only non-zero cells become "Coluna"; every row gets its "Item"; a parent row is written too.
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<Pasta><Cod_Past>1</Cod_Past><Cod_Exib/><Idn_Dire_Indi>D</Idn_Dire_Indi><Idn_Desp_Rece>R</"
        "Idn_Desp_Rece><Idn_Clas/>"
        "<Idn_Tipo_Past>E</Idn_Tipo_Past><Valores_Planilha>"
        "<Item><Cod_Item>1</Cod_Item><Coluna><Cod_Colu>2</Cod_Colu><Valor>1000,50</Valor></Coluna>"
        "<Coluna><Cod_Colu>3</Cod_Colu><Valor>7,00</Valor></Coluna></Item>"
        "<Item><Cod_Item>2</Cod_Item><Coluna><Cod_Colu>2</Cod_Colu><Valor>1000,50</Valor></Coluna>"
        "<Coluna><Cod_Colu>3</Cod_Colu><Valor>7</Valor></Coluna></Item>"
        "<Item><Cod_Item>3</Cod_Item></Item>"
        "<Item><Cod_Item>4</Cod_Item><Coluna><Cod_Colu>2</Cod_Colu><Valor>300</Valor></Coluna></"
        "Item>"
        "</Valores_Planilha></Pasta>")))
        << xml.toStdString();
    // A kind "N" folder is written as a kind "E" one, its kind kept.
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<Pasta><Cod_Past>6</Cod_Past><Cod_Exib/><Idn_Dire_Indi>D</Idn_Dire_Indi>"
        "<Idn_Desp_Rece>R</Idn_Desp_Rece><Idn_Clas/><Idn_Tipo_Past>N</Idn_Tipo_Past>"
        "<Valores_Planilha><Item><Cod_Item>20</Cod_Item><Coluna><Cod_Colu>9</Cod_Colu>"
        "<Valor>2500,75</Valor></Coluna></Item><Item><Cod_Item>21</Cod_Item><Coluna>"
        "<Cod_Colu>12</Cod_Colu><Valor>40</Valor></Coluna></Item></Valores_Planilha></Pasta>")))
        << xml.toStdString();
    // A folder without values writes its "Valores_Planilha" empty.
    EXPECT_TRUE(xml.contains(QStringLiteral("<Cod_Past>3</Cod_Past><Cod_Exib>361</Cod_Exib>")));
    // Matches the block of folders 3 and 4, which had nothing typed.
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<Idn_Tipo_Past>E</Idn_Tipo_Past><Valores_Planilha/></Pasta>")));
    // The option 1 set in the scenario's limits is written as the first element of the limits
    // block.
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<Limites_Constitucionais><Assume_Responsabilidade_Informacoes>"
                                    "1</Assume_Responsabilidade_Informacoes>")));
    EXPECT_FALSE(
        xml.contains(QStringLiteral("Receita Consolidada")));  // consolidated folders write nothing
}

// Two separate scenarios are built, one under each convention, and both type through
// TextoDoArquivo or plain integers. Equal text therefore means the file format does not follow the
// user's settings. The Brazilian conventions are restored before the assertion, so a failure does
// not leave the English ones for later tests.
TEST(ArquivoDeclaracao, MesmosBytesEmQualquerConvencaoLocal) {
    // The same declaration typed by a user with Brazilian and by one with English conventions.
    const QString brasil = SemData(DocumentoDeclaracao(*Cenario().declaracao));
    DefineConvencoes(ConvencoesLocais::Inglesas());
    const QString ingles = SemData(DocumentoDeclaracao(*Cenario().declaracao));
    DefineConvencoes(ConvencoesLocais::Brasileiras());
    EXPECT_TRUE(brasil == ingles) << brasil.toStdString() << "\n" << ingles.toStdString();
}

// Saves, reopens and regenerates in memory: the reopened document without its date must equal the
// saved file without its date.
TEST(ArquivoDeclaracao, IdaEVoltaDaOsMesmosBytes) {
    Cenario c;
    const QString caminho = c.arquivos + QStringLiteral("M520870.xml");
    {
        InteracaoRoteirizada ui;
        ui.esperaMensagem(Icone::Informacao, QStringLiteral("Arquivo salvo corretamente."));
        ASSERT_TRUE(SalvaDeclaracao(*c.declaracao, c.arquivos,
                                    QStringLiteral("Salvando planilhas em arquivo..."),
                                    QStringLiteral("Arquivo salvo corretamente.")));
        // Exactly one status text is shown, the one passed to the save.
        EXPECT_EQ(ui.status(), QStringList{QStringLiteral("Salvando planilhas em arquivo...")});
    }
    // A successful save clears the changed flag and records the path, and this is what makes the
    // later save write nothing.
    EXPECT_FALSE(c.declaracao->dadosAlterados());
    EXPECT_EQ(c.declaracao->arquivoAtual(), caminho);
    const QByteArray primeiro = PastaTeste::Le(caminho);

    std::unique_ptr<Declaracao> aberta;
    {
        InteracaoRoteirizada ui;
        ASSERT_TRUE(AbreDeclaracao(aberta, *c.metadados, caminho, c.arquivos));
    }
    ASSERT_TRUE(aberta);
    EXPECT_FALSE(aberta->dadosAlterados());
    EXPECT_EQ(aberta->gerais().nomeMunicipio, QStringLiteral("Goiânia"));
    EXPECT_EQ(aberta->gerais().nomeUF, QStringLiteral("Goiás"));
    EXPECT_EQ(aberta->gerais().limites.texto, QStringLiteral("Linha 1\r\nLinha 2"));
    TPasta* receita = PastaPorCodigo(aberta->arvore(), 1);
    // Row 1 was never typed: its 1000,50 comes from IPTU, its only non-empty leaf. Accumulator 5
    // then gives 1000,50 - 300 = 700,50.
    EXPECT_EQ(receita->celulaTexto(1, 0),
              QStringLiteral("1000,50"));  // the parent rebuilt from its leaves
    EXPECT_EQ(receita->celulaAcumuladorTexto(1, 0), QStringLiteral("700,50"));
    TPasta* programas = PastaPorCodigo(aberta->arvore(), 6);
    EXPECT_EQ(programas->celulaTexto(0, 0), QStringLiteral("2500,75"));
    EXPECT_EQ(programas->celulaTexto(1, 1), QStringLiteral("40"));
    // Compared without dates because the save and the regeneration happen at different moments.
    EXPECT_TRUE(SemData(DocumentoDeclaracao(*aberta)) == SemData(primeiro))
        << SemData(DocumentoDeclaracao(*aberta)).toStdString() << "\n"
        << SemData(primeiro).toStdString();

    // Saving twice without an edit writes nothing.
    QFile::remove(caminho);
    // The file was removed just above, so its staying absent after a save that returns true shows
    // that an unchanged declaration is not written.
    InteracaoRoteirizada ui;
    EXPECT_TRUE(SalvaDeclaracao(*aberta, c.arquivos, QStringLiteral("x"), QStringLiteral("y")));
    EXPECT_FALSE(QFile::exists(caminho));
}

// Each case writes a faithful save with one substitution. Opening must then fail with the exact
// error, keep the same declaration object, leave the file's bytes alone and create no other file
// in the folder.
TEST(ArquivoDeclaracao, RecusaSemMudarNada) {
    // Built from the running version, so the substitution matches whatever version this build
    // writes.
    const QByteArray versao = ("<VersaoTavro>" + VersaoPrograma(false) + "</VersaoTavro>").toUtf8();
    struct Caso {
        QByteArray de, para;
        const char* mensagem;
        bool antesDeLer;  // refused before anything is built (no status window)
    } casos[] = {
        {"<Num_Peri>6</Num_Peri>", "<Num_Peri>5</Num_Peri>",
         "Você está tentando abrir um arquivo do TAVRO 2006/5. Este arquivo não corresponde à "
         "esta versão do TAVRO.",
         true},
        // Never converted down: it may hold what this version cannot read.
        {versao, "<VersaoTavro>9.0.0</VersaoTavro>",
         "Este arquivo foi gravado por uma versão mais nova do TAVRO (9.0.0). Atualize o "
         "programa para abri-lo.",
         true},
        // Listed under one municipality, it would be opened and saved as the other.
        {"<Municipio>520870</Municipio>", "<Municipio>520110</Municipio>",
         "A configuração do arquivo indica o município de código 520870 e os dados gerais "
         "indicam o município de código 520110.",
         false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensagem);
        // A fresh scenario for each case, so that no case depends on what an earlier one changed.
        Cenario c;
        const QString caminho = c.gravaAlterado(k.de, k.para);
        const QByteArray antes = PastaTeste::Le(caminho);
        Declaracao* atual = c.declaracao.get();
        InteracaoRoteirizada ui;
        ui.esperaMensagem(Icone::Erro, QString::fromUtf8(k.mensagem));
        // The current declaration is passed as the target, and after a refusal the unique_ptr must
        // still hold the same object.
        EXPECT_FALSE(AbreDeclaracao(c.declaracao, *c.metadados, caminho, c.arquivos));
        EXPECT_EQ(c.declaracao.get(), atual);
        // An empty status list means the refusal came before reading began. The municipality
        // mismatch is found only after reading has started.
        EXPECT_EQ(ui.status().isEmpty(), k.antesDeLer);
        EXPECT_EQ(PastaTeste::Le(caminho), antes);
        EXPECT_EQ(QDir(c.arquivos).entryList(QDir::Files),
                  QStringList{QStringLiteral("M520870.xml")});
    }
}

// Only the first number decides: 1.99.0 is not newer and 2.0.0 is. An empty or non-numeric version
// counts as not newer, and a leading space does not stop " 9.0.0" from being newer.
TEST(ArquivoDeclaracao, VersaoMaisNovaPeloNumeroMaior) {
    struct Caso {
        const char* versao;
        bool maisNova;
    } casos[] = {{"1.0.0", false}, {"1.99.0", false}, {"", false},
                 {"x.1", false},   {"2.0.0", true},   {" 9.0.0", true}};
    // The running version is not newer than itself.
    EXPECT_FALSE(VersaoMaisNova(VersaoPrograma(false)));
    for (const Caso& k : casos) {
        EXPECT_EQ(VersaoMaisNova(QString::fromLatin1(k.versao)), k.maisNova) << k.versao;
    }
}

// Three broken files: a non-numeric folder code, a document without Dados_Gerais, and a missing
// root closing tag. The expected texts are fragments of the message, and the last stops before the
// column number.
TEST(ArquivoDeclaracao, ArquivoQueQuebraAsRegrasERecusadoComMensagemClara) {
    Cenario c;
    struct Caso {
        QByteArray de, para;
        const char* trecho;
    } casos[] = {
        {"<Cod_Past>1</Cod_Past>", "<Cod_Past>um</Cod_Past>", "Cod_Past"},
        {"<Dados_Gerais>", "<Outro>", "não é um arquivo de declaração"},
        {"</Tavro>", "",
         "O conteúdo não é um XML válido: as marcas de início e de fim não "
         "correspondem (linha 2, coluna"},
    };
    const QByteArray original = DocumentoDeclaracao(*c.declaracao);
    for (const Caso& k : casos) {
        QByteArray doc = original;
        doc.replace(k.de, k.para);
        // The closing tag is renamed as well, so the document stays well-formed XML and the
        // refusal comes from the missing section rather than from the parser.
        if (k.para == "<Outro>") {
            doc.replace("</Dados_Gerais>", "</Outro>");
        }
        PastaTeste p;
        // Written to a temporary folder of its own, outside the scenario's declaration folder.
        const QString caminho = p.escreve(QStringLiteral("M520870.xml"), doc);
        Declaracao* antes = c.declaracao.get();
        InteracaoRoteirizada ui;
        ui.esperaMensagem(Icone::Erro, QString::fromUtf8(k.trecho));
        EXPECT_FALSE(AbreDeclaracao(c.declaracao, *c.metadados, caminho, c.arquivos)) << k.trecho;
        // A refused open keeps the scenario's declaration object.
        EXPECT_EQ(c.declaracao.get(), antes);
    }
}

// InteiroFilho reads a child element's text as a 32-bit int. Surrounding spaces, a plus sign and
// leading zeros are accepted. Overflow, empty text, trailing letters, inner spaces, a lone sign
// and a missing child throw EConversao.
TEST(ArquivoDeclaracao, CodigosInteirosAceitamOQueAConversaoGeralAceita) {
    struct Caso {
        const char* xml;
        int valor;  // ignored where a refusal is expected
        bool recusado;
    } casos[] = {
        {"<a><n>42</n></a>", 42, false},
        {"<a><n> 42 </n></a>", 42, false},
        {"<a><n>+7</n></a>", 7, false},
        {"<a><n>-3</n></a>", -3, false},
        {"<a><n>007</n></a>", 7, false},
        {"<a><n>2147483647</n></a>", 2147483647, false},
        {"<a><n>-2147483648</n></a>", -2147483647 - 1, false},
        {"<a><n>2147483648</n></a>", 0, true},
        {"<a><n>99999999999999999999</n></a>", 0, true},
        {"<a><n/></a>", 0, true},
        {"<a><n>4a</n></a>", 0, true},
        {"<a><n>1 2</n></a>", 0, true},
        {"<a><n>-</n></a>", 0, true},
        {"<a><m>1</m></a>", 0, true},
    };
    for (const Caso& k : casos) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(k.xml)) << k.xml;
        if (k.recusado) {
            EXPECT_THROW(InteiroFilho(doc.child("a"), "n"), EConversao) << k.xml;
        } else {
            EXPECT_EQ(InteiroFilho(doc.child("a"), "n"), k.valor) << k.xml;
        }
    }
}

TEST(ArquivoDeclaracao, Versao100DeslocaCodigosEPedeConversao) {
    // For 2006 files of version 1.0.0 the item codes move by 688; version 1.0.1, or another year,
    // moves them by nothing.
    EXPECT_EQ(DeslocamentoCodigoItem(2006, QStringLiteral("1.0.0")), 688);
    EXPECT_EQ(DeslocamentoCodigoItem(2006, QStringLiteral("1.0.1")), 0);
    EXPECT_EQ(DeslocamentoCodigoItem(2005, QStringLiteral("1.0.0")), 0);

    Cenario c;
    TPasta* despesa = PastaPorCodigo(c.declaracao->arvore(), 3);
    despesa->carrega();
    despesa->defineCelula(0, 2, QStringLiteral("5"), true);  // row 12
    // The file holds 5 in column 11 of row 12 of folder 3 and claims version 1.0.0, so on opening
    // it lands on row 12 + 688 = 700.
    QByteArray doc = DocumentoDeclaracao(*c.declaracao);
    doc.replace(("<VersaoTavro>" + VersaoPrograma(false) + "</VersaoTavro>").toUtf8(),
                "<VersaoTavro>1.0.0</VersaoTavro>");
    const QString caminho = c.arquivos + QStringLiteral("M520870.xml");
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(doc);
    }
    // An empty package file beside the declaration, which the Yes branch below must remove.
    QFile(c.arquivos + QStringLiteral("M520870.cml")).open(QIODevice::WriteOnly);

    // The revenue rows 1 to 4 of this file are already in the current numbering: after the
    // shift they name no row, and the user is told which amounts that loses.
    const QString aviso = QStringLiteral(
        "- pasta \"Receitas\", conta 4.11.12.02.00.00 - IPTU, coluna \"Receita Orçada 2007\": "
        "valor \"7\" descartado: o arquivo é da versão 1.0.0, cujos códigos de conta são "
        "convertidos, mas este código já está na numeração atual");

    // Answering No leaves the declaration changed, so the next save converts it.
    std::unique_ptr<Declaracao> aberta;
    {
        InteracaoRoteirizada ui;
        // The discarded value is the IPTU budget of 7; its row, 2 + 688 = 690, exists in no
        // revenue folder here.
        ui.esperaMensagem(Icone::Aviso, aviso)
            .esperaPergunta(
                QStringLiteral("O arquivo que você abriu é de uma versão diferente do TAVRO."),
                Resposta::Nao);
        ASSERT_TRUE(AbreDeclaracao(aberta, *c.metadados, caminho, c.arquivos));
    }
    EXPECT_TRUE(aberta->dadosAlterados());
    // In folder 3, row index 2 is row 12 and row index 3 is row 700, the extra row only that
    // folder has.
    TPasta* lida = PastaPorCodigo(aberta->arvore(), 3);
    EXPECT_EQ(lida->celulaTexto(0, 2), QString());            // row 12 is empty...
    EXPECT_EQ(lida->celulaTexto(0, 3), QStringLiteral("5"));  // ...its value went to 12 + 688 = 700

    // Answering Yes writes the file in the running version, after keeping the original beside
    // it (a copy of that name from an earlier conversion is not replaced); the stale package
    // beside it goes.
    const QString copia = c.arquivos + QStringLiteral("M520870-versao-1.0.0.xml");
    const QString copia2 = c.arquivos + QStringLiteral("M520870-versao-1.0.0-2.xml");
    // This copy already exists and is empty; it must stay empty while the original goes under the
    // -2 name.
    QFile(copia).open(QIODevice::WriteOnly);
    std::unique_ptr<Declaracao> convertida;
    InteracaoRoteirizada ui;
    ui.esperaMensagem(Icone::Aviso, aviso)
        .esperaPergunta(QStringLiteral("Deseja fazê-lo agora?"), Resposta::Sim)
        .esperaMensagem(Icone::Informacao,
                        QStringLiteral("Conversão terminada.\r\nO arquivo anterior, da versão "
                                       "1.0.0, foi guardado em \"") +
                            copia2 + QStringLiteral("\"."));
    // This time the file is opened, converted and written within one call.
    ASSERT_TRUE(AbreDeclaracao(convertida, *c.metadados, caminho, c.arquivos));
    EXPECT_FALSE(convertida->dadosAlterados());
    // Two status texts: one for the open and one for the conversion.
    EXPECT_EQ(ui.status(), (QStringList{QStringLiteral("Abrindo arquivo de planilhas..."),
                                        QStringLiteral("Convertendo arquivo...")}));
    const QString gravado = QString::fromUtf8(PastaTeste::Le(caminho));
    EXPECT_TRUE(gravado.contains(QStringLiteral("<VersaoTavro>") + VersaoPrograma(false)));
    // Row 700 now carries the 5 in column 11, the column index 0 it was typed into.
    EXPECT_TRUE(gravado.contains(
        QStringLiteral("<Cod_Item>700</Cod_Item><Coluna><Cod_Colu>11</Cod_Colu><Valor>5</Valor>")));
    EXPECT_FALSE(QFile::exists(c.arquivos + QStringLiteral("M520870.cml")));
    // The -2 copy holds exactly the 1.0.0 bytes written at the start of the test.
    EXPECT_EQ(PastaTeste::Le(copia2), doc);
    EXPECT_EQ(PastaTeste::Le(copia), QByteArray());

    // Saving again (now the running version on disk) keeps no further copy.
    convertida->marcaAlteracao();
    // Scripts the final message of the next save, which passes "x" as that message.
    ui.esperaMensagem(Icone::Informacao, QStringLiteral("x"));
    ASSERT_TRUE(SalvaDeclaracao(*convertida, c.arquivos, QStringLiteral("s"), QStringLiteral("x")));
    // Still two version copies, the earlier empty one and -2: a save of a file already in the
    // running version adds none.
    EXPECT_EQ(QDir(c.arquivos).entryList({QStringLiteral("*versao*")}).size(), 2);
}

// The folder with display code 96 is written to the file, but its values are not read back.
TEST(ArquivoDeclaracao, PastaDeCodigo96NaoContribui) {
    Cenario c;
    TPasta* p96 = PastaPorCodigo(c.declaracao->arvore(), 4);
    p96->carrega();
    p96->defineCelula(0, 1, QStringLiteral("9"), true);
    const QByteArray doc = DocumentoDeclaracao(*c.declaracao);
    EXPECT_TRUE(doc.contains("<Cod_Exib>96</Cod_Exib>"));
    Cenario outro;
    // Reads straight from the bytes in memory, with a default selection, into a second scenario
    // whose folder 4 had nothing typed.
    LeDeclaracao(*outro.declaracao, doc, QStringLiteral("mem"), SelecaoLeitura{});
    EXPECT_FALSE(PastaPorCodigo(outro.declaracao->arvore(), 4)->temValores());
}

TEST(ArquivoDeclaracao, FalhaAoGravarMantemArquivoAnteriorEAlteracoes) {
    Cenario c;
    const QString caminho = c.arquivos + QStringLiteral("M520870.xml");
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    // The target's folder is replaced by a file: no temporary file can be made beside it.
    const QString semPasta = c.pasta.escreve(QStringLiteral("nao-e-pasta"), "x") + QLatin1Char('/');
    // The expected message names the folder without its trailing "/", hence chopped(1).
    InteracaoRoteirizada ui;
    // Said in Portuguese, with what to do (the system's words were English).
    ui.esperaMensagem(Icone::Erro, QStringLiteral("Não foi possível gravar o arquivo \"") +
                                       semPasta + QStringLiteral("M520870.xml\": a pasta \"") +
                                       semPasta.chopped(1) +
                                       QStringLiteral("\" não existe ou não é uma pasta. Escolha "
                                                      "outra pasta."));
    // The save targets the fake folder, so the real M520870.xml must still hold the text
    // "anterior" afterwards.
    EXPECT_FALSE(SalvaDeclaracao(*c.declaracao, semPasta,
                                 QStringLiteral("Salvando planilhas em arquivo..."),
                                 QStringLiteral("Arquivo salvo corretamente.")));
    // A failed save leaves the changed flag set, so the typed data are not considered saved.
    EXPECT_TRUE(c.declaracao->dadosAlterados());
    EXPECT_EQ(PastaTeste::Le(caminho), QByteArray("anterior"));
}

TEST(ArquivoDeclaracao, DigitarNaPastaDeProgramasMarcaAlteracao) {
    // Without it, amounts typed only there would never reach the file.
    Cenario c;
    // Cleared first, so that only the cell typed below can set the flag again.
    c.declaracao->defineDadosAlterados(false);
    PastaPorCodigo(c.declaracao->arvore(), 6)->defineCelula(1, 0, QStringLiteral("12"), true);
    EXPECT_TRUE(c.declaracao->dadosAlterados());
}

TEST(ArquivoDeclaracao, NuncaGravaSobreODeOutroMunicipio) {
    // M520870.xml holds Anápolis's declaration (520110), of an older version: saving Goiânia
    // must neither replace it nor leave a copy of it as if it were Goiânia's.
    Cenario c;
    // The foreign file has the same layout, but municipality 520110 and version 1.0.5.
    QByteArray outro = DocumentoDeclaracao(*c.declaracao);
    outro.replace("<Cod_Muni>520870</Cod_Muni>", "<Cod_Muni>520110</Cod_Muni>");
    outro.replace(("<VersaoTavro>" + VersaoPrograma(false) + "</VersaoTavro>").toUtf8(),
                  "<VersaoTavro>1.0.5</VersaoTavro>");
    // Written under Goiânia's file name. The refusal must leave its bytes and the folder listing
    // untouched, with no backup copy beside it.
    const QString caminho = c.pasta.escreve(QStringLiteral("Arquivos_2006/M520870.xml"), outro);
    const QByteArray antes = PastaTeste::Le(caminho);
    InteracaoRoteirizada ui;
    ui.esperaMensagem(Icone::Erro,
                      QStringLiteral("contém a declaração de outro município (código 520110) e "
                                     "não foi substituído pela declaração do município 520870."));
    EXPECT_FALSE(SalvaDeclaracao(*c.declaracao, c.arquivos, QStringLiteral("Salvando"),
                                 QStringLiteral("Arquivo salvo corretamente.")));
    // The refusal keeps the declaration marked changed.
    EXPECT_TRUE(c.declaracao->dadosAlterados());
    EXPECT_EQ(PastaTeste::Le(caminho), antes);
    EXPECT_EQ(QDir(c.arquivos).entryList(QDir::Files), QStringList{QStringLiteral("M520870.xml")});

    // A file of the same municipality, or one that is no declaration at all, is replaced.
    for (const QByteArray& anterior :
         {DocumentoDeclaracao(*c.declaracao).replace("Maria da Silva", "Outra"),
          QByteArray("não é XML")}) {
        // Each earlier file is written over the target: the first differs only in one name, and
        // the second is not XML. A successful save must replace both.
        c.pasta.escreve(QStringLiteral("Arquivos_2006/M520870.xml"), anterior);
        ui.esperaMensagem(Icone::Informacao, QStringLiteral("Arquivo salvo corretamente."));
        // Marked changed each time, because each successful save clears the flag.
        c.declaracao->marcaAlteracao();
        EXPECT_TRUE(SalvaDeclaracao(*c.declaracao, c.arquivos, QStringLiteral("Salvando"),
                                    QStringLiteral("Arquivo salvo corretamente.")));
        // Different bytes afterwards show that the file was rewritten.
        EXPECT_NE(PastaTeste::Le(caminho), anterior);
    }
}
