/*
 * Tests the reading and writing of table files: the XML data packet, read either by a direct pass
 * over its bytes or by an XML parser, the tab-separated readable text form, and the Tabela wrapper
 * that sorts, selects, locates and cuts out the rows of one key. Packets are written inline, built
 * from the text form through LeTabelaTexto then escreve, or derived from a canonical packet by
 * replacing one substring. Most cases compare two ways of reading that must agree: direct pass
 * against parser, locate against the first row of a selection, key scan against the opened table.
 * Failures surface as Excecao, whose mensagem is checked for the file name and the fault.
 */
#include "base/Excecao.h"
#include "model/Metadados.h"
#include "model/RecorteTabela.h"
#include "model/Tabela.h"
#include "model/TabelaTexto.h"

#include "support/PastaTeste.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tavro;
using teste::PastaTeste;

namespace {

// A data packet as the service ships it: ISO-8859-1, one attribute missing in the second row.
const QByteArray PastaLatin1 =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>"
    "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"COD_PAST\" fieldtype=\"i4\"/>"
    "<FIELD attrname=\"NOM_PAST\" fieldtype=\"string\" WIDTH=\"100\"/>"
    "<FIELD attrname=\"COD_GRUP\" fieldtype=\"i4\"/>"
    "<FIELD attrname=\"NUM_ORDE\" fieldtype=\"i4\"/>"
    "<FIELD attrname=\"NUM_FPM\" fieldtype=\"fixed\" WIDTH=\"14\" DECIMALS=\"2\"/>"
    "</FIELDS></METADATA><ROWDATA>"
    "<ROW COD_PAST=\"10\" NOM_PAST=\"Educa\xE7\xE3o &amp; Sa\xFA"
    "de\" COD_GRUP=\"3\" NUM_ORDE=\"2\" NUM_FPM=\"1234.56\"/>"
    "<ROW NUM_ORDE=\"1\" NOM_PAST=\"Receita\" COD_PAST=\"11\"/>"
    "<ROW COD_PAST=\"12\" NOM_PAST=\"Alfa\" COD_GRUP=\"3\" NUM_ORDE=\"2\" NUM_FPM=\"-0.5\"/>"
    "</ROWDATA></DATAPACKET>";

// A one-field table "A" of that type with two rows.
QByteArray Pacote(const char* tipo, const char* primeiro, const char* segundo) {
    // The type text is spliced into the attribute unescaped, so a caller can pass "fixed\"
    // WIDTH=\"12\" DECIMALS=\"0" to add width and decimals attributes. The second value sits in
    // data row 2, which is why the error messages expected below say "linha 2".
    return QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"") + tipo +
           "\"/></FIELDS></METADATA><ROWDATA><ROW A=\"" + primeiro + "\"/><ROW A=\"" + segundo +
           "\"/></ROWDATA></DATAPACKET>";
}

}  // namespace

// Each check runs twice: on the Latin-1 packet, and on a copy decoded from Latin-1, re-encoded as
// UTF-8 and with its declaration changed to match, so both decodings must yield the same values.
TEST(TabelaDados, LeLatin1EUtf8TipadosENulos) {
    for (const QByteArray& conteudo :
         {PastaLatin1, QString::fromLatin1(PastaLatin1)
                           .replace(QStringLiteral("ISO-8859-1"), QStringLiteral("UTF-8"))
                           .toUtf8()}) {
        const TabelaDados t = TabelaDados::Le(conteudo, QStringLiteral("ME_Pasta.xml"));
        ASSERT_EQ(t.linhas(), 3);
        const int nome = t.indiceCampo(u"Nom_Past");  // field names in any letter case
        const int grupo = t.indiceCampo(u"COD_GRUP");
        const int fpm = t.indiceCampo(u"NUM_FPM");
        EXPECT_EQ(t.texto(0, nome), QStringLiteral("Educação & Saúde"));
        EXPECT_FALSE(t.nulo(0, grupo));
        EXPECT_EQ(t.inteiro(0, grupo), 3);
        // A null integer still reads as 0, so a stored zero can only be told apart from a missing
        // value by asking nulo first.
        EXPECT_TRUE(t.nulo(1, grupo));  // missing attribute
        EXPECT_EQ(t.inteiro(1, grupo), 0);
        // Row 1 lacks NUM_FPM as well as COD_GRUP.
        EXPECT_TRUE(t.nulo(1, fpm));
        EXPECT_DOUBLE_EQ(t.decimal(0, fpm), 1234.56);
        EXPECT_DOUBLE_EQ(t.decimal(2, fpm), -0.5);
        // An unknown field gives -1 rather than throwing, unlike Tabela::seleciona below.
        EXPECT_EQ(t.indiceCampo(u"NAO_EXISTE"), -1);
    }
}

