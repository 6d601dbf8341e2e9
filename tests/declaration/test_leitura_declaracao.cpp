// What reading a declaration file does with amounts it cannot keep as they stand, with
// entries the declaration has no place for, with unreadable numbers and with files written in
// the code page of older tools.

#include "FixtureDeclaracao.h"

#include "base/ConvencoesLocais.h"
#include "base/Log.h"
#include "base/Numeros.h"
#include "base/TextoWindows1252.h"
#include "declaration/ApoioArquivo.h"
#include "declaration/ArquivoDeclaracao.h"
#include "declaration/FluxoDeclaracao.h"
#include "model/InfComplementares.h"
#include "model/Pasta.h"

#include "support/ImpressaoQt.h"
#include "support/InteracaoRoteirizada.h"
#include "support/LogTemporario.h"
#include "support/PastaTeste.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tavro;
using teste::CenarioDeclaracao;
using teste::InteracaoRoteirizada;
using teste::PastaPorCodigo;
using teste::PastaTeste;

namespace {

// Pairs a label for SCOPED_TRACE with the conventions a loop installs, so a failure names the
// conventions that were active.
struct ConvencoesDoCaso {
    const char* nome;
    ConvencoesLocais valor;
};
// Brazilian comes first. The rounding test relies on that order: it keeps the first pass's
// document and compares the second pass against it.
const ConvencoesDoCaso AmbasConvencoes[] = {{"brasileiras", ConvencoesLocais::Brasileiras()},
                                            {"inglesas", ConvencoesLocais::Inglesas()}};

// Restores the Brazilian conventions the other tests expect.
struct ComConvencoes {
    // Construction calls DefineConvencoes, which changes the conventions for everything that runs
    // afterwards. The tests declare one instance inside each loop iteration so the change ends
    // with that iteration.
    explicit ComConvencoes(const ConvencoesLocais& c) { DefineConvencoes(c); }
    // The destructor always restores Brazilian conventions, not whatever was active before
    // construction.
    ~ComConvencoes() { DefineConvencoes(ConvencoesLocais::Brasileiras()); }
};

// The revenue folder's cells as the scenario writes them (IPTU, ISS, deductions; the parent
// row 1 first).
const QByteArray ReceitaOriginal =
    "<Item><Cod_Item>1</Cod_Item><Coluna><Cod_Colu>2</Cod_Colu><Valor>1000,50</Valor></Coluna>"
    "<Coluna><Cod_Colu>3</Cod_Colu><Valor>7,00</Valor></Coluna></Item>"
    "<Item><Cod_Item>2</Cod_Item><Coluna><Cod_Colu>2</Cod_Colu><Valor>1000,50</Valor></Coluna>"
    "<Coluna><Cod_Colu>3</Cod_Colu><Valor>7</Valor></Coluna></Item>"
    "<Item><Cod_Item>3</Cod_Item></Item>"
    "<Item><Cod_Item>4</Cod_Item><Coluna><Cod_Colu>2</Cod_Colu><Valor>300</Valor></Coluna></Item>";

// EXPECT_TRUE records a failure but does not stop the test, so every caller checks the returned
// pointer with ASSERT_TRUE before using it.
std::unique_ptr<Declaracao> Abre(CenarioDeclaracao& c, const QString& caminho) {
    std::unique_ptr<Declaracao> aberta;
    EXPECT_TRUE(AbreDeclaracao(aberta, *c.metadados, caminho, c.arquivos));
    return aberta;
}

}  // namespace