// Texts repeated down a column are shared, and a column of distinct texts gives up sharing
// part-way through: both must read back exactly, with nulls and empty texts kept apart.
TEST(TabelaDados, TextosRepetidosEDistintosLidosIgualAoArquivo) {
    // Each Campo is name, type, width and decimal places in that order, the members Conteudo later
    // prints as nome, tipo, largura and casas.
    std::vector<Campo> campos(3);
    campos[0] = {QStringLiteral("PROG"), TipoCampo::Texto, 100, 0};
    campos[1] = {QStringLiteral("NOME"), TipoCampo::Texto, 50, 0};
    campos[2] = {QStringLiteral("AJUDA"), TipoCampo::Texto, 50, 0};
    TabelaDados origem(campos);
    const QStringList programas{QStringLiteral("Alimentação Escolar"), QStringLiteral("Outros"),
                                QStringLiteral("Transporte")};
    // Column 0 cycles through three texts, so it repeats; column 1 is distinct on every row;
    // column 2 is "ajuda" on every seventh row but null on every fifth, so rows such as 0, 35 and
    // 70 are both and must come back null.
    for (int i = 0; i < 1000; ++i) {
        // The second list holds the null flags per field; a null flag wins over the text given
        // beside it.
        origem.acrescentaLinha({programas[i % 3], QStringLiteral("Município %1").arg(i),
                                i % 7 == 0 ? QStringLiteral("ajuda") : QString()},
                               {false, false, i % 5 == 0});
    }
    // Round trip: the table is written as a packet by escreve and read back by Le.
    const TabelaDados t = TabelaDados::Le(origem.escreve(), QStringLiteral("R.xml"));
    ASSERT_EQ(t.linhas(), 1000);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(t.texto(i, 0), programas[i % 3]) << i;
        ASSERT_EQ(t.texto(i, 1), QStringLiteral("Município %1").arg(i)) << i;
        ASSERT_EQ(t.nulo(i, 2), i % 5 == 0) << i;
        // Worked rows: row 14 gives "ajuda" not null; row 10 gives null and an empty text; row 1
        // gives an empty text that is not null.
        ASSERT_EQ(t.texto(i, 2), i % 5 != 0 && i % 7 == 0 ? QStringLiteral("ajuda") : QString())
            << i;
    }
}

TEST(TabelaDados, RecusaArquivosInvalidosComMensagemClara) {
    // Each case pairs a packet with a fragment its message must contain: a truncated packet, a
    // foreign root element, a non-numeric integer, then numbers beyond their field. 4294967297 is
    // 2^32 + 1, which reduced modulo 2^32 would be 1; -2147483649 is one below the 32-bit minimum;
    // 40000 exceeds the 16-bit maximum 32767; 9223372036854775808 is 2^63, one past the 64-bit
    // maximum. A width of 14 with 2 decimals leaves 12 integer digits, and "1000000000000.00" has
    // 13.
    struct Caso {
        QByteArray conteudo;
        const char* trecho;
    } casos[] = {
        {"<DATAPACKET><ROWDATA>", "não é uma tabela válida"},
        {"<OUTRA/>", "DATAPACKET"},
        {"<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" "
         "fieldtype=\"i4\"/></FIELDS></METADATA>"
         "<ROWDATA><ROW A=\"12x\"/></ROWDATA></DATAPACKET>",
         "não é inteiro"},
        // Numbers outside what their field declares: each used to be read wrapped around, as
        // 0, or as a value no count can have.
        {Pacote("i4", "1", "4294967297"),
         "valor \"4294967297\" do campo A, linha 2, não cabe no campo, de inteiros de 32 bits"},
        {Pacote("i4", "1", "-2147483649"), "não cabe no campo, de inteiros de 32 bits"},
        {Pacote("i2", "1", "40000"), "não cabe no campo, de inteiros de 16 bits"},
        {Pacote("i8", "1", "9223372036854775808"), "não cabe no campo, de inteiros de 64 bits"},
        {Pacote("fixed\" WIDTH=\"12\" DECIMALS=\"0", "1", "1e308"),
         "valor \"1e308\" do campo A, linha 2, tem mais dígitos inteiros do que o campo aceita "
         "(12)"},
        {Pacote("fixed\" WIDTH=\"14\" DECIMALS=\"2", "1", "1000000000000.00"),
         "tem mais dígitos inteiros do que o campo aceita (12)"},
        {Pacote("fixed", "1", "1e19"), "tem mais dígitos inteiros"},
        {Pacote("fixed", "1", "inf"), "valor \"inf\" do campo A, linha 2, não é numérico"},
        {Pacote("fixed", "1", "nan"), "não é numérico"},
        {Pacote("fixed", "1", "-inf"), "não é numérico"},
    };
    for (const Caso& c : casos) {
        try {
            TabelaDados::Le(c.conteudo, QStringLiteral("X.xml"));
            // Reaching this line means the packet was accepted; the expected fragment is printed
            // to name the case.
            ADD_FAILURE() << c.trecho;
        } catch (const Excecao& e) {
            // Every message must quote the file name between double quotes, whatever the fault.
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("\"X.xml\"")))
                << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.trecho)))
                << e.mensagem().toStdString();
        }
    }
    // A path that does not exist throws instead of giving an empty table.
    EXPECT_THROW(TabelaDados::LeArquivo(QStringLiteral("/nao/existe.xml")), Excecao);
}

TEST(Tabela, OrdemSelecaoELocalizacao) {
    PastaTeste pasta;
    // The second argument lists the sort fields: NUM_ORDE first, NOM_PAST to break ties.
    Tabela t(QStringLiteral("ME_Pasta"), {QStringLiteral("NUM_ORDE"), QStringLiteral("NOM_PAST")});
    t.vincula(pasta.escreve(QStringLiteral("ME_Pasta.xml"), PastaLatin1));
    t.abre();
    // NUM_ORDE, then NOM_PAST: Receita (1), Alfa (2), Educação (2).
    EXPECT_EQ(t.linhas(), (std::vector<int>{1, 2, 0}));
    // Field names match in any letter case. COD_GRUP 3 holds on rows 0 and 2; both have NUM_ORDE
    // 2, and Alfa sorts before Educação, so row 2 comes first.
    EXPECT_EQ(t.seleciona({QStringLiteral("Cod_Grup")}, {3}), (std::vector<int>{2, 0}));
    // No matching row gives an empty vector, not an exception.
    EXPECT_TRUE(t.seleciona({QStringLiteral("COD_GRUP")}, {4}).empty());
    // Without the third argument text comparison keeps letter case, so "alfa" misses "Alfa".
    EXPECT_EQ(t.localiza({QStringLiteral("NOM_PAST")}, {QStringLiteral("alfa")}), -1);
    EXPECT_EQ(t.localiza({QStringLiteral("NOM_PAST")}, {QStringLiteral("alfa")}, true), 2);
    // With several fields every one must match: NUM_ORDE 2 and COD_PAST 10 hold together only on
    // row 0.
    EXPECT_EQ(t.localiza({QStringLiteral("NUM_ORDE"), QStringLiteral("COD_PAST")}, {2, 10}), 0);
    // An unknown field throws here, whereas TabelaDados::indiceCampo returns -1.
    EXPECT_THROW(t.seleciona({QStringLiteral("NAO_EXISTE")}, {1}), Excecao);

    // Read once per run: the file is not read again on reopening.
    QFile::remove(t.caminho());
    // This reopen succeeds even though the file was just removed.
    t.abre();
    EXPECT_EQ(t.dados().linhas(), 3);
    // Rebinding drops what was read.
    t.vincula(pasta.caminho(QStringLiteral("outra.xml")));
    // Binding to another path closes the table.
    EXPECT_FALSE(t.aberta());
    // outra.xml was never written, so the next open fails.
    EXPECT_THROW(t.abre(), Excecao);
}

// A locate walks the rows instead of building an index: it must find exactly what the
// selection's index finds first, whatever the field types, nulls, letter case and sort order.
TEST(Tabela, LocalizaComoOPrimeiroDaSelecao) {
    PastaTeste pasta;
    Tabela t(QStringLiteral("ME_Pasta"), {QStringLiteral("NUM_ORDE"), QStringLiteral("NOM_PAST")});
    t.vincula(pasta.escreve(QStringLiteral("ME_Pasta.xml"), PastaLatin1));
    t.abre();
    // The cases vary the value's type against the field's type (a text "3" for an integer field,
    // QString() for null, qint64 and 11.0 for an integer), letter case, and the number of values;
    // whatever seleciona does with each, localiza must match it.
    struct Caso {
        QStringList campos;
        QVariantList valores;
    } casos[] = {
        {{QStringLiteral("COD_GRUP")}, {3}},  // rows 0 and 2: the first in sort order is 2
        {{QStringLiteral("COD_GRUP")}, {QStringLiteral("3")}},  // a text value, integer field
        {{QStringLiteral("COD_GRUP")}, {QString()}},            // the null of row 1
        {{QStringLiteral("COD_GRUP")}, {4}},
        {{QStringLiteral("COD_PAST")}, {11}},
        {{QStringLiteral("COD_PAST")}, {qint64{11}}},
        {{QStringLiteral("COD_PAST")}, {11.0}},
        {{QStringLiteral("NOM_PAST")}, {QStringLiteral("Educação & Saúde")}},
        {{QStringLiteral("NOM_PAST")}, {QStringLiteral("EDUCAÇÃO & SAÚDE")}},
        {{QStringLiteral("NUM_FPM")}, {-0.5}},
        {{QStringLiteral("NUM_FPM")}, {1234.56}},
        {{QStringLiteral("NUM_ORDE"), QStringLiteral("COD_GRUP")}, {2, 3}},
        {{QStringLiteral("NUM_ORDE"), QStringLiteral("NOM_PAST")}, {2, QStringLiteral("alfa")}},
        {{QStringLiteral("COD_GRUP"), QStringLiteral("COD_PAST")}, {3}},  // a value missing
    };
    // When fields and values differ in count seleciona is not called, and localiza must give -1
    // for that case instead of throwing.
    for (const Caso& c : casos) {
        // The conditional yields a temporary vector, and binding it to a const reference keeps it
        // alive to the end of the iteration.
        const std::vector<int>& selecao = c.campos.size() == c.valores.size()
                                              ? t.seleciona(c.campos, c.valores)
                                              : std::vector<int>{};
        EXPECT_EQ(t.localiza(c.campos, c.valores), selecao.empty() ? -1 : selecao.front())
            << c.campos.join(u',').toStdString();
    }
    // Letter case ignored, on a table whose texts differ only in case from the value.
    EXPECT_EQ(t.localiza({QStringLiteral("NOM_PAST")}, {QStringLiteral("EDUCAÇÃO & SAÚDE")}, true),
              0);
    // Case is ignored per text field while the integer still has to match: COD_GRUP 3 with "ALFA"
    // finds row 2.
    EXPECT_EQ(t.localiza({QStringLiteral("COD_GRUP"), QStringLiteral("NOM_PAST")},
                         {3, QStringLiteral("ALFA")}, true),
              2);
}