// Row indices are 0-based: row 0 is Cod_Item 1 (the parent), rows 1 and 2 are its leaves, and row
// 3 is Cod_Item 4, the deductions. Column index c holds Cod_Colu c+1.
TEST(LeituraDeclaracao, ValoresComMaisDeDuasCasasSaoArredondadosESomamCerto) {
    // Stays empty until the Brazilian pass stores its written bytes; the English pass is then
    // compared against them.
    QByteArray documentoBrasil;
    for (const ConvencoesDoCaso& conv : AmbasConvencoes) {
        SCOPED_TRACE(conv.nome);
        ComConvencoes usa(conv.valor);
        CenarioDeclaracao c;
        teste::LogTemporario log;
        // Replaces the scenario's revenue cells with the new ones and writes the file. The parent
        // row already holds exactly the sums of the rounded leaves, so rounding is the only notice
        // expected.
        const QString caminho = c.gravaAlterado(
            ReceitaOriginal,
            "<Item><Cod_Item>1</Cod_Item><Coluna><Cod_Colu>2</Cod_Colu><Valor>1234,57</Valor>"
            "</Coluna><Coluna><Cod_Colu>3</Cod_Colu><Valor>7,45</Valor></Coluna></Item>"
            "<Item><Cod_Item>2</Cod_Item><Coluna><Cod_Colu>2</Cod_Colu><Valor>1234,5678</Valor>"
            "</Coluna><Coluna><Cod_Colu>3</Cod_Colu><Valor>10,125</Valor></Coluna></Item>"
            "<Item><Cod_Item>3</Cod_Item><Coluna><Cod_Colu>2</Cod_Colu><Valor>0,000009</Valor>"
            "</Coluna><Coluna><Cod_Colu>3</Cod_Colu><Valor>-2,675</Valor></Coluna></Item>"
            "<Item><Cod_Item>4</Cod_Item><Coluna><Cod_Colu>2</Cod_Colu><Valor>1.000,005</Valor>"
            "</Coluna><Coluna><Cod_Colu>1</Cod_Colu><Valor>12,3400</Valor></Coluna></Item>");
        InteracaoRoteirizada ui;
        // Five values lose digits: 1234,5678, 10,125, 0,000009, -2,675 and 1.000,005. 12,3400 only
        // drops zeros and is not counted. Cod_Item 2 is the first place with a rounded value, so
        // its IPTU cell heads the list.
        ui.esperaMensagem(
            Icone::Aviso,
            QStringLiteral(
                "Na leitura do arquivo \"M520870.xml\", 5 valores com mais de duas casas decimais "
                "foram arredondados:\r\n"
                "- pasta \"Receitas\", conta 4.11.12.02.00.00 - IPTU, coluna \"Receita Realizada "
                "2006\": \"1234,5678\" arredondado para ") +
                TextoDoArquivo(QStringLiteral("1234,57")));
        const auto aberta = Abre(c, caminho);
        ASSERT_TRUE(aberta);
        TPasta* receita = PastaPorCodigo(aberta->arvore(), 1);
        // Column and row index of a cell and its expected text. TextoDoArquivo converts that text
        // to the active conventions before comparing.
        struct Celula {
            int c, r;
            const char* texto;  // file convention
        } esperadas[] = {
            {1, 1, "1234,57"}, {2, 1, "10,13"}, {1, 2, "0,00"}, {2, 2, "-2,68"},
            {1, 3, "1000,01"}, {0, 3, "12,34"},  // trailing zeros are no rounding
            {1, 0, "1234,57"}, {2, 0, "7,45"},   // the parent: exact sums of the rounded leaves
        };
        // Rounding goes away from zero at the half: 10,125 becomes 10,13 and -2,675 becomes -2,68.
        // The parent's second column is 10,13 + (-2,68) = 7,45, which matches the stored total.
        for (const Celula& k : esperadas) {
            EXPECT_EQ(receita->celulaTexto(k.c, k.r), TextoDoArquivo(QString::fromLatin1(k.texto)))
                << k.c << "," << k.r;
        }
        // TOTAL DA RECEITA = row 1 - row 4.
        EXPECT_EQ(receita->celulaAcumuladorTexto(1, 0), TextoDoArquivo(QStringLiteral("234,56")));
        // Only the first place appears in the scripted message. The log must name each of the
        // other four rounded texts exactly as the file wrote them.
        const QString registro = log.texto();
        for (const char* lugar : {"\"10,125\" arredondado", "\"0,000009\" arredondado",
                                  "\"-2,675\" arredondado", "\"1.000,005\" arredondado"}) {
            EXPECT_TRUE(registro.contains(QString::fromLatin1(lugar))) << lugar;
        }
        EXPECT_FALSE(registro.contains(QStringLiteral("12,3400")));
        // What is written back holds the rounded amounts, the same bytes under any convention.
        const QByteArray documento = DocumentoDeclaracao(*aberta);
        // The values are written with a decimal comma and no thousands separator, even when the
        // English conventions are active.
        EXPECT_TRUE(documento.contains(
            "<Item><Cod_Item>1</Cod_Item><Coluna><Cod_Colu>2</Cod_Colu><Valor>1234,57</Valor>"
            "</Coluna><Coluna><Cod_Colu>3</Cod_Colu><Valor>7,45</Valor></Coluna></Item>"
            "<Item><Cod_Item>2</Cod_Item><Coluna><Cod_Colu>2</Cod_Colu><Valor>1234,57</Valor>"));
        // The first pass stores the document and the second must produce the same bytes, compared
        // through teste::SemData.
        if (documentoBrasil.isEmpty()) {
            documentoBrasil = documento;
        } else {
            EXPECT_EQ(teste::SemData(documento), teste::SemData(documentoBrasil));
        }
    }
}