// The header holds name:type with optional width and decimals, separated by tabs; \N is null, and
// backslash escapes newline, tab and backslash inside a text.
TEST(TabelaTexto, FonteLegivelIdaEVoltaPeloPacoteLatin1) {
    const QByteArray fonte =
        "COD_MUNI:integer\tNOM_MUNI:string:50\tNUM_FPM:bcd:14:2\tDES:string:100\n"
        "5300108\tBrasília\t123.45\tlinha 1\\nlinha 2\\tcom tab \\\\ barra\n"
        "\n"
        "1\t\\N\t\\N\t\n";
    const TabelaDados t = LeTabelaTexto(fonte, QStringLiteral("M.tsv"));
    // The blank line is skipped, so two data rows remain.
    ASSERT_EQ(t.linhas(), 2);
    // The escapes are decoded into a real newline, a real tab and a single backslash.
    EXPECT_EQ(t.texto(0, 3), QStringLiteral("linha 1\nlinha 2\tcom tab \\ barra"));
    EXPECT_TRUE(t.nulo(1, 1));
    EXPECT_FALSE(t.nulo(1, 3));  // an empty text is not null
    // Writing back reproduces the source byte for byte once the blank line is removed, so escapes
    // and nulls survive the round trip.
    EXPECT_EQ(EscreveTabelaTexto(t), QByteArray(fonte).replace("\n\n", "\n"));

    const QByteArray xml = t.escreve();
    // The packet declares ISO-8859-1, and the next check finds the name stored in that encoding
    // rather than as UTF-8.
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\""));
    EXPECT_TRUE(xml.contains("Bras\xEDlia"));
    const TabelaDados volta = TabelaDados::Le(xml, QStringLiteral("M.xml"));
    // The round trip through XML is compared in the text form, which shows types, nulls and
    // escapes together.
    EXPECT_EQ(EscreveTabelaTexto(volta), EscreveTabelaTexto(t));

    try {
        LeTabelaTexto("A:integer\tB:string:2\n1\n", QStringLiteral("X.tsv"));
        FAIL();
    } catch (const Excecao& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("X.tsv, linha 2: 1 valores para 2 campos"));
    }
    // A type name the text form does not know is refused.
    EXPECT_THROW(LeTabelaTexto("A:inteiro\n", QStringLiteral("X.tsv")), Excecao);
    // A value that is not an integer in an integer column is refused.
    EXPECT_THROW(LeTabelaTexto("A:integer\nabc\n", QStringLiteral("X.tsv")), Excecao);
}

TEST(Metadados, MunicipiosDeCadaEstadoOrdenadosPorNome) {
    PastaTeste pasta;
    // The file stores the municipalities out of name order: Zeta, Água, Brasília.
    pasta.escreve(QStringLiteral("MunicipioDF.xml"),
                  LeTabelaTexto("COD_MUNI:integer\tCOD_UF:integer\tNOM_MUNI:string:"
                                "50\n2\t53\tZeta\n1\t53\tÁgua\n3\t53\tBrasília\n",
                                QStringLiteral("x"))
                      .escreve());
    TdtmGeral geral;
    geral.vincula(pasta.caminho());
    // The expected order Água, Brasília, Zeta is neither file order nor code order (Água 1, Zeta
    // 2, Brasília 3), and a raw code-point comparison would place Á, U+00C1, after Z.
    Tabela& df = geral.municipios(QStringLiteral("DF"));
    df.abre();
    std::vector<QString> nomes;
    for (int l : df.linhas()) {
        nomes.push_back(df.texto(l, u"NOM_MUNI"));
    }
    EXPECT_EQ(nomes, (std::vector<QString>{QStringLiteral("Água"), QStringLiteral("Brasília"),
                                           QStringLiteral("Zeta")}));
    // A second request for the same state returns the same Tabela object.
    EXPECT_EQ(&geral.municipios(QStringLiteral("DF")), &df);
    // cdsUF is bound to UF.xml inside the folder given to vincula.
    EXPECT_EQ(geral.cdsUF.caminho(), pasta.caminho(QStringLiteral("UF.xml")));
}