// Leaves of the largest amount add up to a parent total with more integer digits than one
// amount takes: the file the program wrote opens without a notice, under either convention.
TEST(LeituraDeclaracao, TotalMaiorQueUmaQuantiaNaoGeraAviso) {
    // 9999999999999,99 twice gives 19999999999999,98: fourteen integer digits for the parent,
    // while each leaf keeps to thirteen. The stored parent equals that sum, so nothing is
    // replaced.
    for (const ConvencoesDoCaso& conv : AmbasConvencoes) {
        SCOPED_TRACE(conv.nome);
        ComConvencoes usa(conv.valor);
        CenarioDeclaracao c;
        const QString caminho =
            c.gravaAlterado(ReceitaOriginal,
                            "<Item><Cod_Item>1</Cod_Item><Coluna><Cod_Colu>2</Cod_Colu>"
                            "<Valor>19999999999999,98</Valor></Coluna></Item>"
                            "<Item><Cod_Item>2</Cod_Item><Coluna><Cod_Colu>2</Cod_Colu>"
                            "<Valor>9999999999999,99</Valor></Coluna></Item>"
                            "<Item><Cod_Item>3</Cod_Item><Coluna><Cod_Colu>2</Cod_Colu>"
                            "<Valor>9999999999999,99</Valor></Coluna></Item>");
        InteracaoRoteirizada ui;
        const auto aberta = Abre(c, caminho);
        ASSERT_TRUE(aberta);
        // The streamed front() is evaluated only when the check fails, and then the list has at
        // least one entry.
        EXPECT_TRUE(ui.registros().empty()) << ui.registros().front().texto.toStdString();
        TPasta* receita = PastaPorCodigo(aberta->arvore(), 1);
        // TextoParaArquivo converts the cell back to the file convention, so one literal serves
        // both passes.
        EXPECT_EQ(TextoParaArquivo(receita->celulaTexto(1, 0)),
                  QStringLiteral("19999999999999,98"));
    }
}

// Six places must be reported: column 77 on the ISS row, row 99 holding 5, the parent 999 replaced
// by 1.000,50, the blocked cell holding 9, and folders 999 and 998. Row 98 holds zero and is
// dropped without a notice.
TEST(LeituraDeclaracao, OQueEDescartadoEAvisadoUmaVezEGravadoNoLog) {
    CenarioDeclaracao c;
    teste::LogTemporario log;
    // Starts from the scenario's own saved document, so each replacement edits text the program
    // really writes.
    QByteArray doc = DocumentoDeclaracao(*c.declaracao);
    struct Troca {
        QByteArray de, para;
    } trocas[] = {
        // The stored parent disagrees with its leaves; an unknown row holding an amount and one
        // holding zero; an unknown column.
        {ReceitaOriginal,
         "<Item><Cod_Item>1</Cod_Item><Coluna><Cod_Colu>2</Cod_Colu><Valor>999</Valor></Coluna>"
         "<Coluna><Cod_Colu>3</Cod_Colu><Valor>7,00</Valor></Coluna></Item>"
         "<Item><Cod_Item>2</Cod_Item><Coluna><Cod_Colu>2</Cod_Colu><Valor>1000,50</Valor>"
         "</Coluna><Coluna><Cod_Colu>3</Cod_Colu><Valor>7</Valor></Coluna></Item>"
         "<Item><Cod_Item>3</Cod_Item><Coluna><Cod_Colu>77</Cod_Colu><Valor>8</Valor></Coluna>"
         "</Item>"
         "<Item><Cod_Item>4</Cod_Item><Coluna><Cod_Colu>2</Cod_Colu><Valor>300</Valor></Coluna>"
         "</Item>"
         "<Item><Cod_Item>99</Cod_Item><Coluna><Cod_Colu>2</Cod_Colu><Valor>5</Valor></Coluna>"
         "</Item>"
         "<Item><Cod_Item>98</Cod_Item><Coluna><Cod_Colu>2</Cod_Colu><Valor>0,00</Valor>"
         "</Coluna></Item>"},
        // A blocked cell.
        {"<Idn_Clas>P</Idn_Clas><Idn_Tipo_Past>E</Idn_Tipo_Past><Valores_Planilha/>",
         "<Idn_Clas>P</Idn_Clas><Idn_Tipo_Past>E</Idn_Tipo_Past><Valores_Planilha><Item>"
         "<Cod_Item>12</Cod_Item><Coluna><Cod_Colu>15</Cod_Colu><Valor>9</Valor></Coluna></Item>"
         "</Valores_Planilha>"},
        // Two folders this declaration does not have. (An institution in a declaration without
        // indirect administration refuses the whole file: test_arquivos_danificados.)
        {"</Administracao_Direta>",
         "<Pasta><Cod_Past>999</Cod_Past><Cod_Exib>123</Cod_Exib><Idn_Dire_Indi>D</Idn_Dire_Indi>"
         "<Idn_Desp_Rece>D</Idn_Desp_Rece><Idn_Clas/><Idn_Tipo_Past>E</Idn_Tipo_Past>"
         "<Valores_Planilha><Item><Cod_Item>11</Cod_Item><Coluna><Cod_Colu>11</Cod_Colu>"
         "<Valor>4</Valor></Coluna></Item></Valores_Planilha></Pasta>"
         "<Pasta><Cod_Past>998</Cod_Past><Cod_Exib>124</Cod_Exib><Idn_Dire_Indi>D</Idn_Dire_Indi>"
         "<Idn_Desp_Rece>D</Idn_Desp_Rece><Idn_Clas/><Idn_Tipo_Past>E</Idn_Tipo_Past>"
         "<Valores_Planilha><Item><Cod_Item>11</Cod_Item><Coluna><Cod_Colu>11</Cod_Colu>"
         "<Valor>5</Valor></Coluna></Item></Valores_Planilha></Pasta></Administracao_Direta>"},
    };
    for (const Troca& t : trocas) {
        // If a search text is missing, the test stops here instead of reading an unchanged file
        // and passing for the wrong reason.
        ASSERT_TRUE(doc.contains(t.de)) << t.de.constData();
        doc.replace(t.de, t.para);
    }
    const QString caminho = c.pasta.escreve(QStringLiteral("Arquivos_2006/M520870.xml"), doc);

    const char* lugares[] = {
        "- pasta \"Receitas\", conta 4.11.13.05.00.00 - ISS, coluna de código 77: valor \"8\" "
        "descartado: a coluna não existe nesta pasta",
        "- pasta \"Receitas\", conta de código 99, coluna \"Receita Realizada 2006\": valor \"5\" "
        "descartado: a conta não existe nesta pasta",
        "- pasta \"Receitas\", conta 4.10.00.00.00.00 - RECEITAS CORRENTES, coluna \"Receita "
        "Realizada 2006\": total \"999\" do arquivo substituído pela soma das contas abaixo "
        "dele, 1.000,50",
        "- pasta \"361 - Ensino Fundamental\", conta 3.31.90.01.00.00 - APOSENTADORIAS, coluna "
        "\"Col4 2007\": valor \"9\" descartado: a célula não aceita valores",
        "- pasta de código 999 (123): a pasta não existe nesta declaração; 1 valor descartado",
        "- pasta de código 998 (124): a pasta não existe nesta declaração; 1 valor descartado",
    };
    // Only the header and the first place are scripted. The count, the summary line and the log
    // file name are checked on the recorded text below.
    InteracaoRoteirizada ui;
    ui.esperaMensagem(Icone::Aviso,
                      QStringLiteral("Na leitura do arquivo \"M520870.xml\", 6 valores ou itens "
                                     "foram descartados:\r\n") +
                          QString::fromUtf8(lugares[0]));
    const auto aberta = Abre(c, caminho);
    ASSERT_TRUE(aberta);
    // Six places must produce a single box, not one box each.
    ASSERT_EQ(ui.registros().size(), 1u);
    const QString aviso = ui.registros().front().texto;
    // With six places, the box lists five and sums up the sixth in this line.
    EXPECT_TRUE(aviso.contains(QStringLiteral("- e mais 1 ocorrência.\r\n")))
        << aviso.toStdString();
    // The box must name the log file, which holds the full list.
    EXPECT_TRUE(aviso.contains(ArquivoLog()));
    const QString registro = log.texto();
    for (const char* lugar : lugares) {
        // The log line has the place without the list dash, in Latin-1.
        EXPECT_TRUE(registro.contains(QString::fromUtf8(lugar + 2))) << lugar;
    }
    EXPECT_FALSE(registro.contains(QStringLiteral("código 98")));  // a zero loses nothing
    // What could be read is there, the parent rebuilt from its leaves.
    TPasta* receita = PastaPorCodigo(aberta->arvore(), 1);
    // The parent becomes 1000,50 from its leaves: Cod_Item 2 keeps 1000,50, and Cod_Item 3's only
    // value, in column 77, was dropped.
    EXPECT_EQ(receita->celulaTexto(1, 0), QStringLiteral("1000,50"));
    EXPECT_EQ(receita->celulaTexto(1, 1), QStringLiteral("1000,50"));
    // Folders placed under Administracao_Direta that the declaration lacks are discarded; they are
    // not turned into institutions.
    EXPECT_EQ(aberta->instituicoes().quantidade(), 0);
}