TEST(TabelaDados, InteiroGuardadoNumIntForaDaFaixaNomeiaTabelaCampoELinha) {
    // A code declared 64-bit, or a decimal count, used to be cut to 32 bits: 4294967297 was
    // taken for folder 1.
    for (const char* tipo : {"i8", "fixed\" WIDTH=\"12\" DECIMALS=\"0"}) {
        SCOPED_TRACE(tipo);
        const TabelaDados t =
            TabelaDados::Le(Pacote(tipo, "7", "4294967297"), QStringLiteral("ME_Pasta.xml"));
        // inteiroEntre with no bounds accepts any value within the 32-bit range.
        EXPECT_EQ(t.inteiroEntre(0, 0), 7);
        // inteiro returns the full 64-bit value, so 4294967297 is not cut to 1.
        EXPECT_EQ(t.inteiro(1, 0), 4294967297);
        try {
            t.inteiroEntre(1, 0);
            ADD_FAILURE() << "aceito";
        } catch (const Excecao& e) {
            // The message names the file, field and row and the 32-bit bounds that were broken.
            EXPECT_EQ(e.mensagem(), QStringLiteral("O arquivo \"ME_Pasta.xml\" não é uma tabela "
                                                   "válida: o campo A da linha 2 vale 4294967297, "
                                                   "fora da faixa de -2147483648 a 2147483647"));
        }
        // With explicit bounds 0 and 5, row 0 with value 7 falls outside and throws.
        EXPECT_THROW(t.inteiroEntre(0, 0, 0, 5), Excecao);
    }
}

namespace {

// A damaged copy of a table file: each `de` (there must be one) becomes `para`.
QByteArray Troca(QByteArray conteudo, const char* de, const char* para) {
    // Without this check a replacement that found nothing would silently test the undamaged file.
    EXPECT_TRUE(conteudo.contains(de)) << de;
    return conteudo.replace(de, para);
}

// What taking the rows of one key gives: the rows as "field|field|..." (null as \N), or the
// message of the failure; and whether the table was left open.
struct Recorte {
    // Each row's values joined with "|", null shown as \N, so a null and an empty text differ.
    QStringList linhas;
    // Empty when the cut succeeded.
    QString erro;
    bool aberta = false;
};

// A fresh Tabela is built on every call, so nothing read by one mode carries into the other.
Recorte Recorta(const QString& arquivo, bool abreAntes, const QStringList& campos,
                const std::vector<std::int64_t>& valores) {
    Recorte r;
    Tabela t(QStringLiteral("Dados_Municipio"));
    t.vincula(arquivo);
    try {
        // When abreAntes is set the cut works on the loaded table; otherwise it starts from a
        // closed table, which is the path that scans the file.
        if (abreAntes) {
            t.abre();
        }
        const Tabela parte = t.recorte(campos, valores);
        const TabelaDados& d = parte.dados();
        for (int l = 0; l < d.linhas(); ++l) {
            QStringList valoresLinha;
            for (int k = 0; k < static_cast<int>(d.campos().size()); ++k) {
                valoresLinha << (d.nulo(l, k) ? QStringLiteral("\\N") : d.texto(l, k));
            }
            r.linhas << valoresLinha.join(u'|');
        }
    } catch (const Excecao& e) {
        r.erro = e.mensagem();
    }
    // Recorded even after a failure, so the test can check whether the scan fell back to opening
    // the table.
    r.aberta = t.aberta();
    return r;
}

}  // namespace

// Taking the rows of one municipality scans the file without reading the table into memory; it
// must give exactly what the whole table gives, and a damaged or unusual file the same rows or
// the same message as opening it.
TEST(Tabela, RecorteDeUmaChaveIgualAoDaTabelaInteira) {
    // The rows cover a first row, a repeated key in file order (520110), a code that is a prefix
    // of another (52011), the same code under another state (35), a null code, and a different
    // last row.
    const QByteArray canonico =
        LeTabelaTexto(
            "COD_UF:integer\tCOD_MUNI:integer\tNUM_POPU:bcd:12:0\tNUM_FPM:bcd:14:2\t"
            "NOM:string:20\n"
            "52\t520110\t325544\t1460145.85\tAnápolis\n"
            "52\t52011\t7\t-0.50\tPrefixo\n"
            "52\t520110\t99\t\\N\tRepetido\n"
            "35\t520110\t1\t0.00\tOutra UF\n"
            "52\t\\N\t5\t1.00\tSem código\n"
            "53\t530010\t2\t2.00\tBrasília\n",
            QStringLiteral("x"))
            .escreve();
    const auto troca = [&](const char* de, const char* para) { return Troca(canonico, de, para); };
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        bool varrido;  // the scan vouches for the file: the table stays closed
    } casos[] = {
        {"como o empacotador grava", canonico, true},
        {"atributo desconhecido", troca("<ROW COD_UF=\"53\"", "<ROW X_1=\"?\" COD_UF=\"53\""),
         true},
        {"atributos fora de ordem",
         troca("COD_UF=\"35\" COD_MUNI=\"520110\"", "COD_MUNI=\"520110\" COD_UF=\"35\""), true},
        {"zeros à esquerda na chave", troca("COD_MUNI=\"530010\"", "COD_MUNI=\"0530010\""), true},
        {"decimal em notação científica", troca("NUM_POPU=\"7\"", "NUM_POPU=\"7e0\""), true},
        {"referência de entidade", troca("Prefixo", "A &amp; B"), true},
        {"tabulação num texto", troca("Prefixo", "A\tB"), false},
        {"atributo repetido", troca("<ROW COD_UF=\"35\"", "<ROW COD_UF=\"52\" COD_UF=\"35\""),
         false},
        {"chave de texto",
         troca("attrname=\"COD_MUNI\" fieldtype=\"i4\"",
               "attrname=\"COD_MUNI\" fieldtype=\"string\" WIDTH=\"6\""),
         false},
        {"declaração UTF-8", troca("ISO-8859-1", "UTF-8"), false},
        {"conteúdo depois da tabela", canonico + "<X/>", false},
        {"inteiro inválido longe da chave", troca("\"530010\"", "\"53001x\""), false},
        {"inteiro com sinal +", troca("\"530010\"", "\"+530010\""), false},
        {"inteiro de 16 bits estourado",
         troca("attrname=\"COD_UF\" fieldtype=\"i4\"", "attrname=\"COD_UF\" fieldtype=\"i2\"")
             .replace("COD_UF=\"53\"", "COD_UF=\"99999\""),
         false},
        {"decimal com dígitos demais", troca("NUM_POPU=\"2\"", "NUM_POPU=\"1000000000000\""),
         false},
        {"decimal não numérico", troca("NUM_FPM=\"2.00\"", "NUM_FPM=\"2,00\""), false},
        {"XML truncado", canonico.left(canonico.size() - 20), false},
        {"sem DATAPACKET", troca("DATAPACKET", "PACOTE"), false},
    };
    // Keys include codes of no row (999999), 0 against the null code, and 0 in both fields.
    const std::vector<std::vector<std::int64_t>> chaves = {
        {52, 520110}, {52, 52011}, {53, 530010}, {52, 999999}, {35, 520110}, {52, 0}, {0, 0}};
    // The second field's letter case differs from the file's on purpose.
    const QStringList campos = {QStringLiteral("COD_UF"), QStringLiteral("Cod_Muni")};
    PastaTeste pasta;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case overwrites the same file name, so each read sees only that case's contents.
        const QString arquivo = pasta.escreve(QStringLiteral("Dados_Municipio.xml"), c.conteudo);
        for (const std::vector<std::int64_t>& chave : chaves) {
            SCOPED_TRACE(chave[1]);
            const Recorte inteira = Recorta(arquivo, true, campos, chave);
            const Recorte varrida = Recorta(arquivo, false, campos, chave);
            EXPECT_EQ(varrida.linhas, inteira.linhas);
            EXPECT_EQ(varrida.erro.toStdString(), inteira.erro.toStdString());
            // A scan that vouches for the file leaves the table closed; otherwise the table ends
            // up open unless opening it failed. For the UTF-8 declaration case, for example, the
            // scan must leave the table open.
            EXPECT_EQ(varrida.aberta, !c.varrido && inteira.erro.isEmpty());
        }
    }

    // The rows themselves, from the file as packed: the first, a repeated key in file order, a
    // code that is a prefix of another, the last row, and keys of no row.
    const QString arquivo = pasta.escreve(QStringLiteral("Dados_Municipio.xml"), canonico);
    EXPECT_EQ(Recorta(arquivo, false, campos, {52, 520110}).linhas,
              (QStringList{QStringLiteral("52|520110|325544|1460145.85|Anápolis"),
                           QStringLiteral("52|520110|99|\\N|Repetido")}));
    // Only the exact code matches: 52011 does not also pick up 520110, whose text starts with it.
    EXPECT_EQ(Recorta(arquivo, false, campos, {52, 52011}).linhas,
              QStringList{QStringLiteral("52|52011|7|-0.50|Prefixo")});
    EXPECT_EQ(Recorta(arquivo, false, campos, {53, 530010}).linhas,
              QStringList{QStringLiteral("53|530010|2|2.00|Brasília")});
    // No rows for a prefix of a code, a code extended by a digit, 0 against the null code, and a
    // code under the wrong state.
    for (const std::vector<std::int64_t>& nenhuma :
         {std::vector<std::int64_t>{52, 5201}, {52, 5201100}, {52, 0}, {53, 520110}}) {
        EXPECT_TRUE(Recorta(arquivo, false, campos, nenhuma).linhas.isEmpty()) << nenhuma[1];
    }
    // A missing key field or file is said as opening says it.
    EXPECT_EQ(Recorta(arquivo, false, {QStringLiteral("COD_XX")}, {1}).erro,
              QStringLiteral("A tabela Dados_Municipio não tem o campo COD_XX."));
    const QString ausente = pasta.caminho(QStringLiteral("Matricula_Nivel.xml"));
    // A file that was never written must fail, and with the same message whether or not the table
    // was opened first.
    EXPECT_FALSE(Recorta(ausente, false, campos, {52, 520110}).erro.isEmpty());
    EXPECT_EQ(Recorta(ausente, false, campos, {52, 520110}).erro,
              Recorta(ausente, true, campos, {52, 520110}).erro);
}