// Each case replaces one number with text that cannot be read. The open must fail with an error
// box that names the place and quotes the text exactly as the file has it, under either
// convention.
TEST(LeituraDeclaracao, NumeroIlegivelNomeiaOLugarEOTextoComoEstaNoArquivo) {
    struct Caso {
        QByteArray de, para;
        const char* mensagem;
    } casos[] = {
        {"<Valor>1000,50</Valor></Coluna><Coluna><Cod_Colu>3</Cod_Colu><Valor>7</Valor>",
         "<Valor>1.000,5x</Valor></Coluna><Coluna><Cod_Colu>3</Cod_Colu><Valor>7</Valor>",
         "'1.000,5x' não é um valor numérico válido (pasta \"Receitas\", conta 4.11.12.02.00.00 "
         "- IPTU, coluna \"Receita Realizada 2006\")."},
        {"<Valor>40</Valor>", "<Valor>4e1</Valor>",
         "'4e1' não é um valor numérico válido (pasta \"Recursos dos Programas\", conta "
         "41721350020 - PROGRAMA B, coluna \"Saldo Bancário\")."},
        {"<Val_Recu_Acum_Fund/>", "<Val_Recu_Acum_Fund>1,2,3</Val_Recu_Acum_Fund>",
         "'1,2,3' não é um valor numérico válido (pasta \"Informações Complementares\", tabela "
         "\"Saldo Financeiro do FUNDEF\", linha \"Saldo Financeiro da Conta Bancária do "
         "FUNDEF\", coluna \"Em 2006\")."},
        {"<Despesa_Paga>-12,50</Despesa_Paga>", "<Despesa_Paga>doze</Despesa_Paga>",
         "'doze' não é um valor numérico válido (Dados Gerais, total \"Despesa Paga\")."},
    };
    for (const ConvencoesDoCaso& conv : AmbasConvencoes) {
        ComConvencoes usa(conv.valor);
        for (const Caso& k : casos) {
            SCOPED_TRACE(std::string(conv.nome) + " " + k.mensagem);
            CenarioDeclaracao c;
            const QString caminho = c.gravaAlterado(k.de, k.para);
            Declaracao* atual = c.declaracao.get();
            InteracaoRoteirizada ui;
            ui.esperaMensagem(Icone::Erro, QStringLiteral("Não foi possível abrir o arquivo \"") +
                                               caminho + QStringLiteral("\".\r\n") +
                                               QString::fromUtf8(k.mensagem));
            EXPECT_FALSE(AbreDeclaracao(c.declaracao, *c.metadados, caminho, c.arquivos));
            EXPECT_EQ(c.declaracao.get(), atual);
        }
    }
}