namespace {

// Everything a read gives: the fields, then each row's values (null as \N, numbers as the
// exact double or integer read), or the message of the failure.
QStringList Conteudo(const std::function<TabelaDados()>& le) {
    QStringList r;
    try {
        const TabelaDados t = le();
        // One line per field: name, type as its integer value, width, decimal places and bits.
        for (const Campo& c : t.campos()) {
            r << QStringLiteral("%1:%2:%3:%4:%5")
                     .arg(c.nome)
                     .arg(static_cast<int>(c.tipo))
                     .arg(c.largura)
                     .arg(c.casas)
                     .arg(c.bits);
        }
        for (int l = 0; l < t.linhas(); ++l) {
            QStringList valores;
            for (int k = 0; k < static_cast<int>(t.campos().size()); ++k) {
                QString v = t.nulo(l, k) ? QStringLiteral("\\N") : t.texto(l, k);
                if (t.campos()[k].tipo == TipoCampo::Decimal) {
                    // Decimal fields also show the double read, to 17 significant digits, so the
                    // two readers must agree to the last bit: 1460145.85 prints as
                    // 1460145.8500000001.
                    v += QStringLiteral("=%1").arg(t.decimal(l, k), 0, 'g', 17);
                }
                valores << v;
            }
            r << valores.join(u'|');
        }
    } catch (const Excecao& e) {
        // A failure becomes one line, so the two readers must also fail with the same message.
        r << QStringLiteral("erro: ") + e.mensagem();
    }
    return r;
}

}  // namespace

// A table in the packer's form is read in one pass over its bytes, not by the XML parser: it
// must give the very table the parser gives, and any text the pass does not vouch for must
// still go to the parser, which reports what is wrong.
TEST(TabelaDados, LeituraDiretaIgualAoAnalisador) {
    QByteArray fonte =
        "COD_UF:integer\tCOD_MUNI:integer\tNUM_POPU:bcd:12:0\tNUM_FPM:bcd:14:2\t"
        "NOM:string:20\tDAT:dateTime\n"
        "52\t520110\t325544\t1460145.85\tAnápolis\t2006-01-31\n"
        "52\t52011\t7\t-0.50\t\t\\N\n"
        "53\t\\N\t\\N\t\\N\t\\N\t\\N\n";
    // Enough repeated and distinct texts that the sharing of repeated ones gives up part-way.
    for (int i = 0; i < 600; ++i) {
        // Row i has code 350000 + i, population 7i, FPM i.(i mod 100, two digits), and a distinct
        // name "Ç" followed by i on every third row but the repeated "São Paulo" otherwise.
        fonte += QStringLiteral("35\t%1\t%2\t%3.%4\t%5\t\\N\n")
                     .arg(350000 + i)
                     .arg(i * 7)
                     .arg(i)
                     .arg(i % 100, 2, 10, QLatin1Char('0'))
                     .arg(i % 3 == 0 ? QStringLiteral("Ç%1").arg(i) : QStringLiteral("São Paulo"))
                     .toUtf8();
    }
    const QByteArray canonico = LeTabelaTexto(fonte, QStringLiteral("x")).escreve();
    const auto troca = [&](const char* de, const char* para) { return Troca(canonico, de, para); };
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        bool direta;  // the pass vouches for the text
    } casos[] = {
        {"como o empacotador grava", canonico, true},
        {"sem linhas", canonico.left(canonico.indexOf("<ROWDATA>") + 9) + "</ROWDATA></DATAPACKET>",
         true},
        {"atributo desconhecido", troca("<ROW COD_UF=\"53\"", "<ROW X_1=\"?\" COD_UF=\"53\""),
         true},
        {"atributos fora de ordem",
         troca("COD_UF=\"52\" COD_MUNI=\"52011\"", "COD_MUNI=\"52011\" COD_UF=\"52\""), true},
        {"zeros à esquerda", troca("COD_MUNI=\"520110\"", "COD_MUNI=\"0520110\""), true},
        {"decimal em notação científica", troca("NUM_POPU=\"7\"", "NUM_POPU=\"7e0\""), true},
        {"espaço no fim", canonico + " \r\n", true},
        {"referências de entidade",
         troca("NOM=\"\"", "NOM=\"&quot;A&quot; &amp; B &lt;&gt; &apos;C&apos;&amp;\""), true},
        {"texto com > e entidade no fim", troca("NOM=\"\"", "NOM=\"a>b&gt;\""), true},
        {"decimal terminado em ponto", troca("NUM_POPU=\"7\"", "NUM_POPU=\"7.\""), true},
        {"decimal começado por ponto", troca("NUM_FPM=\"-0.50\"", "NUM_FPM=\".5\""), true},
        {"decimal com dois pontos", troca("NUM_FPM=\"-0.50\"", "NUM_FPM=\"1.2.3\""), false},
        {"só o sinal", troca("NUM_FPM=\"-0.50\"", "NUM_FPM=\"-\""), false},
        {"inteiro com ponto", troca("COD_UF=\"53\"", "COD_UF=\"53.0\""), false},
        {"inteiro com sinal +", troca("COD_UF=\"53\"", "COD_UF=\"+53\""), false},
        {"entidade numérica", troca("NOM=\"\"", "NOM=\"A &#38; B\""), false},
        {"entidade desconhecida", troca("NOM=\"\"", "NOM=\"A &nbsp; B\""), false},
        {"& solto", troca("NOM=\"\"", "NOM=\"A & B\""), false},
        {"tabulação num texto", troca("NOM=\"\"", "NOM=\"A\tB\""), false},
        {"atributo repetido", troca("<ROW COD_UF=\"53\"", "<ROW COD_UF=\"52\" COD_UF=\"53\""),
         false},
        {"dois campos de um nome",
         troca("attrname=\"NOM\" fieldtype=\"string\"", "attrname=\"COD_UF\" fieldtype=\"string\""),
         false},
        {"declaração UTF-8", troca("ISO-8859-1", "UTF-8"), false},
        {"conteúdo depois da tabela", canonico + "<X/>", false},
        {"inteiro inválido", troca("\"520110\"", "\"52011x\""), false},
        {"inteiros de 64 bits",
         troca("attrname=\"COD_MUNI\" fieldtype=\"i4\"", "attrname=\"COD_MUNI\" fieldtype=\"i8\"")
             .replace("\"520110\"", "\"-9223372036854775808\""),
         true},
        {"inteiro de 16 bits estourado",
         troca("attrname=\"COD_MUNI\" fieldtype=\"i4\"", "attrname=\"COD_MUNI\" fieldtype=\"i2\""),
         false},
        {"decimal com dígitos demais", troca("NUM_POPU=\"7\"", "NUM_POPU=\"1000000000000\""),
         false},
        {"decimal vazio", troca("NUM_POPU=\"7\"", "NUM_POPU=\"\""), false},
        {"XML truncado", canonico.left(canonico.size() - 20), false},
        {"campo sem nome", troca("attrname=\"NOM\"", "attrname=\"\""), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString origem = QStringLiteral("Dados_Municipio.xml");
        const QStringList direta = Conteudo([&] { return TabelaDados::Le(c.conteudo, origem); });
        // LeComAnalisador always goes through the XML parser; it is the reference the direct read
        // is compared against.
        const QStringList analisada =
            Conteudo([&] { return TabelaDados::LeComAnalisador(c.conteudo, origem); });
        // Joined into one std::string each, so a mismatch prints both full contents side by side.
        EXPECT_EQ(direta.join(u'\n').toStdString(), analisada.join(u'\n').toStdString());
        // LePacote holds a value only when the direct pass vouches for the bytes, as the case's
        // direta flag says.
        EXPECT_EQ(LePacote(c.conteudo, origem).has_value(), c.direta);
    }
    // The rows themselves, as the file has them.
    const QStringList lida =
        Conteudo([&] { return TabelaDados::Le(canonico, QStringLiteral("D.xml")); });
    // Six field lines, then the three fixed rows and the 600 generated ones.
    ASSERT_EQ(lida.size(), 6 + 603);
    EXPECT_EQ(lida[6], QStringLiteral("52|520110|325544=325544|1460145.85=1460145.8500000001|"
                                      "Anápolis|2006-01-31"));
    EXPECT_EQ(lida[7], QStringLiteral("52|52011|7=7|-0.50=-0.5||\\N"));
    // A null decimal reads as 0, as a null integer does.
    EXPECT_EQ(lida[8], QStringLiteral("53|\\N|\\N=0|\\N=0|\\N|\\N"));
    // lida[12] is generated row 3: code 350003, population 21, FPM 3.03, and the distinct name
    // because 3 is a multiple of 3.
    EXPECT_EQ(lida[6 + 3 + 3], QStringLiteral("35|350003|21=21|3.03=3.0299999999999998|Ç3|\\N"));
}