// Surrounding spaces and leading zeros are accepted and dropped. An empty text reads as 0 and is
// written as an empty element. Ten digits, a dot or a sign are refused.
TEST(LeituraDeclaracao, NumeroDoReciboTemNoMaximoNoveDigitos) {
    struct Caso {
        const char* texto;
        double valor;  // -1: refused
        const char* gravado;
    } casos[] = {
        {"123456789", 123456789, "123456789"},
        {" 000123456 ", 123456, "123456"},
        {"", 0, ""},
        {"1234567890", -1, nullptr},
        {"12.345", -1, nullptr},
        {"-5", -1, nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto);
        CenarioDeclaracao c;
        const QString caminho = c.gravaAlterado(
            "<Numero_Recibo_Ano_Anterior>123456789</Numero_Recibo_Ano_Anterior>",
            QByteArray("<Numero_Recibo_Ano_Anterior>") + k.texto + "</Numero_Recibo_Ano_Anterior>");
        InteracaoRoteirizada ui;
        if (k.valor < 0) {
            ui.esperaMensagem(Icone::Erro,
                              QStringLiteral("O número do recibo do ano anterior no arquivo, "
                                             "\"%1\", não é válido: o campo aceita apenas "
                                             "dígitos, no máximo 9.")
                                  .arg(QString::fromLatin1(k.texto)));
            std::unique_ptr<Declaracao> aberta;
            EXPECT_FALSE(AbreDeclaracao(aberta, *c.metadados, caminho, c.arquivos));
            continue;
        }
        const auto aberta = Abre(c, caminho);
        ASSERT_TRUE(aberta);
        EXPECT_EQ(aberta->gerais().numeroReciboAnoAnterior, k.valor);
        // An empty expected text means the element is written self-closing.
        const QByteArray gravado = *k.gravado ? QByteArray("<Numero_Recibo_Ano_Anterior>") +
                                                    k.gravado + "</Numero_Recibo_Ano_Anterior>"
                                              : QByteArray("<Numero_Recibo_Ano_Anterior/>");
        EXPECT_TRUE(DocumentoDeclaracao(*aberta).contains(gravado));
    }
}

// The four cases: no encoding declared, windows-1252 declared, ISO-8859-1 declared with single
// quotes, and no XML declaration at all.
TEST(LeituraDeclaracao, ArquivoEmWindows1252NaoPerdeOsAcentos) {
    // Older tools write the code page with or without saying so; "“Zé”" is outside Latin-1.
    const QString nome = QStringLiteral("José “Zé” Souza");
    struct Caso {
        const char* declaracao;
    } casos[] = {
        {"<?xml version=\"1.0\"?>"},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?>"},
        {"<?xml version=\"1.0\" encoding='ISO-8859-1'?>"},
        {""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.declaracao);
        CenarioDeclaracao c;
        c.declaracao->gerais().responsavelDespesa.nome = nome;
        // The document is built as UTF-8, so its own declaration is swapped for the case's one
        // before encoding.
        QString xml = QString::fromUtf8(DocumentoDeclaracao(*c.declaracao));
        xml.replace(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
                    QString::fromLatin1(k.declaracao));
        const QByteArray bytes = ParaWindows1252(xml);
        // Goiânia must appear as the single byte 0xE2, which proves the file was really encoded in
        // the single-byte code page and not left as UTF-8.
        ASSERT_TRUE(bytes.contains("Goi\xe2nia"));
        const QString caminho = c.pasta.escreve(QStringLiteral("Arquivos_2006/M520870.xml"), bytes);
        // The header is read on its own, without opening the declaration, and must decode the
        // accent too.
        EXPECT_EQ(LeConfiguracaoArquivo(caminho).nomeMunicipio, QStringLiteral("Goiânia"));
        InteracaoRoteirizada ui;
        const auto aberta = Abre(c, caminho);
        ASSERT_TRUE(aberta);
        EXPECT_EQ(aberta->gerais().responsavelDespesa.nome, nome);
        EXPECT_EQ(aberta->gerais().administracaoDireta.nome,
                  QStringLiteral("Prefeitura de Goiânia"));
        // Saved again, the file is UTF-8 and holds the same letters.
        const QString salvo = QString::fromUtf8(DocumentoDeclaracao(*aberta));
        EXPECT_TRUE(salvo.contains(QStringLiteral("<Nome>") + nome));
        // A byte decoded wrongly would show up as U+FFFD in the saved text.
        EXPECT_FALSE(salvo.contains(QChar(0xFFFD)));
    }
}
